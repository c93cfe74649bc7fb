#pragma once
// The main configuration file "Cfg.PNV" and the strategy file "Strategie.PNV".
//
// "Cfg.PNV" holds, in one fixed order, the records of every part of the program that are not
// kept in the league text files: per league the form window, weights and total-score limits
// of the current analysis, the pools coupon and its conditions, the advanced parameters and
// the analysis archives, the coupon-printing settings, the saved parameter searches, the
// betting data, (in files older than 'm') the strategy list, and the data-update server
// address. Its first byte is the format letter: 'p' is written; 'l', 'm', 'n' and 'o' are
// read. From 'm' on the strategy list lives in "Strategie.PNV", written at every save.
//
// Loading reads everything into a private copy first and makes it the program's data only
// when the whole file (and the strategy file) read cleanly, so a failed load changes nothing.
// Storing builds both files in memory, then replaces them on disk through temporary files;
// the previous "Cfg.PNV" is kept as "Cfg.OLD".

#include <cstdint>
#include <filesystem>
#include <vector>

class ArchiveStream;
class AtomicFileGroup;

inline constexpr const char* kConfigFileName = "Cfg.PNV";
inline constexpr const char* kConfigBackupFileName = "Cfg.OLD";
inline constexpr const char* kStrategyFileName = "Strategie.PNV";
// Longest "Cfg.PNV" and "Strategie.PNV" read or written: far beyond any real configuration
// (each analysis archived or strategy kept adds some hundred bytes), and quick to refuse.
inline constexpr std::uintmax_t kMaxConfigFileBytes = std::uintmax_t{64} << 20;
inline constexpr std::uintmax_t kMaxStrategyFileBytes = std::uintmax_t{64} << 20;
// The format letter this version writes.
inline constexpr char kConfigFormatLetter = 'p';

// Shown by the start-up when the configuration cannot be loaded (LoadConfiguration returned
// -1 without showing a message of its own).
inline constexpr const char* kStartupCorruptFilesText = "Errore nell'inizializzazione.\nFile corrotti!";

// Messages of the strategy file, shown (exclamation icon) by the loading and storing steps
// themselves through platform::Prompt.
inline constexpr const char* kStrategyFileOpenErrorText =
    "Errore nell'apertura del file della lista delle strategie per le scommesse sportive.";
inline constexpr const char* kStrategyFileReadErrorText =
    "Errore nella lettura del file della lista delle strategie per le scommesse sportive.";
inline constexpr const char* kStrategyFileCreateErrorText =
    "Errore nell'apertura del file contenente la lista delle strategie delle scommesse sportive.\n";
inline constexpr const char* kStrategyFileSaveErrorText =
    "Errore nel salvataggio del file contenente la lista delle strategie delle scommesse sportive.\n";

// Loads "Cfg.PNV" (and, from format 'm' on, "Strategie.PNV") from `folder` into the globals
// of every part of the program: g_cfgVersion, the form window and weights of each
// g_leagueConfigs entry (its season lists and match count are left alone, so the league
// files may be read before or after), the total-score limits, the coupon (with
// g_poolsSystemCleared), the conditions and their backup g_conditionsUndo, the advanced
// parameters, the archives (position 0), the coupon-printing settings, the saved searches,
// the betting manager, the strategy list with its file word, and the server address; sets
// g_currentLeague to 0. A form window outside 2..5 counts as damage.
// Returns 0, or -1 when the files are missing, short or damaged; nothing is changed then.
// When the failure was already reported to the user (a strategy-file message), *messageShown
// is set to true; otherwise the caller shows kStartupCorruptFilesText.
int LoadConfiguration(const std::filesystem::path& folder, bool* messageShown = nullptr);

// Stores the globals as "Cfg.PNV" (format 'p') and "Strategie.PNV" into `folder`. Sets
// g_cfgVersion to 'p' and adds one to g_saveCount first (also when the store then fails).
// The previous "Cfg.PNV" becomes "Cfg.OLD". Both files are replaced together or not at all:
// a strategy file that cannot be written is reported with its message and fails the whole
// save, leaving the previous files readable. Returns 0, or -1 on any failure; the data in
// memory are never changed by storing (beyond the version letter and the save count).
int StoreConfiguration(const std::filesystem::path& folder);

// The files StoreConfiguration writes, staged into `group` (the strategy file's failures are
// shown with their messages): "Cfg.PNV", "Strategie.PNV" and, when "Cfg.PNV" exists, its
// present bytes as "Cfg.OLD". 0, or -1 with group.FailedFile() naming the file that failed
// (empty when the configuration could not even be built).
int StageConfiguration(AtomicFileGroup& group, const std::filesystem::path& folder);

// Saves everything the user changes ("Salva modifiche"): the files of StageConfiguration and
// the 19 team and 19 match files, as one transaction. 0; -1 when a file could not be written
// (every previous file is left as it was); -2 when a file could not be put in place after the
// transaction was decided (the next start puts the remaining ones in place). `failedFile`
// (when given) names the file at fault.
int SaveProgramData(const std::filesystem::path& folder, std::filesystem::path* failedFile = nullptr);

// True when `fileName` of `folder` (a copy of "Cfg.PNV" such as "Cfg.OLD") reads as a whole
// configuration together with the folder's strategy file; nothing is changed and no message
// is shown.
bool ConfigurationFileReads(const std::filesystem::path& folder, const char* fileName);

// The two files as bytes, built from the globals as StoreConfiguration writes them (sets
// g_cfgVersion to 'p' and counts the save). Used by the store itself and by the tool that
// makes the shipped defaults.
struct ConfigurationImage {
    std::vector<std::uint8_t> config;      // "Cfg.PNV"
    std::vector<std::uint8_t> strategies;  // "Strategie.PNV"
};
ConfigurationImage BuildConfigurationImage();

// Reads a configuration from the bytes of "Cfg.PNV" and of "Strategie.PNV" (ignored for
// formats older than 'm') into the globals, with the rules of LoadConfiguration. Returns 0,
// -1 for damaged "Cfg.PNV" bytes, -2 for damaged strategy bytes; nothing is changed on failure
// and no message is shown.
int ReadConfigurationImage(const std::vector<std::uint8_t>& config,
                           const std::vector<std::uint8_t>& strategies);
