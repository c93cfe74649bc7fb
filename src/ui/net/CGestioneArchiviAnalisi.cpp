/*
 * Runs the analysis exchange as a sheet of three pages: one marks archived analyses to send, one
 * flags the leagues to receive, and one connects and shows the log. The connection page gathers
 * the other pages' choices on the interface thread, then hands copies to a worker that sends first
 * and receives afterwards. Received analyses are stored at once into the live data, through calls
 * back to the interface thread. The function that opens the sheet therefore copies the analyses
 * and archives beforehand and puts them back unless the sheet ends with OK.
 */
#include "ui/net/CGestioneArchiviAnalisi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <fstream>

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/ProgramFolder.h"
#include "net/PageFetch.h"
#include "platform/Services.h"
#include "propagation/ChangePropagation.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/ArchivedAnalysisView.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/Opening.h"
#include "ui/common/DialogCommon.h"
#include "ui/net/CDialogImpostazioniInternet.h"

// ---- Invio Analisi -------------------------------------------------------------------------

CDialogInvioAnalisi::CDialogInvioAnalisi(CGestioneArchiviAnalisi* sheet) : QWidget(sheet), sheet_(sheet)
{
    // The order matters: the widgets must exist before they are laid out or connected, and
    // Rebuild() fills them, so it comes last.
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    Rebuild();
}

void CDialogInvioAnalisi::CreateControls()
{
    league_ = new QComboBox(this);
    league_->setObjectName(QStringLiteral("league"));
    for (const char* n : g_leagueNames) league_->addItem(QString::fromLatin1(n));
    position_ = NamedLabel("position", this);
    formWindow_ = NamedLabel("formWindow", this);
    weights_ = NamedLabel("weights", this);
    precision_ = NamedLabel("precision", this);
    usage_ = NamedLabel("usage", this);
    separate_ = NamedLabel("separate", this);
    title_ = new QLineEdit(this);
    title_->setReadOnly(true);
    title_->setObjectName(QStringLiteral("title"));
    previous_ = Button("<<", "previous", this);
    next_ = Button(">>", "next", this);
    note_ = Button("&Note...", "note", this);
    punteggi_ = Button("P&unteggi, Forze, Limiti...", "punteggi", this);
    aggiungi_ = Button("&Aggiungi  >>", "aggiungi", this);
    togli_ = Button("<<  &Togli", "togli", this);
    chosen_ = new QListWidget(this);
    chosen_->setObjectName(QStringLiteral("chosen"));
    chosen_->setMinimumWidth(270);
    author_ = new QLineEdit(this);
    author_->setObjectName(QStringLiteral("author"));
}

void CDialogInvioAnalisi::LayOut()
{
    QGroupBox* archive = ArchiveGroup();
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("CAMPIONATO :"), this));
    top->addWidget(league_, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(archive);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(aggiungi_);
    middle->addWidget(togli_);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("ANALISI DA ESAMINARE"), this));
    right->addWidget(chosen_, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(left, 1);
    row->addLayout(middle);
    row->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row, 1);
    all->addWidget(new QLabel(QStringLiteral("Autore delle Analisi sottoposte a valutazione"), this));
    all->addWidget(author_);
}

QGroupBox* CDialogInvioAnalisi::ArchiveGroup()
{
    auto* archive = new QGroupBox(QStringLiteral("ARCHIVIO ANALISI"), this);
    auto* form = new QFormLayout(archive);
    form->addRow(QStringLiteral("ANALISI N.:"), position_);
    form->addRow(QStringLiteral("Giornate d'Analisi:"), formWindow_);
    form->addRow(QStringLiteral("Percentuali d'Importanza:"), weights_);
    form->addRow(QStringLiteral("Precisione:"), precision_);
    form->addRow(QStringLiteral("Dati Usati:"), usage_);
    form->addRow(QStringLiteral("Mantiene separate Casa e Trasferta:"), separate_);
    auto* browse = new QHBoxLayout;
    browse->addWidget(previous_);
    browse->addWidget(next_);
    form->addRow(browse);
    auto* more = new QHBoxLayout;
    more->addWidget(punteggi_);
    more->addWidget(note_);
    form->addRow(more);
    form->addRow(title_);
    return archive;
}

void CDialogInvioAnalisi::TooltipsAndTabOrder()
{
    auto* tips = new CFumettoCtrl(this);
    AddControlToolTip(league_, tips, QStringLiteral("Selezionare il campionato da cui visualizzare l'archivio dalle analisi"));
    AddControlToolTip(punteggi_, tips, QStringLiteral("Visualizza la finestra con i parametri avanzati dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(note_, tips, QStringLiteral("Consente di leggere la descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(title_, tips, QStringLiteral("Visualizza il titolo della descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(togli_, tips, QStringLiteral("Toglie dal gruppo delle analisi quella selezionata nella lista"));
    AddControlToolTip(aggiungi_, tips, QStringLiteral("Inserisce nella lista delle analisi da esaminare quella selezionata"));
    AddControlToolTip(chosen_, tips, QStringLiteral("Visualizza il gruppo di analisi selezionate per essere esaminate"));
    AddControlToolTip(author_, tips, QStringLiteral("Consente di inserire il nome dell'autore delle analisi da esaminare"));
    AddControlToolTip(previous_, tips, QStringLiteral("Visualizza la precedente analisi nell'archivio"));
    AddControlToolTip(next_, tips, QStringLiteral("Visualizza la successiva analisi nell'archivio"));
}

void CDialogInvioAnalisi::InitialState()
{
    // The placeholder goes into the global itself, not just the field, so it remains even if the
    // sheet is cancelled.
    if (g_authorName.empty()) g_authorName = "?";
    author_->setText(FromLatin1(g_authorName));
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

void CDialogInvioAnalisi::Connect()
{
    connect(league_, &QComboBox::currentIndexChanged, this, &CDialogInvioAnalisi::OnSelchangeCampionato);
    connect(previous_, &QPushButton::clicked, this, &CDialogInvioAnalisi::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogInvioAnalisi::OnSuccessiva);
    connect(note_, &QPushButton::clicked, this, &CDialogInvioAnalisi::OnNote);
    connect(punteggi_, &QPushButton::clicked, this, &CDialogInvioAnalisi::OnPunteggiForzeLimiti);
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogInvioAnalisi::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogInvioAnalisi::OnTogli);
    connect(chosen_, &QListWidget::itemDoubleClicked, this, &CDialogInvioAnalisi::OnTogli);
    // Removing needs a selected row, so the button follows the selection of the list.
    connect(chosen_, &QListWidget::itemSelectionChanged, this,
            [this] { togli_->setEnabled(!chosen_->selectedItems().isEmpty()); });
}

// Starts the page afresh: the marks of all leagues are dropped, the right-hand list is emptied and
// the first league is shown. An archive of three analyses gets the marks {0, 0, 0}, where index 0
// stands for analysis number 1.
void CDialogInvioAnalisi::Rebuild()
{
    for (std::size_t l = 0; l < selection_.size(); ++l)
        selection_[l].assign(static_cast<std::size_t>(std::max(0, g_analysisArchives[l].GetCount())), 0);
    chosen_->clear();
    // Setting the index would call the handler when the index changes and not when it is already
    // 0. Blocking the signal and calling the handler by hand makes it run exactly once in both
    // cases.
    league_->blockSignals(true);
    league_->setCurrentIndex(0);
    league_->blockSignals(false);
    OnSelchangeCampionato();
}

// Marks are kept by position, and a reception may have changed what stands at a position. The page
// is therefore rebuilt when the archives have changed; otherwise the user's marks survive a change
// of tab.
void CDialogInvioAnalisi::OnSetActive()
{
    if (!sheet_->connessione()->archivesChanged) return;
    sheet_->connessione()->archivesChanged = false;
    Rebuild();
}

void CDialogInvioAnalisi::Display(const CAnalisi& a)
{
    const int count = g_analysisArchives[static_cast<std::size_t>(league_->currentIndex())].GetCount();
    position_->setText(ArchivePositionText(shown_, count));
    FillArchivedAnalysisFields({formWindow_, weights_, separate_, precision_, usage_, title_}, a);
}

// Moves the league's archive to its first analysis and shows it. `shown_` is the 1-based number of
// the analysis on view and must keep step with the archive's own position; 0 means an empty
// archive, and then the buttons that need an analysis are disabled.
void CDialogInvioAnalisi::OnSelchangeCampionato()
{
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(league_->currentIndex())];
    CAnalisi a;
    if (archive.GetCount() > 0 && archive.GetFirst(a)) {
        shown_ = 1;
        Display(a);
        next_->setEnabled(archive.GetCount() > 1);
        aggiungi_->setEnabled(true);
        note_->setEnabled(true);
        punteggi_->setEnabled(true);
    } else {
        shown_ = 0;
        position_->setText(QStringLiteral("-"));
        ClearArchivedAnalysisFields({formWindow_, weights_, separate_, precision_, usage_, title_});
        next_->setEnabled(false);
        aggiungi_->setEnabled(false);
        note_->setEnabled(false);
        punteggi_->setEnabled(false);
    }
    previous_->setEnabled(false);
}

void CDialogInvioAnalisi::OnPrecedente()
{
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(league_->currentIndex())];
    CAnalisi a;
    // The number changes only after the archive has really moved, so a failed step leaves number,
    // buttons and fields in agreement.
    if (!archive.GetPrevious(a)) return;
    --shown_;
    previous_->setEnabled(shown_ > 1);
    next_->setEnabled(true);
    Display(a);
}

void CDialogInvioAnalisi::OnSuccessiva()
{
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(league_->currentIndex())];
    CAnalisi a;
    if (!archive.GetNext(a)) return;
    ++shown_;
    // With three analyses, stepping from 2 makes `shown_` 3, and 3 < 3 is false, so the button
    // goes off at the last one.
    next_->setEnabled(shown_ < archive.GetCount());
    previous_->setEnabled(true);
    Display(a);
}

void CDialogInvioAnalisi::OnNote()
{
    const CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(league_->currentIndex())];
    CDialogDescrizioneAnalisi dialog(1, this);
    // The archive's current entry supplies the texts; if there is none, the window is not opened.
    if (!archive.GetCurrentTexts(dialog.title, dialog.description)) return;
    dialog.exec();
    title_->setText(FromLatin1(dialog.title));
}

void CDialogInvioAnalisi::OnPunteggiForzeLimiti()
{
    // The window measures on the current league: its analysis is put back afterwards.
    const int current = g_currentLeague;
    const analysis::AnalysisParameters saved = LiveAnalysis(current);
    CAnalisi a;
    // Leaving here needs no restoring, since the live analysis has not been touched yet.
    if (!g_analysisArchives[static_cast<std::size_t>(league_->currentIndex())].GetCurrent(a)) return;
    // The window works on this copy, which is dropped afterwards, so the archived analysis keeps
    // its own parameters.
    analysis::AnalysisParameters values = a.Parameters();
    RunAdvancedParameters(1, values, nullptr);
    // The parameters go back first and the fit follows, so that the league's estimates are
    // computed from the restored values.
    SetLiveAnalysis(current, saved);
    FitLeague(current);
}

void CDialogInvioAnalisi::OnAggiungi()
{
    const int l = league_->currentIndex();
    auto& sel = selection_[static_cast<std::size_t>(l)];
    // Guards the index `shown_ - 1`: 0 means nothing is on view, and a position beyond the marks
    // has no place to be recorded. Analysis 3 uses mark 2.
    if (shown_ < 1 || static_cast<std::size_t>(shown_ - 1) >= sel.size()) return;
    if (sel[static_cast<std::size_t>(shown_ - 1)] == 1) {
        Warn("L'analisi selezionata e' gia' inserita nella lista di destra.");
        return;
    }
    auto* item = new QListWidgetItem(QStringLiteral("Analisi n. %1 del campionato di %2").arg(shown_).arg(QString::fromLatin1(g_leagueNames[static_cast<std::size_t>(l)])));
    // The item carries its league and its 1-based position, so OnTogli() can find the mark without
    // reading the displayed text.
    item->setData(Qt::UserRole, l);
    item->setData(Qt::UserRole + 1, shown_);
    chosen_->addItem(item);
    sel[static_cast<std::size_t>(shown_ - 1)] = 1;
    // The new item is left unselected, so the remove button stays off until the user picks a row.
    togli_->setEnabled(false);
    chosen_->clearSelection();
}

void CDialogInvioAnalisi::OnTogli()
{
    QListWidgetItem* item = chosen_->currentItem();
    // A list can have a current item that is not selected, for instance after clearSelection(), so
    // both conditions are tested before removing.
    if (item == nullptr || !item->isSelected()) {
        Warn("Selezionare un'analisi dalla lista di destra.");
        return;
    }
    const int l = item->data(Qt::UserRole).toInt();
    const int n = item->data(Qt::UserRole + 1).toInt();
    auto& sel = selection_[static_cast<std::size_t>(l)];
    // The mark and the row go together: the mark decides what is sent, the row is what the user
    // sees. For position 2 of a league, mark 1 is cleared and then the item is deleted, which also
    // takes it out of the list.
    if (n >= 1 && static_cast<std::size_t>(n - 1) < sel.size()) {
        sel[static_cast<std::size_t>(n - 1)] = 0;
        delete item;
        togli_->setEnabled(false);
    }
}

// Collects copies of the marked analyses from the marks, not from the list widget. The result is
// therefore ordered by league and then by archive position, whatever order the user added them in.
// The double bound keeps the index inside both the marks and the archive if their lengths differ.
std::vector<net::UploadItem> CDialogInvioAnalisi::Chosen() const
{
    std::vector<net::UploadItem> items;
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto& sel = selection_[static_cast<std::size_t>(l)];
        const CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(l)];
        for (std::size_t i = 0; i < sel.size() && i < archive.analyses.size(); ++i)
            if (sel[i] == 1) items.push_back({l, archive.analyses[i]});
    }
    return items;
}

std::string CDialogInvioAnalisi::Author() const { return ToLatin1(author_->text()); }

// ---- Ricezione Analisi ---------------------------------------------------------------------

CDialogRicezioneAnalisi::CDialogRicezioneAnalisi(CGestioneArchiviAnalisi* sheet) : QWidget(sheet), sheet_(sheet)
{
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    Refill();
}

void CDialogRicezioneAnalisi::CreateControls()
{
    asCurrent_ = new QCheckBox(QStringLiteral("Come Analisi Correnti"), this);
    asCurrent_->setObjectName(QStringLiteral("asCurrent"));
    atFirst_ = new QCheckBox(QStringLiteral("Alla posizione n.1 negli Archivi"), this);
    atFirst_->setObjectName(QStringLiteral("atFirst"));
    excluded_ = new QListWidget(this);
    excluded_->setObjectName(QStringLiteral("excluded"));
    included_ = new QListWidget(this);
    included_->setObjectName(QStringLiteral("included"));
    aggiungi_ = Button("&Aggiungi  >>", "aggiungi", this);
    togli_ = Button("<<  &Togli", "togli", this);
}

void CDialogRicezioneAnalisi::LayOut()
{
    auto* all = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("ARCHIVIAZIONE ANALISI :"), this));
    top->addWidget(asCurrent_);
    top->addWidget(atFirst_);
    top->addStretch(1);
    all->addLayout(top);
    auto* group = new QGroupBox(QStringLiteral("ANALISI DA RICEVERE"), this);
    auto* row = new QHBoxLayout(group);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(aggiungi_);
    middle->addWidget(togli_);
    middle->addStretch(1);
    row->addWidget(excluded_, 1);
    row->addLayout(middle);
    row->addWidget(included_, 1);
    all->addWidget(group, 1);
}

void CDialogRicezioneAnalisi::TooltipsAndTabOrder()
{
    auto* tips = new CFumettoCtrl(this);
    AddControlToolTip(togli_, tips, QStringLiteral("Toglie dal gruppo delle analisi quella selezionata"));
    AddControlToolTip(aggiungi_, tips, QStringLiteral("Inserisce nel gruppo delle analisi quella selezionata"));
    AddControlToolTip(excluded_, tips, QStringLiteral("Selezionare il campionato da inserire nel gruppo di quelli per cui ricevere la migliore analisi"));
    AddControlToolTip(included_, tips, QStringLiteral("Visualizza il gruppo dei campionati per cui ricevere la migliore analisi"));
    AddControlToolTip(asCurrent_, tips, QStringLiteral("Permette di impostare come analisi correnti quelle ricevute dal server"));
    AddControlToolTip(atFirst_, tips, QStringLiteral("Permette di inserire le analisi ricevute dal server nella posizione n.1 dei rispettivi archivi"));
}

void CDialogRicezioneAnalisi::InitialState()
{
    // This runs before Connect(), so these two calls do not reach the sheet. Its own two store
    // options must start out in agreement with the boxes.
    asCurrent_->setChecked(true);
    atFirst_->setChecked(true);
}

void CDialogRicezioneAnalisi::Connect()
{
    connect(asCurrent_, &QCheckBox::toggled, this, [this](bool on) { sheet_->storeAsCurrent = on; });
    connect(atFirst_, &QCheckBox::toggled, this, [this](bool on) { sheet_->storeAtFirstPosition = on; });
    connect(aggiungi_, &QPushButton::clicked, this, &CDialogRicezioneAnalisi::OnAggiungi);
    connect(togli_, &QPushButton::clicked, this, &CDialogRicezioneAnalisi::OnTogli);
    connect(excluded_, &QListWidget::itemDoubleClicked, this, &CDialogRicezioneAnalisi::OnAggiungi);
    connect(included_, &QListWidget::itemDoubleClicked, this, &CDialogRicezioneAnalisi::OnTogli);
    // At most one list has a selection, so one button at a time is active. Clearing the other list
    // fires its handler with `any` false, which merely disables that list's button, so the two
    // handlers do not call each other endlessly.
    connect(excluded_, &QListWidget::itemSelectionChanged, this, [this] {
        const bool any = !excluded_->selectedItems().isEmpty();
        aggiungi_->setEnabled(any);
        if (any) {
            togli_->setEnabled(false);
            included_->clearSelection();
        }
    });
    connect(included_, &QListWidget::itemSelectionChanged, this, [this] {
        const bool any = !included_->selectedItems().isEmpty();
        togli_->setEnabled(any);
        if (any) {
            aggiungi_->setEnabled(false);
            excluded_->clearSelection();
        }
    });
}

// Both lists are rebuilt from `flags`, which is the real state of the page. With flags 0, 1, 0 for
// the first three leagues, the left list begins with leagues 0 and 2 and the right one with league
// 1. A row number is thus not a league number, which is why the item stores the league.
void CDialogRicezioneAnalisi::Refill()
{
    excluded_->clear();
    included_->clear();
    for (int l = 0; l < kLeagueCount; ++l) {
        auto* item = new QListWidgetItem(QString::fromLatin1(g_leagueNames[static_cast<std::size_t>(l)]));
        item->setData(Qt::UserRole, l);
        (flags[static_cast<std::size_t>(l)] == 1 ? included_ : excluded_)->addItem(item);
    }
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

// The flags are also cleared outside this page, when an exchange finishes, so the lists are
// brought up to date on entry.
void CDialogRicezioneAnalisi::OnSetActive() { Refill(); }

void CDialogRicezioneAnalisi::OnAggiungi()
{
    QListWidgetItem* item = excluded_->currentItem();
    if (item == nullptr || !item->isSelected()) {
        Warn("Selezionare un campionato dalla lista di sinistra.");
        return;
    }
    // The league must be read before Refill(), which deletes the items and leaves `item` dangling.
    flags[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())] = 1;
    Refill();
}

void CDialogRicezioneAnalisi::OnTogli()
{
    QListWidgetItem* item = included_->currentItem();
    if (item == nullptr || !item->isSelected()) {
        Warn("Selezionare un campionato dalla lista di destra.");
        return;
    }
    // Same order as in OnAggiungi(): read the league, clear its flag, then rebuild the lists.
    flags[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())] = 0;
    Refill();
}

// ---- Connessione al Server -----------------------------------------------------------------

CDialogConnessioneServer::CDialogConnessioneServer(CGestioneArchiviAnalisi* sheet) : QWidget(sheet), sheet_(sheet)
{
    auto* tips = new CFumettoCtrl(this);
    connessione_ = Button("&Connessione", "connessione", this);
    address_ = new QLineEdit(FromLatin1(g_makerServerAddress), this);
    address_->setObjectName(QStringLiteral("address"));
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* all = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Indirizzo del server:"), this));
    top->addWidget(address_, 1);
    top->addWidget(connessione_);
    all->addLayout(top);
    all->addWidget(log_, 1);
    AddControlToolTip(connessione_, tips, QStringLiteral("Avvia l'invio delle analisi da esaminare e lo scaricamento di quelle attualmente ritenute le migliori"));
    worker_.SetStopButton(connessione_);
    // Every stop of the worker (the sheet's close, the program's exit) reaches the exchange.
    worker_.AlsoRaiseOnStop(&stop_);
    connect(connessione_, &QPushButton::clicked, this, &CDialogConnessioneServer::OnConnessione);
    // The exchange does not write to the log widget itself; its lines come through the worker and
    // are appended here.
    connect(&worker_, &CWorker::logLines, this, [this](const std::vector<std::string>& lines) {
        for (const std::string& l : lines) AppendLog(l);
    });
    connect(&worker_, &CWorker::finished, this, &CDialogConnessioneServer::OnFinished);
}

void CDialogConnessioneServer::AppendLog(const std::string& line)
{
    AppendLogLine(log_, line);
}

// One button has three meanings. With no worker running it starts an exchange, during an exchange
// it asks for a stop, and while an analysis is on offer it refuses that analysis.
void CDialogConnessioneServer::OnConnessione()
{
    if (worker_.Running()) {
        if (deciding_.load()) {
            // "&Ignora": the analysis on offer is not kept.
            ignore_ = true;
            return;
        }
        // This only raises the flag; the worker ends when it next looks at it. The button stays
        // off meanwhile, and OnFinished() enables it again.
        stop_ = true;
        connessione_->setEnabled(false);
        return;
    }
    // The address field writes the program's setting of the maker's server: a refused address
    // starts nothing.
    const std::string address = ToLatin1(address_->text().trimmed());
    // An unchanged address skips the store, so an ordinary connection does not rewrite the
    // settings file.
    if (address != g_makerServerAddress) {
        net::NetSettings settings = CurrentNetSettings();
        settings.makerServer = address;
        std::string message;
        if (!StoreInternetSettings(settings, message)) {
            Warn(message);
            return;
        }
        // The field then shows the address as it was accepted, which is the one the exchange will
        // use.
        address_->setText(FromLatin1(g_makerServerAddress));
    }
    // Flags left raised by an earlier run would end the new one at its first log line or refuse
    // its first offer, so they are lowered before the worker starts.
    stop_ = false;
    ignore_ = false;
    sheet_->okButton()->setEnabled(false);
    sheet_->cancelButton()->setEnabled(false);
    sheet_->LockPages(true);
    // Nothing is sent when the analyses come from local files or when `archivesChanged` is still
    // set from an earlier reception. Such a run only receives, and the log is continued instead of
    // cleared.
    const bool upload = !fromFiles && !archivesChanged;
    // The marks, archives and author field are read here, before the worker starts. The worker
    // gets the finished text and does not touch widgets or archives to build it.
    std::vector<net::UploadItem> items = sheet_->invio()->Chosen();
    const int count = static_cast<int>(items.size());
    const std::string body = net::BuildUploadBody(items, sheet_->invio()->Author());
    net::ReceiveOptions options;
    for (std::size_t l = 0; l < options.leagues.size(); ++l) options.leagues[l] = sheet_->ricezione()->flags[l] == 1;
    options.storeAsCurrent = sheet_->storeAsCurrent;
    options.storeAtFirstPosition = sheet_->storeAtFirstPosition;
    if (fromFiles) options.fromFolder = ProgramFolderPath().string();
    if (upload) log_->clear();
    // A fresh result per run keeps old values out of OnFinished(). The worker's function holds its
    // own share, so the object lives as long as either side needs it.
    outcome_ = std::make_shared<Outcome>();
    // Taken after the address was stored, and passed by value: later changes to the settings do
    // not affect a running exchange.
    const net::NetSettings settings = CurrentNetSettings();
    worker_.Start([this, outcome = outcome_, body, count, options, upload, settings](CWorker& w) {
        net::ExchangeHooks h;
        // The return value tells the exchange whether to go on, so each log line is also a point
        // where a stop is noticed.
        h.log = [this, &w](const std::string& line) {
            if (stop_.load()) return false;
            w.Log(line);
            return true;
        };
        h.stop = &stop_;
        h.offerIgnore = [this, &w] {
            // Raised before the caption changes, so a click on the new caption is understood as a
            // refusal and not as a stop.
            deciding_ = true;
            w.AskGui<bool>([this] {
                connessione_->setText(QStringLiteral("&Ignora"));
                return true;
            });
            platform::Clock& clock = platform::appClock();
            // Waits up to 5 seconds in 20 steps of 250 ms. A click 600 ms after the start is
            // noticed when the third step ends, at 750 ms. Short steps let a refusal or a stop end
            // the wait early.
            for (int waited = 0; waited < 5000 && !ignore_.load() && !stop_.load(); waited += 250)
                clock.sleepFor(250);
            deciding_ = false;
            w.AskGui<bool>([this] {
                connessione_->setText(QString::fromLatin1(CWorker::kStopButtonText));
                connessione_->setEnabled(true);
                return true;
            });
            // Reads and clears the refusal in one operation, so it applies to this analysis and
            // not to the next. If the time runs out without a click the answer is false and the
            // analysis is kept.
            return ignore_.exchange(false);
        };
        // Storing changes the live analyses and archives and may show a message, so it is run on
        // the interface thread while the worker waits for the outcome. If no answer comes back, a
        // default outcome is reported.
        h.store = [&w, options](int league, const CAnalisi& a) {
            const std::optional<net::StoreOutcome> r = w.AskGui<net::StoreOutcome>([league, a, options] {
                net::ExchangeHooks gui;
                gui.warn = [](const std::string& text) { Inform(text); };
                return net::StoreReceivedAnalysis(league, a, options.storeAsCurrent, options.storeAtFirstPosition, gui);
            });
            return r.value_or(net::StoreOutcome{});
        };
        if (upload) {
            outcome->end = net::SendAnalyses(platform::http(), settings, body, count, h);
            // Reception follows only a completed sending. Otherwise the worker ends here and
            // OnFinished() acts on the end value just stored.
            if (outcome->end != net::StepEnd::Continue) return;
        }
        outcome->end = net::ReceiveBestAnalyses(platform::http(), settings, options, h, outcome->received);
        // The closing line is also the last check for a stop: if it is refused, the run counts as
        // stopped even though the reception had completed.
        if (outcome->end == net::StepEnd::Continue && !h.log("\r\r\nOPERAZIONE CONCLUSA.\r\r\n"))
            outcome->end = net::StepEnd::Stopped;
    });
}

// Brings the result of the run back into the page and unlocks the sheet. Runs on the interface
// thread's side of the worker, after the exchange function has returned, so the outcome is no
// longer being written.
void CDialogConnessioneServer::OnFinished(bool)
{
    const Outcome o = outcome_ ? *outcome_ : Outcome{};
    // The two change marks add up over several runs: a later run that changes nothing must not
    // hide what an earlier one stored.
    currentChanged = currentChanged || o.received.currentChanged;
    archivesChanged = archivesChanged || o.received.archivesChanged;
    // Loading from files holds for one run, and the leagues must be picked again before another
    // reception.
    fromFiles = false;
    sheet_->ricezione()->flags.fill(0);
    sheet_->LockPages(false);
    switch (o.end) {
    // OK becomes available only after a complete exchange. It was disabled when the run began, so
    // a failed second run leaves just the cancel button, and cancelling also undoes what the first
    // run stored.
    case net::StepEnd::Continue:
        sheet_->okButton()->setEnabled(true);
        sheet_->cancelButton()->setEnabled(true);
        connessione_->setEnabled(true);
        break;
    case net::StepEnd::Failed:
        sheet_->cancelButton()->setEnabled(true);
        connessione_->setEnabled(true);
        break;
    case net::StepEnd::Stopped:
        // Stopped by the user: the sheet is left with its close box (which cancels it).
        connessione_->setEnabled(true);
        sheet_->cancelButton()->setEnabled(true);
        break;
    }
}

// Both flags go up before the join. The stop ends the exchange and cuts short the wait for a
// decision, while the refusal makes an analysis still on offer count as not wanted.
void CDialogConnessioneServer::StopAndWait()
{
    stop_ = true;
    ignore_ = true;
    worker_.StopAndJoin();
}

void CDialogConnessioneServer::WriteTestFiles()
{
    const std::vector<net::UploadItem> items = sheet_->invio()->Chosen();
    // The file name depends on the league alone and the file is truncated, so with analyses 1 and
    // 3 of one league marked, the file ends up holding analysis 3.
    for (const net::UploadItem& it : items) {
        // Binary mode writes the line's own end characters unchanged.
        std::ofstream out(ProgramFolderPath() / net::BestAnalysisFileName(it.league), std::ios::trunc | std::ios::binary);
        out << net::BestAnalysisLine(it.league, it.analysis);
    }
}

void CDialogConnessioneServer::mousePressEvent(QMouseEvent* event)
{
    // Two 9 by 9 pixel squares at the top of the page, x 0 to 8 and x 18 to 26, open the test
    // functions. Clicks elsewhere go to the base class.
    const QPoint p = event->position().toPoint();
    if (p.y() >= 0 && p.y() <= 8 && p.x() >= 0 && p.x() <= 8) {
        platform::Message m;
        m.text = "Vuoi che le analisi selezionate nella finestra 'Invio Analisi' vengano ora salvate su file nella "
                 "cartella di Pronova ?\n\n(Funzionalità di test)";
        m.icon = platform::Icon::Question;
        m.buttons = platform::Buttons::YesNo;
        if (platform::prompt().ask(m) == platform::Answer::Yes) WriteTestFiles();
        return;
    }
    // The idle check is needed because OnConnessione() would read this call as a stop or a refusal
    // if a worker were running.
    if (p.y() >= 0 && p.y() <= 8 && p.x() >= 18 && p.x() <= 26 && !worker_.Running()) {
        platform::Message m;
        m.text = "Vuoi che il caricamento delle analisi avvenga da file salvati nella cartella di Pronova ?\n\n"
                 "(Funzionalità di test)";
        m.icon = platform::Icon::Question;
        m.buttons = platform::Buttons::YesNo;
        if (platform::prompt().ask(m) == platform::Answer::No) return;
        // Must be set before the call, which reads it to skip the sending and to pass the
        // program's folder as the source.
        fromFiles = true;
        OnConnessione();
        return;
    }
    QWidget::mousePressEvent(event);
}

// ---- The sheet -----------------------------------------------------------------------------

CGestioneArchiviAnalisi::CGestioneArchiviAnalisi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pronova 2004 - Gestione Archivi Analisi via Internet"));
    setObjectName(QStringLiteral("CGestioneArchiviAnalisi"));
    tabs_ = new QTabWidget(this);
    ok_ = Button("OK", "ok", this);
    cancel_ = Button("Annulla", "cancel", this);
    connessione_ = nullptr;
    // The pages are created and added before currentChanged is connected below, so the signal sent
    // for the first tab does not reach a page's activation code.
    invio_ = new CDialogInvioAnalisi(this);
    ricezione_ = new CDialogRicezioneAnalisi(this);
    connessione_ = new CDialogConnessioneServer(this);
    tabs_->addTab(invio_, QStringLiteral("Invio Analisi"));
    tabs_->addTab(ricezione_, QStringLiteral("Ricezione Analisi"));
    tabs_->addTab(connessione_, QStringLiteral("Connessione al Server"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs_, 1);
    all->addLayout(buttons);
    // There is nothing to confirm until an exchange has completed; the connection page enables the
    // button then.
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The author's name is kept only on OK; the other ways of closing leave the global as it
        // was.
        g_authorName = invio_->Author();
        ricezione_->flags.fill(0);
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &CGestioneArchiviAnalisi::reject);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The connection page has no activation step: it reads the other two pages when its button
        // is pressed.
        if (index == 0) invio_->OnSetActive();
        if (index == 1) ricezione_->OnSetActive();
    });
    resize(900, 440);
}

// Keeps the marks and league flags out of reach while an exchange runs. The third tab stays
// enabled, since it holds the log and the button that stops the run.
void CGestioneArchiviAnalisi::LockPages(bool locked)
{
    tabs_->setTabEnabled(0, !locked);
    tabs_->setTabEnabled(1, !locked);
}

void CGestioneArchiviAnalisi::reject()
{
    // The exchange is stopped and waited for before the sheet closes.
    if (connessione_->Busy()) connessione_->StopAndWait();
    // Cleared on this way out as well as on OK, so no league stays flagged once the sheet is
    // closed.
    ricezione_->flags.fill(0);
    QDialog::reject();
}

void RunGestioneArchiviViaInternet(QWidget* parent)
{
    const int current = g_currentLeague;
    // The current league must have usable estimates before the sheet opens; if there are none yet
    // or the fit fails, the command ends with nothing changed.
    const FitOutcome fit = FitLeagueForCommand(current);
    if (NoEstimatesYet(fit)) return;
    if (fit != FitOutcome::Fitted) {
        platform::Message m;
        m.text = "Impossibile calcolare le stime.\nIl file dei dati potrebbe essere corrotto.";
        m.icon = platform::Icon::Exclamation;
        platform::prompt().ask(m);
        return;
    }
    // Both copies must be taken before the sheet runs, because a reception writes straight into
    // the live analyses and archives. They are the only way back when the user cancels.
    std::array<analysis::AnalysisParameters, kLeagueCount> live;
    for (int l = 0; l < kLeagueCount; ++l) live[static_cast<std::size_t>(l)] = LiveAnalysis(l);
    const std::array<CArchivio, kLeagueCount> archives = g_analysisArchives;
    CGestioneArchiviAnalisi sheet(parent);
    const bool ok = sheet.exec() == QDialog::Accepted;
    if (ok) {
        if (sheet.connessione()->archivesChanged) g_dataModified = true;
        // When live analyses changed, the wider update replaces the plain recalculation at the
        // end, so the function returns right after it.
        if (sheet.connessione()->currentChanged) {
            // The current analyses changed: the estimates, the pools system and the betting
            // data follow them.
            changePropagation().AnalysisChanged(current);
            return;
        }
    } else {
        for (int l = 0; l < kLeagueCount; ++l) {
            // Leagues that still match their copy are skipped, which saves a fit for each. If
            // leagues 0 and 2 changed and 2 is the current one, league 0 is fitted here and league
            // 2 is left to the recalculation at the end.
            if (LiveAnalysis(l) == live[static_cast<std::size_t>(l)]) continue;
            SetLiveAnalysis(l, live[static_cast<std::size_t>(l)]);
            if (l != current) FitLeague(l);
        }
        // The archives go back as a whole, which also undoes insertions and shifted positions.
        g_analysisArchives = archives;
    }
    // Reached after a cancel, and after an OK that left the current analyses alone.
    changePropagation().RecomputeLeague(current);
}
