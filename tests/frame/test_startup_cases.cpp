// Start-up on program folders a user may really have: a league entered by hand with too few
// matches, damaged or missing files (each named in the message), a FIFO in the place of a
// data file, a damaged window placement, a second copy of the program on the same folder,
// and the temporary files of a save that was cut short.

#include "FrameTestSupport.h"

#include "configfile/ConfigFile.h"
#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/StatusBar.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/SupportFiles.h"
#include "propagation/LeagueEstimates.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;
using platform::Answer;

namespace {

// The program's folder after a first start (seeded from the shipped data, support file
// written); the globals are put back for the next start.
void SeedFolder(FrameSandbox& box) {
    {
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
    }
    ResetProgramGlobals();
    box.Prompt().clear();
}

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A 3 GB file in the place of `file` (sparse: it takes no room on the disk).
void MakeHuge(const fs::path& file) {
    fs::remove(file);
    Overwrite(file, "");
    fs::resize_file(file, std::uintmax_t{3} << 30);
}

void MakeFifo(const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

// Serie C1 as a user enters it by hand: a season of four teams and three results.
void EnterFewResultsInSerieC1(const fs::path& home) {
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    Config& c1 = g_leagueConfigs[kSerieC1];
    c1.SetSeasons({StagioneSquadre{{"Alfa", "Beta", "Gamma", "Delta"}}});
    ListaIncontri& list = g_matchLists[kSerieC1];
    list.Clear();
    list.Append(Incontro::Separator());
    list.Append(Incontro{0, 1, '1'});
    list.Append(Incontro{2, 3, 'X'});
    list.Append(Incontro{1, 2, '2'});
    c1.SetMatchCount(static_cast<std::int32_t>(list.Size()));
    ASSERT_EQ(app.MainFrame()->SaveAll(), 0);
    (void)home;
}

}  // namespace

TEST(StartupCases, EachCaseStartsOrEndsWithItsMessage) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;  // on the seeded folder
        const char* fileNamed;                         // nullptr: the program starts without a message
        int league = -1;  // the league whose shipped data are offered first (declined)
    } cases[] = {
        {"a hand-filled Serie C1 with too few matches", EnterFewResultsInSerieC1, nullptr},
        {"a missing match file", [](const fs::path& h) { fs::remove(h / "giornaRU.PNV"); }, "giornaRU.PNV", kRussia},
        {"a missing configuration", [](const fs::path& h) { fs::remove(h / kConfigFileName); }, kConfigFileName},
        {"a cut configuration", [](const fs::path& h) { fs::resize_file(h / kConfigFileName, 100); }, kConfigFileName},
        {"a damaged team file", [](const fs::path& h) { Overwrite(h / "squadrea.PNV", "tre\nsquadre\n"); }, "squadrea.PNV", kSerieA},
        {"a damaged match file", [](const fs::path& h) { Overwrite(h / "giornatb.PNV", "5\n-1 -1 0\n0 1 Q\n"); }, "giornatb.PNV", kSerieB},
        {"a FIFO for a match file", [](const fs::path& h) { MakeFifo(h / "giornaFR.PNV"); }, "giornaFR.PNV", kFrancia},
        {"a FIFO for a team file", [](const fs::path& h) { MakeFifo(h / "squadreSP.PNV"); }, "squadreSP.PNV", kSpagna},
        {"a FIFO for the configuration", [](const fs::path& h) { MakeFifo(h / kConfigFileName); }, kConfigFileName},
        {"a folder for a team file", [](const fs::path& h) {
             fs::remove(h / "squadreIN.PNV");
             fs::create_directory(h / "squadreIN.PNV");
         }, "squadreIN.PNV", kInghilterra},
        // The support file is optional: one that cannot be read leaves the defaults.
        {"a FIFO for the support file", [](const fs::path& h) { MakeFifo(h / kSupportFileName); }, nullptr},
        // Files far longer than their format allows are refused at once, each by its own name.
        {"a huge match file", [](const fs::path& h) { MakeHuge(h / "giornata.PNV"); }, "giornata.PNV", kSerieA},
        {"a huge team file", [](const fs::path& h) { MakeHuge(h / "squadreGE.PNV"); }, "squadreGE.PNV", kGermania},
        {"a huge configuration", [](const fs::path& h) { MakeHuge(h / kConfigFileName); }, kConfigFileName},
        {"a huge support file", [](const fs::path& h) { MakeHuge(h / kSupportFileName); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameSandbox box;
        SeedFolder(box);
        const fs::path home = fs::absolute(box.Home());
        c.damage(home);
        ResetProgramGlobals();
        box.Prompt().clear();
        box.Prompt().answerDefaultButton(true);
        CPnvApp app;
        const bool started = app.InitInstance();
        if (!c.fileNamed) {
            ASSERT_TRUE(started);
            EXPECT_EQ(box.Prompt().count(), 0u) << box.Prompt().last().text;
            continue;
        }
        EXPECT_FALSE(started);
        const std::vector<std::string> texts = box.Prompt().texts();
        ASSERT_EQ(texts.size(), c.league >= 0 ? 2u : 1u);
        if (c.league >= 0) {
            EXPECT_EQ(texts[0], ShippedLeagueQuestion(c.league, home / c.fileNamed));
        }
        EXPECT_EQ(box.Prompt().last().text, StartupFileErrorText(home / c.fileNamed));
        EXPECT_EQ(box.Prompt().last().text.rfind("Errore nell'inizializzazione.\nFile corrotti!\nFile \"", 0), 0u);
        EXPECT_NE(box.Prompt().last().text.find(home.string()), std::string::npos);
        // Declined: the files are as they were.
        EXPECT_TRUE(fs::exists(home / c.fileNamed) || std::string(c.what).find("missing") != std::string::npos);
    }
}

// A strategy file far longer than its format allows is refused at once, as one that cannot
// be read.
TEST(StartupCases, AHugeStrategyFileIsRefusedAsUnreadable) {
    FrameSandbox box;
    SeedFolder(box);
    MakeHuge(box.Home() / kStrategyFileName);
    box.Prompt().answerDefaultButton(true);
    CPnvApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(box.Prompt().count(), 1u);
    EXPECT_EQ(box.Prompt().last().text, kStrategyFileReadErrorText);
}

// A damaged file may be replaced by a sound copy when the user says so; the damaged file is
// kept beside it.
TEST(StartupCases, ADamagedFileIsReplacedByASoundCopyWhenTheUserSaysSo) {
    FrameSandbox box;
    SeedFolder(box);
    const fs::path home = fs::absolute(box.Home());
    {
        // A save keeps the configuration it replaces as "Cfg.OLD".
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
        ASSERT_EQ(app.MainFrame()->SaveAll(), 0);
    }
    ResetProgramGlobals();
    std::string backup, shippedTeams, shippedMatches;
    ASSERT_TRUE(ReadWholeFile(home / kConfigBackupFileName, backup));
    ASSERT_TRUE(ReadWholeFile(box.Shipped() / "squadreAU.PNV", shippedTeams));
    ASSERT_TRUE(ReadWholeFile(box.Shipped() / "giornaAU.PNV", shippedMatches));
    fs::resize_file(home / kConfigFileName, 100);
    Overwrite(home / "giornaAU.PNV", "5\n-1 -1 0\n0 1 Q\n");
    std::string damagedConfig;
    ASSERT_TRUE(ReadWholeFile(home / kConfigFileName, damagedConfig));

    box.Prompt().clear();
    box.Prompt().then(Answer::Yes).then(Answer::Yes);
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance()) << box.Prompt().last().text;
    const std::vector<std::string> texts = box.Prompt().texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], ConfigBackupQuestion());
    EXPECT_EQ(texts[1], ShippedLeagueQuestion(kAustria, home / "giornaAU.PNV"));
    std::string now;
    ASSERT_TRUE(ReadWholeFile(home / kConfigFileName, now));
    EXPECT_EQ(now, backup);
    ASSERT_TRUE(ReadWholeFile(home / "Cfg.PNV.danneggiato", now));
    EXPECT_EQ(now, damagedConfig);
    ASSERT_TRUE(ReadWholeFile(home / "giornaAU.PNV", now));
    EXPECT_EQ(now, shippedMatches);
    ASSERT_TRUE(ReadWholeFile(home / "squadreAU.PNV", now));
    EXPECT_EQ(now, shippedTeams);
    ASSERT_TRUE(ReadWholeFile(home / "giornaAU.PNV.danneggiato", now));
    EXPECT_EQ(now, "5\n-1 -1 0\n0 1 Q\n");
    EXPECT_TRUE(fs::exists(home / "squadreAU.PNV.danneggiato"));
}

// After the start-up without boxes, Serie C1 says in the status bar that its matches are too
// few, and so on every later start.
TEST(StartupCases, TooFewMatchesAreToldInTheStatusBarOnly) {
    FrameSandbox box;
    SeedFolder(box);
    EnterFewResultsInSerieC1(box.Home());
    for (int start = 0; start < 2; ++start) {
        ResetProgramGlobals();
        box.Prompt().clear();
        CPnvApp app;
        ASSERT_TRUE(app.InitInstance());
        app.MainFrame()->OnFileLeague(kSerieC1);
        EXPECT_EQ(app.MainFrame()->StatusBar()->PaneText(1), QString("Serie C1. ") + kTooFewMatchesStatusText);
        EXPECT_EQ(box.Prompt().count(), 0u) << box.Prompt().last().text;
        EXPECT_EQ(g_matchLists[kSerieC1].Size(), 4u);
    }
}

TEST(StartupCases, PlacementIsUsedOnlyWhenItIsSound) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto placement = [](std::int32_t show, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        WindowPlacement p;
        p.showCmd = show;
        p.left = l;
        p.top = t;
        p.right = r;
        p.bottom = b;
        return p;
    };
    struct Case {
        const char* what;
        WindowPlacement p;
        bool usable;
    } cases[] = {
        {"a normal window", placement(1, 40, 50, 1040, 750), true},
        {"maximised", placement(3, 0, 0, 800, 600), true},
        {"partly off the screen", placement(1, -300, -20, 200, 400), true},
        {"sizes that overflow", placement(1, INT_MIN + 5, 0, INT_MAX - 5, 10), false},
        {"heights that overflow", placement(1, 0, INT_MAX, 10, INT_MIN), false},
        {"no width", placement(1, 100, 100, 100, 400), false},
        {"a negative height", placement(1, 100, 400, 500, 100), false},
        {"far off every screen", placement(1, screen.right() + 5000, 0, screen.right() + 5800, 600), false},
        {"an unknown show command", placement(7, 40, 50, 1040, 750), false},
    };
    for (const Case& c : cases) EXPECT_EQ(CPnvMain::PlacementIsUsable(c.p), c.usable) << c.what;

    // A damaged "Pos.PNV" read by the start-up timer leaves the window as it is.
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    main.showNormal();
    main.setGeometry(40, 50, 1000, 700);
    g_windowPlacement = placement(1, INT_MIN + 5, INT_MIN, INT_MAX - 5, INT_MAX);
    ASSERT_TRUE(SavePlacementFile(box.Home()));
    main.OnTimer();
    EXPECT_EQ(main.geometry(), QRect(40, 50, 1000, 700));
    EXPECT_EQ(box.Prompt().count(), 0u);
    // A FIFO in its place cannot be opened: told, and nothing blocks.
    MakeFifo(box.Home() / kPlacementFileName);
    box.Prompt().then(Answer::Ok);
    main.OnTimer();
    EXPECT_EQ(box.Prompt().last().text, kPlacementOpenErrorText);
    // One far longer than a placement is refused at once.
    MakeHuge(box.Home() / kPlacementFileName);
    box.Prompt().then(Answer::Ok);
    main.OnTimer();
    EXPECT_EQ(box.Prompt().last().text, kPlacementReadErrorText);
    EXPECT_EQ(main.geometry(), QRect(40, 50, 1000, 700));
    fs::remove(box.Home() / kPlacementFileName);
}

TEST(StartupCases, ASecondCopyOnTheSameFolderEnds) {
    FrameSandbox box;
    auto first = std::make_unique<CPnvApp>();
    ASSERT_TRUE(first->InitInstance());
    const auto before = FrameSandbox::Files(box.Home());
    const auto lists = g_matchLists;
    box.Prompt().clear();
    box.Prompt().then(Answer::Ok);
    {
        CPnvApp second;
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.MainFrame(), nullptr);
    }
    ASSERT_EQ(box.Prompt().count(), 1u);
    const std::string text = box.Prompt().last().text;
    EXPECT_EQ(text.rfind(kAlreadyRunningText, 0), 0u) << text;
    EXPECT_NE(text.find(fs::absolute(box.Home()).string()), std::string::npos) << text;
    // The first copy and its folder are untouched.
    EXPECT_EQ(FrameSandbox::Files(box.Home()), before);
    EXPECT_EQ(g_matchLists, lists);
    EXPECT_TRUE(first->MainFrame()->isVisible());
    // Once the first copy has ended, the folder is free again.
    first.reset();
    ResetProgramGlobals();
    box.Prompt().clear();
    CPnvApp third;
    EXPECT_TRUE(third.InitInstance()) << (box.Prompt().count() ? box.Prompt().last().text : "");
}

TEST(StartupCases, StaleTemporaryFilesOfTheProgramAreRemoved) {
    FrameSandbox box;
    SeedFolder(box);
    const fs::path home = box.Home();
    const std::vector<std::string> stale{"giornata.PNV.tmp", "squadreCH.PNV.tmp", "Cfg.PNV.tmp", "Cfg2.PNV.tmp",
                                         "StatisticheTabulo2.PNV.tmp", "Serie A.REN.tmp", "Internet.cfg.tmp",
                                         "QUOTE-ESPORTATE/SNAI/Settimane.txt.tmp",
                                         "QUOTE-ESPORTATE/ALTROBOOKMAKER/050104.txt.tmp"};
    const std::vector<std::string> kept{"appunti.tmp", "giornata.PNV.tmp.bak", "giornata.tmp",
                                        "QUOTE-ESPORTATE/SNAI/appunti.txt.tmp"};
    for (const std::string& n : stale) Overwrite(home / n, "half a save");
    for (const std::string& n : kept) Overwrite(home / n, "the user's");
    fs::create_directory(home / "giornatb.PNV.tmp");  // not a file the program wrote
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    for (const std::string& n : stale) EXPECT_FALSE(fs::exists(home / n)) << n;
    for (const std::string& n : kept) EXPECT_TRUE(fs::exists(home / n)) << n;
    EXPECT_TRUE(fs::is_directory(home / "giornatb.PNV.tmp"));
}

// An export cut short once it was decided is finished by the next start.
TEST(StartupCases, AnInterruptedExportIsFinished) {
    FrameSandbox box;
    SeedFolder(box);
    const fs::path snai = box.Home() / "QUOTE-ESPORTATE" / "SNAI";
    Overwrite(snai / "Settimane.txt", "0");
    Overwrite(snai / "Settimane.txt.tmp", "1 \n050104 \n");
    Overwrite(snai / "050104.txt", "the new week");  // renamed before the stop
    Overwrite(snai / kCommitRecordName, "PRONOVA COMMIT\n050104.txt\nSettimane.txt\nEND\n");
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    std::string index;
    ASSERT_TRUE(ReadWholeFile(snai / "Settimane.txt", index));
    EXPECT_EQ(index, "1 \n050104 \n");
    EXPECT_FALSE(fs::exists(snai / kCommitRecordName));
    EXPECT_FALSE(fs::exists(snai / "Settimane.txt.tmp"));
}

// With no room on the disk the lock file cannot be made: the message says so, and why.
TEST(StartupCases, ALockFileThatCannotBeWrittenIsToldWithItsReason) {
    FrameSandbox box;
    SeedFolder(box);
    box.Prompt().then(Answer::Ok);
    // A file size limit of 0 bytes: every write fails as on a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    bool started;
    {
        CPnvApp app;
        started = app.InitInstance();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(started);
    ASSERT_EQ(box.Prompt().count(), 1u);
    const std::string text = box.Prompt().last().text;
    EXPECT_EQ(text.rfind(kLockFileErrorText, 0), 0u) << text;
    EXPECT_NE(text.find(kLockFileName), std::string::npos) << text;
    EXPECT_NE(text.find(std::strerror(EFBIG)), std::string::npos) << text;
}
