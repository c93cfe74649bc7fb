#pragma once
// The servers of the GLOBET, BETZONE, BETANDWIN and EUROBET tests: the routes of the local test
// server (list files and pages of BookmakerFixtures.h) and GLOBET's secure login server, whose
// certificate is made for the run; the client trusts it through its CA file.

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BookmakerFixtures.h"

namespace nettest {

inline const char* const kGlobetPassword = "p&w=%\xc3\xa8 segreta";
inline const char* const kGlobetCookie = "sessione=abc123";

// What the secure login server saw.
struct LoginRecord {
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::vector<std::string> heads;  // Content-Type | User-Agent | Accept
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        bodies.clear();
        heads.clear();
    }
};
inline LoginRecord g_login;
inline std::string g_loginBase;  // "https://127.0.0.1:port" while the login server runs

// GLOBET's login form over TLS: it records the form and sets the login cookie.
class TlsLoginServer {
public:
    // False from Ok() when openssl could not make the certificate.
    TlsLoginServer()
    {
        certDir_ = std::filesystem::temp_directory_path() / ("pnv-net-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(certDir_);
        const std::string key = (certDir_ / "chiave.pem").string(), cert = (certDir_ / "certificato.pem").string();
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                                "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return;
        caFile_ = cert;
        tls_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        tls_->Post("/login", [](const httplib::Request& rq, httplib::Response& rs) {
            std::lock_guard<std::mutex> lock(g_login.mutex);
            g_login.bodies.push_back(rq.body);
            g_login.heads.push_back(rq.get_header_value("Content-Type") + "|" + rq.get_header_value("User-Agent") +
                                    "|" + rq.get_header_value("Accept"));
            rs.set_header("Set-Cookie", std::string(kGlobetCookie) + "; Path=/; HttpOnly");
            rs.set_content("<html>Benvenuto</html>", "text/html");
        });
        const int port = tls_->bind_to_any_port("127.0.0.1");
        g_loginBase = "https://127.0.0.1:" + std::to_string(port);
        thread_ = std::thread([this] { tls_->listen_after_bind(); });
        while (!tls_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsLoginServer()
    {
        if (tls_) {
            tls_->stop();
            thread_.join();
        }
        g_loginBase.clear();
        std::error_code ec;
        std::filesystem::remove_all(certDir_, ec);
    }
    TlsLoginServer(const TlsLoginServer&) = delete;
    TlsLoginServer& operator=(const TlsLoginServer&) = delete;

    bool Ok() const { return tls_ != nullptr; }
    const std::string& CaFile() const { return caFile_; }

private:
    std::filesystem::path certDir_;
    std::string caFile_;
    std::unique_ptr<httplib::SSLServer> tls_;
    std::thread thread_;
};

// The list files and pages of the four bookmakers.
inline void BookmakerRoutes(httplib::Server& s, const std::string& base)
{
    const auto text = [](const std::string& body) {
        return [body](const httplib::Request&, httplib::Response& rs) { rs.set_content(body, "text/html"); };
    };
    s.Get("/Squadre/SqG7040.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(GlobetListFile(base, g_loginBase), "text/plain");
    });
    s.Get("/globet/serieA.htm", text(GlobetSerieAPage()));
    s.Get("/globet/serieB.htm", [](const httplib::Request& rq, httplib::Response& rs) {
        rs.set_content(GlobetSerieBPage(rq.get_header_value("Cookie") == kGlobetCookie), "text/html");
    });
    s.Get("/globet/esci.htm", text("arrivederci"));

    s.Get("/Squadre/SqB7040.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(BetzoneListFile(base), "text/plain");
    });
    s.Get("/betzone/tutte.asp", text(BetzonePage()));

    s.Get("/Squadre/SqW7040.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(BetandwinListFile(base), "text/plain");
    });
    s.Get("/baw/serie_a.html", text(BetandwinPage()));
    s.Get("/baw/missing.html", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 401;
        rs.set_content("non autorizzato", "text/html");
    });

    s.Get("/Squadre/SqA-E60301.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(EurobetListFile(base, kSerieANames, "/eb/a12.htm /eb/adc.htm"), "text/plain");
    });
    s.Get("/eb/a12.htm", text(EurobetSerieA12()));
    s.Get("/eb/adc.htm", text(EurobetSerieADc()));
    s.Get("/Squadre/SqC2-E60301.txt", [base](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(EurobetListFile(base, "6\nPro_Patria\nNovara\nLecco\nSanremese\nBiellese\nValenzana\n",
                                       "/eb/c2a.htm /eb/c2adc.htm /eb/c2b.htm /eb/c2bdc.htm /eb/c2c.htm "
                                       "/eb/c2cdc.htm"),
                       "text/plain");
    });
    s.Get("/eb/c2a.htm", text(EurobetGroupPage("Pro Patria", "Sconosciuta", "2.10 3.00 3.20")));
    s.Get("/eb/c2b.htm", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 401;
        rs.set_content("no", "text/html");
    });
    s.Get("/eb/c2c.htm", text(EurobetGroupPage("Lecco", "Desconocido", "1.90 3.10 3.80")));
    // Serie C1's and Serie B's list files are missing.
}

}  // namespace nettest
