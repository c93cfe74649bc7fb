#pragma once
// The EUROBET page reader: one league and one market per call, the 1-X-2 odds and the
// double-chance odds (1X, 12, X2) being on separate pages; the Italian third divisions have
// one page per group. Each league has a list file of its own. The page parser is a pure
// function; BuildEventsFileEurobet reads the pages of one request code and gives the
// events-file text ("EventiE.txt"); DownloadEurobetLeague is what the odds download does per
// league: both markets, read back and merged.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "net/BookmakerList.h"
#include "net/EventsFile.h"
#include "net/PageFetch.h"
#include "platform/HttpClient.h"

namespace net {

// Group codes of the group pages of Serie C1 (A, B) and Serie C2 (A, B, C).
enum EurobetGroup { kC1GroupA = 95, kC1GroupB = 96, kC2GroupA = 97, kC2GroupB = 98, kC2GroupC = 99 };

// The texts that mark a date token of a EUROBET page, tested in this order. The defaults are
// the days of April and May 2004 that the pages of that season showed; pages of other days
// are read by giving others.
struct EurobetMarkers {
    std::vector<std::string> dates = {"10.04", "11.04", "12.04", "1.05", "2.05", "3.05", "4.05",
                                      "5.05",  "6.05",  "7.05",  "8.05", "9.05", "9.04"};
};

// The request code of a call: market ('0' the 1-X-2 page, '1' the double chances), a carried
// '0', and the league index as two digits ("0005", "1012").
std::string EurobetRequestCode(bool doubleChance, int league);

// The list-file path of a list code (two digits: a league index but 02 and 03, or a group
// code 95..99); empty when the code has none.
std::string EurobetListPath(int listCode);
// The league of a list code: 2 for 95 and 96, 3 for 97 to 99, the code itself otherwise.
int EurobetLeagueOfCode(int listCode);

struct EurobetList {
    TeamList teams;
    std::vector<std::string> pages;  // 1-X-2 and double-chance address, per group
};
// A EUROBET list file: one team group, then the page addresses.
bool ParseEurobetList(std::string_view text, EurobetList& list, std::string& error);
// The page address of the market for a list code: group B (96, 98) and group C (99) take
// their own pair. False when the list has no such address.
bool EurobetPageAddress(const EurobetList& list, bool doubleChance, int listCode, std::string& address);

struct EurobetPage {
    std::vector<std::string> lines;  // "-2 home away a b c date" lines, page order
    std::vector<int> unmatched;      // home teams whose opponent was not recognised
};
// Parses one page (tags stripped, '-' replaced) until its end or until it gave half as many
// events as the list has teams; the names found are marked in `teams`. An event whose odds are
// not complete at the end is not written.
EurobetPage ParseEurobetPage(std::string_view pageText, TeamList& teams, const EurobetMarkers& markers = {});

// Reads the pages of one request code: `eventsText` gets the events-file text (the pages'
// lines, then the trailer or the no-odds block, or an error block). 1, or -2 when a transfer
// was stopped by the stop flag.
int BuildEventsFileEurobet(platform::HttpClient& client, const NetSettings& settings, std::string_view requestCode,
                           const DownloadControl& control, const std::filesystem::path& pageFolder,
                           std::string& eventsText, const EurobetMarkers& markers = {});

// The double-chance events of a league merged into its 1-X-2 events: the first row with the
// same home team takes the odds of 1X, 12 and X2; an event without such a row is added with
// odds of 1, X and 2 equal to 0.
void MergeEurobetDoubleChance(std::vector<EventoScaricato>& rows, const std::vector<EventoScaricato>& doubleChance);

// One league of a EUROBET download: logs "Analisi quote ('1'-'X'-'2') del campionato di %s...",
// reads the 1-X-2 call back into `rows`; unless stopped, logs the double-chance line, reads that
// call back and merges it. The events files' messages go to the log. `teamCounts` bounds the
// team indexes read back. Each call's text is also written to `eventsFile` ("EventiE.txt";
// empty: not written) before it is read back. 1, -2 when stopped (`rows` then holds what was
// read), -3 when the events file cannot be written.
int DownloadEurobetLeague(platform::HttpClient& client, const NetSettings& settings, int league,
                          const TeamCounts& teamCounts, const DownloadControl& control,
                          const std::filesystem::path& pageFolder, std::vector<EventoScaricato>& rows,
                          const EurobetMarkers& markers = {}, const std::filesystem::path& eventsFile = {});

}  // namespace net
