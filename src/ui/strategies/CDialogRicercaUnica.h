#pragma once
// The single search: seven typed limits that replace the sweep of step 2 by one evaluation.
// Probabilities and equities are typed in percent, odds as they are; an empty or non-numeric
// text reads as 0.

#include <QDialog>

#include <array>

#include "strategies/RicercaStrategie.h"

class QLineEdit;

class CDialogRicercaUnica : public QDialog {
    Q_OBJECT
public:
    explicit CDialogRicercaUnica(QWidget* parent = nullptr);

    // The fields in order: min '1', max 'X', max '2', min equity, max equity, min odds, max odds.
    static constexpr int kFieldCount = 7;
    QLineEdit* Field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
    // The number a field holds (0 when empty or not a number).
    float Value(int i) const;
    // The search limits of the typed values.
    SearchLimits Limits() const;

private:
    std::array<QLineEdit*, kFieldCount> fields_{};
};

// The number at the start of a typed text, as the C library reads it ("12,5" reads 12); 0 for
// an empty text, one that does not start with a number, or one too large to be a limit.
float TypedNumber(const QString& text);
