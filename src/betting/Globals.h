#pragma once

#include <string>
// Globals of the betting data, defined once in Globals.cpp.

#include "betting/ScommessaMgr.h"

// The current betting data: created empty, filled by the configuration load, stored with it.
extern ScommessaMgr g_scommessaMgr;

// Puts the betting globals back to their start-up state.
void ResetBettingGlobals();

// Loads a saved odds file into the current betting data and recomputes their estimates when
// it holds events: 0; -1 the file cannot be opened; -2 it cannot be positioned; -3 it is
// corrupt (the betting data are then as before).
int LoadCurrentOddsFile(const std::string& path);
