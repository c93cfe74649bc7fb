#pragma once
// What the main window asks of the estimate engine: building the 19 league models at
// start-up, fitting a league's model, and the texts of the status bar.

#include <string>

// The league's model after a refit.
enum class FitOutcome {
    Fitted,         // the estimates can be computed
    NoData,         // the league holds no match: nothing to estimate
    TooFewMatches,  // fewer matches than one full season, and no fit on them even after a
                    // reset of the analysis: no estimates yet, and no sign of damaged data
    Failed,         // the fit failed (the data may be damaged)
};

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

// Shown in status pane 1, after the league's name, for a league whose matches are too few to
// be fitted (FitOutcome::TooFewMatches); pane 2 is blank then.
inline constexpr const char* kTooFewMatchesStatusText =
    "Incontri insufficienti per le stime: serve almeno una stagione completa di risultati.";
// The same, as the message shown once when matches are entered, and as the message of the
// windows that estimate matches.
inline constexpr const char* kTooFewMatchesMessageText =
    "Gli incontri inseriti non bastano ancora per calcolare le stime.\nLe stime saranno "
    "disponibili quando il campionato conterra' almeno una stagione completa di risultati.";

// True when the league's match list holds at least one match (separators not counted).
bool LeagueHasData(int league);

// True when the history the league's model uses (cut-off honoured) holds matches, but fewer
// than one full season of the teams of its latest season (every team meeting every other at
// home and away: n x (n - 1) matches). A league entered by hand is in that state until its
// first season is complete; a failed fit is then no sign of damaged data.
bool LeagueHasTooFewMatches(int league);

// Builds the 19 models and re-measures every league's archived analyses. 0, or -1 when a
// model cannot be built.
int BuildModelsAndRecomputeArchives();

// Prepare, ScanMatches and FitPlanes on the league's model: 0, or -1 when the fit fails (or
// the league holds no match).
int FitLeague(int league);
// Resets the league's current analysis and fits again: 0 or -1.
int ResetLeagueAnalysis(int league);
// The fit every caller runs, without messages: NoData for a league without matches; for a
// league with too few matches whose fit fails, the analysis is reset and fitted again:
// Fitted or TooFewMatches; otherwise Fitted or Failed (the caller reports a failure).
FitOutcome FitLeagueEstimates(int league);
// For a window that needs the league's estimates: nullptr when its model is fitted, else the
// message that says why there are none (no data, too few matches, a failed fit).
const char* MissingEstimatesText(int league);

// What every command that needs a league's estimates asks first, so that a league without
// estimates yet is told as the status bar tells it. The league is fitted as for the status bar
// (FitLeagueEstimates). A league without matches, or with too few to be fitted, gets one calm
// message (information icon, NoEstimatesYetText) and the command does not run; Fitted lets it
// go on, and Failed (a failed fit on enough matches) is reported by the command in its words.
FitOutcome FitLeagueForCommand(int league);
// No match, or too few: the outcomes that FitLeagueForCommand tells calmly.
inline bool NoEstimatesYet(FitOutcome outcome) {
    return outcome == FitOutcome::NoData || outcome == FitOutcome::TooFewMatches;
}
// That message: the league's name, then kNoDataMessageText or kTooFewMatchesMessageText; empty
// for Fitted and Failed.
std::string NoEstimatesYetText(int league, FitOutcome outcome);

// The two status texts of a league whose model has just been fitted (or has failed to be).
struct StatusTexts {
    std::string precision;  // pane 1
    std::string archive;    // pane 2
};
StatusTexts BuildStatusTexts(int league);

// One decimal, C locale ("%.1f").
std::string FormatOneDecimal(double value);
