/*
 * Collects seven numbers in text fields and turns them into search limits. The constructor builds
 * the fields from two parallel tables, and Limits reads them back by index through Value and
 * TypedNumber. Nothing is checked on OK: a text that gives no usable number simply counts as 0.
 */
#include "ui/strategies/CDialogRicercaUnica.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "ui/common/DialogCommon.h"

float TypedNumber(const QString& text) {
    // The bytes stay in a named variable because strtod reads through a pointer into them.
    const QByteArray bytes = text.trimmed().toLatin1();
    // The end pointer is not asked for, so text after the number is ignored: "12abc" gives 12.
    const double v = std::strtod(bytes.constData(), nullptr);
    // A limit is a small number; anything else (infinity, not a number, huge) is no limit typed.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return 0.0f;
    // The bound above keeps the value well within the range of a float.
    return static_cast<float>(v);
}

CDialogRicercaUnica::CDialogRicercaUnica(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Impostazione parametri ricerca unica"));
    setObjectName(QStringLiteral("CDialogRicercaUnica"));
    // The position in this table is the field's index. kNames must keep the same order, and so
    // must the arguments in Limits; a swap would put a typed value under the wrong limit.
    static const char* kLabels[kFieldCount] = {"Prob. min '1' [0/100] ?", "Prob. max 'X' [0/100] ?",
                                               "Prob. max '2' [0/100] ?", "Equita' min [-100/100] ?",
                                               "Equita' max [-100/100] ?", "Quota min ?", "Quota max ?"};
    static const char* kNames[kFieldCount] = {"minP1", "maxPX", "maxP2", "minEq", "maxEq", "minOdds", "maxOdds"};
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    for (int i = 0; i < kFieldCount; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(kNames[i]));
        field->setMaxLength(12);
        field->setFixedWidth(90);
        fields_[static_cast<std::size_t>(i)] = field;
        form->addRow(QString::fromLatin1(kLabels[i]), field);
    }
    auto* ok = Button("OK", "ok", this);
    auto* annulla = Button("Annulla", "annulla", this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(annulla);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

float CDialogRicercaUnica::Value(int i) const { return TypedNumber(fields_[static_cast<std::size_t>(i)]->text()); }

// The values are handed over as typed, with percentages still in percent.
SearchLimits CDialogRicercaUnica::Limits() const {
    return SingleSearchLimits(Value(0), Value(1), Value(2), Value(3), Value(4), Value(5), Value(6));
}
