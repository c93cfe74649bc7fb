// The data-update window against the local update host: a complete run enables "&OK", which
// shows the match counts and replaces the leagues' matches; a damaged league file changes
// nothing and leaves the window open; the news are saved as text lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "ExchangeServer.h"
#include "TestServer.h"
#include "analysis/Fixtures.h"
#include "common/Screenshot.h"
#include "configfile/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "propagation/ChangePropagation.h"
#include "ui/net/CDialogAggiornamentoDatiInternet.h"

namespace {

// Ends each item of the news file. It is a one-character string so that it can be joined with +,
// and the cast is needed because 0xB0 does not fit a signed char.
const std::string kEnd(1, static_cast<char>(0xB0));
// The leading number counts groups of three values, and a "-1 -1 0" group counts too. Here 2 such
// groups and 5 others make 7.
const std::string kSerieA = "7 -1 -1 0 0 1 1 2 3 X 1 0 2 -1 -1 0 3 2 1 0 1 X\n";
const std::string kAustria = "3 -1 -1 0 1 0 2 0 1 1\n";

// Notes the order of the calls instead of doing the work. FitModel and WriteStatusBar leave no
// entry, so the expected lists below do not mention them.
class Recording : public ChangePropagation {
public:
    void ClearPoolsSystem(const std::string&) override { calls.push_back("pools"); }
    void ClearBettingData(const std::string&) override { calls.push_back("betting"); }
    void RecomputeArchive(int l) override { calls.push_back("archive " + std::to_string(l)); }
    FitOutcome FitModel(int) override { return FitOutcome::Fitted; }
    void WriteStatusBar(int) override {}
    void RefreshOpenWindows() override { calls.push_back("refresh"); }
    std::vector<std::string> calls;
};

class DataUpdateWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder "buono" is complete, while in "rotto" the Austrian file announces 3 groups
        // and holds only 2. The newline after the first date must not reach the log, where a full
        // stop follows the date directly.
        nettest::UpdateHosts hosts = {
            {"buono",
             {{"lastagg.txt", "15/05/2004\n"}, {"giornata.PNV.txt", kSerieA}, {"giornaAU.PNV.txt", kAustria},
              {"news8050.txt", "15/05/2004" + kEnd + "Prima" + kEnd + "Seconda" + kEnd + "coda"}}},
            {"rotto", {{"lastagg.txt", "15/05/2004"}, {"giornata.PNV.txt", kSerieA}, {"giornaAU.PNV.txt", "3 -1 -1 0 7 0 1"}}},
        };
        // One server serves the whole suite, held by a static pointer because googletest builds a
        // new fixture object for each test. The routes capture hosts by value, since the local map
        // is gone when this function returns.
        server_ = new nettest::TestServer(
            [hosts](httplib::Server& s, const std::string&) { nettest::ExchangeRoutes(s, {}, hosts); });
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        fixtures::SetLeague(0, {fixtures::RoundRobin(4, "1X2"), fixtures::RoundRobin(4, "1X2")});
        fixtures::SetLeague(4, {fixtures::RoundRobin(2, "1")});
        platform::setHttp(&client_);
        platform::setAppClock(&clock_);
        platform::setFileDialogs(&files_);
        setChangePropagation(&rec_);
        // Only leagues 0 and 4 are chosen, the two filled above; the other entries stay 0.
        chosen_[0] = chosen_[4] = 1;
    }
    // Takes the recorder out before rec_ is destroyed, so the global does not keep pointing at a
    // dead object.
    void TearDown() override { setChangePropagation(nullptr); }

    template <typename T>
    T* Child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Starts the run and waits for its end.
    void RunUpdate(CDialogAggiornamentoDatiInternet& d, const std::string& folder)
    {
        // The address ends with a slash because file names are appended to it as they are, for
        // example "lastagg.txt".
        Child<QLineEdit>(&d, "address")->setText(QString::fromStdString(server_->Base() + "/" + folder + "/"));
        Child<QPushButton>(&d, "aggiorna")->click();
        ASSERT_TRUE(QTest::qWaitFor([&d] { return !d.Running(); }, 20000));
        // Delivers what is still queued when the run ends, so the tests see the window in its
        // final state.
        QApplication::processEvents();
    }

    // Being the first member, it is built before the others and destroyed after them. Its prompt
    // also holds the scripted answers and the texts shown to the user.
    fixtures::GlobalsGuard guard_;
    static nettest::TestServer* server_;
    platform::CurlHttpClient client_;
    platform::testing::FakeClock clock_;
    platform::testing::ScriptedFileDialogs files_;
    Recording rec_;
    std::array<std::int32_t, kLeagueCount> chosen_{};
};
nettest::TestServer* DataUpdateWindow::server_ = nullptr;

TEST_F(DataUpdateWindow, ACompleteRunThenOkReplacesTheMatches)
{
    CDialogAggiornamentoDatiInternet d(chosen_);
    d.show();
    EXPECT_FALSE(Child<QPushButton>(&d, "ok")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&d, "salvaNews")->isEnabled());
    RunUpdate(d, "buono");
    const QString log = Child<QPlainTextEdit>(&d, "log")->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("E' disponibile l'Aggiornamento datato: 15/05/2004.")));
    EXPECT_TRUE(log.contains(QStringLiteral("AGGIORNAMENTO CONCLUSO.")));
    EXPECT_FALSE(log.contains(QStringLiteral("\r")));
    EXPECT_TRUE(Child<QPushButton>(&d, "ok")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&d, "salvaNews")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(&d, "aggiorna")->text(), QStringLiteral("&Aggiorna"));
    // Each 0xB0 has become a line end. "coda" has no terminator after it and is dropped.
    EXPECT_EQ(d.NewsText(), "15/05/2004\nPrima\nSeconda\n");
    QPixmap shot = d.grab();
    shot.save(QString::fromStdString((std::filesystem::temp_directory_path() / "pnv-data-update-window.png").string()));

    // The news saved as text.
    const auto path = std::filesystem::temp_directory_path() / "pnv-news-test.txt";
    // The answer must be queued before the click, because the click itself asks for the file name.
    files_.thenChoose(path.string());
    Child<QPushButton>(&d, "salvaNews")->click();
    std::ifstream in(path);
    // The extra parentheses keep this from being parsed as a function declaration; the empty
    // braces stand for the end-of-stream iterator.
    std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved, "15/05/2004\nPrima\nSeconda\n");
    ASSERT_EQ(files_.asked().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the suggested
    // name begins with "News ".
    EXPECT_EQ(files_.asked()[0].options.fileName.rfind("News ", 0), 0u);
    std::filesystem::remove(path);

    // OK shows the counts, then replaces the matches of both leagues.
    guard_.prompt.then(platform::Answer::Yes);
    Child<QPushButton>(&d, "ok")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_FALSE(guard_.prompt.texts().empty());
    // Both figures count stored groups, including the "-1 -1 0" ones, which is why 7 equals the
    // leading number of the downloaded file.
    EXPECT_NE(guard_.prompt.texts().back().find("Serie A: 26 partite prima, 7 dopo l'aggiornamento"), std::string::npos)
        << guard_.prompt.texts().back();
    // The written form puts a space after every value, the last included, so it differs from the
    // downloaded text only in its ending.
    EXPECT_EQ(WriteMatches(g_matchLists[0]), "7 -1 -1 0 0 1 1 2 3 X 1 0 2 -1 -1 0 3 2 1 0 1 X ");
    EXPECT_EQ(g_matchLists[4].Size(), 3u);
    EXPECT_EQ(g_updateServerAddress, server_->Base() + "/buono/");
    // Each league goes through its whole sequence before the next begins, with league 0 ahead of
    // league 4.
    EXPECT_EQ(rec_.calls, (std::vector<std::string>{"pools", "betting", "archive 0", "refresh", "pools", "betting",
                                                     "archive 4", "refresh"}));
}

TEST_F(DataUpdateWindow, ADamagedFileChangesNothing)
{
    const std::string before = WriteMatches(g_matchLists[0]) + WriteMatches(g_matchLists[4]);
    CDialogAggiornamentoDatiInternet d(chosen_);
    d.show();
    RunUpdate(d, "rotto");
    // The button is enabled although one file is damaged: the run only fetches the files, and the
    // damage comes to light when OK is clicked.
    ASSERT_TRUE(Child<QPushButton>(&d, "ok")->isEnabled());
    Child<QPushButton>(&d, "ok")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Serie A's file is the same good one as in the complete run, yet its matches stay too. One
    // bad league holds back the whole update.
    EXPECT_EQ(WriteMatches(g_matchLists[0]) + WriteMatches(g_matchLists[4]), before);
    ASSERT_FALSE(guard_.prompt.texts().empty());
    EXPECT_NE(guard_.prompt.texts().back().find("Austria"), std::string::npos);
    // A new run is needed before OK can be tried again, while the window can still be cancelled.
    EXPECT_FALSE(Child<QPushButton>(&d, "ok")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&d, "cancella")->isEnabled());
    EXPECT_TRUE(rec_.calls.empty());
}

TEST_F(DataUpdateWindow, AnUnreachableServerIsNamed)
{
    CDialogAggiornamentoDatiInternet d(chosen_);
    d.show();
    // Nothing listens on this port, so the connection itself fails. RunUpdate is not used because
    // it always builds its address from the running server.
    const std::string address = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/pnv/";
    Child<QLineEdit>(&d, "address")->setText(QString::fromStdString(address));
    Child<QPushButton>(&d, "aggiorna")->click();
    ASSERT_TRUE(QTest::qWaitFor([&d] { return !d.Running(); }, 20000));
    QApplication::processEvents();
    EXPECT_FALSE(Child<QPushButton>(&d, "ok")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&d, "aggiorna")->isEnabled());
    const QString log = Child<QPlainTextEdit>(&d, "log")->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.")));
    // The message must name the full address of the first file requested, not just the folder
    // typed in.
    EXPECT_TRUE(log.contains(QString::fromStdString("Impossibile collegarsi a " + address +
                                                    "lastagg.txt: il server non e' raggiungibile o rifiuta la "
                                                    "connessione")))
        << log.toStdString();
    if (const std::optional<QString> shots = ScreenshotFolder())
        SaveScreenshot(&d, *shots, "aggiornamento-irraggiungibile");
}

TEST_F(DataUpdateWindow, AMissingUpdateDateEndsIdle)
{
    CDialogAggiornamentoDatiInternet d(chosen_);
    d.show();
    // No such folder is among the hosts, so the server answers but has no date file to give. The
    // log carries the same general line as for an unreachable server, and the window is ready for
    // another try.
    RunUpdate(d, "nessuno");
    EXPECT_FALSE(Child<QPushButton>(&d, "ok")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&d, "cancella")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&d, "aggiorna")->isEnabled());
    EXPECT_TRUE(Child<QPlainTextEdit>(&d, "log")->toPlainText().contains(
        QStringLiteral("Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.")));
}

}  // namespace
