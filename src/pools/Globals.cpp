#include "pools/Globals.h"

#include "pools/PoolsFatal.h"

Schedina g_currentCoupon;
std::int16_t g_poolsSystemCleared = 1;
CCondizionamenti g_currentConditions;
CCondizionamenti g_conditionsUndo;
std::filesystem::path g_reducedSystemTableFolder;

void ResetPoolsGlobals() {
    g_currentCoupon = Schedina();
    g_poolsSystemCleared = 1;
    g_currentConditions = CCondizionamenti();
    g_conditionsUndo = CCondizionamenti();
    g_reducedSystemTableFolder.clear();
}

void PoolsFatal(const std::string& text) { throw PoolsFatalError(text); }
