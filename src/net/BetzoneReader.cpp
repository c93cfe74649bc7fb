#include "net/BetzoneReader.h"

#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/ReaderSteps.h"

namespace net {

bool ParseBetzoneList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                      std::string& pageAddress, std::string& error)
{
    const auto readOwn = [](const std::vector<std::string>& own, std::string& address) { address = own[0]; };
    return ParseListWithOwnLines(text, kBetzoneOwnLineCount, includedLeagues, teams, pageAddress, error, readOwn);
}

namespace {

// A date or time token written next to a "&nbsp;": at its start the first 6 characters go,
// elsewhere the last 6.
std::string WithoutNbsp(const std::string& t)
{
    const std::size_t p = t.find("&nbsp;");
    if (p == std::string::npos) return t;
    if (p == 0) return t.substr(6);
    return t.substr(0, t.size() - 6);
}

}  // namespace

BetzonePage ParseBetzonePage(std::string_view pageText, BookmakerTeams& teams, const BetzoneMarkers& markers)
{
    BetzonePage out;
    int state = 0;
    std::string date = "gg/mm/aaaa", time = "hh:mm";
    int league = -1, home = -1, away = -1;
    double odds[3] = {0, 0, 0};

    TokenReader tokens(pageText, true);
    while (tokens.Advance()) {
        const std::string t = tokens.Current();
        const std::string& n = tokens.Lookahead();
        if (ContainsAny(t, markers.dates)) {
            date = WithoutNbsp(t);
            state = 0;
            home = -1;
            continue;
        }
        if (ContainsAny(t, markers.times)) {
            time = WithoutNbsp(t);
            state = 1;
            home = -1;
            continue;
        }
        switch (state) {
        case 0: break;
        case 1:
            if (home < 0) {
                for (std::size_t l = 0; l < kLeagueCount && home < 0; ++l) {
                    const TeamMatch h = FindTeam(teams.leagues[l], t, n);
                    if (!h) continue;
                    league = static_cast<int>(l);
                    home = h.index;
                    away = -1;
                    if (h.byTwoTokens) {
                        tokens.SetNextCurrent(t + " " + n);
                    } else if (const TeamMatch a = TakeTeam(teams.leagues[l], tokens, home)) {
                        away = a.index;
                        state = 2;
                    }
                }
            } else if (const TeamMatch a = TakeTeam(teams.leagues[static_cast<std::size_t>(league)], tokens, home)) {
                away = a.index;
                state = 2;
            } else if (const double v = DecimalValue(t); v > 1.0) {
                out.unmatched[static_cast<std::size_t>(league)].push_back(home);
                away = -1;
                odds[0] = v;
                state = 3;
            }
            break;
        case 2:
        case 3:
        case 4:
            if (const double v = DecimalValue(t); v > 1.0) {
                odds[state - 2] = v;
                if (state == 4) {
                    out.lines.push_back(ThreeOddsLine(league, home, away, odds[0], odds[1], odds[2], date + "-" + time));
                    state = 0;
                    home = -1;
                } else {
                    ++state;
                }
            }
            break;
        }
    }
    return out;
}

int BuildEventsFileBetzone(platform::HttpClient& client, const NetSettings& settings, std::string_view includedLeagues,
                           const DownloadControl& given, const std::filesystem::path& pageFolder,
                           std::string& eventsText, const BetzoneMarkers& markers)
{
    BookmakerTeams teams;
    std::string address;
    const auto readList = [&](std::string_view text, std::string& error) {
        return ParseBetzoneList(text, includedLeagues, teams, address, error);
    };
    CookieJar jar;
    DownloadControl control;
    const int started = StartListDownload(client, settings, given, jar, control, kBetzoneListPath, readList, pageFolder,
                                          eventsText);
    if (started != 0) return started;

    PageRequest page;
    page.url = address;
    page.checkPoint = true;
    const PageResponse r = RequestBookmakerPage(client, settings, page, control);
    if (r.status == PageStatus::Stopped) return -2;
    if (r.status != PageStatus::Ok) {
        eventsText = WritingFormBlock(r);
        return 1;
    }
    SavePage(pageFolder, "Tutte.htm", r.pieces);
    BetzonePage p = ParseBetzonePage(ReplaceDashes(r.Stripped()), teams, markers);
    for (const auto& line : p.lines) eventsText += line;
    eventsText += Trailer(p.unmatched);
    return 1;
}

}  // namespace net
