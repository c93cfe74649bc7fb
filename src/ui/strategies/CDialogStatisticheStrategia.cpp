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

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    for (int r = 0; r < 7; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(kTitles[r]), this), r, 0);
        auto* v = new QLabel(this);
        v->setObjectName(QLatin1String(kNames[r]));
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        v->setMinimumWidth(150);
        values_[static_cast<std::size_t>(r)] = v;
        grid->addWidget(v, r, 1);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* save = Button("&Salva in file html", "buttonSalvaHtml", this);
    connect(save, &QPushButton::clicked, this, &CDialogStatisticheStrategia::OnSalvaHtml);

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(ok);
    right->addStretch(1);
    top->addSpacing(12);
    top->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(save);
    bottom->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(8);
    all->addLayout(bottom);

    OnInitDialog();
}

void CDialogStatisticheStrategia::OnInitDialog() {
    const auto texts = StatisticsWindowTexts(bookmaker_, start_, statistics_);
    for (std::size_t r = 0; r < texts.size(); ++r) values_[r]->setText(QString::fromStdString(texts[r]));
}

void CDialogStatisticheStrategia::OnSalvaHtml() {
    if (strategyIndex_ < 0 || strategyIndex_ >= StrategyCount()) return;
    const platform::LocalDateTime now = platform::appClock().localNow();
    const SimpleDate today{now.day, now.month, now.year};
    const std::filesystem::path path =
        StatisticsReportPath(ProgramFolderPath() / kExportFolderName, bookmaker_, today);
    const std::string error =
        AppendStatisticsReport(path, strategyIndex_, g_strategies[static_cast<std::size_t>(strategyIndex_)],
                               bookmaker_, start_, today, statistics_);
    Warn(error.empty() ? StatisticsSavedMessage(path) : error);
}
