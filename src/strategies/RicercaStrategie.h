#pragma once
// The strategy search: over the exported weeks of one bookmaker, which limits of probability,
// equity and odds, with which ranking of a week's events and which form of play, would have
// given the best yield (or the most frequent wins)? For each chosen sign and ranking it sweeps
// a fixed grid of limits; at every grid point it ranks each week's passing events, plays the
// 12 forms of play on the top-ranked ones and keeps per form the point with the best result.
//
// Two engines give the same results: the reference sweep walks the grid point by point as
// described, ranking and scoring every point; the fast sweep precomputes, per week and per
// ranking, bit masks of the events passing each limit (bits in ranking order, so the top K
// are the first K set bits), evaluates an odds pair only when its passing events (before the
// probability limits) were not met at an earlier odds pair of the grid, scores a point only
// when some ranked list differs from the previous point's, and runs blocks of the grid on
// several threads, merging them in grid order: the result of every form is the first point
// (in grid order) with the best value, which is what the sequential rule of strictly greater
// values keeps (a later point with the same lists never replaces it). The fast sweep keeps
// the best records only; the records' current evaluation is the reference's business.

#include "strategies/ArchivioSettimane.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kFormCount = 12;
inline constexpr int kRankingCount = 4;
inline constexpr int kMaxConsidered = 6;

// The forms of play (TipoGiocata): name and events per play.
struct TipoGiocata {
    const char* name;
    int events;
};
extern const std::array<TipoGiocata, kFormCount> g_formsOfPlay;
// Report names of the rankings: "PROBABILITA'", "MIN.PROB.'2'", "EQUITA'", "QUOTE".
extern const std::array<const char*, kRankingCount> g_rankingNames;

// The ten limits, in this order.
enum LimitIndex { kMinP1, kMaxP1, kMinPX, kMaxPX, kMinP2, kMaxP2, kMinEq, kMaxEq, kMinOdds, kMaxOdds };
using SearchLimits = std::array<float, 10>;

// One form of play in one ranking: the current evaluation and the best one kept.
struct MigliorStrategia {
    int eventsPerPlay = 0;
    std::string name;
    int minWinningPercent = 0;
    // current evaluation
    std::int32_t wins = 0, playable = 0, run = 0, longestRun = 0;
    float net = 0;
    // best
    float bestNet = 0;
    std::int32_t bestWins = 0, bestPlayable = 0, bestLongestRun = 0;
    SearchLimits bestLimits{};

    // Every count, total and limit 0.
    void Reset();
    bool SameBest(const MigliorStrategia& o) const {
        return bestNet == o.bestNet && bestWins == o.bestWins && bestPlayable == o.bestPlayable &&
               bestLongestRun == o.bestLongestRun && bestLimits == o.bestLimits;
    }
};
using SearchResults = std::array<std::array<MigliorStrategia, kFormCount>, kRankingCount>;
// Result records named, with their events per play and minimum percentages.
SearchResults NewSearchResults(const std::array<int, kFormCount>& minWinningPercent);
void ResetResults(SearchResults& r);

// What one sweep needs besides the weeks.
struct SweepSettings {
    int sign = 0;                        // 0 '1', 1 'X', 2 '2'
    std::array<bool, kRankingCount> rankings{true, true, false, false};
    int eventsConsidered = 1;            // 1..6
    int minUsefulPercent = 50;
    bool preferYield = true;             // 1 best yield, 0 most frequent wins
    // How many of the 41 odds minima are swept, from which one (all of them in the program;
    // tests and benches sweep part of the grid).
    int oddsMinima = 41;
    int firstOddsMinimum = 0;
};

// One week of the forms of play on n ranked events with returns v[0..n-1]: per form whether
// the week counts (it has the events the form needs, and for "Singola n.1" the first event is
// not void), its net return and whether it won.
struct FormWeek {
    bool counted = false;
    float net = 0;
    bool won = false;
};
std::array<FormWeek, kFormCount> PlayWeek(const float* v, int n, bool firstVoid);

// The stop request of a running search; checked at least once per odds pair.
using StopFlag = std::atomic<bool>;

// The reference sweep: every grid point ranked and scored as described. Returns false when
// stopped (`stop` may be null: not stoppable). `log` receives the progress lines.
bool ReferenceSweep(const ArchivioSettimane& weeks, const SweepSettings& s, SearchResults& results,
                    const StopFlag* stop, const std::function<void(const std::string&)>& log);
// The fast sweep, same results; `threads` 0 means all cores.
bool FastSweep(const ArchivioSettimane& weeks, const SweepSettings& s, SearchResults& results,
               const StopFlag* stop, const std::function<void(const std::string&)>& log,
               unsigned threads = 0);
// Number of grid points of a sign's sweep.
std::int64_t SweepPointCount(int sign);

// The single evaluation with typed limits: the fixed limits of the sign are applied to a fresh
// copy of `typed` (so an earlier sign never leaves its limits behind); every chosen ranking
// (ranking 1 included) takes each form's current result as its best.
void SingleSearch(const ArchivioSettimane& weeks, const SweepSettings& s, const SearchLimits& typed,
                  SearchResults& results);
// The typed limits of the single-search dialog: probabilities and equities in percent, odds as
// they are; limits the dialog does not set are minimum 0 and maximum 1.
SearchLimits SingleSearchLimits(float minP1, float maxPX, float maxP2, float minEq, float maxEq,
                                float minOdds, float maxOdds);

// The whole search's settings (filled by the search windows).
struct SearchSettings {
    int bookmaker = 0;                     // 0..4, 5 another bookmaker
    std::array<bool, 3> signs{true, false, false};
    std::array<bool, kRankingCount> rankings{true, true, false, false};
    int eventsConsidered = 1;
    int minUsefulPercent = 50;
    std::array<int, kFormCount> minWinningPercent{50, 25, 10, 5, 0, 0, 75, 50, 65, 30, 15, 25};
    bool preferYield = true;
    int startDay = 10, startMonth = 11, startYear = 2002;
    std::string leagueMask = std::string(19, '1');
    bool keepLeaguesSeparate = true;
    bool single = false;
    SearchLimits singleLimits{};
};

// What the search shows while it runs.
struct SearchDisplay {
    std::function<void(const std::string&)> log;     // a log line (ends in "\r\r\n")
    std::function<void(const std::string&)> league;  // the league label
    std::function<void(const std::string&)> sign;    // the sign label
};

struct SearchDate {
    int day = 1, month = 1, year = 2000, hour = 0, minute = 0;
};

class CRicercaStrategie {
public:
    explicit CRicercaStrategie(SearchSettings settings) : settings_(std::move(settings)) {}

    // The report's file name in `exportFolder` for a search started at `now`.
    std::filesystem::path ReportPath(const std::filesystem::path& exportFolder, const SearchDate& now) const;

    enum class Outcome { Finished, Stopped, ReportNotWritten, NoWeeks };
    // The whole search over the weeks of the bookmaker's folder under `exportFolder`: the
    // passes, each sign's sweep (or single evaluation) and the report, written after every
    // table through a temporary file. `stop` null: not stoppable. NoWeeks, with no report
    // written: the folder holds no exported week from the start date on with an event of the
    // chosen leagues, so there is nothing to search.
    Outcome Run(const std::filesystem::path& exportFolder, const SearchDate& now, const SearchDisplay& display,
                const StopFlag* stop, unsigned threads = 0);

    const std::filesystem::path& ReportFile() const { return report_; }
    const SearchSettings& Settings() const { return settings_; }

private:
    SearchSettings settings_;
    std::filesystem::path report_;
};

// Report pieces (HTML5, UTF-8).
std::string SearchReportHead(int bookmaker, int startDay, int startMonth, int startYear, const SearchDate& today);
std::string SearchReportTable(int sign, int loadedWeeks, const SweepSettings& s, const std::string& leagueMask,
                              const SearchResults& results);
inline constexpr const char* kSearchReportTail = "</center></body></html>\n";
