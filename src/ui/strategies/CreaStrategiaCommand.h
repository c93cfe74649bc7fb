#pragma once
// "&Crea Strategia" of the main window's "&Scommesse" menu: the three steps of the strategy
// wizard on a new strategy numbered g_nextStrategyId. Only when all three end with OK is the
// strategy appended to g_strategies (the number is then used up and the data are modified);
// a Cancel in any step abandons it.

class QWidget;

// True when the strategy was created.
bool RunCreaStrategia(QWidget* parent);
