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

// FindTeam on the current token of `tokens` and its lookahead, skipping `skipIndex`; a name found
// by two tokens uses the lookahead up.
inline TeamMatch TakeTeam(TeamList& list, TokenReader& tokens, int skipIndex = -1)
{
    const TeamMatch found = FindTeam(list, tokens.Current(), tokens.Lookahead(), skipIndex);
    if (found.byTwoTokens) tokens.ConsumeLookahead();
    return found;
}

// The error block of a download whose list file could not be read: the transfer's failure in
// brackets when the maker's server could not be reached, else the list's code ("(200)").
inline std::string ListUnreadBlock(ListFetch fetched, const std::string& error, std::string_view code = "(200)")
{
    if (fetched == ListFetch::NetworkError) return std::string("-1\n") + kServiceDownText + " [" + error + "]\n";
    return std::string("-1\n") + kServiceDownText + " " + std::string(code) + "\n";
}

// Reads a list file of the 19 groups and `ownLineCount` own lines: readOwn(ownLines, values)
// takes the bookmaker's own lines, then the leagues whose character in `includedLeagues` is '0'
// lose their names. `teams` and `values` change only when the file is read; false, with an
// Italian `error`, when it is not.
template <class Values, class ReadOwn>
bool ParseListWithOwnLines(std::string_view text, std::size_t ownLineCount, std::string_view includedLeagues,
                           BookmakerTeams& teams, Values& values, std::string& error, ReadOwn readOwn)
{
    BookmakerTeams t;
    std::vector<std::string> own;
    if (!ParseBookmakerList(text, ownLineCount, t, own, error)) return false;
    Values v;
    readOwn(own, v);
    ExcludeLeagues(t, includedLeagues);
    teams = std::move(t);
    values = std::move(v);
    return true;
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

// Fetches the list file at `path` from the maker's server and gives it to read(text, error),
// false for a list it cannot take. 0: the list is read; -2: stopped; 1: not read, its error
// block (with `code` when the file came but could not be taken) added to `eventsText`.
template <class Read>
int ReadListFile(platform::HttpClient& client, const NetSettings& settings, std::string_view path,
                 const DownloadControl& control, Read read, std::string& eventsText, std::string_view code = "(200)")
{
    std::string listText, error;
    const ListFetch fetched = FetchListFile(client, settings, path, control, listText, error);
    if (fetched == ListFetch::Stopped) return -2;
    if (fetched != ListFetch::Ok || !read(listText, error)) {
        eventsText += ListUnreadBlock(fetched, error, code);
        return 1;
    }
    return 0;
}

// The first steps of a download from one list file: StartBookmakerDownload, then ReadListFile
// of the list at `listPath` with `read`, then the page folder emptied. 0: the download goes on;
// else what the download gives (-2: stopped; 1: ended, its error block in `eventsText`).
template <class Read>
int StartListDownload(platform::HttpClient& client, const NetSettings& settings, const DownloadControl& given,
                      CookieJar& jar, DownloadControl& control, std::string_view listPath, Read read,
                      const std::filesystem::path& pageFolder, std::string& eventsText)
{
    if (const int started = StartBookmakerDownload(given, jar, settings, control, eventsText); started != 0)
        return started;
    if (const int listRead = ReadListFile(client, settings, listPath, control, read, eventsText); listRead != 0)
        return listRead;
    ClearPageFolder(pageFolder);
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
