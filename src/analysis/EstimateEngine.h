#pragma once
// The estimate engine's pure core.
//
// A LeagueSnapshot is an immutable copy of one league's match history as the analyses see it
// (season team counts, records with their separators, the cut-off applied), together with the
// work that does not depend on the analysis (the running league table's classes per match).
// A ModelState holds everything one evaluation fills: form windows, ring positions, the three
// count grids, the planes and their adjusted R^2. The functions below take a snapshot, an
// analysis and a model state and touch nothing else: no globals, no allocation after the
// state is built. A worker thread runs the engine on its own ModelState over a shared
// snapshot; CModelloStime is the same core wired to a league's live parameters.
//
// The steps always run in this order on one state: Prepare, Scan, Fit, then any number of
// Estimate calls. Figures are float32 in one fixed order of operations, so the same inputs
// give bit-identical results everywhere.

#include "analysis/CPunteggiAvanzati.h"
#include "leaguedata/Incontro.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Config;
class ListaIncontri;

namespace analysis {

// Size of the count grids in both directions.
inline constexpr int kGridSize = 43;
inline constexpr int kGridCells = kGridSize * kGridSize;
// Slots of a form window; the form window uses the first N.
inline constexpr int kWindowSlots = 5;
// Marks an empty window slot (no score can be 7.0).
inline constexpr float kEmptySlot = 7.0f;
// Widens the scan's limits by one total unit each way (in hundredths).
inline constexpr float kLimitMargin = 100.0f;
// A form window's slots and their repetition (see ModelState).
using FormWindow = std::array<float, 2 * kWindowSlots>;
// Valid form windows.
inline constexpr int kMinFormWindow = 2;
inline constexpr int kMaxFormWindow = 5;

enum SignIndex : int { kSign1 = 0, kSignX = 1, kSign2 = 2 };

// The engine's rounding: integer part plus 1 when the fractional part is 0.5 or more, minus 1
// when it is below -0.5 (2.5 gives 3, -2.5 gives -2, -2.6 gives -3). Values beyond the int
// range (and NaN) are clamped so that damaged parameters cannot cause undefined behaviour.
int RoundHalfUp(double x);

// Every parameter of an analysis that the engine reads: form window, the five importance
// weights in percent (weight 1 belongs to the most recent match), the four total-score limits
// in whole total units and the advanced parameters. Defaults: the reset analysis.
struct AnalysisParameters {
    std::int16_t formWindow = 2;
    std::array<std::int16_t, 5> weights = {100, 100, 0, 0, 0};
    std::int16_t homeTotalMin = -1;
    std::int16_t homeTotalMax = 0;
    std::int16_t awayTotalMin = -1;
    std::int16_t awayTotalMax = 0;
    CPunteggiAvanzati advanced;

    friend bool operator==(const AnalysisParameters&, const AnalysisParameters&) = default;
};

// One league's history as the analyses use it. Built once per change of the league's data;
// read-only afterwards, so any number of threads may share it.
class LeagueSnapshot {
public:
    // Per match record: teams, sign (0 '1', 1 'X', 2 any other) and the table classes of both
    // teams under the two rankings (A: separate without cut-off; B: the other variants).
    struct Match {
        std::uint8_t home = 0;
        std::uint8_t away = 0;
        std::uint8_t sign = 0;
        std::uint8_t kind = 0;  // 0 match, 1 separator, 2 record the scan ignores
        std::int8_t homeClassA = 1, awayClassA = 1;
        std::int8_t homeClassB = 1, awayClassB = 1;
        // Results already filed this season (capped at 7): in the home team's home window and
        // the away team's away window, and in each team's single window when united. A
        // window is full when this reaches the form window.
        std::uint8_t homeFilled = 0, awayFilled = 0;
        std::uint8_t homeFilledUnited = 0, awayFilledUnited = 0;
    };

    // The same records packed for one ranking, as the scan reads them: class of the home team
    // plus 4 times the class of the away team, the sign's row of the score table (12 times
    // the sign code plus the sign of the class difference plus 1), and the fewer of the two
    // windows' filled counts, for separate and for united windows.
    struct Packed {
        std::uint8_t home = 0;
        std::uint8_t away = 0;
        std::uint8_t sign = 0;
        std::uint8_t kind = 0;
        std::uint8_t classes = 0;
        std::uint8_t scoreRow = 0;
        std::uint8_t filledSeparate = 0;
        std::uint8_t filledUnited = 0;
    };

    LeagueSnapshot() = default;

    // The history of `matches` up to the cut-off (cutoffMatchCount = -1: all), the season
    // table of `config`, team capacity `capacity`. Records whose team indexes fall outside
    // the capacity are kept in place (they count for the cut-off) but never scanned.
    static LeagueSnapshot Build(const Config& config, const ListaIncontri& matches,
                                int capacity, std::int32_t cutoffMatchCount,
                                std::int32_t cutoffSeason);
    // The same from the league-data globals of `league` (its Config, match list, capacity and
    // cut-off).
    static LeagueSnapshot FromLeague(int league);
    // True when Build with these arguments would give this snapshot (used to keep a cached
    // snapshot of a live league; compares every record).
    bool Matches(const Config& config, const ListaIncontri& matches, int capacity,
                 std::int32_t cutoffMatchCount, std::int32_t cutoffSeason) const;

    int Capacity() const { return capacity_; }
    bool HasCutoff() const { return cutoff_; }
    // Seasons the analyses see (cut-off aware).
    int SeasonCount() const { return seasonCount_; }
    // Team count of 0-based season s in the season table, 0 when there is none.
    int TeamCount(int s) const {
        return s >= 0 && s < static_cast<int>(teamCounts_.size()) ? teamCounts_[static_cast<std::size_t>(s)] : 0;
    }
    // The records used (up to and including the cut-off record).
    std::span<const Incontro> Records() const { return records_; }
    std::span<const Match> MatchData() const { return matches_; }
    std::span<const Packed> PackedData(bool rankingB) const { return packed_[rankingB ? 1 : 0]; }
    // Index in Records() of the separator that opens 0-based season s; Records().size() when
    // the used history holds no such separator.
    std::size_t SeasonStart(int s) const;
    // True when the used history holds at least one match.
    bool HasMatches() const { return matchCount_ > 0; }
    // Matches (not separators nor ignored records) in the used history.
    std::size_t MatchCount() const { return matchCount_; }
    // True when some match has the same team on both sides (only damaged files have one).
    bool HasSelfMatches() const { return selfMatches_; }

    // League-table positions (capacity entries) left by a scan of the whole used history
    // whose first included season is `firstSeason`; null when that scan ranks no table (the
    // positions then stay 0).
    const std::int16_t* FinalPositions(bool rankingB, int firstSeason) const;

private:
    void ComputeTables();

    int capacity_ = 0;
    bool cutoff_ = false;
    std::int32_t cutoffMatchCount_ = -1;
    std::int32_t cutoffSeason_ = -1;
    int seasonCount_ = 0;
    std::size_t matchCount_ = 0;
    bool selfMatches_ = false;
    std::vector<std::int16_t> teamCounts_;
    std::vector<Incontro> records_;
    std::vector<Match> matches_;
    std::array<std::vector<Packed>, 2> packed_;
    std::vector<std::size_t> seasonStarts_;
    // Positions of the last ranking of the history under each ranking, and the season in which
    // it took place (-1: none).
    std::array<std::vector<std::int16_t>, 2> lastPositions_;
    std::array<int, 2> lastRankingSeason_ = {-1, -1};
};

struct Plane {
    float a = 0.0f;  // constant
    float b = 0.0f;  // home-total coefficient
    float c = 0.0f;  // away-total coefficient
    friend bool operator==(const Plane&, const Plane&) = default;
};

// Everything one evaluation fills. Built once for a team capacity; never reallocates.
struct ModelState {
    explicit ModelState(int capacity = 0);

    int capacity = 0;
    // What Prepare derived from the analysis.
    std::int16_t formWindow = 2;   // N
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    float rowOrigin = 0.0f;        // home total of row 0
    float columnOrigin = 0.0f;     // away total of column 0
    float seasonWeightStep = 0.0f;
    float firstSeasonWeight = 1.0f;
    std::array<float, 4> adjustments = {};   // home top, home bottom, away top, away bottom
    std::array<float, 4> scaledThresholds = {};  // home strong, away strong, home weak, away weak
    // Scaled limits (hundredths, widened by half a unit and the margin).
    float scaledHomeMax = 0.0f, scaledAwayMax = 0.0f, scaledHomeMin = 0.0f, scaledAwayMin = 0.0f;
    std::int16_t seasonsToSkip = 0;
    // False when the analysis cannot be evaluated at all (form window outside 2..5): the scan
    // then leaves empty grids and the fit fails.
    bool usable = true;

    // Form windows and ring positions per team (home; away, unused when united). Slots 0 to
    // N - 1 are the window; slots N to 2N - 1 repeat them, so that the scan reads a team's
    // last N results as one run of slots, from N - 1 + ring position down to the ring position.
    std::vector<FormWindow> homeWindows;
    std::vector<FormWindow> awayWindows;
    std::vector<std::int16_t> homeRing;
    std::vector<std::int16_t> awayRing;
    // League table positions (0 = top) as the scan left them, and the season's team count.
    std::vector<std::int16_t> tablePositions;
    std::int16_t teamsOfSeason = 0;

    // Count grids of '1', 'X', '2': cell (r, c) at r * kGridSize + c.
    std::array<std::array<float, kGridCells>, 3> grids{};
    // Rows and columns that may hold non-zero cells (everything beyond is 0).
    int dirtyRows = 0;
    int dirtyColumns = 0;

    // Last successful fit, per sign ('1', 'X', '2').
    std::array<Plane, 3> planes{};
    std::array<float, 3> adjustedR2 = {0.0f, 0.0f, 0.0f};
    // Result of the last fit (0 or -1; -1 before any fit).
    int lastFit = -1;

    float Cell(int sign, int r, int c) const {
        return grids[static_cast<std::size_t>(sign)][static_cast<std::size_t>(r * kGridSize + c)];
    }
};

// Score bounds of one match times the form window, per side.
struct ScoreBounds {
    float hMin = 0.0f, hMax = 0.0f, aMin = 0.0f, aMax = 0.0f;
};
ScoreBounds ComputeScoreBounds(const AnalysisParameters& p);
// Rows (columns) of the grid for a side's bounds: every rounded total the scan can file, from
// round(lowest - 1) to round(highest + 1), and at least round((highest + 1) - (lowest - 1)) + 1;
// at most the grid's 43.
std::int16_t GridExtent(float lowest, float highest);

// Sizes and clears the model for the analysis.
void Prepare(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p);
// Replays the history into the grids, windows and table (the four scan variants).
void Scan(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p);
// Fits the three planes over the rectangle of the analysis' limits: 0, or -1 with the
// previous planes and R^2 kept.
int Fit(ModelState& m, const AnalysisParameters& p);
// Form totals of a team as the scan left its window: 0, or -1 when the window is not full.
// The ring positions are left where they were.
int ComputeHomeForm(const ModelState& m, const AnalysisParameters& p, int team, float& total);
int ComputeAwayForm(const ModelState& m, const AnalysisParameters& p, int team, float& total);
// Table classes (0 top third, 1 middle, 2 bottom) of two teams; a season of fewer than two
// teams puts every team in the middle class.
void GetTableClasses(const ModelState& m, int home, int away, int& homeClass, int& awayClass);
// Estimate of one pairing (positions in the current team list): 0, or -1 when a team's
// window is not full or an index is outside the team capacity (outputs untouched).
int EstimateMatch(const ModelState& m, const AnalysisParameters& p, int home, int away,
                  float& p1, float& pX, float& p2);
// Data usage in percent: rescans over the widest limits, then prepares and scans again for
// the analysis' own limits (planes untouched). 0 when no match is counted at all.
float ComputeDataUsage(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p);

// The scan of an analysis whose scores do not depend on the opponent's strength (for every
// side and result the three strengths hold the same score, bit for bit; no score is the empty
// mark; a team meeting itself only with home and away separate). Then every result filed into
// a form window is the same whatever the importance weights, so the windows each match reads
// follow from the history alone: the cache keeps them once, with each match's table
// adjustments, sign and season weight. A scan for other weights forms each distinct total (the
// same results and adjustment) once, with the operations of Scan in the same order, and files
// the counts in match order.
// The weight search keeps one per worker beside its model.
class WeightScanCache {
public:
    // True when the scan of `p` on `league` can use a cache.
    static bool Applies(const LeagueSnapshot& league, const AnalysisParameters& p);
    // Builds the cache for every analysis that differs from `p` in its weights only; false
    // (and an empty cache) when `p` does not qualify.
    bool Build(const LeagueSnapshot& league, const AnalysisParameters& p);
    // True when the cache was built on `league` for `p` up to the weights.
    bool Holds(const LeagueSnapshot& league, const AnalysisParameters& p) const;
    void Clear();

private:
    friend void ScanCached(ModelState&, const LeagueSnapshot&, const AnalysisParameters&, WeightScanCache&);
    // What one side's total is formed from: the team's last results, most recent first, and
    // the table adjustment (hundredths). Many matches share one; each is kept once.
    struct Total {
        std::array<float, kWindowSlots> results{};
        float adjust = 0.0f;
    };
    // One match whose windows are full: the totals of both sides, sign and season weight.
    struct Entry {
        std::uint16_t home = 0;
        std::uint16_t away = 0;
        std::uint16_t sign = 0;
        float weight = 0.0f;
    };
    const LeagueSnapshot* league_ = nullptr;
    AnalysisParameters key_;  // weights cleared
    bool valid_ = false;
    std::vector<Total> homeTotals_;
    std::vector<Total> awayTotals_;
    std::vector<Entry> entries_;
    // Per scan: offset in the grid of each home total's row and column of each away total, -1
    // when the total is outside the limits or the grid.
    std::vector<int> homeRows_;
    std::vector<int> awayColumns_;
    // The model as the scan leaves it, apart from the grids.
    std::vector<FormWindow> homeWindows_;
    std::vector<FormWindow> awayWindows_;
    std::vector<std::int16_t> homeRing_;
    std::vector<std::int16_t> awayRing_;
    std::vector<std::int16_t> tablePositions_;
    std::int16_t teamsOfSeason_ = 0;
};
// Scan of `p` on a model prepared for it, through a cache that Holds(league, p): the model
// ends exactly as Scan leaves it. The cache's work space is used: one cache per thread.
void ScanCached(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p, WeightScanCache& cache);

// The figures of one full measurement.
struct Figures {
    int fit = -1;                       // result of the fit
    std::array<float, 3> adjustedR2{};  // of this fit, all 0 when it failed
    float dataUsage = 0.0f;
    // Overall precision as shown: mean of the three, times 100.
    float Overall() const { return (adjustedR2[0] + adjustedR2[1] + adjustedR2[2]) / 3.0f * 100.0f; }
};
// Prepare, Scan, Fit and (when `withUsage`) ComputeDataUsage.
Figures Measure(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p,
                bool withUsage = true);

namespace detail {
// The two rankings of the running table (exposed for tests). A: the competition ranking on
// the table's points (a team's position is the number of teams with more points). B: the
// ranking from the accumulated points, copied into the table's points as it goes; with ties
// above a team it gives an order-dependent position (10, 10, 5 give 0, 0, 1).
void RankA(std::span<const std::int16_t> points, std::span<std::int16_t> positions);
void RankB(std::span<const std::int16_t> accumulated, std::span<std::int16_t> tablePoints,
           std::span<std::int16_t> positions);
// RoundHalfUp(t / 100.0) for a float total t with |t| below 2^27, as the scan computes it.
int RoundTotal(double x);
}  // namespace detail

}  // namespace analysis
