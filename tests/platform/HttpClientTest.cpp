// The libcurl client against a local cpp-httplib server (HTTP and HTTPS on
// 127.0.0.1, ports chosen by the system). The HTTPS server's certificate is
// made for the test with the openssl command.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/curl/CurlHttpClient.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string bigBody()
{
    std::string s;
    s.reserve(1 << 20);
    for (int i = 0; s.size() < (1u << 20); ++i)
        s += "riga " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i % 61), 'q') + "\n";
    return s;
}

void addRoutes(httplib::Server& s)
{
    s.Get("/eco", [](const httplib::Request& rq, httplib::Response& rs) {
        std::string body = "metodo=" + rq.method + "\n";
        for (const char* h : {"Accept", "User-Agent", "X-Prova"})
            body += std::string(h) + "=" + rq.get_header_value(h) + "\n";
        rs.set_content(body, "text/plain");
    });
    s.Post("/modulo", [](const httplib::Request& rq, httplib::Response& rs) {
        const bool ok = rq.body == "login=mario&password=p%26w" &&
                        rq.get_header_value("Content-Type") == "application/x-www-form-urlencoded";
        rs.status = ok ? 200 : 400;
        rs.set_content("ricevuto:" + rq.body + "\ntipo:" + rq.get_header_value("Content-Type") +
                           "\nexpect:" + rq.get_header_value("Expect") + "\n",
                       "text/plain");
    });
    s.Post("/grezzo", [](const httplib::Request& rq, httplib::Response& rs) {
        rs.set_content("lunghezza:" + std::to_string(rq.body.size()) + "\ntipo:[" +
                           rq.get_header_value("Content-Type") + "]\nexpect:[" + rq.get_header_value("Expect") + "]\n",
                       "text/plain");
    });
    s.Get(R"(/stato/(\d+))", [](const httplib::Request& rq, httplib::Response& rs) {
        rs.status = std::stoi(rq.matches[1]);
        rs.set_content("pagina di errore " + std::string(rq.matches[1]), "text/html");
    });
    s.Get("/sposta", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 302;
        rs.set_header("Location", "http://127.0.0.1:1/arrivo.htm");
        rs.set_content("spostata", "text/html");
    });
    s.Get("/grande", [](const httplib::Request&, httplib::Response& rs) {
        static const std::string body = bigBody();
        rs.set_content(body, "text/plain");
    });
    s.Get("/lenta", [](const httplib::Request&, httplib::Response& rs) {
        rs.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 100 && sink.is_writable(); ++i) {
                sink.write("x\n", 2);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            sink.done();
            return true;
        });
    });
}

// A server running in its own thread for the life of the object.
template <class ServerT>
struct Running {
    template <class... Args>
    explicit Running(Args&&... args) : server(std::forward<Args>(args)...)
    {
        addRoutes(server);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (port > 0 && !server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Running()
    {
        server.stop();
        thread.join();
    }
    ServerT server;
    int port = -1;
    std::thread thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Requests to this machine never go through a proxy of the environment.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        http_ = new Running<httplib::Server>();
        ASSERT_GT(http_->port, 0);
    }
    static void TearDownTestSuite()
    {
        delete http_;
        http_ = nullptr;
    }
    static std::string url(const std::string& path)
    {
        return "http://127.0.0.1:" + std::to_string(http_->port) + path;
    }
    static HttpRequest get(const std::string& path)
    {
        HttpRequest r;
        r.url = url(path);
        r.headers = {"Accept: text/*", "User-Agent: Quote"};
        return r;
    }

    CurlHttpClient client_;
    static Running<httplib::Server>* http_;
};

Running<httplib::Server>* HttpClientTest::http_ = nullptr;

TEST_F(HttpClientTest, GetSendsTheAddedHeaders)
{
    HttpRequest r = get("/eco");
    r.headers.push_back("X-Prova: uno due");
    std::string body;
    const HttpResult res = fetchToString(client_, r, body);
    ASSERT_TRUE(res.ok()) << res.errorText;
    EXPECT_EQ(res.head.status, 200);
    EXPECT_EQ(body, "metodo=GET\nAccept=text/*\nUser-Agent=Quote\nX-Prova=uno due\n");
    EXPECT_EQ(res.head.rawHeaders.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_TRUE(res.head.rawHeaders.ends_with("\r\n\r\n"));
    EXPECT_EQ(res.head.header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, FormPostBodyAndHeadersReachTheServer)
{
    HttpRequest r;
    r.url = url("/modulo");
    r.method = "POST";
    r.headers = {"Accept: text/*", "User-Agent: Quote", "Content-Type:application/x-www-form-urlencoded"};
    r.body = "login=mario&password=p%26w";
    std::string body;
    const HttpResult res = fetchToString(client_, r, body);
    ASSERT_TRUE(res.ok()) << res.errorText;
    EXPECT_EQ(res.head.status, 200) << body;
    EXPECT_EQ(body, "ricevuto:login=mario&password=p%26w\ntipo:application/x-www-form-urlencoded\nexpect:\n");

    // Without a content type of the caller's none is added; a body above 1 KB
    // goes without an "Expect: 100-continue" round.
    r.url = url("/grezzo");
    r.headers = {"Accept: text/*", "User-Agent: DudIdevive"};
    r.body = std::string(5000, 'a');
    const HttpResult raw = fetchToString(client_, r, body);
    ASSERT_TRUE(raw.ok()) << raw.errorText;
    EXPECT_EQ(body, "lunghezza:5000\ntipo:[]\nexpect:[]\n");
}

TEST_F(HttpClientTest, StatusCodesAreReportedAndBodiesStillRead)
{
    for (int status : {404, 500, 401}) {
        std::string body;
        const HttpResult res = fetchToString(client_, get("/stato/" + std::to_string(status)), body);
        ASSERT_TRUE(res.ok()) << res.errorText;
        EXPECT_EQ(res.head.status, status);
        EXPECT_EQ(body, "pagina di errore " + std::to_string(status));
    }
}

TEST_F(HttpClientTest, RedirectIsNotFollowedAndLocationIsRaw)
{
    auto t = client_.open(get("/sposta"));
    ASSERT_EQ(t->error(), HttpError::None) << t->errorText();
    EXPECT_EQ(t->head().status, 302);
    EXPECT_EQ(t->head().location(), "http://127.0.0.1:1/arrivo.htm");
    EXPECT_NE(t->head().rawHeaders.find("\r\nLocation: http://127.0.0.1:1/arrivo.htm\r\n"), std::string::npos);
    HttpPieceReader reader(*t);
    std::string piece;
    ASSERT_TRUE(reader.next(piece, 1023));
    EXPECT_EQ(piece, "spostata");
    EXPECT_FALSE(reader.next(piece, 1023));
    EXPECT_FALSE(reader.failed());
}

TEST_F(HttpClientTest, LargeBodyArrivesInPiecesInOrder)
{
    const std::string expected = bigBody();
    std::string body;
    int calls = 0;
    const HttpResult res = fetch(client_, get("/grande"), [&](std::string_view piece) {
        ++calls;
        body.append(piece);
        return true;
    });
    ASSERT_TRUE(res.ok()) << res.errorText;
    EXPECT_GT(calls, 1);
    EXPECT_TRUE(body == expected) << "body of " << body.size() << " bytes differs";

    // Pulled line by line, at most 100 characters a piece.
    auto t = client_.open(get("/grande"));
    HttpPieceReader reader(*t);
    std::string piece, joined;
    std::size_t pieces = 0, longest = 0;
    while (reader.next(piece, 100)) {
        ++pieces;
        longest = std::max(longest, piece.size());
        joined += piece;
    }
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(joined == expected);
    EXPECT_LE(longest, 100u);
    EXPECT_GT(pieces, 10000u);

    // The reader may stop early.
    int seen = 0;
    const HttpResult stopped = fetch(client_, get("/grande"), [&](std::string_view) { return ++seen < 2; });
    EXPECT_EQ(stopped.error, HttpError::Stopped);
    EXPECT_EQ(seen, 2);
}

TEST_F(HttpClientTest, ReadWaitsForTheWholeCountReadSomeDoesNot)
{
    // The page sends "x\n" every 50 ms.
    auto t = client_.open(get("/lenta"));
    ASSERT_EQ(t->error(), HttpError::None) << t->errorText();
    char buf[64];
    EXPECT_EQ(t->read(buf, 6), 6);
    EXPECT_EQ(std::string(buf, 6), "x\nx\nx\n");
    const std::ptrdiff_t some = t->readSome(buf, sizeof buf);
    EXPECT_GE(some, 1);
    EXPECT_LT(some, 64);
}

TEST_F(HttpClientTest, CancelTimeoutAndConnectionFailures)
{
    std::atomic<bool> cancel{false};
    HttpRequest r = get("/lenta");
    r.cancel = &cancel;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    std::string body;
    const HttpResult res = fetchToString(client_, r, body);
    stopper.join();
    EXPECT_EQ(res.error, HttpError::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    // The page brings 40 bytes a second for 5 s: past a whole-transfer limit of 300 ms, or
    // under a minimum of 1000 bytes a second over 200 ms, it is cut off.
    HttpRequest slow = get("/lenta");
    slow.totalTimeoutMs = 300;
    EXPECT_EQ(fetchToString(client_, slow, body).error, HttpError::TooLong);
    slow.totalTimeoutMs = 0;
    slow.minBytesPerSecond = 1000;
    slow.rateWindowMs = 200;
    EXPECT_EQ(fetchToString(client_, slow, body).error, HttpError::TooSlow);

    // A port nobody listens on: the closed server's.
    int closedPort;
    {
        Running<httplib::Server> gone;
        closedPort = gone.port;
    }
    HttpRequest refused;
    refused.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    const HttpResult c = fetchToString(client_, refused, body);
    EXPECT_EQ(c.error, HttpError::Connect);
    EXPECT_FALSE(c.errorText.empty());
    EXPECT_EQ(c.head.status, 0);

    for (const char* bad : {"ftp://127.0.0.1/x", "127.0.0.1/x", "file:///etc/passwd"}) {
        HttpRequest b;
        b.url = bad;
        EXPECT_EQ(fetchToString(client_, b, body).error, HttpError::BadUrl) << bad;
    }
}

TEST_F(HttpClientTest, SecureRequestVerifiesTheServerCertificate)
{
    const fs::path dir = fs::temp_directory_path() / ("pnv_tls_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string key = (dir / "chiave.pem").string(), cert = (dir / "certificato.pem").string();
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                            "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make the test certificate";
    {
        Running<httplib::SSLServer> tls(cert.c_str(), key.c_str());
        ASSERT_GT(tls.port, 0);
        ASSERT_TRUE(tls.server.is_valid());
        HttpRequest r;
        r.url = "https://127.0.0.1:" + std::to_string(tls.port) + "/modulo";
        r.method = "POST";
        r.headers = {"Accept: text/*", "User-Agent: Quote", "Content-Type:application/x-www-form-urlencoded"};
        r.body = "login=mario&password=p%26w";
        r.caFile = cert;
        std::string body;
        const HttpResult ok = fetchToString(client_, r, body);
        ASSERT_TRUE(ok.ok()) << ok.errorText;
        EXPECT_EQ(ok.head.status, 200);
        EXPECT_EQ(body.substr(0, 35), "ricevuto:login=mario&password=p%26w");

        // The system's authorities do not know the test certificate.
        r.caFile.clear();
        const HttpResult refused = fetchToString(client_, r, body);
        EXPECT_EQ(refused.error, HttpError::Tls) << refused.errorText;
        EXPECT_EQ(refused.head.status, 0);
    }
    fs::remove_all(dir);
}

}  // namespace
