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

// The coupon-printing settings, stored in the configuration file: mark positions on the
// paper pools coupon in printer units (300 per inch) and the character printed as a mark.
extern std::int32_t g_couponPrintTopMargin;
extern std::int32_t g_couponPrintLeftMargin;
extern std::int32_t g_couponPrintSignSpacing;
extern std::int32_t g_couponPrintMatchSpacing;
extern std::int32_t g_couponPrintColumnSpacing;
extern char g_couponPrintMarkChar;

// The values of a configuration that never saved them.
inline constexpr std::int32_t kDefaultCouponPrintTopMargin = 100;
inline constexpr std::int32_t kDefaultCouponPrintLeftMargin = 100;
inline constexpr std::int32_t kDefaultCouponPrintSignSpacing = 50;
inline constexpr std::int32_t kDefaultCouponPrintMatchSpacing = 50;
inline constexpr std::int32_t kDefaultCouponPrintColumnSpacing = 30;
inline constexpr char kDefaultCouponPrintMarkChar = 'X';

// Restores every pools global to its start-up state.
void ResetPoolsGlobals();
