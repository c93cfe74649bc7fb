/*
 * Lets the user type the teams of a new season into a list and hands that list to the league data.
 * Text goes from the edit field through OnAggiungi, which tests it and adds it as a padded row,
 * while OnTogli takes a row back into the field. The list widget is the only store of names until
 * accept() reads its rows, has them checked as a whole and commits them. The league is fixed at
 * construction, so the title, the capacity and the commit all refer to the same one.
 */
#include "ui/leaguedata/CDialogNuovoCampionato.h"

#include "leaguedata/Globals.h"
#include "leaguedata/NuovaStagione.h"
#include "ui/common/DialogCommon.h"
#include "propagation/ChangePropagation.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDialogNuovoCampionato::CDialogNuovoCampionato(QWidget* parent)
    : QDialog(parent), league_(g_currentLeague) {
    setObjectName(QStringLiteral("CDialogNuovoCampionato"));
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[league_] +
                            ". Nuovo Campionato"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    Connect();
}

void CDialogNuovoCampionato::CreateControls() {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("editNuovaSquadra"));
    edit_->setMaxLength(kMaxTeamNameLength);
    aggiungi_ = Button("&Aggiungi  >>", "buttonAggiungi", this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listSquadre"));
    // A fixed-width font keeps the padded names lined up in the list.
    QFont mono = list_->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);
    togli_ = Button("<<  &Togli", "buttonTogli", this);
    // Focus by click only, so Tab does not stop on this button.
    togli_->setFocusPolicy(Qt::ClickFocus);
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogNuovoCampionato::LayOut() {
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Nuova Squadra:"), this));
    left->addWidget(edit_);
    left->addWidget(aggiungi_);
    left->addWidget(togli_);
    left->addStretch(1);
    left->addWidget(PictureLabel("progress", this));
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Lista Squadre:"), this));
    right->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);
    resize(420, 360);
}

void CDialogNuovoCampionato::TooltipsAndTabOrder() {
    edit_->setToolTip(QStringLiteral("Scrivere il nome della squadra da inserire nella lista"));
    aggiungi_->setToolTip(QStringLiteral("Aggiunge alla lista la nuova squadra"));
    list_->setToolTip(QStringLiteral("Selezionare una squadra per toglierla dalla lista"));
    togli_->setToolTip(QStringLiteral("Toglie la squadra selezionata dalla lista"));
}

void CDialogNuovoCampionato::Connect() {
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogNuovoCampionato::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogNuovoCampionato::OnTogli);
    // Needed for eventFilter to see the keys typed in the name field.
    edit_->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &CDialogNuovoCampionato::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDialogNuovoCampionato::reject);
}

bool CDialogNuovoCampionato::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is used up here: the dialog would otherwise press its default button
            // and commit the season while the list is still being typed in.
            OnAggiungi();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tests run in the order blank, duplicate, list full; a refused name stays in the field so that it
// can be corrected.
void CDialogNuovoCampionato::OnAggiungi() {
    const std::string typed = ToLatin1(edit_->text().left(kMaxTeamNameLength));
    // A name of blanks only would become an empty name, which no team file can hold.
    if (StoredTeamName(typed).empty()) {
        Warn("Inserimento nullo.\nDigitare il nome di una squadra.");
        return;
    }
    // The rows hold padded names, so the typed name is padded too before it is compared; otherwise
    // equal names could differ by their trailing blanks.
    const std::string padded = PaddedTeamName(typed);
    for (int i = 0; i < list_->count(); ++i) {
        if (SameNameIgnoringCase(ToLatin1(list_->item(i)->text()), padded)) {
            Warn("Inserimento duplicato.\nLa squadra e' gia' inclusa nella lista.");
            return;
        }
    }
    // The league's estimate model holds at most this many teams.
    const int capacity = g_maxTeams[league_];
    // With a capacity of 18, the 18th name is still added (17 rows before it) and the 19th is
    // refused.
    if (list_->count() >= capacity) {
        Warn(NewSeasonMessage(EsitoNuovaStagione::TooMany, capacity, {}));
        return;
    }
    list_->addItem(FromLatin1(padded));
    edit_->clear();
}

void CDialogNuovoCampionato::OnTogli() {
    // Qt can keep a current item that is not selected, so both are tested; otherwise a row that is
    // not highlighted could be removed.
    QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) {
        Warn("Trovato errore in input.\nSelezionare una squadra.");
        return;
    }
    // The text is copied first because deleting the item also takes its row out of the list.
    QString text = item->text();
    delete item;
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    // The name returns without its padding, "Roma   " as "Roma", ready to be edited and added
    // again.
    edit_->setText(text);
}

// Nothing is changed until the whole list has passed the check; on a refusal the dialog stays open
// with its rows intact.
void CDialogNuovoCampionato::accept() {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(list_->count()));
    for (int i = 0; i < list_->count(); ++i) {
        names.push_back(StoredTeamName(ToLatin1(list_->item(i)->text())));
    }
    int which = -1;
    const int capacity = g_maxTeams[league_];
    const EsitoNuovaStagione check = CheckNewSeason(names, capacity, which);
    if (check != EsitoNuovaStagione::Ok) {
        // which stays -1 when the check points at no single name, so it is tested before it is
        // used as an index.
        Warn(NewSeasonMessage(check, capacity, which >= 0 ? names[static_cast<std::size_t>(which)]
                                                          : std::string()));
        return;
    }
    // The names are moved away here and must not be read afterwards. The commit precedes
    // LeagueDataChanged, so whoever is notified finds the new season in place.
    CommitNewSeason(g_leagueConfigs[league_], g_matchLists[league_], std::move(names));
    g_dataModified = true;
    changePropagation().LeagueDataChanged(league_, kNewDataWarnings);
    QDialog::accept();
}
