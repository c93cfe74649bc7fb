/*
 * Gathers up to ten events of one league on a page and adds them, with odds and estimated
 * probabilities, to g_scommessaMgr. Without previous events the user builds rows from the team
 * list, home team then away team; with them, the pages are filled from the earlier events of the
 * league. homesPlaced_ and completeRows_ count the filled halves of the rows, nextSlot_ tells
 * which half comes next, and the buttons are switched to match. Both ways of leaving a page
 * forward go through SendPage, which accepts the whole page or nothing of it.
 */
#include "ui/betting/CDialogImmissioneQuote.h"

#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "betting/Globals.h"
#include "betting/TypedOdds.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "ui/betting/EventWidgets.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Topic shown by F1 when the window works on previous events.
constexpr unsigned kModifyHelpId = 131251;
constexpr unsigned kEntryHelpId = 131252;  // the window's own topic

}  // namespace

// The row counts from 0. Row 0 gives "nel primo incontro"; row 7 needs the elided article before a
// vowel, "nell'ottavo incontro". Any other number outside the ten rows gives an empty text.
std::string RowOrdinalText(int row) {
    static const char* const kOrdinals[CDialogImmissioneQuote::kRows] = {
        "primo", "secondo", "terzo", "quarto", "quinto", "sesto", "settimo", "ottavo", "nono", "decimo"};
    if (row < 0 || row >= CDialogImmissioneQuote::kRows) return {};
    return std::string(row == 7 ? "nell'" : "nel ") + kOrdinals[row] + " incontro";
}

// An invalid league becomes league 0, so later indexing by league_ stays in range. Only the
// pointer to the previous events is kept, and it is read again for each new page, so the object
// must outlive the window's use.
CDialogImmissioneQuote::CDialogImmissioneQuote(int league, const ScommessaMgr* previous, QWidget* parent)
    : QDialog(parent), league_(IsValidLeague(league) ? league : 0), previous_(previous) {
    setObjectName(QStringLiteral("CDialogImmissioneQuote"));
    // Needed before InitialState, which fills the team list from it or looks up the previous
    // events' teams in it.
    teams_ = g_leagueConfigs[static_cast<std::size_t>(league_)].GetCurrentTeams();
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogImmissioneQuote::CreateControls() {
    CreateTeamPicker(this, teamList_, aggiungi_, togli_);
    title_ = new QLabel(QStringLiteral("IMMISSIONE EVENTI E QUOTE"), this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setAlignment(Qt::AlignCenter);
    eliminaTitle_ = new QLabel(QStringLiteral("Elimina"), this);
    dateTitle_ = new QLabel(QStringLiteral("Data Evento"), this);
    CreateRows();
    inserisci_ = Button("&Inserisci e prosegui >>", "inserisci", this);
    continua_ = new QPushButton(QStringLiteral("Continua >>"), this);
    continua_->setObjectName(QStringLiteral("continua"));
    // Enter triggers this button while it is enabled.
    continua_->setDefault(true);
    cancella_ = Button("&Cancella", "cancella", this);
}

// The ten event rows: the teams, the six odds, the elimination check and the date.
void CDialogImmissioneQuote::CreateRows() {
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.home = CreateTeamField(QStringLiteral("home%1").arg(r), this);
        row.away = CreateTeamField(QStringLiteral("away%1").arg(r), this);
        // Object names count from 0, so "odds2_5" is the last odds field of the third row.
        // Messages to the user count rows from 1.
        for (int o = 0; o < 6; ++o)
            row.odds[static_cast<std::size_t>(o)] = CreateOddsField(QStringLiteral("odds%1_%2").arg(r).arg(o), this);
        row.elimina = new QCheckBox(this);
        row.elimina->setObjectName(QStringLiteral("elimina%1").arg(r));
        row.date = new QLabel(this);
        row.date->setObjectName(QStringLiteral("date%1").arg(r));
    }
}

void CDialogImmissioneQuote::LayOut() {
    auto* left = new QVBoxLayout;
    left->addWidget(teamList_);
    left->addWidget(aggiungi_);
    left->addWidget(togli_);

    auto* grid = new QGridLayout;
    LayOutEventHeadings(this, grid, "INCONTRI");
    grid->addWidget(eliminaTitle_, 1, 8);
    grid->addWidget(dateTitle_, 1, 9);
    // The column titles sit above, so event r goes into grid row r + 2: teams in columns 0 and 1,
    // odds in 2 to 7, then the check and the date.
    for (int r = 0; r < kRows; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        grid->addWidget(row.home, 2 + r, 0);
        grid->addWidget(row.away, 2 + r, 1);
        for (int o = 0; o < 6; ++o) grid->addWidget(row.odds[static_cast<std::size_t>(o)], 2 + r, 2 + o);
        grid->addWidget(row.elimina, 2 + r, 8, Qt::AlignCenter);
        grid->addWidget(row.date, 2 + r, 9);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(inserisci_);
    buttons->addStretch();
    buttons->addWidget(continua_);
    buttons->addWidget(cancella_);
    auto* right = new QVBoxLayout;
    right->addWidget(title_);
    right->addLayout(grid);
    right->addLayout(buttons);

    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right);
}

void CDialogImmissioneQuote::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    for (int r = 0; r < kRows; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        AddOddsTips(tips_, row.odds, kOddsNames, RowOrdinalText(r));
        // The eighth event again takes the elided article, "l' 8'", where the others use "il".
        const std::string eliminaTip = r == 7 ? std::string("Seleziona l' 8' evento in modo da eliminarlo dalle scommesse")
                                              : "Seleziona il " + std::to_string(r + 1) + "' evento in modo da eliminarlo dalle scommesse";
        AddControlToolTip(row.elimina, tips_, QString::fromLatin1(eliminaTip.c_str()));
    }
    AddControlToolTip(teamList_, tips_, QStringLiteral("Selezionare la squadra da inserire nel gruppo delle scommesse"));
    AddControlToolTip(togli_, tips_, QStringLiteral("Toglie dal gruppo delle scommesse l'ultima squadra inserita"));
    AddControlToolTip(aggiungi_, tips_, QStringLiteral("Inserisce nel gruppo delle scommesse la squadra selezionata"));
    AddControlToolTip(inserisci_, tips_, QStringLiteral("Inserisce le scommesse e consente di inserirne altre della stessa Serie"));
    AddControlToolTip(continua_, tips_, QStringLiteral("Prosegue con l'introduzione delle quote degli altri campionati e con la selezione delle scommesse"));
}

// An empty page with no elimination column; then the mode's own start: the league's team list
// to pick from, or the first page of the previous events.
void CDialogImmissioneQuote::InitialState() {
    togli_->setEnabled(false);
    eliminaTitle_->hide();
    dateTitle_->hide();
    for (Row& row : rows_) {
        // Odds stay read-only until the row has both teams.
        SetRowWritable(row, false);
        row.elimina->hide();
        row.elimina->setEnabled(false);
        row.date->hide();
    }
    inserisci_->hide();
    inserisci_->setEnabled(false);
    if (!previous_) StartEntry();
    else StartModify();
}

void CDialogImmissioneQuote::StartEntry() {
    const QString name = QString::fromLatin1(g_leagueNames[static_cast<std::size_t>(league_)]);
    setWindowTitle(QStringLiteral("Quotix 5 - %1. Immissione Quote").arg(name));
    for (const std::string& t : teams_) teamList_->addItem(FromLatin1(t));
    // Ten rows use twenty teams, so only a league with more than 20 can have teams left for a
    // second page.
    if (teams_.size() > 20) inserisci_->show();
    // Nothing to send yet; OnAggiungi enables it once a pair is complete.
    continua_->setEnabled(false);
}

void CDialogImmissioneQuote::StartModify() {
    const QString name = QString::fromLatin1(g_leagueNames[static_cast<std::size_t>(league_)]);
    setWindowTitle(QStringLiteral("Quotix 5 - %1. Modifica Quote").arg(name));
    title_->setText(QStringLiteral("MODIFICA QUOTE"));
    teamList_->hide();
    aggiungi_->hide();
    togli_->hide();
    dateTitle_->show();
    // True means that more events wait beyond this page. Continua is then disabled, so the user
    // has to pass through every page before finishing.
    if (FillFromPrevious(0)) {
        continua_->setEnabled(false);
        inserisci_->show();
        inserisci_->setEnabled(true);
    }
    consumed_ = 0;
}

void CDialogImmissioneQuote::Connect() {
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogImmissioneQuote::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogImmissioneQuote::OnTogli);
    connect(teamList_, &QListWidget::itemDoubleClicked, this, &CDialogImmissioneQuote::OnTeamListDblClk);
    connect(inserisci_, &QPushButton::clicked, this, &CDialogImmissioneQuote::OnInserisciEProsegui);
    connect(continua_, &QPushButton::clicked, this, &CDialogImmissioneQuote::OnContinua);
    // Closes the window only. Events sent from earlier pages are not taken back here.
    connect(cancella_, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the index in the full league list, or -1. SendPage refuses a row with a -1 unless it is
// marked for elimination.
int CDialogImmissioneQuote::FindTeam(const std::string& name) const {
    for (std::size_t i = 0; i < teams_.size(); ++i) {
        if (teams_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void CDialogImmissioneQuote::SetRowWritable(Row& row, bool on) {
    for (QLineEdit* e : row.odds) e->setReadOnly(!on);
}

// Fills the page with the league's previous events after the first skip of them, and returns true
// if at least one more remains. With 25 events, skips of 0, 10 and 20 give pages of 10, 10 and 5
// and the results true, true and false.
bool CDialogImmissioneQuote::FillFromPrevious(int skip) {
    int seen = 0;
    int filled = 0;
    for (int i = 0; i < kMaxEvents; ++i) {
        const EventoQuotato& e = previous_->events[static_cast<std::size_t>(i)];
        // Empty slots and other leagues are passed over before counting, so skip refers to this
        // league's events alone.
        if (e.IsEmpty() || e.league != league_) continue;
        if (seen++ < skip) continue;
        // Tested only once a further event has been found, so exactly ten remaining events return
        // false.
        if (filled == kRows) return true;
        Row& row = rows_[static_cast<std::size_t>(filled)];
        row.home->setText(FromLatin1(e.home));
        row.away->setText(FromLatin1(e.away));
        row.homeIndex = FindTeam(e.home);
        row.awayIndex = FindTeam(e.away);
        SetRowWritable(row, true);
        for (int o = 0; o < 6; ++o) {
            const float odds = e.odds[static_cast<std::size_t>(o)];
            // Odds of zero or less are shown as a blank field.
            row.odds[static_cast<std::size_t>(o)]->setText(odds > 0.0f ? QString::fromStdString(OddsText(odds)) : QString());
        }
        row.dateText = e.dateText;
        row.date->setText(FromLatin1(e.dateText));
        row.date->show();
        row.elimina->setChecked(false);
        row.elimina->show();
        row.elimina->setEnabled(true);
        eliminaTitle_->show();
        // A previous event fills both halves of its row, so the two counters move together. They
        // are added to, not set, and must be 0 when a new page is filled.
        ++homesPlaced_;
        ++completeRows_;
        ++filled;
    }
    return false;
}

// A double click does not pass through the button, so its disabled state gives no protection here
// and the full page is tested again.
void CDialogImmissioneQuote::OnTeamListDblClk() {
    if (completeRows_ < kRows) OnAggiungi();
}

void CDialogImmissioneQuote::OnAggiungi() {
    const int selected = SelectedRow(teamList_);
    // Each half has its own limit. With ten home teams and nine complete rows, the tenth away team
    // is still accepted because completeRows_ is the count tested.
    if (selected < 0 || (nextSlot_ == 2 ? completeRows_ : homesPlaced_) >= kRows) {
        if (selected < 0) Warn("Selezionare una squadra.");
        return;
    }
    const std::string name = ToLatin1(teamList_->item(selected)->text()).substr(0, kMaxTeamNameLength);
    // Searched by name because the position in the widget shifts as chosen teams are removed from
    // it.
    const int index = FindTeam(name);
    if (nextSlot_ == 1) {
        Row& row = rows_[static_cast<std::size_t>(homesPlaced_)];
        row.home->setText(FromLatin1(name));
        row.homeIndex = index;
        ++homesPlaced_;
        nextSlot_ = 2;
        // A row with only its home team must not be sent.
        continua_->setEnabled(false);
    } else {
        Row& row = rows_[static_cast<std::size_t>(completeRows_)];
        row.away->setText(FromLatin1(name));
        SetRowWritable(row, true);
        row.awayIndex = index;
        ++completeRows_;
        nextSlot_ = 1;
        continua_->setEnabled(true);
    }
    // takeItem hands the item over to the caller, who must delete it. Removing it also keeps the
    // same team from being picked twice.
    delete teamList_->takeItem(selected);
    togli_->setEnabled(true);
    // A full page in a large league can be sent and followed by another.
    if (completeRows_ == kRows && teams_.size() > 20) {
        inserisci_->show();
        inserisci_->setEnabled(true);
        aggiungi_->setEnabled(false);
    } else {
        inserisci_->setEnabled(false);
    }
    if (completeRows_ == kRows) aggiungi_->setEnabled(false);
    // With no team left another page would have nothing to offer, so this overrides the enabling
    // just above.
    if (teamList_->count() == 0) {
        aggiungi_->setEnabled(false);
        inserisci_->setEnabled(false);
    }
}

// Undoes the last choice only: if an away team is awaited, the last one placed was a home team,
// otherwise an away team.
void CDialogImmissioneQuote::OnTogli() {
    if (nextSlot_ == 2) {
        if (homesPlaced_ <= 0) return;
        // The counter points just past the last filled row, so it is lowered before it serves as
        // an index.
        --homesPlaced_;
        Row& row = rows_[static_cast<std::size_t>(homesPlaced_)];
        teamList_->addItem(row.home->text());
        row.homeIndex = -1;
        row.home->clear();
        nextSlot_ = 1;
        continua_->setEnabled(true);
        if (homesPlaced_ == 0) togli_->setEnabled(false);
    } else {
        if (completeRows_ <= 0) return;
        --completeRows_;
        Row& row = rows_[static_cast<std::size_t>(completeRows_)];
        teamList_->addItem(row.away->text());
        row.awayIndex = -1;
        row.away->clear();
        // The odds belong to the pair, so they go with the away team. The home team stays and the
        // row waits for its second half.
        for (QLineEdit* e : row.odds) e->clear();
        SetRowWritable(row, false);
        nextSlot_ = 2;
        continua_->setEnabled(false);
    }
    aggiungi_->setEnabled(true);
    teamList_->setEnabled(true);
    inserisci_->setEnabled(false);
    // Overrides the enabling above when the removed home team was in the first row.
    if (completeRows_ == 0) continua_->setEnabled(false);
}

bool CDialogImmissioneQuote::SendPage() {
    // The state before this page. A row that fails puts it back, removing the rows already added
    // by this call but keeping those of earlier pages.
    const ScommessaMgr copy = g_scommessaMgr;
    // Warns, restores and yields false, so that each check can leave with a single return.
    auto fail = [&copy](const std::string& text) {
        Warn(text);
        g_scommessaMgr = copy;
        return false;
    };
    CModelloStime& model = LeagueModel(league_);
    for (int r = 0; r < completeRows_; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        // isHidden reports the check's own hidden state, not whether the window is on screen. An
        // eliminated row is neither checked nor added.
        if (!row.elimina->isHidden() && row.elimina->isChecked()) continue;
        float p1 = 0, pX = 0, p2 = 0;
        // The index test comes first, so EstimateMatch never gets a -1. The model is used as it
        // stands; this window does not prepare or fit it.
        if (row.homeIndex < 0 || row.awayIndex < 0 ||
            model.EstimateMatch(static_cast<std::int16_t>(row.homeIndex), static_cast<std::int16_t>(row.awayIndex), p1, pX, p2) != 0) {
            return fail("Impossibile calcolare le probabilita'!\nNon si e' ancora disputato il numero minimo di partite\n"
                        "(pari alle Giornate d'Analisi)\n\n(Premere F1 per maggiori informazioni)");
        }
        // Applied before AddEvent, so the event is stored with the probabilities it leaves.
        ApplyProbabilityFloor(p1, pX, p2);
        float odds[6];
        bool any = false;
        for (int o = 0; o < 6; ++o) {
            if (!ParseTypedOdds(ToLatin1(row.odds[static_cast<std::size_t>(o)]->text()), odds[o])) {
                // The first three odds are for signs, the other three for results, and the wording
                // follows.
                return fail(platform::Format("Invalida quota immessa per %s %s nell'incontro n. %d",
                                             o < 3 ? "il segno" : "il risultato", kOddsNames[o], r + 1));
            }
            // One non-zero odds is enough; the others may stay at zero.
            any = any || odds[o] != 0.0f;
        }
        if (!any) {
            return fail(platform::Format("Immettere almeno una quota per l'incontro n. %d", r + 1));
        }
        g_scommessaMgr.AddEvent(static_cast<std::int16_t>(league_), ToLatin1(row.home->text()), ToLatin1(row.away->text()),
                                odds[0], odds[1], odds[2], odds[3], odds[4], odds[5], p1, pX, p2, row.dateText);
        // Stays set across pages, so OnContinua knows whether any page added an event.
        inserted_ = true;
    }
    return true;
}

// Resets the widgets and row data but not the counters, which OnInserisciEProsegui sets to zero
// itself.
void CDialogImmissioneQuote::ClearPage() {
    for (Row& row : rows_) {
        row.homeIndex = row.awayIndex = -1;
        row.home->clear();
        row.away->clear();
        for (QLineEdit* e : row.odds) e->clear();
        SetRowWritable(row, false);
        row.dateText = "-";
        row.date->clear();
        row.date->hide();
        row.elimina->setChecked(false);
        row.elimina->setEnabled(false);
        row.elimina->hide();
    }
}

void CDialogImmissioneQuote::OnInserisciEProsegui() {
    if (!SendPage()) return;
    // Eliminated rows count too, since they have been dealt with and must not return. This has to
    // precede the zeroing of completeRows_.
    if (previous_) consumed_ += completeRows_;
    ClearPage();
    homesPlaced_ = completeRows_ = 0;
    nextSlot_ = 1;
    aggiungi_->setEnabled(teamList_->count() > 0);
    inserisci_->setEnabled(false);
    togli_->setEnabled(false);
    // Allows finishing from an empty page: SendPage then has no row to check and succeeds.
    continua_->setEnabled(true);
    if (previous_) {
        aggiungi_->setEnabled(false);
        continua_->setEnabled(true);
        // Another full page with more behind it closes Continua again; on the last page it stays
        // open.
        if (FillFromPrevious(consumed_)) {
            continua_->setEnabled(false);
            inserisci_->show();
            inserisci_->setEnabled(true);
        }
    }
}

void CDialogImmissioneQuote::OnContinua() {
    // A refused page leaves the window open with the typed values in place.
    if (!SendPage()) return;
    // If no page added an event, for instance because all were eliminated, the league is no longer
    // marked as chosen.
    if (!inserted_) g_scommessaMgr.leagueChosen[static_cast<std::size_t>(league_)] = 0;
    accept();
}

void CDialogImmissioneQuote::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        platform::help().show(previous_ ? kModifyHelpId : kEntryHelpId);
        // F1 ends here; other keys go on to QDialog, which handles Esc and Enter.
        return;
    }
    QDialog::keyPressEvent(event);
}
