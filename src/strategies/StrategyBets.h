#pragma once
// Strategy matching: for every event rule of a strategy, the events that satisfy the rule are
// ranked as candidates and the one at the rule's ordering position is picked; the picked
// events, combined as the plays say, are the strategy's real plays for the week. The
// candidates are kept in the working manager's bet list, one leg per entry.
//
// The ordering of the week's events by a rule (the event selection of the betting manager) is
// passed in as an EventSelector.

#include "betting/Scommessa.h"
#include "betting/ScommessaMgr.h"
#include "strategies/CStrategiaDesc.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform { class Prompt; class Progress; }

// Orders the manager's events for a prediction type and computed-double-chances flag: the
// first selectedEventCount events are those passing the manager's limits, best first.
using EventSelector = std::function<void(ScommessaMgr& mgr, int type, int computedFlag)>;

// Tests event `eventIndex` of `mgr` with sign index `sign` (0, 1, 2: '1', 'X', '2' or 1X, 12,
// X2) against the manager's selection settings and, when it passes, inserts it into the
// candidate list. True when it entered the list.
bool TestEvent(ScommessaMgr& mgr, int eventIndex, int sign);

// The play state of one strategy.
struct StrategyPlayState {
    std::int32_t result = 0;  // 0 not computed, 1 computed, -1 not realisable
    std::vector<PronosticoScommessa> legs;   // one per rule
    std::vector<std::int32_t> outcomes;      // one per rule
    float yield = 0;
    std::int32_t won = 0;
};

// Computes the picked legs of `strategy` (at list position `listPosition`) on the events of
// `work`: 1 realised, -1 not realisable (its message shown unless `quiet`), 0 stopped through
// `stop` (the state's result is then unchanged).
int ComputeStrategyBets(const CStrategiaDesc& strategy, int listPosition, ScommessaMgr& work,
                        const EventSelector& select, StrategyPlayState& state,
                        const std::atomic<bool>* stop, bool quiet, platform::Prompt& prompt);

// How an interactive computation is followed and stopped: `stopRequested` is asked before
// every test of an event and sign (a true answer stops the computation as above), and
// `ruleStarted` is told the index of each rule before its events are ranked. Either may be
// empty.
struct StrategyBetsControl {
    std::function<bool()> stopRequested;
    std::function<void(int rule)> ruleStarted;
};
int ComputeStrategyBets(const CStrategiaDesc& strategy, int listPosition, ScommessaMgr& work,
                        const EventSelector& select, StrategyPlayState& state,
                        const StrategyBetsControl& control, bool quiet, platform::Prompt& prompt);

// Computes every strategy and its yield on events whose results are known or void.
void ComputeYields(const std::vector<CStrategiaDesc>& strategies, ScommessaMgr& work, const EventSelector& select,
                   std::vector<StrategyPlayState>& states, platform::Prompt& prompt, platform::Progress* progress);

std::string NotRealisableMessage(int listPosition);
inline constexpr const char* kComputingYieldsText = "CALCOLO DEL RENDIMENTO DELLE STRATEGIE IN CORSO...";
