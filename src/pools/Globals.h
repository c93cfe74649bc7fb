#pragma once
// Globals of the pools part of the program, defined once in Globals.cpp.

#include "pools/CCondizionamenti.h"
#include "pools/Schedina.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The current coupon, created with the configuration and kept until the program ends.
extern Schedina g_currentCoupon;
// 1 while there is no pools system (stored at the head of the coupon).
extern std::int16_t g_poolsSystemCleared;
// The current conditions and the copy the system proposal window takes back on Cancel.
extern CCondizionamenti g_currentConditions;
extern CCondizionamenti g_conditionsUndo;
// Folder the reduced-system tables are read from; empty: the current folder when it holds
// the table, else the shipped data's "tables" folder.
extern std::filesystem::path g_reducedSystemTableFolder;

// Restores every pools global to its start-up state.
void ResetPoolsGlobals();
