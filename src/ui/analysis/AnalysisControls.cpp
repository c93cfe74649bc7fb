#include "ui/analysis/AnalysisControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* PrecisionValueLabel(const char* name, int minHeight, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setMinimumHeight(minHeight);
    return l;
}

QLineEdit* AnalysisTitleLine(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

int AddAnalysisFigureRows(QGridLayout* grid, int row, const std::array<QLabel*, 5>& figures, QWidget* parent) {
    static constexpr const char* kCaptions[5] = {"Giornate d'Analisi:", "Percentuali d'Importanza:",
                                                 "Mantiene separate Casa e Trasferta:", "Precisione:", "Dati Usati:"};
    for (std::size_t k = 0; k < figures.size(); ++k) {
        grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[k]), parent), row, 0);
        grid->addWidget(figures[k], row, 1);
        ++row;
    }
    return row;
}

QHBoxLayout* AllineaOkCancelRow(QPushButton* allinea, QPushButton* ok, QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allinea);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}
