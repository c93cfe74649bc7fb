#pragma once
// The fields in which the "ARCHIVIO ANALISI" groups show an archived analysis: the window that
// searches from the current analysis, the one that searches in the archives and the page that
// sends analyses. Each window lays them out its own way; what they show is written here once.

#include "analysis/CArchivio.h"

#include <QString>

class QLabel;
class QLineEdit;

struct ArchivedAnalysisFields {
    QLabel* days;       // "Giornate d'Analisi:"
    QLabel* weights;    // "Percentuali d'Importanza:"
    QLabel* separate;   // "Mantiene separate Casa e Trasferta:"
    QLabel* precision;  // "Precisione:"
    QLabel* usage;      // "Dati Usati:"
    QLineEdit* title;
};

// Fills the fields with the figures and the title of `a` (the title's cursor is left where
// setText puts it).
void FillArchivedAnalysisFields(const ArchivedAnalysisFields& f, const CAnalisi& a);
// Shows no analysis: "-" in every figure, an empty title.
void ClearArchivedAnalysisFields(const ArchivedAnalysisFields& f);
// "<shown> DI <count>": the place of the shown analysis in its archive.
QString ArchivePositionText(int shown, int count);
