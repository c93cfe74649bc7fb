/*
 * Picks the real events that fill a strategy's rules for the week, then values the resulting
 * plays. For each rule, ComputeStrategyBets copies the limits into the shared working manager,
 * lets the selector order the events, and feeds event and sign pairs to TestEvent, which keeps the
 * manager's bet list sorted as it inserts. The pick is then read from that list by position, so
 * clearing, setting limits, selecting and testing must stay in this order. ComputeYields repeats
 * this per strategy on the same manager, whose limits and bets are overwritten each time.
 */
#include "strategies/StrategyBets.h"

#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "strategies/StrategyStatistics.h"
#include "strategies/StrategyText.h"

#include <algorithm>

namespace {

// Both values rank in descending order; tie decides only when key is equal.
struct Keys {
    float key, tie;
};

Keys KeysOf(int type, const Scommessa& c) {
    switch (type) {
        case 0: return {c.product1X, c.totalOdds};
        case 7: return {c.productX2, c.totalOdds};
        case 1: case 4: case 8: case 11: return {c.totalProbability, c.totalOdds};
        case 2: case 5: case 9: case 12: return {c.totalEquity, c.totalProbability};
        default: return {c.totalOdds, c.totalProbability};
    }
}

bool EquityAndOddsPass(const ScommessaMgr& m, float equity, float odds) {
    if (static_cast<double>(equity) + 0.005 < m.minEquity) return false;
    if (static_cast<double>(equity) - 0.005 > m.maxEquity) return false;
    return !(odds < m.minOdds || odds > m.maxOdds);
}

const char* const kSignTexts[3] = {"1", "X", "2"};
const char* const kDoubleTexts[3] = {"1X", "12", "X2"};

}  // namespace

bool TestEvent(ScommessaMgr& mgr, int eventIndex, int sign) {
    if (eventIndex < 0 || eventIndex >= std::min(mgr.eventCount, kMaxEvents) || sign < 0 || sign > 2) return false;
    const EventoQuotato& e = mgr.events[static_cast<std::size_t>(eventIndex)];
    const int type = mgr.predictionType;
    if (!IsValidPredictionType(type)) return false;
    const bool doubleChance = type >= 11;
    int index = sign;
    if (doubleChance) {
        // Double chances are read from slots 3 to 5, or 6 to 8 when computed ones are wanted: sign
        // 1 ("12") gives index 4 or 7.
        index = (mgr.computedDoubleChances ? 6 : 3) + sign;
        if (e.probability[index] < mgr.minDoubleChanceProb) return false;
    } else {
        // Types up to 3 play '1', 4 to 6 play 'X' and 7 to 10 play '2', so at most one of the
        // three signs tried by the caller can pass.
        const int typeSign = type <= 3 ? 0 : type <= 6 ? 1 : 2;
        if (sign != typeSign) return false;
        if (e.probability[0] < mgr.minProb1 || e.probability[0] > mgr.maxProb1) return false;
        if (e.probability[1] < mgr.minProbX || e.probability[1] > mgr.maxProbX) return false;
        if (e.probability[2] < mgr.minProb2 || e.probability[2] > mgr.maxProb2) return false;
    }
    if (!EquityAndOddsPass(mgr, e.equity[index], e.odds[index])) return false;
    // Zero odds are refused even when the minimum odds are 0 and let them through.
    if (e.odds[index] == 0.0f) return false;

    Scommessa c;
    c.totalOdds = e.odds[index];
    c.totalProbability = e.probability[index];
    // Ranking uses this product, while the limits above were checked against the event's stored
    // equity.
    c.totalEquity = c.totalOdds * c.totalProbability;
    c.product1X = doubleChance ? 1.0f : e.probability[0] + e.probability[1];
    c.productX2 = doubleChance ? 1.0f : e.probability[1] + e.probability[2];
    const Keys k = KeysOf(type, c);
    const int count = std::clamp(mgr.betCount, 0, kMaxBets);
    int place = 0;
    // Scanning from the worst entry up, the candidate goes just below the first one that ranks at
    // least as high. Full ties therefore keep insertion order, and if no entry qualifies, place
    // stays 0, the top.
    for (int i = count - 1; i >= 0; --i) {
        const Keys b = KeysOf(type, mgr.bets[static_cast<std::size_t>(i)]);
        if (b.key > k.key || (b.key == k.key && b.tie >= k.tie)) {
            place = i + 1;
            break;
        }
    }
    if (place >= kMaxBets - 1) return false;
    const int newCount = std::min(count + 1, kMaxBets);
    // Shifting from the back copies each entry before it is overwritten; in a full list the last
    // entry drops out.
    for (int i = newCount - 1; i > place; --i) mgr.bets[static_cast<std::size_t>(i)] = mgr.bets[static_cast<std::size_t>(i - 1)];
    PronosticoScommessa& leg = c.legs[0];
    leg.league = e.league;
    leg.home = e.home;
    leg.away = e.away;
    leg.odds = e.odds[index];
    leg.probability = e.probability[index];
    leg.equity = e.equity[index];
    leg.dateText = e.dateText;
    leg.prediction = doubleChance ? kDoubleTexts[sign] : kSignTexts[sign];
    if (doubleChance && mgr.computedDoubleChances) {
        // Set only when the computed odds strictly beat those in slots 3 to 5. The two single odds
        // are then kept as well: for sign 1 ("12"), those of '1' and '2'.
        leg.computed = e.odds[6 + sign] > e.odds[3 + sign] ? 1 : 0;
        if (leg.computed) {
            static const int kFirst[3] = {0, 0, 1}, kSecond[3] = {1, 2, 2};
            leg.firstSingleOdds = e.odds[kFirst[sign]];
            leg.secondSingleOdds = e.odds[kSecond[sign]];
        }
    }
    mgr.bets[static_cast<std::size_t>(place)] = std::move(c);
    mgr.betCount = newCount;
    return true;
}

std::string NotRealisableMessage(int listPosition) {
    return "Impossibile realizzare la strategia n. " + strategytext::Int(listPosition + 1) +
           ".\nNon ci sono eventi che rispettano tutti i criteri imposti.";
}

int ComputeStrategyBets(const CStrategiaDesc& strategy, int listPosition, ScommessaMgr& work,
                        const EventSelector& select, StrategyPlayState& state,
                        const std::atomic<bool>* stop, bool quiet, platform::Prompt& prompt) {
    StrategyBetsControl control;
    // The lambda keeps only the pointer, so the flag must outlive the call. A null flag leaves the
    // function empty, which means not stoppable.
    if (stop) control.stopRequested = [stop] { return stop->load(); };
    return ComputeStrategyBets(strategy, listPosition, work, select, state, control, quiet, prompt);
}

int ComputeStrategyBets(const CStrategiaDesc& strategy, int listPosition, ScommessaMgr& work,
                        const EventSelector& select, StrategyPlayState& state,
                        const StrategyBetsControl& control, bool quiet, platform::Prompt& prompt) {
    // Picks are gathered locally and moved into the state only once all rules succeed, so a stop
    // or a failure leaves the state's earlier legs in place.
    std::vector<PronosticoScommessa> legs(strategy.rules.size());
    auto notRealisable = [&] {
        if (!quiet) {
            platform::Message m;
            m.text = NotRealisableMessage(listPosition);
            m.icon = platform::Icon::Exclamation;
            prompt.ask(m);
        }
        state.result = -1;
        return -1;
    };
    for (std::size_t i = 0; i < strategy.rules.size(); ++i) {
        const RegolaEvento& r = strategy.rules[i];
        if (control.ruleStarted) control.ruleStarted(static_cast<int>(i));
        // TestEvent merges into whatever the list holds, so each rule must start with its own
        // empty one.
        work.ClearBets();
        work.minProb1 = r.minProb1;
        work.minProbX = r.minProbX;
        work.minProb2 = r.minProb2;
        work.maxProb1 = r.maxProb1;
        work.maxProbX = r.maxProbX;
        work.maxProb2 = r.maxProb2;
        work.minEquity = r.minEquity;
        work.maxEquity = r.maxEquity;
        work.minOdds = r.minOdds;
        work.maxOdds = r.maxOdds;
        work.minDoubleChanceProb = r.minDoubleChanceProb;
        work.computedDoubleChances = r.computedDoubleChances;
        work.included = r.includedLeagues;
        // The computed flag has meaning only for double chances, so other types pass 0 whatever
        // the rule says.
        const int flag = r.predictionType >= 11 ? r.computedDoubleChances : 0;
        if (select) select(work, r.predictionType, flag);
        // TestEvent reads the type and flag from the manager, not from arguments, so both must be
        // set before the tests begin.
        work.predictionType = r.predictionType;
        work.computedDoubleChances = static_cast<std::int16_t>(flag);
        const int selected = std::clamp(work.selectedEventCount, 0, std::min(work.eventCount, kMaxEvents));
        for (int e = 0; e < selected; ++e) {
            for (int s = 0; s < 3; ++s) {
                if (control.stopRequested && control.stopRequested()) return 0;
                TestEvent(work, e, s);
            }
        }
        // The ordering position counts from 1: position 3 needs at least three candidates,
        // otherwise the whole strategy is not realisable.
        int c = r.orderingPosition - 1;
        if (c < 0 || work.betCount <= c) return notRealisable();
        if (i > 0) {
            // A match already picked by an earlier rule, recognised by its home team, is skipped
            // by moving down the list. If rule 0 took A and this rule's list is A, B with position
            // 1, the pick becomes B. Earlier rules thus have precedence, and running out of
            // candidates fails the strategy.
            for (;;) {
                if (c >= work.betCount) return notRealisable();
                const std::string& home = work.bets[static_cast<std::size_t>(c)].legs[0].home;
                bool clash = false;
                for (std::size_t j = 0; j < i && !clash; ++j) clash = legs[j].home == home;
                if (!clash) break;
                ++c;
            }
        }
        legs[i] = work.bets[static_cast<std::size_t>(c)].legs[0];
    }
    state.legs = std::move(legs);
    state.result = 1;
    return 1;
}

void ComputeYields(const std::vector<CStrategiaDesc>& strategies, ScommessaMgr& work, const EventSelector& select,
                   std::vector<StrategyPlayState>& states, platform::Prompt& prompt, platform::Progress* progress) {
    states.resize(strategies.size());
    if (progress) {
        progress->setText(0, kComputingYieldsText);
        progress->setRange(0, static_cast<int>(strategies.size()));
        progress->setStep(1);
        progress->show();
    }
    for (std::size_t k = 0; k < strategies.size(); ++k) {
        if (progress) progress->stepIt();
        StrategyPlayState& st = states[k];
        // Cleared first, so a strategy that cannot be realised shows no yield or win from an
        // earlier computation.
        st.won = 0;
        st.yield = 0;
        // Runs without a stop flag and not quietly: each strategy that fails shows its own
        // message, and the loop goes on with the next.
        if (ComputeStrategyBets(strategies[k], static_cast<int>(k), work, select, st, nullptr, false, prompt) != 1) continue;
        const PlaysValue v = ValuePlays(strategies[k], st.legs, work, st.outcomes);
        st.yield = v.yield;
        st.won = v.won ? 1 : 0;
        st.outcomes = v.outcomes;
    }
    if (progress) progress->close();
}
