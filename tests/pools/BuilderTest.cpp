// The conditioned builder against the literal reference, an independent count, and the
// builder's own rules.

#include "LiteralReference.h"
#include "PoolsTestSupport.h"

#include "pools/Globals.h"

#include <map>
#include <tuple>

namespace {

using Rows = std::vector<std::vector<std::int16_t>>;
using platform::Answer;

Rows RowsOf(const CSistemaRidotto& r) {
    Rows out = r.Rows();
    for (auto& row : out) row.resize(std::max(r.Columns(), 0));
    return out;
}

// Builds the conditioned system of a coupon with the N-1 flag and the method answer given.
CSistemaRidotto BuildWith(const Schedina& coupon, const CCondizionamenti& c, bool reduce) {
    CSistemaRidotto r;
    r.SetN1Flag(reduce ? 1 : 0);
    int t, d;
    coupon.CountTriplesDoubles(t, d);
    r.Build(coupon, c, t, d, -2, -2);
    return r;
}

class BuilderTest : public PoolsTest {};

TEST_F(BuilderTest, CountAndBuildEqualTheLiteralMethodOnRandomCoupons) {
    std::mt19937 rng(20041);
    for (int iter = 0; iter < 120; ++iter) {
        const Schedina coupon = RandomCoupon(rng, 3000);
        const CCondizionamenti c = RandomConditions(rng, coupon);
        const auto columns = literal::ConditionedColumns(coupon, c);
        CSistemaRidotto counter;
        ASSERT_EQ(counter.CountConditionedColumns(coupon, c), static_cast<std::int32_t>(columns.size()))
            << "iteration " << iter;
        const CSistemaRidotto built = BuildWith(coupon, c, false);
        ASSERT_EQ(built.Columns(), static_cast<std::int32_t>(columns.size()));
        ASSERT_EQ(RowsOf(built), literal::Matrix(coupon, columns)) << "iteration " << iter;
        EXPECT_EQ(built.Marks(), std::vector<std::int16_t>(columns.size(), 0));
        EXPECT_TRUE(built.IsConditioned());
        EXPECT_EQ(built.CountValid(), 1);
        EXPECT_EQ(built.ConditionedCount(), built.Columns());
    }
}

TEST_F(BuilderTest, CountEqualsTheLiteralMethodWithManyFilterColumnsAndGroups) {
    // Beyond eight and beyond sixteen filter columns the filter test takes other paths.
    std::mt19937 rng(123);
    for (int iter = 0; iter < 60; ++iter) {
        const int filters = iter % 3 == 0 ? 12 : (iter % 3 == 1 ? 40 : 100);
        const Schedina coupon = RandomCoupon(rng, 1500);
        CCondizionamenti c = RandomConditions(rng, coupon, filters, 1 + static_cast<int>(rng() % 26));
        while (c.cur.filterCount == 0) c = RandomConditions(rng, coupon, filters, 5);
        const auto columns = literal::ConditionedColumns(coupon, c);
        CSistemaRidotto counter;
        ASSERT_EQ(counter.CountConditionedColumns(coupon, c), static_cast<std::int32_t>(columns.size()))
            << "iteration " << iter;
    }
}

TEST_F(BuilderTest, ManyFilterColumnsOnSystemsLargerThanOneSuffixBlock) {
    // Beyond sixteen filter columns the test is taken for a block of the last matches at a
    // time; systems above 4096 columns have several prefixes, each with its own block.
    std::mt19937 rng(2026);
    for (int iter = 0; iter < 16; ++iter) {
        const int filters = 17 + static_cast<int>(rng() % 84);
        Schedina coupon = RandomCoupon(rng, 60000);
        while (coupon.IntegralSize() <= 4096) coupon = RandomCoupon(rng, 60000);
        CCondizionamenti c = RandomConditions(rng, coupon, filters, 1 + static_cast<int>(rng() % 26));
        while (c.cur.filterCount <= 16) c = RandomConditions(rng, coupon, filters, 1 + static_cast<int>(rng() % 26));
        const auto columns = literal::ConditionedColumns(coupon, c);
        CSistemaRidotto counter;
        ASSERT_EQ(counter.CountConditionedColumns(coupon, c), static_cast<std::int32_t>(columns.size()))
            << "iteration " << iter;
        const CSistemaRidotto built = BuildWith(coupon, c, false);
        ASSERT_EQ(RowsOf(built), literal::Matrix(coupon, columns)) << "iteration " << iter;
    }
}

TEST_F(BuilderTest, AnyConditionsOnSystemsLargerThanOneSuffixBlock) {
    // The filter, sign-count and run tests are taken for a block of the last matches at a
    // time; each prefix of the first matches has its own block.
    std::mt19937 rng(4096);
    for (int iter = 0; iter < 24; ++iter) {
        Schedina coupon = RandomCoupon(rng, 80000);
        while (coupon.IntegralSize() <= 4096) coupon = RandomCoupon(rng, 80000);
        const CCondizionamenti c = RandomConditions(rng, coupon, iter % 2 ? 6 : 30, 1 + static_cast<int>(rng() % 8));
        const auto columns = literal::ConditionedColumns(coupon, c);
        CSistemaRidotto counter;
        ASSERT_EQ(counter.CountConditionedColumns(coupon, c), static_cast<std::int32_t>(columns.size()))
            << "iteration " << iter;
        const CSistemaRidotto built = BuildWith(coupon, c, false);
        ASSERT_EQ(RowsOf(built), literal::Matrix(coupon, columns)) << "iteration " << iter;
    }
}

TEST_F(BuilderTest, ReductionsEqualTheLiteralMethodsAndCoverEveryColumn) {
    std::mt19937 rng(77);
    for (int iter = 0; iter < 80; ++iter) {
        const bool advanced = iter % 2 == 1;
        const Schedina coupon = RandomCoupon(rng, advanced ? 700 : 2500);
        const CCondizionamenti c = RandomConditions(rng, coupon);
        const Rows s = literal::Matrix(coupon, literal::ConditionedColumns(coupon, c));
        const auto marks = advanced ? literal::Advanced(s) : literal::Standard(s);
        prompt_.then(advanced ? Answer::Yes : Answer::No);
        const CSistemaRidotto r = BuildWith(coupon, c, true);
        ASSERT_EQ(r.Marks(), marks) << "iteration " << iter;
        const Rows kept = literal::Keep(s, marks);
        ASSERT_EQ(RowsOf(r), kept) << "iteration " << iter;
        EXPECT_EQ(r.ConditionedCount(), r.Columns());
        // Brute force: every column of the conditioned system is within distance 1 of a kept one.
        const int n = s.empty() ? 0 : static_cast<int>(s[0].size());
        for (int a = 0; a < n; ++a) {
            bool covered = false;
            for (int b = 0; b < n && !covered; ++b)
                covered = marks[b] != 2 && literal::Distance(s, a, b) <= 1;
            ASSERT_TRUE(covered) << "column " << a << " iteration " << iter;
        }
    }
    EXPECT_EQ(prompt_.pending(), 0u);
}

TEST_F(BuilderTest, ThreeColumnExampleOfTheTwoMethods) {
    // Columns 11, 1X, XX (X1 dropped by a filter column): 1X is next to both others.
    Schedina coupon = CouponFromSigns({"1X", "1X"});
    CCondizionamenti c;
    c.cur.filterCount = 1;
    CColonnaFiltro& f = c.cur.filters[0];
    f.active = 1;
    f.group = 'A';
    for (int m = 0; m < 14; ++m) f.SetAllowed(m, "-");
    f.SetAllowed(0, "X");
    f.SetAllowed(1, "1");
    f.minScore = 0;
    f.maxScore = 1;
    c.cur.groupColumnCount[0] = 1;
    ASSERT_EQ(literal::ConditionedColumns(coupon, c).size(), 3u);

    prompt_.then(Answer::No);
    const CSistemaRidotto standard = BuildWith(coupon, c, true);
    EXPECT_EQ(standard.Marks(), (std::vector<std::int16_t>{0, 2, 0}));
    EXPECT_EQ(RowsOf(standard), (Rows{{1, 3}, {1, 3}}));

    prompt_.then(Answer::Yes);
    const CSistemaRidotto advanced = BuildWith(coupon, c, true);
    EXPECT_EQ(advanced.Marks(), (std::vector<std::int16_t>{2, 1, 2}));
    EXPECT_EQ(RowsOf(advanced), (Rows{{1}, {3}}));

    ASSERT_EQ(prompt_.count(), 2u);
    EXPECT_EQ(prompt_.last().buttons, platform::Buttons::YesNo);
    EXPECT_NE(prompt_.last().text.find("AVANZATO e STANDARD"), std::string::npos);
    EXPECT_NE(prompt_.last().text.find("( Se rispondi 'No', verra' avviato il metodo STANDARD )"), std::string::npos);
}

// Independent count of sign-count and run conditions: a dynamic programme over the matches
// with the counts, the current run and the longest runs as state.
long long DynamicCount(const Schedina& coupon, const InsiemeCondizioni& k) {
    using State = std::tuple<int, int, int, int, int, int, int, int>;  // n1 nX n2 last run l1 lX l2
    std::map<State, long long> states{{State{0, 0, 0, 3, 0, 0, 0, 0}, 1}};
    for (int m = 0; m < 14; ++m) {
        std::map<State, long long> next;
        for (const auto& [st, ways] : states) {
            for (char ch : coupon.GetMatchSigns(m)) {
                auto [n1, nX, n2, last, run, l1, lX, l2] = st;
                const int x = SignIndex(ch);
                int n[3] = {n1, nX, n2}, l[3] = {l1, lX, l2};
                ++n[x];
                run = last == x ? run + 1 : 1;
                l[x] = std::max(l[x], run);
                next[State{n[0], n[1], n[2], x, run, l[0], l[1], l[2]}] += ways;
            }
        }
        states = std::move(next);
    }
    long long total = 0;
    for (const auto& [st, ways] : states) {
        const auto [n1, nX, n2, last, run, l1, lX, l2] = st;
        const int n[3] = {n1, nX, n2}, l[3] = {l1, lX, l2};
        bool ok = true;
        for (int s = 0; s < 3; ++s) {
            if (k.signCountOn && (n[s] < k.minSigns[s] || n[s] > k.maxSigns[s])) ok = false;
            if (k.runOn && (l[s] < k.minRun[s] || l[s] > k.maxRun[s])) ok = false;
        }
        if (ok) total += ways;
    }
    return total;
}

TEST_F(BuilderTest, CountsAgreeWithADynamicProgrammeOnRandomConditions) {
    std::mt19937 rng(5);
    for (int iter = 0; iter < 40; ++iter) {
        const Schedina coupon = RandomCoupon(rng, 200000);
        CCondizionamenti c;
        auto& k = c.cur;
        k.signCountOn = rng() % 4 != 0;
        k.runOn = rng() % 4 != 0;
        for (int s = 0; s < 3; ++s) {
            k.minSigns[s] = static_cast<std::int16_t>(rng() % 6);
            k.maxSigns[s] = static_cast<std::int16_t>(k.minSigns[s] + rng() % 10);
            k.minRun[s] = static_cast<std::int16_t>(rng() % 3);
            k.maxRun[s] = static_cast<std::int16_t>(k.minRun[s] + rng() % 6);
        }
        CSistemaRidotto r;
        EXPECT_EQ(r.CountConditionedColumns(coupon, c), DynamicCount(coupon, k)) << "iteration " << iter;
    }
}

TEST_F(BuilderTest, ProbabilityLimitsAreInclusiveAndBitExact) {
    std::mt19937 rng(9);
    const Schedina coupon = RandomCoupon(rng, 5000);
    const auto all = literal::ConditionedColumns(coupon, CCondizionamenti());
    // The limits of the integral system are the extremes of the left-to-right products.
    double lo, hi;
    coupon.ComputeProbabilityLimits(lo, hi);
    double elo = 1.0, ehi = 0.0;
    for (const auto& col : all) {
        elo = std::min(elo, coupon.ColumnProbability(col.c_str()));
        ehi = std::max(ehi, coupon.ColumnProbability(col.c_str()));
    }
    EXPECT_EQ(lo, elo);
    EXPECT_EQ(hi, ehi);
    // A range of one column's exact probability keeps that column.
    for (const auto& pick : {all.front(), all[all.size() / 2], all.back()}) {
        CCondizionamenti c;
        c.cur.probabilityOn = 1;
        c.cur.lowestProbability = c.cur.highestProbability = coupon.ColumnProbability(pick.c_str());
        const auto kept = literal::ConditionedColumns(coupon, c);
        ASSERT_FALSE(kept.empty());
        CSistemaRidotto r;
        EXPECT_EQ(r.CountConditionedColumns(coupon, c), static_cast<std::int32_t>(kept.size()));
    }
    const auto& p = progress_.made().front();
    EXPECT_EQ(p->text(0), "CALCOLO LIMITI DI PROBABILITA' IN CORSO...");
    EXPECT_EQ(p->upper(), static_cast<int>(all.size()));
    EXPECT_TRUE(p->closed());
}

TEST_F(BuilderTest, EdgeCasesOfTheConditionedBuild) {
    // Fourteen fixed matches: nothing to build.
    {
        const Schedina fixed = CouponFromSigns({});
        CSistemaRidotto r;
        r.Build(fixed, CCondizionamenti(), 0, 0, -2, -2);
        EXPECT_EQ(r.Columns(), -1);
        EXPECT_TRUE(progress_.made().empty());
    }
    // Conditions that drop every column: 0 columns, and with N-1 the question is still asked.
    const Schedina coupon = CouponFromSigns({"1X2", "1X", "X2"});
    CCondizionamenti none;
    none.cur.signCountOn = 1;
    none.cur.minSigns[0] = 14;
    for (bool reduce : {false, true}) {
        if (reduce) prompt_.then(Answer::No);
        const CSistemaRidotto r = BuildWith(coupon, none, reduce);
        EXPECT_EQ(r.Columns(), 0);
        EXPECT_EQ(r.GetCell(0, 0), 8);
        EXPECT_EQ(r.ConditionedCount(), 0);
    }
    EXPECT_EQ(prompt_.count(), 1u);
    // The progress windows say what they do and cover the integral system.
    const auto& made = progress_.made();
    ASSERT_EQ(made.size(), 5u);  // count and build, then count, build and reduction
    const auto& count = made[2];
    EXPECT_EQ(count->text(0), "CALCOLO DIMENSIONI SISTEMA CONDIZIONATO IN CORSO...");
    EXPECT_EQ(count->upper(), 12);
    EXPECT_TRUE(count->closed());
    EXPECT_EQ(made[3]->text(0), "COSTRUZIONE SISTEMA CONDIZIONATO IN CORSO...");
    EXPECT_EQ(made.back()->text(0), "RIDUZIONE SISTEMA CONDIZIONATO IN CORSO...");
    EXPECT_EQ(made.back()->text(1), "0");
}

TEST_F(BuilderTest, FilterTestWithoutActiveFilterColumnsDependsOnTheGroupsOnly) {
    // Filter columns are in use but none is active: only the stored group tables decide.
    const Schedina coupon = CouponFromSigns({"1X2", "1X", "X2", "12"});
    struct Case {
        int groupCount;   // stored column count of group 'A'
        int maxVerified;  // maximum verified groups
        int expected;     // kept columns out of 24
    };
    const Case cases[] = {{0, 0, 24}, {1, 0, 0}, {1, 1, 24}, {0, 1, 24}};
    for (const Case& k : cases) {
        CCondizionamenti c;
        c.cur.filterCount = 3;
        for (int f = 0; f < 3; ++f) {
            c.cur.filters[f].group = 'A';
            c.cur.filters[f].SetAllowed(f, "1X2");
        }
        c.cur.groupColumnCount[0] = k.groupCount;
        c.cur.maxVerifiedGroups = k.maxVerified;
        const auto columns = literal::ConditionedColumns(coupon, c);
        ASSERT_EQ(static_cast<int>(columns.size()), k.expected);
        CSistemaRidotto counter;
        EXPECT_EQ(counter.CountConditionedColumns(coupon, c), k.expected) << k.groupCount << " " << k.maxVerified;
        const CSistemaRidotto built = BuildWith(coupon, c, false);
        EXPECT_EQ(RowsOf(built), literal::Matrix(coupon, columns));
    }
}

TEST_F(BuilderTest, ConditionedSystemIsAlwaysRebuiltAndRecounted) {
    Schedina coupon = CouponFromSigns({"1X", "X2", "12"});
    CCondizionamenti c;
    coupon.SetReductionChoice(-2, -2);
    coupon.BuildReducedSystem(c);
    EXPECT_EQ(coupon.ReducedSystem().Columns(), 8);
    c.cur.signCountOn = 1;
    c.cur.maxSigns[0] = 11;  // no '1' besides the eleven fixed matches
    coupon.BuildReducedSystem(c);
    EXPECT_EQ(coupon.ReducedSystem().Columns(), 2);
    // The sheet's invalidation clears the cached count, not the built matrix.
    coupon.InvalidateConditionedSize();
    EXPECT_EQ(coupon.ReducedSystem().Columns(), 2);
    EXPECT_EQ(coupon.ReducedSystem().GetCell(1, 1), 2);
    std::int32_t cols, flag;
    coupon.GetConditionedSize(cols, flag, false, c);
    EXPECT_EQ(cols, -1);
    coupon.GetConditionedSize(cols, flag, true, c);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(coupon.ReducedSystem().CountValid(), 1);
    // With the N-1 flag the count of the sheet is the reduced size.
    coupon.ReducedSystem().SetN1Flag(1);
    c.cur.signCountOn = 0;
    prompt_.then(Answer::No);
    EXPECT_EQ(coupon.CountConditionedColumns(c), 4);  // a radius-1 cover of {1X}x{X2}x{12}
    EXPECT_EQ(coupon.ReducedSystem().ConditionedCount(), 4);
}

TEST_F(BuilderTest, CodesOfTheConditionedMatrixAreAbsoluteSigns) {
    Schedina coupon = CouponFromSigns({"2X", "X21", "1", "21"});
    coupon.SetReductionChoice(-2, -2);
    coupon.BuildReducedSystem(CCondizionamenti());
    const CSistemaRidotto& r = coupon.ReducedSystem();
    // Rows: the triple (match 1), then the doubles (matches 0 and 3).
    ASSERT_EQ(r.RowCount(), 3);
    EXPECT_EQ(r.Columns(), 12);
    // First column plays every first sign: 2, X, 1, 2.
    EXPECT_EQ(r.GetCell(0, 0), 3);
    EXPECT_EQ(r.GetCell(1, 0), 2);
    EXPECT_EQ(r.GetCell(2, 0), 2);
    // The last match varies fastest.
    EXPECT_EQ(r.GetCell(2, 1), 1);
    EXPECT_EQ(coupon.GetColumnSign(0, 3, 1), 1);
    EXPECT_EQ(r.GetCell(0, 2), 2);
}

}  // namespace
