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
#include "ui/net/CDialogImpostazioniInternet.h"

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

// The addresses a download uses: the program's Internet settings (CDialogImpostazioniInternet.h).
net::NetSettings DownloadServerSettings();

// Whether a bookmaker has a page reader in this program (every one of the five).
bool BookmakerAvailable(int bookmaker);

// Everything the job needs, copied on the user-interface thread when the download starts.
struct OddsDownloadInput {
    int bookmaker = net::kSnai;
    std::array<bool, kLeagueCount> included{};
    net::NetSettings settings;
    std::filesystem::path folder;  // the program folder: events file and "HTML-QUOTE"
    platform::HttpClient* http = nullptr;
    platform::Clock* clock = nullptr;
    // Per league: the team list of the season in use, its history and its current analysis.
    std::array<std::vector<std::string>, kLeagueCount> teams;
    std::array<std::shared_ptr<const analysis::LeagueSnapshot>, kLeagueCount> history;
    std::array<analysis::AnalysisParameters, kLeagueCount> analyses;

    // From the live globals (the included leagues' histories only).
    static OddsDownloadInput FromGlobals(int bookmaker, const std::array<bool, kLeagueCount>& included);
};

struct OddsDownloadResult {
    bool completed = false;  // false: interrupted
    // The downloaded betting data: empty after an interrupted download, but for EUROBET, whose
    // leagues read before the stop are kept.
    ScommessaMgr odds;
};

// The included-league text: 19 characters, '1' included, '0' excluded.
std::string IncludedLeagueText(const std::array<bool, kLeagueCount>& included);

// The job (on the worker's thread). The readers stop on the worker's own stop flag, so every
// stop request (the window's, its close, the program's exit) also cuts a transfer short.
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
