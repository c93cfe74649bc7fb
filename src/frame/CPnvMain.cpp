#include "frame/CPnvMain.h"

#include "propagation/ChangePropagation.h"

#include "configfile/ConfigFile.h"
#include "frame/EngineState.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "propagation/LeagueEstimates.h"
#include "resources/ProgramResources.h"
#include "frame/StatusBar.h"
#include "ui/common/MainWindowServices.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "leaguedata/ProgramFolder.h"
#include "leaguedata/SupportFiles.h"
#include "platform/ReadFile.h"
#include "platform/Services.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

CPnvMain* g_mainFrame = nullptr;

namespace {

// What the windows ask of the main window.
class FrameServices : public MainWindowServices {
public:
    QWidget* ParentWindow() override { return g_mainFrame; }
    void WriteStatusBar(int league) override { ::WriteStatusBar(league); }
    void SetStatusText(int pane, const std::string& text) override {
        // Pane 1 is the precision text the status bar keeps between updates.
        if (pane == 1) g_precisionStatusText = text;
        if (g_statusBar) g_statusBar->SetPaneText(pane, text);
    }
    void RecomputeCurrentLeague() override {
        if (g_mainFrame) g_mainFrame->RecomputeCurrentLeague();
    }
    void UpdateActions() override {
        if (g_mainFrame) g_mainFrame->updateActions();
    }
};

FrameServices g_frameServices;
}  // namespace

namespace {

// Window placement show commands of "Pos.PNV".
constexpr std::int32_t kShowNormal = 1;
constexpr std::int32_t kShowMinimized = 2;
constexpr std::int32_t kShowMaximized = 3;

const std::array<const char*, 5> kBookmakerFolders = {"BETANDWIN", "BETZONE", "EUROBET", "GLOBET",
                                                      "SNAI"};

Answer Ask(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok, unsigned helpId = 0,
           int defaultButton = 0, const std::string& caption = {}) {
    platform::Message m;
    m.text = text;
    m.caption = caption;
    m.icon = icon;
    m.buttons = buttons;
    m.helpId = helpId;
    m.defaultButton = defaultButton;
    return platform::prompt().ask(m);
}

void Warn(const std::string& text, unsigned helpId = 0) { Ask(text, Icon::Exclamation, Buttons::Ok, helpId); }

// The league whose team or match file `file` is; -1 for any other file.
int LeagueOfFile(const fs::path& file) {
    const std::string name = file.filename().string();
    for (int l = 0; l < kLeagueCount; ++l) {
        if (name == g_teamFileNames[l] || name == g_matchFileNames[l]) return l;
    }
    return -1;
}

}  // namespace

std::string StartupFileErrorText(const fs::path& file) {
    std::string text = kInitCorruptFilesText;
    if (file.empty()) return text;
    text += "\nFile \"" + file.filename().string() + "\" nella cartella \"" + file.parent_path().string() + "\"";
    return text;
}

std::string SaveFailedMessage(int result, const fs::path& failedFile) {
    std::string text = kSaveFailedText;
    const std::string name = failedFile.filename().string();
    if (result == -2) {
        text += "\nIl file \"" + name + "\" non e' stato sostituito: il salvataggio verra' completato al "
                "prossimo avvio di Pronova 2004.";
    } else {
        if (!name.empty()) text += "\nImpossibile scrivere il file \"" + name + "\" (disco pieno?).";
        text += "\nTutti i file precedenti sono rimasti invariati.";
    }
    return text;
}

namespace {
constexpr const char* kKeptAsideText =
    "Il file danneggiato non viene cancellato: resta nella cartella con l'estensione \".danneggiato\".";
}  // namespace

std::string ConfigBackupQuestion() {
    return std::string("Il file di configurazione \"") + kConfigFileName +
           "\" manca o e' danneggiato.\nLa copia del salvataggio precedente, \"" + kConfigBackupFileName +
           "\", e' leggibile.\n\nVuoi avviare Pronova 2004 dalla copia del salvataggio precedente?\n" + kKeptAsideText;
}

std::string ShippedLeagueQuestion(int league, const fs::path& file) {
    return "Il file \"" + file.filename().string() + "\" del campionato " + g_leagueNames[league] +
           " manca o e' danneggiato.\n\nVuoi avviare Pronova 2004 con i dati di questo campionato forniti "
           "con il programma?\n" + kKeptAsideText;
}

namespace {

// The client area: the background tile, and the logo in the centre.
class CPnvClient : public QWidget {
public:
    CPnvClient(const QPixmap& background, const QPixmap& logo, QWidget* parent)
        : QWidget(parent), background_(background), logo_(logo) {
        setObjectName("mainClient");
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QBrush(background_));
        p.drawPixmap(width() / 2 - logo_.width() / 2, height() / 2 - logo_.height() / 2, logo_);
    }

private:
    QPixmap background_;
    QPixmap logo_;
};

// Keeps every league's cut-off and lifts them for a save; puts them back when it goes.
class CutoffsLifted {
public:
    CutoffsLifted() : matches_(g_cutoffMatchCount), seasons_(g_cutoffSeason) {
        g_cutoffMatchCount.fill(-1);
        g_cutoffSeason.fill(-1);
    }
    ~CutoffsLifted() {
        g_cutoffMatchCount = matches_;
        g_cutoffSeason = seasons_;
    }
    CutoffsLifted(const CutoffsLifted&) = delete;
    CutoffsLifted& operator=(const CutoffsLifted&) = delete;

private:
    std::array<std::int32_t, kLeagueCount> matches_;
    std::array<std::int32_t, kLeagueCount> seasons_;
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QIcon CommandIcon(int id) {
    const int league = frame::LeagueOfCommand(id);
    const QString name = league >= 0 ? QString(":/pictures/league_%1.png").arg(g_leagueCodes[league])
                                     : QString(":/pictures/cmd_%1.png").arg(id);
    return QIcon(name);  // the @2x picture is picked up for dense screens
}

// While the start-up runs, every message (the frame's and the loaders' own) first takes the
// splash picture away, so that the splash, which stays on top, never hides a question.
class SplashAwarePrompt : public platform::Prompt {
public:
    SplashAwarePrompt(platform::Prompt& inner, std::unique_ptr<QSplashScreen>& splash)
        : inner_(inner), splash_(splash) {}
    Answer ask(const platform::Message& message) override {
        if (splash_ && splash_->isVisible()) splash_->hide();
        return inner_.ask(message);
    }

private:
    platform::Prompt& inner_;
    std::unique_ptr<QSplashScreen>& splash_;
};

}  // namespace

CPnvMain::CPnvMain(const fs::path& folder) : folder_(folder) {
    setObjectName("CPnvMain");
    g_mainFrame = this;
    setMainWindow(&g_frameServices);
    ConnectWindowsToChanges();
    platform::Prompt& previous = platform::prompt();
    SplashAwarePrompt startupPrompt(previous, splash_);
    platform::setPrompt(&startupPrompt);
    try {
        Startup();
    } catch (const std::exception&) {
        // A damaged file raised an error the loaders did not catch: report it and stop the
        // start-up where it is (before the models are built, the program then ends).
        Warn(StartupFileErrorText(readingFile_));
    }
    platform::setPrompt(&previous);
    if (!m_initOk && splash_) splash_->hide();
}

void CPnvMain::Startup() {
    // 1-2. The registry, the change flags and the support values start empty.
    ClearWindowRegistry();
    ResetLeagueDataGlobals();
    // 3. The support file; a missing one leaves the defaults.
    LoadSupportFile(folder_);
    // 4. The built-in league tables; nothing is modified yet.
    m_initOk = false;
    SetBuiltInLeagueTables();
    g_dataModified = false;

    // 5-6. The pictures.
    if (!LoadPictures()) {
        Ask(kInitCorruptFileText, Icon::Exclamation, Buttons::Ok, 0, 0, " ");
        return;
    }
    // 7. The window with its menu.
    // "[*]": the desktop's mark of unsaved changes (setWindowModified in updateActions).
    setWindowTitle(QString::fromLatin1(kMainWindowTitle) + QStringLiteral("[*]"));
    setWindowIcon(QIcon(":/pictures/pronova_64.png"));
    CreateMenus();
    // 8. The splash picture, centred on the screen.
    splash_ = std::make_unique<QSplashScreen>(QPixmap(":/pictures/splash.png"));
    splash_->setObjectName("splash");
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect screen = s->geometry();
        splash_->move(screen.width() / 2 - splash_->width() / 2, screen.height() / 2 - splash_->height() / 2);
    }
    splash_->show();
    RedrawSplash();
    // 9. Serie A is the current league.
    g_currentLeague = 0;
    // 10. Every league's match file must be there.
    for (int l = 0; l < kLeagueCount; ++l) {
        g_cutoffMatchCount[l] = -1;
        g_cutoffSeason[l] = -1;
        // A FIFO or a device in the place of a match file is refused without blocking.
        const fs::path matchFile = folder_ / g_matchFileNames[l];
        if (!platform::OpenRegularFile(matchFile) && !OfferShippedLeague(l, matchFile)) {
            Warn(StartupFileErrorText(matchFile));
            return;
        }
    }
    // 11. The configuration; when it is damaged, the copy of the previous save may take its
    // place.
    bool messageShown = false;
    readingFile_ = folder_ / kConfigFileName;
    if (LoadConfiguration(folder_, &messageShown) != 0 &&
        (messageShown || !OfferConfigBackup() || LoadConfiguration(folder_, &messageShown) != 0)) {
        if (!messageShown) Warn(StartupFileErrorText(readingFile_));
        return;
    }
    readingFile_.clear();
    RedrawSplash();
    // 12-14. The team files and the match files; a damaged league may start from the shipped
    // data (each league at most once).
    fs::path failedFile;
    std::array<bool, kLeagueCount> offered{};
    while (LoadAllLeagueFiles(folder_, &failedFile) != 0) {
        const int league = LeagueOfFile(failedFile);
        if (league < 0 || offered[league] || !OfferShippedLeague(league, failedFile)) {
            Warn(StartupFileErrorText(failedFile));
            return;
        }
        offered[league] = true;
    }
    RedrawSplash();
    // 15. The estimate models, and the archived analyses measured again on the matches.
    if (BuildModelsAndRecomputeArchives() != 0) {
        Warn(kInitCorruptFilesText);
        return;
    }
    RedrawSplash();
    // 16. From here on the program runs.
    m_initOk = true;
    // 17. Toolbars and status bar.
    CreateToolBars();
    CreateStatusBar();
    // 18-19. The current league's estimates and the status bar.
    // A league without matches, or with too few to be fitted yet, has no estimates and no
    // message: only a failed fit on enough matches points at damaged data.
    if (FitLeagueEstimates(g_currentLeague) == FitOutcome::Failed) {
        Warn(kStartFitFailedText, kEstimateHelpId);
        if (ResetLeagueAnalysis(g_currentLeague) != 0) {
            Warn(kStartResetFailedText, kEstimateHelpId);
            updateActions();
            return;
        }
    }
    WriteStatusBar(g_currentLeague);
    // 20. The tip of the day and the one-shot timer.
    if (frameExtensions().createTipOfDay) tipDialogExists_ = frameExtensions().createTipOfDay(*this);
    QTimer::singleShot(50, this, &CPnvMain::OnTimer);
    // 21. The betting data follow the analyses just measured.
    if (BettingEventCount() > 0) RecomputeBettingEstimates();
    // 22. The worker locks are static objects of their parts; nothing to create.
    // 23. A configuration of an older format is written anew at the next save.
    if (g_cfgVersion < kConfigFormatLetter) g_dataModified = true;
    // 24. The long-lived sheets.
    if (frameExtensions().createLongLivedSheets) frameExtensions().createLongLivedSheets(*this);
    // 25. The download and export folders.
    CreateFolders();
    updateActions();
    // Windows of other parts change the state the rules read (a pools system, betting
    // events, strategies): the rules are applied again whenever the user comes back to a
    // window of the program.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { updateActions(); });
}

CPnvMain::~CPnvMain() {
    ClearWindowRegistry();
    if (g_statusBar == statusBar_) g_statusBar = nullptr;
    if (!SaveSupportFile(folder_)) Warn(kSupportFileErrorText);
    if (g_mainFrame == this) {
        g_mainFrame = nullptr;
        DisconnectWindowsFromChanges();
        setMainWindow(nullptr);
    }
}

bool CPnvMain::LoadPictures() {
    EnsureProgramResources();
    logoPixmap_ = std::make_unique<QPixmap>(":/pictures/logo.png");
    backgroundPixmap_ = std::make_unique<QPixmap>(":/pictures/background.png");
    const QPixmap splash(":/pictures/splash.png");
    return !splash.isNull() && !logoPixmap_->isNull() && !backgroundPixmap_->isNull();
}

void CPnvMain::RedrawSplash() {
    if (splash_ && splash_->isVisible()) splash_->repaint();
}

void CPnvMain::FinishSplash() {
    if (splash_) {
        splash_->finish(this);
        splash_.reset();
    }
}

void CPnvMain::CreateMenus() {
    setCentralWidget(new CPnvClient(*backgroundPixmap_, *logoPixmap_, this));
    leagueGroup_ = new QActionGroup(this);
    leagueGroup_->setExclusive(true);
    for (const frame::CommandInfo& c : frame::Commands()) {
        auto* a = new QAction(QString::fromLatin1(c.text), this);
        a->setObjectName(c.objectName);
        a->setData(c.id);
        if (c.tip) a->setToolTip(QString::fromLatin1(c.tip));
        a->setStatusTip(QString());
        a->setIcon(CommandIcon(c.id));
        a->setIconVisibleInMenu(false);
        if (frame::LeagueOfCommand(c.id) >= 0) {
            a->setCheckable(true);
            leagueGroup_->addAction(a);
        }
        // The desktop's usual keys, where no accelerator of the program uses them.
        if (c.id == frame::ID_FILE_SALVAMODIFICHE) a->setShortcut(QKeySequence::Save);
        if (c.id == frame::ID_FILE_ESCI) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        if (c.id == frame::ID_HELP_SOMMARIO) a->setShortcut(QKeySequence::HelpContents);
        const int id = c.id;
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        actions_[c.id] = a;
    }
    for (const frame::MenuInfo& m : frame::Menus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m.title));
        menu->setObjectName(m.objectName);
        connect(menu, &QMenu::aboutToShow, this, &CPnvMain::updateActions);
        for (int id : m.items) {
            if (id == frame::kSeparator)
                menu->addSeparator();
            else
                menu->addAction(actions_.at(id));
        }
    }
}

void CPnvMain::CreateToolBars() {
    auto fill = [this](QToolBar* bar, std::span<const int> layout) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        for (int id : layout) {
            if (id == frame::kSeparator)
                bar->addSeparator();
            else
                bar->addAction(actions_.at(id));
        }
        addToolBar(Qt::TopToolBarArea, bar);
    };
    leagueToolBar_ = new QToolBar(QStringLiteral("Campionati"), this);
    leagueToolBar_->setObjectName("leagueToolBar");
    fill(leagueToolBar_, frame::kLeagueToolbar);
    addToolBarBreak(Qt::TopToolBarArea);
    commandToolBar_ = new QToolBar(QStringLiteral("Comandi"), this);
    commandToolBar_->setObjectName("commandToolBar");
    fill(commandToolBar_, frame::kCommandToolbar);
}

void CPnvMain::CreateStatusBar() {
    statusBar_ = new CPnvStatusBar(this);
    setStatusBar(statusBar_);
    int desktopWidth = 1024;
    if (const QScreen* s = QGuiApplication::primaryScreen()) desktopWidth = s->geometry().width();
    statusBar_->SetPane1Width(desktopWidth / 5 * 4);
    g_statusBar = statusBar_;
}

void CPnvMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (statusBar_) statusBar_->SetPane1Width(width() / 4 * 3);
}

void CPnvMain::CreateFolders() {
    // Each folder is made only when it is missing; a failure is not a start-up error.
    std::error_code ec;
    const fs::path html = folder_ / "HTML-QUOTE";
    fs::create_directory(html, ec);
    for (const char* b : kBookmakerFolders) fs::create_directory(html / b, ec);
    const fs::path exports = folder_ / "QUOTE-ESPORTATE";
    fs::create_directory(exports, ec);
    std::vector<fs::path> weekFolders;
    for (const char* b : kBookmakerFolders) weekFolders.push_back(exports / b);
    weekFolders.push_back(exports / "ALTROBOOKMAKER");
    for (const fs::path& f : weekFolders) {
        if (fs::exists(f, ec)) continue;
        if (fs::create_directory(f, ec)) WriteFileAtomically(f / "Settimane.txt", std::string_view("0"));
    }
}

QAction* CPnvMain::Action(int commandId) const {
    const auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

void CPnvMain::updateActions() {
    using namespace frame;
    const int current = g_currentLeague;
    // The title names the current league, as a document's name follows the program's.
    QString title = QString::fromLatin1(kMainWindowTitle);
    if (IsValidLeague(current)) title += QStringLiteral(" - ") + QString::fromLatin1(g_leagueNames[current]);
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(g_dataModified);
    bool anyCutoff = false;
    for (std::int32_t c : g_cutoffMatchCount) anyCutoff = anyCutoff || c != -1;
    const bool currentCutoff = IsValidLeague(current) && g_cutoffMatchCount[current] != -1;
    const bool pools = PoolsSystemExists();
    const bool reduced = pools && ReducedSystemColumnCount() != -1;
    const bool events = BettingEventCount() > 0;
    const bool strategies = StrategyListCount() != 0;

    for (const auto& [id, action] : actions_) {
        bool enabled = true;
        switch (id) {
        case ID_AGGIORNAMENTI_NUOVOCAMPIONATO:
        case ID_AGGIORNAMENTI_NUOVIINCONTRI: enabled = !currentCutoff; break;
        case ID_AGGIORNAMENTI_VIAINTERNET:
        case ID_ANALISI_GESTIONEARCHIVIVIAINTERNET:
        case ID_SCOMMESSE_VIAINTERNET: enabled = !anyCutoff; break;
        case ID_TOTOCALCIO_SISTEMAINTEGRALE: enabled = pools; break;
        case ID_TOTOCALCIO_SISTEMARIDOTTO:
        case ID_TOTOCALCIO_SPOGLIOSCHEDINE: enabled = reduced; break;
        case ID_SCOMMESSE_MODIFICAQUOTE:
        case ID_SCOMMESSE_CALCOLOSCOMMESSE: enabled = events; break;
        case ID_SCOMMESSE_VISUALIZZASTRATEGIE:
        case ID_SCOMMESSE_CALCOLORENDIMENTI: enabled = strategies; break;
        case ID_HELP_CONSIGLIO: enabled = tipDialogExists_; break;
        default: break;
        }
        // The commands the frame runs itself; every other one needs its part's handler.
        const bool own = LeagueOfCommand(id) >= 0 || id == ID_FILE_SALVAMODIFICHE ||
                         id == ID_FILE_ESCI || id == ID_HELP_SOMMARIO;
        if (!own && !FindCommandHandler(id)) enabled = false;
        // After a failure late in the start-up only the commands that need nothing of the
        // skipped steps stay: the league switch, saving and exit.
        if (!statusBar_ && id != ID_FILE_ESCI) enabled = false;
        action->setEnabled(enabled);
        const int league = LeagueOfCommand(id);
        if (league >= 0) action->setChecked(league == current);
    }
}

bool CPnvMain::PassesRefusalTest(int commandId) {
    using namespace frame;
    struct Refusal {
        int id;
        QPointer<CDialogNonModale>* window;
        const char* text;  // nullptr: the open window is brought up without a message
    };
    static const Refusal kRefusals[] = {
        {ID_ANALISI_CONFRONTOECOPIA, &g_paramsWindow,
         "Attualmente è aperta la finestra dell'analisi corrente.\nSe si vuole procedere nel confronto e "
         "copia analisi tra campionati, prima bisogna chiudere tale finestra."},
        {ID_ANALISI_RICERCAPARAMETRI, &g_paramsWindow,
         "Attualmente è aperta la finestra dell'analisi corrente.\nSe si vuole procedere nella ricerca di "
         "una nuova analisi, prima bisogna chiudere tale finestra"},
        {ID_ANALISI_GESTIONEARCHIVIVIAINTERNET, &g_paramsWindow,
         "Attualmente è aperta la finestra dell'analisi corrente.\nSe si vuole procedere nell'invio e "
         "ricezione di analisi via internet, prima bisogna chiudere tale finestra"},
        {ID_TOTOCALCIO_NUOVASCHEDINA, &g_systemProposalWindow,
         "Attualmente è aperta la finestra del sistema per il totocalcio.\nSe si vuole procedere nella "
         "creazione di una nuova schedina, prima bisogna chiudere tale finestra."},
        {ID_SCOMMESSE_IMMISSIONEQUOTE, &g_betSelectionWindow,
         "Attualmente è aperta la finestra delle scommesse sportive.\nSe si vuole procedere "
         "nell'immissione di nuove quote, prima bisogna chiudere tale finestra."},
        {ID_SCOMMESSE_MODIFICAQUOTE, &g_betSelectionWindow,
         "Attualmente è aperta la finestra delle scommesse sportive.\nSe si vuole procedere nella "
         "modifica delle quote, prima bisogna chiudere tale finestra."},
        {ID_SCOMMESSE_VIAINTERNET, &g_betSelectionWindow,
         "Attualmente è aperta la finestra delle scommesse sportive.\nSe si vuole procedere nel "
         "caricamento di nuove quote da internet, prima bisogna chiudere tale finestra."},
        {ID_SCOMMESSE_CREASTRATEGIA, &g_strategyBetsWindow,
         "Attualmente è aperta la finestra del calcolo delle giocate reali delle strategie.\nSe si vuole "
         "procedere nella creazione di nuove strategie, prima bisogna chiudere tale finestra."},
        {ID_SCOMMESSE_VISUALIZZASTRATEGIE, &g_strategyBetsWindow,
         "Attualmente è aperta la finestra del calcolo delle giocate reali delle strategie.\nSe si vuole "
         "procedere nella visualizzazione ed eliminazione delle strategie, prima bisogna chiudere tale "
         "finestra."},
        {ID_SCOMMESSE_CALCOLORENDIMENTI, &g_strategyBetsWindow,
         "Attualmente è aperta la finestra del calcolo delle giocate reali delle strategie.\nSe si vuole "
         "procedere nel calcolo dei rendimenti delle strategie, prima bisogna chiudere tale finestra."},
        {ID_SCOMMESSE_CALCOLOSCOMMESSE, &g_betSelectionWindow, nullptr},
    };
    for (const Refusal& r : kRefusals) {
        if (r.id != commandId || !*r.window) continue;
        if (r.text) Warn(r.text);
        BringWindowUp(r.window->data());
        return false;
    }
    return true;
}

void CPnvMain::OnCommand(int commandId) {
    using namespace frame;
    QAction* a = Action(commandId);
    if (a && !a->isEnabled()) return;
    const int league = LeagueOfCommand(commandId);
    if (league >= 0) {
        OnFileLeague(league);
    } else if (commandId == ID_FILE_SALVAMODIFICHE) {
        OnFileSalvaModifiche();
    } else if (commandId == ID_FILE_ESCI) {
        close();
        return;
    } else if (commandId == ID_HELP_SOMMARIO) {
        platform::help().show(kMainWindowHelpId);
    } else if (PassesRefusalTest(commandId)) {
        if (const CommandHandler* h = FindCommandHandler(commandId)) (*h)(*this);
    }
    updateActions();
}

void CPnvMain::OnFileLeague(int league) {
    if (!IsValidLeague(league)) return;
    if (league != g_currentLeague) g_leagueSwitched = true;
    g_currentLeague = static_cast<std::int16_t>(league);
    RecomputeCurrentLeague();
    updateActions();
}

void CPnvMain::RecomputeCurrentLeague() { changePropagation().RecomputeLeague(g_currentLeague); }

bool CPnvMain::OfferConfigBackup() {
    if (!ConfigurationFileReads(folder_, kConfigBackupFileName)) return false;
    // Nothing is changed unless the user says so: the proposed answer is No.
    if (Ask(ConfigBackupQuestion(), Icon::Question, Buttons::YesNo, 0, 1) != Answer::Yes) return false;
    std::vector<std::uint8_t> backup;
    const fs::path config = folder_ / kConfigFileName;
    std::error_code ec;
    const bool present = fs::symlink_status(config, ec).type() != fs::file_type::not_found;
    if (!ReadWholeFile(folder_ / kConfigBackupFileName, backup, kMaxConfigFileBytes) ||
        (present && KeepDamagedFile(config).empty()) || !WriteFileAtomically(config, backup)) {
        Warn("Impossibile sostituire il file \"" + std::string(kConfigFileName) + "\" con la copia \"" +
             kConfigBackupFileName + "\".");
        return false;
    }
    return true;
}

bool CPnvMain::OfferShippedLeague(int league, const fs::path& file) {
    if (Ask(ShippedLeagueQuestion(league, file), Icon::Question, Buttons::YesNo, 0, 1) != Answer::Yes) return false;
    std::vector<fs::path> kept;
    if (!RestoreShippedLeague(folder_, ShippedDataFolder(), league, kept)) {
        Warn(std::string("Impossibile copiare i dati del campionato ") + g_leagueNames[league] +
             " forniti con il programma.");
        return false;
    }
    return true;
}

int CPnvMain::SaveAll() {
    fs::path failedFile;
    const int result = SaveProgramData(folder_, &failedFile);
    lastSaveFailure_ = result == 0 ? std::string() : SaveFailedMessage(result, failedFile);
    if (result != 0) return result;
    g_dataModified = false;
    return 0;
}

bool CPnvMain::SaveWithCutoffsLifted() {
    CutoffsLifted lifted;
    WaitCursor wait;
    if (SaveAll() != 0) {
        Warn(lastSaveFailure_);
        return false;
    }
    return true;
}

void CPnvMain::OnFileSalvaModifiche() {
    if (Ask(kSaveQuestionText, Icon::Question, Buttons::YesNoCancel, kSaveExitHelpId) != Answer::Yes) return;
    CutoffsLifted lifted;
    WaitCursor wait;
    if (SaveAll() != 0) {
        Warn(lastSaveFailure_);
        return;
    }
    // Read the match files back: they must hold exactly the lists just written.
    std::array<ListaIncontri, kLeagueCount> lists;
    for (int l = 0; l < kLeagueCount; ++l) {
        Config copy = g_leagueConfigs[l];
        if (LoadLeagueFiles(folder_, l, copy, lists[l]) != 0) {
            Warn(kCannotGoOnText);
            return;
        }
    }
    for (int l = 0; l < kLeagueCount; ++l) g_matchLists[l] = std::move(lists[l]);
}

bool CPnvMain::ExitSequence() {
    if (g_dataModified) {
        const Answer a = Ask(kSaveBeforeExitText, Icon::Question, Buttons::YesNoCancel, kSaveExitHelpId);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes && !SaveWithCutoffsLifted()) {
            // The changes would be lost: leave only when the user says so.
            if (Ask(kLeaveAfterFailedSaveText, Icon::Question, Buttons::YesNo, kSaveExitHelpId, 1) != Answer::Yes)
                return false;
        }
    } else {
        if (Ask(kExitQuestionText, Icon::Question, Buttons::YesNo, kSaveExitHelpId) != Answer::Yes) return false;
    }
    g_windowPlacement = CurrentPlacement();
    // The placement is a convenience: a failure to keep it is reported but never keeps the
    // user in the program.
    if (!SavePlacementFile(folder_)) Warn(kPlacementOpenErrorText);
    return true;
}

bool CPnvMain::OnQueryEndSession() {
    if (!g_dataModified) {
        return Ask(kExitQuestionText, Icon::Question, Buttons::YesNo, kSaveExitHelpId) != Answer::No;
    }
    const Answer a = Ask(kSaveBeforeExitText, Icon::Question, Buttons::YesNoCancel, kSaveExitHelpId);
    if (a == Answer::Cancel) return false;
    if (a == Answer::Yes && !SaveWithCutoffsLifted()) {
        return Ask(kLeaveAfterFailedSaveText, Icon::Question, Buttons::YesNo, kSaveExitHelpId, 1) == Answer::Yes;
    }
    return true;
}

void CPnvMain::closeEvent(QCloseEvent* event) {
    if (closing_ || !m_initOk) {
        event->accept();
        return;
    }
    if (!ExitSequence()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The windows' jobs end before their windows do.
    StopAllWorkers();
    ClearWindowRegistry();
    event->accept();
}

void CPnvMain::OnTimer() {
    if (tipDialogExists_ && frameExtensions().tipOfDayAtStart && frameExtensions().tipOfDayAtStart() &&
        frameExtensions().runTipOfDay) {
        frameExtensions().runTipOfDay(*this);
    }
    g_windowPlacement = CurrentPlacement();
    if (g_cfgVersion >= kConfigFormatLetter) {
        const fs::path file = folder_ / kPlacementFileName;
        std::error_code ec;
        // A program that has never been closed has no placement to restore yet.
        if (fs::exists(file, ec)) {
            if (!platform::OpenRegularFile(file))
                Warn(kPlacementOpenErrorText);
            else if (!LoadPlacementFile(folder_))
                Warn(kPlacementReadErrorText);
        }
    }
    ApplyPlacement(g_windowPlacement);
}

WindowPlacement CPnvMain::CurrentPlacement() const {
    WindowPlacement p;
    p.length = 44;
    p.flags = 0;
    p.showCmd = isMinimized() ? kShowMinimized : isMaximized() ? kShowMaximized : kShowNormal;
    p.minX = p.minY = -1;
    p.maxX = p.maxY = -1;
    const QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    p.left = r.left();
    p.top = r.top();
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    return p;
}

bool CPnvMain::PlacementIsUsable(const WindowPlacement& placement) {
    if (placement.showCmd != kShowNormal && placement.showCmd != kShowMinimized &&
        placement.showCmd != kShowMaximized)
        return false;
    // The file's 32-bit values may be anything: the sizes are computed wide.
    const std::int64_t w = std::int64_t{placement.right} - placement.left;
    const std::int64_t h = std::int64_t{placement.bottom} - placement.top;
    if (w <= 0 || h <= 0 || w >= 100000 || h >= 100000) return false;
    if (std::abs(std::int64_t{placement.left}) >= 100000 || std::abs(std::int64_t{placement.top}) >= 100000)
        return false;
    // At least a part of the window on a screen, so that the user can reach it.
    const QRect r(placement.left, placement.top, static_cast<int>(w), static_cast<int>(h));
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->geometry().intersects(r)) return true;
    }
    return false;
}

void CPnvMain::ApplyPlacement(const WindowPlacement& placement) {
    // A damaged "Pos.PNV" is ignored: the window stays as it is.
    if (!PlacementIsUsable(placement)) return;
    const int w = placement.right - placement.left, h = placement.bottom - placement.top;
    if (placement.showCmd == kShowMaximized) {
        if (!isMaximized()) setGeometry(placement.left, placement.top, w, h);
        if (!isMaximized()) showMaximized();
    } else if (placement.showCmd == kShowMinimized) {
        showMinimized();
    } else {
        if (isMaximized() || isMinimized()) showNormal();
        setGeometry(placement.left, placement.top, w, h);
    }
}
