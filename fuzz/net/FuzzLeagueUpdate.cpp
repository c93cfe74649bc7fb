// A league file of the data-update server, checked against fixed season lists (three seasons
// of 10, 12 and 4 teams) before anything would change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/DataUpdate.h"

namespace {

const std::array<Config, kLeagueCount>& Configs()
{
    static const std::array<Config, kLeagueCount> configs = [] {
        std::array<Config, kLeagueCount> c;
        std::vector<StagioneSquadre> seasons;
        for (int teams : {10, 12, 4}) {
            StagioneSquadre s;
            for (int t = 0; t < teams; ++t) s.names.push_back("T" + std::to_string(t));
            seasons.push_back(s);
        }
        c[2].SetSeasons(seasons);
        return c;
    }();
    return configs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<bool, kLeagueCount> chosen{};
    chosen[2] = true;
    std::array<std::string, kLeagueCount> texts;
    texts[2] = std::string(reinterpret_cast<const char*>(data), size);
    std::array<std::int32_t, kLeagueCount> cutoffs;
    cutoffs.fill(-1);
    static const std::array<ListaIncontri, kLeagueCount> current{};
    const net::DataUpdatePlan plan = net::PrepareDataUpdate(chosen, texts, Configs(), cutoffs, current);
    if (!plan.Ok()) {
        if (!plan.leagues.empty()) __builtin_trap();
        return 0;
    }
    if (plan.leagues.size() != 1 || plan.leagues[0].league != 2) __builtin_trap();
    const int teams[] = {10, 12, 4};
    int season = -1;
    for (const Incontro& r : plan.leagues[0].matches.Records()) {
        if (r.IsSeparator()) {
            if (++season > 2) __builtin_trap();
            continue;
        }
        if (season < 0 || r.home < 0 || r.away < 0 || r.home >= teams[season] || r.away >= teams[season] ||
            !IsResultSign(r.sign))
            __builtin_trap();
    }
    if (plan.leagues[0].newCount != static_cast<std::int32_t>(plan.leagues[0].matches.Size())) __builtin_trap();
    return 0;
}
