#pragma once
// What the pages of the conditions sheet build alike: the conditions they edit, the sunken
// value cells, the spins and the "Attiva :" / "Disattiva :" pair.

#include <QSpinBox>
#include <QString>
#include <Qt>

struct InsiemeCondizioni;
class QLabel;
class QLayout;
class QRadioButton;
class QWidget;

namespace conditionwidgets {

// The current conditions of the conditioned system, which the pages edit in place.
InsiemeCondizioni& Cond();

// A sunken panel that shows a value (object name `name`, at least `width` pixels wide).
QLabel* Cell(QWidget* parent, const QString& name, int width, Qt::Alignment align = Qt::AlignCenter);
// A centred spin lo .. hi in steps of 1, object name `name`.
QSpinBox* NewSpin(QWidget* parent, const char* name, int lo, int hi);
// Value and range set without the spin's signals.
void SetSpin(QSpinBox* s, int value);
void SetSpinRange(QSpinBox* s, int lo, int hi);
// The "Attiva :" (radioAttiva) and "Disattiva :" (radioDisattiva) radio buttons in a row, added to `into`.
void Radios(QWidget* parent, QRadioButton*& on, QRadioButton*& off, QLayout* into);

// A spin over letters 'A'..'Z' held as their character codes.
class LetterSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
protected:
    QString textFromValue(int v) const override { return QString(QChar(v)); }
    int valueFromText(const QString& t) const override { return t.isEmpty() ? value() : t.at(0).toUpper().unicode(); }
    QValidator::State validate(QString& t, int&) const override {
        if (t.isEmpty()) return QValidator::Intermediate;
        const int v = t.at(0).toUpper().unicode();
        return t.size() == 1 && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
    }
};

}  // namespace conditionwidgets
