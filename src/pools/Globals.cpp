#include "pools/Globals.h"

#include "pools/PoolsFatal.h"

Schedina g_currentCoupon;
std::int16_t g_poolsSystemCleared = 1;
CCondizionamenti g_currentConditions;
CCondizionamenti g_conditionsUndo;
std::filesystem::path g_reducedSystemTableFolder;
std::int32_t g_couponPrintTopMargin = kDefaultCouponPrintTopMargin;
std::int32_t g_couponPrintLeftMargin = kDefaultCouponPrintLeftMargin;
std::int32_t g_couponPrintSignSpacing = kDefaultCouponPrintSignSpacing;
std::int32_t g_couponPrintMatchSpacing = kDefaultCouponPrintMatchSpacing;
std::int32_t g_couponPrintColumnSpacing = kDefaultCouponPrintColumnSpacing;
char g_couponPrintMarkChar = kDefaultCouponPrintMarkChar;

void ResetPoolsGlobals() {
    g_currentCoupon = Schedina();
    g_poolsSystemCleared = 1;
    g_currentConditions = CCondizionamenti();
    g_conditionsUndo = CCondizionamenti();
    g_reducedSystemTableFolder.clear();
    g_couponPrintTopMargin = kDefaultCouponPrintTopMargin;
    g_couponPrintLeftMargin = kDefaultCouponPrintLeftMargin;
    g_couponPrintSignSpacing = kDefaultCouponPrintSignSpacing;
    g_couponPrintMatchSpacing = kDefaultCouponPrintMatchSpacing;
    g_couponPrintColumnSpacing = kDefaultCouponPrintColumnSpacing;
    g_couponPrintMarkChar = kDefaultCouponPrintMarkChar;
}

void PoolsFatal(const std::string& text) { throw PoolsFatalError(text); }
