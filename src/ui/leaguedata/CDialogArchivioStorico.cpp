/*
 * Lists the matches of one season of the current league and lets the user page through the
 * seasons, filter by team, find a match and pick a cut-off match. Paging, and accepting the filter
 * or search dialog, all end in FillList, which rebuilds the list from what ListSeason returns. The
 * two small dialogs hand back team indexes through references to the archive's own fields, with -1
 * for no team. A chosen cut-off is only recorded here, for the caller to read through the getters.
 * The three constructors share one order: controls are created first, then laid out and given
 * their state, and signals are connected after that.
 */
#include "ui/leaguedata/CDialogArchivioStorico.h"

#include "leaguedata/Globals.h"
#include "ui/common/DialogCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Stands in for a season that does not exist. ShownTeams returns a reference to it, so it has to
// live as long as the program.
const StagioneSquadre kNoSeason;

// Draws "home\taway\tsign" in three columns: home team, away team from 75 dialog units
// (about 120 pixels at the usual font), the sign after it.
class TabbedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Splits the item text at its tabs and paints the parts itself, at fixed offsets, so the
    // columns line up whatever the length of the team names.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList parts = opt.text.split(QLatin1Char('\t'));
        // The text is emptied after the split so that the style paints only the background,
        // selection and focus; otherwise the raw text would appear under the columns.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // A horizontal dialog unit is a quarter of the average character width, so 75 units are
        // 18.75 characters, rounded to 19. With an average of 6 pixels the second column starts
        // 114 pixels after the first and the third 228 pixels after it.
        const int tab = QFontMetrics(opt.font).averageCharWidth() * 19;
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        QRect r = opt.rect.adjusted(4, 0, 0, 0);
        for (int i = 0; i < parts.size(); ++i) {
            painter->drawText(r.adjusted(i * tab, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              parts[i]);
        }
        painter->restore();
    }
};

// Item i of the list is team i of `teams`, so the dialogs use the current index directly as the
// team index.
QComboBox* TeamCombo(const std::vector<std::string>& teams, const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const std::string& t : teams) combo->addItem(FromLatin1(t));
    // A combo box selects its first item when items are added to an empty one. Going back to -1
    // leaves nothing chosen: the search dialog starts that way, while the filter dialog picks an
    // item in InitialState.
    combo->setCurrentIndex(-1);
    return combo;
}

// The layout of the two small dialogs of the archive: their controls on the left, "&OK" and
// "&Cancella" in a column on the right with the picture at its foot.
void LayOutBesideOkCancel(QDialog* dialog, QLayout* controls, QPushButton* ok, QPushButton* cancel) {
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(PictureLabel("progress", dialog));
    // Constructing the layout with the dialog as parent installs it as the dialog's layout;
    // `controls` and the button column then become its children and are owned by it.
    auto* all = new QHBoxLayout(dialog);
    all->addLayout(controls, 1);
    all->addLayout(buttons);
}

}  // namespace

// The league is copied once, so the dialog stays on it while open. InitialState must come before
// FillList because it chooses the season to list.
CDialogArchivioStorico::CDialogArchivioStorico(QWidget* parent)
    : QDialog(parent), league_(g_currentLeague) {
    setObjectName(QStringLiteral("CDialogArchivioStorico"));
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[league_] +
                            ". Archivio Storico"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    FillList();
}

void CDialogArchivioStorico::CreateControls() {
    title_ = new QLabel(QStringLiteral("STAGIONE ..../.."), this);
    title_->setObjectName(QStringLiteral("labelStagione"));
    title_->setAlignment(Qt::AlignCenter);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listIncontri"));
    // The view does not take ownership of its delegate, so the list is also made its parent and
    // deletes it.
    list_->setItemDelegate(new TabbedItemDelegate(list_));
    previous_ = Button("<<", "buttonPrecedente", this);
    next_ = Button(">>", "buttonSuccessivo", this);
    filters_ = Button("&Filtri...", "buttonFiltri", this);
    find_ = Button("&Trova incontro", "buttonTrovaIncontro", this);
    cutoff_ = Button("Fissa &ultimo incontro", "buttonFissaUltimoIncontro", this);
    ok_ = OkButton(this);
}

void CDialogArchivioStorico::LayOut() {
    auto* nav = new QHBoxLayout;
    nav->addWidget(previous_);
    nav->addWidget(title_, 1);
    nav->addWidget(next_);
    auto* left = new QVBoxLayout;
    left->addLayout(nav);
    left->addWidget(list_, 1);
    // The buttons of the column share the width of the longest label with room on its sides.
    const QFontMetrics metrics = cutoff_->fontMetrics();
    const int columnWidth = metrics.horizontalAdvance(QStringLiteral("Fissa ultimo incontro")) +
                            4 * metrics.averageCharWidth();
    for (QPushButton* b : {filters_, find_, cutoff_, ok_}) b->setMinimumWidth(columnWidth);
    auto* right = new QVBoxLayout;
    right->addWidget(PictureLabel("progress", this), 0, Qt::AlignHCenter);
    right->addWidget(filters_);
    right->addWidget(find_);
    right->addWidget(cutoff_);
    right->addStretch(1);
    right->addWidget(ok_);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);
    resize(560, 520);
}

void CDialogArchivioStorico::TooltipsAndTabOrder() {
    list_->setToolTip(QStringLiteral("Lista contenente gli incontri del campionato selezionato"));
    previous_->setToolTip(QStringLiteral("Visualizza la lista degli incontri del campionato precedente"));
    next_->setToolTip(QStringLiteral("Visualizza la lista degli incontri del campionato successivo"));
    filters_->setToolTip(QStringLiteral("Consente di filtrare gli incontri del campionato selezionato"));
    find_->setToolTip(QStringLiteral("Consente di trovare ed evidenziare un incontro della lista"));
    cutoff_->setToolTip(QStringLiteral(
        "Consente di fissare un incontro come l'ultimo per compiere analisi a ritroso"));
}

void CDialogArchivioStorico::InitialState() {
    // The command's handler has lifted the cut-off, so every season is shown, the last first.
    seasonCount_ = g_leagueConfigs[league_].GetSeasonCount();
    // Seasons are numbered from 0, so with 5 seasons the dialog opens on number 4 and only "<<"
    // can be used. With no season the number stays 0, both arrows are off and ShownTeams falls
    // back to the empty season.
    shownSeason_ = seasonCount_ > 0 ? seasonCount_ - 1 : 0;
    cutoff_->setEnabled(false);
    next_->setEnabled(false);
    previous_->setEnabled(shownSeason_ > 0);
}

void CDialogArchivioStorico::Connect() {
    connect(previous_, &QPushButton::clicked, this, &CDialogArchivioStorico::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogArchivioStorico::OnSuccessivo);
    connect(filters_, &QPushButton::clicked, this, &CDialogArchivioStorico::OnFiltri);
    connect(find_, &QPushButton::clicked, this, &CDialogArchivioStorico::OnTrovaIncontro);
    connect(cutoff_, &QPushButton::clicked, this, &CDialogArchivioStorico::OnFissaUltimoIncontro);
    connect(list_, &QListWidget::itemSelectionChanged, this, &CDialogArchivioStorico::OnSelchangeList);
    connect(ok_, &QPushButton::clicked, this, &CDialogArchivioStorico::accept);
}

// The reference points into the league's configuration or to kNoSeason. The range check also
// covers a league without seasons, where number 0 is already past the end.
const StagioneSquadre& CDialogArchivioStorico::ShownTeams() const {
    const auto& seasons = g_leagueConfigs[league_].Seasons();
    if (shownSeason_ < 0 || shownSeason_ >= static_cast<int>(seasons.size())) return kNoSeason;
    return seasons[static_cast<std::size_t>(shownSeason_)];
}

// A cut-off can be fixed only on a selected match of the unfiltered list. FillList and
// OnSelchangeList both call this, since either can change the condition.
void CDialogArchivioStorico::UpdateCutoffButton() {
    const bool noFilter = filterHome == -1 && filterAway == -1;
    const auto selected = list_->selectedItems();
    cutoff_->setEnabled(noFilter && !selected.isEmpty());
}

// Rebuilds title, list and selection from the current season, filter and search fields. Callers
// set those fields first.
void CDialogArchivioStorico::FillList() {
    // Clearing the list and selecting a row would otherwise reach OnSelchangeList, which resets
    // findHome and findAway, the very search being shown. As the signal is held back, the cut-off
    // button is updated by hand at the end.
    const QSignalBlocker block(list_);
    list_->clear();
    title_->setText(FromLatin1(SeasonLabel(league_, shownSeason_)));
    listing_ = ListSeason(g_matchLists[league_], shownSeason_, filterHome, filterAway, findHome,
                          findAway);
    const StagioneSquadre& teams = ShownTeams();
    // Items are added in the order of listing_.items, so row k of the list is entry k there.
    // OnFissaUltimoIncontro relies on this, so the list must not be sorted or thinned on its own.
    for (const VoceArchivio& v : listing_.items) {
        list_->addItem(FromLatin1(ArchiveItemText(teams, v.match)));
    }
    // A negative value means no match to highlight; otherwise it is the row of the match, which is
    // scrolled to the middle of the view.
    if (listing_.selected >= 0) {
        list_->setCurrentRow(listing_.selected);
        list_->scrollToItem(list_->item(listing_.selected), QAbstractItemView::PositionAtCenter);
    }
    UpdateCutoffButton();
}

void CDialogArchivioStorico::OnSelchangeList() {
    // Once the user selects a row the last search is dropped, so a later refill, for instance
    // after a new filter, does not jump back to the match found before.
    findHome = findAway = -1;
    UpdateCutoffButton();
}

void CDialogArchivioStorico::OnPrecedente() {
    // The arrow is disabled at the first season, but the method is public, so it checks the limit
    // itself.
    if (shownSeason_ <= 0) return;
    --shownSeason_;
    if (shownSeason_ == 0) previous_->setEnabled(false);
    next_->setEnabled(true);
    // Filters and searches are indexes into the team names of the season shown. In another season
    // the same index may be another team, so all four are cleared before the list is refilled.
    filterHome = filterAway = findHome = findAway = -1;
    FillList();
}

void CDialogArchivioStorico::OnSuccessivo() {
    // With 5 seasons the last is number 4: a call there returns at once, and stepping from 3 to 4
    // disables ">>". The other arrow is always enabled after a step, since there is then a season
    // to go back to.
    if (shownSeason_ >= seasonCount_ - 1) return;
    ++shownSeason_;
    if (shownSeason_ == seasonCount_ - 1) next_->setEnabled(false);
    previous_->setEnabled(true);
    filterHome = filterAway = findHome = findAway = -1;
    FillList();
}

void CDialogArchivioStorico::OnFiltri() {
    // The dialog writes filterHome and filterAway only when accepted, so after a cancel the list
    // still matches them and needs no refill.
    CDialogFiltri dialog(filterHome, filterAway, ShownTeams().names, this);
    if (dialog.exec() == QDialog::Accepted) FillList();
}

void CDialogArchivioStorico::OnTrovaIncontro() {
    // The chosen pair arrives in findHome and findAway, and FillList then passes it to ListSeason
    // together with the filters still in force.
    CDialogCercaIncontro dialog(findHome, findAway, ShownTeams().names, this);
    if (dialog.exec() == QDialog::Accepted) FillList();
}

// Turns the selected row into a cut-off and keeps it in the dialog; the globals are not written
// here. A second choice replaces the first.
void CDialogArchivioStorico::OnFissaUltimoIncontro() {
    const auto selected = list_->selectedItems();
    // Repeats the condition of UpdateCutoffButton, because the method can also be called without
    // the button.
    if (filterHome != -1 || filterAway != -1 || selected.isEmpty()) return;
    const int k = list_->row(selected.front());
    if (k < 0 || k >= static_cast<int>(listing_.items.size())) return;
    const VoceArchivio& v = listing_.items[static_cast<std::size_t>(k)];
    // The entry's own position is passed, not the row k, which counts only within the season
    // listed.
    const SceltaCutoff choice = ChooseCutoff(g_matchLists[league_], v.position, shownSeason_);
    newCutoffCount_ = choice.matchCount;
    newCutoffSeason_ = choice.season;
    // Set for both outcomes: choosing the most recent match clears the cut-off, and the caller has
    // to learn of that too.
    cutoffChanged_ = true;
    if (choice.mostRecent) {
        Warn(CutoffClearedMessage());
    } else {
        Warn(CutoffSetMessage(ArchiveItemText(ShownTeams(), v.match)));
    }
}

// Keeps references to the caller's two filters, which must outlive the dialog. InitialState reads
// them and accept writes them.
CDialogFiltri::CDialogFiltri(int& filterHome, int& filterAway,
                             const std::vector<std::string>& teams, QWidget* parent)
    : QDialog(parent), home_(filterHome), away_(filterAway) {
    setObjectName(QStringLiteral("CDialogFiltri"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Filtri"));
    CreateControls(teams);
    LayOut();
    TooltipsAndTabOrder();
    InitialState(static_cast<int>(teams.size()));
    Connect();
}

void CDialogFiltri::CreateControls(const std::vector<std::string>& teams) {
    casa_ = new QCheckBox(QStringLiteral("in Casa da :"), this);
    casa_->setObjectName(QStringLiteral("checkCasa"));
    trasferta_ = new QCheckBox(QStringLiteral("in Trasferta da :"), this);
    trasferta_->setObjectName(QStringLiteral("checkTrasferta"));
    homeList_ = TeamCombo(teams, "comboCasa", this);
    awayList_ = TeamCombo(teams, "comboTrasferta", this);
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogFiltri::LayOut() {
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Seleziona gli incontri giocati:"), this), 0, 0, 1, 2);
    grid->addWidget(casa_, 1, 0);
    grid->addWidget(homeList_, 1, 1);
    grid->addWidget(trasferta_, 2, 0);
    grid->addWidget(awayList_, 2, 1);
    LayOutBesideOkCancel(this, grid, ok_, cancel_);
}

void CDialogFiltri::TooltipsAndTabOrder() {
    casa_->setToolTip(QStringLiteral("Abilita/disabilita un filtro sulle squadre in Casa"));
    trasferta_->setToolTip(QStringLiteral("Abilita/disabilita un filtro sulle squadre in Trasferta"));
    homeList_->setToolTip(QStringLiteral("Seleziona la squadra su cui operare il filtro in Casa"));
    awayList_->setToolTip(QStringLiteral("Seleziona la squadra su cui operare il filtro in Trasferta"));
}

void CDialogFiltri::InitialState(int teamCount) {
    homeList_->setEnabled(false);
    awayList_->setEnabled(false);
    // A filter in force checks its box and shows its team; otherwise the list shows the first.
    auto init = [&](QCheckBox* box, QComboBox* list, int filter) {
        // An index outside the season's teams counts as no filter. For example, filter 3 with 18
        // teams checks the box and shows the fourth name, while -1 leaves the box unchecked and
        // its list disabled on the first name.
        if (filter >= 0 && filter < teamCount) {
            box->setChecked(true);
            list->setEnabled(true);
            list->setCurrentIndex(filter);
            ok_->setEnabled(true);
        } else {
            list->setCurrentIndex(teamCount > 0 ? 0 : -1);
        }
    };
    init(casa_, homeList_, home_);
    init(trasferta_, awayList_, away_);
}

void CDialogFiltri::Connect() {
    // The clicked signal comes from the user's clicks and not from setChecked, so checking a box
    // in code does not run OnCasa and reset its list to the first team.
    connect(casa_, &QCheckBox::clicked, this, &CDialogFiltri::OnCasa);
    connect(trasferta_, &QCheckBox::clicked, this, &CDialogFiltri::OnTrasferta);
    connect(ok_, &QPushButton::clicked, this, &CDialogFiltri::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDialogFiltri::reject);
}

void CDialogFiltri::OnCasa() {
    // Unchecking does not disable OK, so a user can uncheck a filter in force and confirm its
    // removal.
    if (casa_->isChecked()) ok_->setEnabled(true);
    homeList_->setEnabled(casa_->isChecked());
    // Either way the list returns to its first team; an earlier choice is not kept when the box is
    // unchecked and checked again.
    homeList_->setCurrentIndex(homeList_->count() > 0 ? 0 : -1);
}

void CDialogFiltri::OnTrasferta() {
    if (trasferta_->isChecked()) ok_->setEnabled(true);
    awayList_->setEnabled(trasferta_->isChecked());
    awayList_->setCurrentIndex(awayList_->count() > 0 ? 0 : -1);
}

// The filters are written before the base class closes the dialog, so they are ready when exec
// returns. An unchecked box gives -1; a checked box whose list has no current item leaves the old
// value.
void CDialogFiltri::accept() {
    if (casa_->isChecked()) {
        if (homeList_->currentIndex() >= 0) home_ = homeList_->currentIndex();
    } else {
        home_ = -1;
    }
    if (trasferta_->isChecked()) {
        if (awayList_->currentIndex() >= 0) away_ = awayList_->currentIndex();
    } else {
        away_ = -1;
    }
    QDialog::accept();
}

// The lists open with nothing chosen even when a search is in force; the references are not read
// to fill them.
CDialogCercaIncontro::CDialogCercaIncontro(int& findHome, int& findAway,
                                           const std::vector<std::string>& teams,
                                           QWidget* parent)
    : QDialog(parent), home_(findHome), away_(findAway) {
    setObjectName(QStringLiteral("CDialogCercaIncontro"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Cerca Incontro"));
    CreateControls(teams);
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogCercaIncontro::CreateControls(const std::vector<std::string>& teams) {
    homeList_ = TeamCombo(teams, "comboCasa", this);
    awayList_ = TeamCombo(teams, "comboTrasferta", this);
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogCercaIncontro::LayOut() {
    auto* row = new QHBoxLayout;
    row->addWidget(homeList_, 1);
    row->addWidget(new QLabel(QStringLiteral("-"), this));
    row->addWidget(awayList_, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Seleziona l'incontro:"), this));
    left->addLayout(row);
    left->addStretch(1);
    LayOutBesideOkCancel(this, left, ok_, cancel_);
}

void CDialogCercaIncontro::TooltipsAndTabOrder() {
    homeList_->setToolTip(QStringLiteral("Seleziona la squadra che ha giocato l'incontro in Casa"));
    awayList_->setToolTip(QStringLiteral("Seleziona la squadra che ha giocato l'incontro in Trasferta"));
}

// OK waits for OnSelchange to see two different teams.
void CDialogCercaIncontro::InitialState() { ok_->setEnabled(false); }

void CDialogCercaIncontro::Connect() {
    // Both lists share one slot, which reads both indexes afresh and so need not know which list
    // changed.
    connect(homeList_, &QComboBox::currentIndexChanged, this, &CDialogCercaIncontro::OnSelchange);
    connect(awayList_, &QComboBox::currentIndexChanged, this, &CDialogCercaIncontro::OnSelchange);
    connect(ok_, &QPushButton::clicked, this, &CDialogCercaIncontro::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDialogCercaIncontro::reject);
}

// Each choice goes straight to the caller's fields. With home 4 and away still -1 OK stays
// disabled, also with 4 and 4; with 4 and 7 it is enabled.
void CDialogCercaIncontro::OnSelchange() {
    home_ = homeList_->currentIndex();
    away_ = awayList_->currentIndex();
    ok_->setEnabled(home_ != -1 && away_ != -1 && home_ != away_);
}

void CDialogCercaIncontro::accept() {
    // Half a pair names no match, so it is turned into no search at all.
    if (home_ == -1 || away_ == -1) home_ = away_ = -1;
    QDialog::accept();
}
