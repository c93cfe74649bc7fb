#include "ui/pools/Globals.h"

#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "pools/Globals.h"
#include "pools/LeagueEstimateSource.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/common/SessionWindows.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/CSheetCondizioni.h"

#include <array>

QPointer<CSheetCondizioni> g_conditionsSheet;
std::string g_selectedPrediction;

namespace {

LeagueEstimateSource g_leagueSource;
EstimateSource* g_installedSource = nullptr;

constexpr unsigned kEstimateHelpId = 113;
// The steps of a new coupon (one league after another) open in one place, with one size.
constexpr const char* kNewCouponPlace = "NuovaSchedina";
constexpr const char* kWindowOpen =
    "Attualmente è aperta la finestra del sistema per il totocalcio.\nSe si vuole procedere nella "
    "creazione di una nuova schedina, prima bisogna chiudere tale finestra.";

}  // namespace

EstimateSource& PoolsEstimateSource() { return g_installedSource ? *g_installedSource : g_leagueSource; }
void SetPoolsEstimateSource(EstimateSource* source) { g_installedSource = source; }

void SetConditionedN1Flag(int flag) {
    g_currentConditions.cur.reduceN1 = flag ? 1 : 0;
    SyncConditionedN1Flag();
}

void SyncConditionedN1Flag() { g_currentCoupon.ReducedSystem().SetN1Flag(g_currentConditions.cur.reduceN1); }

void CreateConditionsSheet(QWidget* parent) {
    if (!g_conditionsSheet) g_conditionsSheet = new CSheetCondizioni(parent);
}

void DestroyConditionsSheet() { delete g_conditionsSheet.data(); }

void ShowSistemaIntegrale(QWidget* parent) {
    OpenModelessWindow<CDialogPropostaSistema>(g_systemProposalWindow, parent);
}

bool RunNuovaSchedina(QWidget* parent) {
    if (g_systemProposalWindow) {
        Warn(kWindowOpen);
        BringWindowUp(g_systemProposalWindow.data());
        return false;
    }
    EstimateSource& source = PoolsEstimateSource();
    g_currentCoupon.SaveBackup();
    g_currentConditions.SaveBackup();
    const int remembered = g_currentLeague;
    const auto backToRemembered = [&] {
        g_currentLeague = static_cast<std::int16_t>(remembered);
        source.RebuildModel(remembered);
    };
    const auto cancel = [&] {
        g_currentCoupon.RestoreBackup();
        g_currentConditions.RestoreBackup();
        backToRemembered();
        return false;
    };
    const auto cannotFit = [](int league) {
        const std::string text = platform::Format("Impossibile calcolare le stime del campionato di %s.\nDiminuire le Giornate d'Analisi e/o "
                                                  "modificare i valori dei Parametri Avanzati.\n\n(Premere F1 per maggiori informazioni)",
                                                  g_leagueNames[static_cast<std::size_t>(league)]);
        platform::messageBox(text, platform::Icon::Exclamation, platform::Buttons::Ok, kEstimateHelpId);
    };
    g_currentCoupon.Reset();
    g_currentConditions.Reset();

    std::array<bool, 4> prepared{};
    int k = 0;
    bool forward = true;
    while (k >= 0 && k < 4 && g_currentCoupon.FirstUnestimatedMatch() < Schedina::kMatches) {
        // A league without matches (Serie C1 and C2 come empty) has nothing to offer: the
        // command passes on to the next league in the direction the user moves.
        if (!LeagueHasData(k)) {
            k += forward ? 1 : -1;
            if (k < 0) { k = 0; forward = true; }
            continue;
        }
        if (!prepared[static_cast<std::size_t>(k)]) {
            if (source.RebuildModel(k) != 0) {
                // Too few matches to be fitted yet (a league entered by hand) is no fault of
                // the analysis: the league is passed over as one without data, with a word.
                if (LeagueHasTooFewMatches(k)) {
                    platform::messageBox(NoEstimatesYetText(k, FitOutcome::TooFewMatches), platform::Icon::Information);
                    k += forward ? 1 : -1;
                    if (k < 0) { k = 0; forward = true; }
                    continue;
                }
                cannotFit(k);
                return cancel();
            }
            prepared[static_cast<std::size_t>(k)] = true;
        }
        CDialogNuovaSchedinaIncontri dialog(k, parent);
        SessionWindows::SetPlacementKey(&dialog, kNewCouponPlace);
        if (dialog.exec() != QDialog::Accepted) return cancel();
        forward = dialog.BackFlag() == 0;
        k += forward ? 1 : -1;
    }
    if (g_currentCoupon.FirstUnestimatedMatch() < Schedina::kMatches) {
        g_currentLeague = kSerieA;
        if (source.RebuildModel(kSerieA) != 0) {
            cannotFit(kSerieA);
            return cancel();
        }
        CDialogNuovaSchedinaAltriIncontri dialog(parent);
        SessionWindows::SetPlacementKey(&dialog, kNewCouponPlace);
        if (dialog.exec() != QDialog::Accepted) return cancel();
    }
    backToRemembered();
    const std::int16_t wasCleared = g_poolsSystemCleared;
    g_poolsSystemCleared = 0;
    g_dataModified = true;
    if (!OpenModelessWindow<CDialogPropostaSistema>(g_systemProposalWindow, MainWindowWidget())) {
        g_poolsSystemCleared = wasCleared;
        return cancel();
    }
    if (MainWindowServices* m = mainWindow()) m->UpdateActions();
    return true;
}
