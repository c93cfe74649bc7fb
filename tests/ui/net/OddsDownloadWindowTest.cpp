// The odds-via-Internet window and its download worker against a local SNAI server: a whole
// download with an unknown team completed in the event-completion window, the estimates and
// the saved odds file; the disclaimer refused; a stop and a close during a slow page; the
// league lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BookmakerServers.h"
#include "SnaiFixture.h"
#include "common/Screenshot.h"
#include "common/WindowTestHelpers.h"
#include "TestServer.h"
#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "betting/Globals.h"
#include "leaguedata/AtomicFile.h"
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
#include "ui/net/CDialogAccessoCondizionato.h"
#include "ui/net/CDialogCaricamentoQuoteInternet.h"
#include "ui/net/CGestioneArchiviAnalisi.h"
#include "ui/net/OddsDownload.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

std::atomic<bool> g_slowSchedule{false};
std::atomic<bool> g_slowStarted{false};
std::atomic<bool> g_slowEurobetB{false};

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
    // The other bookmakers; EUROBET's Serie B list file is missing, or slow for the stop test.
    nettest::BookmakerRoutes(s, base);
    s.Get("/Squadre/SqB-E60301.txt", [](const httplib::Request&, httplib::Response& rs) {
        if (!g_slowEurobetB) {
            rs.status = 404;
            return;
        }
        rs.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            sink.write("6\n", 2);
            g_slowStarted = true;
            for (int i = 0; i < 500 && sink.is_writable(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sink.done();
            return true;
        });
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

void ChooseSnai(CDialogCaricamentoQuoteInternet& window)
{
    Child<QComboBox>(&window, "bookmaker")->setCurrentIndex(net::kSnai);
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
        tls_ = new nettest::TlsLoginServer;
        server_ = new nettest::TestServer(Routes);
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
        delete tls_;
        tls_ = nullptr;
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
        g_slowEurobetB = false;
        server_->ClearRequests();
        nettest::g_login.Clear();
    }
    void TearDown() override
    {
        StopAllWorkers();
        ResetInternetSettings();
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
    static nettest::TlsLoginServer* tls_;
    platform::ServicesGuard guard_;
    platform::testing::ScriptedPrompt prompt_;
    platform::testing::ScriptedFileDialogs dialogs_;
    platform::CurlHttpClient http_;
    platform::testing::FakeClock clock_;
    fs::path folder_;
};

nettest::TestServer* OddsDownloadWindowTest::server_ = nullptr;
nettest::TlsLoginServer* OddsDownloadWindowTest::tls_ = nullptr;

// Leaves only `leagues` in the included list, moving the others out as the user does.
void IncludeOnly(CDialogCaricamentoQuoteInternet& window, const std::vector<int>& leagues)
{
    auto* included = Child<QListWidget>(&window, "included");
    for (int l = 0; l < kLeagueCount; ++l) {
        if (std::find(leagues.begin(), leagues.end(), l) != leagues.end()) continue;
        const auto items = included->findItems(QString::fromLatin1(g_leagueNames[l]), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        included->setCurrentItem(items[0]);
        window.OnTogli();
    }
}

// An event a download is expected to store, before its estimate.
struct Stored {
    int league, home, away;
    std::array<float, 6> odds;  // 1, X, 2, 1X, 12, X2
    const char* date;
};

// The downloaded betting data hold `want` in order, each estimated on its league's model as
// the program's own model gives it; the events whose league or match cannot be estimated are
// left out (the worker logs them). Returns how many were expected.
int ExpectStored(const std::vector<Stored>& want, const std::string& log)
{
    int expected = 0;
    for (const Stored& w : want) {
        const auto& teams = g_leagueConfigs[w.league].GetCurrentTeams();
        CModelloStime& model = LeagueModel(w.league);
        model.Prepare();
        model.ScanMatches();
        float p1 = 0, pX = 0, p2 = 0;
        if (model.FitPlanes() != 0) {
            EXPECT_NE(log.find(std::string("Impossibile calcolare le stime del campionato di ") +
                               g_leagueNames[w.league]),
                      std::string::npos);
            continue;
        }
        if (model.EstimateMatch(w.home, w.away, p1, pX, p2) != 0) {
            EXPECT_NE(log.find("Impossibile calcolare le stime per " + teams[w.home] + "-" + teams[w.away]),
                      std::string::npos);
            continue;
        }
        ApplyProbabilityFloor(p1, pX, p2);
        if (expected >= g_downloadedOdds.eventCount) {
            ADD_FAILURE() << "missing event " << teams[w.home] << "-" << teams[w.away];
            return expected;
        }
        const EventoQuotato& e = g_downloadedOdds.events[expected++];
        SCOPED_TRACE(teams[w.home] + "-" + teams[w.away]);
        EXPECT_EQ(e.league, w.league);
        EXPECT_EQ(std::string(e.home), teams[w.home].substr(0, 15));
        EXPECT_EQ(std::string(e.away), teams[w.away].substr(0, 15));
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(e.odds[i], w.odds[i]) << i;
        EXPECT_EQ(e.dateText, w.date);
        // A sign without odds has no probability in the betting data.
        const float p[3] = {p1, pX, p2};
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(e.probability[i], w.odds[i] == 0 ? 0.0f : p[i]) << i;
    }
    EXPECT_EQ(g_downloadedOdds.eventCount, expected);
    return expected;
}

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

// A whole download of each of the other bookmakers through the window, Serie A and Serie B
// included: the incomplete events are ignored, the complete ones estimated and stored in page
// order, the save dialog proposes the bookmaker's name and the saved odds file holds the same
// data; the events file and the pages stay in the program folder. GLOBET logs in over the
// secure test server, trusted through the CA file of the settings; without that CA file the
// login fails and only the freely published pages are read.
TEST_F(OddsDownloadWindowTest, EveryBookmakerDownloadsThroughTheWindow)
{
    ASSERT_TRUE(tls_->Ok()) << "openssl could not make the test certificate";
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, 1, g_leagueConfigs[1], g_matchLists[1]), 0);
    enum class Access { None, Accept, AcceptUntrusted, Decline };
    struct Case {
        const char* what;
        int bookmaker;
        Access access;
        int incomplete;  // completion windows shown (each answered "Ignora")
        std::vector<Stored> want;
        std::vector<std::string> logged;
        std::vector<std::string> pages;
        std::size_t logins;  // login forms that reached the secure server
    };
    const Stored globetA1{0, 0, 1, {1.85f, 3.2f, 4.1f, 1.2f, 1.3f, 1.7f}, "13/04/2004-20:45"};
    const Stored globetA2{0, 3, 4, {2.1f, 3.0f, 3.3f, 1.25f, 1.35f, 1.6f}, "15/04/2004-18:00"};
    const Stored globetB{1, 0, 1, {2.0f, 3.0f, 3.5f, 1.2f, 1.3f, 1.6f}, "17/04/2004-16:00"};
    const std::vector<std::string> globetPages = {"Serie A.htm", "Serie B.htm"};
    const Case cases[] = {
        {"GLOBET, access accepted", net::kGlobet, Access::Accept, 1, {globetA1, globetA2, globetB},
         {"Eventi Trovati:3", "Eventi Trovati:1", "Totale eventi trovati: 3"}, globetPages, 1},
        {"GLOBET, access declined", net::kGlobet, Access::Decline, 1, {globetA1, globetA2},
         {"Eventi Trovati:3", "Eventi Trovati:0", "Totale eventi trovati: 2"}, globetPages, 0},
        {"GLOBET, login server not trusted", net::kGlobet, Access::AcceptUntrusted, 1, {globetA1, globetA2},
         {"Eventi Trovati:0", "Totale eventi trovati: 2"}, globetPages, 0},
        {"BETZONE", net::kBetzone, Access::None, 2,
         {{0, 0, 1, {1.9f, 3.1f, 4.0f, 0, 0, 0}, "17/04/2004-15:00"},
          {0, 3, 4, {1.7f, 3.4f, 5.0f, 0, 0, 0}, "18/04/2004-18:30"},
          {1, 1, 0, {2.0f, 3.0f, 4.0f, 0, 0, 0}, "18/04/2004-19:15"}},
         {"Totale eventi trovati: 3", "Eventi inclusi del campionato di Serie B: 1"}, {"Tutte.htm"}, 0},
        {"BETANDWIN", net::kBetandwin, Access::None, 3,
         {{0, 0, 1, {1.9f, 3.1f, 4.0f, 1.25f, 0, 1.35f}, "17.04.2004-15:00"}},
         {"Eventi Trovati:4", "Nessun evento", "Totale eventi trovati: 1"}, {"Serie A.htm"}, 0},
        {"EUROBET", net::kEurobet, Access::None, 1,
         {{0, 0, 1, {1.85f, 3.2f, 4.1f, 1.2f, 1.3f, 1.7f}, "12.04.20:45"},
          {0, 3, 4, {0, 0, 0, 1.4f, 1.25f, 1.5f}, "10.04.18:00"}},
         {"Analisi quote ('1'-'X'-'2') del campionato di Serie A...",
          "Analisi quote ('1X'-'12'-'X2') del campionato di Serie A...", "Eventi trovati: 2",
          "Caricamento eventi del campionato di Serie A concluso\r\r\n",
          "Spiacenti, il servizio attualmente non e' attivo (600)", "Eventi trovati: 0",
          "Caricamento eventi del campionato di Serie B concluso\r\r\n"},
         {"Serie A-1-X-2.htm", "Serie A-1X-12-X2.htm"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bookmaker = net::kBookmakerNames[c.bookmaker];
        g_httpsCaFile = c.access == Access::AcceptUntrusted ? std::string() : tls_->CaFile();
        nettest::g_login.Clear();
        g_downloadedOdds.Reset();
        fs::remove_all(folder_ / "HTML-QUOTE");
        prompt_.then(Answer::Ok);  // the disclaimer
        const fs::path saved = folder_ / (bookmaker + ".QUO");
        dialogs_.thenChoose(saved.string());
        CompletionAnswers answers([](CompletamentoEvento* w) { Child<QPushButton>(w, "ignora")->click(); });
        int accessShown = 0;
        QTimer access;
        access.setInterval(5);
        QObject::connect(&access, &QTimer::timeout, [&] {
            auto* d = qobject_cast<CDialogAccessoCondizionato*>(QApplication::activeModalWidget());
            if (d == nullptr || !d->isVisible()) return;
            ++accessShown;
            if (c.access == Access::Decline) {
                Child<QPushButton>(d, "buttonNonAccetto")->click();
                return;
            }
            Child<QLineEdit>(d, "editLogin")->setText(QStringLiteral("mario"));
            Child<QLineEdit>(d, "editPassword")->setText(QString::fromUtf8(nettest::kGlobetPassword));
            Child<QPushButton>(d, "buttonAccetto")->click();
        });
        access.start();

        CDialogCaricamentoQuoteInternet window;
        Child<QComboBox>(&window, "bookmaker")->setCurrentIndex(c.bookmaker);
        IncludeOnly(window, {0, 1});
        Child<QPushButton>(&window, "carica")->click();
        ASSERT_TRUE(WaitFor([&] { return window.Idle(); }));
        access.stop();
        const std::string& log = window.LogText();
        EXPECT_EQ(g_lastBookmakerIndex, c.bookmaker);
        EXPECT_EQ(accessShown, c.access == Access::None ? 0 : 1);
        EXPECT_EQ(answers.shown, c.incomplete);
        for (const std::string& entry : c.logged) EXPECT_NE(log.find(entry + "\r\r\n"), std::string::npos) << entry;
        EXPECT_TRUE(EndsWith(log, "OPERAZIONE CONCLUSA.\r\r\n\r\r\n\r\r\n")) << log;
        const int stored = ExpectStored(c.want, log);
        ASSERT_GT(stored, 0) << log;

        // The login went only to the secure server, encoded; the password is nowhere else.
        {
            std::lock_guard<std::mutex> lock(nettest::g_login.mutex);
            EXPECT_EQ(nettest::g_login.bodies.size(), c.logins);
        }
        EXPECT_EQ(log.find("segreta"), std::string::npos);
        for (const std::string& r : server_->Requests()) EXPECT_EQ(r.find("segreta"), std::string::npos);

        // The save dialog, the saved file, the events file and the pages.
        const auto asked = dialogs_.asked();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().options.fileName, bookmaker + "-17-12-2004 14h20m33s");
        std::string text;
        ASSERT_TRUE(ReadWholeFile(saved, text));
        ScommessaMgr reread;
        ASSERT_EQ(reread.ReadOddsFile(text), 0);
        EXPECT_EQ(reread.OddsFileText(), g_downloadedOdds.OddsFileText());
        EXPECT_TRUE(fs::exists(folder_ / net::kEventsFileNames[c.bookmaker]));
        std::vector<std::string> pages;
        for (const auto& e : fs::directory_iterator(folder_ / "HTML-QUOTE" / bookmaker))
            pages.push_back(e.path().filename().string());
        std::sort(pages.begin(), pages.end());
        EXPECT_EQ(pages, c.pages);
        for (const std::string& page : pages) {
            std::string kept;
            ASSERT_TRUE(ReadWholeFile(folder_ / "HTML-QUOTE" / bookmaker / page, kept));
            EXPECT_EQ(kept.find("segreta"), std::string::npos);
        }

        if (const std::optional<QString> shots = ScreenshotFolder())
            SaveScreenshot(&window, *shots, ("CDialogCaricamentoQuoteInternet-scaricato-" + bookmaker).c_str());

        // OK makes them the current betting data.
        Child<QPushButton>(&window, "ok")->click();
        EXPECT_EQ(g_scommessaMgr.OddsFileText(), g_downloadedOdds.OddsFileText());
    }
}

// A EUROBET download stopped while its second league is read keeps the events of the first
// one, shows no save prompt and ends as interrupted.
TEST_F(OddsDownloadWindowTest, EurobetStoppedKeepsTheLeaguesItFinished)
{
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, 1, g_leagueConfigs[1], g_matchLists[1]), 0);
    g_slowEurobetB = true;
    prompt_.then(Answer::Ok);
    CompletionAnswers answers([](CompletamentoEvento* w) { Child<QPushButton>(w, "ignora")->click(); });
    CDialogCaricamentoQuoteInternet window;
    Child<QComboBox>(&window, "bookmaker")->setCurrentIndex(net::kEurobet);
    IncludeOnly(window, {0, 1});
    auto* carica = Child<QPushButton>(&window, "carica");
    carica->click();
    ASSERT_TRUE(WaitFor([] { return g_slowStarted.load(); }, 20000));
    carica->click();
    ASSERT_TRUE(WaitFor([&] { return window.Idle(); }, 20000));
    const std::string& log = window.LogText();
    EXPECT_NE(log.find("Caricamento eventi del campionato di Serie A concluso"), std::string::npos) << log;
    EXPECT_EQ(log.find("Caricamento eventi del campionato di Serie B concluso"), std::string::npos) << log;
    EXPECT_TRUE(EndsWith(log, "OPERAZIONE INTERROTTA.\r\r\n")) << log;
    EXPECT_TRUE(dialogs_.asked().empty());
    ExpectStored({{0, 0, 1, {1.85f, 3.2f, 4.1f, 1.2f, 1.3f, 1.7f}, "12.04.20:45"},
                  {0, 3, 4, {0, 0, 0, 1.4f, 1.25f, 1.5f}, "10.04.18:00"}},
                 log);
}
