// The page request and the list-file fetch against the local test server: the requests as
// sent (byte for byte), the one redirection followed by hand, the failure codes and blocks,
// the pieces of the body, and the stop.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestServer.h"
#include "net/PageFetch.h"
#include "platform/curl/CurlHttpClient.h"

using namespace net;
using nettest::TestServer;

namespace {

// The slow page sends one line, then keeps the body open (at most 5 s) until the client goes
// away or the server stops.
std::atomic<bool> g_slowAbort{false};
std::atomic<bool> g_slowStarted{false};

const std::string kLongLine(2500, 'a');
const std::string kPage = "<html>\nriga uno\n" + kLongLine + "\nfine</html>";

void Routes(httplib::Server& s, const std::string& base)
{
    s.Get("/pagina", [](const httplib::Request&, httplib::Response& rs) { rs.set_content(kPage, "text/html"); });
    for (int code : {301, 302, 303}) {
        s.Get("/r" + std::to_string(code), [base, code](const httplib::Request&, httplib::Response& rs) {
            rs.status = code;
            rs.set_header("Location", base + "/pagina");
        });
    }
    const auto redirect = [&s](const std::string& path, const std::string& to) {
        s.Get(path, [to](const httplib::Request&, httplib::Response& rs) {
            rs.status = 302;
            if (!to.empty()) rs.set_header("Location", to);
            rs.set_content("spostata", "text/html");
        });
    };
    redirect("/https", "https://127.0.0.1:1/pagina");
    redirect("/senza", "");
    redirect("/doppia", base + "/r302");
    redirect("/rotta", "nonsense");
    redirect("/verso404", base + "/assente");
    s.Get("/riservata", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 401;
        rs.set_content("riservata", "text/html");
    });
    s.Get("/assente", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 404;
        rs.set_content("<html>pagina assente</html>", "text/html");
    });
    s.Get("/lenta", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_chunked_content_provider("text/html", [](size_t, httplib::DataSink& sink) {
            sink.write("riga\n", 5);
            g_slowStarted = true;
            for (int i = 0; i < 500 && sink.is_writable() && !g_slowAbort; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sink.done();
            return true;
        });
    });
    // Two bytes every 10 ms, for at most 30 s: a body that never ends by itself.
    const auto trickle = [](const httplib::Request&, httplib::Response& rs) {
        rs.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 3000 && sink.is_writable() && !g_slowAbort; ++i) {
                sink.write("x\n", 2);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            sink.done();
            return true;
        });
    };
    s.Get("/goccia", trickle);
    s.Get("/Squadre/goccia.txt", trickle);
    s.Get("/biscotto", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_header("Set-Cookie", "SESSIONE=abc; Path=/; HttpOnly");
        rs.set_content("ok", "text/html");
    });
    s.Get("/biscotto-sposta", [base](const httplib::Request&, httplib::Response& rs) {
        rs.status = 302;
        rs.set_header("Set-Cookie", "LINGUA=it");
        rs.set_header("Location", base + "/pagina");
    });
    s.Get("/Squadre/lista.txt", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_content("0\n1\nMilan\n", "text/plain");
    });
    s.Get("/Squadre/manca.txt", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 404;
        rs.set_content("<html>Not Found</html>", "text/html");
    });
    s.Get("/Squadre/sposta.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.status = 302;
        rs.set_header("Location", base + "/Squadre/lista.txt");
    });
}

class PageFetchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        g_slowAbort = false;
        server_ = new TestServer(Routes);
    }
    static void TearDownTestSuite()
    {
        g_slowAbort = true;
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { server_->ClearRequests(); }

    static std::string Url(const std::string& path) { return server_->Base() + path; }
    static std::string Get(const std::string& path)
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server_->Port()) +
               "\r\nAccept: text/*\r\nUser-Agent: Quote\r\n\r\n";
    }
    PageResponse Request(const std::string& url)
    {
        PageRequest rq;
        rq.url = url;
        return RequestBookmakerPage(client_, settings_, rq, control_);
    }

    platform::CurlHttpClient client_;
    NetSettings settings_;
    DownloadControl control_;
    static TestServer* server_;
};

TestServer* PageFetchTest::server_ = nullptr;

}  // namespace

TEST_F(PageFetchTest, PageInPiecesAsSent)
{
    const PageResponse r = Request(Url("/pagina"));
    ASSERT_EQ(r.status, PageStatus::Ok) << r.errorText;
    EXPECT_EQ(r.httpStatus, 200);
    EXPECT_EQ(r.Raw(), kPage);
    const std::vector<std::string> pieces = {"<html>\n", "riga uno\n", kLongLine.substr(0, 1023),
                                             kLongLine.substr(1023, 1023), kLongLine.substr(2046) + "\n",
                                             "fine</html>"};
    EXPECT_EQ(r.pieces, pieces);
    EXPECT_EQ(server_->Requests(), std::vector<std::string>{Get("/pagina")});
}

TEST_F(PageFetchTest, TransportCases)
{
    const std::string down = std::string("-1\n") + kServiceDownText;
    struct Case {
        const char* path;
        PageStatus status;
        int httpStatus;
        std::string body;
        std::string block;
        int code;
        std::vector<std::string> requests;
    } cases[] = {
        {"/r301", PageStatus::Ok, 200, kPage, "", 0, {"/r301", "/pagina"}},
        {"/r302", PageStatus::Ok, 200, kPage, "", 0, {"/r302", "/pagina"}},
        {"/r303", PageStatus::Ok, 200, kPage, "", 0, {"/r303", "/pagina"}},
        {"/https", PageStatus::NotHttp, 302, "", down + " (7)\n", -7, {"/https"}},
        {"/senza", PageStatus::NoLocation, 302, "", down + " (5)\n", -5, {"/senza"}},
        {"/rotta", PageStatus::BadRedirect, 302, "", down + " (6)\n", -6, {"/rotta"}},
        {"/doppia", PageStatus::RedirectFailed, 302, "", down + " [302]\n", -302, {"/doppia", "/r302"}},
        {"/verso404", PageStatus::RedirectFailed, 404, "", down + " [404]\n", -404, {"/verso404", "/assente"}},
        {"/riservata", PageStatus::Unauthorized, 401, "", down + " (4)\n", -4, {"/riservata"}},
        // Without a redirection, a 404 page is read like any other page.
        {"/assente", PageStatus::Ok, 404, "<html>pagina assente</html>", "", 0, {"/assente"}},
    };
    for (const auto& c : cases) {
        server_->ClearRequests();
        const PageResponse r = Request(Url(c.path));
        EXPECT_EQ(r.status, c.status) << c.path << " " << r.errorText;
        EXPECT_EQ(r.httpStatus, c.httpStatus) << c.path;
        EXPECT_EQ(r.Raw(), c.body) << c.path;
        EXPECT_EQ(WritingFormBlock(r), c.block) << c.path;
        EXPECT_EQ(ResultFormCode(r), c.code) << c.path;
        std::vector<std::string> sent;
        for (const auto& p : c.requests) sent.push_back(Get(p));
        EXPECT_EQ(server_->Requests(), sent) << c.path;
    }
}

TEST_F(PageFetchTest, AddressesThatFail)
{
    PageResponse r = Request("nonsense");
    EXPECT_EQ(r.status, PageStatus::BadAddress);
    EXPECT_EQ(WritingFormBlock(r), std::string("-1\n") + kServiceDownText + " (3)\n");
    EXPECT_EQ(ResultFormCode(r), -3);

    // A refused connection is named, with the address, in the block the download shows.
    const std::string closed = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/pagina";
    r = Request(closed);
    EXPECT_EQ(r.status, PageStatus::NetworkError);
    EXPECT_EQ(r.errorText.rfind("Impossibile collegarsi a " + closed +
                                    ": il server non e' raggiungibile o rifiuta la connessione (",
                                0),
              0u)
        << r.errorText;
    EXPECT_EQ(WritingFormBlock(r), std::string("-1\n") + kServiceDownText + " [" + r.errorText + "]\n");
    EXPECT_LT(ResultFormCode(r), 0);
    EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(PageFetchTest, PostAsSent)
{
    PageRequest rq;
    rq.url = Url("/assente?");
    rq.method = "POST";
    rq.headers = {"Accept: text/*", "User-Agent: Quote", "Content-Type:application/x-www-form-urlencoded"};
    rq.body = "a=1&b=2";
    rq.followRedirect = false;
    const PageResponse r = RequestBookmakerPage(client_, settings_, rq, control_);
    EXPECT_EQ(r.status, PageStatus::Ok);
    EXPECT_EQ(r.httpStatus, 404);  // no POST route: the server's own 404 page is read
    EXPECT_EQ(server_->Requests(),
              std::vector<std::string>{"POST /assente? HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server_->Port()) +
                                       "\r\nAccept: text/*\r\nUser-Agent: Quote\r\n"
                                       "Content-Type:application/x-www-form-urlencoded\r\nContent-Length: 7\r\n\r\n"
                                       "a=1&b=2"});
}

TEST_F(PageFetchTest, StopEndsASlowPage)
{
    std::atomic<bool> stop{false};
    control_.stop = &stop;
    g_slowStarted = false;
    std::thread stopper([&] {
        for (int i = 0; i < 1000 && !g_slowStarted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stop = true;
    });
    const PageResponse r = Request(Url("/lenta"));
    stopper.join();
    EXPECT_EQ(r.status, PageStatus::Stopped);
    EXPECT_EQ(ResultFormCode(r), -2);
    EXPECT_EQ(WritingFormBlock(r), "");

    // Raised before: nothing is sent.
    server_->ClearRequests();
    PageRequest rq;
    rq.url = Url("/pagina");
    rq.checkPoint = true;
    EXPECT_EQ(RequestBookmakerPage(client_, settings_, rq, control_).status, PageStatus::Stopped);
    EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(PageFetchTest, ABodyThatTricklesEndsAtTheLimits)
{
    struct Case {
        const char* what;
        TransferLimits limits;
        std::string reason;
    };
    for (const Case& c : {Case{"minimum rate", {0, 1000, 200}, "il server invia meno di 1000 byte al secondo"},
                          Case{"whole transfer", {300, 0, 60000}, "dura piu' di 300 millisecondi"}}) {
        SCOPED_TRACE(c.what);
        control_.limits = c.limits;
        const PageResponse r = Request(Url("/goccia"));
        EXPECT_EQ(r.status, PageStatus::NetworkError);
        EXPECT_EQ(r.errorText, "Trasferimento da " + Url("/goccia") + " interrotto: " + c.reason);
        // A list file is held to the same limits.
        settings_.makerServer = server_->Base();
        std::string text, error;
        EXPECT_EQ(FetchListFile(client_, settings_, "/Squadre/goccia.txt", control_, text, error),
                  ListFetch::NetworkError);
        EXPECT_EQ(error, "Trasferimento da " + Url("/Squadre/goccia.txt") + " interrotto: " + c.reason);
        EXPECT_EQ(text, "");
    }
}

TEST_F(PageFetchTest, ListFiles)
{
    NetSettings settings{server_->Base() + "/", "", ""};
    std::string text, error;
    EXPECT_EQ(FetchListFile(client_, settings, "/Squadre/lista.txt", control_, text, error), ListFetch::Ok);
    EXPECT_EQ(text, "0\n1\nMilan\n");
    EXPECT_EQ(server_->Requests(),
              std::vector<std::string>{"GET /Squadre/lista.txt HTTP/1.1\r\nHost: 127.0.0.1:" +
                                       std::to_string(server_->Port()) + "\r\nAccept: */*\r\n\r\n"});

    // An error page or a redirection is not a list file.
    for (const char* path : {"/Squadre/manca.txt", "/Squadre/sposta.txt"}) {
        EXPECT_EQ(FetchListFile(client_, settings, path, control_, text, error), ListFetch::Failed) << path;
        EXPECT_EQ(text, "") << path;
        EXPECT_FALSE(error.empty()) << path;
    }

    settings.makerServer.clear();
    EXPECT_EQ(FetchListFile(client_, settings, "/Squadre/lista.txt", control_, text, error), ListFetch::Unset);
    EXPECT_EQ(error, kMakerServerUnsetText);
}

TEST_F(PageFetchTest, CookiesOfOneDownload)
{
    CookieJar jar;
    control_.cookies = &jar;
    ASSERT_EQ(Request(Url("/biscotto")).status, PageStatus::Ok);
    ASSERT_EQ(Request(Url("/biscotto-sposta")).status, PageStatus::Ok);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server_->Port()) + "\r\n";
    const std::string common = host + "Accept: text/*\r\nUser-Agent: Quote\r\n";
    EXPECT_EQ(server_->Requests(),
              (std::vector<std::string>{"GET /biscotto HTTP/1.1\r\n" + common + "\r\n",
                                        "GET /biscotto-sposta HTTP/1.1\r\n" + common + "Cookie: SESSIONE=abc\r\n\r\n",
                                        "GET /pagina HTTP/1.1\r\n" + common +
                                            "Cookie: SESSIONE=abc; LINGUA=it\r\n\r\n"}));
    // Without a jar no cookie is kept or sent.
    server_->ClearRequests();
    control_.cookies = nullptr;
    ASSERT_EQ(Request(Url("/biscotto")).status, PageStatus::Ok);
    ASSERT_EQ(Request(Url("/pagina")).status, PageStatus::Ok);
    EXPECT_EQ(server_->Requests()[1], Get("/pagina"));
}

TEST(CookieJar, HostsRemovalAndBounds)
{
    CookieJar jar;
    jar.Store("a", "HTTP/1.1 200 OK\r\nset-cookie: x=1; Max-Age=3600\r\nSet-Cookie: y=2\r\nX-Set-Cookie: z=3\r\n\r\n");
    jar.Store("b", "HTTP/1.1 200 OK\r\nSet-Cookie: x=9\r\n\r\n");
    EXPECT_EQ(jar.HeaderFor("a"), "Cookie: x=1; y=2");
    EXPECT_EQ(jar.HeaderFor("b"), "Cookie: x=9");
    EXPECT_EQ(jar.HeaderFor("c"), "");
    jar.Store("a", "Set-Cookie: x=5\r\nSet-Cookie: y=; Path=/\r\n");
    EXPECT_EQ(jar.HeaderFor("a"), "Cookie: x=5");
    jar.Store("a", "Set-Cookie: x=5; Max-Age=0\r\nSet-Cookie: senza-uguale\r\nSet-Cookie: =vuoto\r\n");
    EXPECT_EQ(jar.HeaderFor("a"), "");
    // A bare carriage return inside a header line must not reach the request as a line end.
    jar.Store("a", "Set-Cookie:1 200 OK\r\x05Set-Cookie: S=abc; Path=/\r\nSet-Cookie: v=a\rb\r\n"
                   "Set-Cookie: n\x01=1\r\nSet-Cookie: q=\"x\"\r\nSet-Cookie: ok=1\r\n");
    EXPECT_EQ(jar.HeaderFor("a"), "Cookie: ok=1");
    std::string many;
    for (int i = 0; i < 200; ++i) many += "Set-Cookie: c" + std::to_string(i) + "=v\r\n";
    many += "Set-Cookie: lungo=" + std::string(CookieJar::kMaxCookieLength, 'q') + "\r\n";
    CookieJar full;
    full.Store("d", many);
    const std::string h = full.HeaderFor("d");
    EXPECT_EQ(std::count(h.begin(), h.end(), '='), static_cast<long>(CookieJar::kMaxCookies));
    EXPECT_EQ(h.find("lungo"), std::string::npos);
}
