#include "ui/search/Globals.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "propagation/ChangePropagation.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/DialogCommon.h"
#include "ui/search/CSheetRicercheMiglioriAnalisi.h"

#include <array>

QPointer<CSheetRicercheMiglioriAnalisi> g_paramSearchSheet;

void CreateParamSearchSheet(QWidget* parent) {
    if (!g_paramSearchSheet) g_paramSearchSheet = new CSheetRicercheMiglioriAnalisi(parent);
}

void DestroyParamSearchSheet() { delete g_paramSearchSheet.data(); }

namespace {

constexpr const char* kFitFailedText = "Impossibile calcolare le stime.\nIl file dei dati potrebbe essere corrotto.";
constexpr unsigned kEstimateHelpId = 113;

struct AnalysisState {
    analysis::AnalysisParameters analysis;
    CArchivio archive;
};

}  // namespace

bool RunRicercaParametri(QWidget* parent, const std::function<bool()>& runSheet) {
    const int r = g_currentLeague;
    const FitOutcome fit = FitLeagueForCommand(r);
    if (NoEstimatesYet(fit)) return false;
    if (fit != FitOutcome::Fitted) {
        platform::messageBox(kFitFailedText, platform::Icon::Exclamation, platform::Buttons::Ok, kEstimateHelpId);
        return false;
    }
    std::array<AnalysisState, kLeagueCount> copies;
    for (int l = 0; l < kLeagueCount; ++l) {
        copies[static_cast<std::size_t>(l)] = {LiveAnalysis(l), g_analysisArchives[static_cast<std::size_t>(l)]};
    }
    bool ok;
    if (runSheet) {
        ok = runSheet();
    } else {
        CreateParamSearchSheet(parent);
        ok = g_paramSearchSheet->exec() == QDialog::Accepted;
    }
    g_currentLeague = static_cast<std::int16_t>(r);

    ChangePropagation& propagation = changePropagation();
    bool analysisChanged = false;
    for (int l = 0; l < kLeagueCount; ++l) {
        const AnalysisState& c = copies[static_cast<std::size_t>(l)];
        if (!ok) {
            SetLiveAnalysis(l, c.analysis);
            g_analysisArchives[static_cast<std::size_t>(l)] = c.archive;
            continue;
        }
        if (LiveAnalysis(l) != c.analysis) {
            propagation.RecomputePoolsSystem();
            propagation.RecomputeBettingData();
            g_dataModified = true;
            analysisChanged = true;
        }
        if (g_analysisArchives[static_cast<std::size_t>(l)] != c.archive) g_dataModified = true;
    }
    propagation.FitModel(r);
    propagation.WriteStatusBar(r);
    if (analysisChanged) {
        g_analysisChanged = true;
        propagation.RefreshOpenWindows();
    }
    return ok;
}
