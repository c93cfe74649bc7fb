#include "ui/pools/CDialogMinMaxProb.h"

#include "platform/Format.h"
#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/ConditionWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace conditionwidgets;

namespace {
constexpr const char* kExplanation =
    "\r\r\nLe %d colonne del Sistema Integrale vengono inserite in 100 gruppi per probabilità crescente.\r\r\n\r\r\n"
    "Il primo gruppo contiene le colonne con minore probabilità, da: %.9f%% a %.9f%%.\r\r\n\r\r\n"
    "Il secondo quelle da: %.9f%% a %.9f%%.\r\r\n\r\r\n"
    "E così via fino al centesimo gruppo che contiene le colonne con maggiore probabilità, da: %.9f%% a %.9f%%.\r\r\n\r\r\n\r\r\n"
    "Con questo tipo di condizionamento è possibile scartare uno o più gruppi, sia a minore che a maggiore probabilità.";

// Band position of a probability: hundredths of the range lo..hi, truncated.
int BandOf(double p, double lo, double hi) {
    if (!(hi > lo) || p <= lo) return 0;
    if (p >= hi) return 100;  // (hi - lo) x 100 / (hi - lo) may come out just below 100
    const double k = std::trunc((p - lo) * 100.0 / (hi - lo));
    return static_cast<int>(std::clamp(k, 0.0, 100.0));
}

// Lower edge of band k; the two ends are lo and hi exactly, so that the columns at the two
// limits stay inside the band.
double EdgeOf(int k, double lo, double hi) {
    if (k <= 0) return lo;
    if (k >= 100) return hi;
    return lo + (hi - lo) * k / 100.0;
}
}  // namespace

CDialogMinMaxProb::CDialogMinMaxProb(CSheetCondizioni* sheet, QWidget* parent)
    : CPaginaCondizioni(sheet, true, parent) {
    setObjectName(QStringLiteral("CDialogMinMaxProb"));
    auto* box = new QGroupBox(QStringLiteral("LIMITI DI PROBABILITA' DELLE COLONNE"), this);
    auto* g = new QGridLayout(box);
    low_ = NewSpin(box, "spinProbMin", 0, 100);
    high_ = NewSpin(box, "spinProbMax", 0, 100);
    lowestText_ = new QLabel(box);
    lowestText_->setObjectName(QStringLiteral("probMinima"));
    highestText_ = new QLabel(box);
    highestText_->setObjectName(QStringLiteral("probMassima"));
    droppedLow_ = new QLabel(box);
    droppedLow_->setObjectName(QStringLiteral("scartatiCrescenti"));
    droppedHigh_ = new QLabel(box);
    droppedHigh_->setObjectName(QStringLiteral("scartatiDecrescenti"));
    g->addWidget(new QLabel(QStringLiteral("Minima :"), box), 0, 0);
    g->addWidget(low_, 0, 1);
    g->addWidget(lowestText_, 0, 2);
    g->addWidget(droppedLow_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Massima :"), box), 2, 0);
    g->addWidget(high_, 2, 1);
    g->addWidget(highestText_, 2, 2);
    g->addWidget(droppedHigh_, 3, 2);
    g->setColumnStretch(2, 1);
    Body()->addWidget(box);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("spiegazione"));
    text->setReadOnly(true);
    explanation_ = new QLabel(this);  // the text as written, for the tests
    explanation_->setVisible(false);
    Body()->addWidget(text, 1);
    Radios(this, on_, off_, Body());
    connect(low_, &QSpinBox::valueChanged, this, &CDialogMinMaxProb::OnSpin);
    connect(high_, &QSpinBox::valueChanged, this, &CDialogMinMaxProb::OnSpin);
    connect(on_, &QRadioButton::clicked, this, &CDialogMinMaxProb::OnRadio);
    connect(off_, &QRadioButton::clicked, this, &CDialogMinMaxProb::OnRadio);
}

void CDialogMinMaxProb::Positions(int& k1, int& k2) const {
    const InsiemeCondizioni& c = Cond();
    if (!(hi_ > lo_)) {
        k1 = 0;
        k2 = 100;
        return;
    }
    k1 = BandOf(c.lowestProbability, lo_, hi_);
    k2 = BandOf(c.highestProbability, lo_, hi_);
}

void CDialogMinMaxProb::ShowTexts(int k1, int k2) {
    const InsiemeCondizioni& c = Cond();
    lowestText_->setText(QString::fromStdString(platform::Format("%.9f%%", c.lowestProbability * 100.0)));
    highestText_->setText(QString::fromStdString(platform::Format("%.9f%%", c.highestProbability * 100.0)));
    droppedLow_->setText(QString::fromStdString(platform::Format("( Intervalli crescenti scartati : %d )", k1)));
    droppedHigh_->setText(QString::fromStdString(platform::Format("( Intervalli decrescenti scartati : %d )", 100 - k2)));
    k1_ = k1;
    k2_ = k2;
}

void CDialogMinMaxProb::OnInitDialog() {
    AddControlToolTip(on_, tooltip_, QStringLiteral("Rende attivo il condizionamento visualizzato"));
    AddControlToolTip(off_, tooltip_, QStringLiteral("Disattiva il condizionamento visualizzato"));
    AddControlToolTip(low_, tooltip_, QStringLiteral("Imposta la probabilità minima delle colonne da mantenere nel sistema"));
    AddControlToolTip(high_, tooltip_, QStringLiteral("Imposta la probabilità massima delle colonne da mantenere nel sistema"));
    on_->setChecked(Cond().probabilityOn != 0);
    off_->setChecked(Cond().probabilityOn == 0);
    g_currentCoupon.ComputeProbabilityLimits(lo_, hi_);
    InsiemeCondizioni& c = Cond();
    if (c.lowestProbability < lo_) c.lowestProbability = lo_;
    if (c.highestProbability > hi_) c.highestProbability = hi_;
    // Every column equally probable: the band is that one value and cannot be moved.
    const bool flat = !(hi_ > lo_);
    if (flat) {
        c.lowestProbability = lo_;
        c.highestProbability = hi_;
    }
    int k1, k2;
    Positions(k1, k2);
    SetSpin(low_, k1);
    SetSpin(high_, k2);
    low_->setEnabled(!flat);
    high_->setEnabled(!flat);
    ShowTexts(k1, k2);
    std::int32_t full = 0, n1 = -1;
    g_currentCoupon.GetIntegralAndReducedSizes(full, n1, g_currentConditions);
    const double w = (hi_ - lo_) / 100.0;
    QString text = QString::fromStdString(platform::Format(kExplanation, full, lo_ * 100.0, (lo_ + w) * 100.0,
                                                           (lo_ + w) * 100.0, (lo_ + 2 * w) * 100.0,
                                                           (hi_ - w) * 100.0, hi_ * 100.0));
    explanation_->setText(text);
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    findChild<QPlainTextEdit*>(QStringLiteral("spiegazione"))->setPlainText(text.trimmed());
    InitShared();
}

void CDialogMinMaxProb::OnRadio() {
    FollowOnOff(Cond().probabilityOn, on_, off_);
}

void CDialogMinMaxProb::OnSpin() {
    int k1 = low_->value(), k2 = high_->value();
    if (k1 == k1_ && k2 == k2_) return;
    if (!(hi_ > lo_)) return;
    InsiemeCondizioni& c = Cond();
    const bool on = c.probabilityOn != 0;
    c.lowestProbability = EdgeOf(k1, lo_, hi_);
    c.highestProbability = EdgeOf(k2, lo_, hi_);
    if (on) Invalidate();
    if (c.lowestProbability > c.highestProbability) {
        c.highestProbability = c.lowestProbability;
        Positions(k1, k2);
        SetSpin(high_, k2);
        if (on) Invalidate();
    }
    ShowTexts(k1, k2);
}
