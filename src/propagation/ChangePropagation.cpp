/*
 * Carries a change in a league's data or analysis through everything computed from it: archive
 * precisions, fitted estimates, the pools system, betting data and open windows. New match data
 * discards the pools and betting results, while an analysis change recomputes them in place. Both
 * paths refit the league first or on the way, then raise global change flags that the window
 * refresh consumes. Callers reach the active instance through an accessor that falls back to a
 * built-in one.
 */
#include "propagation/ChangePropagation.h"

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Prompt.h"
#include "pools/Globals.h"
#include "pools/LeagueEstimateSource.h"
#include "propagation/LeagueEstimates.h"

const ClearWarnings kNewDataWarnings{
    "L'inserimento di nuovi dati rende necessaria la cancellazione del Sistema per il Totocalcio",
    "L'inserimento di nuovi dati rende necessaria la cancellazione delle informazioni relative "
    "alle scommesse sportive"};

const ClearWarnings kCutoffWarnings{
    "L'inserimento di un filtro sull'ultimo incontro rende necessaria la cancellazione del "
    "Sistema per il Totocalcio",
    "L'inserimento di un filtro sull'ultimo incontro rende necessaria la cancellazione dei dati "
    "sulle scommesse sportive"};

FitOutcome ChangePropagation::LeagueDataChanged(int league, const ClearWarnings& warnings) {
    if (!IsValidLeague(league)) return FitOutcome::Failed;
    ClearPoolsSystem(warnings.pools);
    ClearBettingData(warnings.betting);
    RecomputeArchive(league);
    const FitOutcome outcome = RetryLeagueFit(league);
    // Remembered per league so that repeated edits show the message once. With outcomes
    // TooFewMatches, TooFewMatches, Fitted, TooFewMatches, it appears on the first and fourth. Any
    // outcome not tested here, such as Failed, leaves the flag as it was.
    bool& told = toldTooFewMatches_[static_cast<std::size_t>(league)];
    if (outcome == FitOutcome::TooFewMatches && !told) {
        told = true;
        platform::messageBox(kTooFewMatchesMessageText, platform::Icon::Information);
    } else if (outcome == FitOutcome::Fitted || outcome == FitOutcome::NoData) {
        told = false;
    }
    return outcome;
}

FitOutcome ChangePropagation::RetryLeagueFit(int league) {
    if (!IsValidLeague(league)) return FitOutcome::Failed;
    const FitOutcome outcome = FitModel(league);
    WriteStatusBar(league);
    // Must be set before the refresh, which resets it.
    g_matchesChanged = true;
    RefreshOpenWindows();
    return outcome;
}

FitOutcome ChangePropagation::AnalysisChanged(int league) {
    if (!IsValidLeague(league)) return FitOutcome::Failed;
    const FitOutcome outcome = FitModel(league);
    g_analysisChanged = true;
    g_dataModified = true;
    // Runs after the fit so that the coupon and bets are rebuilt from the new estimates.
    RecomputePoolsSystem();
    if (!BetSelectionWindowOpen()) RecomputeBettingData();
    WriteStatusBar(league);
    RefreshOpenWindows();
    return outcome;
}

FitOutcome ChangePropagation::RecomputeLeague(int league) {
    if (!IsValidLeague(league)) return FitOutcome::Failed;
    const FitOutcome outcome = FitModel(league);
    WriteStatusBar(league);
    // A failed fit keeps the open windows as they are: they show the previous league until
    // the estimates can be computed again.
    if (outcome != FitOutcome::Failed) RefreshOpenWindows();
    return outcome;
}

void ChangePropagation::ClearPoolsSystem(const std::string& warning) {
    // Nonzero means already cleared, so a second call resets again without warning.
    if (g_poolsSystemCleared == 0) platform::messageBox(warning);
    g_poolsSystemCleared = 1;
    g_currentCoupon.Reset();
    g_currentConditions.Reset();
}

void ChangePropagation::ClearBettingData(const std::string& warning) {
    // The event count must be read before Reset for the warning to depend on existing bets.
    if (g_scommessaMgr.eventCount > 0) platform::messageBox(warning);
    g_scommessaMgr.Reset();
}

void ChangePropagation::RecomputeArchive(int league) {
    if (!IsValidLeague(league)) return;
    g_analysisArchives[static_cast<std::size_t>(league)].RecomputePrecisions(!LeagueHasTooFewMatches(league));
}

FitOutcome ChangePropagation::FitModel(int league) {
    return FitLeagueEstimates(league);
}

void ChangePropagation::RecomputePoolsSystem() {
    // A cleared system has no coupon to rebuild, so it stays empty after an analysis change.
    if (g_poolsSystemCleared != 0) return;
    LeagueEstimateSource source;
    g_currentCoupon.Recompute(source, true, false, g_currentConditions);
    g_currentCoupon.SetReductionChoice(-1, -1);
}

void ChangePropagation::RecomputeBettingData() {
    if (g_scommessaMgr.eventCount > 0) g_scommessaMgr.RecomputeEstimates();
}

bool ChangePropagation::BetSelectionWindowOpen() const { return false; }

void ChangePropagation::WriteStatusBar(int) {}

void ChangePropagation::RefreshOpenWindows() {
    // Consumes the three change flags; g_dataModified is left set.
    g_matchesChanged = g_analysisChanged = g_leagueSwitched = false;
}

namespace {
ChangePropagation g_enginePropagation;
ChangePropagation* g_installedPropagation = nullptr;
}  // namespace

ChangePropagation& changePropagation() {
    // Passing null to setChangePropagation restores the built-in instance. Only the raw pointer is
    // kept, so an installed object must outlive its use here.
    return g_installedPropagation ? *g_installedPropagation : g_enginePropagation;
}

void setChangePropagation(ChangePropagation* propagation) { g_installedPropagation = propagation; }
