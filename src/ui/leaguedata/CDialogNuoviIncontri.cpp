/*
 * Lets the user compose matches from a home team, an away team and a sign, collects them in
 * pending_, and adds them to the league only when the window is accepted. The selection handlers
 * keep home_ and away_ equal to the selected rows, -1 meaning none, and the buttons follow from
 * them. pending_ grows at its end while the visible list grows at the top, so the two run in
 * opposite order. accept appends the matches, marks the data as modified and only then starts the
 * recomputation.
 */
#include "ui/leaguedata/CDialogNuoviIncontri.h"

#include "leaguedata/Globals.h"
#include "leaguedata/NuovaStagione.h"
#include "ui/common/DialogCommon.h"
#include "propagation/ChangePropagation.h"

#include <functional>

#include <QButtonGroup>
#include <QSignalBlocker>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Reports focus changes of the pending list, which enable or disable "<<  &Togli".
class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The callback only observes: the base class returns false, so the event still reaches the
        // list. The filter runs before the list handles the event.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) f_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

}  // namespace

// league_ is taken once, and the title, the teams and the final append all use it, so a later
// change of g_currentLeague can't send the matches to another league.
CDialogNuoviIncontri::CDialogNuoviIncontri(QWidget* parent)
    : QDialog(parent), league_(g_currentLeague) {
    setObjectName(QStringLiteral("CDialogNuoviIncontri"));
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[league_] +
                            ". Nuovi Incontri"));
    teams_ = g_leagueConfigs[league_].GetCurrentTeams();
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogNuoviIncontri::CreateControls() {
    homeList_ = new QListWidget(this);
    homeList_->setObjectName(QStringLiteral("listCasa"));
    awayList_ = new QListWidget(this);
    awayList_->setObjectName(QStringLiteral("listTrasferta"));
    // Both lists are filled in the order of teams_, so a row number is also the team's index,
    // which OnAggiungi stores in the match.
    for (const std::string& t : teams_) {
        homeList_->addItem(FromLatin1(t));
        awayList_->addItem(FromLatin1(t));
    }

    signs_ = new QGroupBox(QStringLiteral("Risultato:"), this);
    signs_->setObjectName(QStringLiteral("groupRisultato"));
    signs_->setAlignment(Qt::AlignHCenter);
    // The common parent signs_ makes the three radio buttons exclusive: checking one clears the
    // other two.
    sign1_ = new QRadioButton(QStringLiteral("1"), signs_);
    sign1_->setObjectName(QStringLiteral("radio1"));
    signX_ = new QRadioButton(QStringLiteral("X"), signs_);
    signX_->setObjectName(QStringLiteral("radioX"));
    sign2_ = new QRadioButton(QStringLiteral("2"), signs_);
    sign2_->setObjectName(QStringLiteral("radio2"));

    aggiungi_ = Button("&Aggiungi  >>", "buttonAggiungi", this);
    pendingList_ = new QListWidget(this);
    pendingList_->setObjectName(QStringLiteral("listIncontriInseriti"));
    togli_ = Button("<<  &Togli", "buttonTogli", this);
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogNuoviIncontri::LayOut() {
    auto* signLayout = new QHBoxLayout(signs_);
    signLayout->addWidget(sign1_);
    signLayout->addWidget(signX_);
    signLayout->addWidget(sign2_);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Casa:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Trasferta:"), this), 0, 1);
    grid->addWidget(homeList_, 1, 0);
    grid->addWidget(awayList_, 1, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(signs_);
    middle->addWidget(aggiungi_);
    middle->addWidget(togli_);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 2);
    auto* pendingHeader = new QHBoxLayout;
    pendingHeader->addWidget(new QLabel(QStringLiteral("Incontri Inseriti:"), this));
    pendingHeader->addStretch(1);
    pendingHeader->addWidget(PictureLabel("progress", this));
    grid->addLayout(pendingHeader, 0, 3);
    grid->addWidget(pendingList_, 1, 3);
    // Column 2, with the signs and the two buttons, gets no stretch and keeps its natural width;
    // the lists share the rest 2 : 2 : 3.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid, 1);
    all->addLayout(buttons);
    resize(760, 420);
}

void CDialogNuoviIncontri::TooltipsAndTabOrder() {
    homeList_->setToolTip(QStringLiteral(
        "Selezionare la squadra che ha giocato in casa l'incontro di cui si vuole inserire "
        "l'esito"));
    awayList_->setToolTip(QStringLiteral(
        "Selezionare la squadra che ha giocato in trasferta l'incontro di cui si vuole inserire "
        "l'esito"));
    sign1_->setToolTip(QStringLiteral("Selezionare 1 se l'incontro e' stato vinto dalla squadra in casa"));
    signX_->setToolTip(QStringLiteral("Selezionare X se l'incontro si e' concluso in pareggio"));
    sign2_->setToolTip(QStringLiteral(
        "Selezionare 2 se l'incontro e' stato vinto dalla squadra in trasferta"));
    aggiungi_->setToolTip(QStringLiteral("Aggiunge alla lista dei nuovi incontri quello appena composto"));
    pendingList_->setToolTip(QStringLiteral("Selezionare un incontro per toglierlo dalla lista"));
    togli_->setToolTip(QStringLiteral("Toglie l'incontro selezionato dalla lista"));
}

void CDialogNuoviIncontri::InitialState() {
    sign1_->setChecked(true);
    aggiungi_->setEnabled(false);
    ok_->setEnabled(false);
    togli_->setEnabled(false);
}

void CDialogNuoviIncontri::Connect() {
    connect(homeList_, &QListWidget::itemSelectionChanged, this,
            &CDialogNuoviIncontri::OnSelchangeHome);
    connect(awayList_, &QListWidget::itemSelectionChanged, this,
            &CDialogNuoviIncontri::OnSelchangeAway);
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogNuoviIncontri::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogNuoviIncontri::OnTogli);
    // The signal carries the clicked item, which Qt drops because OnTogli takes no argument; the
    // row comes from the selection instead.
    connect(pendingList_, &QListWidget::itemDoubleClicked, this, &CDialogNuoviIncontri::OnTogli);
    connect(pendingList_, &QListWidget::itemSelectionChanged, this,
            &CDialogNuoviIncontri::UpdateTogliButton);
    // The dialog is the watcher's parent and deletes it, so the captured this doesn't need
    // separate clean-up.
    pendingList_->installEventFilter(new FocusWatcher(this, [this] { UpdateTogliButton(); }));
    connect(ok_, &QPushButton::clicked, this, &CDialogNuoviIncontri::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDialogNuoviIncontri::reject);
}

void CDialogNuoviIncontri::UpdateOkAndAggiungi() {
    // OK waits until neither list has a selection, so a half-composed match isn't silently
    // dropped. pending_ isn't consulted here: OK can be enabled with nothing pending, and accept
    // then just closes the window.
    ok_->setEnabled(home_ == -1 && away_ == -1);
    // A team can't play itself, so two equal rows keep the button off; OnAggiungi repeats the test
    // before it stores anything.
    aggiungi_->setEnabled(home_ != -1 && away_ != -1 && home_ != away_);
    UpdateTogliButton();
}

void CDialogNuoviIncontri::OnSelchangeHome() {
    home_ = SelectedRow(homeList_);
    if (home_ == -1) homeList_->clearSelection();
    UpdateOkAndAggiungi();
}

void CDialogNuoviIncontri::OnSelchangeAway() {
    away_ = SelectedRow(awayList_);
    if (away_ == -1) awayList_->clearSelection();
    UpdateOkAndAggiungi();
}

void CDialogNuoviIncontri::UpdateTogliButton() {
    togli_->setEnabled(SelectedRow(pendingList_) != -1);
}

void CDialogNuoviIncontri::OnAggiungi() {
    const int n = static_cast<int>(teams_.size());
    if (home_ == -1 || away_ == -1 || home_ == away_) return;
    char sign = 0;
    if (sign1_->isChecked()) sign = '1';
    else if (signX_->isChecked()) sign = 'X';
    else if (sign2_->isChecked()) sign = '2';
    // Checked before the rows are narrowed to 16 bits and used as indexes into teams_. A sign of 0
    // means that no radio button was checked.
    if (sign == 0 || home_ < 0 || away_ < 0 || home_ >= n || away_ >= n) {
        Warn("Trovato errore in input!");
        return;
    }
    pending_.push_back(Incontro{static_cast<std::int16_t>(home_), static_cast<std::int16_t>(away_), sign});
    const std::string text = " " + teams_[static_cast<std::size_t>(home_)] + " - " +
                             teams_[static_cast<std::size_t>(away_)] + " : " + sign;
    // The newest match goes to row 0, although pending_ received it at the end; OnTogli relies on
    // this reversal.
    pendingList_->insertItem(0, FromLatin1(text));
    {
        // Clearing the lists would otherwise call the selection handlers, which would set home_,
        // away_ and the buttons from a half-cleared state. The blockers end with this scope, and
        // the lines after it set the final state once.
        const QSignalBlocker b1(homeList_);
        const QSignalBlocker b2(awayList_);
        homeList_->clearSelection();
        awayList_->clearSelection();
        homeList_->setCurrentRow(-1);
        awayList_->setCurrentRow(-1);
    }
    home_ = away_ = -1;
    sign1_->setChecked(true);
    ok_->setEnabled(true);
    aggiungi_->setEnabled(false);
    UpdateTogliButton();
}

void CDialogNuoviIncontri::OnTogli() {
    const int n = static_cast<int>(pending_.size());
    const int k = SelectedRow(pendingList_);
    if (k == -1) {
        Warn("Selezionare un incontro!");
        return;
    }
    // Turns a row of the list into an index of pending_. With three matches, row 0 (the newest) is
    // index 2 and row 2 (the oldest) is index 0.
    const int at = n - 1 - k;
    if (at >= 0 && at < n) pending_.erase(pending_.begin() + at);
    // takeItem hands the item over to the caller, so it must be deleted here. The matching record
    // is erased in the same call, which keeps the list and pending_ the same length.
    delete pendingList_->takeItem(k);
    // n was counted before the removal, so 1 means that pending_ is empty now.
    if (n == 1) ok_->setEnabled(false);
    UpdateTogliButton();
}

void CDialogNuoviIncontri::accept() {
    // committed_ keeps a second OK from appending the same matches twice; with nothing pending the
    // league stays untouched and no recomputation starts.
    if (committed_ || pending_.empty()) {
        QDialog::accept();
        return;
    }
    AppendMatches(g_leagueConfigs[league_], g_matchLists[league_], pending_);
    // Set before the recomputation below, so that an accept or reject arriving after this point
    // finds the matches already added.
    committed_ = true;
    // The matches are part of the league from here on and must reach the disk at the next
    // save, whatever happens to the recomputation.
    g_dataModified = true;
    // The window closes in every case: the matches are in, and the status bar says whether
    // the estimates could be computed (too few matches are told by the propagation itself).
    if (changePropagation().LeagueDataChanged(league_, kNewDataWarnings) == FitOutcome::Failed)
        Warn("Impossibile calcolare le stime.\nIl file dei dati potrebbe essere corrotto.");
    QDialog::accept();
}

void CDialogNuoviIncontri::reject() {
    if (committed_) {
        // The league has changed already: the caller must refresh what depends on it.
        QDialog::accept();
        return;
    }
    // Nothing has reached the league yet, so dropping the pending matches is all that cancelling
    // takes.
    pending_.clear();
    QDialog::reject();
}
