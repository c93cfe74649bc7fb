// The three parameter searches against straightforward versions: the same found lists from
// one thread and from four, the same as the single-threaded search on the league's own
// model, the ranking and pass rules on synthetic objectives, and a stopped and resumed run
// giving the uninterrupted run's result.

#include "Reference.h"
#include "analysis/Fixtures.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "search/AdvancedSearch.h"
#include "search/ArchiveImprovement.h"
#include "search/SearchCommon.h"
#include "search/WeightGrid.h"
#include "search/WeightSearch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

namespace {

using namespace search;
using AP = analysis::AnalysisParameters;
using P = CPunteggiAvanzati;

constexpr int kSmall = 0;  // the synthetic league goes into Serie A's slot

// A small synthetic league: five seasons of ten teams.
void MakeSmallLeague() {
    std::vector<fixtures::Season> seasons;
    const char* patterns[] = {"1X21121X1", "X1121X21X", "211X1X121", "1121X2X11", "X12112X21"};
    for (int s = 0; s < 5; ++s) seasons.push_back(fixtures::RoundRobin(10, patterns[s], s * 3));
    fixtures::SetLeague(kSmall, seasons);
}

AP WithWindow(int n, std::array<std::int16_t, 5> w) {
    AP p;
    p.formWindow = static_cast<std::int16_t>(n);
    p.weights = w;
    p.homeTotalMin = static_cast<std::int16_t>(-n);
    p.homeTotalMax = 0;
    p.awayTotalMin = static_cast<std::int16_t>(-n / 2);
    p.awayTotalMax = static_cast<std::int16_t>(n / 2 + 1);
    return p;
}

// The engine's measure (with its weight-scan cache) against the plain measure on a model of
// its own: runs of random weight vectors for analyses that qualify for the cache and some that
// do not, changed between the runs as an advanced search changes them; every precision and
// data usage bit for bit.
void ExpectMeasureEqualsPlain(const analysis::LeagueSnapshot& snapshot, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const CandidateMeasure measure = EngineMeasure(snapshot, 1);
    analysis::ModelState plain(snapshot.Capacity());
    auto bits = [](float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    int fitted = 0;
    for (int run = 0; run < 24; ++run) {
        const int n = pick(2, 5);
        AP p = WithWindow(n, {});
        p.advanced.separateHomeAway = pick(0, 3) != 0;
        p.advanced.minSeasonWeight = static_cast<float>(pick(1, 20)) * 0.05f;
        p.advanced.maxSeasonWeight = 2.0f - p.advanced.minSeasonWeight;
        p.advanced.seasonsIncluded = pick(1, 7);
        p.advanced.homeTopAdjustment = static_cast<float>(pick(0, 10)) * 0.1f;
        if (run % 3 == 2) p.advanced.Score(P::kHome, P::kWin, P::kStrong) = 0.5f;  // does not qualify
        const int candidates = pick(1, 40);
        for (int k = 0; k < candidates; ++k) {
            for (int i = 0; i < n; ++i) p.weights[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(pick(50, 150));
            SCOPED_TRACE(testing::Message() << "run " << run << " candidate " << k << " N " << n);
            const CandidateFigures got = measure(0, p, -1.0f);
            const Measured want = MeasureCandidate(plain, snapshot, p);
            ASSERT_EQ(got.fitted, want.fitted);
            if (!want.fitted) continue;
            ++fitted;
            ASSERT_EQ(bits(got.precision), bits(want.precision));
            ASSERT_EQ(bits(got.usage), bits(analysis::ComputeDataUsage(plain, snapshot, p)));
        }
    }
    EXPECT_GT(fitted, 50);
}

// ---------------------------------------------------------------- the candidate grid

// The candidates of a grid, by walking its units.
std::vector<Weights> AllCandidates(const WeightGrid& g) {
    std::vector<Weights> out;
    for (auto u = g.First(); u; u = g.Next(*u)) g.AppendCandidates(*u, out);
    return out;
}

TEST(WeightGrid, CandidateCounts) {
    struct Case {
        int n, step, width;
        std::int64_t count;
    };
    const Case cases[] = {
        {2, 1, 100, 101},   {3, 1, 100, 7651},  {4, 1, 100, 686901}, {5, 1, 100, 62330501},
        {2, 5, 100, 21},    {3, 5, 100, 331},   {4, 5, 100, 6181},   {5, 5, 100, 116601},
        {2, 10, 100, 11},   {3, 10, 100, 91},   {4, 10, 100, 891},   {5, 10, 100, 8801},
        // Near search around 100 % with width 50, step 5: windows 75 to 125.
        {2, 5, 50, 11},     {3, 5, 50, 91},     {4, 5, 50, 891},     {5, 5, 50, 8801},
    };
    for (const Case& c : cases) {
        const WeightGrid g(c.n, c.step, c.width, {100, 100, 100, 100, 100});
        EXPECT_EQ(g.CountFrom(g.First()), c.count) << c.n << " " << c.step << " " << c.width;
        if (c.count < 200000) {
            const auto all = AllCandidates(g);
            EXPECT_EQ(static_cast<std::int64_t>(all.size()), c.count);
            std::set<Weights> distinct(all.begin(), all.end());
            EXPECT_EQ(distinct.size(), all.size());
            for (const Weights& w : all) {
                int sum = 0;
                for (int i = 0; i < 5; ++i) {
                    if (i < c.n) {
                        EXPECT_GE(w[static_cast<std::size_t>(i)], 50);
                        EXPECT_LE(w[static_cast<std::size_t>(i)], 150);
                    } else {
                        EXPECT_EQ(w[static_cast<std::size_t>(i)], 0);
                    }
                    sum += w[static_cast<std::size_t>(i)];
                }
                EXPECT_EQ(sum, 100 * c.n);
            }
        }
    }
}

TEST(WeightGrid, EnumerationOrderAndBounds) {
    // Two weights, full range, step 5: (150, 50), (145, 55), ..., (50, 150).
    const auto two = AllCandidates(WeightGrid(2, 5, 100, {}));
    ASSERT_EQ(two.size(), 21u);
    for (std::size_t k = 0; k < two.size(); ++k) {
        EXPECT_EQ(two[k][0], 150 - 5 * static_cast<int>(k));
        EXPECT_EQ(two[k][1], 50 + 5 * static_cast<int>(k));
    }
    // Three weights: w3 = 50 allows only w2 = 100..150; w3 = 150 only w2 = 50..100.
    const WeightGrid three(3, 1, 100, {});
    std::vector<Weights> first, last;
    three.AppendCandidates({50, 50}, first);
    three.AppendCandidates({150, 50}, last);
    EXPECT_EQ(first.front()[1], 100);
    EXPECT_EQ(first.back()[1], 150);
    EXPECT_EQ(first.front()[0], 150);
    EXPECT_EQ(last.front()[1], 50);
    EXPECT_EQ(last.back()[1], 100);
    // Step 3: the outermost loop takes 50, 53, ..., 149, never 150.
    const WeightGrid step3(4, 3, 100, {});
    int outer = 0;
    for (auto u = step3.First(); u; u = step3.Next(*u)) outer = u->outer;
    EXPECT_EQ(outer, 149);
    // Near windows are cut to 50..150.
    const auto near = AllCandidates(WeightGrid(2, 1, 10, {52, 148, 0, 0, 0}));
    EXPECT_EQ(near.front()[0], 50);
    EXPECT_EQ(near.back()[0], 57);
    // The near grid at width 100 keeps every weight within 50 of its centre.
    const auto wide = AllCandidates(WeightGrid::Near(2, 1, 100, {55, 145, 0, 0, 0}));
    ASSERT_EQ(wide.size(), 56u);
    EXPECT_EQ(wide.front(), (Weights{50, 150, 0, 0, 0}));
    EXPECT_EQ(wide.back(), (Weights{105, 95, 0, 0, 0}));
}

TEST(WeightGrid, ResumeValues) {
    const WeightGrid g(5, 5, 100, {});
    EXPECT_TRUE(g.ValidResume(50, 50));
    EXPECT_TRUE(g.ValidResume(95, 120));
    EXPECT_TRUE(g.ValidResume(155, 50));  // one step past the end: a finished search
    // Step 3 ends at 149: a finished search saved one step past the upper bound (153, off
    // the grid) by earlier versions still reloads.
    EXPECT_TRUE(WeightGrid(2, 3, 100, {}).ValidResume(153, 0));
    EXPECT_FALSE(WeightGrid(2, 3, 100, {}).ValidResume(154, 0));
    EXPECT_FALSE(g.ValidResume(45, 50));  // below the grid
    EXPECT_FALSE(g.ValidResume(52, 50));  // off the grid
    EXPECT_FALSE(g.ValidResume(160, 50));
    EXPECT_FALSE(g.ValidResume(50, 0));
    EXPECT_FALSE(WeightGrid(5, 0, 100, {}).ValidResume(50, 50));
    EXPECT_FALSE(g.ResumeAt(155, 50).has_value());
    // Resuming a five-weight search starts its first pass at the restart value.
    const auto u = g.ResumeAt(95, 120);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->second, 120);
    const auto after = g.Next({95, 150});
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->outer, 100);
    EXPECT_EQ(after->second, 50);
}

// A search that ran to its end saves the last outer value and the second loop's lower bound;
// the reload accepts them and resuming does the last pass again. Every step, for the full
// range and for near windows (one of them cut by the 50..150 bounds).
TEST(WeightGrid, AFinishedSearchSavesValuesTheReloadAccepts) {
    const Weights centres[] = {{100, 100, 100, 100, 100}, {55, 145, 100, 60, 140}};
    for (int n : {2, 3, 5}) {
        for (int step = 1; step <= 10; ++step) {
            for (int width : {100, 70, 30}) {
                for (const Weights& c : centres) {
                    Weights centre = c;
                    for (int i = n; i < 5; ++i) centre[static_cast<std::size_t>(i)] = 0;
                    const WeightGrid grid(n, step, width, centre);
                    SCOPED_TRACE(testing::Message() << "N " << n << " step " << step << " width " << width << " centre "
                                                    << centre[0]);
                    std::optional<WeightGrid::Unit> last;
                    for (auto u = grid.First(); u; u = grid.Next(*u)) last = u;
                    ASSERT_TRUE(last.has_value());
                    WeightSearchState finished = NewWeightSearch(grid, 0.3f);
                    finished.next.reset();
                    CDumpRicerca saved;
                    saved.searchKind = 1;
                    saved.analysisDays = static_cast<std::int16_t>(n);
                    saved.percentages = centre;
                    saved.step = static_cast<std::int16_t>(step);
                    saved.width = static_cast<std::int16_t>(width);
                    saved.resumeValue = static_cast<std::int16_t>(finished.ResumeValue(grid));
                    saved.restartValue = static_cast<std::int16_t>(finished.RestartValue(grid));
                    saved.foundPercentages = finished.found;
                    EXPECT_EQ(saved.resumeValue, last->outer);
                    ASSERT_TRUE(IsResumableSearch(saved));
                    const WeightSearchState resumed =
                        ResumeWeightSearch(grid, saved.foundPercentages, saved.resumeValue, saved.restartValue);
                    ASSERT_TRUE(resumed.next.has_value());
                    EXPECT_EQ(resumed.next->outer, last->outer);
                    EXPECT_EQ(resumed.next->second, grid.SecondLo());
                }
            }
        }
    }
}

// ---------------------------------------------------------------- ranking and validation

TEST(FoundList, InsertionWithTies) {
    auto list = [](std::initializer_list<float> p) {
        std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount> f{};
        std::size_t i = 0;
        for (float v : p) {
            f[i].precision = v;
            f[i].percentages = {static_cast<std::int16_t>(100 + i), 0, 0, 0, 0};
            ++i;
        }
        return f;
    };
    struct Case {
        float y;
        int position;
    };
    const auto base = list({0.9f, 0.8f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f});
    const Case cases[] = {{0.95f, 0}, {0.9f, 1}, {0.8f, 3}, {0.7f, 4}, {0.15f, 9}, {0.1f, -1}, {0.05f, -1}};
    for (const Case& c : cases) {
        auto f = base;
        const int k = InsertFoundPercentages(f, c.y, {120, 80, 0, 0, 0}, 2);
        EXPECT_EQ(k, c.position) << c.y;
        if (k < 0) {
            EXPECT_EQ(f, base);
            continue;
        }
        EXPECT_EQ(f[static_cast<std::size_t>(k)].precision, c.y);
        EXPECT_EQ(f[static_cast<std::size_t>(k)].percentages[0], 120);
        for (int i = 0; i < k; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], base[static_cast<std::size_t>(i)]);
        for (int i = k + 1; i < kFoundAnalysisCount; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], base[static_cast<std::size_t>(i - 1)]);
    }
}

TEST(SavedSearch, OnlyValidRecordsResume) {
    CDumpRicerca good;
    good.searchKind = 1;
    good.analysisDays = 4;
    good.percentages = {100, 100, 100, 100, 0};
    good.step = 5;
    good.width = 100;
    good.resumeValue = 95;
    good.restartValue = 50;
    for (auto& f : good.foundPercentages) f.precision = 0.4f;
    good.foundPercentages[0] = {0.45f, {90, 110, 100, 100, 0}};
    ASSERT_TRUE(IsResumableSearch(good));

    CDumpRicerca advanced;
    advanced.searchKind = 0;
    advanced.analysisDays = 2;
    advanced.minDataUsage = 70;
    ASSERT_TRUE(IsResumableSearch(advanced));

    struct Case {
        const char* what;
        std::function<void(CDumpRicerca&)> damage;
        bool weight;
    };
    const Case cases[] = {
        {"step 0", [](CDumpRicerca& r) { r.step = 0; }, true},
        {"step 11", [](CDumpRicerca& r) { r.step = 11; }, true},
        {"resume below 50", [](CDumpRicerca& r) { r.resumeValue = 40; }, true},
        {"resume off the grid", [](CDumpRicerca& r) { r.resumeValue = 97; }, true},
        {"resume far beyond", [](CDumpRicerca& r) { r.resumeValue = 30000; }, true},
        {"width 5", [](CDumpRicerca& r) { r.width = 5; }, true},
        {"form window 7", [](CDumpRicerca& r) { r.analysisDays = 7; }, true},
        {"found weights not summing", [](CDumpRicerca& r) { r.foundPercentages[0].percentages = {90, 90, 100, 100, 0}; }, true},
        {"found precision NaN", [](CDumpRicerca& r) { r.foundPercentages[3].precision = std::nanf(""); }, true},
        {"minimum usage 20", [](CDumpRicerca& r) { r.minDataUsage = 20; }, false},
        {"score infinite", [](CDumpRicerca& r) { r.advanced.scores[4] = INFINITY; }, false},
        {"found seasons 0", [](CDumpRicerca& r) {
             r.foundParameters[0].precision = 0.4f;
             r.foundParameters[0].advanced.seasonsIncluded = 0;
         }, false},
    };
    for (const Case& c : cases) {
        CDumpRicerca r = c.weight ? good : advanced;
        c.damage(r);
        EXPECT_FALSE(IsResumableSearch(r)) << c.what;
    }
    EXPECT_FALSE(IsResumableSearch(CDumpRicerca()));  // a record never written
}

TEST(Rounding, HundredthsAsTextGivesThem) {
    for (float v : {0.05f, 0.1f + 0.05f, 1.0049f, -3.995f, 2.675f, 0.125f, -0.0f}) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
        EXPECT_EQ(RoundToHundredths(v), std::strtof(text, nullptr)) << v;
    }
}

// ---------------------------------------------------------------- synthetic objectives

CandidateMeasure Synthetic(std::function<float(const AP&)> y, std::function<float(const AP&)> usage = nullptr) {
    return [y, usage](int, const AP& p, float above) {
        CandidateFigures f;
        f.fitted = true;
        f.precision = y(p);
        if (f.precision > above) f.usage = usage ? usage(p) : 100.0f;
        return f;
    };
}

TEST(WeightSearchRun, TiesKeepTheEarlierFindAndThreadsAgree) {
    // Precision in a few levels only, so that many candidates tie.
    const auto measure = Synthetic([](const AP& p) {
        return static_cast<float>((p.weights[0] * 7 + p.weights[1] * 3 + p.weights[2]) % 5) / 10.0f;
    });
    const AP start = WithWindow(3, {100, 100, 100, 0, 0});
    const WeightGrid grid(3, 5, 100, start.weights);
    // Reference: every candidate in enumeration order through the ranking.
    std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount> expected{};
    for (auto& f : expected) f.precision = 0.15f;
    for (const Weights& w : AllCandidates(grid)) {
        AP p = start;
        p.weights = w;
        InsertFoundPercentages(expected, measure(0, p, kNoUsage).precision, w, 3);
    }
    for (int threads : {1, 4}) {
        ChunkRunner runner(threads);
        WeightSearchState s = NewWeightSearch(grid, 0.15f);
        RunOptions o;
        o.threads = threads;
        ASSERT_EQ(RunWeightSearch(start, grid, s, o, runner, measure), RunEnd::Completed);
        EXPECT_EQ(s.found, expected) << threads;
        EXPECT_FALSE(s.next.has_value());
        EXPECT_EQ(s.done, grid.CountFrom(grid.First()));
    }
}

struct PassCase {
    const char* what;
    std::function<float(const AP&)> y;
    std::function<float(const AP&)> usage;
    int minimum;
    bool improved;
    int step;
    std::function<bool(const AP&)> check;
};

float HomeWinStrong(const AP& p) { return p.advanced.Score(P::kHome, P::kWin, P::kStrong); }

TEST(AdvancedPass, OrderOnSyntheticObjectives) {
    const AP base = WithWindow(2, {100, 100, 0, 0, 0});
    const PassCase cases[] = {
        {"first improving step wins over a larger later one",
         [](const AP& p) { return 0.5f + (HomeWinStrong(p) == 1.5f ? 0.1f : 0.0f) + (p.homeTotalMin == -3 ? 0.2f : 0.0f); },
         nullptr, 60, true, 3, [](const AP& p) { return HomeWinStrong(p) == 1.5f && p.homeTotalMin == -2; }},
        {"first value reaching the maximum",
         [](const AP& p) { const float v = HomeWinStrong(p); return 0.5f + (v >= 1.0f && v <= 2.0f ? 0.1f : 0.0f); },
         nullptr, 60, true, 3, [](const AP& p) { return HomeWinStrong(p) == 1.0f; }},
        {"a better value below the minimum usage is passed over",
         [](const AP& p) { const float v = HomeWinStrong(p); return 0.5f + (v == 1.5f ? 0.2f : v == 2.0f ? 0.1f : 0.0f); },
         [](const AP& p) { return HomeWinStrong(p) == 1.5f ? 50.0f : 80.0f; }, 70, true, 3,
         [](const AP& p) { return HomeWinStrong(p) == 2.0f; }},
        {"a step rejected for its usage lets a later step win",
         [](const AP& p) { return 0.5f + (HomeWinStrong(p) == 1.5f ? 0.2f : 0.0f) + (p.awayTotalMin == 1 ? 0.05f : 0.0f); },
         [](const AP& p) { return HomeWinStrong(p) == 1.5f ? 50.0f : 80.0f; }, 70, true, 30,
         [](const AP& p) { return p.awayTotalMin == 1 && HomeWinStrong(p) == 0.0f; }},
        {"season weights first", [](const AP& p) { return 0.5f + (p.advanced.minSeasonWeight == 0.75f ? 0.1f : 0.0f); },
         nullptr, 60, true, 1, [](const AP& p) { return p.advanced.minSeasonWeight == 0.75f && p.advanced.maxSeasonWeight == 1.25f; }},
        {"ties with the best are no improvement", [](const AP&) { return 0.5f; }, nullptr, 60, false, 0, nullptr},
    };
    for (const PassCase& c : cases) {
        const CandidateMeasure measure = Synthetic(c.y, c.usage);
        const float best = c.y(base);
        for (int threads : {1, 4}) {
            ChunkRunner runner(threads);
            RunOptions o;
            PassResult r;
            ASSERT_EQ(RunPass(base, best, c.minimum, o, runner, measure, r), RunEnd::Completed);
            EXPECT_EQ(r.improved, c.improved) << c.what;
            EXPECT_EQ(r.step, c.step) << c.what;
            if (c.check) { EXPECT_TRUE(c.check(r.analysis)) << c.what << " threads " << threads; }
        }
    }
}

TEST(AdvancedPass, StepsAndRanges) {
    AP separate = WithWindow(3, {100, 100, 100, 0, 0});
    AP united = separate;
    united.advanced.separateHomeAway = false;
    const auto s = BuildPass(separate);
    const auto u = BuildPass(united);
    EXPECT_EQ(s.size(), 31u);
    EXPECT_EQ(u.size(), 25u);
    // The adjustments take -0.75, -0.5, -0.25 and 0.25, 0.5, 0.75.
    ASSERT_EQ(s[19].candidates.size(), 3u);
    EXPECT_EQ(s[19].candidates[0].advanced.homeBottomAdjustment, -0.75f);
    EXPECT_EQ(s[20].candidates[2].advanced.homeTopAdjustment, 0.75f);
    // A united pair writes both sides.
    EXPECT_EQ(u[19].candidates[1].advanced.awayBottomAdjustment, -0.5f);
    // Default scores: the medium-class ranges are empty.
    EXPECT_TRUE(s[3].candidates.empty());
    EXPECT_TRUE(s[4].candidates.empty());
    // The season weights: (0.05 k, 2 - 0.05 k), ending at (1, 1).
    ASSERT_EQ(s[0].candidates.size(), 20u);
    EXPECT_EQ(s[0].candidates[0].advanced.minSeasonWeight, 0.05f);
    EXPECT_EQ(s[0].candidates[19].advanced.maxSeasonWeight, 1.0f);
}

TEST(AdvancedSearchRun, StopAndResumeGiveTheUninterruptedRun) {
    // A smooth objective that several passes climb.
    const auto y = [](const AP& p) {
        const float a = HomeWinStrong(p) - 1.3f;
        const float b = p.advanced.minSeasonWeight - 0.6f;
        const float c = static_cast<float>(p.homeTotalMax - 2);
        const float d = p.advanced.awayTopAdjustment - 0.25f;
        return 0.9f - (a * a + b * b + 0.01f * c * c + d * d) / 10.0f;
    };
    const CandidateMeasure measure = Synthetic(y);
    const AP start = WithWindow(2, {100, 100, 0, 0, 0});
    ChunkRunner runner(4);
    RunOptions o;
    AdvancedSearchState whole = NewAdvancedSearch(measure, start);
    ASSERT_EQ(RunAdvancedSearch(60, whole, o, runner, measure), RunEnd::Completed);
    ASSERT_GE(whole.passes, 3);
    for (int stopAfter : {1, 100, 300, 700}) {
        AdvancedSearchState s = NewAdvancedSearch(measure, start);
        std::atomic<int> polls{0};
        RunOptions stopping;
        stopping.stopRequested = [&] { return polls.fetch_add(1) >= stopAfter; };
        ASSERT_EQ(RunAdvancedSearch(60, s, stopping, runner, measure), RunEnd::Stopped);
        AdvancedSearchState resumed = NewAdvancedSearch(measure, start);
        {
            AP from = start;
            if (s.found[0].precision >= 0.0f) ApplyFoundRecord(s.found[0], from);
            resumed = NewAdvancedSearch(measure, from);
            resumed.found = s.found;
        }
        ASSERT_EQ(RunAdvancedSearch(60, resumed, o, runner, measure), RunEnd::Completed);
        EXPECT_EQ(resumed.found, whole.found) << stopAfter;
        EXPECT_EQ(resumed.current, whole.current) << stopAfter;
    }
}

// ---------------------------------------------------------------- the engine, small league

class SmallLeague : public ::testing::Test {
protected:
    void SetUp() override {
        MakeSmallLeague();
        snapshot = analysis::LeagueSnapshot::FromLeague(kSmall);
    }
    fixtures::GlobalsGuard guard;
    analysis::LeagueSnapshot snapshot;
};

TEST_F(SmallLeague, MeasureWithTheWeightScanCacheEqualsThePlainMeasure) { ExpectMeasureEqualsPlain(snapshot, 5); }

TEST_F(SmallLeague, WeightSearchEqualsTheSingleThreadedSearch) {
    struct Case {
        int n, step, width;
        std::array<std::int16_t, 5> weights;
    };
    const Case cases[] = {
        {2, 5, 100, {100, 100, 0, 0, 0}},
        {3, 5, 100, {100, 100, 100, 0, 0}},
        {4, 10, 100, {100, 100, 100, 100, 0}},
        {4, 5, 30, {110, 90, 100, 100, 0}},
        {5, 5, 20, {100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        const AP start = WithWindow(c.n, c.weights);
        const float h = reference::MeasureLive(kSmall, start);
        ASSERT_GT(h, 0.0f) << c.n;
        const auto expected = reference::WeightSearch(kSmall, start, c.step, c.width, h);
        ASSERT_NE(expected[0].percentages[0], 0) << "the case finds nothing better";
        const WeightGrid grid(c.n, c.step, c.width, start.weights);
        for (int threads : {1, 4}) {
            WeightSearchState s = NewWeightSearch(grid, h);
            RunOptions o;
            o.threads = threads;
            ASSERT_EQ(RunWeightSearch(snapshot, start, grid, s, o), RunEnd::Completed);
            EXPECT_EQ(s.found, expected) << c.n << " " << c.step << " " << c.width << " threads " << threads;
        }
    }
}

TEST_F(SmallLeague, StoppedWeightSearchResumesToTheSameList) {
    for (const auto& [n, width] : {std::pair{4, 100}, std::pair{5, 30}}) {
        const AP start = WithWindow(n, {100, 100, 100, 100, n == 5 ? std::int16_t{100} : std::int16_t{0}});
        const int step = n == 4 ? 10 : 5;
        const WeightGrid grid(n, step, width, start.weights);
        const float h = std::max(-1.0f, reference::MeasureLive(kSmall, start));
        RunOptions o;
        o.threads = 4;
        WeightSearchState whole = NewWeightSearch(grid, h);
        ASSERT_EQ(RunWeightSearch(snapshot, start, grid, whole, o), RunEnd::Completed);
        for (int stopAfter : {0, 37, 250, 600}) {
            WeightSearchState s = NewWeightSearch(grid, h);
            std::atomic<int> polls{0};
            RunOptions stopping = o;
            stopping.stopRequested = [&] { return polls.fetch_add(1) >= stopAfter; };
            const RunEnd end = RunWeightSearch(snapshot, start, grid, s, stopping);
            if (end == RunEnd::Completed) continue;
            // What a stop saves, and what a resume reads back.
            CDumpRicerca saved;
            saved.searchKind = 1;
            saved.analysisDays = static_cast<std::int16_t>(n);
            saved.percentages = start.weights;
            saved.step = static_cast<std::int16_t>(step);
            saved.width = static_cast<std::int16_t>(width);
            saved.resumeValue = static_cast<std::int16_t>(s.ResumeValue(grid));
            saved.restartValue = static_cast<std::int16_t>(s.RestartValue(grid));
            saved.foundPercentages = s.found;
            ASSERT_TRUE(IsResumableSearch(saved)) << stopAfter;
            WeightSearchState resumed = ResumeWeightSearch(grid, saved.foundPercentages, saved.resumeValue, saved.restartValue);
            EXPECT_EQ(resumed.done, s.done);
            ASSERT_EQ(RunWeightSearch(snapshot, start, grid, resumed, o), RunEnd::Completed);
            EXPECT_EQ(resumed.found, whole.found) << n << " stop after " << stopAfter;
        }
    }
}

TEST_F(SmallLeague, AdvancedPassesEqualTheSingleThreadedSearch) {
    for (bool separate : {true, false}) {
        AP a = WithWindow(3, {100, 100, 100, 0, 0});
        a.advanced.separateHomeAway = separate;
        AP ref = a;
        float refBest = reference::MeasureLive(kSmall, ref);
        float best = refBest;
        ChunkRunner runner(4);
        const CandidateMeasure measure = EngineMeasure(snapshot, runner.Threads());
        int improvements = 0;
        for (int pass = 0; pass < 6; ++pass) {
            int refStep = 0;
            const bool refImproved = reference::AdvancedPass(kSmall, ref, refBest, 60, refStep);
            PassResult r;
            ASSERT_EQ(RunPass(a, best, 60, RunOptions{}, runner, measure, r), RunEnd::Completed);
            ASSERT_EQ(r.improved, refImproved) << pass;
            if (!refImproved) break;
            EXPECT_EQ(r.step, refStep) << pass;
            EXPECT_EQ(r.best, refBest) << pass;
            ASSERT_EQ(r.analysis, ref) << pass << " step " << refStep;
            a = r.analysis;
            best = r.best;
            ++improvements;
        }
        EXPECT_GE(improvements, 3) << separate;
    }
}

TEST_F(SmallLeague, ArchiveImprovementIsTheSameOnOneThreadAndOnFour) {
    CArchivio archive(kSmall);
    for (const AP& p : {WithWindow(2, {100, 100, 0, 0, 0}), WithWindow(3, {120, 90, 90, 0, 0})}) {
        CAnalisi a;
        a.SetParameters(p);
        a.title = "Partenza";
        a.description = "Note";
        CAnalisi::ApplyAndMeasure(kSmall, a);
        archive.Insert(a, a.title, 0);
        archive.analyses[static_cast<std::size_t>(archive.position)].description = "Note";
    }
    const auto shared = std::make_shared<const analysis::LeagueSnapshot>(snapshot);
    std::vector<std::vector<ArchiveLeague>> results;
    std::vector<std::string> logs;
    for (int threads : {1, 4}) {
        std::vector<ArchiveLeague> leagues{{kSmall, "Piccolo", shared, archive, false}};
        ArchiveRunOptions o;
        o.run.threads = threads;
        std::string log;
        o.log = [&log](const std::string& t) { log += t; };
        o.title = [] { return std::string("05/03/2004 - 14 : 07 : 09"); };
        ASSERT_EQ(ImproveArchives(leagues, 10, o), RunEnd::Completed);
        results.push_back(leagues);
        logs.push_back(log);
    }
    EXPECT_EQ(results[0][0].archive, results[1][0].archive);
    EXPECT_TRUE(results[0][0].changed);
    EXPECT_EQ(logs[0], logs[1]);
    const CArchivio& out = results[0][0].archive;
    ASSERT_EQ(out.GetCount(), 2);
    for (int k = 0; k < 2; ++k) {
        const CAnalisi& after = out.analyses[static_cast<std::size_t>(k)];
        const CAnalisi& before = archive.analyses[static_cast<std::size_t>(k)];
        if (SameParametersAndFigures(after, before)) continue;
        // A replacement: at the same place, dated, naming the analysis it came from, and
        // at least as precise.
        EXPECT_EQ(after.title, "05/03/2004 - 14 : 07 : 09");
        EXPECT_NE(after.description.find("Partenza\r\r\nNote"), std::string::npos);
        EXPECT_GE(after.OverallPrecision(), before.OverallPrecision());
        // Its figures are those of its own preparation: measured afresh they come out the
        // same (no phase leaves the model prepared for another analysis).
        CAnalisi fresh = after;
        ASSERT_EQ(CAnalisi::ApplyAndMeasure(kSmall, fresh), 0);
        EXPECT_EQ(fresh.precision1, after.precision1);
        EXPECT_EQ(fresh.precisionX, after.precisionX);
        EXPECT_EQ(fresh.precision2, after.precision2);
        EXPECT_EQ(fresh.dataUsage, after.dataUsage);
        EXPECT_NE(logs[0].find("Analisi n. " + std::to_string(k + 1) + " del campionato di Piccolo"), std::string::npos);
    }
}

TEST_F(SmallLeague, ArchiveImprovementAtWidth100SearchesNearTheWeights) {
    // From 55/145 every weight phase at width 100 keeps the weights within 50 of where the
    // phase starts; the whole range would lead this analysis to 125/75.
    AP p = WithWindow(2, {55, 145, 0, 0, 0});
    p.homeTotalMin = -1;
    p.awayTotalMin = -1;
    p.awayTotalMax = 0;
    CAnalisi a;
    a.SetParameters(p);
    a.title = "Partenza";
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kSmall, a), 0);
    CArchivio archive(kSmall);
    archive.Insert(a, a.title, 0);
    const auto shared = std::make_shared<const analysis::LeagueSnapshot>(snapshot);
    std::vector<ArchiveLeague> leagues{{kSmall, "Piccolo", shared, archive, false}};
    ArchiveRunOptions o;
    o.run.threads = 4;
    ASSERT_EQ(ImproveArchives(leagues, 100, o), RunEnd::Completed);
    const CAnalisi& after = leagues[0].archive.analyses[0];
    EXPECT_GE(after.weights[0], 50);
    EXPECT_LE(after.weights[0], 105);
}

// ---------------------------------------------------------------- a shipped league

class ShippedLeague : public ::testing::Test {
protected:
    static constexpr int kLeague = kSvizzera;
    void SetUp() override {
        ASSERT_EQ(LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data"), 0);
        snapshot = analysis::LeagueSnapshot::FromLeague(kLeague);
    }
    fixtures::GlobalsGuard guard;
    analysis::LeagueSnapshot snapshot;
};

TEST_F(ShippedLeague, MeasureWithTheWeightScanCacheEqualsThePlainMeasure) { ExpectMeasureEqualsPlain(snapshot, 6); }

TEST_F(ShippedLeague, WeightSearchEqualsTheSingleThreadedSearch) {
    const AP start = WithWindow(3, {100, 100, 100, 0, 0});
    const float h = reference::MeasureLive(kLeague, start);
    const auto expected = reference::WeightSearch(kLeague, start, 5, 100, h);
    ASSERT_NE(expected[0].percentages[0], 0);
    const WeightGrid grid(3, 5, 100, start.weights);
    WeightSearchState s = NewWeightSearch(grid, h);
    RunOptions o;
    o.threads = 4;
    ASSERT_EQ(RunWeightSearch(snapshot, start, grid, s, o), RunEnd::Completed);
    EXPECT_EQ(s.found, expected);
}

TEST_F(ShippedLeague, AdvancedPassesEqualTheSingleThreadedSearch) {
    AP a = WithWindow(2, {100, 100, 0, 0, 0});
    AP ref = a;
    float refBest = reference::MeasureLive(kLeague, ref);
    float best = refBest;
    ChunkRunner runner(4);
    const CandidateMeasure measure = EngineMeasure(snapshot, runner.Threads());
    int improvements = 0;
    for (int pass = 0; pass < 3; ++pass) {
        int refStep = 0;
        const bool refImproved = reference::AdvancedPass(kLeague, ref, refBest, 45, refStep);
        PassResult r;
        ASSERT_EQ(RunPass(a, best, 45, RunOptions{}, runner, measure, r), RunEnd::Completed);
        ASSERT_EQ(r.improved, refImproved) << pass;
        if (!refImproved) break;
        EXPECT_EQ(r.step, refStep);
        EXPECT_EQ(r.best, refBest);
        ASSERT_EQ(r.analysis, ref) << pass;
        a = r.analysis;
        best = r.best;
        ++improvements;
    }
    EXPECT_EQ(improvements, 3);
}

TEST_F(ShippedLeague, ArchiveImprovementIsTheSameOnOneThreadAndOnFour) {
    CArchivio archive(kLeague);
    CAnalisi a;
    a.SetParameters(WithWindow(2, {100, 100, 0, 0, 0}));
    a.title = "Partenza";
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kLeague, a), 0);
    archive.Insert(a, a.title, 0);
    const auto shared = std::make_shared<const analysis::LeagueSnapshot>(snapshot);
    std::vector<CArchivio> out;
    for (int threads : {1, 4}) {
        std::vector<ArchiveLeague> leagues{{kLeague, "Svizzera", shared, archive, false}};
        ArchiveRunOptions o;
        o.run.threads = threads;
        o.title = [] { return std::string("t"); };
        ASSERT_EQ(ImproveArchives(leagues, 10, o), RunEnd::Completed);
        EXPECT_TRUE(leagues[0].changed);
        out.push_back(leagues[0].archive);
    }
    EXPECT_EQ(out[0], out[1]);
}

}  // namespace
