// Whole downloads of GLOBET (with and without the login over a verified secure connection),
// BETZONE, BETANDWIN and EUROBET against the local test servers: list files, pages, the events
// files, the saved pages, the log and the requests as sent.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "BookmakerFixtures.h"
#include "BookmakerServers.h"
#include "TestServer.h"
#include "net/BetandwinReader.h"
#include "net/BetzoneReader.h"
#include "net/EurobetReader.h"
#include "net/EventsFile.h"
#include "net/GlobetReader.h"
#include "platform/curl/CurlHttpClient.h"

using namespace net;
using nettest::TestServer;
namespace fs = std::filesystem;

namespace {

const char* const kPassword = nettest::kGlobetPassword;
const char* const kCookie = nettest::kGlobetCookie;
using nettest::g_login;
using nettest::g_loginBase;

// Two servers are shared by the suite, one plain for the pages and one over TLS for the login.
// Each test has its own client, log, settings and page folder, and the records of both servers are
// emptied before it starts.
class BookmakerDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both spellings are set because programs differ in the one they read. A proxy configured
        // on the machine would otherwise be asked for the local addresses, and the recorded
        // requests would not match.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        tls_ = new nettest::TlsLoginServer;
        // A failed assertion leaves this method before server_ is made; the teardown still works,
        // as deleting a null pointer does nothing.
        ASSERT_TRUE(tls_->Ok()) << "openssl could not make the test certificate";
        caFile_ = tls_->CaFile();
        server_ = new TestServer(nettest::BookmakerRoutes);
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
        server_->ClearRequests();
        g_login.Clear();
        // The process id keeps apart the folders of test processes that run at the same time.
        folder_ = fs::path(::testing::TempDir()) / ("pnv-net-books-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The certificate file lets the client verify the login server, whose certificate no
        // public authority has signed.
        settings_ = NetSettings{server_->Base(), "", caFile_};
        control_.log = [this](const std::string& line) { log_.push_back(line); };
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a list.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(folder_)) files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }
    // The request head as it must be sent, up to its last header but without the closing blank
    // line. The caller adds either a cookie line and the blank line or the blank line alone, so
    // the comparison also proves that no other header is present.
    std::string Get(const std::string& path) const
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server_->Port()) +
               "\r\nAccept: text/*\r\nUser-Agent: Quote\r\n";
    }
    // Builds the expected closing part of an events file from the leagues that have entries; those
    // not named stay empty but still take part, as the trailer covers kLeagueCount leagues.
    static std::string Trailer(const std::vector<std::pair<int, std::vector<int>>>& rows)
    {
        std::array<std::vector<int>, kLeagueCount> t;
        for (const auto& [l, v] : rows) t[static_cast<std::size_t>(l)] = v;
        return net::Trailer(t);
    }

    static TestServer* server_;
    static nettest::TlsLoginServer* tls_;
    static std::string caFile_;
    platform::CurlHttpClient client_;
    NetSettings settings_;
    DownloadControl control_;
    std::vector<std::string> log_;
    std::string events_;
    fs::path folder_;
};

TestServer* BookmakerDownloadTest::server_ = nullptr;
nettest::TlsLoginServer* BookmakerDownloadTest::tls_ = nullptr;
std::string BookmakerDownloadTest::caFile_;

// One character per league, in league order; here only the first two, Serie A and Serie B, are
// chosen.
const std::string kSerieAB = "11" + std::string(kLeagueCount - 2, '0');

// After the mark -2 come the league, the home and the away team, six odds and the date. A team of
// -1 is one that was not recognised, and an odd of 0 is one that is missing.
const std::string kGlobetSerieA =
    "-2 0 0 1 1.850000 3.200000 4.100000 1.200000 1.300000 1.700000 13/04/2004-20:45\n"
    "-2 0 2 -1 1.500000 0.000000 5.000000 0.000000 0.000000 0.000000 14/04/2004-15:00\n"
    "-2 0 3 4 2.100000 3.000000 3.300000 1.250000 1.350000 1.600000 15/04/2004-18:00\n";

}  // namespace

TEST_F(BookmakerDownloadTest, GlobetWithLogin)
{
    // A page left by an earlier download; the file list at the end shows that it was removed.
    std::ofstream(folder_ / "vecchia.htm") << "x";
    GlobetOptions options;
    // Counts the questions to the user: one login must serve both leagues.
    int asked = 0;
    options.askAccess = [&](GlobetCredentials& c) {
        ++asked;
        c.login.Assign("mario rossi");
        c.password.Assign(kPassword);
        return true;
    };
    ASSERT_EQ(BuildEventsFileGlobet(client_, settings_, kSerieAB, control_, folder_, options, events_), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(events_, kGlobetSerieA +
                           "-2 1 0 1 2.000000 3.000000 3.500000 1.200000 1.300000 1.600000 17/04/2004-16:00\n" +
                           Trailer({{0, {2, 5}}}));
    EXPECT_EQ(log_, (std::vector<std::string>{"Analisi quote del campionato di Serie A...", "Eventi Trovati:3",
                                              "Analisi quote del campionato di Serie B...", "Eventi Trovati:1"}));
    // The login form, percent-encoded, over the secure connection only.
    {
        // The login server writes these records on its own thread, so they are read under its
        // mutex. The inner block releases it before the rest of the test.
        std::lock_guard<std::mutex> lock(g_login.mutex);
        EXPECT_EQ(g_login.bodies,
                  std::vector<std::string>{"azione=entra&utente=mario%20rossi&parola=p%26w%3D%25%C3%A8%20segreta"});
        EXPECT_EQ(g_login.heads, std::vector<std::string>{"application/x-www-form-urlencoded|Quote|text/*"});
    }
    // The login cookie goes with the pages and the logout; the password goes nowhere else.
    const std::vector<std::string> sent = server_->Requests();
    // One request comes before the pages, then follow the two pages and the logout. The login is
    // not among them, as it went to the other server.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], Get("/globet/serieA.htm") + "Cookie: " + kCookie + "\r\n\r\n");
    EXPECT_EQ(sent[2], Get("/globet/serieB.htm") + "Cookie: " + kCookie + "\r\n\r\n");
    EXPECT_EQ(sent[3], Get("/globet/esci.htm") + "Cookie: " + kCookie + "\r\n\r\n");
    // This ending of the password has only plain letters, so percent-encoding leaves it unchanged
    // and the search finds a leak in either form.
    for (const auto& r : sent) EXPECT_EQ(r.find("segreta"), std::string::npos);
    for (const auto& l : log_) EXPECT_EQ(l.find("segreta"), std::string::npos);
    // The pages are kept as received; no login answer is kept.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Serie A.htm", "Serie B.htm"}));
    // Opened as binary so that the line ends are compared as received, without any conversion.
    std::ifstream in(folder_ / "Serie A.htm", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              nettest::GlobetSerieAPage());
}

TEST_F(BookmakerDownloadTest, GlobetWithoutLogin)
{
    struct Case {
        const char* what;
        bool accept;
        bool trustServer;
        std::size_t loginsSeen;
    };
    // In the first case the user declines; in the second no certificate file is given, so the
    // secure connection cannot be verified. In both the login server must see no form, and the
    // download goes on without the login.
    for (const Case& c : {Case{"declined", false, true, 0}, Case{"server not trusted", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        // Both cases run within one test, so SetUp does not clean up between them.
        server_->ClearRequests();
        log_.clear();
        settings_.caFile = c.trustServer ? caFile_ : "";
        GlobetOptions options;
        // The credentials are filled in even when the answer is no, so a login sent in spite of
        // the refusal would be seen.
        options.askAccess = [&](GlobetCredentials& cr) {
            cr.login.Assign("mario");
            cr.password.Assign(kPassword);
            return c.accept;
        };
        ASSERT_EQ(BuildEventsFileGlobet(client_, settings_, kSerieAB, control_, folder_, options, events_), 1);
        // Only what GLOBET publishes freely; no logout.
        EXPECT_EQ(events_, kGlobetSerieA + Trailer({{0, {2, 5}}}));
        EXPECT_EQ(log_.back(), "Eventi Trovati:0");
        const std::vector<std::string> sent = server_->Requests();
        ASSERT_EQ(sent.size(), 3u);
        // The blank line follows the usual headers directly, which shows that no cookie was sent.
        EXPECT_EQ(sent[2], Get("/globet/serieB.htm") + "\r\n");
        std::lock_guard<std::mutex> lock(g_login.mutex);
        EXPECT_EQ(g_login.bodies.size(), c.loginsSeen);
    }
}

TEST_F(BookmakerDownloadTest, GlobetLoginRefusesWhatIsNotSent)
{
    // LoginGlobet is called directly with list values made by hand, to reach addresses and sizes
    // that the served list does not contain. The body is built as head, login, middle, password.
    GlobetListValues v;
    v.loginFormHead = "utente=";
    v.loginFormMiddle = "&parola=";
    GlobetCredentials c;
    c.login.Assign("mario");
    c.password.Assign(kPassword);
    // A login address over plain HTTP, or one that does not split, gets nothing.
    for (const std::string& address : {server_->Base() + "/login", std::string("login")}) {
        v.loginAddress = address;
        EXPECT_EQ(LoginGlobet(client_, settings_, v, c, control_), -3) << address;
    }
    // A body beyond the form's size.
    v.loginAddress = g_loginBase + "/login";
    // Each ampersand becomes three characters, so the password alone takes 600 once encoded. The
    // size that matters is that of the encoded body, not of the text typed.
    c.password.Assign(std::string(200, '&'));
    EXPECT_EQ(LoginGlobet(client_, settings_, v, c, control_), -3);
    // All three refusals happen before anything is sent; neither server has received a request.
    EXPECT_TRUE(server_->Requests().empty());
    std::lock_guard<std::mutex> lock(g_login.mutex);
    EXPECT_TRUE(g_login.bodies.empty());
}

TEST_F(BookmakerDownloadTest, Betzone)
{
    // This bookmaker has one page for all leagues, hence one saved page and two requests in all.
    // Its lines carry three odds rather than six.
    ASSERT_EQ(BuildEventsFileBetzone(client_, settings_, kSerieAB, control_, folder_, events_), 1);
    EXPECT_EQ(events_,
              "-2 0 0 1 1.900000 3.100000 4.000000 17/04/2004-15:00\n"
              "-2 0 2 -1 2.500000 3.200000 2.800000 17/04/2004-20:45\n"
              "-2 0 3 4 1.700000 3.400000 5.000000 18/04/2004-18:30\n"
              "-2 0 5 -1 2.000000 3.000000 3.500000 18/04/2004-19:00\n"
              "-2 1 1 0 2.000000 3.000000 4.000000 18/04/2004-19:15\n" +
                  Trailer({{0, {2, 5}}}));
    EXPECT_EQ(Files(), std::vector<std::string>{"Tutte.htm"});
    const std::vector<std::string> sent = server_->Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], Get("/betzone/tutte.asp") + "\r\n");

    // Serie B left out: its match is not recognised.
    ASSERT_EQ(BuildEventsFileBetzone(client_, settings_, "1" + std::string(kLeagueCount - 1, '0'), control_, folder_,
                                     events_),
              1);
    EXPECT_EQ(events_.find("-2 1 "), std::string::npos);
}

TEST_F(BookmakerDownloadTest, Betandwin)
{
    ASSERT_EQ(BuildEventsFileBetandwin(client_, settings_, kSerieAB, control_, folder_, events_), 1);
    // A missing odd is written as 0.0, a present one with six decimals. The trailer follows the
    // order of the lines: 2 and 3 have an unrecognised opponent, while 4 and 5 are both known but
    // have no odds.
    EXPECT_EQ(events_,
              "-2 0 0 1 1.900000 3.100000 4.000000 1.250000 0.0 1.350000 17.04.2004-15:00\n"
              "-2 0 2 -1 1.500000 3.800000 6.000000 0.0 0.0 0.0 17.04.2004-18:00\n"
              "-2 0 4 5 0.0 0.0 0.0 0.0 0.0 0.0 18.04.2004-20:45\n"
              "-2 0 3 -1 3.100000 0.0 0.0 0.0 0.0 0.0 18.04.2004-20:45\n" +
                  Trailer({{0, {2, 4, 5, 3}}}));
    // Serie B's page is refused.
    EXPECT_EQ(log_, (std::vector<std::string>{"Analisi quote del campionato di Serie A...", "Eventi Trovati:4",
                                              "Analisi quote del campionato di Serie B...", "Nessun evento"}));
    EXPECT_EQ(Files(), std::vector<std::string>{"Serie A.htm"});

    // The worker reads every line back: one complete event, three to complete.
    TeamCounts counts;
    // The reader gets the number of teams in each league: six in Serie A, which covers the numbers
    // 0 to 5 used above, and two in Serie B.
    counts.fill(0);
    counts[0] = 6;
    counts[1] = 2;
    const EventsFileReading r = ReadEventsText(events_, EventLineLayout::SixOdds, counts);
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(r.events[0].Incomplete());
    // The first event lacks the middle double-chance odd and still counts as complete, so that odd
    // alone is not required. The third has both teams but no odds and is incomplete.
    EXPECT_EQ(r.events[0].odds[4], 0.0f);
    EXPECT_TRUE(r.events[2].Incomplete());
}

TEST_F(BookmakerDownloadTest, EurobetLeagueWithItsDoubleChances)
{
    TeamCounts counts;
    counts.fill(6);
    std::vector<EventoScaricato> rows;
    // This call returns rows in memory and reads two pages, one with the 1-X-2 odds and one with
    // the double chances.
    ASSERT_EQ(DownloadEurobetLeague(client_, settings_, 0, counts, control_, folder_, rows), 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"Analisi quote ('1'-'X'-'2') del campionato di Serie A...",
                                              "Analisi quote ('1X'-'12'-'X2') del campionato di Serie A..."}));
    // The first match is on both pages and its odds are merged into one row. The second has no
    // double chances, and the third is found on the double-chance page alone, so its first three
    // odds stay 0.
    const std::vector<EventoScaricato> want = {
        {0, 0, 1, {1.85f, 3.2f, 4.1f, 1.2f, 1.3f, 1.7f}, "12.04.20:45"},
        {0, 2, -1, {1.5f, 0.0f, 5.0f, 0, 0, 0}, "11.04.15:00"},
        {0, 3, 4, {0, 0, 0, 1.4f, 1.25f, 1.5f}, "10.04.18:00"},
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Serie A-1-X-2.htm", "Serie A-1X-12-X2.htm"}));

    // The events file of the 1-X-2 call, with its trailer.
    ASSERT_EQ(BuildEventsFileEurobet(client_, settings_, "0000", control_, folder_, events_), 1);
    EXPECT_EQ(events_,
              "-2 0 1 1.850000 3.200000 4.100000 12.04.20:45\n"
              "-2 2 -1 1.500000 0.000000 5.000000 11.04.15:00\n\n-3\n1\n2\n");
}

TEST_F(BookmakerDownloadTest, EurobetGroupsAndFailures)
{
    // Serie C2: group B's page fails; its code follows the entries of A and C.
    ASSERT_EQ(BuildEventsFileEurobet(client_, settings_, "0003", control_, folder_, events_), 1);
    EXPECT_EQ(events_,
              "-2 0 -1 2.100000 3.000000 3.200000 2.05.16:00\n\n"
              "-2 2 -1 1.900000 3.100000 3.800000 2.05.16:00\n\n"
              "-3\n3\n0\n2\n98\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Serie C2-1-X-2-GironeA.htm", "Serie C2-1-X-2-GironeC.htm"}));

    // Failures are told in the text of the events file, in a block that starts with -1, while the
    // return value stays 1. A caller that checks the return value alone would take them for a
    // success.
    struct Case {
        const char* code;
        std::string events;
    };
    const std::string down = std::string("-1\n") + kServiceDownText;
    for (const Case& c : {
             // The double-chance pages of Serie C2 do not exist (404 pages without events).
             Case{"1003", "\n\n\n-1\nNon sono state trovate Quote per: '1X'-'12'-'X2'\n"},
             Case{"0002", down + " (200)\n"},  // Serie C1's list file is missing
             Case{"0005", down + " (600)\n"},  // and so is Belgio's
             Case{"0042", down + " (600)\n"},  // no list file for that code
             Case{"00", down + " (600)\n"},
         }) {
        ASSERT_EQ(BuildEventsFileEurobet(client_, settings_, c.code, control_, folder_, events_), 1) << c.code;
        EXPECT_EQ(events_, c.events) << c.code;
    }
}

TEST_F(BookmakerDownloadTest, StopAndUnsetServer)
{
    // Already raised before the first call, so each download must look at it before sending
    // anything; the empty request list below confirms this.
    std::atomic<bool> stop{true};
    control_.stop = &stop;
    GlobetOptions none;
    EXPECT_EQ(BuildEventsFileGlobet(client_, settings_, kSerieAB, control_, folder_, none, events_), -2);
    EXPECT_EQ(BuildEventsFileBetzone(client_, settings_, kSerieAB, control_, folder_, events_), -2);
    EXPECT_EQ(BuildEventsFileBetandwin(client_, settings_, kSerieAB, control_, folder_, events_), -2);
    EXPECT_EQ(BuildEventsFileEurobet(client_, settings_, "0000", control_, folder_, events_), -2);
    TeamCounts counts;
    counts.fill(6);
    std::vector<EventoScaricato> rows;
    EXPECT_EQ(DownloadEurobetLeague(client_, settings_, 0, counts, control_, folder_, rows), -2);
    EXPECT_TRUE(server_->Requests().empty());

    // A stop after the first league's page: the second is not requested.
    stop = false;
    // The log line is used as a fixed point in the download, so the stop falls at the same place
    // in every run, with no second thread. The next check of the flag comes before Serie B's page.
    control_.log = [&](const std::string& line) {
        if (line == "Eventi Trovati:4") stop = true;
    };
    EXPECT_EQ(BuildEventsFileBetandwin(client_, settings_, kSerieAB, control_, folder_, events_), -2);
    // The events already read from the first league are discarded; a stopped download hands over
    // no partial file.
    EXPECT_EQ(events_, "");
    EXPECT_EQ(server_->Requests().size(), 2u);

    // GLOBET stopped after its login and first league: no second page, no logout.
    server_->ClearRequests();
    stop = false;
    control_.log = [&](const std::string& line) {
        if (line == "Eventi Trovati:3") stop = true;
    };
    GlobetOptions login;
    login.askAccess = [](GlobetCredentials& c) {
        c.login.Assign("mario");
        c.password.Assign(kPassword);
        return true;
    };
    EXPECT_EQ(BuildEventsFileGlobet(client_, settings_, kSerieAB, control_, folder_, login, events_), -2);
    EXPECT_EQ(events_, "");
    const std::vector<std::string> sent = server_->Requests();
    ASSERT_EQ(sent.size(), 2u);
    // The first 27 characters are enough to name the page; the cookie line is checked by the full
    // login test.
    EXPECT_EQ(sent[1].substr(0, 27), "GET /globet/serieA.htm HTTP");
    {
        std::lock_guard<std::mutex> lock(g_login.mutex);
        // The login did take place before the stop, so the missing second page and logout are due
        // to the stop and not to a refused login.
        EXPECT_EQ(g_login.bodies.size(), 1u);
    }

    // Must be lowered again, or the next call would return -2 before it looked at the server's
    // address.
    stop = false;
    settings_.makerServer.clear();
    // An unset server counts as a finished download: the result is 1 and the explanation stands in
    // the events text, as with the other failures.
    EXPECT_EQ(BuildEventsFileBetzone(client_, settings_, kSerieAB, control_, folder_, events_), 1);
    EXPECT_EQ(events_, ErrorBlock(kMakerServerUnsetText));
}
