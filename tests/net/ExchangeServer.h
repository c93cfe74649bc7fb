#pragma once
// The maker's exchange endpoints and the data-update host of the tests, as routes of the local
// test server: the upload script (its raw request is what the relay records), one best-analysis
// file per league, and an update host per case under its own folder ("/buono/", "/datarotta/"
// ...), with league files served in several pieces.

#include <httplib.h>

#include <map>
#include <string>

namespace nettest {

// The update host's files per folder: folder -> (file name -> content). A file missing from a
// folder answers 404.
using UpdateHosts = std::map<std::string, std::map<std::string, std::string>>;

// `bestAnalyses`: league code -> text of "/Squadre/AnalisiRicezione<code>7040.txt".
inline void ExchangeRoutes(httplib::Server& s, std::map<std::string, std::string> bestAnalyses,
                           UpdateHosts hosts, std::string reply = "Analisi ricevute: 2\n\nArrivederci")
{
    s.Post("/cgi-bin/AnalisiInvio7040.pl", [reply](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(reply, "text/plain");
    });
    s.Post("/rotto/cgi-bin/AnalisiInvio7040.pl", [](const httplib::Request&, httplib::Response& rs) {
        rs.status = 500;
        rs.set_content("errore interno", "text/plain");
    });
    s.Get(R"(/Squadre/AnalisiRicezione(\w+)7040\.txt)", [bestAnalyses](const httplib::Request& rq, httplib::Response& rs) {
        const auto it = bestAnalyses.find(rq.matches[1]);
        if (it == bestAnalyses.end()) {
            rs.status = 404;
            rs.set_content("<html>non trovato</html>", "text/html");
            return;
        }
        rs.set_content(it->second, "text/plain");
    });
    s.Get(R"(/(\w+)/([\w.]+))", [hosts](const httplib::Request& rq, httplib::Response& rs) {
        const auto h = hosts.find(rq.matches[1]);
        if (h == hosts.end() || h->second.find(rq.matches[2]) == h->second.end()) {
            rs.status = 404;
            rs.set_content("<html>non trovato</html>", "text/html");
            return;
        }
        const std::string body = h->second.at(rq.matches[2]);
        // In pieces of 37 bytes, so the client reads the file in several parts.
        rs.set_chunked_content_provider("text/plain", [body](size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            const std::size_t n = std::min<std::size_t>(37, body.size() - offset);
            sink.write(body.data() + offset, n);
            return true;
        });
    });
}

}  // namespace nettest
