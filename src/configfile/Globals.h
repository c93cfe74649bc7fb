#pragma once
// Settings kept in "Cfg.PNV" that belong to parts of the program not built yet: the
// data-update server address (used by the data update). Defined once in Globals.cpp. The
// coupon-printing settings belong to the pools part (pools/Globals.h).

#include <cstdint>
#include <string>

// Address of the data-update server, used as a prefix of every file name fetched from it.
extern std::string g_updateServerAddress;

// Puts these settings back to their defaults.
void ResetConfigFileGlobals();

// Puts back to its defaults every global whose record "Cfg.PNV" holds (league data, analyses,
// pools, betting, strategies, searches and these settings): the state of a first start.
void ResetEveryStoredGlobal();
