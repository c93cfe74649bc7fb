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

namespace {

const char* const kOddsNames[6] = {"1", "X", "2", "1X", "12", "X2"};

}  // namespace

CDialogAggiuntaEvento::CDialogAggiuntaEvento(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogAggiuntaEvento"));
    setWindowTitle(QStringLiteral("Quotix 5 - Aggiunta Evento"));
    tips_ = new CFumettoCtrl(this);
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("AGGIUNTA EVENTO DEL CAMPIONATO :"), this));
    leagueList_ = new QComboBox(this);
    leagueList_->setObjectName(QStringLiteral("leagueList"));
    for (const char* n : g_leagueNames) leagueList_->addItem(QString::fromLatin1(n));
    leagueList_->setCurrentIndex(-1);
    head->addWidget(leagueList_);
    head->addStretch();
    top->addLayout(head);

    auto* body = new QHBoxLayout;
    AddTeamPicker(this, body, teamList_, aggiungi_, togli_);
    teamList_->setEnabled(false);
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
    auto* grid = new QGridLayout;
    AddMatchFields(this, grid, home_, away_);
    for (int o = 0; o < 6; ++o) {
        grid->addWidget(new QLabel(QString::fromLatin1(kOddsNames[o]), this), 1, 2 + o, Qt::AlignCenter);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("odds%1").arg(o));
        e->setMaxLength(kMaxTypedOddsLength);
        e->setFixedWidth(52);
        e->setReadOnly(true);
        odds_[static_cast<std::size_t>(o)] = e;
        grid->addWidget(e, 2, 2 + o);
        const std::string tip = std::string("Inserire la quota per ") + (o < 3 ? "il segno '" : "il risultato '") + kOddsNames[o] + "'";
        AddControlToolTip(e, tips_, QString::fromLatin1(tip.c_str()));
    }
    grid->setRowStretch(3, 1);
    body->addLayout(grid);
    top->addLayout(body);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    ok_->setEnabled(false);
    auto* cancella = Button("&Cancella", "cancella", this);
    bottom->addWidget(ok_);
    bottom->addWidget(cancella);
    top->addLayout(bottom);

    connect(leagueList_, qOverload<int>(&QComboBox::activated), this, &CDialogAggiuntaEvento::OnLeagueChange);
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogAggiuntaEvento::OnAggiungi);
    connect(teamList_, &QListWidget::itemDoubleClicked, this, &CDialogAggiuntaEvento::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogAggiuntaEvento::OnTogli);
    connect(ok_, &QPushButton::clicked, this, &CDialogAggiuntaEvento::OnOK);
    connect(cancella, &QPushButton::clicked, this, &QDialog::reject);

    AddControlToolTip(leagueList_, tips_, QStringLiteral("Selezionare il campionato di interesse"));
    AddControlToolTip(teamList_, tips_, QStringLiteral("Selezionare la squadra da inserire nella scommessa"));
    AddControlToolTip(togli_, tips_, QStringLiteral("Toglie dalla scommessa l'ultima squadra inserita"));
    AddControlToolTip(aggiungi_, tips_, QStringLiteral("Inserisce nella scommessa la squadra selezionata"));
    AddControlToolTip(ok_, tips_, QStringLiteral("Inserisce la scommesse e consente di concludere"));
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
