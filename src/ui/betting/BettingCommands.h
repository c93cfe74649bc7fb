#pragma once
// The betting commands of the main window's "&Scommesse" menu: "Immissione &Quote",
// "&Modifica Quote" and "&Calcolo Scommesse". Each keeps a copy of g_scommessaMgr, so that a
// cancelled or failed sequence leaves the betting data as they were, fits the model of each
// league it works on (on that league: the current league is not switched), and opens the
// bet-selection window at the end.

#include <memory>

class QWidget;
class ScommessaMgr;

// The betting data kept when "Immissione &Quote" loads an odds file in its league picker, and
// whether the odds editing started from that load runs (a cancel then goes back to them).
extern std::unique_ptr<ScommessaMgr> g_savedScommessaMgr;
extern int g_useSavedScommessaMgr;

void RunImmissioneQuote(QWidget* parent);
void RunModificaQuote(QWidget* parent);
void RunCalcoloScommesse(QWidget* parent);
