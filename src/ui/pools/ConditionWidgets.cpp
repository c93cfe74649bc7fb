#include "ui/pools/ConditionWidgets.h"

#include "pools/Globals.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace conditionwidgets {

InsiemeCondizioni& Cond() { return g_currentConditions.cur; }

QLabel* Cell(QWidget* parent, const QString& name, int width, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(width);
    l->setAlignment(align);
    return l;
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int lo, int hi) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    s->setSingleStep(1);
    s->setAlignment(Qt::AlignCenter);
    s->setMinimumWidth(56);
    return s;
}

void SetSpin(QSpinBox* s, int value) {
    const QSignalBlocker block(s);
    s->setValue(value);
}

void SetSpinRange(QSpinBox* s, int lo, int hi) {
    const QSignalBlocker block(s);
    s->setRange(lo, hi);
}

void Radios(QWidget* parent, QRadioButton*& on, QRadioButton*& off, QLayout* into) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    on = new QRadioButton(QStringLiteral("Attiva :"), box);
    on->setObjectName(QStringLiteral("radioAttiva"));
    on->setLayoutDirection(Qt::RightToLeft);
    off = new QRadioButton(QStringLiteral("Disattiva :"), box);
    off->setObjectName(QStringLiteral("radioDisattiva"));
    off->setLayoutDirection(Qt::RightToLeft);
    row->addWidget(on);
    row->addWidget(off);
    row->addStretch(1);
    into->addWidget(box);
}

}  // namespace conditionwidgets
