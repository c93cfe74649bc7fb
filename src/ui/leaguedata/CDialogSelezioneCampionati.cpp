/*
 * Lets the user gather a group of leagues by moving them between an available and a chosen list,
 * for one of three purposes set by mode_: odds entry (0), data update (1) or copy of analyses. The
 * choice lives in an array with one flag per league, reached through Flags(), and the lists are
 * views of it. MoveSelected changes a flag, rebuilds the receiving list and lets UpdateContinua
 * decide whether the choice is large enough to go on. In the odds mode a saved odds file can be
 * loaded instead, which closes the dialog at once.
 */
#include "ui/leaguedata/CDialogSelezioneCampionati.h"

#include "ui/common/CCaricaFile.h"
#include "ui/common/DialogCommon.h"
#include "betting/Globals.h"
#include "platform/Services.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// F1 opens the topic of the window that the choice serves: the odds entry, the data update or
// the compare and copy of analyses.
constexpr unsigned kBetsHelpId = 131284;
constexpr unsigned kDataUpdateHelpId = 131254;
constexpr unsigned kCompareHelpId = 131316;
}  // namespace

// mode_ is set before the body runs because the title, the tooltips and the initial state depend
// on it. The slots are connected last, after the lists and buttons have their starting state.
CDialogSelezioneCampionati::CDialogSelezioneCampionati(int mode, QWidget* parent)
    : QDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("CDialogSelezioneCampionati"));
    setWindowTitle(mode_ == 0 ? QStringLiteral("Quotix 5 - Selezione Campionati")
                              : QStringLiteral("Pronova 2004 - Selezione Campionati"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

// All controls are made in every mode, so the other methods can use their pointers without a test;
// InitialState hides those the mode does not need.
void CDialogSelezioneCampionati::CreateControls() {
    heading_ = new QLabel(QStringLiteral("SCELTA CAMPIONATI DA INCLUDERE NELLE SCOMMESSE SPORTIVE"), this);
    heading_->setObjectName(QStringLiteral("labelTitolo"));
    heading_->setAlignment(Qt::AlignCenter);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("listDisponibili"));
    chosen_ = new QListWidget(this);
    chosen_->setObjectName(QStringLiteral("listScelti"));
    aggiungi_ = Button("&Aggiungi  >>", "buttonAggiungi", this);
    togli_ = Button("<<  &Togli", "buttonTogli", this);
    caricaQuote_ = Button("Carica &Quote", "buttonCaricaQuote", this);
    analysisLabel_ = new QLabel(QStringLiteral("Analisi da considerare:"), this);
    analysisLabel_->setObjectName(QStringLiteral("labelAnalisi"));
    firstPosition_ = new QRadioButton(QStringLiteral("Alla posizione n.1 degli archivi"), this);
    firstPosition_->setObjectName(QStringLiteral("radioPosizione1"));
    currentAnalyses_ = new QRadioButton(QStringLiteral("Analisi correnti"), this);
    currentAnalyses_->setObjectName(QStringLiteral("radioAnalisiCorrenti"));
    picture202_ = PictureLabel("caricafile", this);
    picture145_ = PictureLabel("progress", this);
    continua_ = new QPushButton(QStringLiteral("C&ontinua >>"), this);
    continua_->setObjectName(QStringLiteral("buttonContinua"));
    // Enter presses this button once UpdateContinua has enabled it.
    continua_->setDefault(true);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogSelezioneCampionati::LayOut() {
    auto* head = new QHBoxLayout;
    head->addWidget(picture202_);
    head->addWidget(picture145_);
    head->addWidget(heading_, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(aggiungi_);
    middle->addWidget(togli_);
    middle->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(available_, 1);
    lists->addLayout(middle);
    lists->addWidget(chosen_, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(analysisLabel_);
    radios->addWidget(firstPosition_);
    radios->addWidget(currentAnalyses_);
    radios->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(caricaQuote_);
    buttons->addStretch(1);
    buttons->addWidget(continua_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(lists, 1);
    all->addLayout(radios);
    all->addLayout(buttons);
    resize(520, 420);
}

// The texts for the two move buttons are common to all modes; the odds button gets one only in
// mode 0, where it is visible.
void CDialogSelezioneCampionati::TooltipsAndTabOrder() {
    aggiungi_->setToolTip(QStringLiteral("Inserisce nel gruppo dei campionati quello selezionato"));
    togli_->setToolTip(QStringLiteral("Toglie dal gruppo dei campionati quello selezionato"));
    if (mode_ == 0) {
        available_->setToolTip(QStringLiteral("Selezionare il campionato da inserire nel gruppo delle scommesse"));
        chosen_->setToolTip(QStringLiteral("Visualizza il gruppo dei campionati selezionati per le scommesse"));
        caricaQuote_->setToolTip(QStringLiteral("Carica un file di quote precedentemente salvato"));
    } else if (mode_ == 1) {
        available_->setToolTip(QStringLiteral("Selezionare il campionato da aggiornare"));
        chosen_->setToolTip(QStringLiteral("Visualizza il gruppo dei campionati selezionati per l'aggiornamento dati"));
    } else {
        available_->setToolTip(QStringLiteral("Selezionare il campionato da includere per la copia di analisi"));
        chosen_->setToolTip(QStringLiteral("Visualizza il gruppo dei campionati selezionati per la copia di analisi"));
    }
}

void CDialogSelezioneCampionati::InitialState() {
    // The odds entry loads a saved odds file; the analyses copy picks the analyses to take.
    const bool odds = mode_ == 0;
    // True for any mode other than 0 and 1.
    const bool copy = !odds && mode_ != 1;
    // In mode 0 the heading keeps the text given in CreateControls.
    if (mode_ == 1) heading_->setText(QStringLiteral("SCELTA CAMPIONATI DA AGGIORNARE"));
    if (copy) heading_->setText(QStringLiteral("SCELTA CAMPIONATI PER LA COPIA DI ANALISI"));
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
    continua_->setEnabled(false);
    if (!odds) {
        caricaQuote_->setEnabled(false);
        caricaQuote_->setVisible(false);
        picture202_->setVisible(false);
    }
    // Just one of the two pictures is visible in each mode; the hidden one takes no room in the
    // layout.
    picture145_->setVisible(!odds);
    analysisLabel_->setVisible(copy);
    for (QRadioButton* r : {firstPosition_, currentAnalyses_}) {
        r->setVisible(copy);
        r->setEnabled(copy);
    }
    // setChecked emits no clicked signal, so OnRadio does not run here and firstArchivePosition_
    // keeps its value until the user clicks a radio button.
    if (copy) firstPosition_->setChecked(true);
    oddsLoaded_ = 0;
    for (int l = 0; l < kLeagueCount; ++l) available_->addItem(QString::fromUtf8(g_leagueNames[l]));
    own_.fill(0);
}

void CDialogSelezioneCampionati::Connect() {
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogSelezioneCampionati::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogSelezioneCampionati::OnTogli);
    connect(caricaQuote_, &QPushButton::clicked, this, &CDialogSelezioneCampionati::OnCaricaQuote);
    connect(available_, &QListWidget::itemSelectionChanged, this, &CDialogSelezioneCampionati::OnSelchangeAvailable);
    connect(chosen_, &QListWidget::itemSelectionChanged, this, &CDialogSelezioneCampionati::OnSelchangeChosen);
    // A double click selects the row first, so MoveSelected finds it just as it does after a press
    // of the button.
    connect(available_, &QListWidget::itemDoubleClicked, this, &CDialogSelezioneCampionati::OnAggiungi);
    connect(chosen_, &QListWidget::itemDoubleClicked, this, &CDialogSelezioneCampionati::OnTogli);
    connect(firstPosition_, &QRadioButton::clicked, this, &CDialogSelezioneCampionati::OnRadio);
    connect(currentAnalyses_, &QRadioButton::clicked, this, &CDialogSelezioneCampionati::OnRadio);
    connect(continua_, &QPushButton::clicked, this, &CDialogSelezioneCampionati::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDialogSelezioneCampionati::reject);
}

// Returns a reference, so callers write into the array itself. In mode 0 this is the betting
// manager's own array, and each move takes effect there at once, not when the dialog is confirmed.
std::array<std::int32_t, kLeagueCount>& CDialogSelezioneCampionati::Flags() {
    if (mode_ != 0) return own_;
    return g_scommessaMgr.leagueChosen;
}

// Lists the leagues whose flag agrees with `flag`, both taken as zero or nonzero: with flags 1, 0,
// 1 a call with 1 lists leagues 0 and 2, a call with 0 lists league 1. The rows follow the league
// numbers, so a moved league returns to its usual place and not to the end.
void CDialogSelezioneCampionati::Refill(QListWidget* list, std::int32_t flag) {
    const QSignalBlocker block(list);
    list->clear();
    const auto& flags = Flags();
    for (int l = 0; l < kLeagueCount; ++l) {
        if ((flags[static_cast<std::size_t>(l)] != 0) == (flag != 0)) {
            list->addItem(QString::fromUtf8(g_leagueNames[l]));
        }
    }
}

void CDialogSelezioneCampionati::UpdateContinua() {
    int count = 0;
    // The comparison adds 0 or 1, so a flag with another nonzero value still counts as one league.
    for (std::int32_t f : Flags()) count += f != 0;
    // Mode 2 needs two leagues, the others one: a single chosen league enables the button in modes
    // 0 and 1 but not in mode 2.
    continua_->setEnabled(count >= (mode_ == 2 ? 2 : 1));
    // After a move neither list has a selection, so there is nothing for either button to act on.
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

// Moves the league selected in `from` into `to`, its flag becoming `flag`; `none` is the
// warning when no league is selected.
void CDialogSelezioneCampionati::MoveSelected(QListWidget* from, QListWidget* to, std::int32_t flag,
                                              const char* none) {
    const int row = SelectedRow(from);
    if (row == -1) {
        Warn(none);
        return;
    }
    // The row is not a league number, because each list holds only part of the leagues; the league
    // is found again by its name, which therefore has to be unique. The name is copied before the
    // item is deleted.
    const QString name = from->item(row)->text();
    for (int l = 0; l < kLeagueCount; ++l) {
        if (name == QString::fromUtf8(g_leagueNames[l])) Flags()[static_cast<std::size_t>(l)] = flag;
    }
    // The flag has to be set before this call, since Refill reads the flags to build the list.
    Refill(to, flag);
    {
        // Qt may select a neighbour when the selected row goes away. With signals blocked that
        // does not reach SelectionChanged, and the selection is then cleared.
        const QSignalBlocker block(from);
        // takeItem gives up ownership of the item, so it is deleted here.
        delete from->takeItem(row);
        from->clearSelection();
    }
    UpdateContinua();
}

void CDialogSelezioneCampionati::OnAggiungi() {
    MoveSelected(available_, chosen_, 1, "Selezionare un campionato dalla lista di sinistra.");
}

void CDialogSelezioneCampionati::OnTogli() {
    MoveSelected(chosen_, available_, 0, "Selezionare un campionato dalla lista di destra.");
}

// A selection in `list` enables its `button` and clears the other list's selection and button.
void CDialogSelezioneCampionati::SelectionChanged(QListWidget* list, QPushButton* button, QListWidget* other,
                                                  QPushButton* otherButton) {
    if (SelectedRow(list) != -1) {
        button->setEnabled(true);
        otherButton->setEnabled(false);
        // At most one list keeps a selection. The other list's signal is blocked because its
        // button has already been dealt with above and its slot need not run.
        const QSignalBlocker block(other);
        other->clearSelection();
    } else {
        list->clearSelection();
        button->setEnabled(false);
    }
}

void CDialogSelezioneCampionati::OnSelchangeAvailable() { SelectionChanged(available_, aggiungi_, chosen_, togli_); }

void CDialogSelezioneCampionati::OnSelchangeChosen() { SelectionChanged(chosen_, togli_, available_, aggiungi_); }

// Serves both radio buttons. They exclude each other, so the state of one is enough: 1 for the
// first archive position, 0 for the current analyses.
void CDialogSelezioneCampionati::OnRadio() {
    firstArchivePosition_ = firstPosition_->isChecked() ? 1 : 0;
}

void CDialogSelezioneCampionati::OnCaricaQuote() {
    platform::FileDialogOptions options;
    options.title = "Quotix 5 - Caricamento Quote";
    options.filter = "File di Quote (*.QUO)|*.QUO||";
    options.defaultExt = "QUO";
    options.fileName = "*.QUO";
    options.mustExist = true;
    const auto path = platform::fileDialogs().openFile(options);
    // No path means the user cancelled; the dialog stays as it was.
    if (!path) return;
    LoadOdds(*path);
}

// Shared by the file dialog and the typed file name. Success sets oddsLoaded_ and closes the
// dialog as accepted, without asking for a minimum of chosen leagues; each failure gives its own
// warning and leaves the dialog open for another try.
void CDialogSelezioneCampionati::LoadOdds(const std::string& path) {
    switch (LoadCurrentOddsFile(path)) {
        case 0:
            oddsLoaded_ = 1;
            QDialog::accept();
            return;
        case -1: Warn("Errore nell'apertura del file di quote."); return;
        case -2: Warn("Errore nell'inizializzazione del file di quote.\nFile corrotto!"); return;
        default: Warn("Errore nel caricamento del file di quote.\nFile corrotto!"); return;
    }
}

// In the odds mode a left click in the top left corner, from 0 to 8 in both directions, asks for
// an odds file through CCaricaFile. A click at (8, 8) still counts, one at (9, 3) goes to QDialog.
void CDialogSelezioneCampionati::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (mode_ == 0 && event->button() == Qt::LeftButton && p.x() >= 0 && p.x() <= 8 &&
        p.y() >= 0 && p.y() <= 8) {
        CCaricaFile prompt(this);
        if (prompt.exec() == QDialog::Accepted) LoadOdds(prompt.FileName().toStdString());
        return;
    }
    QDialog::mousePressEvent(event);
}

// Only F1 is handled here; other keys must reach QDialog, or Escape and Enter would no longer
// work.
void CDialogSelezioneCampionati::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        platform::help().show(mode_ == 0 ? kBetsHelpId : mode_ == 1 ? kDataUpdateHelpId : kCompareHelpId);
        return;
    }
    QDialog::keyPressEvent(event);
}
