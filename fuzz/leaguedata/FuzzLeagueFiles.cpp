// A league's team file and match file as the start-up loads them: the first byte picks the
// league, the rest is the team file up to the first zero byte and the match file after it.
// A refused pair leaves the league as it was; a pair that loads writes files that load back to
// the same seasons and matches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "leaguedata/LeagueFiles.h"
#include "leaguedata/LeagueTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int league = data[0] % kLeagueCount;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\0');
    const std::string_view teams = rest.substr(0, cut);
    const std::string_view matches = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    fuzzing::WriteScratchFile(g_teamFileNames[static_cast<std::size_t>(league)], teams);
    fuzzing::WriteScratchFile(g_matchFileNames[static_cast<std::size_t>(league)], matches);

    Config config(static_cast<std::int16_t>(league));
    config.AddSeason({"Prima", "Seconda"});
    ListaIncontri list;
    const Config configBefore = config;
    const ListaIncontri listBefore = list;
    if (LoadLeagueFiles(fuzzing::ScratchFolder(), league, config, list) != 0) {
        if (!(config.Seasons() == configBefore.Seasons()) || !(list == listBefore)) __builtin_trap();
        return 0;
    }
    if (config.RawMatchCount() != static_cast<std::int32_t>(list.Size())) __builtin_trap();
    Config back(static_cast<std::int16_t>(league));
    ListaIncontri backList;
    if (back.ReadTeams(config.WriteTeams()) != 0 || !(back.Seasons() == config.Seasons())) __builtin_trap();
    if (ReadMatches(WriteMatches(list), back, backList) != 0 || !(backList == list)) __builtin_trap();
    return 0;
}
