#include "net/GlobetReader.h"

#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/ReaderSteps.h"

namespace net {

bool ParseGlobetList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                     GlobetListValues& values, std::string& error)
{
    const auto readOwn = [](const std::vector<std::string>& own, GlobetListValues& v) {
        std::size_t i = 0;
        v.baseAddress = own[i++];
        for (auto& page : v.pages) page = own[i++];
        v.loginAddress = own[i++];
        v.loginFormHead = own[i++];
        v.loginFormMiddle = own[i++];
        v.logoutAddress = own[i++];
    };
    return ParseListWithOwnLines(text, kGlobetOwnLineCount, includedLeagues, teams, values, error, readOwn);
}

namespace {

// An odds value on a GLOBET page: at least 1.0 and written with a point.
bool IsGlobetOdds(std::string_view t)
{
    return t.find('.') != std::string_view::npos && DecimalValue(t) >= 1.0;
}

}  // namespace

GlobetPage ParseLeagueOddsGlobet(std::string_view pageText, int league, TeamList& teams, const GlobetMarkers& markers)
{
    GlobetPage out;
    int state = 0;
    std::string date;
    int home = -1, away = -1;
    std::array<double, 6> odds{};
    bool separatorSeen = false;
    const auto write = [&] {
        out.lines.push_back(SixOddsLine(league, home, away, odds, date));
        home = -1;
    };
    // An odds value, or "+" for one the page does not show; false for anything else.
    const auto oddsOrMissing = [](const std::string& t, double& v) {
        if (t == "+") {
            v = 0.0;
            return true;
        }
        if (!IsGlobetOdds(t)) return false;
        v = DecimalValue(t);
        return true;
    };

    TokenReader tokens(pageText, true);
    while (tokens.Advance()) {
        const std::string t = tokens.Current();
        const std::string& n = tokens.Lookahead();
        double v = 0.0;
        switch (state) {
        case 0:
            if (ContainsAny(t, markers.dates)) {
                date = t;
                state = 1;
            }
            break;
        case 1:
            if (t.find(':') != std::string::npos) {
                date += "-" + t;
                state = 2;
            }
            break;
        case 2:
            if (const TeamMatch h = FindTeam(teams, t, n)) {
                home = h.index;
                away = -1;
                odds.fill(0.0);
                separatorSeen = false;
                if (h.byTwoTokens) tokens.SetNextCurrent(t + " " + n);
                state = 3;
            }
            break;
        case 3:
            if (const TeamMatch a = TakeTeam(teams, tokens, home)) {
                away = a.index;
                state = 4;
            } else if (t == "+" && !separatorSeen) {
                separatorSeen = true;  // the '-' between the two names
            } else if (oddsOrMissing(t, v)) {
                out.unmatched.push_back(home);
                away = -1;
                odds[0] = v;
                state = 5;
            }
            break;
        case 4:
        case 5:
        case 6:
            if (oddsOrMissing(t, v)) {
                odds[static_cast<std::size_t>(state - 4)] = v;
                ++state;
            }
            break;
        case 7:
            if (ContainsAny(t, markers.dates)) {
                // The next event's date: this one has no double-chance odds.
                odds[3] = odds[4] = odds[5] = 0.0;
                write();
                date = t;
                state = 1;
            } else if (t.find("1x") != std::string::npos) {
                state = 8;
            }
            break;
        case 8:
        case 10:
        case 12:
            if (IsGlobetOdds(t)) {
                odds[static_cast<std::size_t>(3 + (state - 8) / 2)] = DecimalValue(t);
                if (state == 12) {
                    write();
                    date.clear();
                    state = 0;
                } else {
                    ++state;
                }
            }
            break;
        case 9:
            if (t.find("12") != std::string::npos) state = 10;
            break;
        case 11:
            if (t.find("x2") != std::string::npos) state = 12;
            break;
        }
    }
    return out;
}

std::string PercentEncode(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int LoginGlobet(platform::HttpClient& client, const NetSettings& settings, const GlobetListValues& values,
                const GlobetCredentials& credentials, const DownloadControl& control)
{
    platform::UrlParts parts;
    // The password goes only over a secure connection.
    if (!platform::splitUrl(values.loginAddress, parts) || parts.scheme != "https") return -3;
    PageRequest rq;
    rq.url = values.loginAddress;
    rq.method = "POST";
    rq.headers = {"Accept: text/*", "User-Agent: Quote", "Content-Type:application/x-www-form-urlencoded"};
    rq.followRedirect = false;
    rq.secretBody = true;
    std::string login = PercentEncode(credentials.login.View());
    std::string password = PercentEncode(credentials.password.View());
    const std::size_t size =
        values.loginFormHead.size() + login.size() + values.loginFormMiddle.size() + password.size();
    if (size > kMaxGlobetLoginBody) {
        WipeText(login);
        WipeText(password);
        return -3;
    }
    rq.body.reserve(size);
    rq.body += values.loginFormHead;
    rq.body += login;
    rq.body += values.loginFormMiddle;
    rq.body += password;
    WipeText(login);
    WipeText(password);
    PageResponse r = RequestBookmakerPage(client, settings, rq, control);
    WipeText(rq.body);
    for (auto& piece : r.pieces) WipeText(piece);  // the answer is not kept
    return ResultFormCode(r);
}

void LogoutGlobet(platform::HttpClient& client, const NetSettings& settings, const GlobetListValues& values,
                  const DownloadControl& control)
{
    PageRequest rq;
    rq.url = values.logoutAddress;
    rq.followRedirect = false;
    RequestBookmakerPage(client, settings, rq, control);
}

int BuildEventsFileGlobet(platform::HttpClient& client, const NetSettings& settings, std::string_view includedLeagues,
                          const DownloadControl& given, const std::filesystem::path& pageFolder,
                          const GlobetOptions& options, std::string& eventsText)
{
    BookmakerTeams teams;
    GlobetListValues v;
    const auto readList = [&](std::string_view text, std::string& error) {
        return ParseGlobetList(text, includedLeagues, teams, v, error);
    };
    CookieJar jar;
    DownloadControl control;
    const int started = StartListDownload(client, settings, given, jar, control, kGlobetListPath, readList, pageFolder,
                                          eventsText);
    if (started != 0) return started;

    // The conditional access: the credentials live for the login only.
    bool loggedIn = false;
    {
        GlobetCredentials credentials;
        if (options.askAccess && options.askAccess(credentials) && !credentials.login.Empty() &&
            !credentials.password.Empty())
            loggedIn = LoginGlobet(client, settings, v, credentials, control) >= 0;
        credentials.Wipe();
    }
    if (control.StopRequested()) return -2;

    const auto parse = [&](const std::string& text, int league, TeamList& teamList) {
        return ParseLeagueOddsGlobet(text, league, teamList, options.markers);
    };
    if (ReadLeaguePages(client, settings, control, pageFolder, v.baseAddress, v.pages, teams, parse, eventsText) == -2)
        return -2;
    if (loggedIn) LogoutGlobet(client, settings, v, control);
    return 1;
}

}  // namespace net
