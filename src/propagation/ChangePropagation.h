#pragma once
// What a change of a league's data or of its current analysis brings about in the rest of
// the program, in one place: the pools system and the betting data are cleared (or brought
// up to date), the league's archived analyses re-measured, its model refitted, the status bar
// rewritten and the open windows refreshed. Every window that changes league data or an
// analysis calls one of the sequences below and never repeats them itself.
//
// The sequences are made of steps. The default steps run the engines; the two steps that
// belong to the windows (the main window's status bar and the open modeless windows) do
// nothing here: the windows install a ChangePropagation of their own that does them
// (ui/common), and tests install one that records the steps. Messages go through
// platform::Prompt.

#include "leaguedata/Globals.h"
#include "propagation/LeagueEstimates.h"

#include <array>
#include <string>


// The two warnings of a change of league data that clears the pools system and the betting
// data.
struct ClearWarnings {
    std::string pools;
    std::string betting;
};
// New results or a new season.
extern const ClearWarnings kNewDataWarnings;
// A cut-off set on the last match of the historical archive.
extern const ClearWarnings kCutoffWarnings;

class ChangePropagation {
public:
    virtual ~ChangePropagation() = default;

    // --- The sequences.

    // The league's data changed (matches appended, a new season, a cut-off, a data update):
    // the pools system and the betting data are cleared with `warnings`, the archive
    // re-measured, the model refitted, g_matchesChanged set, the status bar rewritten and the
    // open windows refreshed. The caller has stored the data and set g_dataModified. When the
    // league is left with too few matches to be fitted, kTooFewMatchesMessageText is shown,
    // once until the league can be fitted again (or has no match).
    FitOutcome LeagueDataChanged(int league, const ClearWarnings& warnings);
    // The refit, status bar and refresh of LeagueDataChanged alone, for a second try after a
    // failed fit.
    FitOutcome RetryLeagueFit(int league);
    // The current analysis of `league` changed: the model is refitted, the pools system and
    // the betting data (unless the bet-selection window is open) are brought up to date with
    // the new estimates (each clears itself with its own message when it cannot be),
    // g_analysisChanged and g_dataModified are set, the status bar rewritten and the open
    // windows refreshed.
    FitOutcome AnalysisChanged(int league);
    // The league is recomputed as it stands (the current league after a switch, which set
    // g_leagueSwitched): refit, status bar, and the open windows unless the fit failed.
    FitOutcome RecomputeLeague(int league);

    // --- The steps.

    // Clears the pools system and its conditions, showing `warning` first unless the system
    // is already marked cleared.
    virtual void ClearPoolsSystem(const std::string& warning);
    // Clears the betting data, showing `warning` first when they hold events.
    virtual void ClearBettingData(const std::string& warning);
    // Re-measures the precisions of the league's archived analyses.
    virtual void RecomputeArchive(int league);
    // Prepares, scans and fits the league's model (g_currentLeague is not touched).
    virtual FitOutcome FitModel(int league);
    // Re-estimates the pools coupon with the current analyses and sets its reduction back to
    // the N-1 reduction (the tables of the range chosen before may not exist for its new
    // signs); re-estimates the betting events.
    virtual void RecomputePoolsSystem();
    virtual void RecomputeBettingData();
    // Whether the bet-selection window is open (never, here): it re-estimates the betting
    // events in its own refresh, so an analysis change leaves them to it.
    virtual bool BetSelectionWindowOpen() const;
    // Rewrites the main window's status bar for the league (nothing here).
    virtual void WriteStatusBar(int league);
    // Makes every open modeless window recompute itself and clears the change flags (here:
    // only clears the flags).
    virtual void RefreshOpenWindows();

private:
    // Leagues told that their matches are too few for estimates.
    std::array<bool, kLeagueCount> toldTooFewMatches_{};
};

// The installed propagation (the engines' own when none is installed).
ChangePropagation& changePropagation();
// nullptr puts back the engines' own.
void setChangePropagation(ChangePropagation* propagation);
