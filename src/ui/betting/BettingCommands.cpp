#include "ui/betting/BettingCommands.h"

#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Prompt.h"
#include "propagation/LeagueEstimates.h"
#include "ui/betting/CDialogAggiuntaEvento.h"
#include "ui/betting/CDialogImmissioneQuote.h"
#include "ui/betting/CDialogSelezioneScommesse.h"
#include "ui/common/WindowRegistry.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"

std::unique_ptr<ScommessaMgr> g_savedScommessaMgr;
int g_useSavedScommessaMgr = 0;

namespace {

constexpr unsigned kFitHelpId = 113;

// Fits league i for its odds entry; on failure says so and returns false.
bool FitForOddsEntry(int league) {
    const FitOutcome fit = FitLeagueForCommand(league);
    if (fit == FitOutcome::Fitted) return true;
    if (NoEstimatesYet(fit)) return false;
    const std::string buf = platform::Format("Impossibile calcolare le stime del campionato di %s.\nDiminuire le Giornate d'Analisi e/o "
                                             "modificare i valori dei Parametri Avanzati.\n\n(Premere F1 per maggiori informazioni)",
                                             g_leagueNames[static_cast<std::size_t>(league)]);
    platform::messageBox(buf, platform::Icon::Exclamation, platform::Buttons::Ok, kFitHelpId);
    return false;
}

void FitBack(int league) {
    if (IsValidLeague(league)) FitLeague(league);
}

void NoEventMessage() {
    platform::messageBox("Impossibile calcolare le migliori scommesse perche' non e' stato inserito alcun evento!",
                         platform::Icon::Exclamation, platform::Buttons::Ok, kFitHelpId);
}

// Opens the bet-selection window on the entered events: true when it is open.
bool OpenBetSelection(QWidget* parent) {
    return OpenModelessWindow<CDialogSelezioneScommesse>(g_betSelectionWindow, parent) != nullptr;
}

// The end of an odds entry: with events entered, the current league's model back and the
// bet-selection window open on them (the events as they were and the model again when it cannot
// open); with none, the message and the events as they were.
template <class Restore>
void FinishOddsEntry(QWidget* parent, int current, const Restore& restore) {
    if (g_scommessaMgr.eventCount > 0) {
        FitBack(current);
        if (!OpenBetSelection(parent)) {
            restore();
            FitBack(current);
        } else {
            g_dataModified = true;
        }
        return;
    }
    NoEventMessage();
    restore();
}

}  // namespace

void RunImmissioneQuote(QWidget* parent) {
    const ScommessaMgr kept = g_scommessaMgr;
    g_scommessaMgr.Reset();
    const int current = g_currentLeague;
    g_useSavedScommessaMgr = 0;
    auto restore = [&kept] { g_scommessaMgr = kept; };

    CDialogSelezioneCampionati picker(0, parent);
    if (picker.exec() != QDialog::Accepted) {
        restore();
        return;
    }
    if (picker.OddsLoaded()) {
        g_savedScommessaMgr = std::make_unique<ScommessaMgr>(kept);
        g_useSavedScommessaMgr = 1;
        RunModificaQuote(parent);
        return;
    }
    for (int l = 0; l < kLeagueCount; ++l) {
        if (g_scommessaMgr.leagueChosen[static_cast<std::size_t>(l)] != 1) continue;
        if (!FitForOddsEntry(l)) {
            restore();
            return;
        }
        CDialogImmissioneQuote entry(l, nullptr, parent);
        if (entry.exec() != QDialog::Accepted) {
            restore();
            return;
        }
    }
    FinishOddsEntry(parent, current, restore);
}

void RunModificaQuote(QWidget* parent) {
    const ScommessaMgr kept = g_scommessaMgr;
    ScommessaMgr previous = g_scommessaMgr;
    previous.SortEventsByNumber();
    g_scommessaMgr.Reset();
    const int current = g_currentLeague;
    auto restore = [&kept] {
        if (g_useSavedScommessaMgr == 1 && g_savedScommessaMgr) g_scommessaMgr = *g_savedScommessaMgr;
        else g_scommessaMgr = kept;
    };
    struct Leave {
        ~Leave() {
            g_useSavedScommessaMgr = 0;
            g_savedScommessaMgr.reset();
        }
    } leave;

    for (int l = 0; l < kLeagueCount; ++l) {
        if (previous.leagueChosen[static_cast<std::size_t>(l)] != 1) continue;
        g_scommessaMgr.leagueChosen[static_cast<std::size_t>(l)] = 1;
        if (!FitForOddsEntry(l)) {
            g_scommessaMgr = kept;
            return;
        }
        CDialogImmissioneQuote entry(l, &previous, parent);
        if (entry.exec() != QDialog::Accepted) {
            restore();
            return;
        }
    }
    while (g_scommessaMgr.eventCount < kMaxEvents &&
           platform::messageBox("Vuoi aggiungere alla lista un nuovo Evento ?", platform::Icon::Question,
                                platform::Buttons::YesNo) == platform::Answer::Yes) {
        CDialogAggiuntaEvento add(parent);
        add.exec();
    }
    FinishOddsEntry(parent, current, restore);
}

void RunCalcoloScommesse(QWidget* parent) {
    if (g_betSelectionWindow) {
        BringWindowUp(g_betSelectionWindow.data());
        return;
    }
    const ScommessaMgr kept = g_scommessaMgr;
    if (!OpenBetSelection(parent)) g_scommessaMgr = kept;
}
