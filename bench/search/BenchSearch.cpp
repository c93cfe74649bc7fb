// The parameter searches on the shipped Serie A: the whole weight search with four analysis
// days and step 1 (686,901 candidates) on every core, the candidate rate on one core and on
// every core (the speed-up), the rate of the five-day search (62,330,501 candidates) over a
// few seconds with the time the whole run would take, one candidate with and without the
// weight-scan cache, and one pass of the advanced search.

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "search/AdvancedSearch.h"
#include "search/WeightSearch.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace search;
using AP = analysis::AnalysisParameters;

const analysis::LeagueSnapshot& SerieA() {
    static const analysis::LeagueSnapshot snapshot = [] {
        if (LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data") != 0) std::abort();
        return analysis::LeagueSnapshot::FromLeague(kSerieA);
    }();
    return snapshot;
}

AP Analysis(int n) {
    AP p;
    p.formWindow = static_cast<std::int16_t>(n);
    p.weights = {0, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) p.weights[static_cast<std::size_t>(i)] = 100;
    p.homeTotalMin = static_cast<std::int16_t>(-n);
    p.homeTotalMax = 0;
    p.awayTotalMin = static_cast<std::int16_t>(-n / 2);
    p.awayTotalMax = static_cast<std::int16_t>(n / 2 + 1);
    return p;
}

// CPU seconds of the whole process (every thread) so far: candidates per CPU second show the
// cost of the parallel run per core whatever else the machine runs.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int AllCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The whole search of four days, step 1, full range.
void WeightSearchFourDays(benchmark::State& state) {
    const auto& league = SerieA();
    const AP start = Analysis(4);
    const WeightGrid grid(4, 1, 100, start.weights);
    const int threads = static_cast<int>(state.range(0));
    std::int64_t candidates = 0;
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        WeightSearchState s = NewWeightSearch(grid, 0.0f);
        RunOptions o;
        o.threads = threads;
        RunWeightSearch(league, start, grid, s, o);
        candidates += s.done;
        benchmark::DoNotOptimize(s.found);
    }
    state.counters["candidates"] = static_cast<double>(candidates) / static_cast<double>(state.iterations());
    state.counters["per_cpu_second"] = static_cast<double>(candidates) / (ProcessCpuSeconds() - cpu0);
    state.counters["rate"] = benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["rate_per_core"] =
        benchmark::Counter(static_cast<double>(candidates) / threads, benchmark::Counter::kIsRate);
}

// The five-day search, step 1, full range, stopped after a few seconds: its rate and the
// time of the whole run at that rate.
void WeightSearchFiveDaysRate(benchmark::State& state) {
    const auto& league = SerieA();
    const AP start = Analysis(5);
    const WeightGrid grid(5, 1, 100, start.weights);
    const int threads = static_cast<int>(state.range(0));
    const double seconds = 4.0;
    double rate = 0.0;
    for (auto _ : state) {
        WeightSearchState s = NewWeightSearch(grid, 0.0f);
        RunOptions o;
        o.threads = threads;
        const double cpu0 = ProcessCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        o.stopRequested = [begin, seconds] {
            return std::chrono::steady_clock::now() - begin > std::chrono::duration<double>(seconds);
        };
        RunWeightSearch(league, start, grid, s, o);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rate = static_cast<double>(s.done) / elapsed;
        state.counters["per_cpu_second"] = static_cast<double>(s.done) / (ProcessCpuSeconds() - cpu0);
    }
    state.counters["rate"] = rate;
    state.counters["rate_per_core"] = rate / threads;
    state.counters["whole_run_s"] = static_cast<double>(grid.CountFrom(grid.First())) / rate;
}

// One pass of the advanced search that improves nothing (every step measured).
void AdvancedPass(benchmark::State& state) {
    const auto& league = SerieA();
    const AP start = Analysis(3);
    ChunkRunner runner(static_cast<int>(state.range(0)));
    const CandidateMeasure measure = EngineMeasure(league, runner.Threads());
    std::int64_t candidates = 0;
    for (const PassStep& s : BuildPass(start)) candidates += static_cast<std::int64_t>(s.candidates.size());
    for (auto _ : state) {
        PassResult r;
        // A best no candidate reaches: the whole pass is measured.
        RunPass(start, 2.0f, 60, RunOptions{}, runner, measure, r);
        benchmark::DoNotOptimize(r);
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}

// One weight-search candidate on one core, without and with the worker's weight-scan cache:
// Prepare, Scan (or the cached scan) and Fit of the default analysis with N days, the weights
// varied from one iteration to the next.
void WeightCandidate(benchmark::State& state) {
    const auto& league = SerieA();
    const int n = static_cast<int>(state.range(0));
    const bool cached = state.range(1) != 0;
    AP p = Analysis(n);
    analysis::ModelState m(league.Capacity());
    analysis::WeightScanCache cache;
    if (cached) cache.Build(league, p);
    int k = 0;
    for (auto _ : state) {
        p.weights[0] = static_cast<std::int16_t>(50 + k % 101);
        p.weights[1] = static_cast<std::int16_t>(150 - k % 101);
        ++k;
        analysis::Prepare(m, league, p);
        if (cached) {
            analysis::ScanCached(m, league, p, cache);
        } else {
            analysis::Scan(m, league, p);
        }
        benchmark::DoNotOptimize(analysis::Fit(m, p));
    }
}

BENCHMARK(WeightSearchFourDays)->Arg(AllCores())->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(WeightSearchFiveDaysRate)->Arg(1)->Arg(AllCores())->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(WeightCandidate)->ArgsProduct({{4, 5}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(AdvancedPass)->Arg(1)->Arg(AllCores())->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
