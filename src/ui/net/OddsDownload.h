#pragma once
// The odds download: the worker's job that runs one whole download of a bookmaker (disclaimer,
// page reader, events file read back, event completion, estimates, save prompt), and the data
// it leaves behind. Only the user-interface thread reads or writes the globals here; the job
// works on the copies it was given and leaves its result for the window's finished slot.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/EstimateEngine.h"
#include "betting/ScommessaMgr.h"
#include "leaguedata/LeagueTables.h"
#include "net/EventsFile.h"
#include "net/PageFetch.h"

class CWorker;
namespace platform {
class Clock;
class HttpClient;
}  // namespace platform

// The downloaded betting data: emptied at the start of every download, filled at its end,
// copied into g_scommessaMgr by the window's OK.
extern ScommessaMgr g_downloadedOdds;
// The bookmaker of the last download, -1 when none.
extern std::int32_t g_lastBookmakerIndex;

// The address of SNAI's web host ("http://host[:port]"), kept in memory for the program run and
// empty until set. The maker's data server is the one of the analysis exchange
// (g_makerServerAddress). A download with an empty address ends with an Italian message in
// its log.
extern std::string g_snaiServerAddress;
// The addresses a download uses.
net::NetSettings DownloadServerSettings();

// Whether a bookmaker has a page reader in this program (today SNAI only).
bool BookmakerAvailable(int bookmaker);

// Everything the job needs, copied on the user-interface thread when the download starts.
struct OddsDownloadInput {
    int bookmaker = net::kSnai;
    std::array<bool, kLeagueCount> included{};
    net::NetSettings settings;
    std::filesystem::path folder;  // the program folder: events file and "HTML-QUOTE"
    platform::HttpClient* http = nullptr;
    platform::Clock* clock = nullptr;
    std::shared_ptr<std::atomic<bool>> stop;  // raised by the window's stop request
    // Per league: the team list of the season in use, its history and its current analysis.
    std::array<std::vector<std::string>, kLeagueCount> teams;
    std::array<std::shared_ptr<const analysis::LeagueSnapshot>, kLeagueCount> history;
    std::array<analysis::AnalysisParameters, kLeagueCount> analyses;

    // From the live globals (the included leagues' histories only).
    static OddsDownloadInput FromGlobals(int bookmaker, const std::array<bool, kLeagueCount>& included,
                                         const std::shared_ptr<std::atomic<bool>>& stop);
};

struct OddsDownloadResult {
    bool completed = false;  // false: interrupted (the data are then empty)
    ScommessaMgr odds;
};

// The included-league text: 19 characters, '1' included, '0' excluded.
std::string IncludedLeagueText(const std::array<bool, kLeagueCount>& included);

// The job (on the worker's thread).
void RunOddsDownload(CWorker& worker, const OddsDownloadInput& input, OddsDownloadResult& result);

// Texts of the download.
inline constexpr const char* kDisclaimerFormat =
    "DISCLAIMER.\nGli eventi e le quote sono letti sul sito web del Bookmaker %s\xC2\xAE.\n"
    "Ad esso sono riconosciuti tutti i diritti sulla proprieta' delle informazioni pubblicate.\n"
    "Pronova 2004 non intende violare alcun diritto di copyright con questa funzionalita',\n"
    "ma vuole fornire esclusivamente un ausilio agli scommettitori nel recupero delle informazioni "
    "pubblicate su internet.";
inline constexpr const char* kInterruptedText = "OPERAZIONE INTERROTTA.";
inline constexpr const char* kConcludedText = "\r\r\nOPERAZIONE CONCLUSA.\r\r\n";
