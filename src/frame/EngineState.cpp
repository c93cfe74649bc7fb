#include "frame/EngineState.h"

#include "betting/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "pools/Globals.h"
#include "strategies/Globals.h"

bool PoolsSystemExists() { return g_poolsSystemCleared != 1; }

int ReducedSystemColumnCount() {
    std::int32_t integral = 0, reduced = -1;
    g_currentCoupon.GetSystemSizes(integral, reduced, g_currentConditions);
    return reduced;
}

int BettingEventCount() { return g_scommessaMgr.eventCount; }

void RecomputeBettingEstimates() { g_scommessaMgr.RecomputeEstimates(); }

int StrategyListCount() { return StrategyCount(); }
