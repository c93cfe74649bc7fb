#pragma once
// The exported weeks of one bookmaker as the strategy search and the strategy statistics read
// them: the index "Settimane.txt" (a count, then week names GGMMAA) and one week file per name
// ("GGMMAA.txt", one tab-separated line per event), loaded into ArchivioSettimane, a table of
// at most 200 weeks of at most 200 events that lives on the heap.

#include "betting/TipoPronostico.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxArchivedWeeks = 200;
inline constexpr int kMaxWeekEvents = 200;
// Longest name or date text of a week file (the format's 100-character fields).
inline constexpr std::size_t kMaxWeekToken = 99;
// Largest index and week file read; a bigger file is damaged.
inline constexpr std::uintmax_t kMaxWeekFileBytes = 4u << 20;
inline constexpr std::uintmax_t kMaxIndexFileBytes = 1u << 20;
// Number of fields of a complete week-file line.
inline constexpr int kWeekLineFields = 32;

inline constexpr const char* kIndexFileName = "Settimane.txt";
inline constexpr const char* kExportFolderName = "QUOTE-ESPORTATE";

// One event of a loaded week.
struct EventoSettimanale {
    EventoSettimanale() { Init(); }
    // Result '?', league -1, empty names and date, values 0.
    void Init();

    char result = '?';   // '1', 'X', '2', '-' (void) or '?' (unreadable)
    std::int32_t league = -1;
    std::string home, away;
    std::array<float, kPredictionCount> odds{}, probability{}, equity{};
    std::string dateText;

    friend bool operator==(const EventoSettimanale&, const EventoSettimanale&) = default;
};

struct SettimanaEsportata {
    std::vector<EventoSettimanale> events;  // at most 200
};

class ArchivioSettimane {
public:
    ArchivioSettimane() { weeks.reserve(kMaxArchivedWeeks); }
    void Clear() { weeks.clear(); }
    std::int32_t WeekCount() const { return static_cast<std::int32_t>(weeks.size()); }

    std::vector<SettimanaEsportata> weeks;  // at most 200
};

// A week name GGMMAA and its date.
struct WeekDate {
    int day = 0, month = 0, year = 0;  // year 2000..2099
    friend auto operator<=>(const WeekDate& a, const WeekDate& b) {
        if (auto c = a.year <=> b.year; c != 0) return c;
        if (auto c = a.month <=> b.month; c != 0) return c;
        return a.day <=> b.day;
    }
    friend bool operator==(const WeekDate&, const WeekDate&) = default;
};
// Six digits with day 1..31 and month 1..12; nullopt otherwise.
std::optional<WeekDate> ParseWeekName(std::string_view name);

// The index "Settimane.txt" as the export rewrites it: nullopt when the text is damaged (a
// count that is not a number 0..100000, fewer names than the count, a name that is not a valid
// GGMMAA).
std::optional<std::vector<std::string>> ParseWeekIndex(std::string_view text);
// The index as the loader reads it: the same, except that a count larger than the names listed
// gives the names listed.
std::optional<std::vector<std::string>> ListedWeeks(std::string_view text);
// "%d \n" with the count, then "%s \n" per name.
std::string WeekIndexText(const std::vector<std::string>& names);

// Reads the next line of a week file from `text` at `pos` as 32 white-space separated fields
// and fills `event`: returns the number of fields read (32 for a complete line; fewer at the
// end of the text). A field that is too long or not a number, or a league outside -1..18,
// returns -1 (a damaged line).
int ReadWeekLine(std::string_view text, std::size_t& pos, EventoSettimanale& event);
// The events of a week file: its lines are read while a line yields all 32 fields; a damaged
// or incomplete line ends the week (the events before it are kept).
std::vector<EventoSettimanale> ParseWeekFile(std::string_view text);

// Fills `table` with the weeks of `folder` dated from the start date on, keeping the events of
// the leagues whose character in `leagueMask` (19 characters) is not '0'. A missing or damaged
// index leaves the table empty; a missing week file is skipped, and so is a week that kept no
// event. At most 200 weeks of at most 200 events are loaded.
void LoadExportedWeeks(ArchivioSettimane& table, const std::filesystem::path& folder, int day,
                       int month, int year, std::string_view leagueMask);
