#include "ui/analysis/Opening.h"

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

int RunAdvancedParameters(int mode, analysis::AnalysisParameters& values, CDialogImpostazioneParametri* settings) {
    CDialogParametriAvanzati dialog(mode, &values, settings, settings ? static_cast<QWidget*>(settings) : MainWindowWidget());
    return dialog.exec();
}

void CompareWithCurrent(int, const CAnalisi&, const std::string&) {}
