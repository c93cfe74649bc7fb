/*
 * Shows, one at a time, the single-sign plays that stand in for a bet with computed double
 * chances. The constructor builds the controls and then has ComputePlays expand the bet into the
 * parallel lists plays_ and shares_, which stay fixed while the window is open. The browsing
 * buttons only move shownPlay_, and ShowPlay redraws the rows, the share and the counter from it.
 * The bet itself is read from g_scommessaMgr at each redraw, so the bet at betPosition_ has to
 * stay the same as long as the window is open.
 */
#include "ui/betting/CDialogScommessaCalcolata.h"

#include "betting/Globals.h"
#include "betting/Scommessa.h"
#include "leaguedata/LeagueTables.h"
#include "ui/betting/EventWidgets.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The shares of the first and the second sign of a computed leg with single odds a and b, so
// that either sign, if it wins, pays the leg's computed odds a x b / (a + b) on its stake.
void LegShares(float a, float b, float& first, float& second) {
    // Without two positive odds there is no ratio to form, so the stake is split evenly and the
    // division below never has a zero divisor.
    if (a <= 0.0f || b <= 0.0f) {
        first = second = 0.5f;
        return;
    }
    // With odds 4 and 2 the ratio r is 2: the sign at 4 gets 1/3 and the one at 2 gets 2/3. Either
    // win then pays 4/3 of the stake, which is 4 x 2 / (4 + 2).
    const float larger = std::max(a, b), smaller = std::min(a, b);
    const float r = larger / smaller;
    const float forLarger = 1.0f / (r + 1.0f), forSmaller = r / (r + 1.0f);
    first = a >= b ? forLarger : forSmaller;
    second = a >= b ? forSmaller : forLarger;
    if (a == b) first = second = forLarger;
}

}  // namespace

// Both arguments are clamped because they index arrays later: legs the rows and the bet's legs,
// betPosition the bet list. ShowPlay comes last, as it needs the plays that InitialState has
// computed.
CDialogScommessaCalcolata::CDialogScommessaCalcolata(int legs, int betPosition, QWidget* parent)
    : QDialog(parent), legs_(std::clamp(legs, 1, kMaxLegs)), betPosition_(std::clamp(betPosition, 0, kMaxBets - 1)) {
    setObjectName(QStringLiteral("CDialogScommessaCalcolata"));
    setWindowTitle(QStringLiteral("Quotix 5 - Scommessa Calcolata"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    ShowPlay();
}

void CDialogScommessaCalcolata::CreateControls() {
    for (int r = 0; r < 6; ++r) {
        rows_[r] = {CreateValueCell(kLegLeagueIds[r], 30, this), CreateValueCell(kLegHomeIds[r], 130, this),
                    CreateValueCell(kLegAwayIds[r], 130, this), CreateValueCell(kLegPredictionIds[r], 30, this)};
    }
    share_ = CreateValueCell(1615, 60, this);
    counter_ = new QLabel(QStringLiteral("- - - -"), this);
    counter_->setObjectName(QStringLiteral("counter1366"));
    previous_ = Button("<<", "button1230", this);
    next_ = Button(">>", "button1231", this);
    ok_ = Button("&OK", "button1", this);
    ok_->setDefault(true);
}

void CDialogScommessaCalcolata::LayOut() {
    auto* grid = new QGridLayout;
    for (int r = 0; r < 6; ++r) {
        grid->addWidget(rows_[r].league, r, 0);
        grid->addWidget(rows_[r].home, r, 1);
        grid->addWidget(rows_[r].away, r, 2);
        grid->addWidget(rows_[r].sign, r, 3);
    }
    auto* shareRow = new QHBoxLayout;
    shareRow->addWidget(new QLabel(QStringLiteral("Percentuale di spesa"), this));
    shareRow->addWidget(share_);
    shareRow->addStretch();
    auto* nav = new QHBoxLayout;
    nav->addWidget(new QLabel(QStringLiteral("GIOCATA N. :"), this));
    nav->addWidget(counter_);
    nav->addStretch();
    nav->addWidget(previous_);
    nav->addWidget(next_);
    nav->addWidget(ok_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(shareRow);
    top->addLayout(nav);
}

void CDialogScommessaCalcolata::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    AddControlToolTip(previous_, tips_, QStringLiteral("Visualizza la giocata precedente"));
    AddControlToolTip(next_, tips_, QStringLiteral("Visualizza la giocata successiva"));
}

// The rows of the bet's legs only, and its first play.
void CDialogScommessaCalcolata::InitialState() {
    for (int r = legs_; r < 6; ++r) {
        for (QLabel* l : {rows_[r].league, rows_[r].home, rows_[r].away, rows_[r].sign}) l->hide();
    }
    // The number of plays has to be known before next_ can be enabled.
    ComputePlays();
    previous_->setEnabled(false);
    next_->setEnabled(playCount_ > 1);
    shownPlay_ = 1;
}

void CDialogScommessaCalcolata::Connect() {
    connect(previous_, &QPushButton::clicked, this, &CDialogScommessaCalcolata::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogScommessaCalcolata::OnSuccessiva);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void CDialogScommessaCalcolata::ComputePlays() {
    const Scommessa& bet = g_scommessaMgr.bets[static_cast<std::size_t>(betPosition_)];
    int computed = 0;
    for (int j = 0; j < legs_; ++j) computed += bet.legs[static_cast<std::size_t>(j)].computed == 1 ? 1 : 0;
    // Each computed leg doubles the plays: three of them give 1 << 3 = 8.
    playCount_ = 1 << computed;
    // Leg 1 varies slowest: a computed leg has the choices 0 and 1 (its first and second sign),
    // any other leg the single choice '-'.
    plays_.assign(1, std::string());
    shares_.assign(1, 1.0f);
    for (int j = 0; j < kMaxLegs; ++j) {
        const PronosticoScommessa& leg = bet.legs[static_cast<std::size_t>(j)];
        std::vector<std::string> plays;
        std::vector<float> shares;
        const bool isComputed = j < legs_ && leg.computed == 1 && leg.prediction.size() == 2;
        float first = 1.0f, second = 0.0f;
        if (isComputed) LegShares(leg.firstSingleOdds, leg.secondSingleOdds, first, second);
        // Every play so far is extended by this leg. Computed legs 1X and X2 turn the single empty
        // play into 1 and X, then into 1X, 12, XX and X2. A play's share is the product of its
        // legs' shares; as the two shares of a leg add up to 1, so do those of all plays, up to
        // rounding.
        for (std::size_t p = 0; p < plays_.size(); ++p) {
            if (isComputed) {
                plays.push_back(plays_[p] + leg.prediction[0]);
                shares.push_back(shares_[p] * first);
                plays.push_back(plays_[p] + leg.prediction[1]);
                shares.push_back(shares_[p] * second);
            } else {
                // Legs past legs_ land here too, so each text ends up with kMaxLegs characters and
                // ShowPlay can index it by row.
                plays.push_back(plays_[p] + '-');
                shares.push_back(shares_[p]);
            }
        }
        plays_ = std::move(plays);
        shares_ = std::move(shares);
    }
}

void CDialogScommessaCalcolata::ShowPlay() {
    const Scommessa& bet = g_scommessaMgr.bets[static_cast<std::size_t>(betPosition_)];
    // shownPlay_ counts from 1, the lists from 0.
    const std::string& play = plays_[static_cast<std::size_t>(shownPlay_ - 1)];
    for (int r = 0; r < legs_; ++r) {
        const PronosticoScommessa& leg = bet.legs[static_cast<std::size_t>(r)];
        rows_[r].league->setText(IsValidLeague(leg.league) ? QString::fromLatin1(g_leagueCodes[static_cast<std::size_t>(leg.league)]) : QString());
        rows_[r].home->setText(FromLatin1(leg.home));
        rows_[r].away->setText(FromLatin1(leg.away));
        // A computed leg shows the one sign this play bets on; any other leg shows its own
        // prediction, since its character in the play is just '-'.
        rows_[r].sign->setText(leg.computed == 1 ? QString(QChar::fromLatin1(play[static_cast<std::size_t>(r)]))
                                                 : QString::fromLatin1(leg.prediction.c_str()));
    }
    share_->setText(FromLatin1(ProbabilityPercentText(shares_[static_cast<std::size_t>(shownPlay_ - 1)])));
    counter_->setText(QStringLiteral("%1 DI %2").arg(shownPlay_).arg(playCount_));
}

void CDialogScommessaCalcolata::OnSuccessiva() {
    if (shownPlay_ >= playCount_) return;
    ++shownPlay_;
    ShowPlay();
    previous_->setEnabled(true);
    next_->setEnabled(shownPlay_ < playCount_);
}

void CDialogScommessaCalcolata::OnPrecedente() {
    if (shownPlay_ <= 1) return;
    --shownPlay_;
    ShowPlay();
    previous_->setEnabled(shownPlay_ > 1);
    next_->setEnabled(true);
}
