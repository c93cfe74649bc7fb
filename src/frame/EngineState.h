#pragma once
// The state of the pools, betting and strategy data that the main window's enabling rules
// and start-up read.

// A pools system exists (g_poolsSystemCleared is not 1).
bool PoolsSystemExists();
// Column count of the current coupon's reduced system, -1 when it has none; never counts a
// conditioned system (one not counted yet gives 0).
int ReducedSystemColumnCount();
// Events held by the current betting data.
int BettingEventCount();
// Brings the betting events up to date with the current analyses.
void RecomputeBettingEstimates();
// Strategies in the strategy list.
int StrategyListCount();
