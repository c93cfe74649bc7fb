/*
 * Improves the archived analyses of several leagues in one run and browses each league's archive.
 * Two lists set flags in included_; OnCerca copies the flagged leagues into a job for the worker,
 * and OnFinished writes the changed archives back to g_analysisArchives. Progress comes back
 * through a mutex-guarded Shared, log text through worker signals. The browser edits the global
 * archives in place and compares them by position with the copies in starting_, so the two must
 * stay in step. OnInitDialog has to run first, because it takes the snapshots that the browser
 * restores from.
 */
#include "ui/search/CDialogNegliArchivi.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "search/ChunkRunner.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/ArchivedAnalysisView.h"
#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "ui/search/ArchiveGroup.h"
#include "ui/search/CSheetRicercheMiglioriAnalisi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using AP = analysis::AnalysisParameters;

constexpr const char* kStopQuestion = "Desideri interrompere la Ricerca in corso ?";
constexpr const char* kDeleteQuestion = "Vuoi eliminare dall'archivio l'analisi visualizzata?";
constexpr const char* kDiscardQuestion = "Vuoi scartare le modifiche e conservare l'analisi originale ?";


}  // namespace

// The controls must exist before anything lays them out or hides them, and the slots are connected
// last, so that filling the combo box and setting ranges triggers no handler while the page is
// half built.
CDialogNegliArchivi::CDialogNegliArchivi(CSheetRicercheMiglioriAnalisi* sheet)
    : QWidget(sheet), sheet_(sheet), tips_(new CFumettoCtrl(this)) {
    setObjectName(QStringLiteral("CDialogNegliArchivi"));
    // Gives each comparison archive its league number; TakeSnapshots later replaces the whole
    // object with a copy of the real archive.
    for (int l = 0; l < kLeagueCount; ++l) starting_[static_cast<std::size_t>(l)] = CArchivio(static_cast<std::int16_t>(l));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

CDialogNegliArchivi::~CDialogNegliArchivi() = default;

void CDialogNegliArchivi::CreateControls() {
    CreateLeagueChoiceControls();
    CreateRunControls();
    CreateEngineControls();
    CreateArchiveControls();
}

void CDialogNegliArchivi::CreateLeagueChoiceControls() {
    excludedLabel_ = new QLabel(QStringLiteral("ARCHIVI ESCLUSI"), this);
    includedLabel_ = new QLabel(QStringLiteral("ARCHIVI INCLUSI"), this);
    excluded_ = new QListWidget(this);
    excluded_->setObjectName(QStringLiteral("excluded"));
    includedList_ = new QListWidget(this);
    includedList_->setObjectName(QStringLiteral("included"));
    aggiungi_ = Button("&Aggiungi  >>", "aggiungi", this);
    togli_ = Button("<<  &Togli", "togli", this);
}

void CDialogNegliArchivi::CreateRunControls() {
    // The run display sits in a widget of its own, so one hide or show switches all of it. The
    // setup controls it replaces are children of the page and have to be hidden one by one in
    // SetRunView.
    runBox_ = new QWidget(this);
    runLeague_ = NamedLabel("runLeague", runBox_);
    runPosition_ = NamedLabel("runPosition", runBox_);
    runPhase_ = NamedLabel("runPhase", runBox_);
    log_ = new QPlainTextEdit(runBox_);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
}

void CDialogNegliArchivi::CreateEngineControls() {
    widthLabel_ = new QLabel(QStringLiteral("Ampiezza della Ricerca sui Pesi :"), this);
    widthSpin_ = new QSpinBox(this);
    widthSpin_->setObjectName(QStringLiteral("width"));
    widthSpin_->setRange(10, 100);
    widthSpin_->setSingleStep(10);
    cerca_ = Button("C&erca...", "cerca", this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setTextVisible(false);
}

void CDialogNegliArchivi::CreateArchiveControls() {
    archiveBox_ = new QGroupBox(QStringLiteral("ARCHIVIO ANALISI"), this);
    league_ = new QComboBox(archiveBox_);
    league_->setObjectName(QStringLiteral("league"));
    // Items are added in league order, so the combo index is the league number; ChosenLeague
    // depends on that.
    for (int l = 0; l < kLeagueCount; ++l) league_->addItem(FromLatin1(g_leagueNames[static_cast<std::size_t>(l)]));
    position_ = NamedLabel("archivePosition", archiveBox_);
    days_ = NamedLabel("archiveDays", archiveBox_);
    weights_ = NamedLabel("archiveWeights", archiveBox_);
    separate_ = NamedLabel("archiveSeparate", archiveBox_);
    precision_ = NamedLabel("archivePrecision", archiveBox_);
    usage_ = NamedLabel("archiveUsage", archiveBox_);
    title_ = ArchiveTitleEdit(archiveBox_);
    originalLabel_ = new QLabel(QStringLiteral("( Valori originali:"), archiveBox_);
    original_ = NamedLabel("original", archiveBox_);
    prev_ = Button("<<", "previous", archiveBox_);
    next_ = Button(">>", "next", archiveBox_);
    punteggi_ = Button("P&unteggi, Forze, Limiti...", "punteggi", archiveBox_);
    note_ = Button("&Note...", "note", archiveBox_);
    elimina_ = Button("E&limina", "elimina", archiveBox_);
    modifiche_ = Button("&Modifiche", "modifiche", archiveBox_);
    ignora_ = Button("&Ignora", "ignora", archiveBox_);
}

// The inner layouts are created without a parent and pass to the layout they are added to; only
// the root is given the page itself.
void CDialogNegliArchivi::LayOut() {
    auto* leftBox = new QVBoxLayout;
    leftBox->addLayout(LeagueChoiceLayout());
    LayOutRunBox();
    leftBox->addWidget(runBox_);
    auto* engine = new QVBoxLayout;
    engine->addWidget(widthLabel_);
    engine->addWidget(widthSpin_);
    engine->addWidget(cerca_);
    engine->addWidget(bar_);
    engine->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(leftBox, 1);
    top->addLayout(engine);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    LayOutArchiveGroup();
    root->addWidget(archiveBox_);
}

// Returns a layout that has no parent yet; the caller must add it to another layout, which then
// owns it.
QGridLayout* CDialogNegliArchivi::LeagueChoiceLayout() {
    auto* mid = new QVBoxLayout;
    mid->addStretch();
    mid->addWidget(aggiungi_);
    mid->addWidget(togli_);
    mid->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(excludedLabel_, 0, 0);
    lists->addWidget(includedLabel_, 0, 2);
    lists->addWidget(excluded_, 1, 0);
    lists->addLayout(mid, 1, 1);
    lists->addWidget(includedList_, 1, 2);
    return lists;
}

void CDialogNegliArchivi::LayOutRunBox() {
    auto* rl = new QGridLayout(runBox_);
    rl->addWidget(new QLabel(QStringLiteral("Archivio :"), runBox_), 0, 0);
    rl->addWidget(runLeague_, 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("Analisi :"), runBox_), 1, 0);
    rl->addWidget(runPosition_, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("Tipo di Ricerca :"), runBox_), 2, 0);
    rl->addWidget(runPhase_, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("Analisi migliorate :"), runBox_), 3, 0, 1, 2);
    rl->addWidget(log_, 4, 0, 1, 2);
    rl->setColumnStretch(1, 1);
}

void CDialogNegliArchivi::LayOutArchiveGroup() {
    auto* al = new QGridLayout(archiveBox_);
    al->addWidget(new QLabel(QStringLiteral("CAMPIONATO :"), archiveBox_), 0, 0);
    al->addWidget(league_, 0, 1, 1, 3);
    // The figures start at row 1, under the league choice, and the call's result is the row where
    // the remaining lines continue.
    int row = LayOutArchiveFigures(al, {{"ANALISI N.:", position_}, {"Giornate d'Analisi:", days_},
                                        {"Percentuali d'Importanza:", weights_},
                                        {"Mantiene separate Casa e Trasferta:", separate_}, {"Precisione:", precision_},
                                        {"Dati Usati:", usage_}},
                                   1);
    al->addWidget(originalLabel_, row, 0);
    al->addWidget(original_, row++, 1, 1, 3);
    al->addWidget(title_, row++, 0, 1, 4);
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {prev_, next_, punteggi_, note_, elimina_, modifiche_, ignora_}) bl->addWidget(b);
    al->addLayout(bl, row, 0, 1, 4);
}

void CDialogNegliArchivi::TooltipsAndTabOrder() {
    AddControlToolTip(excluded_, tips_, QStringLiteral("Selezionare il campionato da inserire nel gruppo di quelli per cui compiere la ricerca"));
    AddControlToolTip(includedList_, tips_, QStringLiteral("Visualizza il gruppo dei campionati per cui compiere la ricerca"));
    AddControlToolTip(aggiungi_, tips_, QStringLiteral("Inserisce nel gruppo dei campionati scelti quello selezionato"));
    AddControlToolTip(togli_, tips_, QStringLiteral("Toglie dal gruppo dei campionati scelti quello selezionato"));
    AddControlToolTip(widthSpin_, tips_, QStringLiteral("Impostare quanto ampia deve essere la ricerca di Percentuali d'Importanza"));
    AddControlToolTip(cerca_, tips_, QStringLiteral("Avvia o Interrompe la Ricerca delle Stime Migliori"));
    AddControlToolTip(league_, tips_, QStringLiteral("Selezionare il campionato da cui visualizzare l'archivio dalle analisi"));
    AddControlToolTip(title_, tips_, QStringLiteral("Visualizza il titolo della descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(prev_, tips_, QStringLiteral("Visualizza la precedente analisi nell'archivio"));
    AddControlToolTip(next_, tips_, QStringLiteral("Visualizza la successiva analisi nell'archivio"));
    AddControlToolTip(punteggi_, tips_, QStringLiteral("Visualizza la finestra con i parametri avanzati dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(note_, tips_, QStringLiteral("Consente di leggere la descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(elimina_, tips_, QStringLiteral("Elimina l'analisi visualizzata nell'archivio"));
    AddControlToolTip(modifiche_, tips_, QStringLiteral("Confronta l'analisi modificata con quella originale"));
    AddControlToolTip(ignora_, tips_, QStringLiteral("Scarta le modifiche fatte e recupera l'analisi originale"));
}

void CDialogNegliArchivi::InitialState() { runBox_->hide(); }

void CDialogNegliArchivi::Connect() {
    connect(excluded_, &QListWidget::itemSelectionChanged, this, &CDialogNegliArchivi::OnExcludedSelectionChanged);
    connect(includedList_, &QListWidget::itemSelectionChanged, this, &CDialogNegliArchivi::OnIncludedSelectionChanged);
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnTogli);
    connect(excluded_, &QListWidget::itemDoubleClicked, this, &CDialogNegliArchivi::OnAggiungi);
    connect(includedList_, &QListWidget::itemDoubleClicked, this, &CDialogNegliArchivi::OnTogli);
    // width_ mirrors the spin box, and OnCerca reads the member. Code that sets the spin box with
    // its signals blocked must set width_ as well.
    connect(widthSpin_, &QSpinBox::valueChanged, this, [this](int v) { width_ = v; });
    connect(cerca_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnCerca);
    // Changing the league starts again from the first analysis of the new archive.
    connect(league_, &QComboBox::currentIndexChanged, this, [this](int) { ShowArchivedAnalysis(); });
    connect(prev_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnSuccessivo);
    connect(elimina_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnElimina);
    connect(ignora_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnIgnora);
    connect(note_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnNote);
    connect(punteggi_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnPunteggiForzeLimiti);
    connect(modifiche_, &QPushButton::clicked, this, &CDialogNegliArchivi::OnModifiche);
    connect(&worker_, &CWorker::logLines, this, &CDialogNegliArchivi::AppendLog);
    connect(&worker_, &CWorker::progress, this, [this](int pos, int total) {
        // A maximum of at least 1 is forced because Qt shows a bar with range 0 to 0 as a busy
        // indicator instead of an empty bar.
        bar_->setRange(0, std::max(1, total));
        bar_->setValue(pos);
        ShowWhere();
    });
    connect(&worker_, &CWorker::finished, this, &CDialogNegliArchivi::OnFinished);
}

// Edits the texts of the archived analysis directly in the global archive, and only when the
// dialog is accepted. With no current analysis the dialog is never opened.
void CDialogNegliArchivi::OnNote() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(ChosenLeague())];
    CDialogDescrizioneAnalisi dialog(1, this);
    if (!archive.GetCurrentTexts(dialog.title, dialog.description)) return;
    if (dialog.exec() == QDialog::Accepted) {
        CAnalisi& a = archive.analyses[static_cast<std::size_t>(archive.position)];
        a.title = dialog.title;
        a.description = dialog.description;
    }
    // Read back from the archive, so a cancelled dialog leaves the stored title on display; the
    // cursor goes to 0 so that a long title shows its beginning.
    title_->setText(FromLatin1(archive.analyses[static_cast<std::size_t>(archive.position)].title));
    title_->setCursorPosition(0);
}

// Shows the advanced parameters of the archived analysis. The current league's live analysis is
// saved first and put back afterwards, with its model rebuilt, so whatever the dialog does to it
// does not outlast the call.
void CDialogNegliArchivi::OnPunteggiForzeLimiti() {
    const int current = g_currentLeague;
    const AP live = LiveAnalysis(current);
    CAnalisi a;
    if (!g_analysisArchives[static_cast<std::size_t>(ChosenLeague())].GetCurrent(a)) return;
    // The dialog gets a local copy, and nothing is written from it to the archive.
    AP values = a.Parameters();
    CDialogParametriAvanzati dialog(1, &values, nullptr, this);
    dialog.exec();
    SetLiveAnalysis(current, live);
    CModelloStime& m = LeagueModel(current);
    m.Prepare();
    m.ScanMatches();
}

// Compares the analysis on show with the one at the same position in starting_.
void CDialogNegliArchivi::OnModifiche() {
    const int l = ChosenLeague();
    const CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(l)];
    CArchivio& start = starting_[static_cast<std::size_t>(l)];
    // Each archive keeps its own position, so the starting copy is moved to the live one's before
    // reading; otherwise two unrelated analyses would be compared.
    start.position = archive.position;
    CAnalisi changed, original;
    if (!archive.GetCurrent(changed) || !start.GetCurrent(original)) return;
    CDialogConfrontoAnalisi dialog(this);
    dialog.caption = "Pronova 2004. Confronto tra: Analisi Modificata / Analisi Originale";
    dialog.first = changed.Parameters();
    dialog.second = original.Parameters();
    dialog.exec();
}

// Qt gives -1 when no item is selected; that becomes league 0, so the result can always be used as
// an array index.
int CDialogNegliArchivi::ChosenLeague() const { return std::max(0, league_->currentIndex()); }

// ------------------------------------------------------------------ opening and leaving

void CDialogNegliArchivi::TakeSnapshots() {
    for (int l = 0; l < kLeagueCount; ++l) {
        starting_[static_cast<std::size_t>(l)] = g_analysisArchives[static_cast<std::size_t>(l)];
        snapshot_[static_cast<std::size_t>(l)] = LiveAnalysis(l);
    }
}

// Resets the page for a new opening of the sheet: no league included, the first league's archive
// on show, width 10. The opening league and the snapshots are set before ShowArchivedAnalysis,
// which uses both.
void CDialogNegliArchivi::OnInitDialog() {
    openingLeague_ = g_currentLeague;
    included_.fill(false);
    TakeSnapshots();
    RebuildLists();
    for (QWidget* w : std::initializer_list<QWidget*>{excluded_, includedList_, excludedLabel_, includedLabel_, aggiungi_, togli_,
                       widthSpin_, widthLabel_})
        w->show();
    runBox_->hide();
    excluded_->setEnabled(true);
    includedList_->setEnabled(true);
    {
        // With signals on, a changed index would run ShowArchivedAnalysis here, before the rest is
        // reset, and again at the end.
        const QSignalBlocker b(league_);
        league_->setCurrentIndex(0);
    }
    {
        const QSignalBlocker b(widthSpin_);
        widthSpin_->setValue(10);
    }
    // The blocked signal did not reach the handler that copies the value, so the member is set by
    // hand.
    width_ = 10;
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
    punteggi_->setEnabled(false);
    note_->setEnabled(false);
    modifiche_->setEnabled(false);
    // Until the page has been activated, OnOK leaves the live analyses alone.
    activated_ = false;
    ShowArchivedAnalysis();
}

// Takes the snapshots again, so changes made since the opening become the new base. As a result,
// an analysis changed before leaving the page counts as original on return, and there is nothing
// to compare or discard.
void CDialogNegliArchivi::OnSetActive() {
    activated_ = true;
    TakeSnapshots();
    ShowArchivedAnalysis();
}

// Refuses to leave the page while the worker runs.
bool CDialogNegliArchivi::OnKillActive() { return !worker_.Running(); }

void CDialogNegliArchivi::OnOK() {
    // On a page never shown, the snapshots date from the opening of the sheet; writing them back
    // could undo a live analysis set since then.
    if (!activated_) return;
    for (int l = 0; l < kLeagueCount; ++l) {
        // Each league gets its live analysis back before its model is rebuilt. The order is the
        // same throughout the page: set the analysis, Prepare, then ScanMatches.
        SetLiveAnalysis(l, snapshot_[static_cast<std::size_t>(l)]);
        CModelloStime& m = LeagueModel(l);
        m.Prepare();
        m.ScanMatches();
    }
}

// Stops a run still in progress and waits for it. No archive or live analysis is put back here.
void CDialogNegliArchivi::OnCancel() {
    if (worker_.Running()) worker_.StopAndJoin();
}

// Marks a league as included from code instead of through the lists. A number out of range is
// ignored, and a league already included stays so.
void CDialogNegliArchivi::Include(int league) {
    if (league < 0 || league >= kLeagueCount) return;
    included_[static_cast<std::size_t>(league)] = true;
    RebuildLists();
}

// Builds both lists from included_, in league order. The new rows carry no selection, so both move
// buttons are switched off.
void CDialogNegliArchivi::RebuildLists() {
    excluded_->clear();
    includedList_->clear();
    for (int l = 0; l < kLeagueCount; ++l) {
        (included_[static_cast<std::size_t>(l)] ? includedList_ : excluded_)->addItem(FromLatin1(g_leagueNames[static_cast<std::size_t>(l)]));
    }
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

// Keeps the selection in one list at a time. Clearing the other list may fire its handler, which
// finds no row, disables its own button and returns, so the two handlers cannot call each other
// endlessly.
void CDialogNegliArchivi::OnExcludedSelectionChanged() {
    if (SelectedRow(excluded_) < 0) {
        aggiungi_->setEnabled(false);
        return;
    }
    aggiungi_->setEnabled(true);
    togli_->setEnabled(false);
    includedList_->clearSelection();
}

void CDialogNegliArchivi::OnIncludedSelectionChanged() {
    if (SelectedRow(includedList_) < 0) {
        togli_->setEnabled(false);
        return;
    }
    togli_->setEnabled(true);
    aggiungi_->setEnabled(false);
    excluded_->clearSelection();
}

void CDialogNegliArchivi::OnAggiungi() { MoveChosenLeague(excluded_, true, "Selezionare un campionato dalla lista di sinistra."); }

void CDialogNegliArchivi::OnTogli() { MoveChosenLeague(includedList_, false, "Selezionare un campionato dalla lista di destra."); }

// Serves both directions: `from` is the list to read and `include` the flag to store. Without a
// selection it only warns.
void CDialogNegliArchivi::MoveChosenLeague(QListWidget* from, bool include, const char* noChoiceText) {
    const int row = SelectedRow(from);
    if (row < 0) {
        Warn(noChoiceText);
        return;
    }
    // The row is not a league number: with leagues 0 and 1 included, row 0 of the excluded list is
    // league 2. The league is therefore found again by its name.
    const QString name = from->item(row)->text();
    for (int l = 0; l < kLeagueCount; ++l)
        if (FromLatin1(g_leagueNames[static_cast<std::size_t>(l)]) == name) included_[static_cast<std::size_t>(l)] = include;
    RebuildLists();
}

// ------------------------------------------------------------------ the run

void CDialogNegliArchivi::SetRunView() {
    for (QWidget* w : std::initializer_list<QWidget*>{excluded_, includedList_, excludedLabel_, includedLabel_, aggiungi_, togli_,
                       widthSpin_, widthLabel_})
        w->hide();
    runBox_->show();
}

// One button starts and stops the run. A start locks the page and the sheet, copies the data on
// this thread and hands it to the worker; a stop needs a Yes and waits for the worker to end.
void CDialogNegliArchivi::OnCerca() {
    if (worker_.Running()) {
        if (platform::messageBox(kStopQuestion, platform::Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        // The controls are not unlocked here; OnFinished does that for stopped and completed runs
        // alike.
        worker_.StopAndJoin();
        return;
    }
    // The archive browser is closed during the run because OnFinished overwrites the archive of
    // every changed league, so an edit made meanwhile could be lost.
    for (QWidget* w : std::initializer_list<QWidget*>{league_, prev_, next_, elimina_, ignora_, punteggi_, note_, modifiche_})
        w->setEnabled(false);
    originalLabel_->hide();
    original_->hide();
    SetRunView();
    sheet_->OkButton()->setEnabled(false);
    sheet_->CancelButton()->setEnabled(false);
    sheet_->LockOnPage(this, true);
    cerca_->setText(QString::fromUtf8(CWorker::kStopButtonText));
    log_->clear();
    runLeague_->clear();
    runPosition_->clear();
    runPhase_->clear();

    // The job's own copies: every included league's snapshot and archive.
    outcome_ = std::make_shared<Outcome>();
    // A new object for each run starts without a position, so ShowWhere cannot show where the
    // previous run stood. The job holds its own reference to it and to the outcome.
    shared_ = std::make_shared<Shared>();
    std::vector<search::ArchiveLeague> leagues;
    for (int l = 0; l < kLeagueCount; ++l) {
        // Done for every league, before the excluded ones are skipped: the archives as they are
        // just before the run become the originals that the browser compares with.
        starting_[static_cast<std::size_t>(l)] = g_analysisArchives[static_cast<std::size_t>(l)];
        if (!included_[static_cast<std::size_t>(l)]) continue;
        search::ArchiveLeague a;
        a.league = l;
        a.name = g_leagueNames[static_cast<std::size_t>(l)];
        a.snapshot = std::make_shared<const analysis::LeagueSnapshot>(analysis::LeagueSnapshot::FromLeague(l));
        a.archive = g_analysisArchives[static_cast<std::size_t>(l)];
        leagues.push_back(std::move(a));
    }
    // Copied into locals so that the job captures plain values and does not read the page's
    // members from its own thread.
    const int width = width_;
    const int threads = search::SearchThreads(false);
    worker_.Start([leagues = std::move(leagues), width, threads, outcome = outcome_, shared = shared_](CWorker& w) mutable {
        search::ArchiveRunOptions o;
        o.run.threads = threads;
        // Lets the search ask whether a stop has been requested, so that it can end early.
        o.run.stopRequested = [&w] { return w.StopRequested(); };
        o.log = [&w](const std::string& text) { w.Log(text); };
        // Stores the position first and reports progress second, so the handler that the report
        // triggers finds the new figures.
        o.where = [&w, &shared](const search::ArchiveProgress& p) {
            {
                // The inner block releases the mutex before ReportProgress is called, since
                // ShowWhere locks the same mutex.
                std::lock_guard lock(shared->mutex);
                shared->where = p;
                shared->hasWhere = true;
            }
            // The bar shows the analyses of the league already handled.
            w.ReportProgress(p.position - 1, p.count);
        };
        // Works on the job's vector in place, marking the leagues it changed; the global archives
        // are not touched until OnFinished.
        search::ImproveArchives(leagues, width, o);
        // Stopped or not: the analyses already replaced stay replaced.
        outcome->leagues = std::move(leagues);
    });
}

// Shows the league, analysis and search phase last reported. It does nothing before the first
// report, which also covers a run stopped that early.
void CDialogNegliArchivi::ShowWhere() {
    if (!shared_) return;
    search::ArchiveProgress p;
    {
        // Only the copy is made under the lock, so the worker does not wait while the labels are
        // updated.
        std::lock_guard lock(shared_->mutex);
        if (!shared_->hasWhere) return;
        p = shared_->where;
    }
    runLeague_->setText(FromLatin1(g_leagueNames[static_cast<std::size_t>(p.league)]));
    runPosition_->setText(ArchivePositionText(p.position, p.count));
    // Phase 0 is the advanced-parameter search; any other value shows the weight search text.
    runPhase_->setText(QString::fromUtf8(p.phase == 0 ? search::kPhaseAdvancedText : search::kPhaseWeightsText));
}

void CDialogNegliArchivi::AppendLog(const std::vector<std::string>& lines) {
    for (const std::string& text : lines) {
        QString t = FromLatin1(text);
        // The log's line ends arrive as two carriage returns and a line feed; each group becomes
        // one newline, so no blank lines appear between entries.
        t.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
        // Text is inserted at the cursor, which a click can move even in a read-only box, so it is
        // sent to the end first. Inserting rather than appending keeps the breaks carried by the
        // text as the only ones.
        log_->moveCursor(QTextCursor::End);
        log_->insertPlainText(t);
    }
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

// Ends the run on the page, whether stopped or complete. The run view stays up, with its log
// readable, until OnInitDialog brings the lists back; included_ is unchanged, so another start
// takes the same leagues.
void CDialogNegliArchivi::OnFinished(bool stopped) {
    ShowWhere();
    // The reports count analyses already handled, so the last of 8 is reported as 7 of 8; a
    // completed run fills the bar here.
    if (!stopped) bar_->setValue(bar_->maximum());
    if (outcome_) {
        for (search::ArchiveLeague& l : outcome_->leagues) {
            // Leagues without a change keep their archive as it is.
            if (l.changed) g_analysisArchives[static_cast<std::size_t>(l.league)] = l.archive;
        }
    }
    sheet_->LockOnPage(this, false);
    league_->setEnabled(true);
    cerca_->setText(QStringLiteral("C&erca..."));
    sheet_->OkButton()->setEnabled(true);
    sheet_->CancelButton()->setEnabled(true);
    {
        // Signals are blocked and the display refreshed explicitly below: with index 0 already
        // chosen Qt would send no change signal, and the old figures would stay on show.
        const QSignalBlocker b(league_);
        league_->setCurrentIndex(0);
    }
    ShowArchivedAnalysis();
}

// ------------------------------------------------------------------ the browser

void CDialogNegliArchivi::RestoreOpeningLeague() {
    SetLiveAnalysis(openingLeague_, snapshot_[static_cast<std::size_t>(openingLeague_)]);
    CModelloStime& m = LeagueModel(openingLeague_);
    m.Prepare();
    m.ScanMatches();
    // A nonzero result means there are no usable figures to search with, so the status text is
    // left as it was.
    if (m.FitPlanes() != 0) return;
    CAnalisi a;
    a.SetParameters(snapshot_[static_cast<std::size_t>(openingLeague_)]);
    // The lookup compares whole analyses, so the candidate needs the precision and data usage of
    // the fresh fit as well as its parameters.
    a.precision1 = m.Precision1();
    a.precisionX = m.PrecisionX();
    a.precision2 = m.Precision2();
    a.dataUsage = m.ComputeDataUsage();
    const int found = g_analysisArchives[static_cast<std::size_t>(openingLeague_)].FindAnalysis(a);
    if (MainWindowServices* w = mainWindow()) {
        w->SetStatusText(2, ArchiveNumberText(found));
    }
}

// The display for an empty archive: with no analysis to act on, each browser button is disabled,
// while the league choice stays usable.
void CDialogNegliArchivi::EmptyDisplay() {
    position_->setText(QStringLiteral("-"));
    ClearArchivedAnalysisFields({days_, weights_, separate_, precision_, usage_, title_});
    for (QPushButton* b : {note_, punteggi_, prev_, next_, modifiche_, ignora_, elimina_}) b->setEnabled(false);
    originalLabel_->hide();
    original_->hide();
}

// Fills the fields and sets the buttons for one analysis. Callers must already have set
// shownPosition_, counted from 1, and archive.position, counted from 0, to that analysis, because
// both are read here.
void CDialogNegliArchivi::ShowAnalysis(const CAnalisi& a) {
    const int l = ChosenLeague();
    const CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(l)];
    FillArchivedAnalysisFields({days_, weights_, separate_, precision_, usage_, title_}, a);
    title_->setCursorPosition(0);
    elimina_->setEnabled(true);
    note_->setEnabled(true);
    punteggi_->setEnabled(true);
    // With 3 analyses, position 1 allows only the next button, 2 allows both and 3 only the
    // previous one.
    prev_->setEnabled(shownPosition_ > 1);
    next_->setEnabled(shownPosition_ < archive.GetCount());
    CArchivio& start = starting_[static_cast<std::size_t>(l)];
    start.position = archive.position;
    CAnalisi original;
    std::string t, d;
    const bool has = start.GetCurrent(original);
    if (has) {
        start.GetCurrentTexts(t, d);
        // The description is fetched separately and filled in before the comparison with the
        // archived analysis.
        original.description = d;
    }
    const CAnalisi& shown = archive.analyses[static_cast<std::size_t>(archive.position)];
    // Without an original, or with one equal to the analysis shown, there is nothing to compare or
    // discard.
    if (!has || !(shown != original)) {
        modifiche_->setEnabled(false);
        ignora_->setEnabled(false);
        originalLabel_->hide();
        original_->hide();
    } else {
        modifiche_->setEnabled(true);
        ignora_->setEnabled(true);
        // The closing bracket matches the one opened in the text of originalLabel_, so the two
        // labels are shown and hidden together.
        original_->setText(FromLatin1(WeightsText(original.formWindow, original.weights) + " )"));
        originalLabel_->show();
        original_->show();
    }
}

// Shows the first analysis of the chosen league, or the empty display.
void CDialogNegliArchivi::ShowArchivedAnalysis() {
    RestoreOpeningLeague();
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(ChosenLeague())];
    CAnalisi a;
    // GetFirst also has to place archive.position on the first analysis, since ShowAnalysis works
    // from that position.
    if (!archive.GetFirst(a)) {
        shownPosition_ = 0;
        EmptyDisplay();
        return;
    }
    shownPosition_ = 1;
    position_->setText(ArchivePositionText(1, archive.GetCount()));
    ShowAnalysis(archive.analyses[0]);
}

void CDialogNegliArchivi::OnPrecedente() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(ChosenLeague())];
    CAnalisi a;
    // At the start of the archive the call fails and the display stays as it is.
    if (!archive.GetPrevious(a)) return;
    // The archive counts from 0 and the page from 1: position 2 is shown as analysis 3.
    shownPosition_ = archive.position + 1;
    position_->setText(ArchivePositionText(shownPosition_, archive.GetCount()));
    ShowAnalysis(archive.analyses[static_cast<std::size_t>(archive.position)]);
}

void CDialogNegliArchivi::OnSuccessivo() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(ChosenLeague())];
    CAnalisi a;
    if (!archive.GetNext(a)) return;
    shownPosition_ = archive.position + 1;
    position_->setText(ArchivePositionText(shownPosition_, archive.GetCount()));
    ShowAnalysis(archive.analyses[static_cast<std::size_t>(archive.position)]);
}

// Deletes the analysis shown from the archive and its original from starting_, once confirmed.
void CDialogNegliArchivi::OnElimina() {
    if (platform::messageBox(kDeleteQuestion, platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) return;
    const int l = ChosenLeague();
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(l)];
    CArchivio& start = starting_[static_cast<std::size_t>(l)];
    // Both archives must lose the same entry; removing it from one alone would pair each later
    // analysis with the wrong original.
    start.position = archive.position;
    archive.RemoveCurrent();
    start.RemoveCurrent();
    // A deletion in the opening league can change the number under which its live analysis is
    // found, so the status text is computed again.
    if (l == openingLeague_) RestoreOpeningLeague();
    if (archive.GetCount() == 0) {
        shownPosition_ = 0;
        EmptyDisplay();
        return;
    }
    // Keeps the same number where possible: deleting 2 of 5 shows 2 of 4, while deleting 5 of 5
    // steps back to 4 of 4, which is index 3.
    if (shownPosition_ > archive.GetCount()) shownPosition_ = archive.GetCount();
    archive.position = static_cast<std::int16_t>(shownPosition_ - 1);
    position_->setText(ArchivePositionText(shownPosition_, archive.GetCount()));
    ShowAnalysis(archive.analyses[static_cast<std::size_t>(archive.position)]);
}

// Replaces the changed analysis with its original from starting_, at the same place in the
// archive, once confirmed.
void CDialogNegliArchivi::OnIgnora() {
    if (platform::messageBox(kDiscardQuestion, platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) return;
    const int l = ChosenLeague();
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(l)];
    CArchivio& start = starting_[static_cast<std::size_t>(l)];
    start.position = archive.position;
    CAnalisi original;
    std::string title, description;
    if (!start.GetCurrent(original) || !start.GetCurrentTexts(title, description)) return;
    // Look the starting analysis up before anything is removed: when another archived
    // analysis equals it, the archive's insertion would refuse it and the changed analysis
    // would be lost. Then nothing changes.
    for (int k = 0; k < archive.GetCount(); ++k) {
        // The changed analysis itself is left out of the comparison, because it is about to be
        // removed.
        if (k == archive.position) continue;
        if (SameParametersAndFigures(archive.analyses[static_cast<std::size_t>(k)], original)) {
            // The message counts from 1, so a match at index 2 is named as analysis 3.
            const std::string text = platform::Format(CArchivio::kAlreadyArchivedText, k + 1);
            Inform(text);
            return;
        }
    }
    const int at = archive.position;
    archive.RemoveCurrent();
    // The position is set again to the freed place before inserting, so the result does not depend
    // on where the removal left it.
    archive.position = static_cast<std::int16_t>(at);
    if (archive.Insert(original, title, 1) == 1) {
        // Insert is given the title but not the fetched description, so that is stored afterwards,
        // and only if the insertion reports success.
        archive.analyses[static_cast<std::size_t>(archive.position)].description = description;
    }
    position_->setText(ArchivePositionText(shownPosition_, archive.GetCount()));
    ShowAnalysis(archive.analyses[static_cast<std::size_t>(archive.position)]);
}
