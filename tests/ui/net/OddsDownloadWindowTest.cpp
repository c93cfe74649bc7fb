// The odds-via-Internet window and its download worker against a local SNAI server: a whole
// download with an unknown team completed in the event-completion window, the estimates and
// the saved odds file; the disclaimer refused; a stop and a close during a slow page; the
// league lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SnaiFixture.h"
#include "TestServer.h"
#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "platform/Services.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "platform/testing/ScriptedPrompt.h"
#include "ui/betting/CompletamentoEvento.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/Worker.h"
#include "ui/net/CDialogCaricamentoQuoteInternet.h"
#include "ui/net/CGestioneArchiviAnalisi.h"
#include "ui/net/OddsDownload.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

std::atomic<bool> g_slowSchedule{false};
std::atomic<bool> g_slowStarted{false};

void Routes(httplib::Server& s, const std::string& base)
{
    s.Get("/Squadre/SqS7040.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(nettest::SnaiListFile(base), "text/plain");
    });
    s.Get("/palinsesto.htm", [](const httplib::Request&, httplib::Response& rs) {
        if (!g_slowSchedule) {
            rs.set_content(nettest::SnaiSchedulePage(), "text/html");
            return;
        }
        // One line, then the body stays open (at most 5 s) until the client goes away.
        rs.set_chunked_content_provider("text/html", [](size_t, httplib::DataSink& sink) {
            sink.write("<html>\n", 7);
            g_slowStarted = true;
            for (int i = 0; i < 500 && sink.is_writable(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sink.done();
            return true;
        });
    });
    s.Get("/lista/77/A1234.htm", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(nettest::SnaiLeaguePage({501, 502, 503, 504}), "text/html");
    });
    s.Get("/lista/77/B55.htm", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(nettest::SnaiLeaguePage({}), "text/html");
    });
    s.Post("/quote/servlet/quote.Shopping", [](const httplib::Request& rq, httplib::Response& rs) {
        const auto p = rq.body.find("vai=");
        const int id = p == std::string::npos ? 0 : std::atoi(rq.body.c_str() + p + 4);
        const auto answers = nettest::SnaiAnswers();
        const auto it = answers.find(id);
        if (it == answers.end()) {
            rs.status = 404;
            return;
        }
        rs.set_content(it->second, "text/html");
    });
}

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void ChooseSnai(CDialogCaricamentoQuoteInternet& window)
{
    Child<QComboBox>(&window, "bookmaker")->setCurrentIndex(net::kSnai);
}

bool WaitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Answers every event-completion window that opens with `action` (from the event loop).
class CompletionAnswers {
public:
    explicit CompletionAnswers(std::function<void(CompletamentoEvento*)> action) : action_(std::move(action))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* w = qobject_cast<CompletamentoEvento*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || w == last_) return;
            last_ = w;
            ++shown;
            action_(w);
        });
        timer_.start();
    }
    int shown = 0;

private:
    std::function<void(CompletamentoEvento*)> action_;
    QTimer timer_;
    QPointer<CompletamentoEvento> last_;  // a later window may take the address of a deleted one
};

class OddsDownloadWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        server_ = new nettest::TestServer(Routes);
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        ResetLeagueDataGlobals();
        ResetAnalysisGlobals();
        ResetBettingGlobals();
        g_downloadedOdds.Reset();
        folder_ = fs::path(::testing::TempDir()) / ("pnv-ui-net-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("PRONOVA_HOME", folder_.c_str(), 1);
        // Serie A from the shipped files: the list file's six names are its first six teams.
        ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, 0, g_leagueConfigs[0], g_matchLists[0]), 0);
        platform::setPrompt(&prompt_);
        platform::setFileDialogs(&dialogs_);
        platform::setHttp(&http_);
        platform::setAppClock(&clock_);
        clock_.setLocalNow({2004, 12, 17, 14, 20, 33, 5});
        g_makerServerAddress = server_->Base();
        g_snaiServerAddress = server_->Base();
        g_slowSchedule = false;
        g_slowStarted = false;
        server_->ClearRequests();
    }
    void TearDown() override
    {
        StopAllWorkers();
        g_makerServerAddress.clear();
        g_snaiServerAddress.clear();
        ResetLeagueDataGlobals();
        ResetAnalysisGlobals();
        ResetBettingGlobals();
        g_downloadedOdds.Reset();
        fs::remove_all(folder_);
    }
    static bool EndsWith(const std::string& s, const std::string& tail)
    {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    static nettest::TestServer* server_;
    platform::ServicesGuard guard_;
    platform::testing::ScriptedPrompt prompt_;
    platform::testing::ScriptedFileDialogs dialogs_;
    platform::CurlHttpClient http_;
    platform::testing::FakeClock clock_;
    fs::path folder_;
};

nettest::TestServer* OddsDownloadWindowTest::server_ = nullptr;

}  // namespace

TEST_F(OddsDownloadWindowTest, WholeSnaiDownloadCompletesAnUnknownTeamEstimatesAndSaves)
{
    const fs::path saved = folder_ / "settimana.QUO";
    prompt_.then(Answer::Ok);  // the disclaimer
    dialogs_.thenChoose(saved.string());
    // Roma (4) against an unknown team: the user picks Inter (1) as the away team. Lazio (5)
    // without opponent nor odds: ignored.
    CompletionAnswers answers([](CompletamentoEvento* w) {
        if (w->knownTeam == 4) {
            auto* list = Child<QListWidget>(w, "teamList");
            for (int r = 0; r < list->count(); ++r)
                if (list->item(r)->text() == FromLatin1(g_leagueConfigs[0].GetCurrentTeams()[1]))
                    list->setCurrentRow(r);
            w->OnAggiungi();
            Child<QPushButton>(w, "ok")->click();
        } else {
            Child<QPushButton>(w, "ignora")->click();
        }
    });

    ScommessaMgr before;
    g_scommessaMgr = before;
    CDialogCaricamentoQuoteInternet window;
    ChooseSnai(window);
    window.show();
    auto* carica = Child<QPushButton>(&window, "carica");
    carica->click();
    EXPECT_EQ(carica->text(), QStringLiteral("&Interrompi"));
    EXPECT_FALSE(Child<QPushButton>(&window, "ok")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return window.Idle(); }));
    EXPECT_EQ(carica->text(), QStringLiteral("&Carica"));
    EXPECT_TRUE(Child<QPushButton>(&window, "ok")->isEnabled());
    EXPECT_EQ(answers.shown, 2);
    EXPECT_EQ(g_lastBookmakerIndex, net::kSnai);

    const std::string& log = window.LogText();
    EXPECT_EQ(log.rfind("Attendere prego.\r\r\nE' in corso lo scaricamento", 0), 0u) << log;
    EXPECT_NE(log.find("Totale eventi trovati: 3\r\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Eventi inclusi del campionato di Serie A: 3\r\r\n"), std::string::npos) << log;
    EXPECT_TRUE(EndsWith(log, "Caricamento eventi e quote concluso\r\r\n\r\r\n\r\r\nOPERAZIONE CONCLUSA.\r\r\n\r\r\n\r\r\n"))
        << log;

    // Every kept event estimated on Serie A's model as the program's own model gives it.
    const auto& teams = g_leagueConfigs[0].GetCurrentTeams();
    struct Want {
        int home, away;
        float o1, oX, o2;
    };
    const Want wants[] = {{0, 1, 2.10f, 3.20f, 3.40f}, {2, 3, 1.45f, 4.00f, 6.50f}, {4, 1, 1.80f, 3.30f, 4.20f}};
    CModelloStime& model = LeagueModel(0);
    model.Prepare();
    model.ScanMatches();
    ASSERT_EQ(model.FitPlanes(), 0);
    int expected = 0;
    for (const Want& w : wants) {
        float p1 = 0, pX = 0, p2 = 0;
        if (model.EstimateMatch(w.home, w.away, p1, pX, p2) != 0) continue;  // logged and dropped
        ApplyProbabilityFloor(p1, pX, p2);
        ASSERT_LT(expected, g_downloadedOdds.eventCount);
        const EventoQuotato& e = g_downloadedOdds.events[expected++];
        SCOPED_TRACE(teams[w.home]);
        EXPECT_EQ(e.league, 0);
        EXPECT_EQ(std::string(e.home), teams[w.home].substr(0, 15));
        EXPECT_EQ(std::string(e.away), teams[w.away].substr(0, 15));
        EXPECT_FLOAT_EQ(e.odds[0], w.o1);
        EXPECT_FLOAT_EQ(e.odds[1], w.oX);
        EXPECT_FLOAT_EQ(e.odds[2], w.o2);
        EXPECT_FLOAT_EQ(e.probability[0], p1);
        EXPECT_FLOAT_EQ(e.probability[1], pX);
        EXPECT_FLOAT_EQ(e.probability[2], p2);
    }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(g_downloadedOdds.eventCount, expected);

    // The save dialog proposed the bookmaker and the time; the file holds the same events.
    const auto asked = dialogs_.asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].options.fileName, "SNAI-17-12-2004 14h20m33s");
    EXPECT_EQ(asked[0].options.title, "Quotix 5 - Salvataggio Quote");
    std::ifstream in(saved, std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScommessaMgr reread;
    ASSERT_EQ(reread.ReadOddsFile(text), 0);
    EXPECT_EQ(reread.OddsFileText(), g_downloadedOdds.OddsFileText());
    // The events file and the saved answers stay in the program folder.
    EXPECT_TRUE(fs::exists(folder_ / "EventiS.txt"));
    EXPECT_TRUE(fs::exists(folder_ / "HTML-QUOTE" / "SNAI" / "Serie A-roma.htm"));

    const std::string screenshot = QDir::temp().filePath(QStringLiteral("pronova-net-caricamento.png")).toStdString();
    EXPECT_TRUE(window.grab().save(QString::fromStdString(screenshot)));

    // OK makes them the current betting data.
    Child<QPushButton>(&window, "ok")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(g_scommessaMgr.OddsFileText(), g_downloadedOdds.OddsFileText());
}

TEST_F(OddsDownloadWindowTest, CancelOnTheDisclaimerFetchesNothing)
{
    prompt_.then(Answer::Cancel);
    CDialogCaricamentoQuoteInternet window;
    ChooseSnai(window);
    Child<QPushButton>(&window, "carica")->click();
    ASSERT_TRUE(WaitFor([&] { return window.Idle(); }));
    EXPECT_EQ(window.LogText(), "OPERAZIONE INTERROTTA.\r\r\n");
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_EQ(g_downloadedOdds.eventCount, 0);
    ASSERT_FALSE(prompt_.messages().empty());
    EXPECT_EQ(prompt_.messages()[0].text.rfind("DISCLAIMER.\nGli eventi e le quote sono letti sul sito web del "
                                               "Bookmaker SNAI\xC2\xAE.\n", 0),
              0u);
}

TEST_F(OddsDownloadWindowTest, UnsetServerAddressEndsWithItsMessage)
{
    g_makerServerAddress.clear();
    prompt_.then(Answer::Ok);
    CDialogCaricamentoQuoteInternet window;
    ChooseSnai(window);
    Child<QPushButton>(&window, "carica")->click();
    ASSERT_TRUE(WaitFor([&] { return window.Idle(); }));
    EXPECT_NE(window.LogText().find(net::kMakerServerUnsetText), std::string::npos) << window.LogText();
    EXPECT_NE(window.LogText().find("Totale eventi trovati: 0"), std::string::npos);
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_EQ(g_downloadedOdds.eventCount, 0);
}

// A stop during a slow page, from the button, by closing the window, or by the program's exit
// (which stops every worker): each one cuts the transfer short.
TEST_F(OddsDownloadWindowTest, StopAndCloseDuringASlowPage)
{
    g_slowSchedule = true;
    enum class By { Button, Close, Exit };
    for (const By by : {By::Button, By::Close, By::Exit}) {
        SCOPED_TRACE(by == By::Button ? "stop button" : by == By::Close ? "close" : "exit");
        g_slowStarted = false;
        prompt_.then(Answer::Ok);
        g_downloadedOdds.AddEvent(0, "Vecchia", "Casa", 2, 3, 4, 0, 0, 0, 0.4f, 0.3f, 0.3f);
        CDialogCaricamentoQuoteInternet window;
        ChooseSnai(window);
        window.show();
        auto* carica = Child<QPushButton>(&window, "carica");
        carica->click();
        EXPECT_EQ(g_downloadedOdds.eventCount, 0);  // emptied at the start
        ASSERT_TRUE(WaitFor([] { return g_slowStarted.load(); }, 20000));
        QElapsedTimer t;
        t.start();
        if (by == By::Close) {
            window.reject();  // the close box and Escape end here
            EXPECT_FALSE(window.Worker().Running());
            EXPECT_EQ(window.result(), QDialog::Rejected);
        } else if (by == By::Exit) {
            StopAllWorkers();
            EXPECT_FALSE(window.Worker().Running());
        } else {
            EXPECT_TRUE(window.grab().save(QDir::temp().filePath(QStringLiteral("pronova-net-caricamento-running.png"))));
            carica->click();
            EXPECT_FALSE(carica->isEnabled());
            EXPECT_NE(window.LogText().find("Procedura di interruzione in corso..."), std::string::npos);
            ASSERT_TRUE(WaitFor([&] { return window.Idle(); }, 20000));
            EXPECT_EQ(carica->text(), QStringLiteral("&Carica"));
            EXPECT_TRUE(carica->isEnabled());
            EXPECT_TRUE(Child<QPushButton>(&window, "ok")->isEnabled());
        }
        EXPECT_LT(t.elapsed(), 4000);  // the slow body (5 s) was cut short
        EXPECT_TRUE(EndsWith(window.LogText(), "OPERAZIONE INTERROTTA.\r\r\n")) << window.LogText();
        EXPECT_EQ(g_downloadedOdds.eventCount, 0);
    }
}

TEST_F(OddsDownloadWindowTest, LeagueListsKeepLeagueOrder)
{
    CDialogCaricamentoQuoteInternet window;
    auto* included = Child<QListWidget>(&window, "included");
    auto* excluded = Child<QListWidget>(&window, "excluded");
    auto* carica = Child<QPushButton>(&window, "carica");
    auto* bookmaker = Child<QComboBox>(&window, "bookmaker");
    // The five bookmakers, every one selectable, the first chosen.
    ASSERT_EQ(bookmaker->count(), net::kBookmakerCount);
    EXPECT_EQ(bookmaker->currentText(), QStringLiteral("BETANDWIN"));
    auto* model = qobject_cast<QStandardItemModel*>(bookmaker->model());
    ASSERT_NE(model, nullptr);
    for (int b = 0; b < net::kBookmakerCount; ++b) {
        EXPECT_EQ(bookmaker->itemText(b), QString::fromLatin1(net::kBookmakerNames[b]));
        EXPECT_TRUE(model->item(b)->isEnabled()) << b;
    }
    ASSERT_EQ(included->count(), kLeagueCount);
    EXPECT_EQ(excluded->count(), 0);

    // Without a selection: the message, nothing moves.
    prompt_.then(Answer::Ok);
    window.OnTogli();
    EXPECT_EQ(prompt_.last().text, "Selezionare un campionato dalla lista di destra.");
    EXPECT_EQ(included->count(), kLeagueCount);

    // Out in the order 5, 2, 9 (double click for 9), back in 9: both lists in league order.
    for (int league : {5, 2}) {
        included->setCurrentRow(included->row(included->findItems(QString::fromLatin1(g_leagueNames[league]),
                                                                  Qt::MatchExactly)[0]));
        window.OnTogli();
    }
    QListWidgetItem* nine = included->findItems(QString::fromLatin1(g_leagueNames[9]), Qt::MatchExactly)[0];
    emit included->itemDoubleClicked(nine);
    ASSERT_EQ(excluded->count(), 3);
    EXPECT_EQ(excluded->item(0)->text(), QString::fromLatin1(g_leagueNames[2]));
    EXPECT_EQ(excluded->item(1)->text(), QString::fromLatin1(g_leagueNames[5]));
    EXPECT_EQ(excluded->item(2)->text(), QString::fromLatin1(g_leagueNames[9]));
    excluded->setCurrentRow(2);
    window.OnAggiungi();
    ASSERT_EQ(included->count(), kLeagueCount - 2);
    EXPECT_EQ(included->item(7)->text(), QString::fromLatin1(g_leagueNames[9]));
    EXPECT_FALSE(window.IncludedLeagues()[2]);
    EXPECT_TRUE(window.IncludedLeagues()[9]);

    // Everything out disables the start; one back enables it.
    while (included->count() > 0) {
        included->setCurrentRow(0);
        window.OnTogli();
    }
    EXPECT_FALSE(carica->isEnabled());
    excluded->setCurrentRow(0);
    window.OnAggiungi();
    EXPECT_TRUE(carica->isEnabled());
}

TEST_F(OddsDownloadWindowTest, CancelLeavesTheBettingDataAndOkWithoutDownloadEmptiesThem)
{
    g_scommessaMgr.AddEvent(0, "Casa", "Ospite", 2, 3, 4, 0, 0, 0, 0.4f, 0.3f, 0.3f);
    const std::string before = g_scommessaMgr.OddsFileText();
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* w = qobject_cast<CDialogCaricamentoQuoteInternet*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            if (ok) w->OnOK(); else w->reject();
        });
        RunCaricamentoQuoteInternet(nullptr);
        if (ok) {
            EXPECT_EQ(g_scommessaMgr.eventCount, 0);
        } else {
            EXPECT_EQ(g_scommessaMgr.OddsFileText(), before);
        }
    }
}

// The completion answers that change the download: the known team playing away, and "Ignora
// Tutti" on the first incomplete event, which drops every later one without asking.
TEST_F(OddsDownloadWindowTest, CompletionAwayTeamAndIgnoreAll)
{
    const auto& teams = g_leagueConfigs[0].GetCurrentTeams();
    for (const bool ignoreAll : {false, true}) {
        SCOPED_TRACE(ignoreAll ? "Ignora Tutti" : "known team away");
        prompt_.then(Answer::Ok);
        dialogs_.thenCancel();  // the save prompt, when there is something to save
        CompletionAnswers answers([ignoreAll](CompletamentoEvento* w) {
            if (ignoreAll) {
                Child<QPushButton>(w, "ignoraTutti")->click();
                return;
            }
            if (w->knownTeam != 4) {
                Child<QPushButton>(w, "ignora")->click();
                return;
            }
            auto* list = Child<QListWidget>(w, "teamList");
            list->setCurrentRow(0);  // the first team but Roma: Milan (0)
            w->OnAggiungi();
            Child<QRadioButton>(w, "atAway")->click();
            Child<QPushButton>(w, "ok")->click();
        });
        CDialogCaricamentoQuoteInternet window;
        ChooseSnai(window);
        Child<QPushButton>(&window, "carica")->click();
        ASSERT_TRUE(WaitFor([&] { return window.Idle(); }));
        const std::string& log = window.LogText();
        EXPECT_EQ(answers.shown, ignoreAll ? 1 : 2);
        EXPECT_NE(log.find(ignoreAll ? "Totale eventi trovati: 2\r\r\n" : "Totale eventi trovati: 3\r\r\n"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(EndsWith(log, "OPERAZIONE CONCLUSA.\r\r\n\r\r\n\r\r\n")) << log;
        // Milan at home against Roma: stored, or named in the log when it cannot be estimated.
        bool stored = false;
        for (int i = 0; i < g_downloadedOdds.eventCount; ++i) {
            const EventoQuotato& e = g_downloadedOdds.events[i];
            stored = stored || (e.home == teams[0].substr(0, 15) && e.away == teams[4].substr(0, 15));
        }
        const bool logged = log.find("Impossibile calcolare le stime per " + teams[0] + "-" + teams[4]) != std::string::npos;
        EXPECT_EQ(stored || logged, !ignoreAll);
    }
}
