#include "ui/betting/CDialogAggiuntaEvento.h"

#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "betting/Globals.h"
#include "betting/TypedOdds.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "propagation/LeagueEstimates.h"
#include "ui/betting/EventWidgets.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDialogAggiuntaEvento::CDialogAggiuntaEvento(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogAggiuntaEvento"));
    setWindowTitle(QStringLiteral("Quotix 5 - Aggiunta Evento"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogAggiuntaEvento::CreateControls() {
    leagueList_ = new QComboBox(this);
    leagueList_->setObjectName(QStringLiteral("leagueList"));
    for (const char* n : g_leagueNames) leagueList_->addItem(QString::fromLatin1(n));
    CreateTeamPicker(this, teamList_, aggiungi_, togli_);
    CreateEventFields(this, home_, away_, odds_);
    ok_ = CreateOkButton(this);
    cancella_ = Button("&Cancella", "cancella", this);
}

void CDialogAggiuntaEvento::LayOut() {
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("AGGIUNTA EVENTO DEL CAMPIONATO :"), this));
    head->addWidget(leagueList_);
    head->addStretch();

    auto* grid = new QGridLayout;
    const int columns[6] = {0, 1, 2, 3, 4, 5};
    LayOutEventFields(this, grid, home_, away_, odds_, columns);
    grid->setRowStretch(3, 1);
    auto* body = new QHBoxLayout;
    LayOutTeamPicker(body, teamList_, aggiungi_, togli_);
    body->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok_);
    bottom->addWidget(cancella_);

    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addLayout(body);
    top->addLayout(bottom);
}

void CDialogAggiuntaEvento::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    AddOddsTips(tips_, odds_, kOddsNames);
    AddControlToolTip(leagueList_, tips_, QStringLiteral("Selezionare il campionato di interesse"));
    AddControlToolTip(teamList_, tips_, QStringLiteral("Selezionare la squadra da inserire nella scommessa"));
    AddControlToolTip(togli_, tips_, QStringLiteral("Toglie dalla scommessa l'ultima squadra inserita"));
    AddControlToolTip(aggiungi_, tips_, QStringLiteral("Inserisce nella scommessa la squadra selezionata"));
    AddControlToolTip(ok_, tips_, QStringLiteral("Inserisce la scommesse e consente di concludere"));
}

// No league chosen yet: no team to pick, no odds to type.
void CDialogAggiuntaEvento::InitialState() {
    leagueList_->setCurrentIndex(-1);
    teamList_->setEnabled(false);
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
    SetOddsWritable(false);
    ok_->setEnabled(false);
}

void CDialogAggiuntaEvento::Connect() {
    connect(leagueList_, qOverload<int>(&QComboBox::activated), this, &CDialogAggiuntaEvento::OnLeagueChange);
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogAggiuntaEvento::OnAggiungi);
    connect(teamList_, &QListWidget::itemDoubleClicked, this, &CDialogAggiuntaEvento::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogAggiuntaEvento::OnTogli);
    connect(ok_, &QPushButton::clicked, this, &CDialogAggiuntaEvento::OnOK);
    connect(cancella_, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogAggiuntaEvento::SetOddsWritable(bool on) {
    for (QLineEdit* e : odds_) e->setReadOnly(!on);
}

void CDialogAggiuntaEvento::OnLeagueChange() {
    const int league = leagueList_->currentIndex();
    if (!IsValidLeague(league)) {
        Warn("Selezionare un campionato.");
        return;
    }
    league_ = league;
    teams_ = g_leagueConfigs[static_cast<std::size_t>(league)].GetCurrentTeams();
    teamList_->clear();
    step_ = 1;
    homeIndex_ = awayIndex_ = -1;
    home_->clear();
    away_->clear();
    for (QLineEdit* e : odds_) e->clear();
    SetOddsWritable(false);
    togli_->setEnabled(false);
    ok_->setEnabled(false);
    aggiungi_->setEnabled(true);
    teamList_->setEnabled(true);
    for (const std::string& t : teams_) teamList_->addItem(FromLatin1(t));
}

void CDialogAggiuntaEvento::OnAggiungi() {
    const int selected = SelectedRow(teamList_);
    if (selected < 0 || step_ >= 3) {
        if (selected < 0) Warn("Selezionare una squadra.");
        return;
    }
    const std::string name = ToLatin1(teamList_->item(selected)->text());
    int index = -1;
    for (std::size_t i = 0; i < teams_.size(); ++i) {
        if (teams_[i] == name) index = static_cast<int>(i);
    }
    if (step_ == 1) {
        homeIndex_ = index;
        home_->setText(FromLatin1(name));
        step_ = 2;
        ok_->setEnabled(false);
    } else {
        awayIndex_ = index;
        away_->setText(FromLatin1(name));
        SetOddsWritable(true);
        step_ = 3;
        ok_->setEnabled(true);
        teamList_->setEnabled(false);
        aggiungi_->setEnabled(false);
    }
    delete teamList_->takeItem(selected);
    togli_->setEnabled(true);
}

void CDialogAggiuntaEvento::OnTogli() {
    if (step_ == 2) {
        teamList_->addItem(home_->text());
        homeIndex_ = -1;
        home_->clear();
        step_ = 1;
        togli_->setEnabled(false);
    } else if (step_ == 3) {
        teamList_->addItem(away_->text());
        awayIndex_ = -1;
        away_->clear();
        for (QLineEdit* e : odds_) e->clear();
        SetOddsWritable(false);
        step_ = 2;
    } else {
        return;
    }
    ok_->setEnabled(false);
    aggiungi_->setEnabled(true);
    teamList_->setEnabled(true);
}

void CDialogAggiuntaEvento::OnOK() {
    if (step_ != 3 || !IsValidLeague(league_)) return;
    const ScommessaMgr copy = g_scommessaMgr;
    auto fail = [&copy](const std::string& text) {
        Warn(text);
        g_scommessaMgr = copy;
    };
    const char* const leagueName = g_leagueNames[static_cast<std::size_t>(league_)];
    const FitOutcome fit = FitLeagueForCommand(league_);
    if (NoEstimatesYet(fit)) {
        g_scommessaMgr = copy;
        return;
    }
    if (fit != FitOutcome::Fitted) {
        const std::string buf = platform::Format("Impossibile calcolare le stime del campionato di %s.\nDiminuire le Giornate d'Analisi e/o "
                                                 "modificare i valori dei Parametri Avanzati.\n\n(Premere F1 per maggiori informazioni)",
                                                 leagueName);
        platform::messageBox(buf, platform::Icon::Exclamation, platform::Buttons::Ok, 113);
        g_scommessaMgr = copy;
        return;
    }
    float p1 = 0, pX = 0, p2 = 0;
    if (homeIndex_ < 0 || awayIndex_ < 0 ||
        LeagueModel(league_).EstimateMatch(static_cast<std::int16_t>(homeIndex_), static_cast<std::int16_t>(awayIndex_), p1, pX, p2) != 0) {
        fail("Impossibile calcolare le probabilita'!\nNon si e' ancora disputato il numero minimo di partite\n(pari "
             "alle Giornate d'Analisi)\n\n(Premere F1 per maggiori informazioni)");
        return;
    }
    ApplyProbabilityFloor(p1, pX, p2);
    float odds[6];
    bool any = false;
    for (int o = 0; o < 6; ++o) {
        if (!ParseTypedOdds(ToLatin1(odds_[static_cast<std::size_t>(o)]->text()), odds[o])) {
            fail(std::string("Invalida quota immessa per ") + (o < 3 ? "il segno " : "il risultato ") + kOddsNames[o]);
            return;
        }
        any = any || odds[o] != 0.0f;
    }
    if (!any) {
        fail("Immettere almeno una quota per l'incontro");
        return;
    }
    g_scommessaMgr.AddEvent(static_cast<std::int16_t>(league_), ToLatin1(home_->text()), ToLatin1(away_->text()), odds[0],
                            odds[1], odds[2], odds[3], odds[4], odds[5], p1, pX, p2, "-");
    accept();
}
