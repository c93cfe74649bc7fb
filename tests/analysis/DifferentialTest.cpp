// The engine against the literal version of the algorithm on the shipped leagues: thousands
// of random analyses (cut-offs, united and separate, every form window) must give
// bit-identical grids, windows, ring positions, tables and estimates, and fits that agree
// with an independent least-squares solution.

#include "Fixtures.h"
#include "ReferenceEngine.h"
#include "leaguedata/LeagueFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <random>

namespace {

using namespace analysis;

const char* const kDataDir = PRONOVA_SOURCE_DIR "/data";

AnalysisParameters RandomAnalysis(std::mt19937& rng, int seasons) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    AnalysisParameters p;
    p.formWindow = static_cast<std::int16_t>(pick(2, 5));
    const bool anyWeights = pick(0, 4) == 0;
    int left = 100 * p.formWindow;
    for (int i = 0; i < 5; ++i) {
        int w = 0;
        if (i < p.formWindow) w = anyWeights ? pick(0, 300) : (i == p.formWindow - 1 ? left : pick(0, std::min(left, 200)));
        left -= w;
        p.weights[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(w);
    }
    CPunteggiAvanzati& a = p.advanced;
    if (pick(0, 5) != 0) {
        for (float& s : a.scores) s = static_cast<float>(pick(-80, 80)) * 0.05f;
    }
    a.separateHomeAway = pick(0, 2) != 0;
    a.homeTopAdjustment = static_cast<float>(pick(0, 4)) * 0.25f;
    a.awayTopAdjustment = static_cast<float>(pick(0, 4)) * 0.25f;
    a.homeBottomAdjustment = -static_cast<float>(pick(0, 4)) * 0.25f;
    a.awayBottomAdjustment = -static_cast<float>(pick(0, 4)) * 0.25f;
    a.homeStrongThreshold = static_cast<float>(pick(-6, 6));
    a.awayStrongThreshold = static_cast<float>(pick(-6, 6));
    a.homeWeakThreshold = static_cast<float>(pick(-10, 2));
    a.awayWeakThreshold = static_cast<float>(pick(-10, 2));
    if (pick(0, 7) == 0) {
        // Thresholds that are not whole numbers (only loaded files hold them).
        a.homeStrongThreshold += 0.25f * static_cast<float>(pick(1, 3));
        a.awayWeakThreshold -= 0.5f;
    }
    if (pick(0, 11) == 0) a.scores[static_cast<std::size_t>(pick(0, 17))] = kEmptySlot;  // a damaged score
    a.minSeasonWeight = static_cast<float>(pick(1, 20)) * 0.05f;
    a.maxSeasonWeight = 2.0f - a.minSeasonWeight;
    a.seasonsIncluded = pick(1, std::max(1, seasons + 1));
    const ScoreBounds b = ComputeScoreBounds(p);
    const int hlo = RoundHalfUp(b.hMin), hhi = RoundHalfUp(b.hMax);
    const int alo = RoundHalfUp(b.aMin), ahi = RoundHalfUp(b.aMax);
    int h1 = pick(hlo, hhi), h2 = pick(hlo, hhi), a1 = pick(alo, ahi), a2 = pick(alo, ahi);
    p.homeTotalMin = static_cast<std::int16_t>(std::min(h1, h2));
    p.homeTotalMax = static_cast<std::int16_t>(std::max(h1, h2));
    p.awayTotalMin = static_cast<std::int16_t>(std::min(a1, a2));
    p.awayTotalMax = static_cast<std::int16_t>(std::max(a1, a2));
    return p;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Literal form total from the reference windows.
int RefForm(const reference::Model& m, const AnalysisParameters& p, bool away, int team, float& total) {
    const bool separate = p.advanced.separateHomeAway;
    const auto& w = away && separate ? m.awayW[static_cast<std::size_t>(team)] : m.homeW[static_cast<std::size_t>(team)];
    int ring = away && separate ? m.awayRing[static_cast<std::size_t>(team)] : m.homeRing[static_cast<std::size_t>(team)];
    float c = 0;
    for (int i = 1; i <= m.n; ++i) {
        ring = ring == 0 ? m.n - 1 : ring - 1;
        if (w[static_cast<std::size_t>(ring)] == 7.0f) return -1;
        c = c + static_cast<float>(p.weights[static_cast<std::size_t>(i - 1)]) * w[static_cast<std::size_t>(ring)];
    }
    total = c / 100;
    return 0;
}

class Differential : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(LoadAllLeagueFiles(kDataDir), 0) << kDataDir; }
    fixtures::GlobalsGuard guard;
};

TEST_F(Differential, EngineEqualsTheLiteralScanOnRandomAnalyses) {
    std::mt19937 rng(20041961);
    const int leagues[] = {kSerieA, kSerieB, kInghilterra, kScozia, kSvizzera, kNorvegia};
    int fits = 0, failures = 0, runs = 0;
    for (int league : leagues) {
        const Config& cfg = g_leagueConfigs[static_cast<std::size_t>(league)];
        const ListaIncontri& list = g_matchLists[static_cast<std::size_t>(league)];
        const int capacity = g_maxTeams[static_cast<std::size_t>(league)];
        ASSERT_GT(list.Size(), 100u) << league;
        const LeagueSnapshot full = LeagueSnapshot::Build(cfg, list, capacity, -1, -1);
        ModelState m(capacity);
        for (int run = 0; run < 400; ++run, ++runs) {
            int cutoff = -1, cutoffSeason = -1;
            if (run % 4 == 3) {
                cutoff = std::uniform_int_distribution<int>(0, static_cast<int>(list.Size()) - 1)(rng);
                cutoffSeason = 0;
                for (int i = 0; i <= cutoff; ++i) cutoffSeason += list[static_cast<std::size_t>(i)].home == -1 ? 1 : 0;
            }
            const LeagueSnapshot cut = cutoff == -1 ? LeagueSnapshot() : LeagueSnapshot::Build(cfg, list, capacity, cutoff, cutoffSeason);
            const LeagueSnapshot& snap = cutoff == -1 ? full : cut;
            const AnalysisParameters p = RandomAnalysis(rng, snap.SeasonCount());
            SCOPED_TRACE(testing::Message() << "league " << league << " run " << run << " N " << p.formWindow
                                            << " cutoff " << cutoff << " separate " << p.advanced.separateHomeAway);

            Prepare(m, snap, p);
            Scan(m, snap, p);
            const reference::Model ref = reference::PrepareAndScan(cfg, list, capacity, cutoff, cutoffSeason, p);

            ASSERT_EQ(m.rows, ref.rows);
            ASSERT_EQ(m.columns, ref.columns);
            ASSERT_EQ(m.rowOrigin, ref.rowOrigin);
            ASSERT_EQ(m.seasonsToSkip, ref.skip);
            ASSERT_EQ(m.teamsOfSeason, ref.teamsOfSeason);
            for (int s = 0; s < 3; ++s) {
                for (int i = 0; i < kGridCells; ++i) {
                    ASSERT_TRUE(SameBits(m.grids[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)],
                                         ref.grids[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)]))
                        << "grid " << s << " cell " << i;
                }
            }
            for (int t = 0; t < capacity; ++t) {
                const auto ti = static_cast<std::size_t>(t);
                ASSERT_EQ(m.homeRing[ti], ref.homeRing[ti]) << t;
                ASSERT_EQ(m.awayRing[ti], ref.awayRing[ti]) << t;
                ASSERT_EQ(m.tablePositions[ti], ref.position[ti]) << t;
                for (int k = 0; k < p.formWindow; ++k) {
                    ASSERT_TRUE(SameBits(m.homeWindows[ti][static_cast<std::size_t>(k)], ref.homeW[ti][static_cast<std::size_t>(k)])) << t;
                    if (p.advanced.separateHomeAway) {
                        ASSERT_TRUE(SameBits(m.awayWindows[ti][static_cast<std::size_t>(k)], ref.awayW[ti][static_cast<std::size_t>(k)])) << t;
                    }
                }
            }

            const int fit = Fit(m, p);
            const reference::FitResult rf = reference::Fit(ref, p);
            ASSERT_EQ(fit, rf.status);
            if (fit != 0) {
                ++failures;
                continue;
            }
            ++fits;
            for (int s = 0; s < 3; ++s) {
                const Plane& e = m.planes[static_cast<std::size_t>(s)];
                const Plane& r = rf.planes[static_cast<std::size_t>(s)];
                EXPECT_NEAR(e.a, r.a, 1e-3 * (1 + std::fabs(r.a)));
                EXPECT_NEAR(e.b, r.b, 1e-3 * (1 + std::fabs(r.b)));
                EXPECT_NEAR(e.c, r.c, 1e-3 * (1 + std::fabs(r.c)));
                EXPECT_NEAR(m.adjustedR2[static_cast<std::size_t>(s)], rf.adjustedR2[static_cast<std::size_t>(s)], 2e-3);
            }
            // Estimates of every pairing of the current season, bit for bit.
            const int teams = snap.TeamCount(snap.SeasonCount() - 1);
            for (int h = 0; h < teams; h += 3) {
                for (int a = 0; a < teams; a += 2) {
                    float p1, pX, p2;
                    const int got = EstimateMatch(m, p, h, a, p1, pX, p2);
                    float c, t;
                    const bool full = RefForm(ref, p, false, h, c) == 0 && RefForm(ref, p, true, a, t) == 0;
                    ASSERT_EQ(got, full ? 0 : -1) << h << " " << a;
                    if (!full) continue;
                    int hc = 1, ac = 1;
                    GetTableClasses(m, h, a, hc, ac);
                    const auto& adv = p.advanced;
                    if (hc == 0) c = c + adv.homeTopAdjustment;
                    if (hc == 2) c = c + adv.homeBottomAdjustment;
                    if (ac == 0) t = t + (adv.separateHomeAway ? adv.awayTopAdjustment : adv.homeTopAdjustment);
                    if (ac == 2) t = t + (adv.separateHomeAway ? adv.awayBottomAdjustment : adv.homeBottomAdjustment);
                    const Plane& one = m.planes[0];
                    ASSERT_TRUE(SameBits(p1, one.a + one.b * c + one.c * t));
                }
            }
        }
    }
    // The random analyses exercise both outcomes of the fit.
    EXPECT_GT(fits, runs / 10);
    EXPECT_GT(failures, 0);
    std::printf("fits %d failures %d runs %d\n", fits, failures, runs);
}

// Random small leagues with awkward shapes: seasons of one team, empty seasons, a team that
// meets itself, records the scan ignores.
TEST(DifferentialSmall, AwkwardLeaguesScanAlike) {
    fixtures::GlobalsGuard guard;
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int league = kDanimarca;  // capacity 12
    for (int run = 0; run < 300; ++run) {
        std::vector<fixtures::Season> seasons;
        const int count = pick(0, 5);
        for (int s = 0; s < count; ++s) {
            fixtures::Season season{pick(0, 12), {}};
            if (season.teams > 0) {
                const int matches = pick(0, 80);
                for (int i = 0; i < matches; ++i) {
                    season.matches.push_back({pick(0, season.teams - 1), pick(0, season.teams - 1), "1X2"[pick(0, 2)]});
                }
            }
            seasons.push_back(season);
        }
        fixtures::SetLeague(league, seasons);
        ListaIncontri& list = g_matchLists[league];
        if (pick(0, 3) == 0) list.Append(Incontro{-7, 2, '1'});  // ignored
        const Config& cfg = g_leagueConfigs[league];
        const int capacity = g_maxTeams[league];
        int cutoff = -1, cutoffSeason = -1;
        if (!list.Empty() && pick(0, 2) == 0) {
            cutoff = pick(0, static_cast<int>(list.Size()) - 1);
            cutoffSeason = 0;
            for (int i = 0; i <= cutoff; ++i) cutoffSeason += list[static_cast<std::size_t>(i)].home == -1 ? 1 : 0;
        }
        const LeagueSnapshot snap = LeagueSnapshot::Build(cfg, list, capacity, cutoff, cutoffSeason);
        const AnalysisParameters p = RandomAnalysis(rng, snap.SeasonCount());
        ModelState m(capacity);
        Prepare(m, snap, p);
        Scan(m, snap, p);
        const reference::Model ref = reference::PrepareAndScan(cfg, list, capacity, cutoff, cutoffSeason, p);
        for (int s = 0; s < 3; ++s) {
            ASSERT_EQ(std::memcmp(m.grids[static_cast<std::size_t>(s)].data(), ref.grids[static_cast<std::size_t>(s)].data(),
                                  sizeof(float) * kGridCells),
                      0)
                << run << " N " << p.formWindow << " sep " << p.advanced.separateHomeAway << " cut " << cutoff
                << " thr " << p.advanced.homeStrongThreshold << " " << p.advanced.awayWeakThreshold;
        }
        for (int t = 0; t < capacity; ++t) {
            ASSERT_EQ(m.tablePositions[static_cast<std::size_t>(t)], ref.position[static_cast<std::size_t>(t)]) << run;
            ASSERT_EQ(m.homeRing[static_cast<std::size_t>(t)], ref.homeRing[static_cast<std::size_t>(t)]) << run;
        }
        ASSERT_EQ(m.teamsOfSeason, ref.teamsOfSeason) << run;
        (void)Fit(m, p);
        (void)ComputeDataUsage(m, snap, p);
    }
}

// ---------------------------------------------------------------------------------------------
// The weight-scan cache against the plain scan

// Makes the scores of `p` independent of the opponent's strength (the medium score for all).
void StrengthFreeScores(AnalysisParameters& p) {
    using P = CPunteggiAvanzati;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 3; ++r) {
            const auto sd = static_cast<P::Side>(side);
            const auto res = static_cast<P::Result>(r);
            const float medium = p.advanced.Score(sd, res, P::kMedium);
            p.advanced.Score(sd, res, P::kStrong) = medium;
            p.advanced.Score(sd, res, P::kWeak) = medium;
        }
    }
}

// Weights as a weight search tries them (and any others): N values 0..300, zeros beyond.
void RandomWeights(std::mt19937& rng, AnalysisParameters& p) {
    for (int i = 0; i < 5; ++i) {
        p.weights[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(i < p.formWindow ? std::uniform_int_distribution<int>(0, 300)(rng) : 0);
    }
}

// Two models that went through the same analyses must agree in everything the scan fills
// and in the fit.
void ExpectSameModel(ModelState& plain, ModelState& cached, const AnalysisParameters& p) {
    ASSERT_EQ(plain.dirtyRows, cached.dirtyRows);
    ASSERT_EQ(plain.dirtyColumns, cached.dirtyColumns);
    for (int s = 0; s < 3; ++s) {
        ASSERT_EQ(std::memcmp(plain.grids[static_cast<std::size_t>(s)].data(), cached.grids[static_cast<std::size_t>(s)].data(),
                              sizeof(float) * kGridCells),
                  0)
            << "grid " << s;
    }
    ASSERT_EQ(plain.homeRing, cached.homeRing);
    ASSERT_EQ(plain.awayRing, cached.awayRing);
    ASSERT_EQ(plain.tablePositions, cached.tablePositions);
    ASSERT_EQ(plain.teamsOfSeason, cached.teamsOfSeason);
    for (std::size_t t = 0; t < plain.homeWindows.size(); ++t) {
        ASSERT_EQ(std::memcmp(plain.homeWindows[t].data(), cached.homeWindows[t].data(), sizeof(FormWindow)), 0) << t;
        ASSERT_EQ(std::memcmp(plain.awayWindows[t].data(), cached.awayWindows[t].data(), sizeof(FormWindow)), 0) << t;
    }
    const int fit = Fit(plain, p);
    ASSERT_EQ(Fit(cached, p), fit);
    ASSERT_EQ(std::memcmp(plain.planes.data(), cached.planes.data(), sizeof plain.planes), 0);
    ASSERT_EQ(std::memcmp(plain.adjustedR2.data(), cached.adjustedR2.data(), sizeof plain.adjustedR2), 0);
}

// Random analyses, most with scores that qualify; for each, the cache built once and several
// weight vectors scanned both ways on models that live through the whole run.
void CompareCachedScans(std::mt19937& rng, const LeagueSnapshot& snap, ModelState& plain, ModelState& cached,
                        int& cachedRuns) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    AnalysisParameters p = RandomAnalysis(rng, snap.SeasonCount());
    if (pick(0, 3) != 0) StrengthFreeScores(p);
    const auto& sc = p.advanced.scores;
    bool strengthFree = true;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 3; ++r) {
            using P = CPunteggiAvanzati;
            const auto sd = static_cast<P::Side>(side);
            const auto res = static_cast<P::Result>(r);
            strengthFree = strengthFree && SameBits(p.advanced.Score(sd, res, P::kStrong), p.advanced.Score(sd, res, P::kMedium)) &&
                           SameBits(p.advanced.Score(sd, res, P::kWeak), p.advanced.Score(sd, res, P::kMedium));
        }
    }
    const bool qualifies = strengthFree && std::none_of(sc.begin(), sc.end(), [](float v) { return v == kEmptySlot; }) &&
                           (p.advanced.separateHomeAway || !snap.HasSelfMatches());
    SCOPED_TRACE(testing::Message() << "N " << p.formWindow << " separate " << p.advanced.separateHomeAway
                                    << " qualifies " << qualifies);
    ASSERT_EQ(WeightScanCache::Applies(snap, p), qualifies);
    WeightScanCache cache;
    ASSERT_EQ(cache.Build(snap, p), qualifies);
    if (!qualifies) {
        EXPECT_FALSE(cache.Holds(snap, p));
        return;
    }
    ++cachedRuns;
    for (int k = 0; k < 6; ++k) {
        RandomWeights(rng, p);
        ASSERT_TRUE(cache.Holds(snap, p));
        Prepare(plain, snap, p);
        Scan(plain, snap, p);
        Prepare(cached, snap, p);
        ScanCached(cached, snap, p, cache);
        ExpectSameModel(plain, cached, p);
        ASSERT_TRUE(SameBits(ComputeDataUsage(plain, snap, p), ComputeDataUsage(cached, snap, p)));
    }
    // Anything but the weights changed: the cache no longer holds the analysis.
    AnalysisParameters other = p;
    other.advanced.seasonsIncluded += 1;
    EXPECT_FALSE(cache.Holds(snap, other));
    other = p;
    other.homeTotalMax = static_cast<std::int16_t>(other.homeTotalMax + 1);
    EXPECT_FALSE(cache.Holds(snap, other));
    const LeagueSnapshot copy = snap;
    EXPECT_FALSE(cache.Holds(copy, p));
}

TEST_F(Differential, CachedWeightScanEqualsThePlainScan) {
    std::mt19937 rng(18);
    const int leagues[] = {kSerieA, kInghilterra, kNorvegia};
    int cachedRuns = 0;
    for (int league : leagues) {
        const Config& cfg = g_leagueConfigs[static_cast<std::size_t>(league)];
        const ListaIncontri& list = g_matchLists[static_cast<std::size_t>(league)];
        const int capacity = g_maxTeams[static_cast<std::size_t>(league)];
        const LeagueSnapshot full = LeagueSnapshot::Build(cfg, list, capacity, -1, -1);
        ModelState plain(capacity), cached(capacity);
        for (int run = 0; run < 60; ++run) {
            SCOPED_TRACE(testing::Message() << "league " << league << " run " << run);
            int cutoff = -1, cutoffSeason = -1;
            if (run % 4 == 3) {
                cutoff = std::uniform_int_distribution<int>(0, static_cast<int>(list.Size()) - 1)(rng);
                cutoffSeason = 0;
                for (int i = 0; i <= cutoff; ++i) cutoffSeason += list[static_cast<std::size_t>(i)].home == -1 ? 1 : 0;
            }
            const LeagueSnapshot cut = cutoff == -1 ? LeagueSnapshot() : LeagueSnapshot::Build(cfg, list, capacity, cutoff, cutoffSeason);
            CompareCachedScans(rng, cutoff == -1 ? full : cut, plain, cached, cachedRuns);
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(cachedRuns, 60);
}

// Small synthetic leagues of awkward shapes (empty seasons, a team meeting itself, ignored
// records, cut-offs).
TEST(DifferentialSmall, CachedWeightScanEqualsThePlainScan) {
    fixtures::GlobalsGuard guard;
    std::mt19937 rng(1804);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int league = kDanimarca;
    int cachedRuns = 0;
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        std::vector<fixtures::Season> seasons;
        const int count = pick(0, 5);
        for (int s = 0; s < count; ++s) {
            fixtures::Season season{pick(0, 12), {}};
            if (season.teams > 0) {
                const int matches = pick(0, 80);
                for (int i = 0; i < matches; ++i) {
                    season.matches.push_back({pick(0, season.teams - 1), pick(0, season.teams - 1), "1X2"[pick(0, 2)]});
                }
            }
            seasons.push_back(season);
        }
        fixtures::SetLeague(league, seasons);
        ListaIncontri& list = g_matchLists[league];
        if (pick(0, 3) == 0) list.Append(Incontro{-7, 2, '1'});
        int cutoff = -1, cutoffSeason = -1;
        if (!list.Empty() && pick(0, 2) == 0) {
            cutoff = pick(0, static_cast<int>(list.Size()) - 1);
            cutoffSeason = 0;
            for (int i = 0; i <= cutoff; ++i) cutoffSeason += list[static_cast<std::size_t>(i)].home == -1 ? 1 : 0;
        }
        const int capacity = g_maxTeams[league];
        const LeagueSnapshot snap = LeagueSnapshot::Build(g_leagueConfigs[league], list, capacity, cutoff, cutoffSeason);
        ModelState plain(capacity), cached(capacity);
        CompareCachedScans(rng, snap, plain, cached, cachedRuns);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(cachedRuns, 60);
}

}  // namespace
