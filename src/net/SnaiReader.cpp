#include "net/SnaiReader.h"

#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/ReaderSteps.h"

namespace net {

bool ParseSnaiList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                   SnaiListValues& values, std::string& error)
{
    const auto readOwn = [includedLeagues](const std::vector<std::string>& own, SnaiListValues& v) {
        std::size_t i = 0;
        v.baseAddress = own[i++];
        v.schedulePage = own[i++];
        v.linkMarker = own[i++];
        v.linkOffset = LeadingInt(own[i++]);
        for (std::size_t l = 0; l < kLeagueCount; ++l) {
            v.linkTrim[l] = LeadingInt(own[i++]);
            v.leagueLinks[l] = own[i++];
            v.manifestazioni[l] =
                v.leagueLinks[l].empty() ? 0 : LeadingInt(std::string_view(v.leagueLinks[l]).substr(1));
        }
        v.formIdMarker = own[i++];
        v.betFormValue = own[i++];
        for (std::size_t l = 0; l < kLeagueCount; ++l)
            if (LeagueExcluded(includedLeagues, l)) v.leagueLinks[l] = "---";
    };
    return ParseListWithOwnLines(text, kSnaiOwnLineCount, includedLeagues, teams, values, error, readOwn);
}

int ReadSnaiSchedule(std::string_view page, SnaiListValues& v, std::vector<std::string>& log)
{
    int palinsesto = -1;
    TokenReader tokens(page, false);
    while (tokens.Advance()) {
        const std::string& t = tokens.Current();
        const std::size_t m = t.find(v.linkMarker);
        if (m == std::string::npos) continue;
        for (std::size_t l = 0; l < kLeagueCount; ++l) {
            std::string& link = v.leagueLinks[l];
            if (link == "---") continue;
            const std::size_t k = t.find(link);
            if (k == std::string::npos) continue;
            const long long start = static_cast<long long>(m) + v.linkOffset;
            const long long end = static_cast<long long>(k + link.size()) - v.linkTrim[l];
            if (start < 0 || end > static_cast<long long>(t.size()) || end < start) {
                log.push_back(std::string("Collegamento del campionato di ") + g_leagueNames[l] +
                              " non valido: campionato saltato.");
                link = "---";
                break;
            }
            link = t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            const long long skip = static_cast<long long>(v.linkMarker.size()) - v.linkOffset;
            if (palinsesto == -1 && skip >= 0 && skip <= static_cast<long long>(link.size()))
                palinsesto = LeadingInt(std::string_view(link).substr(static_cast<std::size_t>(skip)));
            break;
        }
    }
    return palinsesto;
}

std::vector<int> ReadSnaiLeaguePage(std::string_view page, std::string_view marker)
{
    std::vector<int> ids;
    TokenReader tokens(page, false);
    while (tokens.Advance() && ids.size() < kMaxSnaiEventIds) {
        const std::string& t = tokens.Current();
        const std::size_t p = t.find(marker);
        if (p != std::string::npos) ids.push_back(LeadingInt(std::string_view(t).substr(p + marker.size())));
    }
    return ids;
}

std::string SnaiFormBody(int palinsesto, int manifestazione, int eventCount, int eventId, std::string_view betFormValue)
{
    return "palinsesto=" + std::to_string(palinsesto) + "&manifestazione=" + std::to_string(manifestazione) +
           "&tot_avvenimenti=" + std::to_string(eventCount) + "&vai=" + std::to_string(eventId) + "&scommessa_" +
           std::to_string(eventId) + "=" + std::string(betFormValue);
}

SnaiAnswer ParseSnaiAnswer(std::string_view pageText, int league, TeamList& teams)
{
    SnaiAnswer out;
    int state = 0;
    std::string minimum = "1";
    int home = -1, away = -1;
    double odds[3] = {0, 0, 0};
    std::string date = "gg/mm", time = "hh:mm)";
    const auto reset = [&] {
        home = -1;
        away = -1;
        odds[0] = odds[1] = odds[2] = 0;
        date = "gg/mm";
        time = "hh:mm)";
        minimum = "1";
    };
    const auto write = [&] {
        std::string text = "(" + date + "-" + time;
        if (minimum == "3") text += ".(Min.Tripla)";
        out.lines.push_back(ThreeOddsLine(league, home, away, odds[0], odds[1], odds[2], text));
        out.found = true;
        reset();
    };

    TokenReader tokens(pageText, true);
    while (tokens.Advance()) {
        const std::string t = tokens.Current();
        const std::string& n = tokens.Lookahead();
        switch (state) {
        case 0:
            if (t.find("minima:") != std::string::npos) state = 1;
            break;
        case 1:
            minimum = t;
            state = 2;
            break;
        case 2:
            if (home < 0) {
                const TeamMatch h = FindTeam(teams, t, n);
                if (!h) break;
                home = h.index;
                out.pageNames.push_back(std::string(g_leagueNames[static_cast<std::size_t>(league)]) + "-" +
                                        teams.Name(static_cast<std::size_t>(home)));
                if (h.byTwoTokens) {
                    tokens.SetNextCurrent(t + " " + n);
                } else if (const TeamMatch a = TakeTeam(teams, tokens, home)) {
                    away = a.index;
                    state = 3;
                }
            } else if (const TeamMatch a = TakeTeam(teams, tokens, home)) {
                away = a.index;
                state = 3;
            } else if (t == "data:") {
                away = -1;
                state = 4;
            }
            break;
        case 3:
            if (t.find("data:") != std::string::npos) state = 4;
            break;
        case 4:
            if (t.find('/') != std::string::npos) {
                date = t;
                state = 5;
            }
            break;
        case 5:
            if (t.find(':') != std::string::npos) {
                time = t;
                state = 6;
            }
            break;
        case 6:
        case 8:
        case 10: ++state; break;
        case 7:
        case 9:
        case 11: {
            const double v = DecimalValue(t);
            if (v > 1.0) {
                odds[(state - 7) / 2] = v;
                if (state == 11) {
                    write();
                    state = 0;
                } else {
                    ++state;
                }
            }
            break;
        }
        }
    }
    if (home >= 0) write();
    return out;
}

int BuildEventsFileSnai(platform::HttpClient& client, const NetSettings& settings, std::string_view includedLeagues,
                        const DownloadControl& given, const std::filesystem::path& pageFolder,
                        std::string& eventsText)
{
    // One cookie jar for the whole download, unless the caller keeps its own.
    CookieJar jar;
    DownloadControl control = given;
    if (control.cookies == nullptr) control.cookies = &jar;
    eventsText.clear();
    if (settings.makerServer.empty()) {
        eventsText = ErrorBlock(kMakerServerUnsetText);
        return 1;
    }
    if (settings.snaiServer.empty()) {
        eventsText = ErrorBlock(kSnaiServerUnsetText);
        return 1;
    }

    // The list file.
    BookmakerTeams teams;
    SnaiListValues v;
    const auto readList = [&](std::string_view text, std::string& error) {
        return ParseSnaiList(text, includedLeagues, teams, v, error);
    };
    if (const int read = ReadListFile(client, settings, kSnaiListPath, control, readList, eventsText); read != 0)
        return read;

    // The schedule page.
    PageRequest schedule;
    schedule.url = v.baseAddress + v.schedulePage;
    schedule.checkPoint = true;
    const PageResponse sr = RequestBookmakerPage(client, settings, schedule, control);
    if (sr.status == PageStatus::Stopped) return -2;
    if (sr.status != PageStatus::Ok) {
        eventsText = WritingFormBlock(sr);
        return 1;
    }
    std::vector<std::string> log;
    const int palinsesto = ReadSnaiSchedule(sr.Raw(), v, log);
    for (const auto& line : log) control.Log(line);

    // The league pages: the ids of their events.
    std::array<std::vector<int>, kLeagueCount> ids;
    for (std::size_t l = 0; l < kLeagueCount; ++l) {
        if (control.StopRequested()) return -2;
        if (v.leagueLinks[l] == "---") continue;
        PageRequest page;
        page.url = v.baseAddress + v.leagueLinks[l];
        const PageResponse lr = RequestBookmakerPage(client, settings, page, control);
        if (lr.status == PageStatus::Stopped) return -2;
        if (lr.status == PageStatus::Ok) ids[l] = ReadSnaiLeaguePage(lr.Raw(), v.formIdMarker);
    }

    ClearPageFolder(pageFolder);

    // One form per event id.
    const std::string servlet = JoinServer(settings.snaiServer, kSnaiServletPath);
    std::string lines;
    int done = 0, total = 0;
    for (const auto& row : ids) total += static_cast<int>(row.size());
    for (std::size_t l = 0; l < kLeagueCount; ++l) {
        if (control.StopRequested()) return -2;
        if (v.leagueLinks[l] == "---") continue;
        control.Log(std::string("Analisi quote del campionato di ") + g_leagueNames[l] + "...");
        int found = 0;
        for (int id : ids[l]) {
            if (control.StopRequested()) return -2;
            PageRequest form;
            form.url = servlet;
            form.method = "POST";
            form.headers = {"Accept: text/*", "User-Agent: Quote", "Content-Type:application/x-www-form-urlencoded"};
            form.body = SnaiFormBody(palinsesto, v.manifestazioni[l], static_cast<int>(ids[l].size()), id,
                                     v.betFormValue);
            form.followRedirect = false;
            const PageResponse ar = RequestBookmakerPage(client, settings, form, control);
            control.Progress(++done, total);
            if (ar.status == PageStatus::Stopped) return -2;
            if (ar.status != PageStatus::Ok) continue;  // 401 or a failed transfer: no event
            const SnaiAnswer ans = ParseSnaiAnswer(ReplaceDashes(ar.Stripped()), static_cast<int>(l), teams.leagues[l]);
            for (const auto& name : ans.pageNames) SavePage(pageFolder, name, ar.pieces);
            for (const auto& line : ans.lines) lines += line;
            if (ans.found) ++found;
        }
        control.Log("Eventi Trovati:" + std::to_string(found));
    }
    std::array<std::vector<int>, kLeagueCount> none;
    eventsText = lines + Trailer(none);
    return 1;
}

}  // namespace net
