#pragma once
// The analysis windows as the main window's menus and the other windows open them.

#include "analysis/CAnalisi.h"
#include "analysis/EstimateEngine.h"

#include <string>

class QWidget;
class CDialogImpostazioneParametri;

// "A&nalisi" > "&Impostazione Parametri": opens the analysis settings window, or reloads the
// open one, on the current league.
void ShowImpostazioneParametri(QWidget* parent);

// "A&nalisi" > "Calcolo &Picchetti": opens the single-match estimate window, or refreshes the
// open one.
void ShowPronosticiIncontri(QWidget* parent);

// "A&nalisi" > "C&onfronto e Copia Analisi tra Campionati": the championship picker, then the
// cross-league window on the chosen leagues.
void RunConfrontoCopia(QWidget* parent);

// The advanced parameters window, modal, on `values` (mode 0 edits them live on the current
// league and leaves the edited values after OK, the values at entry after Cancel; any other
// mode only shows them). `settings` is the settings window the edit mode runs over, or null.
int RunAdvancedParameters(int mode, analysis::AnalysisParameters& values, CDialogImpostazioneParametri* settings);

// The comparison window between the current analysis of `league` and `other`.
void CompareWithCurrent(int league, const CAnalisi& other, const std::string& caption);
