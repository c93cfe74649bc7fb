#pragma once
// The candidates of the weight search: vectors of N importance weights (N = the form window,
// 2..5), each 50..150 percent, summing to 100 x N, on a grid of one step.
//
// Full range (width 100): the outermost loop is wN, w1 is computed last. Near search (width
// below 100): every weight stays within width / 2 of its value in the starting analysis (and
// within 50..150); the outermost loop is w1, wN is computed last.
//
// The candidates are visited in units: one pass of the outermost loop, or, with five weights,
// one value of the second loop within a pass. A search is stopped, saved and resumed at a
// unit boundary: the resume value is the outermost value of the next unit, the restart value
// (five weights only) its second-loop value. A search that ran to its end is saved at its last
// outer value (resuming it does the last pass again).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace search {

using Weights = std::array<std::int16_t, 5>;

class WeightGrid {
public:
    struct Unit {
        int outer = 0;
        int second = 0;  // five weights only; otherwise the second loop's lower bound
        friend bool operator==(const Unit&, const Unit&) = default;
    };

    // `centre`: the starting analysis' weights (used by the near search).
    WeightGrid(int formWindow, int step, int width, const Weights& centre);
    // The near search at any width, 100 included (every weight within width / 2 of the centre).
    static WeightGrid Near(int formWindow, int step, int width, const Weights& centre);

    // False when there is no candidate at all (form window outside 2..5, step below 1).
    bool Usable() const { return usable_; }
    int FormWindow() const { return n_; }
    int Step() const { return s_; }
    bool FullRange() const { return full_; }
    // Bounds of the outermost loop (its values: lo, lo + step, ... up to hi).
    int OuterLo() const { return outerLo_; }
    int OuterHi() const { return outerHi_; }
    // The last value the outermost loop takes (OuterHi() when the step divides the range).
    int LastOuter() const;
    // Bounds of the second loop (five weights).
    int SecondLo() const { return secondLo_; }
    int SecondHi() const { return secondHi_; }

    // The first unit of a new search; of a resumed one (outer value `resume`, second value
    // `restart` in its first pass). Nothing when no unit is left.
    std::optional<Unit> First() const;
    std::optional<Unit> ResumeAt(int resume, int restart) const;
    std::optional<Unit> Next(const Unit& u) const;
    // Whether (resume, restart) are values a search of this grid can save.
    bool ValidResume(int resume, int restart) const;

    // The candidates of `u` in enumeration order, appended to `out` (weights above N are 0).
    void AppendCandidates(const Unit& u, std::vector<Weights>& out) const;
    // Candidates of the units from `u` (included) to the end.
    std::int64_t CountFrom(const std::optional<Unit>& u) const;

private:
    WeightGrid(int formWindow, int step, int width, const Weights& centre, bool full);
    int InnerCount(const Unit& u) const;

    bool usable_ = false;
    bool full_ = true;
    int n_ = 0;
    int s_ = 1;
    std::array<int, 5> lo_{}, hi_{};  // near windows
    int outerLo_ = 0, outerHi_ = -1;
    int secondLo_ = 0, secondHi_ = -1;
};

}  // namespace search
