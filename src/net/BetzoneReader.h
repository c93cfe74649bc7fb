#pragma once
// The BETZONE page reader: one page holds the matches of every league, grouped under dates and
// kick-off times; a match's league is the first league whose team list holds its home team.
// The page parser is a pure function; BuildEventsFileBetzone runs the whole download and gives
// the events-file text ("EventiB.txt", three-odds lines).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "net/BookmakerList.h"
#include "net/PageFetch.h"
#include "platform/HttpClient.h"

namespace net {

inline constexpr const char* kBetzoneListPath = kBookmakerListPaths[kBetzone];
inline constexpr std::size_t kBetzoneOwnLineCount = kBookmakerOwnLineCounts[kBetzone];

// The texts that mark the date and the kick-off time tokens of a BETZONE page. The date
// defaults are those of the seasons 2003-2004; pages of other years are read by giving others.
struct BetzoneMarkers {
    std::vector<std::string> dates = {"/2003", "/2004"};
    std::vector<std::string> times = {":00", ":15", ":30", ":45"};
};

// The BETZONE list file: team lists and the page address; excluded leagues get no names.
bool ParseBetzoneList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                      std::string& pageAddress, std::string& error);

struct BetzonePage {
    std::vector<std::string> lines;  // three-odds event lines, page order
    // Per league the home teams whose opponent was not recognised, page order.
    std::array<std::vector<int>, kLeagueCount> unmatched;
};
// Parses the page (tags stripped, '-' replaced) against the team lists of all leagues; the
// names found are marked in `teams`.
BetzonePage ParseBetzonePage(std::string_view pageText, BookmakerTeams& teams, const BetzoneMarkers& markers = {});

// Reads the BETZONE odds for the included leagues (19 characters '1'/'0'): `eventsText` gets
// the whole events file, also an error block when the download failed; the page is saved in
// `pageFolder` as "Tutte.htm". 1, or -2 when it stopped on the stop flag (`eventsText` then
// empty).
int BuildEventsFileBetzone(platform::HttpClient& client, const NetSettings& settings, std::string_view includedLeagues,
                           const DownloadControl& control, const std::filesystem::path& pageFolder,
                           std::string& eventsText, const BetzoneMarkers& markers = {});

}  // namespace net
