#pragma once
// The data update from the data-update server: "lastagg.txt" (the date of the update), one
// match file per chosen league (the league's complete history) and the news, fetched on
// platform::HttpClient; then the league files checked as a whole and applied all or nothing.
//
// The readers are pure functions. The run reports through DownloadControl (log lines, the
// stop flag) and waits on its clock; applying the files changes the league globals only in
// CommitDataUpdate, which the window calls after it has shown what will change.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "leaguedata/Config.h"
#include "leaguedata/LeagueTables.h"
#include "leaguedata/ListaIncontri.h"
#include "net/PageFetch.h"
#include "platform/HttpClient.h"

namespace net {

extern const char* const kUpdateServerUnsetText;

inline constexpr const char* kUpdateDateFile = "lastagg.txt";
inline constexpr const char* kNewsFile = "news8050.txt";
// The byte that ends every news item.
inline constexpr char kNewsItemEnd = static_cast<char>(0xB0);

// Bounds of the server texts.
inline constexpr std::size_t kMaxUpdateDateBytes = 100;
inline constexpr std::size_t kMaxNewsBytes = 64u << 10;
inline constexpr std::size_t kMaxNewsItems = 1000;

// "lastagg.txt": at most 100 bytes; its line ends and trailing blanks removed, the text must be
// printable with '/' as its third and sixth bytes ("15/05/2004"). The date, or nothing.
std::optional<std::string> ReadUpdateDate(std::string_view text);

// "news8050.txt": the items before each 0xB0 (the text after the last one is not used); the
// first item is the date, with '/' as its third and sixth characters. Nothing for a text
// without a date, above the bound, or with more than kMaxNewsItems items.
std::optional<std::vector<std::string>> ReadNews(std::string_view text);

// The server's address for a file: the address with a '/' added when it has none at the end,
// then the file name.
std::string UpdateFileUrl(std::string_view address, std::string_view fileName);

// One league's new history, read from its update file into a copy.
struct LeagueUpdate {
    int league = 0;
    ListaIncontri matches;
    std::int32_t oldCount = 0;  // records before the update (separators counted)
    std::int32_t newCount = 0;
};

struct DataUpdatePlan {
    std::vector<LeagueUpdate> leagues;  // in league order
    std::string error;                  // Italian, empty when the plan can be committed
    bool Ok() const { return error.empty(); }
};

// Reads every chosen league's update file (`texts`, by league) against the league's team lists
// (`configs`) into copies. A league with a cut-off (`cutoffs` not -1) is refused, and so is
// any file whose count or records are unreadable or whose team indexes lie outside the season
// lists: the plan then holds only the error, and nothing is to be changed.
DataUpdatePlan PrepareDataUpdate(const std::array<bool, kLeagueCount>& chosen,
                                 const std::array<std::string, kLeagueCount>& texts,
                                 const std::array<Config, kLeagueCount>& configs,
                                 const std::array<std::int32_t, kLeagueCount>& cutoffs,
                                 const std::array<ListaIncontri, kLeagueCount>& current);
// The same on the league globals.
DataUpdatePlan PrepareDataUpdate(const std::array<bool, kLeagueCount>& chosen,
                                 const std::array<std::string, kLeagueCount>& texts);

// "Serie A: 1200 partite prima, 1210 dopo l'aggiornamento" per league, one a line.
std::string DescribePlan(const DataUpdatePlan& plan);

// Replaces the match lists and match counts of the plan's leagues, sets g_dataModified, and
// runs the change propagation of new league data per league (the pools system and the betting
// data cleared with their messages, the archives re-measured, the models refitted).
void CommitDataUpdate(DataUpdatePlan& plan);

// ---- The run -----------------------------------------------------------------------------

struct DataUpdateRun {
    bool completed = false;  // every chosen league's file was copied
    std::array<std::string, kLeagueCount> files;  // the files as received, by league
    std::vector<std::string> news;                // the news items (date first)
};

// The worker's run: the update date (then the 10-second wait on control.clock, during which
// the stop flag ends the run), each chosen league's file, then the news (never a failure).
// Every URL is the address + the file name; a status other than 2xx is a missing file, and a
// transfer that failed adds its reason (the address named) to the log. The transfers take the
// trusted authorities and the limits of `settings`. The log lines go to control.log as the
// window shows them, before the "\r\r\n" it adds.
DataUpdateRun RunDataUpdate(platform::HttpClient& client, const NetSettings& settings, std::string_view address,
                            const std::array<bool, kLeagueCount>& chosen, const DownloadControl& control);

}  // namespace net
