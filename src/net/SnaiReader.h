#pragma once
// The SNAI page reader: a schedule page gives each league's link and the schedule number, each
// league page the ids of its events, and one form posted per event id to the odds servlet
// answers with the event's teams, date and odds. The readers of the three kinds of page are
// pure functions; BuildEventsFileSnai runs the whole download and gives the events-file text.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "net/BookmakerList.h"
#include "net/PageFetch.h"
#include "platform/HttpClient.h"

namespace net {

inline constexpr const char* kSnaiListPath = kBookmakerListPaths[kSnai];
inline constexpr const char* kSnaiServletPath = "/quote/servlet/quote.Shopping?";
// The lines of the SNAI list file after the 19 team groups.
inline constexpr std::size_t kSnaiOwnLineCount = kBookmakerOwnLineCounts[kSnai];
// Event ids kept per league page.
inline constexpr std::size_t kMaxSnaiEventIds = 500;

struct SnaiListValues {
    std::string baseAddress;
    std::string schedulePage;
    std::string linkMarker;
    int linkOffset = 0;
    std::array<int, kLeagueCount> linkTrim{};
    // The league keys of the list file; later the links cut from the schedule page; "---" for a
    // league without a page or not included.
    std::array<std::string, kLeagueCount> leagueLinks;
    std::array<int, kLeagueCount> manifestazioni{};  // the number after the key's first character
    std::string formIdMarker;
    std::string betFormValue;
};

// The SNAI list file: team lists and values; excluded leagues get no names and the key "---".
bool ParseSnaiList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                   SnaiListValues& values, std::string& error);

// Cuts each league's link out of the schedule page tokens (case kept) and returns the schedule
// number taken from the first link cut (-1 when none). A cut that would reach outside its token
// skips the league (its link becomes "---") with a line in `log`.
int ReadSnaiSchedule(std::string_view page, SnaiListValues& values, std::vector<std::string>& log);

// The event ids of a league page: for every token holding the marker, the number after it.
std::vector<int> ReadSnaiLeaguePage(std::string_view page, std::string_view formIdMarker);

// "palinsesto=%d&manifestazione=%d&tot_avvenimenti=%d&vai=%d&scommessa_%d=%s".
std::string SnaiFormBody(int palinsesto, int manifestazione, int eventCount, int eventId,
                         std::string_view betFormValue);

struct SnaiAnswer {
    std::vector<std::string> lines;      // event lines for the events file
    std::vector<std::string> pageNames;  // names to save the answer under (league-home team)
    bool found = false;                  // at least one event line
};
// Parses one form answer (tags stripped, '-' replaced) with the team list of the league; the
// names found are marked in `teams`.
SnaiAnswer ParseSnaiAnswer(std::string_view pageText, int league, TeamList& teams);

// Reads the SNAI odds for the included leagues (19 characters '1'/'0'): `eventsText` gets the
// whole events file ("EventiS.txt"), also an error block when the download failed; the answers
// are saved in `pageFolder`. 1, or -2 when it stopped on the stop flag (`eventsText` then
// empty).
int BuildEventsFileSnai(platform::HttpClient& client, const NetSettings& settings, std::string_view includedLeagues,
                        const DownloadControl& control, const std::filesystem::path& pageFolder,
                        std::string& eventsText);

}  // namespace net
