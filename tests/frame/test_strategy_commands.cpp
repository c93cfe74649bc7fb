// The strategy commands of the Scommesse menu from the main window, on the shipped league data in
// a temporary program folder: yields of a played week, and the export of a week.
#include "FrameTestSupport.h"
#include "common/WindowTestHelpers.h"
#include "betting/Globals.h"
#include "betting/ScommessaMgr.h"
#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/FrameRegistration.h"
#include "leaguedata/Globals.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "strategies/CRendimento.h"
#include "strategies/Globals.h"
#include "ui/betting/CDialogSelezioneScommesse.h"
#include "ui/common/WindowRegistry.h"
#include "ui/strategies/CDialogFileRendimenti.h"
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using platform::Answer;
using namespace frame;

namespace {

// Binary mode keeps line endings as stored, so the exact comparisons below see the file's real
// bytes. A missing file reads as an empty string rather than failing here.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces any earlier content; the temporary stream closes at the end of the statement, so the
// file is complete before the next command reads it. The folder must already exist.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// The last match of the shipped Serie A: its teams and result.
struct LastMatch {
    std::string home, away;
    // '1', 'X' or '2' once a match has been read; 0 means none was.
    char sign = 0;
    std::int32_t records = 0;  // records of the league's match list
};

// Expected texts are built from this match instead of fixed names, so the tests follow the shipped
// data. Callers must check that `home` is not empty, which is how a failed lookup shows.
LastMatch LastSerieAMatch() {
    LastMatch m;
    const auto records = g_matchLists[0].Records();
    const auto& seasons = g_leagueConfigs[0].Seasons();
    m.records = static_cast<std::int32_t>(records.size());
    // `back()` needs non-empty lists, and a separator record carries no match. The names stay
    // empty in these cases, though `records` is already set.
    if (records.empty() || records.back().IsSeparator() || seasons.empty()) return m;
    // Team numbers in a record index the names of their season, and the last record belongs to the
    // last season.
    const auto& teams = seasons.back().names;
    m.home = teams[static_cast<std::size_t>(records.back().home)];
    m.away = teams[static_cast<std::size_t>(records.back().away)];
    m.sign = records.back().sign;
    return m;
}

// An odds file of the week of that match, and an event whose result the league data do not
// hold; the results are looked for from the last match on.
fs::path WriteWeekOddsFile(const fs::path& folder, const LastMatch& last) {
    ScommessaMgr week;
    // The figures make this event the rule's pick: its home win has probability 0.70 against 0.30
    // below, and 1.60 * 0.70 = 1.12 against 2.40 * 0.30 = 0.72.
    week.AddEvent(0, last.home, last.away, 1.60f, 3.40f, 5.00f, 1.15f, 1.25f, 2.00f, 0.70f, 0.20f, 0.10f, "-");
    week.AddEvent(0, "Nessuno", "Niente", 2.40f, 3.00f, 2.80f, 1.30f, 1.25f, 1.40f, 0.30f, 0.35f, 0.35f, "-");
    // With 380 records this stores 379, which is the index of the last record, so the search
    // begins exactly at the match written above.
    week.leagueMatchCount[0] = last.records - 1;
    const fs::path path = folder / "settimana.QUO";
    Write(path, week.OddsFileText());
    return path;
}

// A rule for the first-ranked home win, with its upper limits wide enough that neither event of
// the test week is filtered out.
RegolaEvento BestHomeWin() {
    RegolaEvento r;
    r.includedLeagues.fill(1);
    r.predictionType = 1;
    r.orderingPosition = 1;
    // Probabilities are fractions, so 1.0 sets no upper bound.
    r.maxProb1 = r.maxProbX = r.maxProb2 = 1.0f;
    r.maxEquity = 10.0f;
    r.minOdds = 1.0f;
    r.maxOdds = 100.0f;
    return r;
}

// Runs `action` on the next modal window of class T.
template <typename T>
void OnModal(std::function<void(T*)> action) {
    // Must be armed before the call that opens the window: a modal window blocks its caller until
    // it closes, so `action` also has to close it.
    OnModalOf<T>(std::move(action));
}

// Starts the real application for each test with file dialogs and prompts scripted. Answers are
// queued first, then a command is triggered; it runs to its end inside the call, and the recorded
// prompts, dialogs and files are checked afterwards.
class StrategyCommands : public ::testing::Test {
protected:
    // Windows, the tip-of-day switch and the scripted dialogs are in place before `InitInstance`,
    // so nothing during the start waits for a user. The main window exists only after it.
    void SetUp() override {
        RegisterProgramWindows();
        frameExtensions().tipOfDayAtStart = [] { return false; };
        platform::setFileDialogs(&dialogs);
        ASSERT_TRUE(app.InitInstance());
        main = app.MainFrame();
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture and must be dropped before that
        // member is destroyed.
        platform::setFileDialogs(nullptr);
        UnregisterProgramWindows();
    }

    // Declared first, so the temporary folder is set up before the application and outlives it.
    FrameSandbox box;
    platform::testing::ScriptedFileDialogs dialogs;
    CPnvApp app;
    CPnvMain* main = nullptr;
};

TEST_F(StrategyCommands, CalcoloRendimentiComputesTheWeekAndSavesItsYields) {
    const LastMatch last = LastSerieAMatch();
    ASSERT_FALSE(last.home.empty());
    CStrategiaDesc s;
    s.number = 5;
    s.name = "Favorita";
    s.rules = {BestHomeWin()};
    // One play with a single leg, taken from rule 0.
    s.plays = {{0}};
    g_strategies = {s};
    // `g_strategies` was filled directly, so the action states are refreshed by hand before the
    // check.
    main->updateActions();
    QAction* action = main->Action(ID_SCOMMESSE_CALCOLORENDIMENTI);
    ASSERT_TRUE(action->isEnabled());

    // Without an odds file nothing is computed.
    dialogs.thenCancel();
    box.Prompt().then(Answer::Ok);
    action->trigger();
    EXPECT_EQ(box.Prompt().last().text, "Senza il File di Quote da cui recuperare gli eventi e' impossibile calcolare "
                                        "il rendimento delle strategie.");
    // A folder chosen in its place cannot be opened as the odds file.
    dialogs.thenChoose(box.Home().string());
    box.Prompt().then(Answer::Ok);
    action->trigger();
    EXPECT_EQ(box.Prompt().last().text, "Errore nell'apertura del file di quote.\nSenza il File di Quote da cui "
                                        "recuperare gli eventi e' impossibile calcolare il rendimento delle strategie.");

    const fs::path odds = WriteWeekOddsFile(box.Home(), last);
    const fs::path yields = box.Home() / "Favorita.REN";
    // Choices are used in order: first the odds file to open, later the yield file to save.
    dialogs.thenChoose(odds.string()).thenChoose(yields.string());
    // Forgets the two refusals above, so the indexes and the count below cover this run only.
    box.Prompt().clear();
    box.Prompt().then(Answer::Yes);  // the unknown event is void
    box.Prompt().then(Answer::Ok);   // the yield file's message
    std::vector<std::string> lines;
    QString yieldText;
    std::function<void(CDialogVisualizzazioneStrategie*)> inViewer = [&](CDialogVisualizzazioneStrategie* v) {
        EXPECT_EQ(v->Mode(), CDialogVisualizzazioneStrategie::kYields);
        // The texts are copied while the viewer is open, because they are checked after it has
        // closed.
        for (int i = 0; i < v->PlayList()->count(); ++i) lines.push_back(v->PlayList()->item(i)->text().toStdString());
        yieldText = v->YieldValue()->text();
        std::function<void(CDialogFileRendimenti*)> chooser = [](CDialogFileRendimenti* d) {
            d->NewFileRadio()->setChecked(true);
            d->accept();
        };
        // Armed before the click, which returns only when the chooser is accepted; only then is
        // the viewer closed.
        OnModal<CDialogFileRendimenti>(chooser);
        v->SalvaRendimentiButton()->click();
        v->OkButton()->click();
    };
    OnModal<CDialogVisualizzazioneStrategie>(inViewer);
    action->trigger();

    ASSERT_EQ(box.Prompt().texts().size(), 2u);
    EXPECT_EQ(box.Prompt().texts()[0],
              "Il risultato di Nessuno-Niente non e' stato trovato.\nDesideri considerare tale evento come nullo ?");
    // The pick is a home win, so only '1' is right; otherwise the suffix names the actual result.
    const char* suffix = last.sign == '1' ? " (OK)" : last.sign == 'X' ? " (Errore: X)" : " (Errore: 2)";
    ASSERT_EQ(lines.size(), 2u);
    // The +12% is 1.60 * 0.70 - 1.
    EXPECT_EQ(lines[0], "Ev.A: " + last.home + "-" + last.away + " 1 (1.60) (E:+12%)" + suffix);
    EXPECT_EQ(lines[1], "Quota Totale:1.60");
    // A won single at 1.60 returns 0.60 over the stake, +60.0%; a lost one costs the whole stake.
    EXPECT_EQ(yieldText, last.sign == '1' ? "+60.0%" : "-100.0%");

    CRendimento saved;
    ASSERT_TRUE(saved.LoadFile(yields));
    ASSERT_EQ(saved.strategies.size(), 1u);
    EXPECT_EQ(saved.strategies[0].number, 5);
    EXPECT_EQ(saved.strategies[0].outcomes, (std::vector<std::int32_t>{last.sign == '1' ? 1 : 0}));
    ASSERT_EQ(saved.weeks.size(), 1u);
    // The void event is kept in the saved week too.
    EXPECT_EQ(saved.weeks[0].events.size(), 2u);
    EXPECT_EQ(saved.weeks[0].leagueMatchCount[0], last.records - 1);
}

TEST_F(StrategyCommands, EsportaPutsTheWeekInDateOrderAfterTheChecks) {
    const LastMatch last = LastSerieAMatch();
    ASSERT_FALSE(last.home.empty());
    const fs::path exports = box.Home() / "QUOTE-ESPORTATE";
    const fs::path snai = exports / "SNAI";
    // The index holds the number of weeks, then one date per line. The new date, 050104, falls
    // between these two, so appending it would not pass.
    Write(snai / "Settimane.txt", "2 \n010104 \n150104 \n");
    Write(snai / "150104.txt", "unchanged");
    // A folder whose name only begins with the export folder's.
    fs::create_directories(box.Home() / "QUOTE-ESPORTATE2" / "SNAI");
    // This folder has an index of its own, so only its location can get it refused; a plain text
    // prefix comparison would accept it.
    Write(box.Home() / "QUOTE-ESPORTATE2" / "SNAI" / "Settimane.txt", "0 \n");

    const fs::path odds = WriteWeekOddsFile(box.Home(), last);
    // One odds file to open, then six save names: each of the first five is refused with a message
    // and the dialog comes back, and the last is accepted.
    dialogs.thenChoose(odds.string())
        .thenChoose((box.Home() / "QUOTE-ESPORTATE2" / "SNAI" / "050104.txt").string())  // check a
        .thenChoose((exports / "050104.txt").string())                                    // no index there
        .thenChoose((snai / "05a104.txt").string())                                       // check b
        .thenChoose((snai / "320104.txt").string())                                       // check c
        .thenChoose((snai / "050104.dat").string())                                       // check d
        .thenChoose((snai / "050104.txt").string());
    box.Prompt().then(Answer::Yes);  // the unknown event is void
    box.Prompt().setDefault(Answer::Ok);
    main->Action(ID_SCOMMESSE_ESPORTAEVENTI)->trigger();

    const std::string folderMessage = "ATTENZIONE !\n\nE' necessario salvare il file in una delle cartelle che si trovano "
                                      "all'interno di :\n\n" + exports.string() +
                                      "\n\nSolo così potrà essere usato nella ricerca delle migliori strategie";
    const std::vector<std::string> texts = box.Prompt().texts();
    // The question about the unknown event comes first, then the five refusals in the order of the
    // names.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[1], folderMessage);
    EXPECT_EQ(texts[2], folderMessage);
    EXPECT_NE(texts[3].find("(GGMMAA)"), std::string::npos);
    EXPECT_NE(texts[4].find("una data valida"), std::string::npos);
    EXPECT_NE(texts[5].find("estensione .txt"), std::string::npos);
    // The proposed name is today's week in the export folder.
    const auto asked = dialogs.asked();
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_TRUE(asked[1].save);
    // Only the folder is compared, since the proposed file name changes with the day.
    EXPECT_EQ(fs::path(asked[1].options.fileName).parent_path(), exports);
    EXPECT_EQ(asked[1].options.title, "Quotix 5 - Salvataggio File per Esportare Eventi e Risultati");

    EXPECT_EQ(Read(snai / "Settimane.txt"), "3 \n010104 \n050104 \n150104 \n");
    EXPECT_EQ(Read(snai / "150104.txt"), "unchanged");
    const std::string week = Read(snai / "050104.txt");
    // `rfind` from position 0 tests the start of the text: the result, league 0 and both teams,
    // separated by tabs.
    EXPECT_EQ(week.rfind(std::string(1, last.sign) + "\t0\t" + last.home + "\t" + last.away + "\t", 0), 0u) << week;
    // The leading line break proves that the void event, with '-' as its result, follows on a
    // later line.
    EXPECT_NE(week.find("\n-\t0\tNessuno\tNiente\t"), std::string::npos) << week;
    EXPECT_EQ(Read(box.Home() / "QUOTE-ESPORTATE2" / "SNAI" / "Settimane.txt"), "0 \n");
    EXPECT_FALSE(fs::exists(snai / "Settimane.txt.TMP"));
}

TEST_F(StrategyCommands, TheBetSelectionWindowOpensTheBetComputationWindow) {
    ASSERT_TRUE(static_cast<bool>(g_openStrategyBetsWindow));
    CStrategiaDesc s;
    s.rules = {BestHomeWin()};
    s.plays = {{0}};
    g_strategies = {s};
    main->updateActions();
    box.Prompt().then(Answer::Ok);
    // The hook is called directly, without the bet-selection window, while the event list is still
    // empty.
    g_openStrategyBetsWindow(main);  // no events: refused
    EXPECT_TRUE(g_strategyBetsWindow.isNull());
    g_scommessaMgr.AddEvent(0, "Casa", "Ospite", 1.60f, 3.40f, 5.00f, 1.15f, 1.25f, 2.00f, 0.70f, 0.20f, 0.10f, "-");
    g_openStrategyBetsWindow(main);
    ASSERT_FALSE(g_strategyBetsWindow.isNull());
    EXPECT_EQ(g_strategyBetsWindow->parentWidget(), main);
    // While it is open the viewer and the yields are refused, and the window comes to the front.
    const std::size_t asked = box.Prompt().count();
    box.Prompt().then(Answer::Ok).then(Answer::Ok);
    // `OnCommand` is called directly instead of through the menu actions, so the refusal has to
    // come from the command itself.
    main->OnCommand(ID_SCOMMESSE_VISUALIZZASTRATEGIE);
    main->OnCommand(ID_SCOMMESSE_CALCOLORENDIMENTI);
    EXPECT_EQ(box.Prompt().count(), asked + 2);
    // Both commands must refuse before asking for any file.
    EXPECT_EQ(dialogs.asked().size(), 0u);
    // `TearDown` does not close this window, and the pointer to it is global.
    DestroyModelessWindow(g_strategyBetsWindow);
}

}  // namespace
