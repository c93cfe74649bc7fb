/*
 * Replays a league's match history to learn how the two teams' recent form relates to the result,
 * then turns that into probabilities for a new match. LeagueSnapshot copies the records once and
 * works out the running tables, so that repeated analyses share them. For one analysis Prepare
 * must come first, then Scan or ScanCached, which files weighted match counts into one grid per
 * result by home and away form total. Fit lays a plane through each result's shares, and
 * EstimateMatch reads those planes together with the form windows and table positions the scan
 * left in ModelState. WeightScanCache keeps the part of a scan that does not depend on the
 * weights. Measure runs the whole chain, and ComputeDataUsage scans twice to tell what share of
 * the matches the chosen ranges cover.
 */
#include "analysis/EstimateEngine.h"

#include "leaguedata/Config.h"
#include "leaguedata/Globals.h"
#include "leaguedata/ListaIncontri.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <type_traits>

namespace analysis {

namespace {

// Indexes of the two ranking rules in lastRankingSeason_, lastPositions_ and packed_; the loop in
// ComputeTables relies on their being 0 and 1.
constexpr int kRankingA = 0;
constexpr int kRankingB = 1;

// Saturates instead of wrapping, so 40000 becomes 32767 and not a negative number.
std::int16_t ClampToInt16(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, std::numeric_limits<std::int16_t>::min(),
                                                           std::numeric_limits<std::int16_t>::max()));
}

// The upper bound is kGridSize itself because this limits a count of rows or columns, not an
// index.
int ClampToGrid(int v) { return std::clamp(v, 0, kGridSize); }

// Table class of a position: 0 top third, 1 middle, 2 bottom. A season of fewer than two
// teams has no thirds: every team counts as middle.
int TableClass(int position, int teams) {
    if (teams < 2) return 1;
    // With 20 teams, positions 0 to 6 give 0, 7 to 12 give 1 and 13 to 18 give 2. Position 19
    // gives 57 / 19 = 3, which is why the result is capped at 2.
    const int c = position * 3 / (teams - 1);
    return c > 2 ? 2 : c;
}

// Whatever is neither '1' nor 'X' counts as an away win; there is no error value.
std::uint8_t SignCode(char sign) {
    if (sign == '1') return kSign1;
    if (sign == 'X') return kSignX;
    return kSign2;
}

}  // namespace

namespace detail {

// Competition ranking on the table's own points (separate, no cut-off).
void RankA(std::span<const std::int16_t> points, std::span<std::int16_t> pos) {
    // Teams are inserted one at a time into the ranking of those before them, and a position is
    // the number of teams with strictly more points. Points 6, 3, 6, 1 give positions 0, 2, 0, 3.
    const std::size_t t = points.size();
    for (std::size_t i = 0; i < t; ++i) {
        pos[i] = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (points[j] < points[i]) {
                ++pos[j];
            } else if (points[j] > points[i]) {
                ++pos[i];
            } else {
                // Team j already counts the teams ahead of both, so its position is taken over.
                // Teams before j have been compared by now; the inner loop only moves down the
                // weaker ones after j, and the break keeps them from being moved twice.
                pos[i] = pos[j];
                for (std::size_t k = j + 1; k < i; ++k) {
                    if (points[k] < points[i]) ++pos[k];
                }
                break;
            }
        }
    }
}

// Ranking from the accumulated points, copied into the table's points as it goes.
void RankB(std::span<const std::int16_t> accumulated, std::span<std::int16_t> tablePoints,
           std::span<std::int16_t> pos) {
    // A new team is placed one behind the worst-placed team that has more points, so a tie above
    // it takes up a single place: 6, 6, 3 gives 0, 0, 1, where RankA gives 0, 0, 2. The order of
    // the teams matters too, since 3, 6, 6 gives 2, 0, 0.
    const std::size_t t = accumulated.size();
    for (std::size_t i = 0; i < t; ++i) {
        int r = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (tablePoints[j] < accumulated[i]) {
                ++pos[j];
            } else if (tablePoints[j] > accumulated[i]) {
                r = std::max(r, pos[j] + 1);
            }
        }
        pos[i] = static_cast<std::int16_t>(r);
        // Entries below i have been refreshed by the time the inner loop reads them, so points
        // left from an earlier call play no part.
        tablePoints[i] = accumulated[i];
    }
}

// The rounding rule is floor(x + 1/2), and with the offset the truncating conversion floors.
// x comes from a float total, so x + 1/2 is either a whole number or at least 2^-31 away from
// one; the one rounding of the sum (at most 2^-32) cannot cross a whole number.
int RoundTotal(double x) {
    // The offset makes the sum positive before the conversion, which would otherwise truncate
    // negative values upwards. For x = -0.6 the sum is 2097151.9, which converts to 2097151 and
    // gives -1. This needs x to stay above about -2^21.
    constexpr double kOffset = 2097152.0;  // 2^21
    return static_cast<int>(x + (0.5 + kOffset)) - static_cast<int>(kOffset);
}

}  // namespace detail

// Rounds halves towards plus infinity: 2.5 gives 3, -2.5 gives -2 and -2.6 gives -3.
int RoundHalfUp(double x) {
    constexpr double kLimit = 1.0e9;
    // The negated test also catches NaN, which then returns -1000000000 because x > 0 is false.
    // The limit keeps the conversion to int in range.
    if (!(x > -kLimit && x < kLimit)) return x > 0 ? static_cast<int>(kLimit) : -static_cast<int>(kLimit);
    const double whole = std::trunc(x);
    const double frac = x - whole;
    int r = static_cast<int>(whole);
    if (frac >= 0.5) {
        ++r;
    } else if (frac < -0.5) {
        --r;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// LeagueSnapshot

LeagueSnapshot LeagueSnapshot::Build(const Config& config, const ListaIncontri& list,
                                     int capacity, std::int32_t cutoffMatchCount,
                                     std::int32_t cutoffSeason) {
    LeagueSnapshot s;
    // Team numbers are stored in eight bits, so the capacity may not exceed 255.
    s.capacity_ = std::clamp(capacity, 0, 255);
    // Only -1 means no cut-off. Other negative values are a cut-off that keeps no record at all.
    s.cutoff_ = cutoffMatchCount != -1;
    s.cutoffMatchCount_ = cutoffMatchCount;
    s.cutoffSeason_ = s.cutoff_ ? cutoffSeason : -1;
    s.seasonCount_ = s.cutoff_ ? cutoffSeason : config.RawSeasonCount();

    const auto all = list.Records();
    std::size_t used = all.size();
    if (s.cutoff_) {
        // The cut-off is the index of the last record kept, hence the + 1: a value of 9 keeps ten
        // records, separators included.
        used = cutoffMatchCount < 0 ? 0 : std::min<std::size_t>(all.size(), static_cast<std::size_t>(cutoffMatchCount) + 1);
    }
    // The records are copied, so later changes to the list do not reach the snapshot; Matches
    // compares against this copy.
    s.records_.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(used));

    s.teamCounts_.reserve(config.Seasons().size());
    for (const StagioneSquadre& season : config.Seasons()) s.teamCounts_.push_back(season.Count());

    s.matches_.resize(used);
    int season = -1;
    for (std::size_t i = 0; i < used; ++i) {
        const Incontro& r = s.records_[i];
        Match& m = s.matches_[i];
        // A home team of -1 marks the start of a season, and the index stored here is that of the
        // separator itself. A walk from SeasonStart therefore meets the separator before the
        // season's matches.
        if (r.home == -1) {
            m.kind = 1;
            ++season;
            s.seasonStarts_.push_back(i);
        } else if (season < 0 || r.home < 0 || r.home >= s.capacity_ || r.away < 0 ||
                   r.away >= s.capacity_) {
            // Records before the first separator or with a team outside the capacity keep their
            // place, so that matches_ and records_ share the same indexes. The replay and the
            // scans skip them.
            m.kind = 2;
        } else {
            m.kind = 0;
            m.home = static_cast<std::uint8_t>(r.home);
            m.away = static_cast<std::uint8_t>(r.away);
            m.sign = SignCode(r.sign);
            ++s.matchCount_;
            // A team listed against itself would file two results in one window when home and away
            // are united. The flag steers ScanFor and WeightScanCache::Applies away from their
            // shortcuts in that case.
            if (r.home == r.away) s.selfMatches_ = true;
        }
    }
    // Runs last because it reads the capacity, team counts and match list filled above.
    s.ComputeTables();
    return s;
}

// The league number indexes five global tables without a range check, so the caller must pass a
// valid one.
LeagueSnapshot LeagueSnapshot::FromLeague(int league) {
    return Build(g_leagueConfigs[static_cast<std::size_t>(league)],
                 g_matchLists[static_cast<std::size_t>(league)],
                 g_maxTeams[static_cast<std::size_t>(league)],
                 g_cutoffMatchCount[static_cast<std::size_t>(league)],
                 g_cutoffSeason[static_cast<std::size_t>(league)]);
}

// Tells whether Build with these arguments would give the snapshot already held. It has to derive
// the season count and the number of records used exactly as Build does, or a stale snapshot could
// pass as current.
bool LeagueSnapshot::Matches(const Config& config, const ListaIncontri& list, int capacity,
                             std::int32_t cutoffMatchCount, std::int32_t cutoffSeason) const {
    const bool cutoff = cutoffMatchCount != -1;
    if (std::clamp(capacity, 0, 255) != capacity_ || cutoff != cutoff_) return false;
    // The cut-off season matters only when there is a cut-off; without one Build stores -1 in its
    // place.
    if (cutoff && (cutoffMatchCount != cutoffMatchCount_ || cutoffSeason != cutoffSeason_)) return false;
    if ((cutoff ? cutoffSeason : config.RawSeasonCount()) != seasonCount_) return false;
    const auto& seasons = config.Seasons();
    if (seasons.size() != teamCounts_.size()) return false;
    for (std::size_t i = 0; i < seasons.size(); ++i) {
        if (seasons[i].Count() != teamCounts_[i]) return false;
    }
    const auto all = list.Records();
    std::size_t used = all.size();
    if (cutoff) {
        used = cutoffMatchCount < 0 ? 0 : std::min<std::size_t>(all.size(), static_cast<std::size_t>(cutoffMatchCount) + 1);
    }
    // The sizes must agree before the comparison below, which takes its length from records_ and
    // would otherwise run past the list. Records added beyond a cut-off change nothing here.
    if (used != records_.size()) return false;
    return std::equal(records_.begin(), records_.end(), all.begin());
}

std::size_t LeagueSnapshot::SeasonStart(int s) const {
    // A negative season means the first one. A season that does not exist gives the number of
    // records, so a walk from there is empty.
    if (s < 0) s = 0;
    return static_cast<std::size_t>(s) < seasonStarts_.size() ? seasonStarts_[static_cast<std::size_t>(s)]
                                                              : records_.size();
}

const std::int16_t* LeagueSnapshot::FinalPositions(bool rankingB, int firstSeason) const {
    const int v = rankingB ? kRankingB : kRankingA;
    // There is no result when no match was ranked, or when the last ranking belongs to a season
    // before firstSeason: with a last ranking in season 2 and firstSeason 3 the caller gets null.
    if (lastRankingSeason_[static_cast<std::size_t>(v)] < 0 ||
        lastRankingSeason_[static_cast<std::size_t>(v)] < firstSeason) {
        return nullptr;
    }
    // These positions date from the start of the last matchday ranked, so the results of that
    // matchday are not in them. The pointer leads into the snapshot and must not outlive it.
    return lastPositions_[static_cast<std::size_t>(v)].data();
}

// The running league table does not depend on the analysis: within every season it follows
// from that season's results alone. Replay it once per ranking and keep the classes of both
// teams of every match, as ranked at the first match of its matchday.
void LeagueSnapshot::ComputeTables() {
    const auto t = static_cast<std::size_t>(capacity_);
    std::vector<std::int16_t> played(t), pointsA(t), accumulated(t), tablePointsB(t);
    std::vector<std::int16_t> posA(t), posB(t);
    std::vector<int> homeFilled(t), awayFilled(t), allFilled(t);
    // Saturation saves space and loses nothing, because the counts are only compared with form
    // windows of at most 5.
    auto cap = [](int v) { return static_cast<std::uint8_t>(std::min(v, 7)); };
    int season = -1;
    int teams = 0;
    int matchday = 0;
    lastRankingSeason_ = {-1, -1};
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        Match& m = matches_[i];
        if (m.kind == 1) {
            ++season;
            std::fill(played.begin(), played.end(), 0);
            std::fill(pointsA.begin(), pointsA.end(), 0);
            std::fill(accumulated.begin(), accumulated.end(), 0);
            std::fill(homeFilled.begin(), homeFilled.end(), 0);
            std::fill(awayFilled.begin(), awayFilled.end(), 0);
            std::fill(allFilled.begin(), allFilled.end(), 0);
            // Positions are not cleared here. With the matchday at 0 the season's first match
            // triggers a ranking, which overwrites them before they are read.
            matchday = 0;
            teams = TeamCount(season);
            continue;
        }
        if (m.kind != 0) continue;
        const std::size_t d = m.home;
        const std::size_t e = m.away;
        ++played[d];
        ++played[e];
        // A matchday begins when one of the two teams plays more games than the matchdays counted
        // so far. The ranking is taken before this match's points are added. At a season's first
        // match the points are all 0, so the teams share position 0 and, with two or more teams in
        // the season, count as top third.
        if (played[d] > matchday || played[e] > matchday) {
            detail::RankA(pointsA, posA);
            detail::RankB(accumulated, tablePointsB, posB);
            ++matchday;
            lastRankingSeason_ = {season, season};
        }
        // The counts are stored before they are raised, so they tell how many results each team
        // had filed when this match began. The separate pair counts home games of the home team
        // and away games of the away team; the united pair counts both kinds.
        m.homeFilled = cap(homeFilled[d]);
        m.awayFilled = cap(awayFilled[e]);
        m.homeFilledUnited = cap(allFilled[d]);
        m.awayFilledUnited = cap(allFilled[e]);
        ++homeFilled[d];
        ++awayFilled[e];
        ++allFilled[d];
        ++allFilled[e];
        m.homeClassA = static_cast<std::int8_t>(TableClass(posA[d], teams));
        m.awayClassA = static_cast<std::int8_t>(TableClass(posA[e], teams));
        m.homeClassB = static_cast<std::int8_t>(TableClass(posB[d], teams));
        m.awayClassB = static_cast<std::int8_t>(TableClass(posB[e], teams));
        // Both point lists receive the same additions, so the two rankings differ only in how they
        // place teams around ties.
        if (m.sign == kSign1) {
            pointsA[d] = static_cast<std::int16_t>(pointsA[d] + 3);
            accumulated[d] = static_cast<std::int16_t>(accumulated[d] + 3);
        } else if (m.sign == kSignX) {
            ++pointsA[d]; ++pointsA[e];
            ++accumulated[d]; ++accumulated[e];
        } else {
            pointsA[e] = static_cast<std::int16_t>(pointsA[e] + 3);
            accumulated[e] = static_cast<std::int16_t>(accumulated[e] + 3);
        }
    }
    lastPositions_[kRankingA] = std::move(posA);
    lastPositions_[kRankingB] = std::move(posB);

    // The scans read a compact copy of the matches, one per ranking, so that the choice of ranking
    // costs nothing inside their loops.
    for (int v = 0; v < 2; ++v) {
        std::vector<Packed>& out = packed_[static_cast<std::size_t>(v)];
        out.resize(matches_.size());
        for (std::size_t i = 0; i < matches_.size(); ++i) {
            const Match& m = matches_[i];
            Packed& p = out[i];
            p.home = m.home;
            p.away = m.away;
            p.sign = m.sign;
            p.kind = m.kind;
            const int cd = v == kRankingB ? m.homeClassB : m.homeClassA;
            const int ce = v == kRankingB ? m.awayClassB : m.awayClassA;
            // Two bits per class, with the home team in the low pair: home class 1 and away class
            // 2 give 1 + 8 = 9. Readers take the home class with & 3 and the away class with >> 2.
            p.classes = static_cast<std::uint8_t>(cd | (ce << 2));
            // Start index into the [3][4][3] tables of ScoreCodes, to which ScanLoop adds three
            // times a strength code. A draw with home class 0 and away class 2 gives 12 + 1 + 1 =
            // 14; with code 1 this becomes 17, which is element [1][1][2].
            p.scoreRow = static_cast<std::uint8_t>(m.sign * 12 + (ce > cd) - (ce < cd) + 1);
            // Both windows are full exactly when the smaller count reaches the form window, so one
            // comparison serves for two.
            p.filledSeparate = std::min(m.homeFilled, m.awayFilled);
            p.filledUnited = std::min(m.homeFilledUnited, m.awayFilledUnited);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// ModelState

ModelState::ModelState(int cap)
    : capacity(std::clamp(cap, 0, 255)),
      homeWindows(static_cast<std::size_t>(capacity)),
      awayWindows(static_cast<std::size_t>(capacity)),
      homeRing(static_cast<std::size_t>(capacity), 0),
      awayRing(static_cast<std::size_t>(capacity), 0),
      tablePositions(static_cast<std::size_t>(capacity), 0) {
    // The empty mark, not zero, fills the windows because zero is a possible score. FormTotal
    // refuses a window that still holds a mark.
    for (auto& w : homeWindows) w.fill(kEmptySlot);
    for (auto& w : awayWindows) w.fill(kEmptySlot);
}

namespace {

// Clears only the corner that may hold counts. Code that writes to the grids must raise dirtyRows
// and dirtyColumns to cover its cells, or old counts survive into the next scan.
void ClearGrids(ModelState& m) {
    for (auto& g : m.grids) {
        for (int r = 0; r < m.dirtyRows; ++r) {
            std::fill_n(g.begin() + r * kGridSize, m.dirtyColumns, 0.0f);
        }
    }
    m.dirtyRows = 0;
    m.dirtyColumns = 0;
}

}  // namespace

std::int16_t GridExtent(float lowest, float highest) {
    // Every rounded total from one below the lowest to one above the highest, with a spare
    // row: round((hi + 1) - (lo - 1)) + 1. For extremes that are not whole that can be one
    // short of the index range the totals reach with the table adjustments, from
    // round(lo - 1) to round(hi + 1) (scores -1.30..+0.30 with N = 2: 6 rows from origin -4,
    // yet 0.6 + 1.0 rounds into row 6): the scan files such matches and the fit reads them,
    // so the data usage must count them too. The grid holds 43 rows.
    const long long span = static_cast<long long>(RoundHalfUp((highest + 1.0f) - (lowest - 1.0f))) + 1;
    // For the example above, span is round(5.2) + 1 = 6, while reach is 2 - (-4) + 1 = 7. The
    // larger one is used.
    const long long reach = static_cast<long long>(RoundHalfUp(highest + 1.0f)) - RoundHalfUp(lowest - 1.0f) + 1;
    return ClampToInt16(std::min<long long>(std::max(span, reach), kGridSize));
}

ScoreBounds ComputeScoreBounds(const AnalysisParameters& p) {
    // The extremes assume weights that average 100 hundredths. With a window of 5 and a best score
    // of 3.0 the highest total is 15, as five weights of 100 give.
    const float n = static_cast<float>(p.formWindow);
    ScoreBounds b;
    b.hMin = p.advanced.GetMinMatchScore(0) * n;
    b.hMax = p.advanced.GetMaxMatchScore(0) * n;
    b.aMin = p.advanced.GetMinMatchScore(1) * n;
    b.aMax = p.advanced.GetMaxMatchScore(1) * n;
    return b;
}

// Brings the model to the start of an analysis. It derives the limits and origins in the units the
// scan uses and wipes what an earlier analysis left, but it does not touch the planes of the last
// fit.
void Prepare(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p) {
    const int n = p.formWindow;
    m.formWindow = p.formWindow;
    // A window outside the supported range is not reported here; the flag makes Scan, Fit and the
    // form functions decline later.
    m.usable = n >= kMinFormWindow && n <= kMaxFormWindow;

    const ScoreBounds b = ComputeScoreBounds(p);
    m.rows = GridExtent(b.hMin, b.hMax);
    m.columns = GridExtent(b.aMin, b.aMax);

    // Each result is stored twice, n slots apart, so a window of n uses 2n slots. Those beyond are
    // not read for this window and are left alone.
    const int slots = m.usable ? 2 * n : 2 * kWindowSlots;
    for (int t = 0; t < m.capacity; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        m.homeRing[ti] = 0;
        m.awayRing[ti] = 0;
        std::fill_n(m.homeWindows[ti].begin(), slots, kEmptySlot);
        std::fill_n(m.awayWindows[ti].begin(), slots, kEmptySlot);
        // The table is cleared too, so that nothing of an earlier analysis survives a scan
        // that includes no season.
        m.tablePositions[ti] = 0;
    }
    m.teamsOfSeason = 0;
    ClearGrids(m);

    // Row r stands for the total r + rowOrigin. With a lowest total of -2.6 the origin is
    // round(-3.6) = -4, so a total of 1 lies in row 5.
    m.rowOrigin = static_cast<float>(RoundHalfUp(b.hMin - 1.0f));
    m.columnOrigin = static_cast<float>(RoundHalfUp(b.aMin - 1.0f));

    // The limits are in hundredths, like the weighted sums, so that a match can be tested before
    // it is divided and rounded. A highest total of 12 gives 1250, just above what still rounds to
    // 12, and kLimitMargin is then added. The lower limits mirror this.
    m.scaledHomeMax = static_cast<float>(p.homeTotalMax * 100 + 50) + kLimitMargin;
    m.scaledAwayMax = static_cast<float>(p.awayTotalMax * 100 + 50) + kLimitMargin;
    m.scaledHomeMin = static_cast<float>(p.homeTotalMin * 100 - 50) - kLimitMargin;
    m.scaledAwayMin = static_cast<float>(p.awayTotalMin * 100 - 50) - kLimitMargin;

    const CPunteggiAvanzati& a = p.advanced;
    const long long k = a.seasonsIncluded;
    // Weights rise evenly from the oldest season read to the newest: 1.0 to 2.0 over three seasons
    // gives a step of 0.5. A single season has no step, and the test avoids dividing by zero.
    m.seasonWeightStep = k == 1 ? 0.0f : (a.maxSeasonWeight - a.minSeasonWeight) / static_cast<float>(k - 1);
    m.firstSeasonWeight = a.minSeasonWeight;

    // With 10 seasons and 3 to include, the first 7 are skipped. When the history is shorter than
    // asked for nothing is skipped, and the weights start at the minimum without reaching the
    // maximum.
    const long long skip = static_cast<long long>(league.SeasonCount()) - k;
    m.seasonsToSkip = ClampToInt16(std::max(0LL, skip));

    // The order is home top, home bottom, away top, away bottom; MakeTables and EstimateMatch
    // index it by number. The values stay in whole units, while the scan uses hundredths.
    m.adjustments = {a.homeTopAdjustment, a.homeBottomAdjustment, a.awayTopAdjustment,
                     a.awayBottomAdjustment};
    // A strong threshold of 2 becomes 250, the smallest sum that rounds to 3. A weak threshold of
    // -1 becomes -150: -151 rounds to -2 and is weak, while -150 rounds to -1 and is not.
    m.scaledThresholds = {a.homeStrongThreshold * 100.0f + 50.0f, a.awayStrongThreshold * 100.0f + 50.0f,
                          a.homeWeakThreshold * 100.0f - 50.0f, a.awayWeakThreshold * 100.0f - 50.0f};
}

namespace {

using P = CPunteggiAvanzati;

// Everything the scan derives once from the analysis and the prepared model.
struct ScanTables {
    int n = 2;
    bool separate = true;
    bool rankingB = false;
    float w[kWindowSlots] = {};
    // Scores by [result][opponent strength] (result 0 win, 1 draw, 2 loss; strength 0
    // strong, 1 medium, 2 weak); the home team's result is the sign code, the away team's
    // 2 - sign code.
    float homeScore[3][3] = {};
    float awayScore[3][3] = {};
    // Table-position adjustments in hundredths by table class (the middle class adds none).
    float homeAdjust[3] = {};
    float awayAdjust[3] = {};
    int rowOrigin = 0;
    int columnOrigin = 0;
};

ScanTables MakeTables(const ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p) {
    ScanTables t;
    const CPunteggiAvanzati& a = p.advanced;
    t.n = m.formWindow;
    t.separate = a.separateHomeAway;
    // The second ranking is used when home and away are united or when the history is cut off;
    // otherwise the first one is.
    t.rankingB = !t.separate || league.HasCutoff();
    for (int i = 0; i < kWindowSlots; ++i) t.w[i] = static_cast<float>(p.weights[static_cast<std::size_t>(i)]);
    for (int r = 0; r < 3; ++r) {
        for (int st = 0; st < 3; ++st) {
            t.homeScore[r][st] = a.Score(P::kHome, static_cast<P::Result>(r), static_cast<P::Strength>(st));
            t.awayScore[r][st] = a.Score(P::kAway, static_cast<P::Result>(r), static_cast<P::Strength>(st));
        }
    }
    t.homeAdjust[0] = m.adjustments[0] * 100.0f;
    t.homeAdjust[2] = m.adjustments[1] * 100.0f;
    // With home and away united the away team takes the home adjustments. EstimateMatch makes the
    // same choice, and the two must agree for its totals to match the scanned ones.
    t.awayAdjust[0] = (t.separate ? m.adjustments[2] : m.adjustments[0]) * 100.0f;
    t.awayAdjust[2] = (t.separate ? m.adjustments[3] : m.adjustments[1]) * 100.0f;
    t.rowOrigin = static_cast<int>(m.rowOrigin);
    t.columnOrigin = static_cast<int>(m.columnOrigin);
    return t;
}

// The argument must lie in RoundTotal's narrow range. The callers pass 0 in place of a total
// outside the limits.
inline int RoundInside(double x) { return detail::RoundTotal(x); }

// Opponent strength as the score table uses it: strong or weak, turned medium by the
// table-class difference (strong when D > 0, weak when D < 0).
inline int EffectiveStrength(bool strong, bool weak, int diff) {
    // Strong takes precedence when both flags are set. A strong opponent with diff 1 gives 1
    // (medium) and with diff 0 gives 0 (strong); a weak one with diff -1 gives 1 and with diff 0
    // gives 2. The single & avoids branches in the inner loop.
    const int s = strong & (diff <= 0);
    const int w = (!strong) & weak & (diff >= 0);
    return 1 - s + w;
}

// One match with full windows, walking the rings one step at a time (used for a team that meets itself
// with home and away united, where both walks share one ring position).
void CountMatchLiteral(ModelState& m, const ScanTables& t, const CPunteggiAvanzati& a,
                       const LeagueSnapshot::Match& r, float weight, float* dw, float* ew,
                       std::int16_t& dp, std::int16_t& ep) {
    const int n = t.n;
    const int g = r.sign;
    float c = 0.0f;
    float tt = 0.0f;
    for (int k = 0; k < n; ++k) {
        // When dp and ep refer to the same ring position, each side's step also moves the other,
        // so the two sums read alternate slots. After the loop each reference is back where it
        // started, because it has moved n steps, or 2n when shared.
        dp = static_cast<std::int16_t>(dp == 0 ? n - 1 : dp - 1);
        c = c + t.w[k] * dw[dp];
        ep = static_cast<std::int16_t>(ep == 0 ? n - 1 : ep - 1);
        tt = tt + t.w[k] * ew[ep];
    }
    const int cd = t.rankingB ? r.homeClassB : r.homeClassA;
    const int ce = t.rankingB ? r.awayClassB : r.awayClassA;
    if (cd != 1) c = c + t.homeAdjust[cd];
    if (ce != 1) tt = tt + t.awayAdjust[ce];
    const int diff = ce - cd;
    bool eStrong, eWeak, dStrong, dWeak;
    // A match outside the limits is not counted in the grids, but its result is still filed below,
    // as later matches need it for their form.
    if (c >= m.scaledHomeMin && c < m.scaledHomeMax && tt >= m.scaledAwayMin && tt < m.scaledAwayMax) {
        const int rc = RoundInside(static_cast<double>(c) / 100.0);
        const int rt = RoundInside(static_cast<double>(tt) / 100.0);
        const int row = rc - t.rowOrigin;
        const int col = rt - t.columnOrigin;
        if (row >= 0 && row < kGridSize && col >= 0 && col < kGridSize) {
            float& cell = m.grids[static_cast<std::size_t>(g)][static_cast<std::size_t>(row * kGridSize + col)];
            // The season weight is added, not 1, so a cell holds a weighted count.
            cell = cell + weight;
            m.dirtyRows = std::max(m.dirtyRows, row + 1);
            m.dirtyColumns = std::max(m.dirtyColumns, col + 1);
        }
        // Inside the limits the rounded totals are compared with the thresholds as given; outside,
        // the sums are compared with the scaled thresholds, so nothing has to be rounded there.
        eStrong = a.awayStrongThreshold < static_cast<float>(rt);
        eWeak = static_cast<float>(rt) < a.awayWeakThreshold;
        dStrong = a.homeStrongThreshold < static_cast<float>(rc);
        dWeak = static_cast<float>(rc) < a.homeWeakThreshold;
    } else {
        eStrong = tt >= m.scaledThresholds[1];
        eWeak = tt < m.scaledThresholds[3];
        dStrong = c >= m.scaledThresholds[0];
        dWeak = c < m.scaledThresholds[2];
    }
    // The second copy, n slots on, lets ScanLoop read a window as one straight run. For a team
    // that meets itself in a shared window both lines write to the same slot, and the away score,
    // written last, stays.
    dw[dp] = dw[dp + n] = t.homeScore[g][EffectiveStrength(eStrong, eWeak, diff)];
    ew[ep] = ew[ep + n] = t.awayScore[2 - g][EffectiveStrength(dStrong, dWeak, diff)];
}

}  // namespace

namespace {

// A season separator of the scan: every form window starts empty, the season weight steps up
// and the season's team count is taken.
inline void OpenSeason(ModelState& m, const LeagueSnapshot& league, int season, int n, bool separate,
                       float& weight) {
    // Ring positions are not reset. A ring may begin at any slot, and the windows only have to be
    // empty for the season to start without form.
    for (int tm = 0; tm < m.capacity; ++tm) {
        // Both copies of each result must go, since the scan reads across the two halves.
        std::fill_n(m.homeWindows[static_cast<std::size_t>(tm)].begin(), 2 * n, kEmptySlot);
        if (separate) std::fill_n(m.awayWindows[static_cast<std::size_t>(tm)].begin(), 2 * n, kEmptySlot);
    }
    // The step comes before the season's first match, which is why WalkHistory starts one step
    // below the first weight.
    weight = weight + m.seasonWeightStep;
    // GetTableClasses later needs the team count of the last season opened, which is what remains
    // here after the walk.
    m.teamsOfSeason = ClampToInt16(league.TeamCount(season));
}

// The walk of a scan over the prepared history, from the first season the analysis reads:
// each season's start opens that season (its weight in `weight`), each match goes to
// match(index, record, homeWindow, awayWindow, homeAt, awayAt, weight) with the form windows of
// its two teams and their ring positions (with home and away united both sides use the home
// windows and rings). Then the table positions of the last season opened, or none when no
// season was, are the model's. Always inlined: the scan's loop must keep the values its match
// step reads in registers (through a closure out of line it runs about a third slower). The
// match step gets the stored record, whose fields it reads where it needs them.
template <class Match>
[[gnu::always_inline]] inline void WalkHistory(ModelState& m, const LeagueSnapshot& league, bool rankingB, int n,
                                               bool separate, Match&& match) {
    auto& homeWindows = m.homeWindows;
    auto& awayWindows = separate ? m.awayWindows : m.homeWindows;
    std::int16_t* const homeRing = m.homeRing.data();
    std::int16_t* const awayRing = separate ? m.awayRing.data() : m.homeRing.data();
    // One step below the first weight, and one below the first season in the next line, because
    // opening a season advances both.
    float weight = m.firstSeasonWeight - m.seasonWeightStep;
    int season = m.seasonsToSkip - 1;
    const auto records = league.PackedData(rankingB);
    // The start is a separator, or the end of the records when there is no such season, so no
    // match is met before a season has been opened.
    const std::size_t start = league.SeasonStart(m.seasonsToSkip);
    bool scanned = false;
    for (std::size_t i = start; i < records.size(); ++i) {
        const LeagueSnapshot::Packed r = records[i];
        if (r.kind != 0) [[unlikely]] {
            if (r.kind == 1) {
                scanned = true;
                OpenSeason(m, league, ++season, n, separate, weight);
            }
            // Skipped records pass here too, leaving windows, rings and weight as they were.
            continue;
        }
        match(i, records[i], homeWindows[r.home].data(), awayWindows[r.away].data(), homeRing[r.home],
              awayRing[r.away], weight);
    }
    // Null also comes back when seasons were opened but had no match to rank. The positions are
    // then zeroed rather than kept from an earlier scan.
    const std::int16_t* positions = scanned ? league.FinalPositions(rankingB, m.seasonsToSkip) : nullptr;
    if (positions) {
        std::copy_n(positions, m.capacity, m.tablePositions.begin());
    } else {
        std::fill(m.tablePositions.begin(), m.tablePositions.end(), 0);
    }
}

// Scores by strength code: [sign][strong | weak << 1][sign of the class difference + 1].
struct ScoreCodes {
    float home[3][4][3];
    float away[3][4][3];
};

// Works out the scores for the 36 combinations of result, strength code and class difference
// beforehand, so that the scan only adds up an index instead of branching. ds - 1 restores the
// sign of the difference, and code 3 (both flags) resolves to strong.
ScoreCodes MakeScoreCodes(const ScanTables& t) {
    ScoreCodes sc{};
    for (int g = 0; g < 3; ++g) {
        for (int code = 0; code < 4; ++code) {
            for (int ds = 0; ds < 3; ++ds) {
                const int st = EffectiveStrength((code & 1) != 0, (code & 2) != 0, ds - 1);
                sc.home[g][code][ds] = t.homeScore[g][st];
                // The away team's result mirrors the home team's: a home win, 0, is an away loss,
                // 2.
                sc.away[g][code][ds] = t.awayScore[2 - g][st];
            }
        }
    }
    return sc;
}

// The scan over the prepared history, specialised for the form window, the separation and
// the form of the thresholds. With whole-number thresholds the strength tests on the rounded
// totals equal those on the totals in hundredths (round(x) > k exactly when x >= k + 0.5), so
// one form serves both; `Whole` false keeps the two forms apart. `ByCount` uses the filled
// counts of the history to tell a full window (valid when no score is 7.0, the empty mark).
template <int N, bool Separate, bool Whole, bool ByCount>
void ScanLoop(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p, const ScanTables& t) {
    const CPunteggiAvanzati& a = p.advanced;
    const ScoreCodes sc = MakeScoreCodes(t);
    const float scaledHomeMin = m.scaledHomeMin, scaledHomeMax = m.scaledHomeMax;
    const float scaledAwayMin = m.scaledAwayMin, scaledAwayMax = m.scaledAwayMax;
    const float homeStrong = m.scaledThresholds[0], awayStrong = m.scaledThresholds[1];
    const float homeWeak = m.scaledThresholds[2], awayWeak = m.scaledThresholds[3];
    const float rawHomeStrong = a.homeStrongThreshold, rawAwayStrong = a.awayStrongThreshold;
    const float rawHomeWeak = a.homeWeakThreshold, rawAwayWeak = a.awayWeakThreshold;
    // Weights and limits are copied into locals so that the writes to grids and windows cannot
    // force them to be read again for each match.
    float w[N];
    for (int k = 0; k < N; ++k) w[k] = t.w[k];
    const float homeAdjust[3] = {t.homeAdjust[0], 0.0f, t.homeAdjust[2]};
    const float awayAdjust[3] = {t.awayAdjust[0], 0.0f, t.awayAdjust[2]};
    const int rowOrigin = t.rowOrigin, columnOrigin = t.columnOrigin;
    const bool rankingB = t.rankingB;
    float* const grids[3] = {m.grids[0].data(), m.grids[1].data(), m.grids[2].data()};
    // Where a match that is not counted adds its weight instead; several, so that these
    // additions do not form one long chain.
    float scratch[16] = {};

    const auto literal = league.MatchData();
    const float* const homeCodes = &sc.home[0][0][0];
    const float* const awayCodes = &sc.away[0][0][0];
    const auto match = [&](std::size_t i, const LeagueSnapshot::Packed& r, float* const dw, float* const ew,
                           std::int16_t& homeAt, std::int16_t& awayAt, float weight) {
        // This slot is the next to be written. In a full ring it holds the oldest result, which
        // this match will replace.
        const int dp = homeAt;
        const int ep = awayAt;
        const int g = r.sign;
        bool full;
        if constexpr (ByCount) {
            full = (Separate ? r.filledSeparate : r.filledUnited) >= N;
        } else {
            // One slot per team is enough: the ring fills in order, so the slot about to be
            // written is filled only after the ring has gone round once.
            full = dw[dp] != kEmptySlot && ew[ep] != kEmptySlot;
        }
        if (!full) {
            // A team without full form has no total, so the opponent's strength is taken as medium
            // and the match is not counted. The result must still be filed or the windows would
            // not fill.
            dw[dp] = dw[dp + N] = t.homeScore[g][P::kMedium];
            ew[ep] = ew[ep + N] = t.awayScore[2 - g][P::kMedium];
        } else if (!Separate && r.home == r.away) [[unlikely]] {
            // Both walks share one ring position.
            CountMatchLiteral(m, t, a, literal[i], weight, dw, ew, homeAt, awayAt);
        } else {
            float c = 0.0f;
            float tt = 0.0f;
            // The doubled storage gives the window without wrap-around. With N = 3 and dp = 1 the
            // slots read are 3, 2 and 1, where 3 is the copy of slot 0, the latest result.
            const float* const dr = dw + dp + N - 1;  // most recent result first
            const float* const er = ew + ep + N - 1;
            for (int k = 0; k < N; ++k) {
                c = c + w[k] * dr[-k];
                tt = tt + w[k] * er[-k];
            }
            // The middle class adds +0.0, which leaves a sum that started from +0.0 unchanged
            // bit for bit (such a sum is never -0.0).
            c = c + homeAdjust[r.classes & 3];
            tt = tt + awayAdjust[r.classes >> 2];

            // Single & keeps the test free of branches. A NaN sum fails it, like one outside the
            // limits.
            const bool inside = (c >= scaledHomeMin) & (c < scaledHomeMax) & (tt >= scaledAwayMin) & (tt < scaledAwayMax);
            // Zero stands in for a total outside the limits so that the conversion to int stays
            // defined. The row and column it yields are discarded because counted is false.
            const int rc = RoundInside(static_cast<double>(inside ? c : 0.0f) / 100.0);
            const int rt = RoundInside(static_cast<double>(inside ? tt : 0.0f) / 100.0);
            const int row = rc - rowOrigin;
            const int col = rt - columnOrigin;
            const bool counted = inside & (static_cast<unsigned>(row) < static_cast<unsigned>(kGridSize)) &
                                 (static_cast<unsigned>(col) < static_cast<unsigned>(kGridSize));
            // The grid address is formed only for a counted match. Others add to scratch, so the
            // addition below runs either way and needs no branch.
            float* const cell = counted ? grids[g] + row * kGridSize + col : &scratch[i & 15];
            *cell = *cell + weight;

            int eCode, dCode;
            if constexpr (Whole) {
                // Bit 0 is strong and bit 1 is weak, the code by which MakeScoreCodes laid out its
                // tables.
                eCode = (tt >= awayStrong) | ((tt < awayWeak) << 1);
                dCode = (c >= homeStrong) | ((c < homeWeak) << 1);
            } else {
                const float frt = static_cast<float>(rt);
                const float frc = static_cast<float>(rc);
                // The same choice as in CountMatchLiteral: rounded totals inside the limits, sums
                // in hundredths outside. With thresholds that are not whole the two can differ, so
                // both are kept.
                const bool eStrong = inside ? rawAwayStrong < frt : tt >= awayStrong;
                const bool eWeak = inside ? frt < rawAwayWeak : tt < awayWeak;
                const bool dStrong = inside ? rawHomeStrong < frc : c >= homeStrong;
                const bool dWeak = inside ? frc < rawHomeWeak : c < homeWeak;
                eCode = eStrong | (eWeak << 1);
                dCode = dStrong | (dWeak << 1);
            }
            // The home team's score depends on the away team's strength and the other way round,
            // hence eCode here and dCode below. Both totals were read before this, so the
            // overwritten slots are no longer needed.
            dw[dp] = dw[dp + N] = homeCodes[r.scoreRow + eCode * 3];
            ew[ep] = ew[ep + N] = awayCodes[r.scoreRow + dCode * 3];
        }
        if (!Separate && r.home == r.away) [[unlikely]] {
            // One ring position, moved on once for each side.
            homeAt = static_cast<std::int16_t>((dp + 2) % N);
        } else {
            homeAt = static_cast<std::int16_t>(dp + 1 == N ? 0 : dp + 1);
            awayAt = static_cast<std::int16_t>(ep + 1 == N ? 0 : ep + 1);
        }
    };
    WalkHistory(m, league, rankingB, N, Separate, match);
    // Counts may lie anywhere in the grids: the next clearing takes all of them.
    m.dirtyRows = kGridSize;
    m.dirtyColumns = kGridSize;
}

// NaN and the infinities fail the size test, so damaged thresholds take the general path.
bool IsWhole(float v) { return std::fabs(v) < 1.0e6f && v == std::trunc(v); }

template <int N, bool Separate>
void ScanFor(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p, const ScanTables& t) {
    const CPunteggiAvanzati& a = p.advanced;
    // With whole thresholds the strength tests need no rounded totals, which permits the shorter
    // loop.
    const bool whole = IsWhole(a.homeStrongThreshold) && IsWhole(a.awayStrongThreshold) &&
                       IsWhole(a.homeWeakThreshold) && IsWhole(a.awayWeakThreshold);
    // A team that meets itself with home and away united files two results into one slot.
    const bool byCount = std::none_of(a.scores.begin(), a.scores.end(), [](float s) { return s == kEmptySlot; }) &&
                         (Separate || !league.HasSelfMatches());
    // Whole thresholds without usable counts go to the last, most general form, which gives the
    // same results for them. A separate fourth version is not needed.
    if (whole && byCount) {
        ScanLoop<N, Separate, true, true>(m, league, p, t);
    } else if (byCount) {
        ScanLoop<N, Separate, false, true>(m, league, p, t);
    } else {
        ScanLoop<N, Separate, false, false>(m, league, p, t);
    }
}

template <int N>
void ScanForWindow(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p, const ScanTables& t) {
    // Turns the run-time setting into a template argument, so the loop holds no test for it.
    if (t.separate) {
        ScanFor<N, true>(m, league, p, t);
    } else {
        ScanFor<N, false>(m, league, p, t);
    }
}

}  // namespace

void Scan(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p) {
    // Clearing before the checks means a scan that cannot run leaves empty grids rather than old
    // counts.
    ClearGrids(m);
    // Windows and rings are indexed by the league's team numbers, so the model must have been
    // built for the same capacity. Prepare must have run with the same analysis, since its limits,
    // origins and weights are used here.
    if (!m.usable || m.capacity != league.Capacity()) return;
    const ScanTables t = MakeTables(m, league, p);
    switch (t.n) {
        case 2: ScanForWindow<2>(m, league, p, t); break;
        case 3: ScanForWindow<3>(m, league, p, t); break;
        case 4: ScanForWindow<4>(m, league, p, t); break;
        case 5: ScanForWindow<5>(m, league, p, t); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// WeightScanCache

namespace {

bool SameBitsF(float a, float b) {
    // Copying the bytes is the defined way to see a float's bits; a cast pointer would break the
    // aliasing rules.
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The weights are blanked because what the cache stores does not depend on them. SameAnalysis
// compares weights as well, so both the stored key and the candidate must pass through here.
AnalysisParameters WithoutWeights(const AnalysisParameters& p) {
    AnalysisParameters k = p;
    k.weights = {};
    return k;
}

// Bitwise equality of two analyses (operator== would take -0.0 for 0.0 and never match a NaN).
bool SameAnalysis(const AnalysisParameters& a, const AnalysisParameters& b) {
    const CPunteggiAvanzati& x = a.advanced;
    const CPunteggiAvanzati& y = b.advanced;
    const float fx[] = {x.homeTopAdjustment, x.homeBottomAdjustment, x.awayTopAdjustment, x.awayBottomAdjustment,
                        x.homeStrongThreshold, x.awayStrongThreshold, x.homeWeakThreshold, x.awayWeakThreshold,
                        x.minSeasonWeight, x.maxSeasonWeight};
    const float fy[] = {y.homeTopAdjustment, y.homeBottomAdjustment, y.awayTopAdjustment, y.awayBottomAdjustment,
                        y.homeStrongThreshold, y.awayStrongThreshold, y.homeWeakThreshold, y.awayWeakThreshold,
                        y.minSeasonWeight, y.maxSeasonWeight};
    for (std::size_t i = 0; i < std::size(fx); ++i) {
        if (!SameBitsF(fx[i], fy[i])) return false;
    }
    for (std::size_t i = 0; i < x.scores.size(); ++i) {
        if (!SameBitsF(x.scores[i], y.scores[i])) return false;
    }
    // The ranges of the totals are compared too, so a new range means a rebuild. A parameter left
    // out of this function would let a cache built for another value pass as current.
    return x.seasonsIncluded == y.seasonsIncluded && x.separateHomeAway == y.separateHomeAway &&
           a.formWindow == b.formWindow && a.weights == b.weights && a.homeTotalMin == b.homeTotalMin &&
           a.homeTotalMax == b.homeTotalMax && a.awayTotalMin == b.awayTotalMin && a.awayTotalMax == b.awayTotalMax;
}

// The weighted totals of one side as ScanLoop forms them, in the same order, each turned into
// its grid offset (rows times the grid's width) or -1.
template <int N, typename Total>
void PlaceTotals(const Total* totals, std::size_t count, const float* w, float lo, float hi, int origin, int scale,
                 int* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const Total& t = totals[i];
        float c = 0.0f;
        // Float sums depend on the order of the additions. Adding from the latest result on and
        // the adjustment last gives the same bits as ScanLoop, and so the same cell.
        for (int k = 0; k < N; ++k) c = c + w[k] * t.results[static_cast<std::size_t>(k)];
        c = c + t.adjust;
        const bool inside = (c >= lo) & (c < hi);
        const int index = RoundInside(static_cast<double>(inside ? c : 0.0f) / 100.0) - origin;
        const bool placed = inside & (static_cast<unsigned>(index) < static_cast<unsigned>(kGridSize));
        // Home totals use the grid width as scale and away totals 1, so the sum of the two offsets
        // is the cell's index. -1 marks a total that cannot be counted.
        out[i] = placed ? index * scale : -1;
    }
}

}  // namespace


// The cache is valid only if the results filed do not depend on the weights. Weights decide the
// totals and totals decide the opponent's strength, so each result must score the same against
// strong, medium and weak opponents.
bool WeightScanCache::Applies(const LeagueSnapshot& league, const AnalysisParameters& p) {
    if (p.formWindow < kMinFormWindow || p.formWindow > kMaxFormWindow) return false;
    const CPunteggiAvanzati& a = p.advanced;
    // The stored walk tells full windows by count, which presumes that no real score looks like
    // the empty mark.
    if (std::any_of(a.scores.begin(), a.scores.end(), [](float s) { return s == kEmptySlot; })) return false;
    // The stored walk advances each ring one step per side and has no path for a shared ring
    // position.
    if (!a.separateHomeAway && league.HasSelfMatches()) return false;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 3; ++r) {
            const auto sd = static_cast<P::Side>(side);
            const auto res = static_cast<P::Result>(r);
            const float medium = a.Score(sd, res, P::kMedium);
            if (!SameBitsF(a.Score(sd, res, P::kStrong), medium) || !SameBitsF(a.Score(sd, res, P::kWeak), medium)) {
                return false;
            }
        }
    }
    return true;
}

void WeightScanCache::Clear() {
    valid_ = false;
    league_ = nullptr;
    homeTotals_.clear();
    awayTotals_.clear();
    entries_.clear();
}

// The league is recognised by its address, not its content. If the snapshot at that address
// changes, the owner has to clear or rebuild the cache.
bool WeightScanCache::Holds(const LeagueSnapshot& league, const AnalysisParameters& p) const {
    return valid_ && league_ == &league && SameAnalysis(key_, WithoutWeights(p));
}

bool WeightScanCache::Build(const LeagueSnapshot& league, const AnalysisParameters& p) {
    // The old content goes first, so a build that is declined leaves an invalid cache and not one
    // for another analysis.
    Clear();
    if (!Applies(league, p)) return false;
    // A model of its own is used for the walk, so the caller's model is not disturbed.
    ModelState m(league.Capacity());
    Prepare(m, league, p);
    if (!m.usable || m.capacity != league.Capacity()) return false;
    const ScanTables t = MakeTables(m, league, p);
    const int n = t.n;
    const bool separate = t.separate;
    const float homeAdjust[3] = {t.homeAdjust[0], 0.0f, t.homeAdjust[2]};
    const float awayAdjust[3] = {t.awayAdjust[0], 0.0f, t.awayAdjust[2]};

    // Each distinct total once, by the bits of its results and adjustment.
    using TotalKey = std::array<std::uint32_t, kWindowSlots + 1>;
    // Many matches share the same recent results and adjustment. Each distinct combination is
    // stored once and weighted once per set of weights, however many matches refer to it.
    std::map<TotalKey, std::uint16_t> homeIndex, awayIndex;
    auto place = [](std::vector<Total>& totals, std::map<TotalKey, std::uint16_t>& index, const Total& t) {
        TotalKey key{};
        std::memcpy(key.data(), t.results.data(), sizeof t.results);
        std::memcpy(key.data() + kWindowSlots, &t.adjust, sizeof t.adjust);
        // The index offered is the size before the append, so it is right for a new total; for a
        // known one emplace changes nothing and returns the index already stored.
        const auto [it, added] = index.emplace(key, static_cast<std::uint16_t>(totals.size()));
        if (added) totals.push_back(t);
        return it->second;
    };
    const auto file = [&](std::size_t, const LeagueSnapshot::Packed& r, float* const dw, float* const ew,
                          std::int16_t& homeAt, std::int16_t& awayAt, float weight) {
        const int dp = homeAt;
        const int ep = awayAt;
        const int g = r.sign;
        if ((separate ? r.filledSeparate : r.filledUnited) >= n) {
            Total h, aw;
            for (int k = 0; k < n; ++k) {
                // Latest result first, the order in which PlaceTotals applies the weights.
                h.results[static_cast<std::size_t>(k)] = dw[dp + n - 1 - k];
                aw.results[static_cast<std::size_t>(k)] = ew[ep + n - 1 - k];
            }
            h.adjust = homeAdjust[r.classes & 3];
            aw.adjust = awayAdjust[r.classes >> 2];
            Entry e;
            e.home = place(homeTotals_, homeIndex, h);
            e.away = place(awayTotals_, awayIndex, aw);
            e.sign = static_cast<std::uint16_t>(g);
            e.weight = weight;
            // Entries follow match order, and only matches with two full windows get one.
            // ScanCached adds in this order, so the float sums in the cells round as they do in
            // Scan.
            entries_.push_back(e);
        }
        // Whatever the totals, the result filed is the one every strength gives.
        dw[dp] = dw[dp + n] = t.homeScore[g][P::kMedium];
        ew[ep] = ew[ep + n] = t.awayScore[2 - g][P::kMedium];
        homeAt = static_cast<std::int16_t>(dp + 1 == n ? 0 : dp + 1);
        awayAt = static_cast<std::int16_t>(ep + 1 == n ? 0 : ep + 1);
    };
    WalkHistory(m, league, t.rankingB, n, separate, file);
    // The end state of the walk is kept because a cached scan must leave the same windows, rings
    // and table positions as a real one; the form functions read them afterwards.
    homeWindows_ = std::move(m.homeWindows);
    awayWindows_ = std::move(m.awayWindows);
    homeRing_ = std::move(m.homeRing);
    awayRing_ = std::move(m.awayRing);
    tablePositions_ = std::move(m.tablePositions);
    teamsOfSeason_ = m.teamsOfSeason;
    // At most 3^5 * 3 totals per side when separate, 6^5 * 3 when united: 16 bits hold them.
    homeRows_.assign(homeTotals_.size(), -1);
    // Working space for ScanCached, sized here so that it need not allocate. Because it writes to
    // these arrays, one cache must not serve two scans at the same time.
    awayColumns_.assign(awayTotals_.size(), -1);
    league_ = &league;
    key_ = WithoutWeights(p);
    // Set last, once the content is complete.
    valid_ = true;
    return true;
}

// Gives what Scan would give for new weights without walking the history. Prepare must have run
// with p, and the cache must hold this league and analysis; neither is checked here, so callers
// ask Holds first.
void ScanCached(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p, WeightScanCache& cache) {
    ClearGrids(m);
    if (!m.usable || m.capacity != league.Capacity()) return;
    float w[kWindowSlots];
    for (int k = 0; k < kWindowSlots; ++k) w[k] = static_cast<float>(p.weights[static_cast<std::size_t>(k)]);
    const int rowOrigin = static_cast<int>(m.rowOrigin), columnOrigin = static_cast<int>(m.columnOrigin);
    int* const rows = cache.homeRows_.data();
    int* const columns = cache.awayColumns_.data();
    const std::size_t nh = cache.homeTotals_.size(), na = cache.awayTotals_.size();
    // Both sides' totals with the form window N as a constant.
    const auto placeBoth = [&](auto window) {
        // The window travels in the argument's type, which makes it a constant for the loops in
        // PlaceTotals.
        constexpr int N = decltype(window)::value;
        PlaceTotals<N>(cache.homeTotals_.data(), nh, w, m.scaledHomeMin, m.scaledHomeMax, rowOrigin, kGridSize, rows);
        PlaceTotals<N>(cache.awayTotals_.data(), na, w, m.scaledAwayMin, m.scaledAwayMax, columnOrigin, 1, columns);
    };
    switch (m.formWindow) {
        case 2: placeBoth(std::integral_constant<int, 2>{}); break;
        case 3: placeBoth(std::integral_constant<int, 3>{}); break;
        case 4: placeBoth(std::integral_constant<int, 4>{}); break;
        case 5: placeBoth(std::integral_constant<int, 5>{}); break;
        default: return;
    }
    // The counts, in match order: a match is counted when both totals lie inside the limits and
    // the grid (the scan's test, one side at a time).
    float scratch[16] = {};
    float* const grids[3] = {m.grids[0].data(), m.grids[1].data(), m.grids[2].data()};
    const WeightScanCache::Entry* const entries = cache.entries_.data();
    const std::size_t count = cache.entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WeightScanCache::Entry& e = entries[i];
        const int r = rows[e.home];
        const int c = columns[e.away];
        // The sign bit of r | c is set if either is negative, so one test covers both sides.
        const bool counted = (r | c) >= 0;
        // r is already a multiple of the grid width, so r + c is the cell. With offsets 5 *
        // kGridSize and 7 this is row 5, column 7.
        float* const cell = counted ? grids[e.sign] + r + c : &scratch[i & 15];
        *cell = *cell + e.weight;
    }
    m.dirtyRows = kGridSize;
    m.dirtyColumns = kGridSize;
    // The windows' slots beyond 2N stay as Prepare left them.
    const int slots = 2 * m.formWindow;
    for (int tm = 0; tm < m.capacity; ++tm) {
        const auto ti = static_cast<std::size_t>(tm);
        // Both halves of each window are copied, so a reader of the second copies finds them as
        // after a real scan.
        std::copy_n(cache.homeWindows_[ti].begin(), slots, m.homeWindows[ti].begin());
        std::copy_n(cache.awayWindows_[ti].begin(), slots, m.awayWindows[ti].begin());
    }
    m.homeRing = cache.homeRing_;
    m.awayRing = cache.awayRing_;
    m.tablePositions = cache.tablePositions_;
    m.teamsOfSeason = cache.teamsOfSeason_;
}

// Fits share = a + b * home total + c * away total for each of the three results by least squares,
// one point per cell of the chosen rectangle. Returns 0 on success and -1 otherwise.
int Fit(ModelState& m, const AnalysisParameters& p) {
    // Marked as failed at the start, so each early return leaves the right state. The planes of an
    // earlier fit stay in place.
    m.lastFit = -1;
    if (!m.usable) return -1;
    const int hmin = p.homeTotalMin, hmax = p.homeTotalMax;
    const int amin = p.awayTotalMin, amax = p.awayTotalMax;
    if (hmin > hmax || amin > amax) return -1;
    // Grid row and column of the lowest totals. A negative one means the chosen range begins below
    // the grid.
    const int r0 = hmin - static_cast<int>(m.rowOrigin);
    const int c0 = amin - static_cast<int>(m.columnOrigin);
    if (r0 < 0 || c0 < 0) return -1;
    const int nH = hmax - hmin + 1;
    const int nA = amax - amin + 1;
    // The rectangle must lie inside the grids.
    if (r0 + nH > kGridSize || c0 + nA > kGridSize) return -1;

    const auto& g1 = m.grids[kSign1];
    const auto& gX = m.grids[kSignX];
    const auto& g2 = m.grids[kSign2];
    float sp[3] = {0, 0, 0}, spx[3] = {0, 0, 0}, spy[3] = {0, 0, 0}, spp[3] = {0, 0, 0};
    for (int x = hmin; x <= hmax; ++x) {
        const int r = r0 + x - hmin;
        const float fx = static_cast<float>(x);
        for (int y = amin; y <= amax; ++y) {
            const int c = c0 + y - amin;
            const float fy = static_cast<float>(y);
            const auto idx = static_cast<std::size_t>(r * kGridSize + c);
            float n1 = g1[idx], nX = gX[idx], n2 = g2[idx];
            float s = n2 + nX + n1;
            // A cell with a weighted count under 100 borrows its direct neighbours to steady its
            // shares. With 40 in the cell and 20 in each of four neighbours the shares are taken
            // from 120. Cells with enough matches stay on their own.
            if (s < 100.0f) {
                // The tests on r and c keep the neighbour reads inside the grid and stop idx - 1
                // from reaching the end of the row above.
                if (r > 0) {
                    const auto k = idx - kGridSize;
                    n1 = n1 + g1[k]; nX = nX + gX[k]; n2 = n2 + g2[k];
                }
                if (c > 0) {
                    const auto k = idx - 1;
                    n1 = n1 + g1[k]; nX = nX + gX[k]; n2 = n2 + g2[k];
                }
                if (c < 41) {
                    const auto k = idx + 1;
                    n1 = n1 + g1[k]; nX = nX + gX[k]; n2 = n2 + g2[k];
                }
                if (r < 41) {
                    const auto k = idx + kGridSize;
                    n1 = n1 + g1[k]; nX = nX + gX[k]; n2 = n2 + g2[k];
                }
                s = n2 + nX + n1;
                // With no match in the cell or its neighbours the shares would be 0 / 0, and one
                // such cell makes the whole fit fail.
                if (s == 0.0f) return -1;
            }
            // Each cell counts as one point of equal weight, however many matches lie behind it.
            const float share[3] = {n1 / s, nX / s, n2 / s};
            for (int k = 0; k < 3; ++k) {
                sp[k] = sp[k] + share[k];
                spx[k] = spx[k] + share[k] * fx;
                spy[k] = spy[k] + share[k] * fy;
                spp[k] = spp[k] + share[k] * share[k];
            }
        }
    }

    const long long lhmin = hmin, lhmax = hmax, lamin = amin, lamax = amax;
    // Closed form for the sum of the totals from lowest to highest, valid for negative bounds too:
    // -1 to 3 gives (12 - 2) / 2 = 5. Whole-number arithmetic keeps it exact.
    const long long sx = (lhmax * (lhmax + 1) - (lhmin - 1) * lhmin) / 2;
    const long long sy = (lamax * (lamax + 1) - (lamin - 1) * lamin) / 2;
    // The same for the squares: -1 to 3 gives (84 + 6) / 6 = 15, which is 1 + 0 + 1 + 4 + 9.
    const long long sxx2 = ((2 * lhmax + 1) * (lhmax + 1) * lhmax - (lhmin - 1) * (2 * lhmin - 1) * lhmin) / 6;
    const long long syy2 = ((2 * lamax + 1) * (lamax + 1) * lamax - (lamin - 1) * (2 * lamin - 1) * lamin) / 6;
    const float fnH = static_cast<float>(nH);
    const float fnA = static_cast<float>(nA);
    const float n = static_cast<float>(nH * nA);
    const float xbar = static_cast<float>(sx) / fnH;
    const float ybar = static_cast<float>(sy) / fnA;
    // Each home total occurs once per column, hence the factor fnA; subtracting n times the
    // squared mean gives the variation about the mean.
    const float sxx = fnA * static_cast<float>(sxx2) - n * xbar * xbar;
    const float syy = fnH * static_cast<float>(syy2) - n * ybar * ybar;
    // On a complete rectangle the sum of the products equals the product of the sums, so apart
    // from rounding this is 0.
    const float sxy = static_cast<float>(sx) * static_cast<float>(sy) - n * xbar * ybar;
    const float det = sxx * syy - sxy * sxy;
    // A range of a single total has no variation, so no slope can be found in that direction.
    if (det == 0.0f) return -1;

    float pbar[3];
    for (int k = 0; k < 3; ++k) {
        pbar[k] = sp[k] / n;
        // A share that is the same in each cell has no variation to explain, and R^2 below would
        // divide by zero. One such result rejects the whole fit.
        if (spp[k] == n * pbar[k] * pbar[k]) return -1;
    }
    std::array<Plane, 3> planes;
    for (int k = 0; k < 3; ++k) {
        const float sxp = spx[k] - (n * xbar) * pbar[k];
        const float syp = spy[k] - (n * ybar) * pbar[k];
        Plane& pl = planes[static_cast<std::size_t>(k)];
        // Solves the two normal equations for the slopes; the constant then follows because the
        // plane passes through the means.
        pl.b = (syy * sxp - sxy * syp) / det;
        pl.c = (sxx * syp - sxy * sxp) / det;
        pl.a = pbar[k] - pl.b * xbar - pl.c * ybar;
    }
    float sqq[3] = {0, 0, 0};
    for (int x = hmin; x <= hmax; ++x) {
        const float fx = static_cast<float>(x);
        for (int y = amin; y <= amax; ++y) {
            const float fy = static_cast<float>(y);
            for (int k = 0; k < 3; ++k) {
                const Plane& pl = planes[static_cast<std::size_t>(k)];
                const float q = pl.c * fy + pl.a + pl.b * fx;
                // Sums the squared fitted values. Their variation about the mean, divided by that
                // of the shares, gives R^2 below.
                sqq[k] = sqq[k] + q * q;
            }
        }
    }
    std::array<float, 3> adjusted;
    for (int k = 0; k < 3; ++k) {
        const float r2 = (sqq[k] - n * pbar[k] * pbar[k]) / (spp[k] - n * pbar[k] * pbar[k]);
        // Adjusted R^2 for two explanatory variables. With 25 cells and R^2 = 0.5 it is (0.5 -
        // 0.0833) * 24 / 22 = 0.4545. Two or more rows and columns make n at least 4, so n - 3
        // stays positive.
        float adj = (r2 - 2.0f / (n - 1.0f)) * (n - 1.0f) / (n - 3.0f);
        // The adjustment can push a poor fit below zero, which is reported as no precision.
        if (adj < 0.0f) adj = 0.0f;
        // When a sign's shares barely vary, single-precision cancellation in the two sums
        // can put R^2 a little above 1; a precision above 100% means nothing to the user.
        if (adj > 1.0f) adj = 1.0f;
        adjusted[static_cast<std::size_t>(k)] = adj;
        // Only damaged parameters (NaN or infinite scores or weights) get here with figures
        // that are not numbers; such a fit cannot be used.
        const Plane& pl = planes[static_cast<std::size_t>(k)];
        if (!std::isfinite(adj) || !std::isfinite(pl.a) || !std::isfinite(pl.b) || !std::isfinite(pl.c)) {
            return -1;
        }
    }
    // Stored only when the three results have passed, so the model does not end up with planes
    // from two different fits.
    m.planes = planes;
    m.adjustedR2 = adjusted;
    m.lastFit = 0;
    return 0;
}

namespace {

// Returns the weighted form of one team in whole units, or -1 without touching total when the
// window is not full.
int FormTotal(const ModelState& m, const AnalysisParameters& p, const FormWindow& window,
              int ring, float& total) {
    const int n = m.formWindow;
    float c = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The ring position is the next slot to be written, so stepping back first gives the
        // latest result, which takes weight 0.
        ring = ring == 0 ? n - 1 : ring - 1;
        const float slot = window[static_cast<std::size_t>(ring)];
        if (slot == kEmptySlot) return -1;
        c = c + static_cast<float>(p.weights[static_cast<std::size_t>(i)]) * slot;
    }
    // Weights are in hundredths: weights 120 and 80 on scores 1.0 and -0.5 give (120 - 40) / 100 =
    // 0.8. The scan keeps its sums undivided until it rounds.
    total = c / 100.0f;
    return 0;
}

}  // namespace

int ComputeHomeForm(const ModelState& m, const AnalysisParameters& p, int team, float& total) {
    // Refuses a team number outside the model as well as an unusable model, so the indexing below
    // stays in range.
    if (!m.usable || team < 0 || team >= m.capacity) return -1;
    const auto t = static_cast<std::size_t>(team);
    return FormTotal(m, p, m.homeWindows[t], m.homeRing[t], total);
}

int ComputeAwayForm(const ModelState& m, const AnalysisParameters& p, int team, float& total) {
    if (!m.usable || team < 0 || team >= m.capacity) return -1;
    const auto t = static_cast<std::size_t>(team);
    if (p.advanced.separateHomeAway) return FormTotal(m, p, m.awayWindows[t], m.awayRing[t], total);
    // With home and away united the scan files both kinds of result in the home windows; the away
    // windows stay empty.
    return FormTotal(m, p, m.homeWindows[t], m.homeRing[t], total);
}

void GetTableClasses(const ModelState& m, int home, int away, int& homeClass, int& awayClass) {
    auto position = [&](int t) {
        // A team outside the model gets position 0 instead of an error, which is the top class
        // when the season has two or more teams. Before a scan teamsOfSeason is 0, and both teams
        // then count as middle.
        return t >= 0 && t < m.capacity ? m.tablePositions[static_cast<std::size_t>(t)] : 0;
    };
    homeClass = TableClass(position(home), m.teamsOfSeason);
    awayClass = TableClass(position(away), m.teamsOfSeason);
}

// Needs a finished scan and a successful Fit for the same analysis. lastFit is not consulted here,
// so the caller has to check the fit first. On -1 the three outputs are left untouched.
int EstimateMatch(const ModelState& m, const AnalysisParameters& p, int home, int away, float& p1,
                  float& pX, float& p2) {
    float c = 0.0f, t = 0.0f;
    if (ComputeHomeForm(m, p, home, c) != 0) return -1;
    if (ComputeAwayForm(m, p, away, t) != 0) return -1;
    int cd = 1, ce = 1;
    GetTableClasses(m, home, away, cd, ce);
    // The adjustments are added in whole units because FormTotal has already divided by 100. The
    // middle class adds none, as in the scan.
    if (cd == 0) {
        c = c + m.adjustments[0];
    } else if (cd == 2) {
        c = c + m.adjustments[1];
    }
    const bool separate = p.advanced.separateHomeAway;
    if (ce == 0) {
        t = t + (separate ? m.adjustments[2] : m.adjustments[0]);
    } else if (ce == 2) {
        t = t + (separate ? m.adjustments[3] : m.adjustments[1]);
    }
    const Plane& a = m.planes[kSign1];
    const Plane& x = m.planes[kSignX];
    const Plane& b = m.planes[kSign2];
    // The totals enter unrounded, although the fit used whole ones. With a = 0.4, b = 0.05, c =
    // -0.04 and totals 2 and 1 the value is 0.46. The planes are not limited to 0..1, so extreme
    // totals can give values outside it.
    p1 = a.a + a.b * c + a.c * t;
    pX = x.a + x.b * c + x.c * t;
    p2 = b.a + b.b * c + b.c * t;
    return 0;
}

float ComputeDataUsage(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p) {
    const ScoreBounds b = ComputeScoreBounds(p);
    const int hmin = RoundHalfUp(b.hMin);
    const int amin = RoundHalfUp(b.aMin);
    // The first scan uses ranges wide enough for the totals the scores can reach, so that matches
    // outside the analysis's own ranges are counted too. The caller's parameters stay as they are.
    AnalysisParameters wide = p;
    wide.homeTotalMin = ClampToInt16(hmin);
    wide.homeTotalMax = ClampToInt16(RoundHalfUp(b.hMax));
    wide.awayTotalMin = ClampToInt16(amin);
    wide.awayTotalMax = ClampToInt16(RoundHalfUp(b.aMax));
    Prepare(m, league, wide);
    Scan(m, league, wide);

    float total = 0.0f;
    float inside = 0.0f;
    const int rows = ClampToGrid(m.rows);
    const int columns = ClampToGrid(m.columns);
    for (int r = 0; r < rows; ++r) {
        // Row 0 is one below the lowest total, as Prepare sets the origin, so row r stands for r +
        // hmin - 1. The columns follow the same rule.
        const long long x = static_cast<long long>(r) + hmin - 1;
        for (int c = 0; c < columns; ++c) {
            const long long y = static_cast<long long>(c) + amin - 1;
            const float n = m.Cell(kSign1, r, c) + m.Cell(kSignX, r, c) + m.Cell(kSign2, r, c);
            total = total + n;
            if (p.homeTotalMin <= x && x <= p.homeTotalMax && p.awayTotalMin <= y && y <= p.awayTotalMax) {
                inside = inside + n;
            }
        }
    }
    // The wide scan has overwritten grids, windows and limits. Scanning again with the real
    // analysis puts them back, so that EstimateMatch works as before; the planes were not touched.
    Prepare(m, league, p);
    Scan(m, league, p);
    // The negated test covers NaN as well as an empty history.
    if (!(total > 0.0f)) return 0.0f;
    // With 600 of a weighted 800 inside the ranges this gives 75.
    const float usage = inside / total * 100.0f;
    // Only damaged season weights (infinite or NaN) make the share undefined.
    return std::isfinite(usage) ? usage : 0.0f;
}

Figures Measure(ModelState& m, const LeagueSnapshot& league, const AnalysisParameters& p, bool withUsage) {
    Figures f;
    Prepare(m, league, p);
    Scan(m, league, p);
    // Has to follow the scan directly, as it reads the grids that ComputeDataUsage overwrites for
    // a time.
    f.fit = Fit(m, p);
    // After a failed fit the model still holds the R^2 of an earlier one, so the figures are
    // copied only on success.
    if (f.fit == 0) f.adjustedR2 = m.adjustedR2;
    if (withUsage) f.dataUsage = ComputeDataUsage(m, league, p);
    return f;
}

}  // namespace analysis
