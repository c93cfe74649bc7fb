#include "frame/EngineState.h"

#include "betting/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "pools/Globals.h"
#include "strategies/Globals.h"

bool PoolsSystemExists() { return g_poolsSystemCleared != 1; }

int ReducedSystemColumnCount() {
    // The enabling rules run after every command: they never count or build a conditioned
    // system. Its size is known whenever the coupon has a double or a triple (the count may
    // be 0); until it is counted the cached count stands in for it.
    std::int16_t low = -1, high = -1;
    g_currentCoupon.GetReductionChoice(low, high);
    if (low == -2 && high == -2) {
        int t = 0, d = 0;
        g_currentCoupon.CountTriplesDoubles(t, d);
        if (t <= 0 && d <= 0) return -1;
        const CSistemaRidotto& r = g_currentCoupon.ReducedSystem();
        return r.CountValid() ? r.ConditionedCount() : 0;
    }
    std::int32_t integral = 0, reduced = -1;
    g_currentCoupon.GetSystemSizes(integral, reduced, g_currentConditions);
    return reduced;
}

int BettingEventCount() { return g_scommessaMgr.eventCount; }

void RecomputeBettingEstimates() { g_scommessaMgr.RecomputeEstimates(); }

int StrategyListCount() { return StrategyCount(); }
