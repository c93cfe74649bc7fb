// The program started on a copy of the shipped data: start-up, status bar, league switch
// from the toolbar, saving, exit and restart, and the start-up failures.

#include "common/WindowTestHelpers.h"
#include "pools/Globals.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/Globals.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include "FrameTestSupport.h"

#include "configfile/ConfigFile.h"
#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/FrameRegistration.h"
#include "propagation/LeagueEstimates.h"
#include "frame/StatusBar.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/FailingWrites.h"
#include "leaguedata/Globals.h"
#include "ui/common/Worker.h"
#include "ui/common/WindowRegistry.h"
#include "ui/leaguedata/CDialogClassifica.h"
#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "ui/net/CDialogImpostazioniInternet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QWindow>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using platform::Answer;
using namespace frame;

namespace {

QString Pane(const CPnvApp& app, int pane) { return app.MainFrame()->StatusBar()->PaneText(pane); }

// Clicks the league's button on the league toolbar.
void ClickLeagueButton(CPnvMain& main, int league) {
    QAction* a = main.Action(kLeagueCommands[static_cast<std::size_t>(league)]);
    auto* button = qobject_cast<QToolButton*>(main.LeagueToolBar()->widgetForAction(a));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Checks a precision text of pane 1 against its own figures: the overall precision is the
// mean of the three, and every figure is a percentage.
void ExpectPrecisionText(const QString& text, const QString& leagueName) {
    static const QRegularExpression re(
        "^(.+)\\. Precisione Analisi Corrente: (\\d+\\.\\d)% \\('1' = (\\d+\\.\\d)% - 'X' = (\\d+\\.\\d)% - "
        "'2' = (\\d+\\.\\d)%\\) - Dati Usati: (\\d+\\.\\d)% su (\\d+) campionati$");
    const auto m = re.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_EQ(m.captured(1), leagueName);
    const double overall = m.captured(2).toDouble();
    const double p1 = m.captured(3).toDouble(), pX = m.captured(4).toDouble(), p2 = m.captured(5).toDouble();
    EXPECT_NEAR(overall, (p1 + pX + p2) / 3.0, 0.1) << text.toStdString();
    for (double v : {overall, p1, pX, p2, m.captured(6).toDouble()}) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 100.0);
    }
    EXPECT_GT(m.captured(7).toInt(), 0);
}

void ExpectArchiveText(const QString& text) {
    static const QRegularExpression re("^(Analisi n\\. [1-9]\\d* dell'Archivio|Analisi non presente in Archivio)$");
    EXPECT_TRUE(re.match(text).hasMatch()) << text.toStdString();
}

// File > Esci answered with the given answers; true when the window closed.
bool Exit(CPnvApp& app, FrameSandbox& box, std::initializer_list<Answer> answers) {
    for (Answer a : answers) box.Prompt().then(a);
    app.MainFrame()->Action(ID_FILE_ESCI)->trigger();
    return !app.MainFrame()->isVisible();
}

}  // namespace

TEST(FrameStartup, ShowsTheMainWindowWithItsMenusToolbarsAndStatusBar) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance()) << (box.Prompt().count() ? box.Prompt().last().text : "");
    EXPECT_EQ(box.Prompt().count(), 0u) << box.Prompt().last().text;
    CPnvMain& main = *app.MainFrame();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isMaximized());
    EXPECT_EQ(main.windowTitle(), "Pronova 2004 - Tabulo 8 - Quotix 5 - Serie A[*]");
    EXPECT_EQ(main.windowHandle()->title(), "Pronova 2004 - Tabulo 8 - Quotix 5 - Serie A");
    EXPECT_EQ(fs::current_path(), fs::absolute(box.Home()));
    // The program's folder was seeded from the shipped data, and the export folders made.
    EXPECT_TRUE(fs::exists(box.Home() / "giornata.PNV"));
    EXPECT_TRUE(fs::is_directory(box.Home() / "HTML-QUOTE" / "SNAI"));
    std::ifstream weeks(box.Home() / "QUOTE-ESPORTATE" / "ALTROBOOKMAKER" / "Settimane.txt");
    std::string weeksText((std::istreambuf_iterator<char>(weeks)), {});
    EXPECT_EQ(weeksText, "0");

    QStringList titles;
    for (QAction* a : main.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Aggiornamenti", "A&nalisi", "&Totocalcio", "&Scommesse", "&Help"}));
    auto countButtons = [](QToolBar* bar) {
        int buttons = 0, separators = 0;
        for (QAction* a : bar->actions()) (a->isSeparator() ? separators : buttons)++;
        return std::pair(buttons, separators);
    };
    EXPECT_EQ(countButtons(main.LeagueToolBar()), std::pair(19, 1));
    EXPECT_EQ(countButtons(main.CommandToolBar()), std::pair(27, 4));
    EXPECT_EQ(main.Action(ID_FILE_SERIEA)->toolTip(), "Lavora con i dati del Campionato di Serie A");
    EXPECT_TRUE(main.Action(ID_FILE_SERIEA)->isChecked());
    EXPECT_TRUE(main.Action(ID_FILE_SALVAMODIFICHE)->isEnabled());
    // Commands whose windows are not part of the program are present but disabled.
    EXPECT_FALSE(main.Action(ID_ANALISI_CLASSIFICACAMPIONATO)->isEnabled());

    ExpectPrecisionText(Pane(app, 1), "Serie A");
    ExpectArchiveText(Pane(app, 2));
    EXPECT_EQ(QString::fromStdString(g_precisionStatusText), Pane(app, 1));
}

TEST(FrameStartup, AnEmptyProgramFolderIsFilledFromTheShippedData) {
    FrameSandbox box;
    fs::create_directories(box.Home());
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance()) << (box.Prompt().count() ? box.Prompt().last().text : "");
    EXPECT_EQ(box.Prompt().count(), 0u);
    EXPECT_TRUE(fs::exists(box.Home() / "giornata.PNV"));
    ExpectPrecisionText(Pane(app, 1), "Serie A");
}

TEST(FrameStartup, SwitchesLeaguesFromTheToolbar) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    const QString serieA = Pane(app, 1);

    ClickLeagueButton(main, kInghilterra);
    EXPECT_EQ(g_currentLeague, kInghilterra);
    EXPECT_TRUE(main.Action(ID_FILE_INGHILTERRA)->isChecked());
    EXPECT_FALSE(main.Action(ID_FILE_SERIEA)->isChecked());
    ExpectPrecisionText(Pane(app, 1), "Inghilterra");
    ExpectArchiveText(Pane(app, 2));
    EXPECT_FALSE(g_leagueSwitched);  // cleared by the refresh of the open windows

    // A league shipped without results says so, in both places, and nothing breaks.
    ClickLeagueButton(main, kSerieC1);
    EXPECT_EQ(g_currentLeague, kSerieC1);
    EXPECT_EQ(Pane(app, 1), QString("Serie C1. ") + kNoDataStatusText);
    EXPECT_EQ(Pane(app, 2), " ");
    ClickLeagueButton(main, kSerieC2);
    EXPECT_EQ(Pane(app, 1), QString("Serie C2. ") + kNoDataStatusText);

    // Back to Serie A from the menu: the same figures as at start-up.
    main.Action(ID_FILE_SERIEA)->trigger();
    EXPECT_EQ(Pane(app, 1), serieA);
    // Choosing the current league again recomputes it without counting a switch.
    g_leagueSwitched = false;
    main.OnFileLeague(kSerieA);
    EXPECT_EQ(Pane(app, 1), serieA);
    EXPECT_FALSE(g_dataModified);
    EXPECT_EQ(box.Prompt().count(), 0u);
}

TEST(FrameStartup, SaveRestartAndSaveAgainGiveIdenticalFiles) {
    FrameSandbox box;
    std::map<std::string, std::string> saved;
    std::array<ListaIncontri, kLeagueCount> lists;
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
        // "Salva modifiche" answered No writes nothing.
        const auto before = FrameSandbox::Files(box.Home());
        box.Prompt().then(Answer::No);
        app.MainFrame()->Action(ID_FILE_SALVAMODIFICHE)->trigger();
        EXPECT_EQ(FrameSandbox::Files(box.Home()), before);

        g_dataModified = true;
        box.Prompt().then(Answer::Yes);
        app.MainFrame()->Action(ID_FILE_SALVAMODIFICHE)->trigger();
        EXPECT_EQ(box.Prompt().last().text, kSaveQuestionText);
        EXPECT_EQ(box.Prompt().last().helpId, 500u);
        EXPECT_EQ(box.Prompt().count(), 2u);  // no error message
        EXPECT_FALSE(g_dataModified);
        saved = FrameSandbox::Files(box.Home());
        lists = g_matchLists;
        // Saving leaves the data in memory as they were: the program goes on.
        ExpectPrecisionText(Pane(app, 1), "Serie A");

        ASSERT_TRUE(Exit(app, box, {Answer::Yes}));
        EXPECT_EQ(box.Prompt().last().text, kExitQuestionText);
    }
    const auto afterExit = FrameSandbox::Files(box.Home());
    EXPECT_EQ(afterExit.at("Pos.PNV").size(), 44u);
    EXPECT_TRUE(afterExit.count("Cfg2.PNV"));

    ResetProgramGlobals();
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(g_matchLists, lists);
    g_dataModified = true;
    box.Prompt().then(Answer::Yes);
    app.MainFrame()->Action(ID_FILE_SALVAMODIFICHE)->trigger();
    const auto again = FrameSandbox::Files(box.Home());
    for (const auto& [name, bytes] : saved) {
        if (name == "Cfg2.PNV" || name == "Pos.PNV" || name == "Cfg.OLD") continue;  // counts a save; placement
        ASSERT_TRUE(again.count(name)) << name;
        EXPECT_TRUE(again.at(name) == bytes) << name << " differs after restart and save";
    }
    // The previous configuration is kept as Cfg.OLD.
    EXPECT_TRUE(again.at("Cfg.OLD") == saved.at("Cfg.PNV"));
}

TEST(FrameStartup, ExitQuestions) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    const auto before = FrameSandbox::Files(box.Home());

    // Without changes only the exit question; No stays.
    EXPECT_FALSE(Exit(app, box, {Answer::No}));
    EXPECT_EQ(box.Prompt().last().text, kExitQuestionText);
    EXPECT_EQ(box.Prompt().last().buttons, platform::Buttons::YesNo);

    // With changes: Cancel stays and writes nothing.
    g_dataModified = true;
    EXPECT_FALSE(Exit(app, box, {Answer::Cancel}));
    EXPECT_EQ(box.Prompt().last().text, kSaveBeforeExitText);
    EXPECT_EQ(box.Prompt().last().buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(box.Prompt().last().helpId, 500u);
    EXPECT_EQ(FrameSandbox::Files(box.Home()), before);

    // A save that fails is reported, and the user is asked whether to leave anyway; the
    // proposed answer is to stay.
    SetFailingWriteForTesting(1);
    EXPECT_FALSE(Exit(app, box, {Answer::Yes, Answer::Ok, Answer::No}));
    SetFailingWriteForTesting(0);
    const auto texts = box.Prompt().texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], SaveFailedMessage(-1, box.Home() / kConfigFileName));
    EXPECT_EQ(texts[texts.size() - 2].rfind(kSaveFailedText, 0), 0u);
    EXPECT_NE(texts[texts.size() - 2].find("Tutti i file precedenti sono rimasti invariati."), std::string::npos);
    EXPECT_EQ(box.Prompt().last().text, kLeaveAfterFailedSaveText);
    EXPECT_EQ(platform::defaultAnswer(box.Prompt().last()), Answer::No);
    EXPECT_TRUE(g_dataModified);
    for (const auto& [name, bytes] : before) {
        EXPECT_TRUE(FrameSandbox::Files(box.Home()).at(name) == bytes) << name;
    }

    // No leaves without saving.
    EXPECT_TRUE(Exit(app, box, {Answer::No}));
    EXPECT_TRUE(FrameSandbox::Files(box.Home()).at("giornata.PNV") == before.at("giornata.PNV"));
}

// A job of a window runs until it is stopped: declining the exit leaves it running, exit
// stops and joins it before the windows go away.
TEST(FrameStartup, ExitStopsTheRunningJobs) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* worker = new CWorker(app.MainFrame());
    std::vector<bool> finished;
    QObject::connect(worker, &CWorker::finished, worker, [&finished](bool stopped) { finished.push_back(stopped); });
    ASSERT_TRUE(worker->Start([](CWorker& w) {
        // Bounded: a lost stop fails the test instead of hanging it.
        for (int i = 0; i < 20000 && !w.StopRequested(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    EXPECT_FALSE(Exit(app, box, {Answer::No}));
    EXPECT_TRUE(worker->Running());
    EXPECT_TRUE(Exit(app, box, {Answer::Yes}));
    EXPECT_FALSE(worker->Running());
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST(FrameStartup, ExitIsNotBlockedByThePlacementFile) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    // A folder in the place of "Pos.PNV": it cannot be written.
    fs::remove(box.Home() / "Pos.PNV");
    fs::create_directory(box.Home() / "Pos.PNV");
    EXPECT_TRUE(Exit(app, box, {Answer::Yes, Answer::Ok}));
    EXPECT_EQ(box.Prompt().last().text, kPlacementOpenErrorText);
}

TEST(FrameStartup, SessionEndSavesLikeExit) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    box.Prompt().then(Answer::No);
    EXPECT_FALSE(main.OnQueryEndSession());
    g_dataModified = true;
    box.Prompt().then(Answer::Cancel);
    EXPECT_FALSE(main.OnQueryEndSession());
    const auto lists = g_matchLists;
    box.Prompt().then(Answer::Yes);
    EXPECT_TRUE(main.OnQueryEndSession());
    EXPECT_FALSE(g_dataModified);
    // The session end may still be cancelled by another program: the data are intact.
    EXPECT_EQ(g_matchLists, lists);
    EXPECT_TRUE(main.isVisible());
}

TEST(FrameStartup, SaveKeepsCutoffsAndWritesFullLists) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    const auto full = FrameSandbox::Files(box.Home()).at("giornatb.PNV");
    g_cutoffMatchCount[kSerieB] = 10;
    g_cutoffSeason[kSerieB] = 1;
    app.MainFrame()->updateActions();
    box.Prompt().then(Answer::Yes);
    app.MainFrame()->OnFileSalvaModifiche();
    EXPECT_EQ(g_cutoffMatchCount[kSerieB], 10);
    EXPECT_EQ(g_cutoffSeason[kSerieB], 1);
    EXPECT_TRUE(FrameSandbox::Files(box.Home()).at("giornatb.PNV") == full);
    g_cutoffMatchCount[kSerieB] = -1;
    g_cutoffSeason[kSerieB] = -1;
}

TEST(FrameStartup, MissingConfigurationEndsTheProgramWithItsMessage) {
    FrameSandbox box;
    {
        // First start seeds the folder.
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
    }
    ResetProgramGlobals();
    fs::remove(box.Home() / kConfigFileName);
    box.Prompt().clear();
    box.Prompt().then(Answer::Ok);
    CPnvApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.MainFrame(), nullptr);
    ASSERT_EQ(box.Prompt().count(), 1u);
    // The text, and a line naming the file and the program's folder.
    EXPECT_EQ(box.Prompt().last().text, "Errore nell'inizializzazione.\nFile corrotti!\nFile \"Cfg.PNV\" nella cartella \"" +
                                            fs::absolute(box.Home()).string() + "\"");
    EXPECT_EQ(box.Prompt().last().icon, platform::Icon::Exclamation);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The support file is written back with the values read at start-up.
    EXPECT_TRUE(fs::exists(box.Home() / "Cfg2.PNV"));
    box.Prompt().then(Answer::Ok);
    EXPECT_EQ(app.Run(), 1);  // the program's run ends at once, with a failure code
}

TEST(FrameStartup, MissingMatchFileEndsTheProgram) {
    FrameSandbox box;
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
    }
    ResetProgramGlobals();
    fs::remove(box.Home() / "giornaRU.PNV");
    box.Prompt().clear();
    box.Prompt().then(Answer::No).then(Answer::Ok);  // the shipped data are declined
    CPnvApp app;
    EXPECT_FALSE(app.InitInstance());
    const fs::path file = fs::absolute(box.Home()) / "giornaRU.PNV";
    EXPECT_EQ(box.Prompt().texts(),
              std::vector<std::string>({ShippedLeagueQuestion(kRussia, file), StartupFileErrorText(file)}));
}

TEST(FrameStartup, TimerRestoresTheSavedPlacement) {
    FrameSandbox box;
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
        CPnvMain& main = *app.MainFrame();
        main.showNormal();
        main.setGeometry(40, 50, 1000, 700);
        ASSERT_TRUE(Exit(app, box, {Answer::Yes}));
    }
    ResetProgramGlobals();
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    // The start-up's own 50 ms timer may already have run on a busy machine; running it
    // (again) must leave the saved placement.
    main.OnTimer();
    EXPECT_FALSE(main.isMaximized());
    EXPECT_EQ(main.geometry(), QRect(40, 50, 1000, 700));
    EXPECT_EQ(g_windowPlacement.showCmd, 1);

    // A placement file that cannot be read is reported, and the window stays where it is.
    std::ofstream(box.Home() / "Pos.PNV", std::ios::binary | std::ios::trunc) << "short";
    box.Prompt().then(Answer::Ok);
    main.OnTimer();
    EXPECT_EQ(box.Prompt().last().text, kPlacementReadErrorText);
    EXPECT_EQ(main.geometry(), QRect(40, 50, 1000, 700));
}

TEST(FrameStartup, LeagueWindowsOnALeagueWithoutData) {
    FrameSandbox box;
    RegisterProgramWindows();
    box.Prompt().answerDefaultButton(true);
    // The tip of the day is not wanted here; modal windows are closed as soon as they show.
    frameExtensions().tipOfDayAtStart = [] { return false; };
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    closer.start(20);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    for (int league : {kSerieC1, kSerieC2}) {
        main.OnFileLeague(league);
        for (int id : {ID_ANALISI_CLASSIFICACAMPIONATO, ID_ANALISI_SCONTRIDIRETTI, ID_ANALISI_ARCHIVIOSTORICO}) {
            QAction* a = main.Action(id);
            ASSERT_TRUE(a->isEnabled()) << id;
            a->trigger();
        }
        EXPECT_EQ(Pane(app, 1), QString(g_leagueNames[league]) + ". " + kNoDataStatusText);
    }
    // The league table says in Italian that there is nothing to rank.
    ASSERT_FALSE(box.Prompt().texts().empty());
    EXPECT_NE(box.Prompt().texts().front().find("Non sono stati disputati incontri"), std::string::npos);
    UnregisterProgramWindows();
}

TEST(FrameStartup, ExistingExportFoldersAreLeftAlone) {
    FrameSandbox box;
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
    }
    ResetProgramGlobals();
    const fs::path snai = box.Home() / "QUOTE-ESPORTATE" / "SNAI";
    std::ofstream(snai / "Settimane.txt", std::ios::trunc) << "1 \n010104 \n";
    fs::remove_all(box.Home() / "QUOTE-ESPORTATE" / "GLOBET");
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_EQ(read(snai / "Settimane.txt"), "1 \n010104 \n");
    EXPECT_EQ(read(box.Home() / "QUOTE-ESPORTATE" / "GLOBET" / "Settimane.txt"), "0");
}

// The Internet settings are read from the program folder at start; a damaged file is reported
// and the program starts without them.
TEST(FrameStartup, InternetSettingsAreReadAtStart) {
    FrameSandbox box;
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
    }
    EXPECT_TRUE(g_makerServerAddress.empty());  // none shipped
    ResetProgramGlobals();
    std::ofstream(box.Home() / "Internet.cfg", std::ios::trunc) << "ServerDati=dati.esempio.it:8080\nServerSnai=snai.it\n";
    {
        box.Prompt().clear();
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(box.Prompt().count(), 0u);
        EXPECT_EQ(g_makerServerAddress, "dati.esempio.it:8080");
        EXPECT_EQ(g_snaiServerAddress, "snai.it");
    }
    ResetProgramGlobals();
    std::ofstream(box.Home() / "Internet.cfg", std::ios::trunc) << "ServerDati=dati.esempio.it:8080\nServerDati=x\n";
    box.Prompt().clear();
    box.Prompt().then(Answer::Ok);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(box.Prompt().count(), 1u);
    EXPECT_EQ(box.Prompt().last().text.rfind("Il file delle impostazioni Internet \"Internet.cfg\" e' danneggiato", 0), 0u)
        << box.Prompt().last().text;
    EXPECT_EQ(box.Prompt().last().icon, platform::Icon::Exclamation);
    EXPECT_TRUE(g_makerServerAddress.empty());
}

TEST(FrameStartup, OlderConfigurationIsMarkedModifiedAndKeepsThePlacement) {
    FrameSandbox box;
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
    }
    ResetProgramGlobals();
    // Format 'o' differs from 'p' only in that "Pos.PNV" is not read at start-up.
    {
        std::fstream f(box.Home() / kConfigFileName, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_EQ(f.get(), 'p');
        f.seekp(0);
        f.put('o');
    }
    std::ofstream(box.Home() / "Pos.PNV", std::ios::binary | std::ios::trunc) << "short";
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(g_dataModified);
    app.MainFrame()->OnTimer();  // no message: the placement file is not read
    EXPECT_EQ(box.Prompt().count(), 0u);
    EXPECT_TRUE(app.MainFrame()->isMaximized());
    // The next save writes the current format.
    box.Prompt().then(Answer::Yes);
    app.MainFrame()->OnFileSalvaModifiche();
    EXPECT_EQ(FrameSandbox::Files(box.Home()).at(kConfigFileName).front(), 'p');
    EXPECT_FALSE(g_dataModified);
}

// From the main window: a new coupon from the shipped Serie A and B teams with the leagues'
// own estimates, then free matches; the proposal window opens on it, an edit and the
// conditioned system's count follow.
TEST(FrameStartup, NewCouponFromTheShippedTeamsOpensTheProposal) {
    FrameSandbox box;
    RegisterProgramWindows();
    box.Prompt().answerDefaultButton(true);
    frameExtensions().tipOfDayAtStart = [] { return false; };
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (auto* d = qobject_cast<CDialogNuovaSchedinaIncontri*>(w)) {
            for (int i = 0; i < 8 && d->List()->count() > 0 && d->AddButton()->isEnabled(); ++i) {
                d->List()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
                d->OnAggiungi();
            }
            d->OnAvanti();
        } else if (auto* f = qobject_cast<CDialogNuovaSchedinaAltriIncontri*>(w)) {
            while (f->AddButton()->isEnabled()) f->OnAggiungi();
            f->OnSchedina();
        } else {
            w->close();
        }
    });
    driver.start(20);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    EXPECT_FALSE(g_conditionsSheet.isNull());  // made at start-up
    main.Action(ID_TOTOCALCIO_NUOVASCHEDINA)->trigger();
    ASSERT_FALSE(g_systemProposalWindow.isNull());
    EXPECT_EQ(g_poolsSystemCleared, 0);
    EXPECT_EQ(g_currentCoupon.Match(0).League(), kSerieA);
    EXPECT_EQ(g_currentCoupon.Match(4).League(), kSerieB);
    EXPECT_EQ(g_currentCoupon.Match(8).League(), -1);
    EXPECT_EQ(g_currentCoupon.FirstUnestimatedMatch(), 14);
    EXPECT_TRUE(main.Action(ID_TOTOCALCIO_SISTEMAINTEGRALE)->isEnabled());
    auto* w = qobject_cast<CDialogPropostaSistema*>(g_systemProposalWindow.data());
    ASSERT_NE(w, nullptr);
    std::int32_t full = 0, n1 = 0;
    g_currentCoupon.GetIntegralAndReducedSizes(full, n1, g_currentConditions);
    EXPECT_EQ(w->IntegralCount()->text(), QString::number(full));
    w->RadioConditioned()->click();
    EXPECT_EQ(w->ConditionedCount()->text(), QString::number(full));  // no conditions yet
    // A new coupon is refused while the window is open.
    const std::size_t asked = box.Prompt().count();
    main.Action(ID_TOTOCALCIO_NUOVASCHEDINA)->trigger();
    EXPECT_EQ(box.Prompt().count(), asked + 1);
    driver.stop();
    DestroyModelessWindow(g_systemProposalWindow);
    UnregisterProgramWindows();
}

// The modeless windows are top-level windows with the main window as parent, so that they stay
// above it when the user clicks the maximised main window; so are the modal ones it opens.
TEST(FrameStartup, WindowsHaveTheMainWindowAsParent) {
    FrameSandbox box;
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    main.Action(ID_ANALISI_CLASSIFICACAMPIONATO)->trigger();
    main.Action(ID_ANALISI_SCONTRIDIRETTI)->trigger();
    for (CDialogNonModale* w : {g_leagueTableWindow.data(), g_headToHeadWindow.data()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &main) << w->objectName().toStdString();
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isVisible());
    }
    // A modeless window made without a parent takes the main window too.
    auto* orphan = new CDialogClassifica(nullptr);
    EXPECT_EQ(orphan->parentWidget(), &main);
    delete orphan;
    // The historical archive (modal) as well.
    QWidget* archiveParent = nullptr;
    OnNextModal([&](QWidget* w) {
        archiveParent = w->parentWidget();
        w->close();
    });
    main.Action(ID_ANALISI_ARCHIVIOSTORICO)->trigger();
    EXPECT_EQ(archiveParent, &main);
    ClearWindowRegistry();
    UnregisterProgramWindows();
}

TEST(FrameStartup, ParameterSearchFromTheMenu) {
    FrameSandbox box;
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    bool shown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QStringLiteral("CSheetRicercheMiglioriAnalisi")) return;
        shown = true;
        w->close();  // the sheet closed without OK
    });
    closer.start(20);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    const QString before = Pane(app, 1);
    const bool modified = g_dataModified;
    QAction* a = main.Action(ID_ANALISI_RICERCAPARAMETRI);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Pane(app, 1), before);
    EXPECT_EQ(g_dataModified, modified);
    EXPECT_EQ(box.Prompt().count(), 0u);
    UnregisterProgramWindows();
}

// The main window fits a 1024-pixel screen: the status panes shrink and elide their texts
// (the whole text is the tooltip) instead of setting the window's minimum width. With
// PRONOVA_SCREENSHOT_DIR set the window is saved there as a picture.
TEST(FrameStartup, TheMainWindowFitsA1024PixelScreen) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    main.showNormal();
    // The longest status text there is: a league's precision with every figure.
    main.OnFileLeague(kInghilterra);
    EXPECT_LE(main.minimumSizeHint().width(), 1024);
    for (int width : {1024, 800}) {
        main.setGeometry(0, 0, width, 700);
        QApplication::processEvents();
        EXPECT_LE(main.minimumSizeHint().width(), width);
        EXPECT_LE(main.width(), width);
        CPnvStatusBar& bar = *main.StatusBar();
        EXPECT_LE(bar.Pane(1)->geometry().right(), main.width()) << width;
        EXPECT_LE(bar.Pane(2)->geometry().right(), main.width()) << width;
        for (int pane : {1, 2}) {
            const QString full = bar.PaneText(pane);
            EXPECT_EQ(bar.Pane(pane)->toolTip(), full);
            EXPECT_LE(bar.Pane(pane)->fontMetrics().horizontalAdvance(bar.Pane(pane)->ShownText()),
                      bar.Pane(pane)->contentsRect().width());
        }
    }
    if (const char* dir = std::getenv("PRONOVA_SCREENSHOT_DIR")) {
        main.setGeometry(0, 0, 1024, 700);
        QApplication::processEvents();
        QDir().mkpath(dir);
        EXPECT_TRUE(main.grab().save(QDir(dir).filePath("main_1024.png")));
    }
}

// The desktop's conventions: Ctrl+S saves, Ctrl+Q leaves, F1 opens the help; unsaved changes
// are marked in the window title.
TEST(FrameStartup, StandardShortcutsAndTheUnsavedChangesMark) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    EXPECT_EQ(main.Action(ID_FILE_SALVAMODIFICHE)->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(main.Action(ID_FILE_ESCI)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(main.Action(ID_HELP_SOMMARIO)->shortcut(), QKeySequence(QKeySequence::HelpContents));
    // No two commands share a key.
    std::set<QString> keys;
    for (QAction* a : main.findChildren<QAction*>()) {
        if (a->shortcut().isEmpty()) continue;
        EXPECT_TRUE(keys.insert(a->shortcut().toString()).second) << a->shortcut().toString().toStdString();
    }
    EXPECT_FALSE(main.isWindowModified());
    g_dataModified = true;
    main.updateActions();
    EXPECT_TRUE(main.isWindowModified());
    EXPECT_EQ(main.windowHandle()->title(), "Pronova 2004 - Tabulo 8 - Quotix 5 - Serie A*");
    box.Prompt().then(Answer::Yes);
    main.OnCommand(ID_FILE_SALVAMODIFICHE);
    EXPECT_FALSE(g_dataModified);
    EXPECT_FALSE(main.isWindowModified());
}

// The analysis windows from the main window on the shipped data: a slider step of the settings
// window rewrites the status bar with the engine's figures; the cross-league command is refused
// while it is open; OK aligns the single-match window, which follows the new analysis.
TEST(FrameStartup, AnalysisWindowsFromTheMainWindow) {
    FrameSandbox box;
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    main.OnFileLeague(kSerieA);
    for (int id : {ID_ANALISI_IMPOSTAZIONEPARAMETRI, ID_ANALISI_CALCOLOPICCHETTI, ID_ANALISI_CONFRONTOECOPIA}) {
        EXPECT_TRUE(main.Action(id)->isEnabled()) << id;
    }
    main.Action(ID_ANALISI_CALCOLOPICCHETTI)->trigger();
    ASSERT_FALSE(g_picchettiWindow.isNull());
    main.Action(ID_ANALISI_IMPOSTAZIONEPARAMETRI)->trigger();
    ASSERT_FALSE(g_paramsWindow.isNull());
    EXPECT_EQ(g_paramsWindow->parentWidget(), &main);
    const QString before = Pane(app, 1);
    g_paramsWindow->findChild<QSlider*>("sliderPeso1")->setValue(120);
    EXPECT_NE(Pane(app, 1), before);
    EXPECT_EQ(Pane(app, 1).toStdString(), BuildStatusTexts(kSerieA).precision);
    EXPECT_EQ(LiveAnalysis(kSerieA).weights[0], 120);
    // With the single-match window open, "&Allinea" can realign.
    EXPECT_TRUE(g_paramsWindow->findChild<QPushButton*>("buttonAllinea")->isEnabled());

    box.Prompt().then(Answer::Ok);
    main.Action(ID_ANALISI_CONFRONTOECOPIA)->trigger();
    EXPECT_NE(box.Prompt().last().text.find("confronto e copia analisi tra campionati"), std::string::npos);

    g_paramsWindow->findChild<QPushButton*>("buttonOK")->click();
    QApplication::processEvents();
    EXPECT_TRUE(g_paramsWindow.isNull());
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(LiveAnalysis(kSerieA).weights[0], 120);
    DestroyModelessWindow(g_picchettiWindow);
    UnregisterProgramWindows();
}

// "Via Internet" of "Scommesse" opens the odds-via-Internet window; closing it keeps the betting
// data as they were.
TEST(FrameStartup, OddsViaInternetFromTheMenu) {
    FrameSandbox box;
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    bool shown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QStringLiteral("CDialogCaricamentoQuoteInternet")) return;
        shown = true;
        w->close();
    });
    closer.start(20);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    g_scommessaMgr.AddEvent(0, "Casa", "Ospite", 2, 3, 4, 0, 0, 0, 0.4f, 0.3f, 0.3f);
    const std::string before = g_scommessaMgr.OddsFileText();
    QAction* a = main.Action(ID_SCOMMESSE_VIAINTERNET);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_scommessaMgr.OddsFileText(), before);
    UnregisterProgramWindows();
}

// "Ricerca Strategie" of "Scommesse" opens step 1 of the strategy search; its "Annulla" ends
// the command.
TEST(FrameStartup, StrategySearchFromTheMenu) {
    FrameSandbox box;
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->objectName().startsWith(QStringLiteral("RicercaFiltri"))) return;
        shown << w->objectName();
        w->findChild<QPushButton*>(QStringLiteral("annulla"))->click();
    });
    closer.start(20);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    QAction* a = main.Action(ID_SCOMMESSE_RICERCASTRATEGIE);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("RicercaFiltri1")});
    UnregisterProgramWindows();
}
