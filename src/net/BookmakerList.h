#pragma once
// The bookmaker list files kept on the maker's data server: per league the team names as the
// bookmaker writes them on its pages (in the order of the program's team list of the season
// in use), then the bookmaker's own lines (addresses, markers). And the recognition of those
// names in the tokens of a page.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "leaguedata/LeagueTables.h"
#include "net/EventsFile.h"

namespace net {

// The list files on the maker's data server, by bookmaker index, and the number of the
// bookmaker's own lines after the 19 groups (the EUROBET files, one per league, have a layout
// of their own).
inline constexpr std::array<const char*, kBookmakerCount> kBookmakerListPaths = {
    "/Squadre/SqW7040.txt", "/Squadre/SqB7040.txt", "", "/Squadre/SqG7040.txt", "/Squadre/SqS7040.txt"};
inline constexpr std::array<std::size_t, kBookmakerCount> kBookmakerOwnLineCounts = {
    1 + kLeagueCount, 1, 0, 1 + kLeagueCount + 4, 4 + 2 * kLeagueCount + 2};

// Bounds of a list file: its size, a line, and the names kept per league (later names of a
// longer group are read past and dropped, so the lines after the group stay in step).
inline constexpr std::size_t kMaxListFileBytes = 1u << 20;
inline constexpr std::size_t kMaxListLineLength = 1024;
inline constexpr std::size_t kMaxListNames = 54;
// A count line above this is a damaged file.
inline constexpr int kMaxListCount = 10000;

// The names of one league. A name found on a page is marked as used, so that every team is
// found at most once per list reading.
class TeamList {
public:
    TeamList() = default;
    explicit TeamList(std::vector<std::string> names) : names_(std::move(names)), used_(names_.size(), false) {}
    std::size_t size() const { return names_.size(); }
    const std::string& Name(std::size_t i) const { return names_.at(i); }
    bool Used(std::size_t i) const { return used_.at(i); }
    void Mark(std::size_t i) { used_.at(i) = true; }
    void Clear()
    {
        names_.clear();
        used_.clear();
    }

private:
    std::vector<std::string> names_;
    std::vector<bool> used_;
};

struct BookmakerTeams {
    std::array<TeamList, kLeagueCount> leagues;
};

// A list-file name as the readers compare it: every '_' a blank, then lower case (ASCII and
// the Latin-1 capitals).
std::string NormaliseListName(std::string_view name);

// Parses a list file: 19 groups (a count line, a line that is no number counting 0, then as
// many names), then exactly `ownLineCount` lines of the bookmaker's own (read without their
// line ends). False, with an Italian `error`, when the text is too large, a line too long, a
// count implausible, or the file ends early.
bool ParseBookmakerList(std::string_view text, std::size_t ownLineCount, BookmakerTeams& teams,
                        std::vector<std::string>& ownLines, std::string& error);

// The same reading for a list file of `groupCount` team groups (the EUROBET files hold one):
// `groups` gets them in file order; `ownLineCount` lines must follow (the lines after them are
// not read), or with kAllRemainingLines every line that follows, up to kMaxListOwnLines.
inline constexpr std::size_t kAllRemainingLines = static_cast<std::size_t>(-1);
inline constexpr std::size_t kMaxListOwnLines = 1000;
bool ParseListGroups(std::string_view text, std::size_t groupCount, std::size_t ownLineCount,
                     std::vector<TeamList>& groups, std::vector<std::string>& ownLines, std::string& error);

// Leagues whose character in the included-league text (19 characters of '1' and '0', league
// order) is '0', or missing, get no names; any other character keeps the league.
void ExcludeLeagues(BookmakerTeams& teams, std::string_view includedLeagues);
bool LeagueExcluded(std::string_view includedLeagues, std::size_t league);

struct TeamMatch {
    int index = -1;            // -1: no team found
    bool byTwoTokens = false;  // the lookahead was needed (and is used up)
    explicit operator bool() const { return index >= 0; }
};

// Seeks a team of the list in the current token T with the lookahead N, names in list order,
// skipping used names and `skipIndex`: a name contained in T is found; otherwise a name with a
// blank that contains T, such that T + " " + N contains the name, is found by two tokens. The
// name found is marked as used.
TeamMatch FindTeam(TeamList& list, std::string_view token, std::string_view lookahead, int skipIndex = -1);

// A file name for a saved page made of downloaded text: only letters, digits, blanks and
// "-_.()+" are kept (others become '_'), no ".." and no leading '.', at most 100 characters
// before `extension` (added unless the text ends with
// it); never empty.
std::string SafePageFileName(std::string_view text, std::string_view extension = ".htm");

}  // namespace net
