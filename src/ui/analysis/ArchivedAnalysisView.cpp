/*
 * Writes an archived analysis into the labels a window hands over, or resets them to dashes when
 * there is none to show, reusing the text functions of the analysis windows.
 */
#include "ui/analysis/ArchivedAnalysisView.h"

#include "platform/Format.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/common/DialogCommon.h"

#include <QLabel>
#include <QLineEdit>

// The pointers are used untested, so the window must have created all six controls first.
void FillArchivedAnalysisFields(const ArchivedAnalysisFields& f, const CAnalisi& a) {
    f.days->setText(QString::number(a.formWindow));
    f.weights->setText(FromLatin1(WeightsText(a.formWindow, a.weights)));
    f.separate->setText(a.advanced.separateHomeAway ? QStringLiteral("SI") : QStringLiteral("NO"));
    f.precision->setText(FromLatin1(PrecisionOnlyText(a.precision1, a.precisionX, a.precision2)));
    f.usage->setText(FromLatin1(DataUsageText(a.dataUsage, a.advanced.seasonsIncluded)));
    f.title->setText(FromLatin1(a.title));
}

void ClearArchivedAnalysisFields(const ArchivedAnalysisFields& f) {
    for (QLabel* l : {f.days, f.weights, f.separate, f.precision, f.usage}) l->setText(QStringLiteral("-"));
    f.title->clear();
}

// Numbers are printed as given: 3 and 12 make "3 DI 12".
QString ArchivePositionText(int shown, int count) { return FromLatin1(platform::Format("%d DI %d", shown, count)); }
