#include "ui/analysis/Opening.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogConfrontoCopiaAnalisi.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "ui/common/MainWindowServices.h"
#include "ui/analysis/CDialogPronosticiIncontri.h"
#include "ui/common/WindowRegistry.h"

void ShowImpostazioneParametri(QWidget* parent) {
    OpenModelessWindow<CDialogImpostazioneParametri>(g_paramsWindow, parent);
}

void ShowPronosticiIncontri(QWidget* parent) {
    OpenModelessWindow<CDialogPronosticiIncontri>(g_picchettiWindow, parent);
}

void RunConfrontoCopia(QWidget* parent) {
    CDialogSelezioneCampionati picker(2, parent);
    if (picker.exec() != QDialog::Accepted) return;
    const std::array<std::int32_t, kLeagueCount> chosen = picker.ChosenFlags();
    CDialogConfrontoCopiaAnalisi window(&chosen, picker.FirstArchivePosition() != 0 ? 1 : 0, parent);
    window.exec();
}

int RunAdvancedParameters(int mode, analysis::AnalysisParameters& values, CDialogImpostazioneParametri* settings) {
    CDialogParametriAvanzati dialog(mode, &values, settings, settings ? static_cast<QWidget*>(settings) : MainWindowWidget());
    return dialog.exec();
}

void CompareWithCurrent(int league, const CAnalisi& other, const std::string& caption) {
    if (!IsValidLeague(league)) return;
    CDialogConfrontoAnalisi dialog(MainWindowWidget());
    dialog.caption = caption;
    dialog.first = LiveAnalysis(league);
    dialog.second = other.Parameters();
    dialog.exec();
}
