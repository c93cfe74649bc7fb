#pragma once
// The analysis exchange with the maker's data server: the upload of the analyses the user
// chose (one form POST), and the receive of each chosen league's best analysis (one text file
// per league), read, checked and stored into the league's current analysis and/or its archive.
//
// The request texts and the readers are pure functions; the two steps of an exchange run on
// platform::HttpClient and report through the caller's hooks (log lines, the 5-second
// decision), so the window's worker only wires them to its controls.

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CAnalisi.h"
#include "leaguedata/LeagueTables.h"
#include "net/PageFetch.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace net {

inline constexpr const char* kUploadPath = "/cgi-bin/AnalisiInvio7040.pl";
inline constexpr const char* kExchangeUserAgent = "User-Agent: DudIdevive";
// "/Squadre/AnalisiRicezione" + league code + "7040.txt".
std::string BestAnalysisPath(int league);
// "./AnalisiRicezione" + league code + "7040.txt" (the test files, in the program folder).
std::string BestAnalysisFileName(int league);

extern const char* const kExchangeServerUnsetText;

// ---- Upload ------------------------------------------------------------------------------

// One analysis chosen for sending: its league and the archived analysis as stored.
struct UploadItem {
    int league = 0;
    CAnalisi analysis;
};

// The author as it goes after "&aut=": '&', '=', '%', '+', control characters and every byte
// of 0x80 or above become "%XX", so the author can never add a field to the form.
std::string EncodeAuthor(std::string_view author);

// "ai=N", then per item (in the order given: league order, archive order within a league) the
// group "&ser=..&gan=.. .. &perc=..", then "&aut=" and the encoded author.
std::string BuildUploadBody(const std::vector<UploadItem>& items, std::string_view author);

// The best-analysis line of the test files: "-2 " + the league, the values "%d " / "%f " and
// the title with its blanks removed, no line end.
std::string BestAnalysisLine(int league, const CAnalisi& analysis);

// ---- Receive -----------------------------------------------------------------------------

// The text of a best-analysis file: its non-empty lines, without their line ends, joined.
std::string JoinNonEmptyLines(std::string_view fileText);

inline constexpr std::size_t kMaxTitleLength = 507;
inline constexpr std::size_t kMaxMessageLength = 4096;

struct BestAnalysisText {
    enum class Kind {
        Message,   // -1: `message` is for the log
        Analysis,  // -2: `analysis` (title, no description, no figures) for `league`
        Unknown,   // not a number, or another kind: the reading of further leagues ends
        Invalid,   // -2 whose values are unreadable or out of range: `error` says why
    };
    Kind kind = Kind::Unknown;
    std::string message;
    int league = -1;
    CAnalisi analysis;
    std::string error;
};

// Reads the joined text of `requestedLeague`'s file. A -2 line is checked: the league must be
// the requested one, the form window 2..5, the weights 0..150 with some weight inside the form
// window, limits in order, every real finite and within its range, seasons included 1..
// `seasonCount` (the league's seasons; 0 leaves only the fixed bound), a title of 1 to 507
// characters.
BestAnalysisText ReadBestAnalysisText(std::string_view text, int requestedLeague, int seasonCount = 0);

// ---- The two steps -----------------------------------------------------------------------

// How a step talks to the window. `log` writes one line and returns false when a stop was
// requested (the step then ends as stopped). `offerIgnore` runs the 5-second decision and
// returns true when the user chose to ignore the analysis; when empty, the step waits 5000 ms
// on `clock` and reads `stop` (clearing it) afterwards.
struct ExchangeHooks {
    std::function<bool(const std::string&)> log;
    std::function<bool()> offerIgnore;
    const std::atomic<bool>* stop = nullptr;
    std::atomic<bool>* stopToClear = nullptr;
    platform::Clock* clock = nullptr;
    // Asked when a received analysis equals an archived one (the archive's own message) and
    // when its fit fails as the current analysis; default: nothing is shown.
    std::function<void(const std::string&)> warn;
    // Stores a received analysis (league, analysis); a window runs it on its own thread, where
    // the league globals live. Empty: StoreReceivedAnalysis with the receive's options.
    std::function<struct StoreOutcome(int, const CAnalisi&)> store;
};

enum class StepEnd {
    Continue,  // the exchange goes on
    Failed,    // ended with a failure line (the window restores its idle state)
    Stopped,   // a log line found the stop request
};

// The upload: POST of `body` to kUploadPath with "Accept: text/*" and the exchange's
// User-Agent (no content type), the reply's lines logged, then the thanks when `count` > 0.
// A reply with a status other than 2xx is not shown and ends the exchange (cod.4).
StepEnd SendAnalyses(platform::HttpClient& client, const NetSettings& settings, const std::string& body,
                     int count, const ExchangeHooks& hooks);

// Where received analyses go, and what the receive changed.
struct ReceiveOptions {
    std::array<bool, kLeagueCount> leagues{};
    bool storeAsCurrent = true;
    bool storeAtFirstPosition = true;
    // Read the test files from this folder instead of the server (empty: the server).
    std::string fromFolder;
};
struct ReceiveResult {
    bool currentChanged = false;
    bool archivesChanged = false;
};

// The receive: every chosen league's file fetched (a status other than 2xx counts as a missing
// file, an empty text), then read and stored in league order.
StepEnd ReceiveBestAnalyses(platform::HttpClient& client, const NetSettings& settings,
                            const ReceiveOptions& options, const ExchangeHooks& hooks, ReceiveResult& result);

// Stores a received analysis of `league`: measured on the local data, inserted at position 1
// of the league's archive and/or made the league's current analysis (else the live analysis
// is put back and refitted). The engine's globals are changed; the caller keeps copies.
struct StoreOutcome {
    bool inserted = false;
    bool madeCurrent = false;
    bool fitFailed = false;  // as the current analysis
};
StoreOutcome StoreReceivedAnalysis(int league, CAnalisi analysis, bool asCurrent, bool atFirstPosition,
                                   const ExchangeHooks& hooks);

inline constexpr const char* kReceivedFitFailedText =
    "Impossibile calcolare le stime con l'analisi ricevuta.\nProbabilmente si deve aggiornare la base dati "
    "con i risultati piu' recenti.";

}  // namespace net
