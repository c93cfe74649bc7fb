#include "ui/analysis/Opening.h"

#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/common/WindowRegistry.h"

void ShowImpostazioneParametri(QWidget* parent) {
    OpenModelessWindow<CDialogImpostazioneParametri>(g_paramsWindow, parent);
}

int RunAdvancedParameters(int, analysis::AnalysisParameters&, CDialogImpostazioneParametri*) { return 0; }

void CompareWithCurrent(int, const CAnalisi&, const std::string&) {}
