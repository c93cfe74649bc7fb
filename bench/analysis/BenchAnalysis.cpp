// The estimate engine on the shipped Serie A: one evaluation of a changed analysis (prepare,
// scan and fit, as the parameter search runs it on a private model) and one full measurement
// on the league's model (as the status bar runs it, data usage included), with the default
// analysis and with form window 5.

#include "analysis/CrossLeague.h"
#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace analysis;

void LoadShipped() {
    static const bool loaded = [] {
        if (LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data") != 0) std::abort();
        return true;
    }();
    (void)loaded;
}

AnalysisParameters DefaultAnalysis() { return AnalysisParameters(); }

AnalysisParameters FormFive() {
    AnalysisParameters p;
    p.formWindow = 5;
    p.weights = {100, 100, 100, 100, 100};
    p.homeTotalMin = -7; p.homeTotalMax = -2; p.awayTotalMin = -2; p.awayTotalMax = 3;
    return p;
}

// Two analyses that differ in one weight, alternated so that every evaluation is of a
// changed analysis.
void ScanAndFit(benchmark::State& state, AnalysisParameters p) {
    LoadShipped();
    const LeagueSnapshot league = LeagueSnapshot::FromLeague(kSerieA);
    ModelState m(g_maxTeams[kSerieA]);
    AnalysisParameters q = p;
    q.weights[0] = static_cast<std::int16_t>(q.weights[0] + 10);
    q.weights[1] = static_cast<std::int16_t>(q.weights[1] - 10);
    bool flip = false;
    int fits = 0;
    for (auto _ : state) {
        const AnalysisParameters& a = flip ? q : p;
        flip = !flip;
        Prepare(m, league, a);
        Scan(m, league, a);
        fits += Fit(m, a) == 0;
        benchmark::DoNotOptimize(m.adjustedR2);
    }
    state.counters["fits"] = static_cast<double>(fits) / static_cast<double>(state.iterations());
}

void FullMeasurement(benchmark::State& state, AnalysisParameters p) {
    LoadShipped();
    SetLiveAnalysis(kSerieA, p);
    CModelloStime& model = LeagueModel(kSerieA);
    for (auto _ : state) {
        model.Prepare();
        model.ScanMatches();
        const int fit = model.FitPlanes();
        const float usage = model.ComputeDataUsage();
        benchmark::DoNotOptimize(fit);
        benchmark::DoNotOptimize(usage);
    }
}

void SnapshotBuild(benchmark::State& state) {
    LoadShipped();
    for (auto _ : state) {
        LeagueSnapshot s = LeagueSnapshot::FromLeague(kSerieA);
        benchmark::DoNotOptimize(s);
    }
}

// The cross-league precision table of all 19 leagues with their current analyses (the
// shipped default): every league's own figures and its analysis on each of the 18 others.
void CrossLeagueTable(benchmark::State& state) {
    LoadShipped();
    CrossLeagueInput in;
    std::array<LeagueSnapshot, kLeagueCount> snapshots;
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto i = static_cast<std::size_t>(l);
        snapshots[i] = LeagueSnapshot::FromLeague(l);
        in.chosen[i] = true;
        in.analyses[i] = LiveAnalysis(l);
        in.snapshots[i] = &snapshots[i];
        in.capacities[i] = g_maxTeams[i];
    }
    MatricePrecisioni table;
    for (auto _ : state) {
        ComputePrecisionMatrix(in, table);
        benchmark::DoNotOptimize(table.cross[0][1].p1);
    }
}

BENCHMARK(CrossLeagueTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanAndFit, default_analysis, DefaultAnalysis());
BENCHMARK_CAPTURE(ScanAndFit, form_window_5, FormFive());
BENCHMARK_CAPTURE(FullMeasurement, default_analysis, DefaultAnalysis());
BENCHMARK_CAPTURE(FullMeasurement, form_window_5, FormFive());
BENCHMARK(SnapshotBuild);

}  // namespace
