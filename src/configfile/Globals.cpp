/*
 * Defines the update-server address and builds the full reset by chaining the separate parts' own
 * reset functions.
 */
#include "configfile/Globals.h"

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "search/Globals.h"
#include "strategies/Globals.h"

std::string g_updateServerAddress;

void ResetConfigFileGlobals() {
    g_updateServerAddress.clear();
}

// A part newly stored in the configuration needs its reset call added here, or its old values
// survive.
void ResetEveryStoredGlobal() {
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
    ResetStrategyGlobals();
    ResetSearchGlobals();
    ResetConfigFileGlobals();
}
