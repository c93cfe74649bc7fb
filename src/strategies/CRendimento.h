#pragma once
// The content of one yield file ("*.REN"): per strategy its number and, per saved week, its
// outcome and the running total of its weekly yields; per saved week the events with their
// results. Each save of the yield window adds (or replaces) one week.

#include "betting/EventoQuotato.h"
#include "betting/ScommessaMgr.h"
#include "leaguedata/LeagueTables.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ArchiveStream;

// Outcome of a strategy in one week.
inline constexpr std::int32_t kWeekNotRealisable = -1;
inline constexpr std::int32_t kWeekLost = 0;
inline constexpr std::int32_t kWeekWon = 1;

struct RendimentoStrategia {
    std::int32_t number = 0;
    std::vector<std::int32_t> outcomes;  // per week: -1 not realisable, 1 a play won, 0 otherwise
    std::vector<float> yields;           // per week: the sum of the weekly yields so far

    friend bool operator==(const RendimentoStrategia&, const RendimentoStrategia&) = default;
};

struct SettimanaRendimento {
    std::array<std::int32_t, kLeagueCount> leagueMatchCount{};
    // League, names (at most 15 characters), the 27 values and the result; number and date
    // text keep their empty values.
    std::vector<EventoQuotato> events;

    friend bool operator==(const SettimanaRendimento&, const SettimanaRendimento&) = default;
};

class CRendimento {
public:
    // Loads or stores the whole file. Loading validates every count, outcome, league and
    // result against what the file can hold and throws ArchiveException on a damaged file;
    // the record is then unchanged.
    void Serialize(ArchiveStream& ar);
    void Store(ArchiveStream& ar) const;

    // Reads a yield file: true and the record replaced, or false and the record unchanged
    // (missing, unreadable or damaged file).
    bool LoadFile(const std::filesystem::path& path);
    // Writes the record through a temporary file and a rename; false on failure (the
    // previous file is then left as it was).
    bool SaveFile(const std::filesystem::path& path) const;

    std::vector<RendimentoStrategia> strategies;
    std::vector<SettimanaRendimento> weeks;

    friend bool operator==(const CRendimento&, const CRendimento&) = default;
};

// How a week is saved into a yield file.
enum class YieldSaveMode { NewFile = 0, Append = 1, ReplaceLast = 2 };

// What the yield computation found for one strategy of the list in the saved week.
struct StrategyWeekYield {
    std::int32_t number = 0;  // the strategy's number
    std::int32_t result = 0;  // 1 computed, -1 not realisable
    std::int32_t won = 0;     // 1 when a play won
    float yield = 0;          // the week's yield
};

// The week of `week` (the working manager's events with their results) as saved in a file.
SettimanaRendimento YieldWeekFromManager(const ScommessaMgr& week);

// The record to write: for a new file `loaded` is ignored; otherwise it is the file's present
// content. Strategies of the file no longer in `list` are dropped; a strategy not in the file
// starts with one week. Replacing on a file without weeks adds the week as the first one.
CRendimento BuildYieldRecord(const CRendimento& loaded, YieldSaveMode mode,
                             const std::vector<StrategyWeekYield>& list,
                             const ScommessaMgr& week);

// One strategy's record in a loaded file, as the viewer shows it.
struct StrategyYieldSummary {
    bool found = false;
    std::int32_t weeksAnalysed = 0;  // weeks with outcome 0 or 1
    std::int32_t weeksWon = 0;       // weeks with outcome 1
    float totalYield = 0;            // the last stored yield
    // "%d" / "%.1f%%" (or "0.0%") / "%+.1f%%" of the total x 100; "-" for a missing strategy.
    std::string AnalysedText() const;
    std::string ShareText() const;
    std::string TotalText() const;
};
StrategyYieldSummary SummariseStrategy(const CRendimento& record, std::int32_t number);

// Messages of the yield file.
inline constexpr const char* kYieldFileOpenErrorText = "Errore nell'apertura del File di Rendimento.";
inline constexpr const char* kYieldFileCreateErrorText = "Errore nella creazione del File di Rendimento.";
inline constexpr const char* kYieldFileCreatedText =
    "Il nuovo File di Rendimenti e' stato creato.\n"
    "Esso contiene i dati relativi al gruppo di eventi appena analizzato.";
inline constexpr const char* kYieldFileAppendedText =
    "Il File di Rendimenti selezionato e' stato aggiornato.\n"
    "Esso ora contiene anche i dati relativi al gruppo di eventi appena analizzato.";
inline constexpr const char* kYieldFileReplacedText =
    "Il File di Rendimenti selezionato e' stato aggiornato,\n"
    "Ad esso sono stati eliminati i dati aggiunti nel precedente salvataggio\n"
    "e sostituiti con quelli relativi al gruppo di eventi appena analizzato.";

// Saves the week into the yield file at `path` as `mode` says: the message to show (one of
// the three above), or kYieldFileOpenErrorText / kYieldFileCreateErrorText when the file
// cannot be read or written (nothing is changed then). `ok` tells which.
struct YieldSaveResult {
    bool ok = false;
    std::string message;
};
YieldSaveResult SaveYieldWeek(const std::filesystem::path& path, YieldSaveMode mode,
                              const std::vector<StrategyWeekYield>& list, const ScommessaMgr& week);
