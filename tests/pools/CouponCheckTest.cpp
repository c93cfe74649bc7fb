// The coupon check: the closed forms of the integral system against enumerated columns, the
// fast reduced-system check against the column-by-column reading, the order of the
// enlargements and the winning-enlargement search.

#include "PoolsTestSupport.h"

#include "pools/SpoglioSchedine.h"

#include <cmath>

namespace {

class CouponCheckTest : public PoolsTest {};

RisultatiSchedina Results(const std::string& text) {
    RisultatiSchedina r{};
    for (int m = 0; m < 14; ++m) r[m] = text[m];
    return r;
}

// Enumerates the integral system and counts the columns by their right signs.
std::array<long long, 15> EnumerateIntegral(const std::array<std::string, 14>& signs,
                                            const RisultatiSchedina& results) {
    std::array<long long, 15> byHits{};
    std::function<void(int, int)> walk = [&](int m, int hits) {
        if (m == 14) { ++byHits[hits]; return; }
        for (char s : signs[m]) walk(m + 1, hits + (s == results[m]));
    };
    walk(0, 0);
    return byHits;
}

TEST_F(CouponCheckTest, ClosedFormsMatchTheEnumeratedColumns) {
    std::mt19937 rng(77);
    static const char* const texts[] = {"1", "X", "2", "1X", "X2", "12", "21", "2X", "1X2", "X12"};
    int seen[15] = {};
    for (int round = 0; round < 3000; ++round) {
        std::array<std::string, 14> signs;
        int variable = 0;
        for (auto& s : signs) {
            s = texts[rng() % 10];
            if (s.size() > 1 && ++variable > 9) s = s.substr(0, 1);
        }
        // Mostly right results, so that 12 to 14 hits are common.
        RisultatiSchedina results{};
        for (int m = 0; m < 14; ++m) {
            const std::string& s = signs[m];
            results[m] = rng() % 10 < 8 ? s[rng() % s.size()] : "1X2"[rng() % 3];
        }
        const EsitoSistemaIntegrale r = CheckIntegralSystem(signs, results);
        const auto counted = EnumerateIntegral(signs, results);
        ++seen[r.hits];
        EXPECT_EQ(r.columns14, counted[14]) << round;
        EXPECT_EQ(r.columns13, counted[13]) << round;
        EXPECT_EQ(r.columns12, counted[12]) << round;
        int hits = 0;
        for (int m = 0; m < 14; ++m) hits += IsRightSign(signs[m], results[m]);
        EXPECT_EQ(r.hits, hits);
    }
    EXPECT_GT(seen[14], 0);
    EXPECT_GT(seen[13], 0);
    EXPECT_GT(seen[12], 0);
}

TEST_F(CouponCheckTest, IntegralResultTexts) {
    struct Case { std::vector<std::string> signs; const char* results; const char* text; int firstHits; };
    const std::vector<Case> cases = {
        // 2 doubles and 1 triple, all right: u = 4.
        {{"1X", "X2", "1X2"}, "1X111111111111", "1 TREDICISSIMO + 4 TREDICI + 5 DODICI", 14},
        {{"1X2"}, "X1111111111111", "1 TREDICISSIMO + 2 TREDICI", 13},
        {{}, "11111111111111", "1 TREDICISSIMO", 14},
        // One wrong double, three doubles in all: 2u - 2 = 4.
        {{"1X", "1X", "1X"}, "21111111111111", "2 TREDICI + 4 DODICI", 13},
        {{"1X"}, "21111111111111", "2 TREDICI", 13},
        {{}, "X1111111111111", "1 TREDICI", 13},
        {{"1", "1X", "X2"}, "X1X11111111111", "1 TREDICI + 2 DODICI", 13},
        {{"1X", "1X"}, "22111111111111", "4 DODICI", 12},
        {{"1", "1X"}, "22111111111111", "2 DODICI", 12},
        {{}, "XX111111111111", "1 DODICI", 12},
        {{}, "XXX11111111111", "11", 11},
    };
    for (const Case& c : cases) {
        std::array<std::string, 14> signs;
        for (int m = 0; m < 14; ++m) signs[m] = m < static_cast<int>(c.signs.size()) ? c.signs[m] : "1";
        const auto r = CheckIntegralSystem(signs, Results(c.results));
        EXPECT_EQ(IntegralResultText(r), c.text) << c.text;
        EXPECT_EQ(r.firstSignHits, c.firstHits) << c.text;
    }
}

// The check read column by column through Schedina::GetColumnSign, as the window shows it.
EsitoSistemaRidotto SlowCheck(const Schedina& coupon, const RisultatiSchedina& results, int n) {
    EsitoSistemaRidotto r;
    r.columns = n;
    const int per = coupon.GetColumnsPerCoupon();
    for (int c = 0; c < n; ++c) {
        int hits = 0;
        for (int m = 0; m < 14; ++m)
            hits += IsRightSign(SignCodeText(coupon.GetColumnSign(c / per, m, c % per)), results[m]);
        r.hits.push_back(static_cast<std::uint8_t>(hits));
        if (hits == 14) ++r.columns14;
        if (hits == 13) ++r.columns13;
        if (hits == 12) ++r.columns12;
        if (hits >= 12) r.bestScoreWithoutPrize = -1;
        else if (r.bestScoreWithoutPrize != -1 && hits > r.bestScoreWithoutPrize) r.bestScoreWithoutPrize = hits;
        r.bestColumnScore = std::max(r.bestColumnScore, hits);
    }
    return r;
}

TEST_F(CouponCheckTest, ReducedCheckMatchesTheColumnByColumnReading) {
    std::mt19937 rng(5);
    static const char* const triples[] = {"1X2", "X21", "21X", "2X1"};
    static const char* const doubles[] = {"1X", "X1", "12", "21", "X2", "2X"};
    for (int round = 0; round < 60; ++round) {
        const int t = 1 + static_cast<int>(rng() % 3), d = static_cast<int>(rng() % 4);
        std::vector<std::string> signs(14, "1");
        std::vector<int> at(14);
        for (int m = 0; m < 14; ++m) at[m] = m;
        std::shuffle(at.begin(), at.end(), rng);
        for (int i = 0; i < t; ++i) signs[at[i]] = triples[rng() % 4];
        for (int i = 0; i < d; ++i) signs[at[t + i]] = doubles[rng() % 6];
        for (int m = 0; m < 14; ++m)
            if (signs[m].size() == 1) signs[m] = std::string(1, "1X2"[rng() % 3]);
        Schedina coupon = CouponFromSigns(signs);
        coupon.SetColumnsPerCoupon(rng() % 2 ? 4 : 8);
        const int kind = static_cast<int>(rng() % 3);
        const std::string base = std::to_string(t) + "t" + std::to_string(d) + "d";
        const int columns = 1 + static_cast<int>(rng() % 40);
        std::vector<std::vector<std::uint8_t>> table(static_cast<std::size_t>(columns));
        for (auto& col : table) {
            for (int i = 0; i < t; ++i) col.push_back(static_cast<std::uint8_t>(1 + rng() % 3));
            for (int i = 0; i < d; ++i) col.push_back(rng() % 2 ? 1 : 3);
        }
        if (kind == 0) {
            WriteTable(tableDir_ / (base + ".PNV"), t, d, table);
        } else if (kind == 1) {
            coupon.SetReductionChoice(0, 2);
            WriteTable(tableDir_ / (base + "02e.PNV"), t, d, table);
        } else {
            coupon.SetReductionChoice(-2, -2);
        }
        coupon.BuildReducedSystem(CCondizionamenti());
        const int n = coupon.ReducedSystem().Columns();
        ASSERT_GT(n, 0);
        RisultatiSchedina results{};
        for (int m = 0; m < 14; ++m)
            results[m] = rng() % 10 < 8 ? signs[m][rng() % signs[m].size()] : "1X2"[rng() % 3];
        const auto fast = CheckReducedSystem(coupon, results, n, nullptr);
        const auto slow = SlowCheck(coupon, results, n);
        EXPECT_EQ(fast.hits, slow.hits) << round;
        EXPECT_EQ(fast.columns14, slow.columns14) << round;
        EXPECT_EQ(fast.columns13, slow.columns13) << round;
        EXPECT_EQ(fast.columns12, slow.columns12) << round;
        EXPECT_EQ(fast.bestScoreWithoutPrize, slow.bestScoreWithoutPrize) << round;
        EXPECT_EQ(fast.bestColumnScore, slow.bestColumnScore) << round;
    }
}

TEST_F(CouponCheckTest, ReducedCheckStepsItsProgressAndToleratesNoSystem) {
    Schedina coupon = CouponFromSigns({"1X2", "1X"});
    WriteTable(tableDir_ / "1t1d.PNV", 1, 1, {{1, 1}, {2, 3}, {3, 1}});
    coupon.BuildReducedSystem(CCondizionamenti());
    platform::testing::RecordingProgress progress;
    const auto r = CheckReducedSystem(coupon, Results("11111111111111"), 3, &progress);
    EXPECT_EQ(progress.upper(), 4);
    EXPECT_EQ(progress.pos(), 3);
    EXPECT_EQ(r.hits, (std::vector<std::uint8_t>{14, 12, 13}));
    EXPECT_EQ(r.columns14, 1);
    EXPECT_EQ(r.columns13, 1);
    EXPECT_EQ(r.columns12, 1);
    EXPECT_EQ(r.bestScoreWithoutPrize, -1);
    EXPECT_EQ(r.bestColumnScore, 14);
    // No built system: nothing counted.
    const auto none = CheckReducedSystem(Schedina(), Results("11111111111111"), 0, nullptr);
    EXPECT_EQ(none.columns, 0);
    EXPECT_TRUE(none.hits.empty());
    EXPECT_EQ(none.bestScoreWithoutPrize, 0);
}

TEST_F(CouponCheckTest, EnlargementsGrowStrictly) {
    const auto& pairs = EnlargementPairs();
    ASSERT_EQ(pairs.size(), 224u);
    const std::vector<std::pair<int, int>> first = {{0, 1}, {1, 0}, {0, 2}, {1, 1}, {0, 3}, {2, 0}, {1, 2},
                                                    {0, 4}, {2, 1}, {1, 3}, {0, 5}, {3, 0}, {2, 2}};
    const std::vector<std::pair<int, int>> last = {{14, 12}, {13, 14}, {14, 13}, {14, 14}};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), pairs.begin()));
    EXPECT_TRUE(std::equal(last.begin(), last.end(), pairs.end() - 4));
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const double a = std::ldexp(std::pow(1.5, pairs[i - 1].second), pairs[i - 1].first);
        const double b = std::ldexp(std::pow(1.5, pairs[i].second), pairs[i].first);
        EXPECT_LT(a, b) << i;
    }
}

TEST_F(CouponCheckTest, WinningEnlargementOfTheBaseSystem) {
    // 14 fixed '1' (p1 0.6); matches 0..2 have the strongest missing 'X' (0.3), so the
    // enlargements turn match 2, then 1, then 0 into "1X".
    std::vector<std::array<float, 3>> p(14, {0.6f, 0.25f, 0.15f});
    for (int m = 0; m < 3; ++m) p[m] = {0.6f, 0.3f, 0.1f};
    struct Case { const char* results; int hits, a, b; };
    const Case cases[] = {
        {"11111111111111", 14, 0, 0},  // already 12 or more: no search
        {"XXX11111111111", 11, 1, 0},
        {"XXX21111111111", 10, 2, 0},
        {"22222222222222", 0, 12, 12},  // every '2' needs a triple
    };
    for (const Case& c : cases) {
        // The played coupon differs from the base system: a user prediction and a double.
        Schedina coupon = CouponFromSigns({"X21", "1", "1", "1", "1X"}, p);
        for (int m = 5; m < 14; ++m) coupon.Match(m).ChooseSigns(true, coupon.Settings());
        const std::string before = coupon.GetMatchSigns(0) + coupon.GetMatchSigns(4);
        platform::testing::RecordingProgress progress;
        const auto r = FindWinningEnlargement(coupon, Results(c.results), &progress);
        EXPECT_EQ(r.triples, 0) << c.results;
        EXPECT_EQ(r.doubles, 0) << c.results;
        EXPECT_EQ(r.hits, c.hits) << c.results;
        EXPECT_EQ(r.firstSignHits, c.hits) << c.results;
        EXPECT_EQ(r.fixedToDouble, c.a) << c.results;
        EXPECT_EQ(r.doubleToTriple, c.b) << c.results;
        EXPECT_EQ(progress.upper(), 224);
        EXPECT_EQ(coupon.GetMatchSigns(0) + coupon.GetMatchSigns(4), before);
        EXPECT_TRUE(coupon.Match(0).HasUserPrediction());
    }
}

TEST_F(CouponCheckTest, PlayRecordKeepsTheBestColumnScore) {
    // Reduced columns with 12 right signs at most: the record holds 12; with 14: 14.
    WriteTable(tableDir_ / "2t0d.PNV", 2, 0, {{1, 1}, {2, 2}});
    struct Case { const char* results; int points; };
    const Case cases[] = {{"33111111111111", 12}, {"11111111111111", 14}, {"22111111111111", 14},
                          {"XX2X1111111111", 10}};
    for (const Case& c : cases) {
        std::string res = c.results;
        for (char& ch : res) if (ch == '3') ch = 'X';
        Schedina coupon = CouponFromSigns({"1X2", "1X2"});
        coupon.BuildReducedSystem(CCondizionamenti());
        const auto results = Results(res);
        const auto integral = CheckIntegralSystem(coupon, results);
        const auto reduced = CheckReducedSystem(coupon, results, coupon.ReducedSystem().Columns(), nullptr);
        const auto base = FindWinningEnlargement(coupon, results, nullptr);
        CCondizionamenti conditions;
        conditions.cur.reduceN1 = 1;
        const CStatisticheToto play =
            BuildPlayStatistics(coupon, conditions, results, integral, reduced, base, 1234);
        EXPECT_EQ(play.reducedPoints, c.points) << res;
        EXPECT_EQ(play.playedTriples, 2);
        EXPECT_EQ(play.playedIntegralPoints, integral.hits);
        EXPECT_EQ(play.results[0], std::string(1, res[0]));
        EXPECT_EQ(play.reducedColumns, 2);
        EXPECT_EQ(play.reductionLow, -1);
        EXPECT_EQ(play.userPredictions, 14);
        EXPECT_EQ(play.conditions.cur.reduceN1, 1);
        EXPECT_EQ(play.date, 1234);
    }
}

}  // namespace
