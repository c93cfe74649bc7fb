#pragma once
// The events file: the hand-over between a bookmaker's page reader, which writes it, and the
// odds download worker, which reads it back. Plain text lines; the first number of a line says
// what it is: -1 an error block (the rest of the file is its message), -2 one event, -3 the
// trailer of the teams whose opponent was not recognised.
//
// Writing and reading are pure functions over texts and streams; the caller opens the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "leaguedata/LeagueTables.h"

namespace net {

inline constexpr int kBookmakerCount = 5;
// Bookmaker indexes, in the order of the bookmaker names.
enum BookmakerIndex { kBetandwin = 0, kBetzone = 1, kEurobet = 2, kGlobet = 3, kSnai = 4 };
extern const std::array<const char*, kBookmakerCount> kBookmakerNames;
// "EventiW.txt", "EventiB.txt", "EventiE.txt", "EventiG.txt", "EventiS.txt".
extern const std::array<const char*, kBookmakerCount> kEventsFileNames;

enum class EventLineLayout {
    ThreeOdds,  // -2 league home away 1 X 2 date (BETZONE, SNAI)
    SixOdds,    // -2 league home away 1 X 2 1X 12 X2 date (BETANDWIN, GLOBET)
    Eurobet,    // -2 home away a b c date: the league and the market are the ones asked for
};
EventLineLayout LayoutOfBookmaker(int bookmaker);

// Longest date text kept from an event line.
inline constexpr std::size_t kMaxEventDateLength = 255;
// Bounds of a file read back: its size and the length of one line.
inline constexpr std::size_t kMaxEventsFileBytes = 4u << 20;
inline constexpr std::size_t kMaxEventsLineLength = 4096;

// One event read back from the events file.
struct EventoScaricato {
    std::int32_t league = 0;
    std::int32_t home = 0;
    std::int32_t away = 0;  // -1: the opponent was not recognised
    // Odds of 1, X, 2, 1X, 12, X2; 0 = not quoted.
    std::array<float, 6> odds{};
    std::string date;

    // The worker asks the user to complete it: no opponent, or no odds at all.
    bool Incomplete() const;
    friend bool operator==(const EventoScaricato&, const EventoScaricato&) = default;
};

// ---- Writing (page readers) -------------------------------------------------------------

// An odds value as "%f" writes it (six decimals, C locale).
std::string FormatOdds(double value);
// "-2 %d %d %d %f %f %f %s\n".
std::string ThreeOddsLine(int league, int home, int away, double o1, double oX, double o2,
                          std::string_view date);
// "-2 %d %d %d %f %f %f %f %f %f %s\n": 1, X, 2, then 1X, 12, X2.
std::string SixOddsLine(int league, int home, int away, const std::array<double, 6>& odds,
                        std::string_view date);
// "-2 %d %d %f %f %f %s\n".
std::string EurobetLine(int home, int away, double a, double b, double c, std::string_view date);
// "-1\n" + message + "\n".
std::string ErrorBlock(std::string_view message);
// " -3\n", then per league its count and its team indexes one a line, then one empty line.
std::string Trailer(const std::array<std::vector<int>, kLeagueCount>& unmatchedHomeTeams);
// "-3\n", the count, the indexes (or group codes 95..99), one a line.
std::string EurobetTrailer(const std::vector<int>& unmatched);

// ---- Reading (worker) -------------------------------------------------------------------

struct EventsFileReading {
    std::vector<EventoScaricato> events;  // in file order
    std::vector<std::string> log;         // the entries for the download's log
};

// What an event line is checked against: the number of teams of each league's team list of
// the season in use (a team index must lie below it). -1 for a league leaves its indexes
// unchecked but for being 0 or more.
using TeamCounts = std::array<int, kLeagueCount>;

// Reads an events file with the reading rules: empty lines skipped; -1: the rest of the file,
// line ends removed and joined, is one log entry; -3: the trailer, skipped; -2: one event in
// the layout; any other line (another code, no number, a league or team index out of range,
// odds that are not numbers of 0 or more) logs "Risulta impossibile leggere i dati" and ends
// the reading, the events before it kept. `askedLeague` is the league of a EUROBET file, and
// `doubleChance` tells that its odds are 1X, 12, X2. A file above kMaxEventsFileBytes is read
// up to that size only, and a line longer than kMaxEventsLineLength is unreadable.
EventsFileReading ReadEventsFile(std::istream& in, EventLineLayout layout, const TeamCounts& teams,
                                 int askedLeague = 0, bool doubleChance = false);
EventsFileReading ReadEventsText(std::string_view text, EventLineLayout layout, const TeamCounts& teams,
                                 int askedLeague = 0, bool doubleChance = false);

inline constexpr const char* kUnreadableEventsText = "Risulta impossibile leggere i dati";

}  // namespace net
