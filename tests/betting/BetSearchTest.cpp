// The event selection and the bet search: the selection's order of ties per type group, the
// filters' edges, the leg contents, and the fast search against the literal one on random
// weeks of events (ties included) for every prediction type and every bet type.

#include "betting/BetSearch.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class BetSearchTest : public ::testing::Test {
protected:
    void TearDown() override {
        ResetLeagueDataGlobals();
        ResetBettingGlobals();
    }
};

// Wide limits: everything with probabilities inside passes.
void OpenLimits(ScommessaMgr& m) {
    m.minProb1 = m.minProbX = m.minProb2 = 0.0f;
    m.maxProb1 = m.maxProbX = m.maxProb2 = 1.0f;
    m.minEquity = 0.0f;
    m.maxEquity = 5.0f;
    m.minOdds = 0.0f;
    m.maxOdds = 20.0f;
    m.minDoubleChanceProb = 0.0f;
}

// An event with quoted '1', 'X', '2' only.
void Add(ScommessaMgr& m, int league, const std::string& name, float o1, float oX, float o2,
         float p1, float pX, float p2) {
    m.AddEvent(static_cast<std::int16_t>(league), name, name + "B", o1, oX, o2, 0, 0, 0, p1, pX, p2);
}

std::string Order(const ScommessaMgr& m) {
    std::string s;
    for (int i = 0; i < m.eventCount; ++i) s += m.events[i].home + (i + 1 == m.selectedEventCount ? "|" : " ");
    return s;
}

// The order of the selection, per group of types: passing events by descending key; equal keys
// keep the slot order for types 0 and 7 and reverse it for the others; the failing events
// follow, reversed for the others and in slot order for types 0 and 7. (Probabilities in
// eighths, so that equal sums are equal floats.)
TEST_F(BetSearchTest, SelectionRanksAndBreaksTiesPerTypeGroup) {
    ScommessaMgr m;
    OpenLimits(m);
    m.maxProbX = 0.3f;
    Add(m, 0, "A", 2.0f, 3.0f, 4.0f, 0.5f, 0.25f, 0.25f);
    Add(m, 0, "B", 2.0f, 3.0f, 4.0f, 0.625f, 0.125f, 0.25f);
    Add(m, 0, "C", 2.0f, 3.0f, 4.0f, 0.5f, 0.25f, 0.25f);
    Add(m, 0, "D", 2.0f, 3.0f, 4.0f, 0.25f, 0.375f, 0.375f);  // 'X' above its maximum
    Add(m, 0, "E", 2.0f, 3.0f, 4.0f, 0.625f, 0.25f, 0.125f);
    Add(m, 0, "F", 2.0f, 3.0f, 4.0f, 0.125f, 0.5f, 0.375f);   // fails too
    struct Case {
        int type;
        const char* order;  // home names; '|' after the last selected event
    };
    const Case cases[] = {
        {1, "E B C A|F D "},   // p1 .625 .625 .5 .5: the later first; failing reversed
        {0, "E A B C|D F "},   // p1 + pX .875, then .75 x 3 in slot order; failing in order
        {7, "A C B E|D F "},   // pX + p2 .5 .5 .375 .375, slot order
        {4, "E C A B|F D "},   // pX .25 x 3 (later first), .125
        {10, "E C B A|F D "},  // equal odds of '2': reverse slot order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ScommessaMgr s = m;
        s.SelectEvents(c.type, 0);
        EXPECT_EQ(Order(s), c.order);
        EXPECT_EQ(s.predictionType, c.type);
        EXPECT_EQ(s.CountBets(), 0);
    }
}

// Types 0 and 7: a listed failing event whose three probabilities are all 0 is overtaken by the
// failing events after it.
TEST_F(BetSearchTest, FailingEventsWithoutProbabilitiesAreOvertakenUnderTypesZeroAndSeven) {
    ScommessaMgr m;
    OpenLimits(m);
    Add(m, 0, "A", 2.0f, 3.0f, 4.0f, 0.5f, 0.3f, 0.2f);
    m.AddEventRecord(1, 0, "Z", "ZB", {});  // all values 0
    Add(m, 2, "C", 2.0f, 3.0f, 4.0f, 0.4f, 0.3f, 0.3f);
    m.included = {};
    m.included[0] = 1;
    for (int type : {0, 7}) {
        ScommessaMgr c = m;
        c.SelectEvents(type, 0);
        EXPECT_EQ(Order(c), "A|C Z ") << type;
    }
    ScommessaMgr c = m;
    c.SelectEvents(1, 0);
    EXPECT_EQ(Order(c), "A|C Z ");
}

// Double chances: the key is the highest passing double chance; the first passing one gives it
// and only a strictly greater one replaces it; equal keys reverse the slot order.
TEST_F(BetSearchTest, DoubleChanceSelectionTakesTheBestPassingDoubleChance) {
    ScommessaMgr m;
    OpenLimits(m);
    m.minDoubleChanceProb = 0.6f;
    // p .5 .25 .25: 1X and 12 have probability .75, X2 .5 (below the minimum).
    m.AddEvent(0, "A", "AB", 0, 0, 0, 1.25f, 1.5f, 0, 0.5f, 0.25f, 0.25f);
    m.AddEvent(0, "B", "BB", 0, 0, 0, 1.5f, 0, 2.0f, 0.5f, 0.25f, 0.25f);
    m.AddEvent(0, "C", "CB", 0, 0, 0, 0, 1.25f, 0, 0.5f, 0.25f, 0.25f);
    struct Case {
        int type, flag;
        const char* order;
    };
    const Case cases[] = {
        {11, 0, "C B A|"},  // probabilities .75 x 3
        {12, 0, "B A C|"},  // equities 1.125 (A's 12), 1.125 (B's 1X), .9375
        {13, 0, "B A C|"},  // odds 1.5, 1.5, 1.25 (B's X2 of 2.0 fails its probability)
        {13, 1, "B A C|"},  // nothing computed: the best double chances are the quotes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ScommessaMgr s = m;
        s.SelectEvents(c.type, c.flag);
        EXPECT_EQ(Order(s), c.order);
        EXPECT_EQ(s.computedDoubleChances, c.flag);
    }
}

// A passing event whose key is 0 stays among the selected events: a later failing event is
// never placed before it, and the search never bets on the failing one.
TEST_F(BetSearchTest, APassingEventWithKeyZeroStaysFirstAndExcludedLeaguesAreNeverBet) {
    ScommessaMgr m;
    OpenLimits(m);
    // '1' not quoted: probability of '1' 0, key 0 under type 1, but within every limit.
    Add(m, 0, "A", 0.0f, 3.0f, 4.0f, 0.5f, 0.3f, 0.2f);
    Add(m, 1, "B", 2.0f, 3.0f, 4.0f, 0.5f, 0.3f, 0.2f);  // its league is excluded below
    m.included[1] = 0;
    m.SelectEvents(1, 0);
    EXPECT_EQ(Order(m), "A|B ");
    for (auto search : {&SearchBetsLiteral, &SearchBets}) {
        ScommessaMgr c = m;
        c.selectedEventCount = m.selectedEventCount;
        search(c, {1, 1, 0}, nullptr);
        EXPECT_EQ(c.CountBets(), 0);  // A pays nothing; B is not combined
    }
}

TEST_F(BetSearchTest, FiltersWidenTheEquityByHalfAPoint) {
    ScommessaMgr m;
    OpenLimits(m);
    m.minEquity = 1.0f;
    m.maxEquity = 1.2f;
    EventoQuotato e;
    e.league = 0;
    e.probability = {0.5f, 0.3f, 0.2f, 0.8f, 0.7f, 0.5f, 0.8f, 0.7f, 0.5f};
    e.odds = {2.0f, 3.0f, 4.0f, 1.2f, 1.3f, 1.5f, 1.2f, 1.3f, 1.5f};
    m.included[0] = 1;
    struct Case {
        float equity;
        bool passes;
    };
    const Case cases[] = {{0.996f, true}, {0.994f, false}, {1.204f, true}, {1.206f, false}};
    for (const Case& c : cases) {
        e.equity.fill(c.equity);
        EXPECT_EQ(PassesSingleSignFilter(m, e, 0, true), c.passes) << c.equity;
        EXPECT_EQ(PassesDoubleChanceFilter(m, e, 3, true), c.passes) << c.equity;
    }
    e.equity.fill(1.1f);
    m.included[0] = 0;
    EXPECT_FALSE(PassesSingleSignFilter(m, e, 0, true));
    EXPECT_TRUE(PassesSingleSignFilter(m, e, 0, false));
    m.minDoubleChanceProb = 0.85f;
    EXPECT_FALSE(PassesDoubleChanceFilter(m, e, 3, false));
}

TEST_F(BetSearchTest, CombinationCountsAndEventsCombined) {
    EXPECT_EQ(BetCombinationCount(20, 6), 38760u);
    EXPECT_EQ(BetCombinationCount(20, 2), 190u);
    EXPECT_EQ(BetCombinationCount(3, 4), 0u);
    EXPECT_EQ(BetCombinationCount(180, 1), 180u);
    ScommessaMgr m;
    OpenLimits(m);
    for (int i = 0; i < 25; ++i) Add(m, 0, "T" + std::to_string(i), 2.0f, 3.0f, 4.0f, 0.5f, 0.3f, 0.2f);
    m.SelectEvents(1, 0);
    EXPECT_EQ(m.selectedEventCount, 25);
    EXPECT_EQ(BetSearchEventCount(m, 1), 25);
    EXPECT_EQ(BetSearchEventCount(m, 2), 20);
}

struct Recorder : BetSearchObserver {
    std::uint32_t done = 0, total = 0, calls = 0;
    std::vector<Scommessa> best;
    long stopAfter = -1;  // StopRequested answers true from this call on
    long asked = 0;
    bool StopRequested() override { return stopAfter >= 0 && asked++ >= stopAfter; }
    void Progress(std::uint32_t d, std::uint32_t t) override {
        EXPECT_GE(d, done);
        done = d;
        total = t;
        ++calls;
    }
    void NewBest(const Scommessa& b) override { best.push_back(b); }
};

TEST_F(BetSearchTest, SearchEdgesOfTheCombinations) {
    ScommessaMgr m;
    OpenLimits(m);
    for (int i = 0; i < 3; ++i) Add(m, 0, "T" + std::to_string(i), 2.0f, 3.0f, 4.0f, 0.5f, 0.3f, 0.2f);
    m.SelectEvents(4, 0);
    for (auto search : {&SearchBetsLiteral, &SearchBets}) {
        ScommessaMgr c = m;
        c.selectedEventCount = m.selectedEventCount;
        Recorder r;
        EXPECT_EQ(search(c, {4, 4, 0}, &r), 0);  // three events, four legs
        EXPECT_EQ(r.total, 0u);
        EXPECT_EQ(c.CountBets(), 0);
        // Type 'X' on three legs: one vector per combination can pass.
        Recorder r3;
        search(c, {3, 4, 0}, &r3);
        EXPECT_EQ(c.CountBets(), 1);
        EXPECT_EQ(c.GetLegCount(), 3);
        EXPECT_EQ(c.bets[0].legs[0].prediction, "X");
        EXPECT_EQ(c.bets[0].legs[3].prediction, "--");
        EXPECT_EQ(c.bets[0].legs[3].league, -1);
        EXPECT_EQ(r3.done, 1u);
        EXPECT_EQ(r3.total, 1u);
    }
    ScommessaMgr none = m;
    none.SelectEvents(4, 0);
    none.selectedEventCount = 0;
    EXPECT_EQ(SearchBets(none, {1, 4, 0}), 0);
    EXPECT_EQ(none.CountBets(), 0);
}

// A best double chance computed from its two signs gives a computed leg with the two single
// odds; a leg that is not computed carries no single odds, even where a computed bet stood
// before it was written.
TEST_F(BetSearchTest, ComputedLegsCarryTheirSingleOddsAndOthersNone) {
    ScommessaMgr m;
    OpenLimits(m);
    // A: 1 = 2.9, X = 2.9 -> computed 1X 1.45 above the quoted 1.40; a quoted 12 of 1.7.
    m.AddEvent(0, "A", "AB", 2.9f, 2.9f, 0, 1.40f, 1.7f, 0, 0.5f, 0.3f, 0.2f);
    // B: a quoted 1X of 1.6, better than its computed 1.2.
    m.AddEvent(0, "B", "BB", 2.0f, 3.0f, 0, 1.6f, 0, 0, 0.5f, 0.3f, 0.2f);
    m.SelectEvents(13, 1);
    ASSERT_EQ(Order(m), "A B|");
    // A's 1X enters first; A's 12 and then B's 1X are written where it stood.
    for (auto search : {&SearchBetsLiteral, &SearchBets}) {
        ScommessaMgr c = m;
        c.selectedEventCount = m.selectedEventCount;
        search(c, {1, 13, 1}, nullptr);
        ASSERT_EQ(c.CountBets(), 3);
        struct Expect {
            const char* home;
            const char* prediction;
            float odds;
            int computed;
            float first, second;
        };
        const Expect expect[] = {{"A", "12", 1.7f, 0, 0, 0},
                                 {"B", "1X", 1.6f, 0, 0, 0},
                                 {"A", "1X", 1.45f, 1, 2.9f, 2.9f}};
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(b);
            const PronosticoScommessa& leg = c.bets[b].legs[0];
            EXPECT_EQ(leg.home, expect[b].home);
            EXPECT_EQ(leg.prediction, expect[b].prediction);
            EXPECT_FLOAT_EQ(leg.odds, expect[b].odds);
            EXPECT_EQ(leg.computed, expect[b].computed);
            EXPECT_EQ(leg.firstSingleOdds, expect[b].first);
            EXPECT_EQ(leg.secondSingleOdds, expect[b].second);
        }
    }
}

TEST_F(BetSearchTest, AStopEndsTheSearchWithTheBetsFoundSoFar) {
    ScommessaMgr m;
    OpenLimits(m);
    for (int i = 0; i < 12; ++i) {
        Add(m, 0, "T" + std::to_string(i), 2.0f + 0.1f * static_cast<float>(i), 3.0f, 4.0f, 0.5f, 0.3f, 0.2f);
    }
    m.SelectEvents(3, 0);
    for (auto search : {&SearchBetsLiteral, &SearchBets}) {
        ScommessaMgr c = m;
        c.selectedEventCount = m.selectedEventCount;
        Recorder r;
        r.stopAfter = 5;
        EXPECT_EQ(search(c, {2, 3, 0}, &r), 1);
        const int found = c.CountBets();
        EXPECT_GT(found, 0);
        EXPECT_LT(found, 66);
        EXPECT_EQ(c.betCount, found);
    }
}

// ---------------------------------------------------------------------------------------
// Differential: the fast search against the literal one.

// A random week: values on coarse steps so that keys and ties repeat; some outcomes not
// quoted, some double chances quoted, one league excluded; limits that let many events pass
// and some fail (a minimum odds of 0 lets events with a key of 0 pass). A wide week quotes
// every outcome and opens every limit, so that the bet list fills up.
ScommessaMgr RandomWeek(std::mt19937& rng, int events, bool wide) {
    ScommessaMgr m;
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < events; ++i) {
        float odds[6];
        for (int o = 0; o < 3; ++o) {
            odds[o] = !wide && pick(8) == 0 ? 0.0f : 1.0f + 0.25f * static_cast<float>(pick(13));
        }
        for (int o = 3; o < 6; ++o) {
            odds[o] = wide || pick(3) == 0 ? 1.05f + 0.05f * static_cast<float>(pick(8)) : 0.0f;
        }
        const int a = 2 + pick(12), b = 1 + pick(18 - a);  // twentieths
        const float p1 = 0.05f * static_cast<float>(a), pX = 0.05f * static_cast<float>(b);
        const float p2 = 1.0f - p1 - pX;
        m.AddEvent(static_cast<std::int16_t>(pick(4)), "H" + std::to_string(i), "A" + std::to_string(i),
                   odds[0], odds[1], odds[2], odds[3], odds[4], odds[5], p1, pX, p2,
                   "d" + std::to_string(i));
    }
    m.minProb1 = pick(2) ? 0.0f : 0.15f;
    m.minProbX = 0.0f;
    m.minProb2 = 0.0f;
    m.maxProb1 = 1.0f;
    m.maxProbX = pick(2) ? 1.0f : 0.6f;
    m.maxProb2 = 1.0f;
    m.minEquity = pick(2) ? 0.0f : 0.7f;
    m.maxEquity = 3.0f;
    m.minOdds = pick(2) ? 0.0f : 1.0f;
    m.maxOdds = 4.5f;
    m.minDoubleChanceProb = pick(2) ? 0.0f : 0.5f;
    m.included[static_cast<std::size_t>(pick(4))] = 0;
    if (wide) {
        OpenLimits(m);
        m.included.fill(1);
    }
    return m;
}

struct DiffCase {
    int legs;
    int events;
    int seeds;
    bool fills = true;  // enough candidates to fill the 540 bets
};

class BetSearchDifferential : public BetSearchTest, public ::testing::WithParamInterface<DiffCase> {};

TEST_P(BetSearchDifferential, FastSearchGivesTheLiteralBetList) {
    const DiffCase dc = GetParam();
    int fullLists = 0, ties = 0;
    for (int seed = 0; seed < dc.seeds; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(1000 * dc.legs + seed));
        const ScommessaMgr week = RandomWeek(rng, dc.events, seed == 0);
        for (int type = 0; type < kPredictionTypeCount; ++type) {
            for (int flag = 0; flag <= (type > 10 ? 1 : 0); ++flag) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " type " + std::to_string(type) +
                             " flag " + std::to_string(flag));
                ScommessaMgr literal = week;
                literal.SelectEvents(type, flag);
                // The selected events are exactly the passing ones, first.
                const int base = flag ? 6 : 3;
                for (int i = 0; i < literal.eventCount; ++i) {
                    const EventoQuotato& e = literal.events[i];
                    bool passes = false;
                    if (type <= 10) passes = PassesSingleSignFilter(literal, e, TypeSign(type), true);
                    else for (int d = base; d < base + 3; ++d) passes = passes || PassesDoubleChanceFilter(literal, e, d, true);
                    ASSERT_EQ(passes, i < literal.selectedEventCount) << i;
                }
                ScommessaMgr fast = literal;
                fast.selectedEventCount = literal.selectedEventCount;
                const BetSearchSettings s{dc.legs, type, type > 10 ? flag : 0};
                Recorder rl, rf;
                EXPECT_EQ(SearchBetsLiteral(literal, s, &rl), 0);
                EXPECT_EQ(SearchBets(fast, s, &rf), 0);
                ASSERT_EQ(literal.betCount, fast.betCount);
                for (int b = 0; b < kMaxBets; ++b) {
                    ASSERT_EQ(literal.bets[b], fast.bets[b]) << "bet " << b;
                }
                ASSERT_EQ(rl.best.size(), rf.best.size());
                for (std::size_t b = 0; b < rl.best.size(); ++b) ASSERT_EQ(rl.best[b], rf.best[b]) << b;
                EXPECT_EQ(rl.total, rf.total);
                EXPECT_EQ(rf.done, rf.total);
                EXPECT_EQ(rl.done, rl.total);
                if (fast.betCount == kMaxBets) ++fullLists;
                for (int b = 1; b < fast.betCount; ++b) {
                    if (fast.bets[b].totalOdds == fast.bets[b - 1].totalOdds &&
                        fast.bets[b].totalProbability == fast.bets[b - 1].totalProbability) ++ties;
                }
                for (int b = 0; b < fast.betCount; ++b) {
                    for (int j = 0; j < dc.legs; ++j) {
                        const int league = fast.bets[b].legs[j].league;
                        ASSERT_TRUE(IsValidLeague(league));
                        ASSERT_NE(fast.included[league], 0) << "a bet on an excluded league";
                    }
                }
            }
        }
    }
    // The weeks do reach the limits the fast form takes short cuts at.
    EXPECT_GT(ties, 0);
    if (dc.fills) { EXPECT_GT(fullLists, 0); }
}

// Sizes: singles over a full week of 180 events (540 double-chance candidates, beyond the
// 539 places), multiples up to the 20 events combined, smaller weeks where 3^k grows.
INSTANTIATE_TEST_SUITE_P(Legs, BetSearchDifferential,
                         ::testing::Values(DiffCase{1, 180, 3}, DiffCase{1, 30, 6, false},
                                           DiffCase{2, 24, 4}, DiffCase{3, 20, 3},
                                           DiffCase{4, 12, 3}, DiffCase{5, 10, 2},
                                           DiffCase{6, 9, 2}),
                         [](const ::testing::TestParamInfo<DiffCase>& i) {
                             return "k" + std::to_string(i.param.legs) + "_n" + std::to_string(i.param.events);
                         });

}  // namespace

#include "betting/TypedOdds.h"

namespace {

TEST(TypedOddsTest, DigitsAndPointsOnlyNeitherZeroNorEmptyOfMeaning) {
    struct Case {
        const char* text;
        bool accepted;
        float odds;
    };
    const Case cases[] = {
        {"", true, 0.0f},     {"1.85", true, 1.85f}, {"1,85", false, 0}, {".", false, 0},
        {"1..8", true, 1.0f}, {"0.5", true, 0.5f},   {"0", false, 0},    {"0.00", false, 0},
        {"12a", false, 0},    {" 1.5", false, 0},    {"99999", true, 99999.0f}, {"123456", false, 0},
        {".5", true, 0.5f},   {"-1", false, 0},
    };
    for (const Case& c : cases) {
        float odds = -1;
        EXPECT_EQ(ParseTypedOdds(c.text, odds), c.accepted) << c.text;
        if (c.accepted) { EXPECT_EQ(odds, c.odds) << c.text; }
    }
}

}  // namespace
