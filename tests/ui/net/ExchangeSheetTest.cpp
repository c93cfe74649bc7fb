// The analysis exchange sheet against the local server: the chosen analyses go up in the
// upload's body, the best analysis comes back into the archive and the current analysis, OK
// appears after the completed exchange; the command puts every analysis and archive back when
// the sheet is cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "ExchangeServer.h"
#include "TestServer.h"
#include "analysis/Fixtures.h"
#include "common/Screenshot.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"
#include "propagation/ChangePropagation.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "net/NetSettingsFile.h"
#include "ui/net/CGestioneArchiviAnalisi.h"

namespace {

// Drives the exchange sheet through its child widgets, found by object name, against one HTTP
// server shared by the whole suite. Before each test, league 0 gets three seasons, two archived
// analyses and an untitled live one, and the program's HTTP client, clock and change propagation
// are set to the fixture's own objects. Exchange clicks the connection button and keeps the event
// loop turning until the page is idle, so later checks see settled state. This helper builds the
// inputs, which differ only in title and homeTotalMin; those two values tell a received analysis
// from a local one.
CAnalisi Analysis(const char* title, std::int16_t homeMin)
{
    CAnalisi a;
    a.formWindow = 2;
    // The server's analysis has -4 here, the local ones -3 and -2, so this one number shows where
    // an analysis came from.
    a.homeTotalMin = homeMin;
    a.homeTotalMax = 0;
    a.awayTotalMin = -2;
    a.awayTotalMax = 2;
    a.advanced.seasonsIncluded = 3;
    a.title = title;
    return a;
}

// Takes the place of the program's windows while an exchange announces its changes: the status bar
// call does nothing and a refresh is only counted.
class Quiet : public ChangePropagation {
public:
    void WriteStatusBar(int) override {}
    void RefreshOpenWindows() override { ++refreshes; }
    int refreshes = 0;
};

class ExchangeSheet : public ::testing::Test {
protected:
    // Runs once for the suite. The line is made by the program's own BestAnalysisLine for league
    // 0, so the test holds no copy of the text format, and the lambda captures it by value so as
    // not to depend on this local. "Grazie!" is the server's message, looked for later in the log.
    static void SetUpTestSuite()
    {
        const std::string line = net::BestAnalysisLine(0, Analysis("Dal_server", -4));
        server_ = new nettest::TestServer([line](httplib::Server& s, const std::string&) {
            nettest::ExchangeRoutes(s, {{"A", line}}, {}, "Grazie!");
        });
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        // The server outlives the single test, so what it recorded earlier is dropped first:
        // SendAndReceive reads requests[0] and the address test expects an empty list.
        server_->ClearRequests();
        std::vector<fixtures::Season> seasons;
        // Three seasons, as many as Analysis asks for in advanced.seasonsIncluded.
        for (int i = 0; i < 3; ++i) seasons.push_back(fixtures::RoundRobin(8, "1X2112X1X21", i));
        fixtures::SetLeague(0, seasons);
        CArchivio& archive = g_analysisArchives[0];
        for (const CAnalisi& a : {Analysis("Prima", -3), Analysis("Seconda", -2)}) {
            // Elements of a braced list are const; the copy gives ApplyAndMeasure an object it can
            // change, and the archive receives it after measuring.
            CAnalisi m = a;
            CAnalisi::ApplyAndMeasure(0, m);
            archive.analyses.push_back(m);
        }
        // Set after the loop, so it replaces whatever measuring may have left as the live
        // analysis. Its -3 must become -4 when the server's analysis is taken over.
        SetLiveAnalysis(0, Analysis("", -3));
        platform::setHttp(&client_);
        platform::setAppClock(&clock_);
        setChangePropagation(&quiet_);
        g_makerServerAddress = server_->Base();
        // The ampersand is there for the upload check: it has to be escaped in the body, where a
        // plain one separates the fields.
        g_authorName = "Anna & Co";
    }
    void TearDown() override
    {
        // quiet_ is a member and is destroyed after this method, so the global pointer is dropped
        // while the object still exists.
        setChangePropagation(nullptr);
        g_makerServerAddress.clear();
        g_authorName.clear();
    }
    template <typename T>
    static T* Child(QWidget* w, const char* name)
    {
        // The search goes through all descendants, so a page or the whole sheet can be passed. A
        // missing child is reported by name as a non-fatal failure, and the null pointer still
        // goes back to the caller.
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Clicks the button and waits up to 20 seconds. The wait processes events, which lets calls
    // queued for the window's thread run. A timeout is a fatal failure that leaves only this
    // helper; the calling test goes on to its own checks.
    static void Exchange(CGestioneArchiviAnalisi& s)
    {
        Child<QPushButton>(s.connessione(), "connessione")->click();
        ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.connessione()->Busy(); }, 20000));
        // Delivers what was still queued when the page stopped being busy, before the caller looks
        // at the widgets.
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the guard goes last, after the client, clock and
    // propagation object that SetUp installed globally.
    fixtures::GlobalsGuard guard_;
    static nettest::TestServer* server_;
    platform::CurlHttpClient client_;
    platform::testing::FakeClock clock_;
    Quiet quiet_;
};
nettest::TestServer* ExchangeSheet::server_ = nullptr;

// The settings file of `home` names `maker` as the maker's server.
void NetSettingsCheck(const std::filesystem::path& home, const std::string& maker)
{
    net::NetSettings read;
    std::string error;
    // A fatal failure here returns from this function only. Reading with the program's own loader
    // also shows that the written file is accepted.
    ASSERT_EQ(net::LoadNetSettingsFile(home / net::kNetSettingsFileName, read, error), net::NetSettingsLoad::Loaded)
        << error;
    EXPECT_EQ(read.makerServer, maker);
}

// Follows one complete exchange: the second archived analysis is chosen for sending, league 0 for
// receiving, then request, log, archive, live analysis and page state are compared with what went
// in.
TEST_F(ExchangeSheet, SendAndReceive)
{
    CGestioneArchiviAnalisi s;
    s.show();
    CDialogInvioAnalisi* invio = s.invio();
    EXPECT_EQ(Child<QLabel>(invio, "position")->text(), QStringLiteral("1 DI 2"));
    EXPECT_FALSE(Child<QPushButton>(invio, "previous")->isEnabled());
    Child<QPushButton>(invio, "next")->click();
    EXPECT_EQ(Child<QLabel>(invio, "position")->text(), QStringLiteral("2 DI 2"));
    EXPECT_FALSE(Child<QPushButton>(invio, "next")->isEnabled());
    EXPECT_EQ(Child<QLabel>(invio, "weights")->text(), QStringLiteral("100% - 100%"));
    Child<QPushButton>(invio, "aggiungi")->click();
    Child<QPushButton>(invio, "aggiungi")->click();  // twice: refused with a message
    EXPECT_EQ(guard_.prompt.texts().back(), "L'analisi selezionata e' gia' inserita nella lista di destra.");
    ASSERT_EQ(Child<QListWidget>(invio, "chosen")->count(), 1);
    // The number in the list counts from 1, so "n. 2" is analyses[1], the one put into the
    // expected body below.
    EXPECT_EQ(Child<QListWidget>(invio, "chosen")->item(0)->text(), QStringLiteral("Analisi n. 2 del campionato di Serie A"));
    QPixmap shot = s.grab();
    shot.save(QString::fromStdString((std::filesystem::temp_directory_path() / "pnv-exchange-invio.png").string()));

    // Serie A to receive.
    auto* excluded = Child<QListWidget>(s.ricezione(), "excluded");
    excluded->setCurrentRow(0);
    Child<QPushButton>(s.ricezione(), "aggiungi")->click();
    EXPECT_EQ(Child<QListWidget>(s.ricezione(), "included")->count(), 1);
    // The list and the flags go together: moving league 0 to the included side sets its flag to 1,
    // which is what the other tests set directly.
    EXPECT_EQ(s.ricezione()->flags[0], 1);

    // Built before the exchange because the received analysis goes in at index 0; afterwards
    // analyses[1] would no longer be "Seconda".
    const std::string body = net::BuildUploadBody({{0, g_analysisArchives[0].analyses[1]}}, "Anna & Co");
    Exchange(s);
    EXPECT_TRUE(s.okButton()->isEnabled());
    EXPECT_TRUE(s.cancelButton()->isEnabled());
    const QString log = Child<QPlainTextEdit>(s.connessione(), "log")->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Grazie!"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("OPERAZIONE CONCLUSA."))) << log.toStdString();
    const auto requests = server_->Requests();
    ASSERT_GE(requests.size(), 2u);
    // The recorded request is longer than its body, so only its tail, as long as the expected
    // body, is compared.
    EXPECT_EQ(requests[0].substr(requests[0].size() - body.size()), body);
    // Only the ampersand of "Anna & Co" is escaped, to %26; the spaces stay as they are.
    EXPECT_NE(body.find("&aut=Anna %26 Co"), std::string::npos);
    // Two local analyses plus the received one, which the next check finds in front.
    ASSERT_EQ(g_analysisArchives[0].GetCount(), 3);
    EXPECT_EQ(g_analysisArchives[0].analyses[0].title, "Dal_server");
    EXPECT_EQ(LiveAnalysis(0).homeTotalMin, -4);
    EXPECT_TRUE(s.connessione()->archivesChanged);
    EXPECT_TRUE(s.connessione()->currentChanged);
    // A completed exchange uses the choice up: the flag set to 1 above is back at 0.
    EXPECT_EQ(s.ricezione()->flags[0], 0);
    s.findChild<QTabWidget*>()->setCurrentIndex(2);
    shot = s.grab();
    shot.save(QString::fromStdString((std::filesystem::temp_directory_path() / "pnv-exchange-connessione.png").string()));

    // Back on "Invio Analisi" the choices are gone: the archive positions moved.
    s.findChild<QTabWidget*>()->setCurrentIndex(0);
    EXPECT_EQ(Child<QListWidget>(invio, "chosen")->count(), 0);
    EXPECT_EQ(Child<QLabel>(invio, "position")->text(), QStringLiteral("1 DI 3"));
}

TEST_F(ExchangeSheet, Picture)
{
    const std::optional<QString> shots = ScreenshotFolder();
    if (!shots) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR is not set";
    CGestioneArchiviAnalisi s;
    SaveScreenshot(&s, *shots, "CGestioneArchiviAnalisi-invio");
    s.findChild<QTabWidget*>()->setCurrentIndex(1);
    SaveScreenshot(&s, *shots, "CGestioneArchiviAnalisi-ricezione");
}

TEST_F(ExchangeSheet, CancelPutsEverythingBack)
{
    // Both are copies, not references, so the exchange can't change the values used for
    // comparison.
    const auto live = LiveAnalysis(0);
    const CArchivio archive = g_analysisArchives[0];
    bool exchanged = false;
    // The call that opens the sheet returns only when it is closed, so the user's steps are queued
    // first and run in the sheet's own event loop. A failed assertion leaves only the lambda.
    QTimer::singleShot(0, [&exchanged] {
        auto* s = qobject_cast<CGestioneArchiviAnalisi*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        s->ricezione()->flags[0] = 1;
        Exchange(*s);
        // Records that the archive really grew from 2 to 3. Without this the test would also pass
        // if nothing had been received and there was nothing to put back.
        exchanged = g_analysisArchives[0].GetCount() == 3;
        s->cancelButton()->click();
    });
    RunGestioneArchiviViaInternet(nullptr);
    EXPECT_TRUE(exchanged);
    EXPECT_EQ(LiveAnalysis(0), live);
    EXPECT_EQ(g_analysisArchives[0], archive);
}

TEST_F(ExchangeSheet, IgnoreDuringTheFiveSeconds)
{
    CGestioneArchiviAnalisi s;
    s.show();
    s.ricezione()->flags[0] = 1;
    QPushButton* button = Child<QPushButton>(s.connessione(), "connessione");
    // The decision waits on the program's clock: the user presses "&Ignora" meanwhile.
    clock_.onSleep([button](std::int64_t) {
        // The sleep happens off the window's thread. The blocking call runs the click in the
        // button's thread and holds the sleeper until it is done, so the choice is made before the
        // wait ends. Called from the button's own thread it would deadlock.
        QMetaObject::invokeMethod(button, [button] {
            // The same button also starts the connection, so it is pressed only while it offers to
            // ignore; a sleep at another moment must not trigger its other actions.
            if (button->text() == QStringLiteral("&Ignora")) button->click();
        }, Qt::BlockingQueuedConnection);
    });
    // The event loop turning in here is what serves the blocking click; without it the sleeper
    // would wait for ever.
    Exchange(s);
    const QString log = Child<QPlainTextEdit>(s.connessione(), "log")->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Analisi ignorata."))) << log.toStdString();
    EXPECT_EQ(g_analysisArchives[0].GetCount(), 2);
    EXPECT_EQ(button->text(), QStringLiteral("&Connessione"));
    // The hook holds a pointer to a button that dies with the sheet, while clock_ lives on in the
    // fixture.
    clock_.onSleep(nullptr);
}

TEST_F(ExchangeSheet, NotesAndParametersOfTheShownAnalysis)
{
    g_analysisArchives[0].analyses[0].description = "Note della prima";
    CGestioneArchiviAnalisi s;
    s.show();
    std::string shownTitle, shownDescription;
    // Queued before the click, which returns only after the dialog has closed; the captured locals
    // are therefore still alive when the lambda runs.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<CDialogDescrizioneAnalisi*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shownTitle = d->title;
        shownDescription = d->description;
        d->reject();
    });
    Child<QPushButton>(s.invio(), "note")->click();
    EXPECT_EQ(shownTitle, "Prima");
    EXPECT_EQ(shownDescription, "Note della prima");

    const auto live = LiveAnalysis(0);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* d = qobject_cast<CDialogParametriAvanzati*>(QApplication::activeModalWidget());
        shown = d != nullptr;
        // Closed with Accepted on purpose: even then the parameters of an archived analysis must
        // not reach the live one.
        if (d) d->done(QDialog::Accepted);
    });
    Child<QPushButton>(s.invio(), "next")->click();
    Child<QPushButton>(s.invio(), "punteggi")->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(LiveAnalysis(0), live);
    // The position counts from 0, so one press of "next" gives 1 for the second analysis.
    EXPECT_EQ(g_analysisArchives[0].position, 1);
}

// The connection page's address field is the program's setting of the maker's server: a
// refused address starts nothing and changes nothing; an accepted one (host:port, plain HTTP
// meant) is kept in the settings file and used.
TEST_F(ExchangeSheet, TheAddressFieldWritesTheProgramSetting)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path home =
        std::filesystem::path(::testing::TempDir()) / ("pnv-ui-exchange-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* old = std::getenv("PRONOVA_HOME");
    // Copied because a later setenv may invalidate the pointer from getenv. After this, `old` only
    // tells whether the variable was set at all, which decides between restoring and removing it.
    const std::string oldHome = old ? old : "";
    setenv("PRONOVA_HOME", home.c_str(), 1);
    const std::string before = g_makerServerAddress;
    CGestioneArchiviAnalisi s;
    s.show();
    auto* address = Child<QLineEdit>(s.connessione(), "address");
    EXPECT_EQ(address->text().toStdString(), before);

    // The space before the colon makes the address invalid. The button is clicked directly,
    // without Exchange, because the refusal must come at once and leave no work running.
    address->setText(QStringLiteral("127.0.0.1 :80"));
    Child<QPushButton>(s.connessione(), "connessione")->click();
    EXPECT_FALSE(s.connessione()->Busy());
    EXPECT_EQ(guard_.prompt.texts().back().rfind("L'indirizzo del server dei dati di Pronova non e' valido", 0), 0u);
    EXPECT_EQ(g_makerServerAddress, before);
    EXPECT_FALSE(std::filesystem::exists(home / net::kNetSettingsFileName));
    EXPECT_TRUE(server_->Requests().empty());

    // No scheme in front: the setting must keep the text as typed, and the request must still
    // reach the server.
    const std::string bare = "127.0.0.1:" + std::to_string(server_->Port());
    address->setText(QString::fromStdString(bare));
    Exchange(s);
    EXPECT_EQ(g_makerServerAddress, bare);
    NetSettingsCheck(home, bare);
    EXPECT_FALSE(server_->Requests().empty());
    if (old) setenv("PRONOVA_HOME", oldHome.c_str(), 1); else unsetenv("PRONOVA_HOME");
    std::filesystem::remove_all(home);
}

}  // namespace
