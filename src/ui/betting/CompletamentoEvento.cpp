/*
 * Shows a modal window that completes a betting event and hands the result back to a worker. With
 * otherTeam at -1 the opponent is unknown and has to be picked from the league's teams; otherwise
 * both teams are known and only the odds are wanted. The caller sets the input fields after
 * construction, exec fills the controls from them, and the outcome is read from the same window
 * object once exec returns. knownTeamAtHome decides which of the two name fields belongs to the
 * opponent, so the handlers that move or clear names have to keep it in step with the texts.
 */
#include "ui/betting/CompletamentoEvento.h"

#include "betting/Scommessa.h"
#include "betting/TypedOdds.h"
#include "leaguedata/Globals.h"
#include "ui/betting/EventWidgets.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/common/Worker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The fields' order: 1, X, 2, 1X, X2, 12.
const char* const kFieldNames[6] = {"1", "X", "2", "1X", "X2", "12"};

}  // namespace

// The controls must exist before the other three steps, which use their pointers. Nothing is
// filled in here, because the caller sets the league, the teams and the odds only after
// construction.
CompletamentoEvento::CompletamentoEvento(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CompletamentoEvento"));
    setWindowTitle(QStringLiteral("Quotix 5 - Completamento Evento"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    Connect();
}

void CompletamentoEvento::CreateControls() {
    heading_ = new QLabel(QString::fromUtf8(" Non è stata riconosciuta l'avversaria di :"), this);
    heading_->setObjectName(QStringLiteral("heading"));
    teamLabel_ = new QLabel(QStringLiteral("..."), this);
    teamLabel_->setObjectName(QStringLiteral("teamLabel"));
    CreateTeamPicker(this, teamList_, aggiungi_, togli_);
    CreateEventFields(this, home_, away_, oddsFields_);
    atHome_ = new QRadioButton(QStringLiteral("... GIOCA IN CASA"), this);
    away2_ = new QRadioButton(QStringLiteral("... GIOCA IN TRASFERTA"), this);
    atHome_->setObjectName(QStringLiteral("atHome"));
    away2_->setObjectName(QStringLiteral("atAway"));
    ok_ = CreateOkButton(this);
    ignora_ = Button("&Ignora", "ignora", this);
    ignoraTutti_ = Button("Ignora T&utti", "ignoraTutti", this);
}

void CompletamentoEvento::LayOut() {
    auto* grid = new QGridLayout;
    // The fields keep the members' order (1, X, 2, 1X, X2, 12); the window shows 12 before X2.
    const int columns[6] = {0, 1, 2, 3, 5, 4};
    LayOutEventFields(this, grid, home_, away_, oddsFields_, columns);
    grid->addWidget(atHome_, 3, 0, 1, 4);
    grid->addWidget(away2_, 4, 0, 1, 4);
    // Row 5 is empty and takes the spare height, so the fields and the two radio buttons stay
    // together at the top.
    grid->setRowStretch(5, 1);
    auto* body = new QHBoxLayout;
    LayOutTeamPicker(body, teamList_, aggiungi_, togli_);
    body->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok_);
    bottom->addWidget(ignora_);
    bottom->addWidget(ignoraTutti_);

    auto* top = new QVBoxLayout(this);
    top->addWidget(heading_);
    top->addWidget(teamLabel_);
    top->addLayout(body);
    top->addLayout(bottom);
}

void CompletamentoEvento::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    AddOddsTips(tips_, oddsFields_, kFieldNames);
    AddControlToolTip(teamList_, tips_, QStringLiteral("Selezionare la squadra da inserire nella scommessa"));
    AddControlToolTip(togli_, tips_, QStringLiteral("Toglie dalla scommessa la squadra inserita"));
    AddControlToolTip(aggiungi_, tips_, QStringLiteral("Inserisce nella scommessa la squadra selezionata"));
    AddControlToolTip(ok_, tips_, QStringLiteral("Inserisce la scommessa e consente di concludere"));
}

void CompletamentoEvento::Connect() {
    connect(aggiungi_, &QPushButton::clicked, this, &CompletamentoEvento::OnAggiungi);
    connect(teamList_, &QListWidget::itemDoubleClicked, this, &CompletamentoEvento::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CompletamentoEvento::OnTogli);
    connect(teamList_, &QListWidget::itemSelectionChanged, this, &CompletamentoEvento::OnTeamListSelChange);
    connect(atHome_, &QRadioButton::clicked, this, &CompletamentoEvento::OnHomeAway);
    connect(away2_, &QRadioButton::clicked, this, &CompletamentoEvento::OnHomeAway);
    connect(ok_, &QPushButton::clicked, this, &CompletamentoEvento::OnOK);
    // Ignora goes straight to reject, so the typed odds are neither checked nor stored; OK passes
    // through OnOK, which accepts only after its checks.
    connect(ignora_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ignoraTutti_, &QPushButton::clicked, this, &CompletamentoEvento::OnIgnoraTutti);
}

// Filling the controls here rather than in the constructor lets the window see the fields the
// caller has set in between.
int CompletamentoEvento::exec() {
    InitDialog();
    return QDialog::exec();
}

void CompletamentoEvento::InitDialog() {
    togli_->setEnabled(false);
    aggiungi_->setEnabled(false);
    teams_.clear();
    if (IsValidLeague(league)) teams_ = g_leagueConfigs[static_cast<std::size_t>(league)].GetCurrentTeams();
    // An index of -1 or one past the list gives an empty name instead of reading outside teams_;
    // with an invalid league teams_ is empty, so every index does.
    auto nameOf = [this](std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < teams_.size() ? teams_[static_cast<std::size_t>(i)] : std::string();
    };
    knownName_ = nameOf(knownTeam);
    home_->setText(FromLatin1(knownName_));
    if (otherTeam == -1) {
        ok_->setEnabled(false);
        for (std::size_t i = 0; i < teams_.size(); ++i) {
            // The known team cannot play itself, so it is left out. List rows are therefore not
            // team indices: with known team 3, the fourth entry added is team 4. OnOK finds the
            // index by name for this reason.
            if (static_cast<std::int32_t>(i) != knownTeam) teamList_->addItem(FromLatin1(teams_[i]));
        }
        const QString leagueName = IsValidLeague(league) ? QString::fromLatin1(g_leagueNames[static_cast<std::size_t>(league)]) : QString();
        teamLabel_->setText(QStringLiteral("%1 (%2)").arg(FromLatin1(knownName_), leagueName));
        away_->clear();
        atHome_->setText(QStringLiteral("%1 gioca in casa").arg(FromLatin1(knownName_)));
        away2_->setText(QStringLiteral("%1 gioca in trasferta").arg(FromLatin1(knownName_)));
        atHome_->setChecked(true);
        // setChecked does not emit clicked, so OnHomeAway does not run here and the flag has to be
        // set by hand to match the ticked button.
        knownTeamAtHome = 1;
    } else {
        // Both teams are known: the known one stays in the home field, the other goes in the away
        // field, and the controls for picking a team or changing sides are taken away. OK is
        // available at once, since only odds can be missing.
        heading_->setText(QStringLiteral("Non sono state trovate quote per :"));
        teamLabel_->clear();
        away_->setText(FromLatin1(nameOf(otherTeam)));
        for (QWidget* w : {static_cast<QWidget*>(atHome_), static_cast<QWidget*>(away2_), static_cast<QWidget*>(teamList_),
                           static_cast<QWidget*>(aggiungi_), static_cast<QWidget*>(togli_)}) {
            w->setEnabled(false);
            w->hide();
        }
        ok_->setEnabled(true);
    }
    for (int o = 0; o < 6; ++o) {
        const float v = odds[static_cast<std::size_t>(o)];
        // Odds of zero or less count as not quoted and leave the field empty.
        oddsFields_[static_cast<std::size_t>(o)]->setText(v > 0.0f ? QString::fromStdString(OddsText(v)) : QString());
    }
    ignoreAll = 0;
}

// The answer changes with knownTeamAtHome, so a caller that moves the names must do it together
// with the flag.
QLineEdit* CompletamentoEvento::OpponentField() const { return knownTeamAtHome ? away_ : home_; }

// Puts the selected team in the opponent's field and locks the list, so a second team can be
// chosen only after OnTogli has removed the first. OK becomes available here, as an opponent now
// exists.
void CompletamentoEvento::OnAggiungi() {
    const int selected = SelectedRow(teamList_);
    if (selected < 0) {
        Warn("Selezionare una squadra.");
        return;
    }
    opponentName_ = ToLatin1(teamList_->item(selected)->text()).substr(0, kMaxTeamNameLength);
    OpponentField()->setText(FromLatin1(opponentName_));
    ok_->setEnabled(true);
    teamList_->setEnabled(false);
    aggiungi_->setEnabled(false);
    togli_->setEnabled(true);
}

void CompletamentoEvento::OnTogli() {
    OpponentField()->clear();
    togli_->setEnabled(false);
    ok_->setEnabled(false);
    // The list may still have its selection from before, in which case the same team can be added
    // again without a new click.
    aggiungi_->setEnabled(SelectedRow(teamList_) >= 0);
    teamList_->setEnabled(true);
}

// The check on the list's own state keeps the add button off while an opponent is already
// inserted, even if the selection changes.
void CompletamentoEvento::OnTeamListSelChange() { aggiungi_->setEnabled(teamList_->isEnabled() && SelectedRow(teamList_) >= 0); }

// Swaps the two names only when the known team stands on the wrong side, so clicking the button
// already ticked changes nothing. With known team A at home and B away, choosing away finds A in
// the home field, swaps to B and A, and clears the flag; OpponentField then gives the home field,
// where B now is. An opponent not yet chosen moves as an empty text.
void CompletamentoEvento::OnHomeAway() {
    const QString known = FromLatin1(knownName_);
    if (atHome_->isChecked()) {
        if (away_->text() == known) {
            const QString h = home_->text();
            home_->setText(away_->text());
            away_->setText(h);
        }
        knownTeamAtHome = 1;
    } else {
        if (home_->text() == known) {
            const QString h = home_->text();
            home_->setText(away_->text());
            away_->setText(h);
        }
        knownTeamAtHome = 0;
    }
}

// Checks the odds first, then the opponent if one was missing, and leaves the window open with a
// warning at the first failure. Odds are stored as they are read: if the third field is invalid,
// the first two are already in odds, and the next OK reads all six again.
void CompletamentoEvento::OnOK() {
    bool any = false;
    for (int o = 0; o < 6; ++o) {
        float v = 0;
        if (!ParseTypedOdds(ToLatin1(oddsFields_[static_cast<std::size_t>(o)]->text()), v)) {
            Warn(std::string("Invalida quota immessa per il segno ") + kFieldNames[o]);
            return;
        }
        odds[static_cast<std::size_t>(o)] = v;
        // One quoted sign is enough: 2.10 for the 1 and zero for the other five passes, six zeros
        // do not.
        any = any || v > 0.0f;
    }
    if (!any) {
        Warn("Per essere considerato valido l'evento deve avere almeno un pronostico quotato.");
        return;
    }
    // chosenTeam is set only in this case; when both teams were given, it keeps the value it had.
    if (otherTeam == -1) {
        const std::string name = ToLatin1(OpponentField()->text()).substr(0, kMaxTeamNameLength);
        chosenTeam = -1;
        for (std::size_t i = 0; i < teams_.size(); ++i) {
            if (teams_[i] == name) chosenTeam = static_cast<std::int32_t>(i);
        }
        if (chosenTeam < 0) {
            // Only a name taken from the list can stand there.
            Warn("Selezionare una squadra.");
            return;
        }
    }
    accept();
}

// Ends with the same rejected result as Ignora; only the flag tells the caller that the remaining
// events are to be skipped too.
void CompletamentoEvento::OnIgnoraTutti() {
    ignoreAll = 1;
    reject();
}

// Qt widgets must live in the GUI thread, so the window is created, run and destroyed inside the
// function given to AskGui, and only plain values leave it. The request is captured by copy, so
// the function does not depend on the caller's reference. When ok is false, ignoreAll separates
// skipping one event from skipping all.
std::optional<CompletamentoResult> AskCompletamentoEvento(CWorker& worker, const CompletamentoRequest& request) {
    return worker.AskGui<CompletamentoResult>(std::function<CompletamentoResult()>([request] {
        CompletamentoEvento window(MainWindowWidget());
        window.league = request.league;
        window.knownTeam = request.knownTeam;
        window.otherTeam = request.otherTeam;
        window.odds = request.odds;
        CompletamentoResult r;
        r.ok = window.exec() == QDialog::Accepted;
        r.ignoreAll = window.ignoreAll;
        r.chosenTeam = window.chosenTeam;
        r.knownTeamAtHome = window.knownTeamAtHome;
        r.odds = window.odds;
        return r;
    }));
}
