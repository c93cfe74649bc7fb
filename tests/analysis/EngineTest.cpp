// The engine's core on small hand-checkable leagues: rounding, grid sizes, what a scan counts,
// the fit and its failures, the estimate and the data usage.

#include "Fixtures.h"
#include "ReferenceEngine.h"
#include "analysis/EstimateEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace analysis;
using fixtures::M;

constexpr int kLeague = kAustria;  // capacity 10

LeagueSnapshot Snap(int cutoff = -1, int cutoffSeason = -1) {
    return LeagueSnapshot::Build(g_leagueConfigs[kLeague], g_matchLists[kLeague], g_maxTeams[kLeague], cutoff,
                                 cutoffSeason);
}

// Default scores, no table-position adjustments, wide limits for N = 2.
AnalysisParameters Plain() {
    AnalysisParameters p;
    p.advanced.homeTopAdjustment = p.advanced.homeBottomAdjustment = 0.0f;
    p.advanced.awayTopAdjustment = p.advanced.awayBottomAdjustment = 0.0f;
    p.homeTotalMin = -4;
    p.homeTotalMax = 0;
    p.awayTotalMin = -2;
    p.awayTotalMax = 2;
    return p;
}

// Nonzero cells of all three grids as (sign, home total, away total, value).
struct Count {
    int sign, home, away;
    float value;
    friend bool operator==(const Count&, const Count&) = default;
};
std::vector<Count> Counts(const ModelState& m) {
    std::vector<Count> out;
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < kGridSize; ++r) {
            for (int c = 0; c < kGridSize; ++c) {
                if (m.Cell(s, r, c) != 0.0f) {
                    out.push_back({s, r + static_cast<int>(m.rowOrigin), c + static_cast<int>(m.columnOrigin), m.Cell(s, r, c)});
                }
            }
        }
    }
    return out;
}
std::ostream& operator<<(std::ostream& os, const Count& c) {
    return os << "{" << c.sign << "," << c.home << "," << c.away << "," << c.value << "}";
}

// Six matches fill the windows of teams 0..3 (N = 2); the seventh and eighth are counted:
// 0-1 with home totals -2 (loss, win) and away -2 (two losses), 2-3 with -1 and -1.
const std::vector<M> kFill = {{0, 1, '1'}, {2, 3, 'X'}, {0, 2, '2'}, {1, 3, '1'}, {3, 0, 'X'}, {2, 1, '1'}};
const std::vector<M> kCounted = {{0, 1, '1'}, {2, 3, 'X'}};

std::vector<M> Concat(std::vector<M> a, const std::vector<M>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Engine : public ::testing::Test {
protected:
    fixtures::GlobalsGuard guard;
    ModelState m{g_maxTeams[kLeague]};
};

TEST(Rounding, HalvesGoUpward) {
    struct Case { double x; int r; };
    const Case cases[] = {{2.5, 3}, {-2.5, -2}, {-2.6, -3}, {2.49, 2}, {-0.5, 0}, {-0.51, -1}, {0.5, 1},
                          {0.0, 0}, {-3.5, -3}, {5.5, 6}, {7.0, 7}, {-7.0, -7}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfUp(c.x), c.r) << c.x;
    // Values of damaged parameters never reach an undefined conversion.
    EXPECT_GT(RoundHalfUp(1e300), 0);
    EXPECT_LT(RoundHalfUp(-1e300), 0);
    (void)RoundHalfUp(std::numeric_limits<double>::quiet_NaN());
}

TEST_F(Engine, PrepareSizesTheGridsFromTheScoreBounds) {
    fixtures::SetLeague(kLeague, {{4, {}}});
    const LeagueSnapshot s = Snap();
    struct Case { const char* what; AnalysisParameters p; int rows, columns; float rowOrigin, columnOrigin; };
    std::vector<Case> cases;
    cases.push_back({"defaults, N=2, separate", AnalysisParameters(), 7, 7, -5, -3});
    AnalysisParameters united;
    united.advanced.separateHomeAway = false;
    cases.push_back({"united", united, 9, 9, -5, -5});
    AnalysisParameters full;
    full.formWindow = 5;
    full.advanced.scores[0] = -4.0f;
    full.advanced.scores[1] = 4.0f;
    full.advanced.scores[2] = 4.0f;
    full.advanced.scores[3] = -4.0f;
    cases.push_back({"N=5, scores -4..4", full, 43, 43, -21, -21});
    AnalysisParameters halves;
    halves.formWindow = 5;
    for (int i = 0; i < 18; i += 2) halves.advanced.scores[i] = 0.0f;
    halves.advanced.scores[0] = -0.5f;  // Hmin = -2.5
    halves.advanced.scores[2] = 0.2f;   // Hmax = 1.0
    cases.push_back({"Hmin -2.5", halves, 7, 0, -3, 0});
    // Home scores -1.30..+0.30, N = 2: the totals -2.6..+0.6 with the adjustments reach the
    // rounded ends -4 and +2, seven rows (the spare-row span alone gives six).
    AnalysisParameters tenths;
    for (int i = 0; i < 18; i += 2) tenths.advanced.scores[static_cast<std::size_t>(i)] = -0.5f;
    tenths.advanced.scores[0] = -1.3f;
    tenths.advanced.scores[6] = 0.3f;
    cases.push_back({"Hmin -2.6, Hmax 0.6", tenths, 7, 0, -4, 0});
    for (const Case& c : cases) {
        Prepare(m, s, c.p);
        EXPECT_EQ(m.rows, c.rows) << c.what;
        if (c.columns) {
            EXPECT_EQ(m.columns, c.columns) << c.what;
        }
        EXPECT_EQ(m.rowOrigin, c.rowOrigin) << c.what;
        if (c.columns) {
            EXPECT_EQ(m.columnOrigin, c.columnOrigin) << c.what;
        }
    }
}

TEST_F(Engine, PrepareDerivesSeasonWeightsAndSkippedSeasons) {
    std::vector<fixtures::Season> ten(10, fixtures::Season{4, {}});
    fixtures::SetLeague(kLeague, ten);
    AnalysisParameters p;
    Prepare(m, Snap(), p);
    EXPECT_EQ(m.seasonsToSkip, 4);
    EXPECT_EQ(m.seasonWeightStep, 0.0f);
    Prepare(m, Snap(50, 8), p);
    EXPECT_EQ(m.seasonsToSkip, 2);
    p.advanced.seasonsIncluded = 20;
    Prepare(m, Snap(), p);
    EXPECT_EQ(m.seasonsToSkip, 0);

    p.advanced.seasonsIncluded = 5;
    p.advanced.minSeasonWeight = 0.5f;
    p.advanced.maxSeasonWeight = 1.5f;
    Prepare(m, Snap(), p);
    EXPECT_EQ(m.seasonWeightStep, 0.25f);
    EXPECT_EQ(m.firstSeasonWeight, 0.5f);
    p.advanced.seasonsIncluded = 1;
    Prepare(m, Snap(), p);
    EXPECT_EQ(m.seasonWeightStep, 0.0f);

    // Scaled limits and thresholds, in hundredths.
    p = AnalysisParameters();
    Prepare(m, Snap(), p);
    EXPECT_EQ(m.scaledHomeMin, -250.0f);
    EXPECT_EQ(m.scaledHomeMax, 150.0f);
    EXPECT_EQ(m.scaledThresholds[0], -50.0f);
    EXPECT_EQ(m.scaledThresholds[3], -250.0f);
}

TEST_F(Engine, ScanCountsOnlyMatchesWithBothWindowsFull) {
    fixtures::SetLeague(kLeague, {{4, Concat(kFill, kCounted)}});
    const AnalysisParameters p = Plain();
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    EXPECT_EQ(Counts(m), (std::vector<Count>{{kSign1, -2, -2, 1.0f}, {kSignX, -1, -1, 1.0f}}));

    // Without the last match the grids hold only the first count.
    fixtures::SetLeague(kLeague, {{4, Concat(kFill, {{0, 1, '1'}})}});
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    EXPECT_EQ(Counts(m), (std::vector<Count>{{kSign1, -2, -2, 1.0f}}));

    // An away window that is not full: no count, but both windows move on.
    // Team 2 has two home matches, team 0 one away match.
    fixtures::SetLeague(kLeague, {{4, Concat(kFill, {{2, 0, '2'}})}});
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    EXPECT_TRUE(Counts(m).empty());
    EXPECT_EQ(m.homeWindows[2][0], -2.0f);  // loss v medium over the oldest slot
    EXPECT_EQ(m.homeRing[2], 1);
    EXPECT_EQ(m.awayWindows[0][1], 1.0f);   // win v medium fills the second slot
    EXPECT_EQ(m.awayRing[0], 0);
}

TEST_F(Engine, MarginCellsCountButNotBeyondHalfAUnit) {
    fixtures::SetLeague(kLeague, {{4, Concat(kFill, kCounted)}});
    AnalysisParameters p = Plain();
    struct Case { int homeMax; std::size_t counts; };
    // The 0-1 match has home total -2: counted with a maximum of -3 (margin), not of -4.
    // The 2-3 match (home total -1) needs a maximum of -2 or more.
    for (const Case& c : {Case{0, 2}, Case{-2, 2}, Case{-3, 1}, Case{-4, 0}}) {
        p.homeTotalMax = static_cast<std::int16_t>(c.homeMax);
        Prepare(m, Snap(), p);
        Scan(m, Snap(), p);
        EXPECT_EQ(Counts(m).size(), c.counts) << c.homeMax;
    }
}

TEST_F(Engine, SeasonWeightsRiseFromOldestToNewest) {
    const fixtures::Season season{4, Concat(kFill, {{0, 1, '1'}})};
    fixtures::SetLeague(kLeague, {season, season, season});
    AnalysisParameters p = Plain();
    p.advanced.seasonsIncluded = 2;
    p.advanced.minSeasonWeight = 0.5f;
    p.advanced.maxSeasonWeight = 1.5f;
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    EXPECT_EQ(Counts(m), (std::vector<Count>{{kSign1, -2, -2, 2.0f}}));
    p.advanced.seasonsIncluded = 1;
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    EXPECT_EQ(Counts(m), (std::vector<Count>{{kSign1, -2, -2, 0.5f}}));
}

TEST_F(Engine, CutoffEndsTheScanAtItsRecordEvenASeparator) {
    const fixtures::Season season{4, Concat(kFill, kCounted)};
    fixtures::SetLeague(kLeague, {season, season});
    AnalysisParameters p = Plain();
    // Position 7 is the first counted match of season 1 (separator at 0).
    Prepare(m, Snap(7, 1), p);
    Scan(m, Snap(7, 1), p);
    EXPECT_EQ(Counts(m), (std::vector<Count>{{kSign1, -2, -2, 1.0f}}));
    // Position 9 is the separator of season 2: season 1 counts fully, and the windows are
    // empty again after it, so no team can be estimated.
    Prepare(m, Snap(9, 2), p);
    Scan(m, Snap(9, 2), p);
    EXPECT_EQ(Counts(m).size(), 2u);
    float p1, pX, p2;
    EXPECT_EQ(EstimateMatch(m, p, 0, 1, p1, pX, p2), -1);
    EXPECT_EQ(m.teamsOfSeason, 4);
    // The cut-off season decides the skipped seasons.
    p.advanced.seasonsIncluded = 1;
    Prepare(m, Snap(9, 2), p);
    EXPECT_EQ(m.seasonsToSkip, 1);
    Scan(m, Snap(9, 2), p);
    EXPECT_TRUE(Counts(m).empty());
}

TEST(Ranking, TiesAboveATeamRankDifferentlyInTheTwoForms) {
    struct Case { std::vector<std::int16_t> points, a, b; };
    const Case cases[] = {
        {{10, 10, 5}, {0, 0, 2}, {0, 0, 1}},
        {{5, 8, 8, 10}, {3, 1, 1, 0}, {3, 1, 1, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{3, 7, 3, 1}, {1, 0, 1, 3}, {1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> posA(c.points.size()), posB(c.points.size()), table(c.points.size());
        detail::RankA(c.points, posA);
        detail::RankB(c.points, table, posB);
        EXPECT_EQ(posA, c.a);
        EXPECT_EQ(posB, c.b);
        EXPECT_EQ(table, c.points);
    }
}

TEST_F(Engine, TableClassesSplitEighteenTeamsIntoThirds) {
    m.teamsOfSeason = 18;
    for (int pos = 0; pos < 18; ++pos) {
        m.tablePositions[0] = static_cast<std::int16_t>(pos);
        int h = -1, a = -1;
        GetTableClasses(m, 0, 0, h, a);
        EXPECT_EQ(h, pos < 6 ? 0 : pos < 12 ? 1 : 2) << pos;
    }
    // No thirds in a season of fewer than two teams.
    for (int teams : {0, 1}) {
        m.teamsOfSeason = static_cast<std::int16_t>(teams);
        int h = -1, a = -1;
        GetTableClasses(m, 0, 1, h, a);
        EXPECT_EQ(h, 1);
        EXPECT_EQ(a, 1);
    }
}

// Fills a limit rectangle with shares that are exactly linear in the totals.
void LinearGrid(ModelState& m, AnalysisParameters& p) {
    p.homeTotalMin = -2; p.homeTotalMax = 1;
    p.awayTotalMin = -1; p.awayTotalMax = 2;
    m.rowOrigin = -5; m.columnOrigin = -3;
    m.usable = true;
    for (int x = p.homeTotalMin; x <= p.homeTotalMax; ++x) {
        for (int y = p.awayTotalMin; y <= p.awayTotalMax; ++y) {
            const double s1 = 0.4 + 0.05 * x + 0.1 * y, sX = 0.3 - 0.025 * x - 0.05 * y;
            const int r = x + 5, c = y + 3;
            m.grids[0][static_cast<std::size_t>(r * kGridSize + c)] = static_cast<float>(400 * s1);
            m.grids[1][static_cast<std::size_t>(r * kGridSize + c)] = static_cast<float>(400 * sX);
            m.grids[2][static_cast<std::size_t>(r * kGridSize + c)] = static_cast<float>(400 * (1 - s1 - sX));
        }
    }
    m.dirtyRows = m.dirtyColumns = kGridSize;
}

TEST_F(Engine, LinearSharesGiveAdjustedR2OfOne) {
    AnalysisParameters p;
    LinearGrid(m, p);
    ASSERT_EQ(Fit(m, p), 0);
    for (int s = 0; s < 3; ++s) EXPECT_NEAR(m.adjustedR2[static_cast<std::size_t>(s)], 1.0f, 1e-4f) << s;
    EXPECT_NEAR(m.planes[0].a, 0.4f, 1e-5f);
    EXPECT_NEAR(m.planes[0].b, 0.05f, 1e-5f);
    EXPECT_NEAR(m.planes[0].c, 0.1f, 1e-5f);
    EXPECT_NEAR(m.planes[1].b, -0.025f, 1e-5f);
    EXPECT_NEAR(m.planes[0].a + m.planes[1].a + m.planes[2].a, 1.0f, 1e-5f);
    EXPECT_NEAR(m.planes[0].b + m.planes[1].b + m.planes[2].b, 0.0f, 1e-5f);
}

TEST_F(Engine, FailedFitsKeepThePreviousPlanes) {
    AnalysisParameters good;
    LinearGrid(m, good);
    ASSERT_EQ(Fit(m, good), 0);
    const auto planes = m.planes;
    const auto r2 = m.adjustedR2;

    struct Case { const char* what; int hmin, hmax, amin, amax; };
    const Case cases[] = {
        {"single row", -1, -1, -1, 2},
        {"single column", -2, 1, 0, 0},
        {"home minimum below the row origin", -6, 1, -1, 2},
        {"away minimum below the column origin", -2, 1, -4, 2},
        {"rectangle past the grid", -2, 38, -1, 2},
        {"rectangle past the grid's columns", -2, 1, -1, 40},
        {"empty cells even after smoothing", 4, 6, 5, 7},
        {"minimum above maximum", 1, -2, 2, -1},
    };
    for (const Case& c : cases) {
        AnalysisParameters p = good;
        p.homeTotalMin = static_cast<std::int16_t>(c.hmin); p.homeTotalMax = static_cast<std::int16_t>(c.hmax);
        p.awayTotalMin = static_cast<std::int16_t>(c.amin); p.awayTotalMax = static_cast<std::int16_t>(c.amax);
        EXPECT_EQ(Fit(m, p), -1) << c.what;
        EXPECT_EQ(m.planes, planes) << c.what;
        EXPECT_EQ(m.adjustedR2, r2) << c.what;
        EXPECT_EQ(m.lastFit, -1) << c.what;
    }

    // All matches draws: the '1' shares never vary.
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            const auto i = static_cast<std::size_t>(r * kGridSize + c);
            m.grids[1][i] = m.grids[0][i] + m.grids[1][i] + m.grids[2][i];
            m.grids[0][i] = m.grids[2][i] = 0.0f;
        }
    }
    EXPECT_EQ(Fit(m, good), -1);
    EXPECT_EQ(m.planes, planes);
}

TEST_F(Engine, SparseCellsBorrowTheirNeighboursBelowOneHundred) {
    AnalysisParameters p;
    p.homeTotalMin = -1; p.homeTotalMax = 0; p.awayTotalMin = -1; p.awayTotalMax = 0;
    m.rowOrigin = -1; m.columnOrigin = -1;  // the rectangle's corner is row 0, column 0
    m.dirtyRows = m.dirtyColumns = kGridSize;
    auto set = [&](int s, int r, int c, float v) { m.grids[static_cast<std::size_t>(s)][static_cast<std::size_t>(r * kGridSize + c)] = v; };
    for (float corner : {99.5f, 100.0f}) {
        for (auto& g : m.grids) g.fill(0.0f);
        set(0, 0, 0, corner);
        set(1, 0, 1, 300); set(2, 0, 1, 100);
        set(0, 1, 0, 150); set(1, 1, 0, 50);
        set(2, 1, 1, 120); set(0, 1, 1, 60);
        set(1, 2, 1, 500);  // outside the rectangle: a neighbour only
        ASSERT_EQ(Fit(m, p), 0);
        // The same fit from the independent least-squares solution.
        reference::Model ref;
        ref.rowOrigin = m.rowOrigin; ref.columnOrigin = m.columnOrigin;
        for (int s = 0; s < 3; ++s) ref.grids[static_cast<std::size_t>(s)].assign(m.grids[static_cast<std::size_t>(s)].begin(), m.grids[static_cast<std::size_t>(s)].end());
        const reference::FitResult f = reference::Fit(ref, p);
        ASSERT_EQ(f.status, 0);
        for (int s = 0; s < 3; ++s) {
            EXPECT_NEAR(m.planes[static_cast<std::size_t>(s)].a, f.planes[static_cast<std::size_t>(s)].a, 1e-5) << corner;
            EXPECT_NEAR(m.planes[static_cast<std::size_t>(s)].b, f.planes[static_cast<std::size_t>(s)].b, 1e-5) << corner;
            EXPECT_NEAR(m.planes[static_cast<std::size_t>(s)].c, f.planes[static_cast<std::size_t>(s)].c, 1e-5) << corner;
            EXPECT_NEAR(m.adjustedR2[static_cast<std::size_t>(s)], f.adjustedR2[static_cast<std::size_t>(s)], 1e-4) << corner;
        }
    }
}

TEST_F(Engine, EstimateNeedsFullWindowsAndAddsTheAdjustments) {
    // Team 0 plays three home matches: win, draw, loss (most recent last); N = 3.
    fixtures::SetLeague(kLeague, {{4, {{0, 1, '2'}, {0, 2, 'X'}, {0, 3, '1'}, {1, 0, '1'}, {2, 0, '1'}}}});
    AnalysisParameters p;
    p.formWindow = 3;
    p.weights = {100, 100, 100, 0, 0};
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    float total = 0;
    ASSERT_EQ(ComputeHomeForm(m, p, 0, total), 0);
    EXPECT_EQ(total, -3.0f);  // (0 - 100 - 200) / 100
    EXPECT_EQ(m.homeRing[0], 0);  // the walk leaves the ring where it was
    EXPECT_EQ(ComputeAwayForm(m, p, 0, total), -1);  // two away matches only
    EXPECT_EQ(ComputeHomeForm(m, p, 1, total), -1);
    float p1 = 9, pX = 9, p2 = 9;
    EXPECT_EQ(EstimateMatch(m, p, 0, 1, p1, pX, p2), -1);
    EXPECT_EQ(p1, 9.0f);
    EXPECT_EQ(EstimateMatch(m, p, 0, 99, p1, pX, p2), -1);
    EXPECT_EQ(EstimateMatch(m, p, -1, 0, p1, pX, p2), -1);

    // United: the away form comes from the single window and takes the home adjustments.
    p.advanced.separateHomeAway = false;
    Prepare(m, Snap(), p);
    Scan(m, Snap(), p);
    ASSERT_EQ(ComputeAwayForm(m, p, 0, total), 0);
    float home = 0;
    ASSERT_EQ(ComputeHomeForm(m, p, 0, home), 0);
    EXPECT_EQ(home, total);
    m.planes = {Plane{0.5f, 0.1f, 0.0f}, Plane{0.3f, 0.0f, 0.1f}, Plane{0.2f, -0.1f, -0.1f}};
    m.teamsOfSeason = 4;
    m.tablePositions[0] = 0;  // top third
    m.tablePositions[1] = 3;  // bottom third
    ASSERT_EQ(EstimateMatch(m, p, 0, 0, p1, pX, p2), 0);
    const float c = total + p.advanced.homeTopAdjustment;
    EXPECT_EQ(p1, 0.5f + 0.1f * c + 0.0f * c);
    m.tablePositions[0] = 3;
    ASSERT_EQ(EstimateMatch(m, p, 0, 0, p1, pX, p2), 0);
    const float cb = total + p.advanced.homeBottomAdjustment;
    EXPECT_EQ(pX, 0.3f + 0.0f * cb + 0.1f * cb);
}

TEST_F(Engine, DataUsageIsTheWeightedShareInsideTheLimits) {
    fixtures::SetLeague(kLeague, {{4, Concat(kFill, kCounted)}});
    AnalysisParameters p = Plain();
    EXPECT_EQ(ComputeDataUsage(m, Snap(), p), 100.0f);
    p.homeTotalMin = -1;  // keeps only the 2-3 match (home total -1)
    EXPECT_EQ(ComputeDataUsage(m, Snap(), p), 50.0f);
    // Left prepared and scanned for the analysis' own limits.
    ModelState fresh(g_maxTeams[kLeague]);
    Prepare(fresh, Snap(), p);
    Scan(fresh, Snap(), p);
    EXPECT_EQ(Counts(m), Counts(fresh));
    // No counted match at all: 0, not a division by zero.
    fixtures::SetLeague(kLeague, {{4, kFill}});
    EXPECT_EQ(ComputeDataUsage(m, Snap(), p), 0.0f);
    fixtures::SetLeague(kLeague, {});
    EXPECT_EQ(ComputeDataUsage(m, Snap(), p), 0.0f);
}

TEST_F(Engine, EveryScanStartsFromCleanGrids) {
    std::vector<fixtures::Season> seasons;
    for (int i = 0; i < 3; ++i) seasons.push_back(fixtures::RoundRobin(8, "1X2112X1X21", i));
    fixtures::SetLeague(kLeague, seasons);
    const LeagueSnapshot s = Snap();
    AnalysisParameters wide;
    wide.formWindow = 5;
    wide.weights = {100, 100, 100, 100, 100};
    wide.advanced.scores = {-4, 4, -3.5f, 3, -2, 2.5f, 4, -4, 1, 1, 0, 0, 3, -3, 2, -2, 0.5f, -0.5f};
    AnalysisParameters small;
    small.homeTotalMin = -3; small.homeTotalMax = 0; small.awayTotalMin = -2; small.awayTotalMax = 2;

    Measure(m, s, wide);
    const Figures after = Measure(m, s, small);
    ModelState fresh(g_maxTeams[kLeague]);
    const Figures clean = Measure(fresh, s, small);
    EXPECT_EQ(after.fit, clean.fit);
    EXPECT_EQ(after.adjustedR2, clean.adjustedR2);
    EXPECT_EQ(after.dataUsage, clean.dataUsage);
    EXPECT_EQ(m.grids, fresh.grids);
    EXPECT_EQ(m.tablePositions, fresh.tablePositions);
}

TEST_F(Engine, DamagedParametersNeverCrash) {
    std::vector<fixtures::Season> seasons = {fixtures::RoundRobin(6, "1X21"), {1, {{0, 0, '1'}, {0, 0, 'X'}, {0, 0, '2'}}},
                                             fixtures::RoundRobin(4, "X12")};
    fixtures::SetLeague(kLeague, seasons);
    const LeagueSnapshot s = Snap();
    std::vector<AnalysisParameters> cases(12);
    cases[0].formWindow = 7;
    cases[1].formWindow = 0;
    cases[2].formWindow = -3;
    cases[3].advanced.seasonsIncluded = 0;
    cases[4].advanced.seasonsIncluded = std::numeric_limits<std::int32_t>::min();
    cases[5].advanced.scores[0] = std::numeric_limits<float>::quiet_NaN();
    cases[6].advanced.scores.fill(100.0f);
    cases[7].weights = {32767, 32767, 32767, 32767, 32767};
    cases[8].homeTotalMin = -32768; cases[8].homeTotalMax = 32767;
    cases[9].advanced.minSeasonWeight = std::numeric_limits<float>::infinity();
    cases[10].advanced.scores[3] = -1e30f;
    cases[11].advanced.homeStrongThreshold = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Figures f = Measure(m, s, cases[i]);
        EXPECT_TRUE(f.fit == 0 || f.fit == -1) << i;
        EXPECT_FALSE(std::isnan(f.dataUsage)) << i;
        float p1, pX, p2;
        for (int h = 0; h < 4; ++h) (void)EstimateMatch(m, cases[i], h, 3 - h, p1, pX, p2);
    }
    EXPECT_EQ(Measure(m, s, cases[0]).fit, -1);
    EXPECT_EQ(Measure(m, s, cases[1]).fit, -1);
}

}  // namespace

namespace {

TEST(Rounding, FastTotalRoundingEqualsTheRuleNearEveryHalf) {
    // Every half-unit boundary of the totals the scan meets, with its float neighbours, and
    // a spread of other totals.
    for (int k = -40000; k <= 40000; ++k) {
        float t = static_cast<float>(100 * k + 50);
        for (int step = 0; step < 3; ++step) {
            for (float v : {t, std::nextafter(t, -1e9f), std::nextafter(t, 1e9f)}) {
                const double x = static_cast<double>(v) / 100.0;
                ASSERT_EQ(analysis::detail::RoundTotal(x), analysis::RoundHalfUp(x)) << v;
            }
            t = std::nextafter(t, 1e9f);
        }
    }
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float v = static_cast<float>(static_cast<std::int32_t>(seed) % 400000000) / 100.0f;
        const double x = static_cast<double>(v) / 100.0;
        ASSERT_EQ(analysis::detail::RoundTotal(x), analysis::RoundHalfUp(x)) << v;
    }
}

}  // namespace
