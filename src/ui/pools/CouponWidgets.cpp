#include "ui/pools/CouponWidgets.h"

#include "pools/Globals.h"
#include "ui/common/DialogCommon.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <cstdint>
#include <string>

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

void ColumnsPerCouponChoice(QWidget* parent, QLabel*& label, QRadioButton*& four, QRadioButton*& eight) {
    label = new QLabel(QStringLiteral("Colonne per schedina :"), parent);
    label->setObjectName(QStringLiteral("labelColonne"));
    four = new QRadioButton(QStringLiteral("4"), parent);
    four->setObjectName(QStringLiteral("radio1910"));
    eight = new QRadioButton(QStringLiteral("8"), parent);
    eight->setObjectName(QStringLiteral("radio1911"));
    auto* group = new QButtonGroup(parent);
    group->addButton(four);
    group->addButton(eight);
}
