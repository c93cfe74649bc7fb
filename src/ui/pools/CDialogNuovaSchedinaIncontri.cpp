/*
 * Lets the user pair one league's teams into the free rows of the current coupon, by moving names
 * from a list to read-only cells. OnAggiungi and OnTogli work as a stack: nextSide_ tells whether
 * a home team (1) or an away team (2) comes next, and homeRow_ and awayRow_ mark the next cell of
 * each side. The coupon itself is not touched until OnAvanti or OnIndietro calls Leave, which
 * estimates the new rows, stores them and accepts the dialog. The caller then learns the direction
 * from BackFlag.
 */
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"

#include "analysis/ProbabilityFloor.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "pools/EstimateSource.h"
#include "pools/Globals.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/Globals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr const char* kNoEstimate =
    "Impossibile calcolare le probabilita'!\nNon si e' ancora disputato il numero minimo di partite\n"
    "(pari alle Giornate d'Analisi)\n\n(Premere F1 per maggiori informazioni)";

std::string Name(int league) { return g_leagueNames[static_cast<std::size_t>(league)]; }

// The league the next (or previous) button leads to: the new coupon passes over the leagues
// without matches, so the buttons name the nearest league of Serie A to Serie C2 that has
// some; -1 when there is none (after Serie C2 the free matches follow).
int NeighbourWithData(int league, int step) {
    for (int k = league + step; k >= 0 && k < 4; k += step)
        if (LeagueHasData(k)) return k;
    return -1;
}

}  // namespace

CDialogNuovaSchedinaIncontri::CDialogNuovaSchedinaIncontri(int league, QWidget* parent)
    : QDialog(parent), league_(league) {
    setObjectName(QStringLiteral("CDialogNuovaSchedinaIncontri"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Impostazione Nuova Schedina: Incontri Serie A"));
    homeTeams_.fill(-1);
    awayTeams_.fill(-1);
    CreateControls();
    LayOut();
    // The tips must come before InitialState, because ShowLeague and SetNextText add theirs to the
    // tooltip_ object created in this step.
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogNuovaSchedinaIncontri::CreateControls() {
    title_ = BoldLabel(QStringLiteral("INSERIRE GLI INCONTRI DI SERIE A"), this);
    title_->setObjectName(QStringLiteral("titolo"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listSquadre"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    add_ = Button("&Aggiungi  >>", "buttonAggiungi", this);
    remove_ = Button("<<  &Togli", "buttonTogli", this);
    next_ = new QPushButton(QStringLiteral("Serie B >>"), this);
    next_->setObjectName(QStringLiteral("buttonAvanti"));
    // As the default button, this one answers the Enter key.
    next_->setDefault(true);
    previous_ = Button("<< Serie A", "buttonIndietro", this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
    // The coupon's rows take the teams only from the list: Tab passes them over.
    for (int r = 0; r < kRows; ++r) {
        for (int side = 0; side < 2; ++side) {
            auto* cell = new QLineEdit(this);
            cell->setObjectName((side == 0 ? QStringLiteral("casa") : QStringLiteral("trasferta")) + QString::number(r + 1));
            cell->setReadOnly(true);
            cell->setFocusPolicy(Qt::NoFocus);
            cell->setMinimumWidth(130);
            (side == 0 ? homeCells_ : awayCells_)[static_cast<std::size_t>(r)] = cell;
        }
    }
}

void CDialogNuovaSchedinaIncontri::LayOut() {
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Squadre in Casa"), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("Squadre in Trasferta"), this), 0, 2);
    for (int r = 0; r < kRows; ++r) {
        rows->addWidget(new QLabel(QString::number(r + 1), this), r + 1, 0);
        rows->addWidget(homeCells_[static_cast<std::size_t>(r)], r + 1, 1);
        rows->addWidget(awayCells_[static_cast<std::size_t>(r)], r + 1, 2);
    }
    rows->setVerticalSpacing(2);
    // The empty grid row below the fourteenth takes up any spare height, so the coupon's rows stay
    // close together when the dialog grows.
    rows->setRowStretch(kRows + 1, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(middle);
    body->addLayout(rows, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addStretch(1);
    buttons->addWidget(next_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(title_);
    all->addLayout(body, 1);
    all->addLayout(buttons);
    resize(760, 520);
}

// The tips of the league buttons name the leagues: InitialState gives them.
void CDialogNuovaSchedinaIncontri::TooltipsAndTabOrder() {
    tooltip_ = new CFumettoCtrl(this);
    AddControlToolTip(list_, tooltip_, QStringLiteral("Selezionare la squadra da inserire in schedina"));
    AddControlToolTip(add_, tooltip_, QStringLiteral("Inserisce nella schedina la squadra selezionata"));
    AddControlToolTip(remove_, tooltip_, QStringLiteral("Toglie dalla schedina l'ultima squadra inserita"));
}

void CDialogNuovaSchedinaIncontri::InitialState() {
    remove_->setEnabled(false);
    // The button starts hidden and is shown by ShowLeague only when there is an earlier league to
    // go back to.
    previous_->setVisible(false);
    previous_->setEnabled(false);
    back_ = 0;
    nextSide_ = 1;
    // league_ is used as an index into the league names and configurations from here on, so an
    // invalid one must stop here. The dialog then keeps its first texts and an empty list.
    if (!IsValidLeague(league_)) return;
    ShowLeague();
    FillTeamsAndRows();
}

void CDialogNuovaSchedinaIncontri::Connect() {
    connect(add_, &QPushButton::clicked, this, &CDialogNuovaSchedinaIncontri::OnAggiungi);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CDialogNuovaSchedinaIncontri::OnAggiungi);
    connect(remove_, &QPushButton::clicked, this, &CDialogNuovaSchedinaIncontri::OnTogli);
    connect(next_, &QPushButton::clicked, this, &CDialogNuovaSchedinaIncontri::OnAvanti);
    connect(previous_, &QPushButton::clicked, this, &CDialogNuovaSchedinaIncontri::OnIndietro);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogNuovaSchedinaIncontri::SetNextText() {
    QString tip;
    // The button has three kinds of text: no further league leads to the free matches, league 1
    // has fixed texts, and the others take theirs from the league's name. OnTogli calls this again
    // because a full coupon replaces the text with "&Schedina >>".
    const int next = NeighbourWithData(league_, 1);
    if (next < 0) {
        next_->setText(QStringLiteral("&Altri >>"));
        tip = QStringLiteral("Prosegue la formazione della schedina con squadre di altre serie");
    } else if (next == 1) {
        next_->setText(QStringLiteral("Serie B >>"));
        tip = QStringLiteral("Prosegue la formazione della schedina con squadre di serie B");
    } else {
        next_->setText(FromLatin1(Name(next) + " >>"));
        tip = FromLatin1("Prosegue la formazione della schedina con squadre di " + Name(next));
    }
    AddControlToolTip(next_, tooltip_, tip);
}

// The league in the title, the next league and the previous one (when it has matches) on the
// buttons.
void CDialogNuovaSchedinaIncontri::ShowLeague() {
    SetNextText();
    // League 0 needs no change, since the constructor and CreateControls have already written
    // Serie A in both titles.
    if (league_ != 0) {
        title_->setText(FromLatin1("Inserire gli incontri di " + Name(league_)));
        setWindowTitle(FromLatin1("Tabulo 8 - Impostazione Nuova Schedina: Incontri " + Name(league_)));
    }
    const int previous = NeighbourWithData(league_, -1);
    // This is kept as a member because OnAggiungi and OnTogli switch the button off while a row is
    // half filled, and must know whether to switch it on again.
    hasPrevious_ = previous >= 0;
    if (hasPrevious_) {
        previous_->setVisible(true);
        previous_->setEnabled(true);
        previous_->setText(FromLatin1("<< " + Name(previous)));
        AddControlToolTip(previous_, tooltip_,
                          FromLatin1("Prosegue la formazione della schedina tornando alle squadre di " + Name(previous)));
    }
}

// The league's teams in the list, the rows already filled from the coupon.
void CDialogNuovaSchedinaIncontri::FillTeamsAndRows() {
    teams_ = g_leagueConfigs[static_cast<std::size_t>(league_)].GetCurrentTeams();
    for (const std::string& t : teams_) list_->addItem(FromLatin1(t));
    // All three counters start at the first free row. From then on homeRow_ equals awayRow_ when a
    // home team is due, and is one more when an away team is due. Starting at 3, a home team gives
    // 4 and 3, and the away team then gives 4 and 4.
    firstRow_ = homeRow_ = awayRow_ = g_currentCoupon.FirstUnestimatedMatch();
    for (int r = 0; r < firstRow_ && r < kRows; ++r) {
        homeCells_[static_cast<std::size_t>(r)]->setText(FromLatin1(g_currentCoupon.Match(r).HomeTeam()));
        awayCells_[static_cast<std::size_t>(r)]->setText(FromLatin1(g_currentCoupon.Match(r).AwayTeam()));
    }
    // Two cases close the add button. With no teams but free rows the list stays enabled; with a
    // full coupon it is disabled too.
    if (list_->count() == 0 || firstRow_ >= kRows) {
        add_->setEnabled(false);
        list_->setEnabled(firstRow_ < kRows);
    }
}

void CDialogNuovaSchedinaIncontri::OnAggiungi() {
    if (awayRow_ >= kRows) return;
    const int row = SelectedRow(list_);
    if (row < 0) {
        Warn("Selezionare una squadra.");
        return;
    }
    // The name is copied before the list item is deleted further down.
    const std::string name = ToLatin1(list_->item(row)->text());
    int position = -1;
    for (std::size_t i = 0; i < teams_.size() && position < 0; ++i)
        if (teams_[i] == name) position = static_cast<int>(i);
    if (nextSide_ == 1) {
        homeCells_[static_cast<std::size_t>(homeRow_)]->setText(FromLatin1(name));
        homeTeams_[static_cast<std::size_t>(homeRow_)] = position;
        ++homeRow_;
        nextSide_ = 2;
        // While the row has only its home team the user may not leave: Leave runs up to homeRow_
        // and would estimate a match with an empty away team.
        next_->setEnabled(false);
        previous_->setEnabled(false);
    } else {
        awayCells_[static_cast<std::size_t>(awayRow_)]->setText(FromLatin1(name));
        awayTeams_[static_cast<std::size_t>(awayRow_)] = position;
        ++awayRow_;
        nextSide_ = 1;
        next_->setEnabled(true);
        if (hasPrevious_) previous_->setEnabled(true);
    }
    // takeItem hands the item over to the caller, so it must be deleted here. Taking it out of the
    // list also keeps a team from being chosen twice, until OnTogli gives it back.
    delete list_->takeItem(row);
    remove_->setEnabled(true);
    if (list_->count() == 0) add_->setEnabled(false);
    // This must follow the branches above, because completing row 14 has just enabled the previous
    // button, which is now switched off. The next button stays enabled and becomes the way to the
    // finished coupon.
    if (awayRow_ >= kRows) {
        add_->setEnabled(false);
        list_->setEnabled(false);
        next_->setText(QStringLiteral("&Schedina >>"));
        AddControlToolTip(next_, tooltip_, QStringLiteral("Visualizza la schedina"));
        previous_->setEnabled(false);
    }
}

void CDialogNuovaSchedinaIncontri::OnTogli() {
    QString name;
    // An away team due means the last team entered is a home team. Its row was started in this
    // dialog, so homeRow_ is above firstRow_ and needs no test, unlike awayRow_ in the other
    // branch.
    if (nextSide_ == 2) {
        --homeRow_;
        auto* cell = homeCells_[static_cast<std::size_t>(homeRow_)];
        name = cell->text();
        homeTeams_[static_cast<std::size_t>(homeRow_)] = -1;
        cell->clear();
        nextSide_ = 1;
        next_->setEnabled(true);
        if (hasPrevious_) previous_->setEnabled(true);
        // Only here can the last new team have gone: taking back an away team still leaves the
        // home team of the same row to remove.
        if (homeRow_ == firstRow_) remove_->setEnabled(false);
    } else {
        if (awayRow_ <= firstRow_) return;
        --awayRow_;
        auto* cell = awayCells_[static_cast<std::size_t>(awayRow_)];
        name = cell->text();
        awayTeams_[static_cast<std::size_t>(awayRow_)] = -1;
        cell->clear();
        nextSide_ = 2;
        // The row is half filled again, so both ways out close until it is completed or its home
        // team is taken back too.
        next_->setEnabled(false);
        previous_->setEnabled(false);
    }
    // The team returns at the end of the list, not at its former place.
    list_->addItem(name);
    // There is now a free cell and at least one team to choose, whatever had closed entry before.
    add_->setEnabled(true);
    list_->setEnabled(true);
    SetNextText();
}

// Works in two passes, so that a failed estimate leaves the coupon as it was: the first only
// collects the estimates, the second stores them. Both callers make sure that no row is half
// filled. With no new rows neither loop runs and the dialog is simply accepted.
void CDialogNuovaSchedinaIncontri::Leave() {
    EstimateSource& source = PoolsEstimateSource();
    std::vector<std::array<float, 3>> estimates;
    for (int r = firstRow_; r < homeRow_; ++r) {
        std::array<float, 3> p{};
        if (source.EstimateLeagueMatch(league_, ToLatin1(homeCells_[static_cast<std::size_t>(r)]->text()),
                                       ToLatin1(awayCells_[static_cast<std::size_t>(r)]->text()), p[0], p[1], p[2]) != 0) {
            Warn(kNoEstimate);
            // The dialog stays open, so a request to go back, set by OnIndietro, is withdrawn.
            back_ = 0;
            return;
        }
        estimates.push_back(p);
    }
    for (int r = firstRow_; r < homeRow_; ++r) {
        // The estimates count from 0 and the rows from firstRow_. With firstRow_ 3 and homeRow_ 5,
        // rows 3 and 4 take estimates 0 and 1.
        std::array<float, 3> p = estimates[static_cast<std::size_t>(r - firstRow_)];
        // The floor is applied before storing, so the coupon receives the adjusted values and not
        // the raw estimates.
        ApplyProbabilityFloor(p[0], p[1], p[2]);
        g_currentCoupon.SetLeagueMatch(r, static_cast<std::int16_t>(league_),
                                       ToLatin1(homeCells_[static_cast<std::size_t>(r)]->text()),
                                       ToLatin1(awayCells_[static_cast<std::size_t>(r)]->text()), p[0], p[1], p[2]);
    }
    accept();
}

void CDialogNuovaSchedinaIncontri::OnAvanti() {
    if (nextSide_ == 2) return;  // a row must be completed first
    // Both directions end in accept, so the dialog's result cannot tell them apart; back_ does.
    // The same path serves the next league, the free matches and the finished coupon.
    back_ = 0;
    Leave();
}

void CDialogNuovaSchedinaIncontri::OnIndietro() {
    if (nextSide_ == 2 || !hasPrevious_) return;
    // The flag must be set before Leave, which may accept the dialog or, on a failed estimate,
    // reset it to 0.
    back_ = 1;
    Leave();
}
