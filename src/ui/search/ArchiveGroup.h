#pragma once
// The "ARCHIVIO ANALISI" groups of the two search pages: the labels that show the figures of
// the archived analysis, each on its row beside its caption, and the read-only title under
// them. Each page has its own order of rows and its own buttons; what the fields show is
// written by ui/analysis/ArchivedAnalysisView.

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

struct ArchiveFigureRow {
    const char* caption;  // "Giornate d'Analisi:", in UTF-8
    QLabel* value;
};

// The title of the shown analysis: read only, named "archiveTitle".
QLineEdit* ArchiveTitleEdit(QWidget* parent);
// Lays `rows` out in `grid` from `row` on: the caption (made here, in the grid's widget) in
// column 0, the value over the three columns after it. Returns the first row after them.
int LayOutArchiveFigures(QGridLayout* grid, std::initializer_list<ArchiveFigureRow> rows, int row);
