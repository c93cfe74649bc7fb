/*
 * Turns the odds pages of EUROBET into event lines and then into rows per league.
 * DownloadEurobetLeague runs BuildEventsFileEurobet twice, first for the 1-X-2 odds and then for
 * the double chance, and merges the second result into the first by home team. Each build finds
 * the list file of a page, takes team names and page address from it, fetches the page and lets
 * ParseEurobetPage walk its tokens. Errors of lists and pages travel inside the events text, while
 * a stop comes back as -2.
 */
#include "net/EurobetReader.h"

#include <algorithm>

#include "leaguedata/AtomicFile.h"
#include "net/HtmlText.h"
#include "net/ReaderSteps.h"

namespace net {

// League 7 gives "0007", and "1007" for the double chance. BuildEventsFileEurobet takes the code
// apart again and expects exactly four characters, so the league must have at most two digits.
std::string EurobetRequestCode(bool doubleChance, int league)
{
    std::string code = doubleChance ? "10" : "00";
    if (league < 10) code += '0';
    return code + std::to_string(league);
}

std::string EurobetListPath(int code)
{
    // The groups of leagues 2 and 3 share one list file per league; EurobetPageAddress then picks
    // the group's page from it.
    if (code == 95 || code == 96) return "/Squadre/SqC1-E60301.txt";
    if (code >= 97 && code <= 99) return "/Squadre/SqC2-E60301.txt";
    if (code == 14) return "/Squadre/SqCH-E7040.txt";
    // Leagues 2 and 3 have no path under their own number, since their pages are asked for by
    // group code. The validity test also guards the index into g_leagueCodes below.
    if (!IsValidLeague(code) || code == 2 || code == 3) return {};
    return std::string("/Squadre/Sq") + g_leagueCodes[static_cast<std::size_t>(code)] + "-E60301.txt";
}

// Other codes come back unchecked. BuildEventsFileEurobet uses the result as an index only after
// EurobetListPath has given a path for the code.
int EurobetLeagueOfCode(int code)
{
    if (code == 95 || code == 96) return 2;
    if (code >= 97 && code <= 99) return 3;
    return code;
}

bool ParseEurobetList(std::string_view text, EurobetList& list, std::string& error)
{
    std::vector<TeamList> groups;
    std::vector<std::string> pages;
    if (!ParseListGroups(text, 1, kAllRemainingLines, groups, pages, error)) return false;
    // A successful reading of one group leaves exactly that group here. On failure the list is not
    // touched.
    list.teams = std::move(groups[0]);
    list.pages = std::move(pages);
    return true;
}

// The addresses stand in pairs, 1-X-2 before double chance: first group 0 and 1, second 2 and 3,
// third 4 and 5. The double chance of kC2GroupC is therefore entry 5. A missing or blank entry
// gives false and leaves the address as it was.
bool EurobetPageAddress(const EurobetList& list, bool doubleChance, int code, std::string& address)
{
    std::size_t i = 0;
    if (code == kC1GroupB || code == kC2GroupB) i = 2;
    if (code == kC2GroupC) i = 4;
    if (doubleChance) ++i;
    if (i >= list.pages.size() || list.pages[i].empty()) return false;
    address = list.pages[i];
    return true;
}

namespace {

bool IsEurobetOdds(std::string_view t)
{
    const double v = DecimalValue(t);
    return v >= 1.0 && v < 1860.0;
}

}  // namespace

// Works as a state machine over the tokens: -1 seeks the two teams, 0 the date, 1 the time, 2 to 4
// the three odds. Tokens that don't fit the current state are passed over. The third odds value
// completes a line and leads back to -1, so a match cut off by the end of the page gives no line.
EurobetPage ParseEurobetPage(std::string_view pageText, TeamList& teams, const EurobetMarkers& markers)
{
    EurobetPage out;
    // A match takes two teams, so a list of 18 names allows 9 lines; after that the rest of the
    // page is not read.
    const std::size_t limit = teams.size() / 2;
    int state = -1;
    int home = -1, lineHome = -1, lineAway = -1;
    double odds[3] = {0, 0, 0};
    std::string date;
    // Fixes the pair for the line and clears home, so that the next search in state -1 begins with
    // a new home team.
    const auto startLine = [&](int h, int a) {
        lineHome = h;
        lineAway = a;
        home = -1;
    };

    TokenReader tokens(pageText, true);
    while (out.lines.size() < limit && tokens.Advance()) {
        // A copy, because the token is still needed for the date test after TakeTeam has been
        // given the reader.
        const std::string t = tokens.Current();
        const std::string& n = tokens.Lookahead();
        switch (state) {
        case -1:
            if (home < 0) {
                const TeamMatch h = FindTeam(teams, t, n);
                if (!h) break;
                home = h.index;
                if (h.byTwoTokens) {
                    // The name ran over both tokens. The joined text becomes the next current
                    // token, and with home set the opponent is sought there.
                    tokens.SetNextCurrent(t + " " + n);
                } else if (const TeamMatch a = TakeTeam(teams, tokens, home)) {
                    startLine(home, a.index);
                    state = 0;
                }
            } else if (const TeamMatch a = TakeTeam(teams, tokens, home)) {
                startLine(home, a.index);
                state = 0;
            } else if (ContainsAny(t, markers.dates)) {
                // A date came before any known opponent. The home team is noted for the trailer
                // and the line gets -1 as away team. The date is already in hand, so state 0 is
                // skipped.
                out.unmatched.push_back(home);
                startLine(home, -1);
                date = t + ".";
                state = 1;
            }
            break;
        case 0:
            if (ContainsAny(t, markers.dates)) {
                date = t + ".";
                state = 1;
            }
            break;
        case 1:
            if (t.find(':') != std::string::npos) {
                // A date token "15/05" and a time token "20:45" give "15/05.20:45".
                date += t;
                state = 2;
            }
            break;
        case 2:
        case 3:
        case 4:
            if (IsEurobetOdds(t) || t == "+") {
                // A "+" fills its place with 0, so the values after it keep their positions: 1.85,
                // "+", 4.20 is stored as 1.85, 0, 4.20.
                odds[state - 2] = t == "+" ? 0.0 : DecimalValue(t);
                if (state == 4) {
                    out.lines.push_back(EurobetLine(lineHome, lineAway, odds[0], odds[1], odds[2], date));
                    state = -1;
                } else {
                    ++state;
                }
            }
            break;
        }
    }
    return out;
}

namespace {

struct GroupPage {
    int code;            // list code of the page's list file
    const char* suffix;  // of the saved page's name
    const char* failure; // the error block's code when its list file cannot be read
};

std::string NoOddsBlock(bool doubleChance)
{
    return doubleChance ? "-1\nNon sono state trovate Quote per: '1X'-'12'-'X2'\n"
                        : "-1\nNon sono state trovate Quote per: '1'-'X'-'2'\n";
}

}  // namespace

// Returns 1 also when lists or pages fail, with the reason written into eventsText; -2 is a stop.
// Other values come from StartBookmakerDownload or ReadListFile.
int BuildEventsFileEurobet(platform::HttpClient& client, const NetSettings& settings, std::string_view requestCode,
                           const DownloadControl& given, const std::filesystem::path& pageFolder,
                           std::string& eventsText, const EurobetMarkers& markers)
{
    CookieJar jar;
    DownloadControl control;
    if (const int started = StartBookmakerDownload(given, jar, settings, control, eventsText); started != 0)
        return started;
    const bool doubleChance = !requestCode.empty() && requestCode[0] != '0';
    // Stays -1 for a malformed code. Such a code has no list path, so the loop below ends with the
    // error block.
    int listCode = -1;
    if (requestCode.size() == 4 && requestCode[2] >= '0' && requestCode[2] <= '9' && requestCode[3] >= '0' &&
        requestCode[3] <= '9')
        listCode = (requestCode[2] - '0') * 10 + (requestCode[3] - '0');

    std::vector<GroupPage> groups;
    if (listCode == 2)
        groups = {{kC1GroupA, "-GironeA.htm", "(200)"}, {kC1GroupB, "-GironeB.htm", "(300)"}};
    else if (listCode == 3)
        groups = {{kC2GroupA, "-GironeA.htm", "(400)"},
                  {kC2GroupB, "-GironeB.htm", "(500)"},
                  {kC2GroupC, "-GironeC.htm", "(600)"}};
    else
        groups = {{listCode, ".htm", "(600)"}};

    std::vector<int> results;
    std::vector<int> entries;
    std::vector<int> failedGroups;
    bool anyLine = false;
    for (const GroupPage& g : groups) {
        // The list file of the page.
        const std::string path = EurobetListPath(g.code);
        if (path.empty()) {
            eventsText += ListUnreadBlock(ListFetch::Failed, {}, g.failure);
            return 1;
        }
        EurobetList list;
        std::string address;
        // Accepts the list only if it also holds the address of this page, and fills list and
        // address on the way.
        const auto readList = [&](std::string_view text, std::string& error) {
            return ParseEurobetList(text, list, error) && EurobetPageAddress(list, doubleChance, g.code, address);
        };
        if (const int read = ReadListFile(client, settings, path, control, readList, eventsText, g.failure); read != 0)
            return read;

        // The page.
        PageRequest page;
        page.url = address;
        const PageResponse r = RequestBookmakerPage(client, settings, page, control);
        if (r.status == PageStatus::Stopped) return -2;
        if (r.status != PageStatus::Ok) {
            // A failed page doesn't end the run: the other groups are still fetched, and the
            // failure is told in the summary.
            results.push_back(ResultFormCode(r));
            failedGroups.push_back(g.code);
            continue;
        }
        const int league = EurobetLeagueOfCode(g.code);
        SavePage(pageFolder,
                 std::string(g_leagueNames[static_cast<std::size_t>(league)]) + (doubleChance ? "-1X-12-X2" : "-1-X-2") +
                     g.suffix,
                 r.pieces);
        const EurobetPage p = ParseEurobetPage(ReplaceDashes(r.Stripped()), list.teams, markers);
        std::string text;
        for (const auto& line : p.lines) text += line;
        // The line end is added even for a page without matches.
        eventsText += text + "\n";
        anyLine = anyLine || !p.lines.empty();
        entries.insert(entries.end(), p.unmatched.begin(), p.unmatched.end());
        results.push_back(static_cast<int>(p.unmatched.size()));
    }

    // The summary: the unrecognised opponents, then the groups whose page failed.
    if (failedGroups.size() == results.size()) {
        eventsText += NoOddsBlock(doubleChance);
        return 1;
    }
    // Group codes and team indexes share one list, indexes first: home team 5 without an opponent
    // and a failed second page of league 2 give 5, then kC1GroupB.
    if (groups.size() > 1) entries.insert(entries.end(), failedGroups.begin(), failedGroups.end());
    if (!entries.empty())
        eventsText += EurobetTrailer(entries);
    else if (!anyLine)
        eventsText += NoOddsBlock(doubleChance);
    return 1;
}

// Rows are matched by home team alone. A match found gets odds 3 to 5 and keeps 0 to 2; one
// without a 1-X-2 row is added with 0 to 2 set to zero.
void MergeEurobetDoubleChance(std::vector<EventoScaricato>& rows, const std::vector<EventoScaricato>& doubleChance)
{
    for (const EventoScaricato& dc : doubleChance) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const EventoScaricato& r) { return r.home == dc.home; });
        if (it != rows.end()) {
            for (std::size_t i = 3; i < 6; ++i) it->odds[i] = dc.odds[i];
            continue;
        }
        EventoScaricato added = dc;
        added.odds[0] = added.odds[1] = added.odds[2] = 0.0f;
        rows.push_back(std::move(added));
    }
}

int DownloadEurobetLeague(platform::HttpClient& client, const NetSettings& settings, int league,
                          const TeamCounts& teamCounts, const DownloadControl& control,
                          const std::filesystem::path& pageFolder, std::vector<EventoScaricato>& rows,
                          const EurobetMarkers& markers, const std::filesystem::path& eventsFile)
{
    // Without a file name there is nothing to write and the step counts as done. Both passes write
    // to the same path.
    const auto keep = [&eventsFile](const std::string& text) {
        return eventsFile.empty() || WriteFileAtomically(eventsFile, text);
    };
    rows.clear();
    if (!IsValidLeague(league)) return 1;
    const std::string name = g_leagueNames[static_cast<std::size_t>(league)];
    std::string text;

    control.Log("Analisi quote ('1'-'X'-'2') del campionato di " + name + "...");
    // Only a stop ends the pass here. Other results go on to ReadEventsText, whose log lines are
    // passed to the user.
    if (BuildEventsFileEurobet(client, settings, EurobetRequestCode(false, league), control, pageFolder, text,
                               markers) == -2)
        return -2;
    if (!keep(text)) return -3;
    EventsFileReading plain = ReadEventsText(text, EventLineLayout::Eurobet, teamCounts, league, false);
    for (const auto& line : plain.log) control.Log(line);
    // Set before the stop test, so a stop between the passes returns -2 with the 1-X-2 rows in
    // place.
    rows = std::move(plain.events);
    if (control.StopRequested()) return -2;

    control.Log("Analisi quote ('1X'-'12'-'X2') del campionato di " + name + "...");
    if (BuildEventsFileEurobet(client, settings, EurobetRequestCode(true, league), control, pageFolder, text,
                               markers) == -2)
        return -2;
    if (!keep(text)) return -3;
    const EventsFileReading dc = ReadEventsText(text, EventLineLayout::Eurobet, teamCounts, league, true);
    for (const auto& line : dc.log) control.Log(line);
    MergeEurobetDoubleChance(rows, dc.events);
    return 1;
}

}  // namespace net
