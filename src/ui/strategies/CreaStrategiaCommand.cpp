/*
 * Passes one local strategy by address through three dialogs, each run to its end in its own block
 * so that it is destroyed before the next is built. The globals change only after the last one is
 * accepted, so an early return has nothing to undo.
 */
#include "ui/strategies/CreaStrategiaCommand.h"

#include "leaguedata/Globals.h"
#include "strategies/CStrategiaDesc.h"
#include "strategies/Globals.h"
#include "ui/common/SessionWindows.h"
#include "ui/strategies/CDialogCreazioneGiocate.h"
#include "ui/strategies/CDialogNomeDescrizioneStrategia.h"
#include "ui/strategies/CDialogSceltaEventi.h"

namespace {
// The three steps of the wizard open in one place, with one size.
constexpr const char* kWizardPlace = "CreaStrategia";
}  // namespace

bool RunCreaStrategia(QWidget* parent) {
    CStrategiaDesc strategy;
    // The counter is only read here; a cancelled run leaves it alone and the next run gets the
    // same number.
    strategy.number = g_nextStrategyId;
    {
        CDialogSceltaEventi events(&strategy, parent);
        SessionWindows::SetPlacementKey(&events, kWizardPlace);
        if (events.exec() != QDialog::Accepted) return false;
    }
    {
        CDialogCreazioneGiocate plays(&strategy, parent);
        SessionWindows::SetPlacementKey(&plays, kWizardPlace);
        if (plays.exec() != QDialog::Accepted) return false;
    }
    {
        CDialogNomeDescrizioneStrategia name(&strategy, CDialogNomeDescrizioneStrategia::kWizard, 0, parent);
        SessionWindows::SetPlacementKey(&name, kWizardPlace);
        if (name.exec() != QDialog::Accepted) return false;
    }
    g_strategies.push_back(strategy);
    ++g_nextStrategyId;
    g_dataModified = true;
    return true;
}
