#pragma once
// The weekly export of events and results: a played week's events, with their results
// recovered from the league data, written as a week file into a bookmaker's folder under
// "QUOTE-ESPORTATE" and listed, in date order, in that folder's "Settimane.txt".

#include "betting/ScommessaMgr.h"
#include "leaguedata/Config.h"
#include "leaguedata/ListaIncontri.h"
#include "strategies/ArchivioSettimane.h"

#include <array>
#include <filesystem>
#include <string>

namespace platform { class Prompt; class Progress; }

// The week-file lines of the manager's events: "%c\t%d\t%s\t%s\t" + 27 x "%f\t" + "%s\n" with
// the result, league, names, the 27 values in the odds-file order and the date text. A name
// or date text that is empty or holds white space would not read back as one field: an empty
// one is written "-", white space inside as '_'.
std::string WeekFileText(const ScommessaMgr& mgr);

// The checks of a chosen week file, in order; each failure has its message.
enum class ExportTargetCheck {
    Ok,
    NotInExportFolder,   // not directly inside a sub-folder of the export folder
    NameNotSixDigits,
    NameNotValidDate,
    ExtensionNotTxt,
    NoIndexInFolder,     // the sub-folder has no readable "Settimane.txt"
};
ExportTargetCheck CheckExportTarget(const std::filesystem::path& chosen,
                                    const std::filesystem::path& exportFolder);
// The message of a failed check (the folder names the export folder).
std::string ExportTargetMessage(ExportTargetCheck check, const std::string& exportFolderText);

// Writes the week file `chosen` (replacing one of the same name) and lists the week in its
// folder's index: the new name goes before the first listed week dated later, else at the
// end. The week file and the index are staged first and renamed into place together, so a
// failure changes neither. Returns "" on success, else the message to show.
std::string ExportWeek(const ScommessaMgr& mgr, const std::filesystem::path& chosen);

inline constexpr const char* kIndexReadErrorText =
    "Errore nella lettura del file di riepilogo delle settimane archiviate.";
inline constexpr const char* kIndexCreateErrorText =
    "Errore nella creazione del file di riepilogo delle settimane archiviate.";
inline constexpr const char* kIndexWriteErrorText =
    "Errore nella scrittura del file di riepilogo delle settimane archiviate.";
inline constexpr const char* kWeekFileOpenErrorText = "Errore nell'apertura del file.";

// Results recovery: gives every event of `mgr` its result from its league's match list,
// looking from the betting data's match count of the league on for the first match whose
// home and away names (in the team list of the match's season) equal the event's. An event
// whose result is not found is offered as void through `prompt`; No stops the recovery with
// its message and returns -1 (the results found so far stay). `progress` may be null.
int RecoverResults(ScommessaMgr& mgr, const std::array<ListaIncontri, kLeagueCount>& matchLists,
                   const std::array<Config, kLeagueCount>& configs, platform::Prompt& prompt,
                   platform::Progress* progress);

inline constexpr const char* kRecoveringResultsText = "RECUPERO DEI RISULTATI IN CORSO...";
inline constexpr const char* kResultMissingStopText =
    "In mancanza di un risultato l'operazione viene interrotta.";
