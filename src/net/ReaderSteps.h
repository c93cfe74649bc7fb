#pragma once
// Steps the bookmaker page readers share: the start of a download and, for the readers with one
// page a league, the reading of the league pages.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/BookmakerList.h"
#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/PageFetch.h"
#include "platform/HttpClient.h"

namespace net {

// The error block of a download whose list file could not be read: the transfer's failure in
// brackets when the maker's server could not be reached, else the list's code ("(200)").
inline std::string ListUnreadBlock(ListFetch fetched, const std::string& error, std::string_view code = "(200)")
{
    if (fetched == ListFetch::NetworkError) return std::string("-1\n") + kServiceDownText + " [" + error + "]\n";
    return std::string("-1\n") + kServiceDownText + " " + std::string(code) + "\n";
}

// The start of a bookmaker download: `control` becomes the caller's control with `jar` as the
// download's cookies unless the caller keeps its own, and `eventsText` is emptied. Then a raised
// stop gives -2 and an unset maker server 1 (with its error block); 0: the download goes on.
inline int StartBookmakerDownload(const DownloadControl& given, CookieJar& jar, const NetSettings& settings,
                                  DownloadControl& control, std::string& eventsText)
{
    control = given;
    if (control.cookies == nullptr) control.cookies = &jar;
    eventsText.clear();
    if (control.StopRequested()) return -2;
    if (settings.makerServer.empty()) {
        eventsText = ErrorBlock(kMakerServerUnsetText);
        return 1;
    }
    return 0;
}

// Reads the page of every league that has one in `pages` ("---": none) and a team list in
// `teams`, at baseAddress + page; each page read is saved as "<league name>.htm" in pageFolder
// and given, tags stripped and dashes replaced, to parse(text, league, teamList), whose result
// has the event `lines` and the `unmatched` teams. `eventsText` gets the lines of every league and
// the trailer. -2 when stopped, else 1; a page that cannot be read logs "Nessun evento".
template <class Parse>
int ReadLeaguePages(platform::HttpClient& client, const NetSettings& settings, const DownloadControl& control,
                    const std::filesystem::path& pageFolder, const std::string& baseAddress,
                    const std::array<std::string, kLeagueCount>& pages, BookmakerTeams& teams, Parse parse,
                    std::string& eventsText)
{
    std::array<std::vector<int>, kLeagueCount> unmatched;
    std::string lines;
    int done = 0, total = 0;
    for (std::size_t l = 0; l < kLeagueCount; ++l)
        if (pages[l] != "---" && teams.leagues[l].size() != 0) ++total;
    for (std::size_t l = 0; l < kLeagueCount; ++l) {
        if (control.StopRequested()) return -2;
        if (pages[l] == "---" || teams.leagues[l].size() == 0) continue;
        control.Log(std::string("Analisi quote del campionato di ") + g_leagueNames[l] + "...");
        PageRequest page;
        page.url = baseAddress + pages[l];
        const PageResponse r = RequestBookmakerPage(client, settings, page, control);
        control.Progress(++done, total);
        if (r.status == PageStatus::Stopped) return -2;
        if (r.status != PageStatus::Ok) {
            control.Log("Nessun evento");
            continue;
        }
        SavePage(pageFolder, std::string(g_leagueNames[l]) + ".htm", r.pieces);
        auto p = parse(ReplaceDashes(r.Stripped()), static_cast<int>(l), teams.leagues[l]);
        control.Log("Eventi Trovati:" + std::to_string(p.lines.size()));
        for (const auto& line : p.lines) lines += line;
        unmatched[l] = std::move(p.unmatched);
    }
    eventsText = lines + Trailer(unmatched);
    return 1;
}

}  // namespace net
