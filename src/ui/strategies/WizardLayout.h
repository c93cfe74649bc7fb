#pragma once
// What the three steps of the strategy wizard share: the window title, the heading of a step and
// the row of buttons below it.

class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// Title of the three steps.
inline constexpr const char* kStrategyWizardTitle = "Quotix - Wizard di Creazione Strategia";

// The heading of a step: centred, in bold, a fifth larger than the window's font.
QLabel* WizardHeading(const QString& text, QWidget* parent);

// The buttons below a step: its two own buttons on the left, "&Prosegui >>" and "&Cancella" on
// the right.
QHBoxLayout* WizardButtonRow(QPushButton* first, QPushButton* second, QPushButton* proceed, QPushButton* cancel);
