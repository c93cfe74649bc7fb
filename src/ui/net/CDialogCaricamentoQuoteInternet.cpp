// The odds-via-Internet window.
#include "ui/net/CDialogCaricamentoQuoteInternet.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>

#include "betting/Globals.h"
#include "leaguedata/ProgramFolder.h"
#include "net/EventsFile.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/net/CDialogImpostazioniInternet.h"
#include "ui/net/OddsDownload.h"

namespace {

QString LogDisplay(const std::string& text)
{
    // The log keeps the program's line ends; the view shows each entry on its line.
    std::string shown;
    shown.reserve(text.size());
    for (char c : text)
        if (c != '\r') shown += c;
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QListWidget* LeagueList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSortingEnabled(false);
    list->setMinimumWidth(150);
    // Room for the 19 leagues without scrolling.
    const int row = list->fontMetrics().height() + 2;
    list->setMinimumHeight(row * kLeagueCount + 2 * list->frameWidth() + 4);
    return list;
}

}  // namespace

CDialogCaricamentoQuoteInternet::CDialogCaricamentoQuoteInternet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quotix 5 - Caricamento Quote via Internet"));
    setObjectName(QStringLiteral("CDialogCaricamentoQuoteInternet"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogCaricamentoQuoteInternet::CreateControls()
{
    bookmaker_ = new QComboBox(this);
    bookmaker_->setObjectName(QStringLiteral("bookmaker"));
    for (int b = 0; b < net::kBookmakerCount; ++b) bookmaker_->addItem(QString::fromLatin1(net::kBookmakerNames[b]));
    excluded_ = LeagueList("excluded", this);
    included_list_ = LeagueList("included", this);
    aggiungi_ = Button("&Aggiungi  >>", "aggiungi", this);
    togli_ = Button("<<  &Togli", "togli", this);
    carica_ = Button("&Carica", "carica", this);
    logView_ = new QPlainTextEdit(this);
    logView_->setObjectName(QStringLiteral("log"));
    logView_->setReadOnly(true);
    logView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logView_->setMinimumSize(420, 150);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    annulla_ = Button("A&nnulla", "annulla", this);
    impostazioni_ = Button("&Impostazioni...", "impostazioni", this);
}

void CDialogCaricamentoQuoteInternet::LayOut()
{
    auto* heading = new QLabel(QStringLiteral("SCELTA EVENTI DA SCARICARE"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("BOOKMAKER :"), this));
    top->addWidget(bookmaker_, 1);
    top->addStretch();
    top->addWidget(carica_);

    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addLayout(top);
    left->addLayout(LeagueListsLayout(), 1);
    left->addWidget(logView_, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(PictureLabel("caricafile", this));
    right->addStretch();
    right->addWidget(impostazioni_);
    right->addSpacing(12);
    right->addWidget(ok_);
    right->addWidget(annulla_);

    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(separator);
    main->addLayout(right);
}

QGridLayout* CDialogCaricamentoQuoteInternet::LeagueListsLayout()
{
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(aggiungi_);
    moves->addWidget(togli_);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Campionati esclusi :"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Campionati inclusi :"), this), 0, 2);
    lists->addWidget(excluded_, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(included_list_, 1, 2);
    return lists;
}

void CDialogCaricamentoQuoteInternet::TooltipsAndTabOrder()
{
    tips_ = new CFumettoCtrl(this);
    AddControlToolTip(excluded_, tips_, QStringLiteral("Selezionare il campionato da inserire nel gruppo delle scommesse"));
    AddControlToolTip(togli_, tips_, QStringLiteral("Toglie dal gruppo dei campionati quello selezionato"));
    AddControlToolTip(aggiungi_, tips_, QStringLiteral("Inserisce nel gruppo dei campionati quello selezionato"));
    AddControlToolTip(included_list_, tips_,
                      QStringLiteral("Visualizza il gruppo dei campionati selezionati per le scommesse"));
    AddControlToolTip(carica_, tips_, QStringLiteral("Avvia la ricerca ed lo scaricamento delle quote"));
    AddControlToolTip(bookmaker_, tips_, QStringLiteral("Selezionare il bookmaker da cui scaricare eventi e quote"));
}

void CDialogCaricamentoQuoteInternet::InitialState()
{
    // The window's start: empty log, no last bookmaker, every league included.
    log_.clear();
    g_lastBookmakerIndex = -1;
    included_.fill(true);
    RefillLists();
    bookmaker_->setCurrentIndex(0);
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

void CDialogCaricamentoQuoteInternet::Connect()
{
    connect(bookmaker_, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeBookmaker(); });
    connect(included_list_, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeCampionatiInclusi(); });
    connect(excluded_, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeCampionatiEsclusi(); });
    connect(included_list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        included_list_->setCurrentItem(item);
        OnTogli();
    });
    connect(excluded_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        excluded_->setCurrentItem(item);
        OnAggiungi();
    });
    connect(aggiungi_, &QPushButton::clicked, this, [this] { OnAggiungi(); });
    connect(togli_, &QPushButton::clicked, this, [this] { OnTogli(); });
    connect(carica_, &QPushButton::clicked, this, [this] { OnCarica(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(impostazioni_, &QPushButton::clicked, this, [this] { OnImpostazioni(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });

    worker_.SetStopButton(carica_);
    connect(&worker_, &CWorker::logLines, this, [this](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) AppendLog(line);
    });
    connect(&worker_, &CWorker::finished, this, [this](bool stopped) { OnFinished(stopped); });
}

CDialogCaricamentoQuoteInternet::~CDialogCaricamentoQuoteInternet() = default;

void CDialogCaricamentoQuoteInternet::RefillLists()
{
    excluded_->clear();
    included_list_->clear();
    for (int l = 0; l < kLeagueCount; ++l) {
        (included_[l] ? included_list_ : excluded_)->addItem(QString::fromLatin1(g_leagueNames[l]));
    }
}

void CDialogCaricamentoQuoteInternet::OnSelchangeBookmaker()
{
    excluded_->setEnabled(true);
    included_list_->setEnabled(true);
}

void CDialogCaricamentoQuoteInternet::OnSelchangeCampionatiInclusi()
{
    if (SelectedRow(included_list_) < 0) {
        included_list_->clearSelection();
        togli_->setEnabled(false);
        return;
    }
    togli_->setEnabled(true);
    aggiungi_->setEnabled(false);
    const QSignalBlocker block(excluded_);
    excluded_->clearSelection();
}

void CDialogCaricamentoQuoteInternet::OnSelchangeCampionatiEsclusi()
{
    if (SelectedRow(excluded_) < 0) {
        excluded_->clearSelection();
        aggiungi_->setEnabled(false);
        return;
    }
    aggiungi_->setEnabled(true);
    togli_->setEnabled(false);
    const QSignalBlocker block(included_list_);
    included_list_->clearSelection();
}

void CDialogCaricamentoQuoteInternet::OnTogli()
{
    const int row = SelectedRow(included_list_);
    if (row < 0) {
        Warn("Selezionare un campionato dalla lista di destra.");
        return;
    }
    const std::string name = included_list_->item(row)->text().toStdString();
    for (int l = 0; l < kLeagueCount; ++l)
        if (name == g_leagueNames[l]) included_[l] = false;
    RefillLists();
    bool any = false;
    for (bool on : included_) any = any || on;
    carica_->setEnabled(any);
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

void CDialogCaricamentoQuoteInternet::OnAggiungi()
{
    const int row = SelectedRow(excluded_);
    if (row < 0) {
        Warn("Selezionare un campionato dalla lista di sinistra.");
        return;
    }
    const std::string name = excluded_->item(row)->text().toStdString();
    for (int l = 0; l < kLeagueCount; ++l)
        if (name == g_leagueNames[l]) included_[l] = true;
    RefillLists();
    carica_->setEnabled(true);
    aggiungi_->setEnabled(false);
    togli_->setEnabled(false);
}

void CDialogCaricamentoQuoteInternet::SetRunning(bool running)
{
    excluded_->setEnabled(!running);
    included_list_->setEnabled(!running);
    bookmaker_->setEnabled(!running);
    ok_->setEnabled(!running);
    impostazioni_->setEnabled(!running);
    if (running) {
        aggiungi_->setEnabled(false);
        togli_->setEnabled(false);
    }
    carica_->setEnabled(true);
}

void CDialogCaricamentoQuoteInternet::OnCarica()
{
    if (worker_.Running()) {
        // The stop request: the worker ends at its next check point and restores the window.
        worker_.RequestStop();
        AppendLog("\r\r\n\r\r\nAttendere prego.\r\r\nProcedura di interruzione in corso...\r\r\n\r\r\n");
        carica_->setEnabled(false);
        return;
    }
    const int bookmaker = bookmaker_->currentIndex();
    if (!BookmakerAvailable(bookmaker)) return;
    // The start of a download: empty data and log, the bookmaker remembered.
    g_downloadedOdds.Reset();
    log_.clear();
    logView_->clear();
    g_lastBookmakerIndex = bookmaker;
    result_ = std::make_shared<OddsDownloadResult>();
    auto input = std::make_shared<const OddsDownloadInput>(OddsDownloadInput::FromGlobals(bookmaker, included_));
    SetRunning(true);
    if (!worker_.Start([input, result = result_](CWorker& w) { RunOddsDownload(w, *input, *result); }))
        SetRunning(false);
}

void CDialogCaricamentoQuoteInternet::OnFinished(bool /*stopped*/)
{
    // An interrupted download leaves its data empty, but for the leagues a EUROBET download
    // finished.
    if (worker_.Failure()) {
        AppendLog(kInterruptedText);
    } else if (result_) {
        g_downloadedOdds = result_->odds;
    }
    result_.reset();
    SetRunning(false);
    bool any = false;
    for (bool on : included_) any = any || on;
    carica_->setEnabled(any);
}

void CDialogCaricamentoQuoteInternet::OnImpostazioni()
{
    if (worker_.Running()) return;
    CDialogImpostazioniInternet settings(this);
    settings.exec();
}

void CDialogCaricamentoQuoteInternet::OnOK()
{
    if (worker_.Running()) return;
    g_scommessaMgr = g_downloadedOdds;
    accept();
}

void CDialogCaricamentoQuoteInternet::AppendLog(const std::string& text)
{
    const std::string entry = text + "\r\r\n";
    log_ += entry;
    QTextCursor cursor = logView_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(LogDisplay(entry));
    logView_->setTextCursor(cursor);
    logView_->ensureCursorVisible();
}

void CDialogCaricamentoQuoteInternet::reject()
{
    worker_.StopAndJoin();
    QDialog::reject();
}

void CDialogCaricamentoQuoteInternet::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && p.x() >= 0 && p.x() <= 8 && p.y() >= 0 && p.y() <= 8 &&
        g_downloadedOdds.eventCount > 0 && !worker_.Running())
        SaveTestFile();
    QDialog::mousePressEvent(event);
}

void CDialogCaricamentoQuoteInternet::SaveTestFile()
{
    // The name of the last download's bookmaker; after the window was opened again it is not
    // known, and the file is named after the downloaded data.
    const std::string bookmaker = g_lastBookmakerIndex >= 0 && g_lastBookmakerIndex < net::kBookmakerCount
                                      ? net::kBookmakerNames[g_lastBookmakerIndex]
                                      : "QUOTE";
    const platform::LocalDateTime t = platform::appClock().localNow();
    const std::string name = platform::Format("%s_%02d-%02d-%04d %02dh%02dm%02ds.QUO", bookmaker.c_str(), t.day, t.month,
                                              t.year, t.hour, t.minute, t.second);
    const std::string question = platform::Format("Vuoi che gli eventi scaricati vengano ora salvati su file nella cartella di Pronova (con "
                                                  "nome: %s) ?\n\n(Funzionalit\xC3\xA0 di test)",
                                                  name.c_str());
    if (platform::messageBox(question, platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const std::string path = (ProgramFolderPath() / name).string();
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        g_downloadedOdds.WriteOddsFile(f);
        std::fclose(f);
    }
}

void RunCaricamentoQuoteInternet(QWidget* parent)
{
    const ScommessaMgr copy = g_scommessaMgr;
    CDialogCaricamentoQuoteInternet window(parent);
    if (window.exec() != QDialog::Accepted) g_scommessaMgr = copy;
    if (MainWindowServices* main = mainWindow()) main->UpdateActions();
}
