/*
 * Edits three percentages of the current coupon on a private copy in values_, which reaches the
 * coupon only on OK. The constructor reads the coupon's fractions as percents, builds a label and
 * a spin for each row of kRows, fills them and only then connects the signals. From there a spin
 * change goes through OnVScroll into values_ and the label, and accept() divides by 100 and writes
 * back to g_currentCoupon. kRows, values_, shown_ and spins_ share one index, the Value enum.
 */
#include "ui/pools/CDialogParametriSistemaBase.h"

#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr unsigned kHelpId = 131317;

struct Row {
    const char* label;
    const char* explanation;
    const char* spinName;
    const char* shownName;
    const char* tip;
    const char* format;
};
// The order must follow the Value enum, since the row number is also the index into the value
// arrays. The format receives a percent, not a fraction: 35 is shown as "35%", a bonus of 5 as
// "+5%".
constexpr Row kRows[CDialogParametriSistemaBase::kValues] = {
    {"PROBABILITA' MINIMA DI OGNI SEGNO :",
     "( Un pronostico con probabilita' pari o maggiore a tale limite verra' inserito nel sistema base )",
     "spinSogliaSegno", "valoreSogliaSegno", "Imposta la probabilita' minima per inserire un segno in schedina", "%.0f%%"},
    {"PROBABILITA' MINIMA PER UNA FISSA :",
     "( Valore minimo di probabilita' affinche' un pronostico possa diventare una fissa )", "spinSogliaFissa",
     "valoreSogliaFissa", "Imposta la probabilita' minima perche' un segno possa essere una fissa in schedina", "%.0f%%"},
    {"PROBABILITA' BONUS PER SEGNI '2' IN SCHEDINA :",
     "( Valore da aggiungere alle probabilita' dei segni '2' per calibrare il numero di vittorie in trasferta )",
     "spinBonusDue", "valoreBonusDue", "Imposta un bonus per incrementare la probabilita' di includere segni '2' in schedina",
     "+%.0f%%"},
};

// F1 opens the settings' help page.
class HelpFilter : public QObject {
public:
    using QObject::QObject;
protected:
    // The filter sits on the dialog itself, so it sees an F1 that the focused child has left
    // unhandled and Qt has passed up. Returning true ends the key's journey here; other events go
    // to the base class.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            platform::help().show(kHelpId);
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

CDialogParametriSistemaBase::CDialogParametriSistemaBase(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogParametriSistemaBase"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Impostazione parametri per il sistema base"));
    // The coupon keeps fractions and the dialog works in percents: 0.35 becomes 35. The order is
    // that of Value.
    values_ = {g_currentCoupon.SignThreshold() * 100.0f, g_currentCoupon.FixedThreshold() * 100.0f,
               g_currentCoupon.TwoBonus() * 100.0f};
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

// A value a row: the value in percent, and its spin, whose own field stays hidden.
void CDialogParametriSistemaBase::CreateControls() {
    for (int v = 0; v < kValues; ++v) {
        const Row& row = kRows[v];
        const auto k = static_cast<std::size_t>(v);
        shown_[k] = new QLabel(this);
        shown_[k]->setObjectName(QLatin1String(row.shownName));
        shown_[k]->setMinimumWidth(48);
        shown_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        spins_[k] = new QSpinBox(this);
        spins_[k]->setObjectName(QLatin1String(row.spinName));
        // QSpinBox stops at 99 by default, so the range is set to let 100 be reached.
        spins_[k]->setRange(0, 100);
        spins_[k]->setSingleStep(1);
        spins_[k]->setAccelerated(false);
        spins_[k]->setFixedWidth(18);
        spins_[k]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    }
}

// Each value's caption, value and spin on a line, its explanation under it; "&OK" and
// "&Cancella" at the foot.
void CDialogParametriSistemaBase::LayOut() {
    auto* all = new QVBoxLayout(this);
    for (int v = 0; v < kValues; ++v) {
        const Row& row = kRows[v];
        const auto k = static_cast<std::size_t>(v);
        auto* line = new QHBoxLayout;
        line->addWidget(BoldLabel(QString::fromUtf8(row.label), this), 1);
        line->addWidget(shown_[k]);
        line->addWidget(spins_[k]);
        all->addLayout(line);
        auto* explanation = new QLabel(QString::fromUtf8(row.explanation), this);
        explanation->setWordWrap(true);
        all->addWidget(explanation);
        all->addSpacing(8);
    }
    all->addLayout(OkCancelRow(this));
    resize(560, sizeHint().height());
}

void CDialogParametriSistemaBase::TooltipsAndTabOrder() {
    tooltip_ = new CFumettoCtrl(this);
    for (int v = 0; v < kValues; ++v)
        AddControlToolTip(spins_[static_cast<std::size_t>(v)], tooltip_, QString::fromUtf8(kRows[v].tip));
}

// The coupon's values: the spins at their whole percent, the fields with the decimals.
void CDialogParametriSistemaBase::InitialState() {
    for (int v = 0; v < kValues; ++v) {
        const auto k = static_cast<std::size_t>(v);
        // This runs before Connect(), so setting the spin does not call OnVScroll and values_
        // keeps the coupon's own figure. With 33.4 the spin stands at 33, yet OK without a click
        // stores 33.4 again; one step up makes it 34.
        spins_[k]->setValue(static_cast<int>(std::trunc(values_[k])));
        shown_[k]->setText(FromLatin1(platform::Format(kRows[v].format, static_cast<double>(values_[k]))));
    }
}

void CDialogParametriSistemaBase::Connect() {
    for (int v = 0; v < kValues; ++v)
        connect(spins_[static_cast<std::size_t>(v)], &QSpinBox::valueChanged, this, [this, v] { OnVScroll(v); });
    // The dialog is the filter's parent as well as its target, so the filter is deleted with it.
    installEventFilter(new HelpFilter(this));
}

// The argument is the row, not the spin's number, which is read from the spin itself. From the
// first change on, the row holds a whole percent.
void CDialogParametriSistemaBase::OnVScroll(int value) {
    const auto k = static_cast<std::size_t>(value);
    values_[k] = static_cast<float>(spins_[k]->value());
    shown_[k]->setText(FromLatin1(platform::Format(kRows[value].format, static_cast<double>(values_[k]))));
}

void CDialogParametriSistemaBase::accept() {
    // The coupon is written before QDialog::accept() ends exec(), so the caller finds the new
    // figures when it rebuilds the system. g_dataModified is set even when no spin was touched.
    g_currentCoupon.SetThresholds(values_[kSignThreshold] / 100.0f, values_[kFixedThreshold] / 100.0f);
    g_currentCoupon.SetTwoBonus(values_[kTwoBonus] / 100.0f);
    g_dataModified = true;
    QDialog::accept();
}
