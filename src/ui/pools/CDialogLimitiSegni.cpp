#include "ui/pools/CDialogLimitiSegni.h"

#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/ConditionWidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace conditionwidgets;

CDialogLimitiSegni::CDialogLimitiSegni(CSheetCondizioni* sheet, bool runs, QWidget* parent)
    : CPaginaCondizioni(sheet, true, parent), runs_(runs) {
    setObjectName(QLatin1String(runs ? "CDialogConsecutivitaSegni" : "CDialogMinMaxSegni"));
    const char* titles[3] = {runs ? "SEGNI '1' CONSECUTIVI" : "QUANTITA' DI SEGNI '1'",
                             runs ? "SEGNI 'X' CONSECUTIVI" : "QUANTITA' DI SEGNI X'",
                             runs ? "SEGNI '2' CONSECUTIVI" : "QUANTITA' DI SEGNI '2'"};
    const char* names[6] = {"spinMin1", "spinMax1", "spinMinX", "spinMaxX", "spinMin2", "spinMax2"};
    for (int s = 0; s < 3; ++s) {
        auto* box = new QGroupBox(QString::fromUtf8(titles[s]), this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(new QLabel(QStringLiteral("Minimo :"), box));
        spins_[static_cast<std::size_t>(2 * s)] = NewSpin(box, names[2 * s], 0, 14);
        row->addWidget(spins_[static_cast<std::size_t>(2 * s)]);
        row->addSpacing(16);
        row->addWidget(new QLabel(QStringLiteral("Massimo :"), box));
        spins_[static_cast<std::size_t>(2 * s + 1)] = NewSpin(box, names[2 * s + 1], 0, 14);
        row->addWidget(spins_[static_cast<std::size_t>(2 * s + 1)]);
        row->addStretch(1);
        Body()->addWidget(box);
    }
    Radios(this, on_, off_, Body());
    Body()->addStretch(1);
    for (QSpinBox* s : spins_) connect(s, &QSpinBox::valueChanged, this, &CDialogLimitiSegni::OnSpin);
    connect(on_, &QRadioButton::clicked, this, &CDialogLimitiSegni::OnRadio);
    connect(off_, &QRadioButton::clicked, this, &CDialogLimitiSegni::OnRadio);
}

bool CDialogLimitiSegni::ConditionOn() const { return (runs_ ? Cond().runOn : Cond().signCountOn) != 0; }
std::array<std::int16_t, 3>& CDialogLimitiSegni::Min() const { return runs_ ? Cond().minRun : Cond().minSigns; }
std::array<std::int16_t, 3>& CDialogLimitiSegni::Max() const { return runs_ ? Cond().maxRun : Cond().maxSigns; }

void CDialogLimitiSegni::OnInitDialog() {
    const char* what[3] = {"'1'", "'X'", "'2'"};
    for (int s = 0; s < 3; ++s) {
        const QString tail = runs_ ? QStringLiteral(" consecutivi") : QString();
        AddControlToolTip(Spin(s, false), tooltip_,
                          QStringLiteral("Imposta il numero minimo richiesto di segni ") + QLatin1String(what[s]) + tail);
        AddControlToolTip(Spin(s, true), tooltip_,
                          QStringLiteral("Imposta il numero massimo richiesto di segni ") + QLatin1String(what[s]) + tail);
    }
    AddControlToolTip(on_, tooltip_, QStringLiteral("Rende attivo il condizionamento visualizzato"));
    AddControlToolTip(off_, tooltip_, QStringLiteral("Disattiva il condizionamento visualizzato"));
    on_->setChecked(ConditionOn());
    off_->setChecked(!ConditionOn());
    for (int s = 0; s < 3; ++s) {
        SetSpin(Spin(s, false), Min()[static_cast<std::size_t>(s)]);
        SetSpin(Spin(s, true), Max()[static_cast<std::size_t>(s)]);
    }
    InitShared();
}

void CDialogLimitiSegni::OnRadio() {
    FollowOnOff(runs_ ? Cond().runOn : Cond().signCountOn, on_, off_);
}

void CDialogLimitiSegni::OnSpin() {
    const bool on = ConditionOn();
    auto& lo = Min();
    auto& hi = Max();
    for (int s = 0; s < 3; ++s) {
        const auto v = static_cast<std::int16_t>(Spin(s, false)->value());
        if (v != lo[static_cast<std::size_t>(s)]) {
            lo[static_cast<std::size_t>(s)] = v;
            if (on) Invalidate();
        }
    }
    for (int s = 0; s < 3; ++s) {
        const auto v = static_cast<std::int16_t>(Spin(s, true)->value());
        if (v != hi[static_cast<std::size_t>(s)]) {
            hi[static_cast<std::size_t>(s)] = v;
            if (on) Invalidate();
        }
    }
    for (int s = 0; s < 3; ++s) {
        if (hi[static_cast<std::size_t>(s)] < lo[static_cast<std::size_t>(s)]) {
            hi[static_cast<std::size_t>(s)] = lo[static_cast<std::size_t>(s)];
            SetSpin(Spin(s, true), hi[static_cast<std::size_t>(s)]);
            if (on) Invalidate();
        }
    }
}
