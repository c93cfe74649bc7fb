#pragma once
// The BETANDWIN page reader: one page per league with the odds of 1, X, 2, 1X and X2 (no 12).
// An event line is written even when only some of its odds were found, the others 0.0. The
// page parser is a pure function; BuildEventsFileBetandwin runs the whole download and gives
// the events-file text ("EventiW.txt", six-odds lines).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "net/BookmakerList.h"
#include "net/PageFetch.h"
#include "platform/HttpClient.h"

namespace net {

inline constexpr const char* kBetandwinListPath = kBookmakerListPaths[kBetandwin];
inline constexpr std::size_t kBetandwinOwnLineCount = kBookmakerOwnLineCounts[kBetandwin];

// The texts that mark a date token of a BETANDWIN page. The defaults are those of the seasons
// 2003-2004; pages of other years are read by giving others.
struct BetandwinMarkers {
    std::vector<std::string> dates = {".2003", ".2004"};
};

struct BetandwinListValues {
    std::string baseAddress;
    std::array<std::string, kLeagueCount> pages;  // "---": no page
};

// The BETANDWIN list file: team lists and values; excluded leagues get no names.
bool ParseBetandwinList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                        BetandwinListValues& values, std::string& error);

struct BetandwinPage {
    std::vector<std::string> lines;  // six-odds event lines, page order
    // The incomplete events' teams, page order: the home team of an event whose opponent was
    // not recognised; home and away of an event without odds.
    std::vector<int> unmatched;
};
// Parses one league page (tags stripped, '-' replaced) with the team list of the league; the
// names found are marked in `teams`. The first two date tokens of a page are passed over.
BetandwinPage ParseLeagueOddsBetandwin(std::string_view pageText, int league, TeamList& teams,
                                       const BetandwinMarkers& markers = {});

// Reads the BETANDWIN odds for the included leagues (19 characters '1'/'0'): `eventsText`
// gets the whole events file, also an error block when the download failed; the league pages
// are saved in `pageFolder`. 1, or -2 when it stopped on the stop flag (`eventsText` then
// empty).
int BuildEventsFileBetandwin(platform::HttpClient& client, const NetSettings& settings,
                             std::string_view includedLeagues, const DownloadControl& control,
                             const std::filesystem::path& pageFolder, std::string& eventsText,
                             const BetandwinMarkers& markers = {});

}  // namespace net
