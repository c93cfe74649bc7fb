#include "ui/betting/EventWidgets.h"

#include "betting/TypedOdds.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

std::string OddsTip(const char* odds) {
    // The single signs are one character long, the double chances two.
    return std::string("Inserire la quota per ") + (std::strlen(odds) == 1 ? "il segno '" : "il risultato '") + odds + "'";
}

}  // namespace

void CreateTeamPicker(QWidget* parent, QListWidget*& teamList, QPushButton*& aggiungi, QPushButton*& togli) {
    teamList = new QListWidget(parent);
    teamList->setObjectName(QStringLiteral("teamList"));
    teamList->setMinimumWidth(150);
    aggiungi = Button("&Aggiungi  >>", "aggiungi", parent);
    togli = Button("<<  &Togli", "togli", parent);
}

void LayOutTeamPicker(QHBoxLayout* body, QListWidget* teamList, QPushButton* aggiungi, QPushButton* togli) {
    auto* left = new QVBoxLayout;
    left->addWidget(teamList);
    body->addLayout(left);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aggiungi);
    buttons->addWidget(togli);
    buttons->addStretch();
    body->addLayout(buttons);
}

QLineEdit* CreateTeamField(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setMinimumWidth(120);
    return e;
}

QLineEdit* CreateOddsField(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(kMaxTypedOddsLength);
    e->setFixedWidth(52);
    return e;
}

void AddOddsTips(CFumettoCtrl* tips, const std::array<QLineEdit*, 6>& fields, const char* const (&names)[6],
                 const std::string& where) {
    for (std::size_t o = 0; o < fields.size(); ++o) {
        const std::string tip = OddsTip(names[o]) + (where.empty() ? std::string() : " " + where);
        AddControlToolTip(fields[o], tips, QString::fromLatin1(tip.c_str()));
    }
}

QPushButton* CreateOkButton(QWidget* parent) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), parent);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    return ok;
}

void LayOutEventHeadings(QWidget* parent, QGridLayout* grid, const char* matches) {
    grid->addWidget(new QLabel(QString::fromLatin1(matches), parent), 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("QUOTE"), parent), 0, 2, 1, 6, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Casa"), parent), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Trasferta"), parent), 1, 1);
    for (int o = 0; o < 6; ++o) grid->addWidget(new QLabel(QString::fromLatin1(kOddsNames[o]), parent), 1, 2 + o, Qt::AlignCenter);
}

void CreateEventFields(QWidget* parent, QLineEdit*& home, QLineEdit*& away, std::array<QLineEdit*, 6>& odds) {
    home = CreateTeamField(QStringLiteral("home"), parent);
    away = CreateTeamField(QStringLiteral("away"), parent);
    for (std::size_t o = 0; o < odds.size(); ++o) odds[o] = CreateOddsField(QStringLiteral("odds%1").arg(o), parent);
}

void LayOutEventFields(QWidget* parent, QGridLayout* grid, QLineEdit* home, QLineEdit* away,
                       const std::array<QLineEdit*, 6>& odds, const int (&columns)[6]) {
    LayOutEventHeadings(parent, grid, "INCONTRO");
    grid->addWidget(home, 2, 0);
    grid->addWidget(away, 2, 1);
    for (std::size_t o = 0; o < odds.size(); ++o) grid->addWidget(odds[o], 2, 2 + columns[o]);
}

QLabel* CreateValueCell(int id, int width, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("label%1").arg(id));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(width);
    return l;
}
