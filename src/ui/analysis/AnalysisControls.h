#pragma once
// Controls the analysis windows build alike: the label of a "PRECISIONE STIME" group, the
// read-only line of an analysis' title, the captioned rows of an analysis' figures, and the
// button row of the windows that edit the current analysis.

#include <array>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The label that shows the precision of the estimates: centred, wrapping, at least
// `minHeight` high.
QLabel* PrecisionValueLabel(const char* name, int minHeight, QWidget* parent);

// The read-only, centred line that shows the title of an analysis.
QLineEdit* AnalysisTitleLine(const char* name, QWidget* parent);

// Lays out the figures of an analysis in `grid`, one a row from `row` on, each beside its
// caption ("Giornate d'Analisi:", "Percentuali d'Importanza:", "Mantiene separate Casa e
// Trasferta:", "Precisione:", "Dati Usati:"); the captions are made in `parent`. Returns the
// row after the last.
int AddAnalysisFigureRows(QGridLayout* grid, int row, const std::array<QLabel*, 5>& figures, QWidget* parent);

// "&Allinea" on the left, "&OK" and the cancel button on the right.
QHBoxLayout* AllineaOkCancelRow(QPushButton* allinea, QPushButton* ok, QPushButton* cancel);
