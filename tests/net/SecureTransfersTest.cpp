// Every kind of transfer over a secure connection to a server whose certificate only the CA
// file of the Internet settings knows (a test certificate made with the openssl command): the
// list files, a bookmaker's page, the data update and the analysis exchange all take the one
// setting; without it each fails closed and names the reason.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "net/AnalysisExchange.h"
#include "net/DataUpdate.h"
#include "net/PageFetch.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"

using namespace net;
namespace fs = std::filesystem;

namespace {

const char* const kNewsEnd = "\xB0";

class SecureTransfers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        dir_ = fs::temp_directory_path() / ("pnv-net-secure-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const std::string key = (dir_ / "chiave.pem").string();
        caFile_ = (dir_ / "certificato.pem").string();
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + caFile_ +
                                "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make the test certificate";
        server_ = new httplib::SSLServer(caFile_.c_str(), key.c_str());
        const auto text = [](const char* path, std::string body) {
            server_->Get(path, [body](const httplib::Request&, httplib::Response& rs) {
                rs.set_content(body, "text/plain");
            });
        };
        text("/Squadre/SqS7040.txt", "0\n");
        text("/palinsesto.htm", "<html>palinsesto</html>");
        text("/pnv/lastagg.txt", "15/05/2004\n");
        text("/pnv/news8050.txt", std::string("15/05/2004") + kNewsEnd + "Novita'" + kNewsEnd);
        text("/Squadre/AnalisiRicezioneA7040.txt", "-1 Nessuna analisi nuova\n");
        base_ = "https://127.0.0.1:" + std::to_string(server_->bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static void TearDownTestSuite()
    {
        if (server_ != nullptr) {
            server_->stop();
            thread_.join();
            delete server_;
            server_ = nullptr;
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static httplib::SSLServer* server_;
    static std::thread thread_;
    static fs::path dir_;
    static std::string caFile_;
    static std::string base_;
    platform::CurlHttpClient client_;
};
httplib::SSLServer* SecureTransfers::server_ = nullptr;
std::thread SecureTransfers::thread_;
fs::path SecureTransfers::dir_;
std::string SecureTransfers::caFile_;
std::string SecureTransfers::base_;

// One kind of transfer: empty when it worked, else what the user was told.
struct Kind {
    const char* what;
    std::string path;  // the address that fails first without the CA file
    std::function<std::string(platform::HttpClient&, const NetSettings&)> run;
};

TEST_F(SecureTransfers, EveryRequestTakesTheCaFileOfTheSettings)
{
    const Kind kinds[] = {
        {"list file", "/Squadre/SqS7040.txt",
         [](platform::HttpClient& c, const NetSettings& s) {
             std::string text, error;
             return FetchListFile(c, s, "/Squadre/SqS7040.txt", DownloadControl{}, text, error) == ListFetch::Ok
                        ? std::string()
                        : error;
         }},
        {"bookmaker page", "/palinsesto.htm",
         [](platform::HttpClient& c, const NetSettings& s) {
             PageRequest page;
             page.url = base_ + "/palinsesto.htm";
             const PageResponse r = RequestBookmakerPage(c, s, page, DownloadControl{});
             return r.status == PageStatus::Ok ? std::string() : r.errorText;
         }},
        {"data update", "/pnv/lastagg.txt",
         [](platform::HttpClient& c, const NetSettings& s) {
             platform::testing::FakeClock clock;
             std::vector<std::string> log;
             DownloadControl control;
             control.clock = &clock;
             control.log = [&log](const std::string& line) { log.push_back(line); };
             const DataUpdateRun run = RunDataUpdate(c, s, base_ + "/pnv/", {}, control);
             if (run.completed && run.news.size() == 2) return std::string();
             EXPECT_GE(log.size(), 2u);
             EXPECT_EQ(log[log.size() - 2], "Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.");
             return log.back();
         }},
        {"analysis exchange", "/Squadre/AnalisiRicezioneA7040.txt",
         [](platform::HttpClient& c, const NetSettings& s) {
             std::vector<std::string> log;
             ExchangeHooks hooks;
             hooks.log = [&log](const std::string& line) {
                 log.push_back(line);
                 return true;
             };
             ReceiveOptions options;
             options.leagues[0] = true;
             ReceiveResult result;
             const StepEnd end = ReceiveBestAnalyses(c, s, options, hooks, result);
             if (end == StepEnd::Continue && log.back() == "Nessuna analisi nuova\r\r\n") return std::string();
             const std::string head = "Impossibile reperire le analisi richieste.\r\r\n";
             EXPECT_EQ(log.back().rfind(head, 0), 0u) << log.back();
             return log.back().substr(head.size());
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        NetSettings settings{base_, "", caFile_};
        EXPECT_EQ(k.run(client_, settings), "");
        // The system's authorities do not know the test certificate.
        settings.caFile.clear();
        const std::string told = k.run(client_, settings);
        EXPECT_EQ(told.rfind("Connessione sicura con " + base_ + k.path + " non riuscita (", 0), 0u) << told;
        EXPECT_NE(told.find("certificate"), std::string::npos) << told;
    }
}

TEST_F(SecureTransfers, ACaFileThatIsNoRegularFileFailsAtOnce)
{
    // A FIFO would block the transfer in its opening, where no stop reaches it. Should anything
    // open it all the same, a writer that comes and goes lets the test end.
    const fs::path fifo = dir_ / "fifo.pem";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread unblock([&] {
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::string text, error;
    const ListFetch f = FetchListFile(client_, NetSettings{base_, "", fifo.string()}, "/Squadre/SqS7040.txt",
                                      DownloadControl{}, text, error);
    done = true;
    unblock.join();
    EXPECT_EQ(f, ListFetch::NetworkError);
    EXPECT_EQ(error, "Connessione sicura con " + base_ + "/Squadre/SqS7040.txt non riuscita (the CA file is not a "
                     "regular file: " + fifo.string() + ")");
    fs::remove(fifo);
}

}  // namespace
