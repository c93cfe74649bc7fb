/*
 * Shows seven figures of one strategy's statistics and, on request, adds them to a report on disk.
 * The constructor copies its arguments, creates the widgets, lays them out, fills them and
 * connects them, in that order, since each later step uses the widgets of the first. Window and
 * report are both written from the copied statistics_, while the strategy itself is looked up in
 * g_strategies only when saving.
 */
#include "ui/strategies/CDialogStatisticheStrategia.h"

#include "leaguedata/ProgramFolder.h"
#include "platform/Services.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/Globals.h"
#include "ui/common/DialogCommon.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions, widget names and the texts of StatisticsWindowTexts are matched by row number alone,
// so a row moved here has to move in all of them.
constexpr const char* kTitles[7] = {"BOOKMAKER :",          "DATA INIZIO ANALISI :", "SETTIMANE DISPONIBILI:",
                                    "SETTIMANE GIOCABILI :", "SETTIMANE VINCENTI :",  "RENDIMENTO :",
                                    "RITARDO MASSIMO : "};
constexpr const char* kNames[7] = {"labelBookmaker", "labelDataInizio", "labelDisponibili", "labelGiocabili",
                                   "labelVincenti",  "labelRendimento", "labelRitardo"};

}  // namespace

CDialogStatisticheStrategia::CDialogStatisticheStrategia(int bookmaker, SimpleDate start, int strategyIndex,
                                                         const StrategyStatistics& statistics, QWidget* parent)
    : QDialog(parent), bookmaker_(bookmaker), start_(start), strategyIndex_(strategyIndex), statistics_(statistics) {
    setObjectName(QStringLiteral("CDialogStatisticheStrategia"));
    setWindowTitle(QStringLiteral("Statistiche sulla strategia"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogStatisticheStrategia::CreateControls() {
    for (std::size_t r = 0; r < values_.size(); ++r) {
        auto* v = new QLabel(this);
        v->setObjectName(QLatin1String(kNames[r]));
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        v->setMinimumWidth(150);
        values_[r] = v;
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("buttonOK"));
    ok_->setDefault(true);
    save_ = Button("&Salva in file html", "buttonSalvaHtml", this);
}

void CDialogStatisticheStrategia::LayOut() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    for (std::size_t r = 0; r < values_.size(); ++r) {
        const int row = static_cast<int>(r);
        grid->addWidget(new QLabel(QString::fromUtf8(kTitles[r]), this), row, 0);
        grid->addWidget(values_[r], row, 1);
    }

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(ok_);
    right->addStretch(1);
    top->addSpacing(12);
    top->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(save_);
    bottom->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(8);
    all->addLayout(bottom);
}

void CDialogStatisticheStrategia::InitialState() {
    // Text r goes into label r, beside caption kTitles[r]; values_ has seven entries, so no more
    // than seven texts may come back.
    const auto texts = StatisticsWindowTexts(bookmaker_, start_, statistics_);
    for (std::size_t r = 0; r < texts.size(); ++r) values_[r]->setText(QString::fromStdString(texts[r]));
}

void CDialogStatisticheStrategia::Connect() {
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(save_, &QPushButton::clicked, this, &CDialogStatisticheStrategia::OnSalvaHtml);
}

void CDialogStatisticheStrategia::OnSalvaHtml() {
    // Tested at each click because the strategy is read from the global list and not from a copy;
    // an index outside it ends the save without a message.
    if (strategyIndex_ < 0 || strategyIndex_ >= StrategyCount()) return;
    const platform::LocalDateTime now = platform::appClock().localNow();
    const SimpleDate today{now.day, now.month, now.year};
    // Built from the bookmaker and the current day, so repeated saves for both address the same
    // report.
    const std::filesystem::path path =
        StatisticsReportPath(ProgramFolderPath() / kExportFolderName, bookmaker_, today);
    const std::string error =
        AppendStatisticsReport(path, strategyIndex_, g_strategies[static_cast<std::size_t>(strategyIndex_)],
                               bookmaker_, start_, today, statistics_);
    // An empty error means success, so each attempted save ends with one message, either the
    // confirmation or the failure.
    Warn(error.empty() ? StatisticsSavedMessage(path) : error);
}
