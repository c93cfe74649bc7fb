#include "leaguedata/LeagueFiles.h"

#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/TextScanner.h"

#include <array>
#include <limits>

namespace {
// Largest match count accepted: far beyond any real history, small enough to allocate.
constexpr std::int32_t kMaxMatchRecords = 4'000'000;
// What one item of a league file may take: the longest number or name written, its blank
// and the line break, with a carriage return should the file have passed through an editor.
constexpr std::uintmax_t kMaxCountChars = 8;       // "-32768 \r\n"
constexpr std::uintmax_t kMaxRecordChars = 10;     // "-1 -1 0 " or "59 58 X " (indexes below 100)
constexpr std::uintmax_t kMaxNameChars = kMaxTeamNameLength + 3;
}  // namespace

std::uintmax_t MaxTeamFileBytes(int league) {
    const std::uintmax_t teams = IsValidLeague(league) ? static_cast<std::uintmax_t>(g_maxTeams[league]) : 0;
    return kMaxCountChars + static_cast<std::uintmax_t>(Config::kMaxStoredSeasons) * (kMaxCountChars + teams * kMaxNameChars);
}

std::uintmax_t MaxMatchFileBytes() {
    return kMaxCountChars + static_cast<std::uintmax_t>(kMaxMatchRecords) * kMaxRecordChars;
}

int ReadMatches(std::string_view text, const Config& config, ListaIncontri& out) {
    TextScanner in(text);
    const auto count = in.Integer(0, kMaxMatchRecords);
    if (!count) return -1;
    // A record needs at least 6 characters ("0 0 1 "); a count the text cannot hold is damage.
    if (static_cast<std::size_t>(*count) > text.size() / 6 + 1) return -1;
    const auto& seasons = config.Seasons();
    ListaIncontri list;
    list.Reserve(static_cast<std::size_t>(*count));
    int season = -1;
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto home = in.Integer(-1, std::numeric_limits<std::int16_t>::max());
        if (!home) return -1;
        const auto away = in.Integer(-1, std::numeric_limits<std::int16_t>::max());
        if (!away) return -1;
        const auto sign = in.Char();
        if (!sign) return -1;
        const Incontro rec{static_cast<std::int16_t>(*home), static_cast<std::int16_t>(*away), *sign};
        if (rec.IsSeparator()) {
            ++season;
            if (season >= static_cast<int>(seasons.size())) return -1;
        } else {
            if (season < 0 || !IsResultSign(rec.sign)) return -1;
            const int teams = seasons[static_cast<std::size_t>(season)].Count();
            if (rec.home < 0 || rec.home >= teams || rec.away < 0 || rec.away >= teams) return -1;
        }
        list.Append(rec);
    }
    out = std::move(list);
    return 0;
}

std::string WriteMatches(const ListaIncontri& list) {
    std::string out;
    out.reserve(list.Size() * 8 + 12);
    out += std::to_string(list.Size());
    out += ' ';
    for (const Incontro& r : list.Records()) {
        out += std::to_string(r.home);
        out += ' ';
        out += std::to_string(r.away);
        out += ' ';
        out += r.sign;
        out += ' ';
    }
    return out;
}

int LoadLeagueFiles(const std::filesystem::path& folder, int league, Config& config,
                    ListaIncontri& list, std::filesystem::path* failedFile) {
    if (!IsValidLeague(league)) return -1;
    const std::filesystem::path teamFile = folder / g_teamFileNames[league];
    const std::filesystem::path matchFile = folder / g_matchFileNames[league];
    const auto fail = [failedFile](const std::filesystem::path& file) {
        if (failedFile) *failedFile = file;
        return -1;
    };
    std::string teamText, matchText;
    if (!ReadWholeFile(teamFile, teamText, MaxTeamFileBytes(league))) return fail(teamFile);
    if (!ReadWholeFile(matchFile, matchText, MaxMatchFileBytes())) return fail(matchFile);
    Config loaded = config;
    loaded.SetLeagueIndex(static_cast<std::int16_t>(league));
    ListaIncontri matches;
    const std::filesystem::path* at = &teamFile;
    try {
        if (loaded.ReadTeams(teamText) != 0) return fail(teamFile);
        at = &matchFile;
        if (ReadMatches(matchText, loaded, matches) != 0) return fail(matchFile);
    } catch (const std::exception&) {  // too little memory for the file's records
        return fail(*at);
    }
    loaded.SetMatchCount(static_cast<std::int32_t>(matches.Size()));
    config = std::move(loaded);
    list = std::move(matches);
    return 0;
}

int LoadAllLeagueFiles(const std::filesystem::path& folder, std::filesystem::path* failedFile) {
    std::array<Config, kLeagueCount> configs = g_leagueConfigs;
    std::array<ListaIncontri, kLeagueCount> lists;
    for (int l = 0; l < kLeagueCount; ++l) {
        if (LoadLeagueFiles(folder, l, configs[l], lists[l], failedFile) != 0) return -1;
    }
    g_leagueConfigs = std::move(configs);
    g_matchLists = std::move(lists);
    return 0;
}

int SaveLeagueFiles(const std::filesystem::path& folder, int league, const Config& config,
                    const ListaIncontri& list) {
    if (!IsValidLeague(league)) return -1;
    AtomicFileGroup group;
    if (!group.Stage(folder / g_teamFileNames[league], config.WriteTeams())) return -1;
    if (!group.Stage(folder / g_matchFileNames[league], WriteMatches(list))) return -1;
    return group.Commit() ? 0 : -1;
}

int StageAllLeagueFiles(AtomicFileGroup& group, const std::filesystem::path& folder) {
    for (int l = 0; l < kLeagueCount; ++l) {
        if (!group.Stage(folder / g_teamFileNames[l], g_leagueConfigs[l].WriteTeams())) return -1;
    }
    for (int l = 0; l < kLeagueCount; ++l) {
        if (!group.Stage(folder / g_matchFileNames[l], WriteMatches(g_matchLists[l]))) return -1;
    }
    return 0;
}

int SaveAllLeagueFiles(const std::filesystem::path& folder) {
    AtomicFileGroup group;
    if (StageAllLeagueFiles(group, folder) != 0) return -1;
    return group.Commit() ? 0 : -1;
}
