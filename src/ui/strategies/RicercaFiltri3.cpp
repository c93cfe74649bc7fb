/*
 * Shows where the search result was saved and opens it on request. The report's path is taken from
 * the shared search state, once to fill the read-only field and again when the user asks for the
 * document, so the state must already hold the finished search when the window is built.
 */
#include "ui/strategies/RicercaFiltri3.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/Services.h"
#include "strategies/RicercaStrategie.h"
#include "ui/common/DialogCommon.h"
#include "ui/strategies/RicercaFiltri1.h"

// The search object is borrowed and must outlive the window. InitialState reads it during
// construction, after CreateControls has made the field it fills.
RicercaFiltri3::RicercaFiltri3(CRicercaStrategie* search, QWidget* parent) : QDialog(parent), search_(search) {
    setWindowTitle(QString::fromUtf8(kStrategySearchTitle));
    setObjectName(QStringLiteral("RicercaFiltri3"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void RicercaFiltri3::CreateControls() {
    reportName_ = new QLineEdit(this);
    reportName_->setObjectName(QStringLiteral("reportName"));
    // Read-only rather than disabled, so the path can still be selected and copied.
    reportName_->setReadOnly(true);
    apri_ = Button("Apri documento", "apri", this);
    chiudi_ = Button("Chiudi", "chiudi", this);
    // As the default button it answers Enter, which closes the window without opening the report.
    chiudi_->setDefault(true);
}

void RicercaFiltri3::LayOut() {
    auto* heading = BoldLabel(QStringLiteral("PASSO 3: SALVATAGGIO FILE HTML DEL RISULTATO DELLA RICERCA"), this);
    heading->setAlignment(Qt::AlignCenter);
    auto* ended = BoldLabel(QStringLiteral("LA RICERCA E' CONCLUSA"), this);
    ended->setAlignment(Qt::AlignCenter);
    auto* saved = new QLabel(QStringLiteral("I  RISULTATI DELLA RICERCA SONO STATI SALVATI NEL FILE:"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apri_);
    buttons->addWidget(chiudi_);
    buttons->addStretch(1);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(14, 14, 14, 14);
    all->setSpacing(12);
    all->addWidget(heading);
    all->addSpacing(8);
    all->addWidget(ended);
    all->addWidget(saved);
    all->addWidget(reportName_);
    all->addSpacing(8);
    all->addLayout(buttons);
}

// The report's name, from its beginning.
void RicercaFiltri3::InitialState() {
    reportName_->setText(QString::fromStdString(search_->ReportFile().string()));
    // setText leaves the cursor at the end, which would show the tail of a path longer than the
    // field.
    reportName_->setCursorPosition(0);
    // Wide enough for the whole name, within reason.
    const int textWidth = reportName_->fontMetrics().horizontalAdvance(reportName_->text()) + 24;
    // A measured width of 300 is raised to 520, 724 is kept, and 1224 is cut to 960; the rest of
    // such a name is reached by scrolling inside the field.
    reportName_->setMinimumWidth(std::clamp(textWidth, 520, 960));
}

void RicercaFiltri3::Connect() {
    connect(apri_, &QPushButton::clicked, this, &RicercaFiltri3::OnApriDocumento);
    // Closing with this button ends the window with OK.
    connect(chiudi_, &QPushButton::clicked, this, &QDialog::accept);
}

void RicercaFiltri3::OnApriDocumento() {
    // The report goes to the browser as a file URL: spaces and quotes in its path stay part of
    // the name, and no command line is ever built from it.
    const std::string path = search_->ReportFile().string();
    // With no report name there is nothing to open, and the click does nothing.
    if (path.empty()) return;
    platform::openDocument(path);
}
