#include "ui/printmanager/CDialogGestoreStampe.h"

#include "analysis/AnalysisPrintouts.h"
#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "betting/TipoPronostico.h"
#include "leaguedata/LeagueTables.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "pools/Globals.h"
#include "pools/StampaSistemi.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CDialogStampaSchedine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool Ask(const std::string& text) {
    return platform::messageBox(text, platform::Icon::Information, platform::Buttons::OkCancel) ==
           platform::Answer::Ok;
}

QCheckBox* Box(const char* text, int id, QWidget* parent) {
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QStringLiteral("check%1").arg(id));
    return b;
}

QComboBox* LeagueList(int id, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("list%1").arg(id));
    for (const char* n : g_leagueNames) c->addItem(QString::fromLatin1(n));
    c->setCurrentIndex(-1);
    c->setEnabled(false);
    return c;
}

}  // namespace

std::string BetsRankingCaption(int type) {
    return std::string("Classifica ") + g_predictionTypeTexts[static_cast<std::size_t>(IsValidPredictionType(type) ? type : kPredictionTypeCount - 1)];
}

CDialogGestoreStampe::CDialogGestoreStampe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogGestoreStampe"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Gestore Stampe"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogGestoreStampe::CreateControls() {
    currentBox_ = new QGroupBox(QStringLiteral("ANALISI CORRENTI"), this);
    analisi_ = Box("Analisi Corrente del Campionato :", 1620, currentBox_);
    analisiLeague_ = LeagueList(1621, currentBox_);

    archivesBox_ = new QGroupBox(QStringLiteral("ARCHIVI ANALISI"), this);
    archivio_ = Box("Archivio Analisi del Campionato :", 1622, archivesBox_);
    archivioLeague_ = LeagueList(1623, archivesBox_);

    poolsBox_ = new QGroupBox(QStringLiteral("SISTEMA E SCHEDINE TOTOCALCIO"), this);
    tabIntegrale_ = Box("Tabulato Sistema Integrale", 1515, poolsBox_);
    tabRidotto_ = Box("Tabulato Sistema Ridotto", 1521, poolsBox_);
    schIntegrale_ = Box("Schedina Sistema Integrale", 1516, poolsBox_);
    schRidotto_ = Box("Schedine Sistema Ridotto", 1517, poolsBox_);

    betsBox_ = new QGroupBox(QStringLiteral("SCOMMESSE SPORTIVE"), this);
    scommesse_ = Box("Classifica Scommesse", 1519, betsBox_);

    stampa_ = new QPushButton(QStringLiteral("&Stampa"), this);
    stampa_->setObjectName(QStringLiteral("button1518"));
    stampa_->setDefault(true);
    cancella_ = Button("&Cancella", "button2", this);
}

void CDialogGestoreStampe::LayOut() {
    // An analysis item: its box, then its league list taking the rest of the row.
    auto leagueRow = [](QGroupBox* box, QCheckBox* item, QComboBox* league) {
        auto* row = new QHBoxLayout(box);
        row->addWidget(item);
        row->addWidget(league, 1);
    };
    leagueRow(currentBox_, analisi_, analisiLeague_);
    leagueRow(archivesBox_, archivio_, archivioLeague_);

    auto* poolsGrid = new QGridLayout(poolsBox_);
    poolsGrid->addWidget(tabIntegrale_, 0, 0);
    poolsGrid->addWidget(tabRidotto_, 1, 0);
    poolsGrid->addWidget(schIntegrale_, 0, 1);
    poolsGrid->addWidget(schRidotto_, 1, 1);

    auto* betsRow = new QHBoxLayout(betsBox_);
    betsRow->addWidget(scommesse_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stampa_);
    buttons->addWidget(cancella_);

    auto* top = new QVBoxLayout(this);
    for (QGroupBox* box : {currentBox_, archivesBox_, poolsBox_, betsBox_}) top->addWidget(box);
    top->addLayout(buttons);
}

void CDialogGestoreStampe::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    AddControlToolTip(stampa_, tips_, QStringLiteral("Stampa le pagine selezionate"));
    AddControlToolTip(archivio_, tips_, QStringLiteral("Abilita/disabilita la stampa di un archivio delle analisi"));
    AddControlToolTip(archivioLeague_, tips_, QStringLiteral("Seleziona il campionato da cui stampare l'archivio delle analisi"));
    AddControlToolTip(analisi_, tips_, QStringLiteral("Abilita/disabilita la stampa di un'analisi corrente"));
    AddControlToolTip(analisiLeague_, tips_, QStringLiteral("Seleziona il campionato da cui stampare l'analisi corrente"));
    AddControlToolTip(schIntegrale_, tips_, QStringLiteral("Seleziona per la stampa su schedina del sistema integrale"));
    AddControlToolTip(schRidotto_, tips_, QStringLiteral("Seleziona per la stampa su schedine delle colonne del sistema ridotto"));
    AddControlToolTip(scommesse_, tips_, QStringLiteral("Seleziona per la stampa delle scommesse selezionate"));
    AddControlToolTip(tabIntegrale_, tips_, QStringLiteral("Seleziona per la stampa del tabulato del sistema integrale"));
    AddControlToolTip(tabRidotto_, tips_, QStringLiteral("Seleziona per la stampa del tabulato del sistema ridotto"));
}

// Each item is offered only when there is something to print.
void CDialogGestoreStampe::InitialState() {
    stampa_->setEnabled(false);
    if (g_poolsSystemCleared == 1) {
        for (QCheckBox* b : {tabIntegrale_, tabRidotto_, schIntegrale_, schRidotto_}) b->setEnabled(false);
    } else {
        std::int32_t integral = 0, reduced = -1;
        g_currentCoupon.GetSystemSizes(integral, reduced, g_currentConditions);
        if (reduced == -1) {
            schRidotto_->setEnabled(false);
            tabRidotto_->setEnabled(false);
        }
    }
    if (g_scommessaMgr.eventCount <= 0) {
        scommesse_->setEnabled(false);
    } else {
        scommesse_->setText(QString::fromStdString(BetsRankingCaption(g_scommessaMgr.predictionType)));
    }
}

void CDialogGestoreStampe::Connect() {
    connect(stampa_, &QPushButton::clicked, this, &CDialogGestoreStampe::OnStampa);
    connect(cancella_, &QPushButton::clicked, this, &QDialog::reject);
    connect(analisi_, &QCheckBox::clicked, this, &CDialogGestoreStampe::OnAnalisiCorrente);
    connect(archivio_, &QCheckBox::clicked, this, &CDialogGestoreStampe::OnArchivio);
    for (QCheckBox* b : {schIntegrale_, schRidotto_, scommesse_, tabIntegrale_, tabRidotto_}) {
        connect(b, &QCheckBox::clicked, this, &CDialogGestoreStampe::UpdateStampaButton);
    }
}

void CDialogGestoreStampe::OnAnalisiCorrente() {
    analisiLeague_->setEnabled(analisi_->isChecked());
    analisiLeague_->setCurrentIndex(0);
    UpdateStampaButton();
}

void CDialogGestoreStampe::OnArchivio() {
    archivioLeague_->setEnabled(archivio_->isChecked());
    archivioLeague_->setCurrentIndex(0);
    UpdateStampaButton();
}

void CDialogGestoreStampe::UpdateStampaButton() {
    bool any = false;
    for (QCheckBox* b : {analisi_, archivio_, tabIntegrale_, tabRidotto_, schIntegrale_, schRidotto_, scommesse_}) {
        any = any || b->isChecked();
    }
    stampa_->setEnabled(any);
}

void CDialogGestoreStampe::OnStampa() {
    if (analisi_->isChecked()) {
        const int league = analisiLeague_->currentIndex();
        if (!IsValidLeague(league)) {
            Warn("Seleziona un Campionato.");
            return;
        }
        if (Ask(platform::Format("%s. Prepara la stampante per l'Analisi Corrente e poi premi 'OK'",
                                 g_leagueNames[static_cast<std::size_t>(league)]))) PrintCurrentAnalysis(league);
    }
    if (archivio_->isChecked()) {
        const int league = archivioLeague_->currentIndex();
        if (!IsValidLeague(league)) {
            Warn("Seleziona un Campionato.");
            return;
        }
        if (Ask(platform::Format("%s. Prepara la stampante per l'Archivio Analisi e poi premi 'OK'",
                                 g_leagueNames[static_cast<std::size_t>(league)]))) PrintAnalysisArchive(g_analysisArchives[static_cast<std::size_t>(league)]);
    }
    if (schIntegrale_->isChecked()) {
        CDialogStampaSchedine coupons(this, CDialogStampaSchedine::Integral);
        coupons.exec();
    }
    if (schRidotto_->isChecked()) {
        CDialogStampaSchedine coupons(this, CDialogStampaSchedine::Reduced);
        coupons.exec();
    }
    if (scommesse_->isChecked() && Ask("Prepara la stampante per le Scommesse e poi premi 'OK'")) {
        g_scommessaMgr.PrintBets();
    }
    if (tabIntegrale_->isChecked() && Ask("Prepara la stampante per il Tabulato Sistema Integrale e poi premi 'OK'")) {
        g_currentCoupon.BuildReducedSystem(g_currentConditions);
        PrintIntegralSystem(g_currentCoupon, platform::printer(), platform::appClock().localNow());
    }
    if (tabRidotto_->isChecked() && Ask("Prepara la stampante per il Tabulato Sistema Ridotto e poi premi 'OK'")) {
        if (g_currentCoupon.BuildReducedSystem(g_currentConditions)) {
            PrintReducedSystem(g_currentCoupon, g_currentCoupon.GetReducedColumnCount(g_currentConditions),
                               platform::printer(), platform::appClock().localNow());
        }
    }
}
