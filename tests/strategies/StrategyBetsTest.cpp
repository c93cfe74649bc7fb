#include "platform/testing/ScriptedPrompt.h"
#include "strategies/Fixtures.h"
#include "strategies/StrategyBets.h"

#include <gtest/gtest.h>

using platform::testing::ScriptedPrompt;

namespace {

// A stand-in for the event selection: every event counts as selected, in slot order.
const EventSelector kAllInOrder = [](ScommessaMgr& m, int type, int flag) {
    m.predictionType = type;
    m.computedDoubleChances = static_cast<std::int16_t>(flag);
    m.selectedEventCount = m.eventCount;
};

ScommessaMgr WideOpen(int type) {
    ScommessaMgr m;
    m.predictionType = type;
    m.maxProb1 = m.maxProbX = m.maxProb2 = 1;
    m.minEquity = 0;
    m.maxEquity = 10;
    m.minOdds = 1;
    m.maxOdds = 100;
    return m;
}

TEST(TestEvent, FiltersSignsAndEquityEdges) {
    struct Case {
        const char* what;
        int type, sign;
        float minEquity;
        bool enters;
    };
    // The event: odds 2.00 / 3.20 / 3.60, probabilities 0.548 / 0.30 / 0.152: equity of '1' 1.096.
    const std::vector<Case> cases = {
        {"type 1 on '1'", 1, 0, 0, true},
        {"type 1 never bets 'X'", 1, 1, 0, false},
        {"type 4 never bets '1'", 4, 0, 0, false},
        {"type 4 on 'X'", 4, 1, 0, true},
        {"equity 1.096 passes a minimum of 1.10", 1, 0, 1.10f, true},
        {"equity 1.096 fails a minimum of 1.102", 1, 0, 1.102f, false},
        {"double chance 12", 11, 1, 0, true},
    };
    for (const Case& c : cases) {
        ScommessaMgr m = WideOpen(c.type);
        m.minEquity = c.minEquity;
        AddHandEvent(m, 0, "Milan", "Inter", 2.0f, 3.2f, 3.6f, 0.548f, 0.30f, 0.152f, '?');
        EXPECT_EQ(TestEvent(m, 0, c.sign), c.enters) << c.what;
        EXPECT_EQ(m.betCount, c.enters ? 1 : 0) << c.what;
    }
}

TEST(TestEvent, RanksByKeyAndKeepsArrivalOrderOfEqualCandidates) {
    ScommessaMgr m = WideOpen(1);  // by probability of '1', then odds
    AddHandEvent(m, 0, "A", "B", 2.0f, 3.0f, 4.0f, 0.50f, 0.30f, 0.20f, '?');
    AddHandEvent(m, 0, "C", "D", 2.1f, 3.0f, 4.0f, 0.60f, 0.25f, 0.15f, '?');
    AddHandEvent(m, 0, "E", "F", 2.0f, 3.0f, 4.0f, 0.50f, 0.30f, 0.20f, '?');
    AddHandEvent(m, 0, "G", "H", 2.2f, 3.0f, 4.0f, 0.50f, 0.30f, 0.20f, '?');
    for (int e = 0; e < 4; ++e) TestEvent(m, e, 0);
    ASSERT_EQ(m.betCount, 4);
    std::string order;
    for (int i = 0; i < 4; ++i) order += m.bets[i].legs[0].home;
    EXPECT_EQ(order, "CGAE");  // equal key: higher odds first; equal key and odds: arrival order
    EXPECT_EQ(m.bets[0].legs[0].prediction, "1");
}

CStrategiaDesc TwoRules(int positionA, int positionB) {
    CStrategiaDesc s;
    s.rules.resize(2);
    for (RegolaEvento& r : s.rules) {
        r.includedLeagues.fill(1);
        r.predictionType = 1;
        r.maxProb1 = r.maxProbX = r.maxProb2 = 1;
        r.maxEquity = 10;
        r.minOdds = 1;
        r.maxOdds = 100;
    }
    s.rules[0].orderingPosition = static_cast<std::int16_t>(positionA);
    s.rules[1].orderingPosition = static_cast<std::int16_t>(positionB);
    s.plays = {{0, 1}};
    return s;
}

TEST(ComputeStrategyBets, PicksByPositionAndSkipsAHomeTeamAlreadyPicked) {
    ScommessaMgr m;
    AddHandEvent(m, 0, "Milan", "Inter", 2.0f, 3.0f, 4.0f, 0.60f, 0.25f, 0.15f, '1');
    AddHandEvent(m, 0, "Roma", "Lazio", 2.0f, 3.0f, 4.0f, 0.50f, 0.30f, 0.20f, 'X');
    ScriptedPrompt prompt;
    prompt.answerDefaultButton(true);
    StrategyPlayState st;
    // Both rules want the best candidate: the second takes the next one with another home team.
    ASSERT_EQ(ComputeStrategyBets(TwoRules(1, 1), 0, m, kAllInOrder, st, nullptr, false, prompt), 1);
    EXPECT_EQ(st.legs[0].home, "Milan");
    EXPECT_EQ(st.legs[1].home, "Roma");
    // No candidate left for the second rule: not realisable, named by list position + 1.
    ASSERT_EQ(ComputeStrategyBets(TwoRules(2, 2), 4, m, kAllInOrder, st, nullptr, false, prompt), -1);
    EXPECT_EQ(prompt.last().text, "Impossibile realizzare la strategia n. 5.\nNon ci sono eventi che rispettano tutti i criteri imposti.");
    // Quiet: the same without a message.
    ScriptedPrompt silent;
    EXPECT_EQ(ComputeStrategyBets(TwoRules(3, 1), 0, m, kAllInOrder, st, nullptr, true, silent), -1);
    EXPECT_EQ(silent.count(), 0u);
    // A strategy without rules is realised at once.
    EXPECT_EQ(ComputeStrategyBets(CStrategiaDesc{}, 0, m, kAllInOrder, st, nullptr, false, prompt), 1);
    // A stop leaves the result as it was.
    std::atomic<bool> stop{true};
    st.result = 0;
    EXPECT_EQ(ComputeStrategyBets(TwoRules(1, 1), 0, m, kAllInOrder, st, &stop, false, prompt), 0);
    EXPECT_EQ(st.result, 0);
}

TEST(ComputeYields, YieldsOutcomesAndNotRealisableStrategies) {
    ScommessaMgr m;
    AddHandEvent(m, 0, "Milan", "Inter", 2.0f, 3.0f, 4.0f, 0.60f, 0.25f, 0.15f, '1');
    AddHandEvent(m, 0, "Roma", "Lazio", 2.5f, 3.0f, 4.0f, 0.50f, 0.30f, 0.20f, '-');
    CStrategiaDesc both = TwoRules(1, 1);
    both.plays = {{0, 1}, {1}};
    std::vector<CStrategiaDesc> list = {both, TwoRules(1, 3)};
    ScriptedPrompt prompt;
    prompt.answerDefaultButton(true);
    std::vector<StrategyPlayState> states;
    ComputeYields(list, m, kAllInOrder, states, prompt, nullptr);
    ASSERT_EQ(states.size(), 2u);
    // Play 1: 2.00 x void = 2.00 -> +1; play 2: void -> 0; mean 0.5.
    EXPECT_FLOAT_EQ(states[0].yield, 0.5f);
    EXPECT_EQ(states[0].won, 1);
    EXPECT_EQ(states[0].outcomes, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(states[1].result, -1);
    EXPECT_EQ(states[1].yield, 0.0f);
}

TEST(ComputeStrategyBets, ControlHearsEachRuleAndStopsBeforeTheNextTest) {
    ScommessaMgr m;
    AddHandEvent(m, 0, "Milan", "Inter", 2.0f, 3.0f, 4.0f, 0.60f, 0.25f, 0.15f, '1');
    AddHandEvent(m, 0, "Roma", "Lazio", 2.0f, 3.0f, 4.0f, 0.50f, 0.30f, 0.20f, 'X');
    ScriptedPrompt prompt;
    StrategyPlayState st;
    std::vector<int> rules;
    StrategyBetsControl control;
    control.ruleStarted = [&](int r) { rules.push_back(r); };
    ASSERT_EQ(ComputeStrategyBets(TwoRules(1, 1), 0, m, kAllInOrder, st, control, false, prompt), 1);
    EXPECT_EQ(rules, (std::vector<int>{0, 1}));
    // A stop asked during the second rule: the computation ends there, the state as it was.
    int tests = 0;
    control.stopRequested = [&] { return ++tests > 6; };  // two events x three signs of rule A
    rules.clear();
    st = StrategyPlayState{};
    EXPECT_EQ(ComputeStrategyBets(TwoRules(1, 1), 0, m, kAllInOrder, st, control, false, prompt), 0);
    EXPECT_EQ(rules, (std::vector<int>{0, 1}));
    EXPECT_EQ(st.result, 0);
    EXPECT_TRUE(st.legs.empty());
    EXPECT_EQ(prompt.count(), 0u);
}

}  // namespace
