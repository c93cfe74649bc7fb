#include "net/BetandwinReader.h"

#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/ReaderSteps.h"

namespace net {

bool ParseBetandwinList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                        BetandwinListValues& values, std::string& error)
{
    const auto readOwn = [](const std::vector<std::string>& own, BetandwinListValues& v) {
        std::size_t i = 0;
        v.baseAddress = own[i++];
        for (auto& page : v.pages) page = own[i++];
    };
    return ParseListWithOwnLines(text, kBetandwinOwnLineCount, includedLeagues, teams, values, error, readOwn);
}

namespace {

// An odds value on a BETANDWIN page: above 1.0 and written with a point.
bool IsBetandwinOdds(std::string_view t)
{
    return t.find('.') != std::string_view::npos && DecimalValue(t) > 1.0;
}

// "-2 league home away", the `read` odds as "%f", the others as "0.0" up to six, the text.
// With `x2` the last odds read is the X2 one, written after a 0.0 for 12.
std::string BetandwinLine(int league, int home, int away, const double* odds, int read, bool x2, std::string_view text)
{
    std::string s = "-2 " + std::to_string(league) + " " + std::to_string(home) + " " + std::to_string(away);
    const int plain = x2 ? read - 1 : read;
    for (int i = 0; i < plain; ++i) s += " " + FormatOdds(odds[i]);
    for (int i = plain; i < (x2 ? 5 : 6); ++i) s += " 0.0";
    if (x2) s += " " + FormatOdds(odds[read - 1]);
    // The date text is one token, as the reading side takes it.
    std::string date;
    for (char c : text) {
        if (IsTokenSpace(c) || c == '\0' || date.size() == kMaxEventDateLength) break;
        date += c;
    }
    return s + " " + date + "\n";
}

}  // namespace

BetandwinPage ParseLeagueOddsBetandwin(std::string_view pageText, int league, TeamList& teams,
                                       const BetandwinMarkers& markers)
{
    BetandwinPage out;
    int state = -2;
    std::string date = "gg.mm.aaaa", time = "hh:mm";
    int home = -1, away = -1;
    double odds[5] = {0, 0, 0, 0, 0};  // 1, X, 2, 1X, X2
    const auto startEvent = [&](const std::string& t) {
        date = t;
        time = "hh:mm";
        state = 1;
    };
    // The line of an event cut short in state 4..8: the odds read so far.
    const auto writeOpen = [&] {
        out.lines.push_back(BetandwinLine(league, home, away, odds, state - 4, false, date + "-" + time));
    };

    TokenReader tokens(pageText, true);
    while (tokens.Advance()) {
        const std::string t = tokens.Current();
        const bool isDate = ContainsAny(t, markers.dates);
        switch (state) {
        case -2:
        case -1:
            if (isDate) ++state;
            break;
        case 0:
            if (isDate) startEvent(t);
            break;
        case 1:
            if (t.find(':') != std::string::npos) {
                time = t;
                state = 2;
            } else if (isDate) {
                startEvent(t);
            }
            break;
        case 2:
            if (const TeamMatch h = TakeTeam(teams, tokens)) {
                home = h.index;
                away = 0;
                for (double& o : odds) o = 0.0;
                state = 3;
            } else if (isDate) {
                startEvent(t);
            }
            break;
        case 3:
            if (const TeamMatch a = TakeTeam(teams, tokens, home)) {
                away = a.index;
                state = 4;
            } else if (isDate) {
                out.unmatched.push_back(home);
                away = -1;
                out.lines.push_back(BetandwinLine(league, home, -1, odds, 0, false, date + "-" + time));
                startEvent(t);
            } else if (IsBetandwinOdds(t)) {
                out.unmatched.push_back(home);
                away = -1;
                odds[0] = DecimalValue(t);
                state = 5;
            }
            break;
        case 4:
            if (isDate) {
                writeOpen();
                startEvent(t);
                out.unmatched.push_back(home);
                out.unmatched.push_back(away);
            } else if (IsBetandwinOdds(t)) {
                odds[0] = DecimalValue(t);
                state = 5;
            }
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            if (isDate) {
                writeOpen();
                startEvent(t);
            } else if (IsBetandwinOdds(t)) {
                odds[state - 4] = DecimalValue(t);
                if (state == 8) {
                    out.lines.push_back(BetandwinLine(league, home, away, odds, 5, true, date + "-" + time));
                    state = 0;
                } else {
                    ++state;
                }
            }
            break;
        }
    }
    // The event still open at the end of the page.
    if (state == 3) {
        out.unmatched.push_back(home);
    } else if (state == 4) {
        out.unmatched.push_back(home);
        out.unmatched.push_back(away);
    } else if (state >= 5) {
        writeOpen();
    }
    return out;
}

int BuildEventsFileBetandwin(platform::HttpClient& client, const NetSettings& settings,
                             std::string_view includedLeagues, const DownloadControl& given,
                             const std::filesystem::path& pageFolder, std::string& eventsText,
                             const BetandwinMarkers& markers)
{
    BookmakerTeams teams;
    BetandwinListValues v;
    const auto readList = [&](std::string_view text, std::string& error) {
        return ParseBetandwinList(text, includedLeagues, teams, v, error);
    };
    CookieJar jar;
    DownloadControl control;
    const int started = StartListDownload(client, settings, given, jar, control, kBetandwinListPath, readList,
                                          pageFolder, eventsText);
    if (started != 0) return started;

    const auto parse = [&](const std::string& text, int league, TeamList& teamList) {
        return ParseLeagueOddsBetandwin(text, league, teamList, markers);
    };
    return ReadLeaguePages(client, settings, control, pageFolder, v.baseAddress, v.pages, teams, parse, eventsText);
}

}  // namespace net
