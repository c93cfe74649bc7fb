#include "ui/betting/EventWidgets.h"

#include "ui/common/DialogCommon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void AddTeamPicker(QWidget* parent, QHBoxLayout* body, QListWidget*& teamList, QPushButton*& aggiungi,
                   QPushButton*& togli) {
    auto* left = new QVBoxLayout;
    teamList = new QListWidget(parent);
    teamList->setObjectName(QStringLiteral("teamList"));
    teamList->setMinimumWidth(150);
    left->addWidget(teamList);
    body->addLayout(left);
    auto* buttons = new QVBoxLayout;
    aggiungi = Button("&Aggiungi  >>", "aggiungi", parent);
    togli = Button("<<  &Togli", "togli", parent);
    buttons->addStretch();
    buttons->addWidget(aggiungi);
    buttons->addWidget(togli);
    buttons->addStretch();
    body->addLayout(buttons);
}

void AddMatchFields(QWidget* parent, QGridLayout* grid, QLineEdit*& home, QLineEdit*& away) {
    grid->addWidget(new QLabel(QStringLiteral("INCONTRO"), parent), 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("QUOTE"), parent), 0, 2, 1, 6, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Casa"), parent), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Trasferta"), parent), 1, 1);
    home = new QLineEdit(parent);
    away = new QLineEdit(parent);
    home->setObjectName(QStringLiteral("home"));
    away->setObjectName(QStringLiteral("away"));
    for (QLineEdit* e : {home, away}) {
        e->setReadOnly(true);
        e->setMinimumWidth(120);
    }
    grid->addWidget(home, 2, 0);
    grid->addWidget(away, 2, 1);
}
