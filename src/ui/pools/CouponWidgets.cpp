#include "ui/pools/CouponWidgets.h"

#include "pools/Globals.h"
#include "ui/common/DialogCommon.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <initializer_list>
#include <string>

QLabel* ValueCell(const QString& name, QWidget* parent, const QString& widest) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(widest));
    return l;
}

void AddCouponMatchRow(QGridLayout* grid, int m, QWidget* parent) {
    std::int16_t league;
    std::string home, away;
    float p1, pX, p2;
    g_currentCoupon.GetMatchData(m, league, home, away, p1, pX, p2);
    grid->addWidget(new QLabel(QString::number(m + 1), parent), m + 1, 0, Qt::AlignRight);
    auto* h = new QLabel(FromLatin1(home), parent);
    h->setObjectName(QStringLiteral("home%1").arg(m));
    auto* a = new QLabel(FromLatin1(away), parent);
    a->setObjectName(QStringLiteral("away%1").arg(m));
    grid->addWidget(h, m + 1, 1);
    grid->addWidget(a, m + 1, 2);
}

void CouponColumnsChoice::Create(QWidget* parent, const char* labelName, const char* fourName,
                                 const char* eightName) {
    label = new QLabel(QStringLiteral("Colonne per schedina :"), parent);
    label->setObjectName(QString::fromLatin1(labelName));
    four = new QRadioButton(QStringLiteral("4"), parent);
    four->setObjectName(QString::fromLatin1(fourName));
    eight = new QRadioButton(QStringLiteral("8"), parent);
    eight->setObjectName(QString::fromLatin1(eightName));
    auto* group = new QButtonGroup(parent);
    group->addButton(four);
    group->addButton(eight);
}

QHBoxLayout* CouponColumnsChoice::Row() const {
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(four);
    row->addWidget(eight);
    row->addStretch(1);
    return row;
}

void CouponColumnsChoice::ShowCurrentCoupon() const {
    (g_currentCoupon.GetColumnsPerCoupon() == 4 ? four : eight)->setChecked(true);
}

void CouponColumnsChoice::SetEnabled(bool on) const {
    for (QWidget* w : std::initializer_list<QWidget*>{four, eight, label}) w->setEnabled(on);
}

int CouponColumnsChoice::Columns() const { return four->isChecked() ? 4 : 8; }

bool TurnCoupon(int& shown, int step, int count, QPushButton* previous, QPushButton* next) {
    if (step > 0) {
        if (shown >= count) return false;
        ++shown;
        if (shown >= count) next->setEnabled(false);
        previous->setEnabled(true);
    } else {
        if (shown <= 1) return false;
        --shown;
        if (shown <= 1) previous->setEnabled(false);
        next->setEnabled(true);
    }
    return true;
}

QHBoxLayout* CouponPagingRow(QPushButton* previous, QPushButton* next) {
    auto* row = new QHBoxLayout;
    row->addWidget(previous);
    row->addWidget(next);
    return row;
}
