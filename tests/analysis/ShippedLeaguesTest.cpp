// The shipped leagues: every league with data fits with the default analysis and estimates
// every pairing of its current season; leagues shipped without seasons stay quietly empty.

#include "Fixtures.h"
#include "leaguedata/LeagueFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace analysis;

TEST(ShippedLeagues, EveryLeagueWithDataFitsWithTheDefaultAnalysis) {
    fixtures::GlobalsGuard guard;
    ASSERT_EQ(LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data"), 0);
    BuildLeagueModels();
    int withData = 0;
    for (int l = 0; l < kLeagueCount; ++l) {
        SCOPED_TRACE(g_leagueNames[static_cast<std::size_t>(l)]);
        CModelloStime& model = *g_leagueModels[static_cast<std::size_t>(l)];
        // Start-up re-measures the (here empty) archive and fits the current analysis.
        const int fit = g_analysisArchives[static_cast<std::size_t>(l)].RecomputePrecisions();
        const bool hasMatches = model.Snapshot().HasMatches();
        if (!hasMatches) {
            EXPECT_EQ(fit, -1);
            EXPECT_EQ(model.ComputeDataUsage(), 0.0f);
            continue;
        }
        ++withData;
        ASSERT_EQ(fit, 0);
        EXPECT_GT(model.OverallPrecision(), 0.0f);
        const float usage = model.ComputeDataUsage();
        EXPECT_GT(usage, 0.0f);
        EXPECT_LE(usage, 100.0f);
        const auto& teams = g_leagueConfigs[static_cast<std::size_t>(l)].GetCurrentTeams();
        int estimated = 0;
        for (std::size_t h = 0; h < teams.size(); ++h) {
            for (std::size_t a = 0; a < teams.size(); ++a) {
                if (h == a) continue;
                float p1, pX, p2;
                if (model.EstimateMatch(static_cast<std::int16_t>(h), static_cast<std::int16_t>(a), p1, pX, p2) != 0) continue;
                ++estimated;
                EXPECT_NEAR(p1 + pX + p2, 1.0f, 1e-5f);
            }
        }
        EXPECT_GT(estimated, 0);

        // Form window 5 fits too where the default weights are spread over it.
        CAnalisi five;
        five.formWindow = 5;
        five.weights = {100, 100, 100, 100, 100};
        five.homeTotalMin = -7; five.homeTotalMax = -2; five.awayTotalMin = -2; five.awayTotalMax = 3;
        CAnalisi::ApplyAndMeasure(static_cast<std::int16_t>(l), five);
        EXPECT_TRUE(five.figuresValid);
    }
    EXPECT_EQ(withData, 17);
    EXPECT_EQ(guard.prompt.count(), 0u);
}

// The data usage counts every match the scan filed: checked against a count over the whole
// grid, on an analysis whose home totals are not whole (scores -1.30..+0.30, N = 2, top of the
// table +1.00), where the matches of teams at the top land one row past the spare-row span.
TEST(ShippedLeagues, DataUsageCountsEveryFiledMatch) {
    fixtures::GlobalsGuard guard;
    ASSERT_EQ(LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data"), 0);
    AnalysisParameters p;
    using P = CPunteggiAvanzati;
    for (int r = 0; r < 3; ++r) {
        for (int st = 0; st < 3; ++st) {
            const float v = r == P::kWin ? 0.3f : r == P::kDraw ? -0.5f : -1.3f;
            p.advanced.Score(P::kHome, P::Result(r), P::Strength(st)) = v;
        }
    }
    p.advanced.homeTopAdjustment = 1.0f;
    p.homeTotalMin = -2;
    p.homeTotalMax = 0;
    for (int league : {kSerieA, kInghilterra}) {
        SCOPED_TRACE(g_leagueNames[static_cast<std::size_t>(league)]);
        const LeagueSnapshot snapshot = LeagueSnapshot::FromLeague(league);
        ModelState m(g_maxTeams[static_cast<std::size_t>(league)]);
        Prepare(m, snapshot, p);
        Scan(m, snapshot, p);
        ASSERT_EQ(Fit(m, p), 0);
        const float usage = ComputeDataUsage(m, snapshot, p);

        // The slow count: scan over the widest limits and add up all 43 x 43 cells.
        const ScoreBounds b = ComputeScoreBounds(p);
        AnalysisParameters wide = p;
        wide.homeTotalMin = static_cast<std::int16_t>(RoundHalfUp(b.hMin));
        wide.homeTotalMax = static_cast<std::int16_t>(RoundHalfUp(b.hMax));
        wide.awayTotalMin = static_cast<std::int16_t>(RoundHalfUp(b.aMin));
        wide.awayTotalMax = static_cast<std::int16_t>(RoundHalfUp(b.aMax));
        ModelState w(g_maxTeams[static_cast<std::size_t>(league)]);
        Prepare(w, snapshot, wide);
        Scan(w, snapshot, wide);
        float total = 0.0f, inside = 0.0f;
        bool beyondSpan = false;
        const int span = RoundHalfUp((b.hMax + 1.0f) - (b.hMin - 1.0f)) + 1;
        for (int r = 0; r < kGridSize; ++r) {
            for (int c = 0; c < kGridSize; ++c) {
                const float n = w.Cell(kSign1, r, c) + w.Cell(kSignX, r, c) + w.Cell(kSign2, r, c);
                if (n == 0.0f) continue;
                if (r >= span) beyondSpan = true;
                total = total + n;
                const int x = static_cast<int>(w.rowOrigin) + r;
                const int y = static_cast<int>(w.columnOrigin) + c;
                if (p.homeTotalMin <= x && x <= p.homeTotalMax && p.awayTotalMin <= y && y <= p.awayTotalMax) inside = inside + n;
            }
        }
        EXPECT_TRUE(beyondSpan);
        EXPECT_NEAR(usage, inside / total * 100.0f, 1e-3f);
    }
}

TEST(ShippedLeagues, PrecisionsStayBetweenZeroAndOne) {
    // Serie A's draws barely vary over the cells with form window 5: the single-precision
    // sums of the fit put R^2 just above 1 there, which must read as 100%, not more.
    fixtures::GlobalsGuard guard;
    ASSERT_EQ(LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data"), 0);
    BuildLeagueModels();
    CAnalisi five;
    five.formWindow = 5;
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kSerieA, five), 0);
    EXPECT_EQ(five.precisionX, 1.0f);
    for (int l = 0; l < kLeagueCount; ++l) {
        for (std::int16_t days = 2; days <= 5; ++days) {
            CAnalisi a;
            a.formWindow = days;
            if (CAnalisi::ApplyAndMeasure(static_cast<std::int16_t>(l), a) != 0) continue;
            for (float p : {a.precision1, a.precisionX, a.precision2}) {
                EXPECT_GE(p, 0.0f) << l << " " << days;
                EXPECT_LE(p, 1.0f) << l << " " << days;
            }
        }
    }
}

}  // namespace
