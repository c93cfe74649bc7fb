#pragma once
// The two text files of each league: the team file (season count, then per season the team
// count and the names) and the match file (record count, then "home away sign" per record,
// season separators "-1 -1 0" included). Readers validate everything against the league's
// season lists and capacity, and change nothing on bad input.

#include "leaguedata/Config.h"
#include "leaguedata/ListaIncontri.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class AtomicFileGroup;

// Parses match-file text into `out` (replaced only on success) and returns 0, or -1 when the
// count or a record cannot be read, a sign is not '1', 'X', '2', a record precedes the first
// separator, a season has no team list in `config`, or a team index is outside its season's list.
int ReadMatches(std::string_view text, const Config& config, ListaIncontri& out);
// Match-file text of every record of the list.
std::string WriteMatches(const ListaIncontri& list);

// The longest team file of `league` and the longest match file the readers take: what the
// league's capacity (stored seasons, teams per season, match records) lets the writers
// produce. A longer file is refused before it is read.
std::uintmax_t MaxTeamFileBytes(int league);
std::uintmax_t MaxMatchFileBytes();

// Reads the league's team file and then its match file from `folder` into `config` and `list`,
// setting the match count. -1, with both left as they were, when either file is missing or bad;
// `failedFile` (when given) then names the file at fault.
int LoadLeagueFiles(const std::filesystem::path& folder, int league, Config& config,
                    ListaIncontri& list, std::filesystem::path* failedFile = nullptr);

// Reads every league's files from `folder` into g_leagueConfigs and g_matchLists. Returns -1
// at the first failure, with every league left as it was and `failedFile` (when given)
// naming the file at fault.
int LoadAllLeagueFiles(const std::filesystem::path& folder, std::filesystem::path* failedFile = nullptr);

// Writes the 19 team files and the 19 match files of the globals into `folder`. Every file is
// first written beside its target and only renamed into place when all 38 are on disk, so a
// failure leaves the previous files intact. Returns 0 or -1.
int SaveAllLeagueFiles(const std::filesystem::path& folder);

// The same 38 files staged into `group`, to be committed with other files; 0 or -1
// (group.FailedFile() names the file).
int StageAllLeagueFiles(AtomicFileGroup& group, const std::filesystem::path& folder);

// One league's two files, written the same way (used by tools and tests).
int SaveLeagueFiles(const std::filesystem::path& folder, int league, const Config& config,
                    const ListaIncontri& list);
