#pragma once
// What the main window asks of the estimate engine: building the 19 league models at
// start-up, fitting a league's model, and the texts of the status bar.

#include <string>

// Shown in status pane 1 after a league switch whose fit fails.
inline constexpr const char* kFitFailedStatusText =
    "Impossibile calcolare le stime. Modificare i valori dei parametri.";
// Shown in status pane 1, after the league's name, for a league whose files hold no match
// (Serie C1 and Serie C2 are shipped without results); pane 2 is blank then.
inline constexpr const char* kNoDataStatusText =
    "Nessun dato disponibile: il campionato non contiene alcun incontro.";
// The same, as a message of the windows that estimate matches.
inline constexpr const char* kNoDataMessageText =
    "Nessun dato disponibile per questo campionato.\nInserire prima i risultati degli incontri.";

// True when the league's match list holds at least one match (separators not counted).
bool LeagueHasData(int league);

// Builds the 19 models and re-measures every league's archived analyses. 0, or -1 when a
// model cannot be built.
int BuildModelsAndRecomputeArchives();

// Prepare, ScanMatches and FitPlanes on the league's model: 0, or -1 when the fit fails (or
// the league holds no match).
int FitLeague(int league);
// Resets the league's current analysis and fits again: 0 or -1.
int ResetLeagueAnalysis(int league);

// The two status texts of a league whose model has just been fitted.
struct StatusTexts {
    std::string precision;  // pane 1
    std::string archive;    // pane 2
};
StatusTexts BuildStatusTexts(int league);

// One decimal, C locale ("%.1f").
std::string FormatOneDecimal(double value);
