// strategyweeks DATA_FOLDER OUT_FOLDER [WEEKS] [EVENTS] [MARGIN]
//
// Writes WEEKS (100) exported weeks of EVENTS (60) events into OUT_FOLDER (a bookmaker folder:
// week files GGMMAA.txt and their "Settimane.txt"), dated weekly from 5 January 2004. The
// events are the played matches of the league files in DATA_FOLDER, taken league by league in
// turn, with their real results; their probabilities are the program's own estimates (each
// league's default analysis, fitted on its whole history) and their odds the fair odds of
// those estimates less a fixed bookmaker margin MARGIN (0.10), rounded to hundredths. The
// output depends on nothing but the inputs.

#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "strategies/WeeklyExport.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Match {
    int league;
    std::string home, away;
    float p[3];
    char sign;
};

float Odds(float p, float margin) {
    const float o = std::round(1.0f / (p * (1.0f + margin)) * 100.0f) / 100.0f;
    return std::max(1.01f, o);
}

std::string WeekName(std::chrono::sys_days day) {
    const std::chrono::year_month_day d{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u%02u%02d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                  static_cast<int>(d.year()) % 100);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: strategyweeks DATA_FOLDER OUT_FOLDER [WEEKS] [EVENTS] [MARGIN]\n");
        return 2;
    }
    const std::filesystem::path data = argv[1], out = argv[2];
    const int weeks = argc > 3 ? std::atoi(argv[3]) : 100;
    const int events = argc > 4 ? std::atoi(argv[4]) : 60;
    const float margin = argc > 5 ? static_cast<float>(std::atof(argv[5])) : 0.10f;
    if (weeks < 1 || weeks > kMaxArchivedWeeks || events < 1 || events > kMaxEvents) {
        std::fprintf(stderr, "strategyweeks: weeks 1..200, events 1..180\n");
        return 2;
    }
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    std::vector<std::vector<Match>> perLeague(kLeagueCount);
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto li = static_cast<std::size_t>(l);
        if (LoadLeagueFiles(data, l, g_leagueConfigs[li], g_matchLists[li]) != 0) continue;
        SetLiveAnalysis(l, analysis::AnalysisParameters{});
        CModelloStime model(static_cast<std::int16_t>(l));
        model.Prepare();
        model.ScanMatches();
        if (model.FitPlanes() != 0) continue;
        const auto& current = g_leagueConfigs[li].GetCurrentTeams();
        const auto& seasons = g_leagueConfigs[li].Seasons();
        std::size_t season = 0;
        const std::vector<std::string>* teams = nullptr;
        for (const Incontro& m : g_matchLists[li].Records()) {
            if (m.IsSeparator()) {
                teams = season < seasons.size() ? &seasons[season].names : nullptr;
                ++season;
                continue;
            }
            if (!teams || m.home < 0 || m.away < 0 || static_cast<std::size_t>(m.home) >= teams->size() ||
                static_cast<std::size_t>(m.away) >= teams->size() || !IsResultSign(m.sign)) {
                continue;
            }
            const std::string& home = (*teams)[static_cast<std::size_t>(m.home)];
            const std::string& away = (*teams)[static_cast<std::size_t>(m.away)];
            int h = -1, a = -1;
            for (std::size_t i = 0; i < current.size(); ++i) {
                if (current[i] == home) h = static_cast<int>(i);
                if (current[i] == away) a = static_cast<int>(i);
            }
            if (h < 0 || a < 0 || h == a) continue;
            Match x{l, home, away, {0, 0, 0}, m.sign};
            if (model.EstimateMatch(static_cast<std::int16_t>(h), static_cast<std::int16_t>(a), x.p[0], x.p[1], x.p[2]) != 0) continue;
            ApplyProbabilityFloor(x.p[0], x.p[1], x.p[2]);
            perLeague[li].push_back(std::move(x));
        }
    }
    std::vector<const Match*> all;
    for (std::size_t round = 0;; ++round) {
        bool any = false;
        for (const auto& list : perLeague) {
            if (round < list.size()) {
                all.push_back(&list[round]);
                any = true;
            }
        }
        if (!any) break;
    }
    if (all.empty()) {
        std::fprintf(stderr, "strategyweeks: no estimated match in %s\n", data.string().c_str());
        return 1;
    }
    std::filesystem::create_directories(out);
    FILE* index = std::fopen((out / kIndexFileName).c_str(), "wb");
    if (!index) return 1;
    std::fputs("0 \n", index);
    std::fclose(index);
    std::chrono::sys_days day = std::chrono::year{2004} / std::chrono::January / 5;
    std::size_t next = 0;
    for (int w = 0; w < weeks; ++w, day += std::chrono::days{7}) {
        ScommessaMgr m;
        for (int e = 0; e < events; ++e) {
            const Match& x = *all[next++ % all.size()];
            m.AddEvent(static_cast<std::int16_t>(x.league), x.home, x.away, Odds(x.p[0], margin), Odds(x.p[1], margin),
                       Odds(x.p[2], margin), Odds(x.p[0] + x.p[1], margin), Odds(x.p[0] + x.p[2], margin),
                       Odds(x.p[1] + x.p[2], margin), x.p[0], x.p[1], x.p[2]);
            m.events[static_cast<std::size_t>(m.eventCount - 1)].result = x.sign;
        }
        const std::string message = ExportWeek(m, out / (WeekName(day) + ".txt"));
        if (!message.empty()) {
            std::fprintf(stderr, "strategyweeks: %s\n", message.c_str());
            return 1;
        }
    }
    std::printf("%d weeks of %d events from %zu estimated matches\n", weeks, events, all.size());
    return 0;
}
