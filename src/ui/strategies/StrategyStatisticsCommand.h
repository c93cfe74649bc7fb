#pragma once
// The statistics of a listed strategy over the exported weeks of one bookmaker: the user picks
// the bookmaker and the start date, the weeks of that bookmaker's folder in "QUOTE-ESPORTATE"
// from that date on are loaded with the events of the strategy's leagues, each week is rebuilt
// in `work` and the strategy's plays computed there by `compute` (which must neither show
// messages nor touch controls) and valued against the week's results; the statistics window
// then shows the figures. A Cancel of the first window changes nothing.

#include "strategies/StrategyStatistics.h"

class QWidget;
class ScommessaMgr;

void RunStrategyStatistics(QWidget* parent, int strategyIndex, ScommessaMgr& work,
                           const StrategyBetsComputer& compute);
