#include "ui/analysis/CDialogPronosticiIncontri.h"

#include "analysis/AnalysisPrintouts.h"
#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "leaguedata/Globals.h"
#include "platform/Services.h"
#include "propagation/LeagueEstimates.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>


CDialogPronosticiIncontri::CDialogPronosticiIncontri(QWidget* parent)
    : CDialogNonModale(parent), tooltip_(new CFumettoCtrl(this)) {
    setObjectName(QStringLiteral("CDialogPronosticiIncontri"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Pronova 2004 - Pronostici Incontri Serie A"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogPronosticiIncontri::CreateControls() {
    homeList_ = new QListWidget(this);
    homeList_->setObjectName(QStringLiteral("listCasa"));
    awayList_ = new QListWidget(this);
    awayList_->setObjectName(QStringLiteral("listTrasferta"));

    // The estimate of the chosen pair.
    estimates_ = new QGroupBox(QStringLiteral("STIME DI PROBABILITA'"), this);
    homeName_ = NamedLabel("labelCasa", estimates_);
    awayName_ = NamedLabel("labelTrasferta", estimates_);
    for (QLabel* l : {homeName_, awayName_}) l->setAlignment(Qt::AlignCenter);
    const char* names[3] = {"label1", "labelX", "label2"};
    for (int s = 0; s < 3; ++s) {
        QLabel* v = NamedLabel(names[s], estimates_);
        v->setAlignment(Qt::AlignCenter);
        v->setMinimumWidth(60);
        values_[static_cast<std::size_t>(s)] = v;
    }

    stampa_ = Button("&Stampa", "buttonStampa", this);
    ok_ = OkButton(this);
}

void CDialogPronosticiIncontri::LayOut() {
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Squadra in Casa"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Squadra in Trasferta"), this), 0, 1);
    lists->addWidget(homeList_, 1, 0);
    lists->addWidget(awayList_, 1, 1);

    LayOutEstimates();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PictureLabel("progress", this));
    buttons->addStretch(1);
    buttons->addWidget(stampa_);
    buttons->addWidget(ok_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists, 1);
    all->addWidget(estimates_);
    all->addLayout(buttons);
    resize(560, 520);
}

// The pair's names, then the percentages of '1', 'X' and '2' under their headings.
void CDialogPronosticiIncontri::LayOutEstimates() {
    auto* grid = new QGridLayout(estimates_);
    auto* dash = new QLabel(QStringLiteral("-"), estimates_);
    dash->setEnabled(false);
    dash->setAlignment(Qt::AlignCenter);
    grid->addWidget(homeName_, 1, 0);
    grid->addWidget(dash, 1, 1);
    grid->addWidget(awayName_, 1, 2);
    const char* headings[3] = {"1", "X", "2"};
    for (int s = 0; s < 3; ++s) {
        QLabel* h = BoldLabel(QString::fromUtf8(headings[s]), estimates_);
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, 3 + s);
        grid->addWidget(values_[static_cast<std::size_t>(s)], 1, 3 + s);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(5, 1);
}

void CDialogPronosticiIncontri::TooltipsAndTabOrder() {
    AddControlToolTip(homeList_, tooltip_, QStringLiteral("Selezionare la squadra che deve giocare in casa"));
    AddControlToolTip(awayList_, tooltip_, QStringLiteral("Selezionare la squadra che deve giocare in trasferta"));
    AddControlToolTip(stampa_, tooltip_, QStringLiteral("Stampa il pronostico calcolato"));
}

void CDialogPronosticiIncontri::InitialState() {
    // Nothing to print before a pair is chosen.
    stampa_->setEnabled(false);
}

void CDialogPronosticiIncontri::Connect() {
    connect(homeList_, &QListWidget::currentRowChanged, this, &CDialogPronosticiIncontri::OnSelchangeHome);
    connect(awayList_, &QListWidget::currentRowChanged, this, &CDialogPronosticiIncontri::OnSelchangeAway);
    connect(stampa_, &QPushButton::clicked, this, &CDialogPronosticiIncontri::OnStampa);
    connect(ok_, &QPushButton::clicked, this, &CDialogPronosticiIncontri::accept);
}

int CDialogPronosticiIncontri::Refresh() {
    const int league = g_currentLeague;
    if (!IsValidLeague(league)) return -1;
    const FitOutcome fit = FitLeagueForCommand(league);
    if (NoEstimatesYet(fit)) return -1;
    if (fit != FitOutcome::Fitted) {
        platform::messageBox(kFitFailedText, platform::Icon::Exclamation, platform::Buttons::Ok, CArchivio::kEstimateHelpId);
        return -1;
    }
    if (league == leagueShown_ && !g_matchesChanged) {
        Recompute();
        return 0;
    }
    leagueShown_ = league;
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[static_cast<std::size_t>(league)] +
                              ". Pronostici"));
    home_ = away_ = -1;
    const QSignalBlocker bh(homeList_), ba(awayList_);
    homeList_->clear();
    awayList_->clear();
    for (const std::string& name : g_leagueConfigs[static_cast<std::size_t>(league)].GetCurrentTeams()) {
        homeList_->addItem(FromLatin1(name));
        awayList_->addItem(FromLatin1(name));
    }
    homeList_->setCurrentRow(-1);
    awayList_->setCurrentRow(-1);
    homeName_->clear();
    awayName_->clear();
    ClearEstimate();
    return 0;
}

void CDialogPronosticiIncontri::ClearEstimate() {
    for (QLabel* v : values_) v->clear();
    stampa_->setEnabled(false);
}

void CDialogPronosticiIncontri::OnSelchangeHome() {
    home_ = homeList_->currentRow();
    Recompute();
}

void CDialogPronosticiIncontri::OnSelchangeAway() {
    away_ = awayList_->currentRow();
    Recompute();
}

void CDialogPronosticiIncontri::Recompute() {
    if (home_ < 0 || away_ < 0 || home_ == away_ || !IsValidLeague(leagueShown_)) {
        ClearEstimate();
        return;
    }
    float p1 = 0.0f, pX = 0.0f, p2 = 0.0f;
    const CModelloStime& model = LeagueModel(leagueShown_);
    if (!model.LastFitSucceeded() ||
        model.EstimateMatch(static_cast<std::int16_t>(home_), static_cast<std::int16_t>(away_), p1, pX, p2) != 0) {
        Warn(kTooFewMatchesText);
        ClearEstimate();
        homeName_->clear();
        awayName_->clear();
        const QSignalBlocker bh(homeList_), ba(awayList_);
        homeList_->setCurrentRow(-1);
        awayList_->setCurrentRow(-1);
        homeList_->clearSelection();
        awayList_->clearSelection();
        home_ = away_ = -1;
        return;
    }
    // Non-positive estimates are lifted to 1% by the program's shared floor (repeated until
    // all three are positive), the sum kept.
    ApplyProbabilityFloor(p1, pX, p2);
    percent_ = {p1 * 100.0f, pX * 100.0f, p2 * 100.0f};
    for (int s = 0; s < 3; ++s) {
        values_[static_cast<std::size_t>(s)]->setText(
            FromLatin1(FormatOneDecimal(percent_[static_cast<std::size_t>(s)]) + "%"));
    }
    stampa_->setEnabled(true);
    homeName_->setText(homeList_->item(home_)->text());
    awayName_->setText(awayList_->item(away_)->text());
}

void CDialogPronosticiIncontri::OnStampa() {
    if (!stampa_->isEnabled() || !IsValidLeague(leagueShown_)) return;
    if (platform::messageBox("Prepara la stampante e poi premi 'OK'", platform::Icon::Information,
                             platform::Buttons::OkCancel) != platform::Answer::Ok) {
        return;
    }
    const std::string league = g_leagueNames[static_cast<std::size_t>(leagueShown_)];
    const MeasuredAnalysis m = MeasureLiveAnalysis(leagueShown_);
    platform::PrintDevice& dev = platform::printer();
    if (!dev.startDoc("Pronova 2004 - " + league + ". Stima di probabilita'")) return;
    if (!dev.startPage()) {
        dev.abort();
        return;
    }
    dev.text(0, 0, "Pronova 2004 - " + league + ". Stima di Probabilita'. " + PrintDate());
    dev.text(832, 160, "1");
    dev.text(1132, 160, "X");
    dev.text(1432, 160, "2");
    dev.text(0, 220, ToLatin1(homeName_->text()));
    dev.text(400, 220, ToLatin1(awayName_->text()));
    for (int s = 0; s < 3; ++s) dev.text(800 + 300 * s, 220, ToLatin1(values_[static_cast<std::size_t>(s)]->text()));
    if (m.valid) {
        dev.text(0, 340, "Precisione Stime  : " + PrecisionOnlyText(m.p1, m.pX, m.p2));
        dev.text(0, 400, "Utilizzo Base Dati: " + FormatOneDecimal(m.usage) + "%");
    } else {
        // A failed measurement prints no other analysis' figures.
        dev.text(0, 340, "Precisione Stime  : -");
        dev.text(0, 400, "Utilizzo Base Dati: -");
    }
    if (!dev.endPage()) {
        dev.abort();
        return;
    }
    dev.endDoc();
}

void CDialogPronosticiIncontri::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && p.x() >= 0 && p.x() <= 8 && p.y() >= 0 && p.y() <= 8 && home_ >= 0 &&
        away_ >= 0 && home_ != away_ && IsValidLeague(leagueShown_)) {
        LeagueModel(leagueShown_).ExplainTotals(static_cast<std::int16_t>(home_), static_cast<std::int16_t>(away_));
        return;
    }
    CDialogNonModale::mousePressEvent(event);
}
