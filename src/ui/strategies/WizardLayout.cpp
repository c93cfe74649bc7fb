#include "ui/strategies/WizardLayout.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QLabel* WizardHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

QHBoxLayout* WizardButtonRow(QPushButton* first, QPushButton* second, QPushButton* proceed, QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(first);
    buttons->addWidget(second);
    buttons->addStretch(1);
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);
    return buttons;
}
