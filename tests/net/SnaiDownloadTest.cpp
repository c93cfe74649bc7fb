// A whole SNAI download against the local test server: list file, schedule page, league pages
// and one form per event id, down to the events file, the saved answers and the log; then the
// failures that end a download early, and the stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "SnaiFixture.h"
#include "TestServer.h"
#include "net/EventsFile.h"
#include "net/SnaiReader.h"
#include "platform/curl/CurlHttpClient.h"

using namespace net;
using nettest::TestServer;
namespace fs = std::filesystem;

namespace {

// What the fixture server does with the schedule page and the list file.
struct Behaviour {
    std::mutex mutex;
    int scheduleStatus = 200;
    bool listMissing = false;
};
Behaviour g_behaviour;

std::string Field(const std::string& body, const std::string& name)
{
    const std::string key = name + "=";
    std::size_t p = 0;
    while ((p = body.find(key, p)) != std::string::npos) {
        if (p == 0 || body[p - 1] == '&') {
            const std::size_t e = body.find('&', p);
            return body.substr(p + key.size(), e == std::string::npos ? std::string::npos : e - p - key.size());
        }
        ++p;
    }
    return "?";
}

void Routes(httplib::Server& s, const std::string& base)
{
    s.Get("/Squadre/SqS7040.txt", [base](const httplib::Request&, httplib::Response& rs) {
        std::lock_guard<std::mutex> lock(g_behaviour.mutex);
        if (g_behaviour.listMissing) {
            rs.status = 404;
            rs.set_content("<html>Not Found</html>", "text/html");
            return;
        }
        rs.set_content(nettest::SnaiListFile(base), "text/plain");
    });
    s.Get("/palinsesto.htm", [](const httplib::Request&, httplib::Response& rs) {
        std::lock_guard<std::mutex> lock(g_behaviour.mutex);
        rs.status = g_behaviour.scheduleStatus;
        rs.set_content(nettest::SnaiSchedulePage(), "text/html");
    });
    s.Get("/lista/77/A1234.htm", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(nettest::SnaiLeaguePage({501, 502, 503, 504}), "text/html");
    });
    s.Get("/lista/77/B55.htm", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(nettest::SnaiLeaguePage({601}), "text/html");
    });
    // The odds servlet checks the form and answers per event id; 601 is refused.
    s.Post("/quote/servlet/quote.Shopping", [](const httplib::Request& rq, httplib::Response& rs) {
        const std::string id = Field(rq.body, "vai");
        const bool serieA = id.size() == 3 && id[0] == '5';
        const std::string want = "palinsesto=77&manifestazione=" + std::string(serieA ? "1234" : "55") +
                                 "&tot_avvenimenti=" + (serieA ? "4" : "1") + "&vai=" + id + "&scommessa_" + id + "=1X2";
        if (rq.body != want || rq.get_header_value("Content-Type") != "application/x-www-form-urlencoded") {
            rs.status = 400;
            rs.set_content("modulo errato", "text/html");
            return;
        }
        const auto answers = nettest::SnaiAnswers();
        const auto it = answers.find(std::atoi(id.c_str()));
        if (it == answers.end()) {
            rs.status = 401;
            rs.set_content("non autorizzato", "text/html");
            return;
        }
        rs.set_content(it->second, "text/html");
    });
}

class SnaiDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        server_ = new TestServer(Routes);
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        server_->ClearRequests();
        {
            std::lock_guard<std::mutex> lock(g_behaviour.mutex);
            g_behaviour.scheduleStatus = 200;
            g_behaviour.listMissing = false;
        }
        folder_ = fs::path(::testing::TempDir()) / ("pnv-net-snai-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        settings_ = NetSettings{server_->Base(), server_->Base(), ""};
        control_.log = [this](const std::string& line) { log_.push_back(line); };
    }
    void TearDown() override { fs::remove_all(folder_); }

    int Run(const std::string& included)
    {
        return BuildEventsFileSnai(client_, settings_, included, control_, folder_, events_);
    }
    static std::string Trailer0() { return " -3\n" + std::string() + [] {
        std::string s;
        for (int l = 0; l < kLeagueCount; ++l) s += "0\n";
        return s + "\n";
    }(); }

    static TestServer* server_;
    platform::CurlHttpClient client_;
    NetSettings settings_;
    DownloadControl control_;
    std::vector<std::string> log_;
    std::string events_;
    fs::path folder_;
};

TestServer* SnaiDownloadTest::server_ = nullptr;

const std::string kSerieAB = "11" + std::string(kLeagueCount - 2, '0');

}  // namespace

TEST_F(SnaiDownloadTest, WholeDownload)
{
    std::ofstream(folder_ / "vecchia.htm") << "x";
    std::ofstream(folder_ / "note.txt") << "x";

    std::vector<std::pair<int, int>> progress;
    control_.progress = [&](int done, int total) { progress.emplace_back(done, total); };
    ASSERT_EQ(Run(kSerieAB), 1);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(events_,
              "-2 0 0 1 2.100000 3.200000 3.400000 (12/03-20:45)\n"
              "-2 0 2 3 1.450000 4.000000 6.500000 (13/03-15:00).(Min.Tripla)\n"
              "-2 0 4 -1 1.800000 3.300000 4.200000 (14/03-18:00)\n"
              "-2 0 5 -1 0.000000 0.000000 0.000000 (gg/mm-hh:mm)\n" +
                  Trailer0());
    EXPECT_EQ(log_, (std::vector<std::string>{"Analisi quote del campionato di Serie A...", "Eventi Trovati:4",
                                              "Analisi quote del campionato di Serie B...", "Eventi Trovati:0"}));

    // The answers are saved as received; the old pages are gone, other files stay.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder_)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Serie A-juventus.htm", "Serie A-lazio.htm", "Serie A-milan.htm",
                                               "Serie A-roma.htm", "note.txt"}));
    std::ifstream in(folder_ / "Serie A-juventus.htm", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, nettest::SnaiAnswers().at(502));

    // The requests as sent: list file, schedule, two league pages, five forms.
    const std::vector<std::string> sent = server_->Requests();
    ASSERT_EQ(sent.size(), 9u);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server_->Port()) + "\r\n";
    EXPECT_EQ(sent[0], "GET /Squadre/SqS7040.txt HTTP/1.1\r\n" + host + "Accept: */*\r\n\r\n");
    EXPECT_EQ(sent[1], "GET /palinsesto.htm HTTP/1.1\r\n" + host + "Accept: text/*\r\nUser-Agent: Quote\r\n\r\n");
    EXPECT_EQ(sent[2], "GET /lista/77/A1234.htm HTTP/1.1\r\n" + host + "Accept: text/*\r\nUser-Agent: Quote\r\n\r\n");
    EXPECT_EQ(sent[3], "GET /lista/77/B55.htm HTTP/1.1\r\n" + host + "Accept: text/*\r\nUser-Agent: Quote\r\n\r\n");
    const std::string body = "palinsesto=77&manifestazione=1234&tot_avvenimenti=4&vai=501&scommessa_501=1X2";
    EXPECT_EQ(sent[4], "POST /quote/servlet/quote.Shopping? HTTP/1.1\r\n" + host +
                           "Accept: text/*\r\nUser-Agent: Quote\r\nContent-Type:application/x-www-form-urlencoded\r\n"
                           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_NE(sent[8].find("\r\n\r\npalinsesto=77&manifestazione=55&tot_avvenimenti=1&vai=601&scommessa_601=1X2"),
              std::string::npos);

    // The worker's reading of the file: two complete events, two to complete.
    TeamCounts counts;
    counts.fill(0);
    counts[0] = 6;
    counts[1] = 2;
    const EventsFileReading r = ReadEventsText(events_, EventLineLayout::ThreeOdds, counts);
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(std::count_if(r.events.begin(), r.events.end(), [](const auto& e) { return e.Incomplete(); }), 2);
}

TEST_F(SnaiDownloadTest, NoIncludedLeagueGivesOnlyTheTrailer)
{
    ASSERT_EQ(Run(std::string(kLeagueCount, '0')), 1);
    EXPECT_EQ(events_, Trailer0());
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(server_->Requests().size(), 2u);  // the list file and the schedule page
}

TEST_F(SnaiDownloadTest, FailuresBeforeTheEvents)
{
    const std::string down = std::string("-1\n") + kServiceDownText;
    {
        std::lock_guard<std::mutex> lock(g_behaviour.mutex);
        g_behaviour.listMissing = true;
    }
    EXPECT_EQ(Run(kSerieAB), 1);
    EXPECT_EQ(events_, down + " (200)\n");
    {
        std::lock_guard<std::mutex> lock(g_behaviour.mutex);
        g_behaviour.listMissing = false;
        g_behaviour.scheduleStatus = 401;
    }
    EXPECT_EQ(Run(kSerieAB), 1);
    EXPECT_EQ(events_, down + " (4)\n");

    // A maker's server that refuses the connection is named, not taken for a damaged list.
    const std::string closed = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort());
    const NetSettings kept = settings_;
    settings_.makerServer = closed;
    EXPECT_EQ(Run(kSerieAB), 1);
    EXPECT_EQ(events_.rfind(down + " [Impossibile collegarsi a " + closed +
                                "/Squadre/SqS7040.txt: il server non e' raggiungibile o rifiuta la connessione (",
                            0),
              0u)
        << events_;
    EXPECT_TRUE(events_.ends_with(")]\n")) << events_;
    settings_ = kept;

    server_->ClearRequests();
    settings_.snaiServer.clear();
    EXPECT_EQ(Run(kSerieAB), 1);
    EXPECT_EQ(events_, ErrorBlock(kSnaiServerUnsetText));
    settings_.makerServer.clear();
    EXPECT_EQ(Run(kSerieAB), 1);
    EXPECT_EQ(events_, ErrorBlock(kMakerServerUnsetText));
    EXPECT_TRUE(server_->Requests().empty());

    // The worker logs the block's message.
    const EventsFileReading r = ReadEventsText(events_, EventLineLayout::ThreeOdds, TeamCounts{});
    EXPECT_EQ(r.log, std::vector<std::string>{kMakerServerUnsetText});
}

TEST_F(SnaiDownloadTest, StopDuringTheForms)
{
    std::atomic<bool> stop{false};
    control_.stop = &stop;
    control_.log = [&](const std::string& line) {
        log_.push_back(line);
        if (line == "Eventi Trovati:4") stop = true;
    };
    EXPECT_EQ(Run(kSerieAB), -2);
    EXPECT_EQ(events_, "");
    EXPECT_EQ(log_.back(), "Eventi Trovati:4");
    EXPECT_EQ(server_->Requests().size(), 8u);  // Serie B's form was not sent
}
