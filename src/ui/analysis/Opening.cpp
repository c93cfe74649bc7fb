#include "ui/analysis/Opening.h"

#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/CDialogPronosticiIncontri.h"
#include "ui/common/WindowRegistry.h"

void ShowImpostazioneParametri(QWidget* parent) {
    OpenModelessWindow<CDialogImpostazioneParametri>(g_paramsWindow, parent);
}

void ShowPronosticiIncontri(QWidget* parent) {
    OpenModelessWindow<CDialogPronosticiIncontri>(g_picchettiWindow, parent);
}

int RunAdvancedParameters(int, analysis::AnalysisParameters&, CDialogImpostazioneParametri*) { return 0; }

void CompareWithCurrent(int, const CAnalisi&, const std::string&) {}
