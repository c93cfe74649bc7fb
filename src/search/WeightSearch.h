#pragma once
// The importance-percentage search: every admissible vector of the analysis' N importance
// weights on the grid of WeightGrid is measured on a private model (the analysis' form
// window, limits and advanced parameters kept), and the ten best are kept, best first.
//
// The candidates are measured in parallel, in chunks of enumeration order, and merged in that
// order with the ranking of InsertFoundPercentages, so the found list is exactly the one a
// single thread gives. A stopped run keeps what it merged up to the last whole unit (a pass
// of the outermost loop, or one value of the second loop with five weights) and its state
// says where to resume, so stopping and resuming gives the uninterrupted run's list.

#include "analysis/EstimateEngine.h"
#include "search/ChunkRunner.h"
#include "search/SearchCommon.h"
#include "search/WeightGrid.h"

#include <array>
#include <optional>

namespace search {

struct WeightSearchSettings {
    int step = 5;    // 1..10
    int width = 50;  // 10..100; 100 = the whole range
};

// Where a weight search stands; the search model keeps it between a stop and a resume.
struct WeightSearchState {
    std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount> found{};
    // The next unit to measure; nothing once the search is over.
    std::optional<WeightGrid::Unit> next;
    std::int64_t done = 0;  // candidates measured so far (this search, all runs)

    // The resume and restart values saved for `grid` (the last outer value and the second
    // loop's lower bound once the search is over).
    int ResumeValue(const WeightGrid& grid) const;
    int RestartValue(const WeightGrid& grid) const;
};

// A new search from the analysis `start` (of precision `startPrecision`, -1 when it cannot be
// fitted): every record at that precision with zero weights, positioned at the first unit.
WeightSearchState NewWeightSearch(const WeightGrid& grid, float startPrecision);
// A resumed search: the saved list, positioned at the saved values.
WeightSearchState ResumeWeightSearch(const WeightGrid& grid,
                                     const std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount>& found,
                                     int resumeValue, int restartValue);

// Runs the search on from `state` until it ends or is stopped; `state` is left at the last
// whole unit merged. `start` gives everything but the weights.
RunEnd RunWeightSearch(const analysis::LeagueSnapshot& league, const analysis::AnalysisParameters& start,
                       const WeightGrid& grid, WeightSearchState& state, const RunOptions& options);
// The same on a runner the caller keeps and with any measure (at least runner.Threads()
// workers).
RunEnd RunWeightSearch(const analysis::AnalysisParameters& start, const WeightGrid& grid, WeightSearchState& state,
                       const RunOptions& options, ChunkRunner& runner, const CandidateMeasure& measure);

// The best weights of a grid by the archive search's rule: strictly better than `best`, the
// first of equal ones kept. Returns true with `best` and `weights` updated when one is found;
// Stopped in `end` when stopped (nothing updated then).
bool BestWeights(const analysis::AnalysisParameters& start, const WeightGrid& grid, float& best, Weights& weights,
                 const RunOptions& options, ChunkRunner& runner, const CandidateMeasure& measure, RunEnd& end);

}  // namespace search
