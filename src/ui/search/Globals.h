#pragma once
// The parameter-search windows: the sheet built once at start-up, and the command
// "A&nalisi" > "&Ricerca Parametri" that runs it with a copy of every league's analysis.

#include <QPointer>

#include <functional>

class CSheetRicercheMiglioriAnalisi;
class QWidget;

extern QPointer<CSheetRicercheMiglioriAnalisi> g_paramSearchSheet;

// Builds the sheet (once; later calls do nothing) and destroys it (program end, tests).
void CreateParamSearchSheet(QWidget* parent);
void DestroyParamSearchSheet();

// "&Ricerca Parametri": fits the current league (a failure is reported and nothing is
// opened), copies every league's analysis and archive, runs the sheet (or `runSheet`, which
// returns true for OK), puts the current league back; without OK every copy is put back;
// with OK each league whose analysis changed has the pools system and the betting data
// recomputed, and a changed archive marks the data modified. Then the current league is
// fitted, the status bar rewritten and, after a change of analysis, the open windows
// refreshed. Returns true when the sheet ended with OK.
bool RunRicercaParametri(QWidget* parent, const std::function<bool()>& runSheet = nullptr);
