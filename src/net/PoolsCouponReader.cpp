#include "net/PoolsCouponReader.h"

#include <array>
#include <tuple>

#include "net/HtmlText.h"

namespace net {

bool ParsePoolsCouponList(std::string_view text, BookmakerTeams& teams, PoolsCouponValues& values, std::string& error)
{
    std::vector<std::string> own;
    BookmakerTeams t;
    if (!ParseBookmakerList(text, 3, t, own, error)) return false;
    values = PoolsCouponValues{own[0], own[1], own[2]};
    teams = std::move(t);
    return true;
}

int FetchPoolsCouponList(platform::HttpClient& client, const NetSettings& settings, const DownloadControl& control,
                         BookmakerTeams& teams, PoolsCouponValues& values, std::string& error)
{
    std::string text;
    if (FetchListFile(client, settings, kPoolsCouponListPath, control, text, error) != ListFetch::Ok) return 0;
    return ParsePoolsCouponList(text, teams, values, error) ? 1 : 0;
}

namespace {

void ReplaceAll(std::string& s, std::string_view what, std::string_view with)
{
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    for (std::size_t p; (p = s.find(what, pos)) != std::string::npos; pos = p + what.size()) {
        out.append(s, pos, p - pos);
        out += with;
    }
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

}  // namespace

std::string PrepareCouponSchedule(std::string_view page)
{
    static const std::array<const char*, 12> months = {"gennaio", "febbraio", "marzo",     "aprile",
                                                       "maggio",  "giugno",   "luglio",    "agosto",
                                                       "settembre", "ottobre", "novembre", "dicembre"};
    std::string s(page);
    ReplaceAll(s, "&nbsp;", " ");
    for (std::size_t m = 0; m < months.size(); ++m) ReplaceAll(s, months[m], " " + std::to_string(m + 1) + " ");
    return s;
}

std::string ChooseCouponLink(std::string_view text, std::string_view marker, const platform::LocalDateTime& today)
{
    std::string link;
    int state = 0, day = 0, month = 0;
    TokenReader tokens(text, false);
    while (tokens.Advance()) {
        const std::string& t = tokens.Current();
        switch (state) {
        case 0: {
            const std::size_t p = t.find(marker);
            if (p == std::string::npos) break;
            link = t.substr(p);
            const std::size_t q = link.find('"', marker.size());
            if (q != std::string::npos) link.resize(q);
            state = 1;
            break;
        }
        case 1:
            if (const int v = LeadingInt(t); v > 0) day = v;
            state = 2;
            break;
        case 2:
            if (const int v = LeadingInt(t); v > 0) month = v;
            state = 3;
            break;
        case 3: {
            const int year = LeadingInt(t);
            state = 0;
            if (year > 0 && std::tie(year, month, day) >= std::tie(today.year, today.month, today.day)) return link;
            break;
        }
        }
    }
    return link;
}

int FetchPoolsCouponPage(platform::HttpClient& client, const NetSettings& settings, std::string_view link,
                         const DownloadControl& control, const std::filesystem::path& folder)
{
    PageRequest rq;
    rq.url = std::string(link);
    const PageResponse r = RequestBookmakerPage(client, settings, rq, control);
    if (r.status != PageStatus::Ok) return ResultFormCode(r);
    SavePage(folder, link, r.pieces);
    (void)r.Stripped();  // the page is kept, not parsed
    return 1;
}

int ParsePoolsCouponPages(platform::HttpClient& client, const NetSettings& settings,
                          const PoolsCouponValues& values, const DownloadControl& given,
                          const std::filesystem::path& folder, std::string& message)
{
    CookieJar jar;
    DownloadControl control = given;
    if (control.cookies == nullptr) control.cookies = &jar;
    message.clear();
    PageRequest rq;
    rq.url = values.baseAddress + values.schedulePage;
    const PageResponse r = RequestBookmakerPage(client, settings, rq, control);
    const std::string base = kServiceDownText;
    switch (r.status) {
    case PageStatus::Ok: break;
    case PageStatus::BadAddress: message = base + " (1)"; return 1;
    case PageStatus::Unauthorized: message = base + " (2)"; return 1;
    case PageStatus::NoLocation: message = base + " (3)"; return 1;
    case PageStatus::BadRedirect: message = base + " (4)"; return 1;
    case PageStatus::NotHttp: message = base + " (5)"; return 1;
    case PageStatus::RedirectFailed: message = "-1\n" + base + " [" + std::to_string(r.httpStatus) + "]\n"; return 1;
    case PageStatus::NetworkError: message = "-1\n" + base + " [" + r.errorText + "]\n"; return 1;
    case PageStatus::Stopped: return 1;
    }
    platform::SystemClock system;
    platform::Clock& clock = control.clock != nullptr ? *control.clock : system;
    const std::string link = ChooseCouponLink(PrepareCouponSchedule(r.Raw()), values.linkMarker, clock.localNow());
    ClearPageFolder(folder);
    FetchPoolsCouponPage(client, settings, link, control, folder);
    return 1;
}

}  // namespace net
