// Speed and memory of the system builder on the largest systems.
//
//   bench_pools --benchmark_filter=Count      counting 3^14 columns: every condition on, 100 filter
//                                             columns in 26 groups, the probability band alone
//   bench_pools --benchmark_filter=Reduce     STANDARD and AVANZATO on about 1,000,000 columns
//   bench_pools --benchmark_filter=Full       building and reducing all 3^14 columns (peak RSS)
//   bench_pools --benchmark_filter=Table      reading the largest N-1 table
// Run the Full benchmark on its own: its memory counter is the process's peak.

#include "platform/Services.h"
#include "platform/testing/ScriptedPrompt.h"
#include "pools/CCondizionamenti.h"
#include "pools/Globals.h"
#include "pools/Schedina.h"
#include "pools/SpoglioSchedine.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Fourteen triples with varied probabilities.
Schedina AllTriples() {
    Schedina s;
    std::mt19937 rng(14);
    std::uniform_real_distribution<float> u(0.2f, 0.5f);
    for (int m = 0; m < 14; ++m) {
        s.SetLeagueMatch(m, 0, "C", "O", u(rng), u(rng), u(rng));
        s.SetUserPrediction(m, m % 2 ? "X21" : "1X2");
    }
    return s;
}

CCondizionamenti AllConditions(const Schedina& s) {
    CCondizionamenti c;
    auto& k = c.cur;
    k.signCountOn = 1;
    k.minSigns = {3, 2, 1};
    k.maxSigns = {8, 7, 6};
    k.runOn = 1;
    k.maxRun = {4, 3, 3};
    k.probabilityOn = 1;
    double lo, hi;
    s.ComputeProbabilityLimits(lo, hi);
    k.lowestProbability = lo + (hi - lo) * 0.001;
    k.highestProbability = lo + (hi - lo) * 0.5;
    k.filterCount = 3;
    const char* texts[3] = {"1", "X", "2"};
    for (int f = 0; f < 3; ++f) {
        CColonnaFiltro& col = k.filters[f];
        col.active = 1;
        col.group = static_cast<char>('A' + f);
        for (int m = 0; m < 14; ++m) col.SetAllowed(m, texts[(m + f) % 3]);
        col.minScore = 2;
        col.maxScore = 7;
        k.groupColumnCount[f] = 1;
        k.groupMin[f] = 1;
        k.groupMax[f] = 1;
    }
    k.minVerifiedGroups = 2;
    k.maxVerifiedGroups = 3;
    return c;
}

long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void BM_CountFullSystemAllConditions(benchmark::State& state) {
    const Schedina s = AllTriples();
    const CCondizionamenti c = AllConditions(s);
    CSistemaRidotto r;
    std::int32_t n = 0;
    for (auto _ : state) {
        n = r.CountConditionedColumns(s, c);
        benchmark::DoNotOptimize(n);
    }
    state.counters["columns"] = n;
}
BENCHMARK(BM_CountFullSystemAllConditions)->Unit(benchmark::kMillisecond);

void BM_CountFullSystemNoConditions(benchmark::State& state) {
    const Schedina s = AllTriples();
    CCondizionamenti c;
    CSistemaRidotto r;
    for (auto _ : state) benchmark::DoNotOptimize(r.CountConditionedColumns(s, c));
}
BENCHMARK(BM_CountFullSystemNoConditions)->Unit(benchmark::kMillisecond);

// The heaviest filter conditions the sheet can make: 100 active filter columns spread over the
// 26 groups, each scoring six matches, with group limits and a group range, plus the
// probability band (which prunes little).
void HundredFilters(benchmark::State& state, bool everyMatch) {
    const Schedina s = AllTriples();
    CCondizionamenti c;
    auto& k = c.cur;
    std::mt19937 rng(100);
    const char* texts[] = {"1", "X", "2", "1X", "X2", "12", "-"};
    k.filterCount = 100;
    for (int f = 0; f < 100; ++f) {
        CColonnaFiltro& col = k.filters[f];
        col.active = 1;
        col.group = static_cast<char>('A' + f % 26);
        for (int m = 0; m < 14; ++m) col.SetAllowed(m, texts[(everyMatch || m < 6 + f % 3) ? rng() % 6 : 6]);
        col.minScore = static_cast<std::int16_t>(everyMatch ? 5 + f % 3 : 1 + f % 3);
        col.maxScore = static_cast<std::int16_t>(everyMatch ? 8 + f % 4 : 4 + f % 4);
        ++k.groupColumnCount[f % 26];
    }
    for (int g = 0; g < 26; ++g) {
        k.groupMin[g] = 1;
        k.groupMax[g] = k.groupColumnCount[g];
    }
    k.minVerifiedGroups = 10;
    k.maxVerifiedGroups = 26;
    k.probabilityOn = 1;
    double lo, hi;
    s.ComputeProbabilityLimits(lo, hi);
    k.lowestProbability = lo + (hi - lo) * 0.01;
    k.highestProbability = hi;
    CSistemaRidotto r;
    std::int32_t n = 0;
    for (auto _ : state) {
        n = r.CountConditionedColumns(s, c);
        benchmark::DoNotOptimize(n);
    }
    state.counters["columns"] = n;
}
// Each filter column scores on six to eight matches ...
void BM_CountFullSystemHundredFilters(benchmark::State& state) { HundredFilters(state, false); }
// ... or on all fourteen, so that no filter's outcome is settled before the last match.
void BM_CountFullSystemHundredFiltersEveryMatch(benchmark::State& state) { HundredFilters(state, true); }
BENCHMARK(BM_CountFullSystemHundredFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountFullSystemHundredFiltersEveryMatch)->Unit(benchmark::kMillisecond);

// The probability band alone: every column's product has to be formed.
void BM_CountFullSystemProbabilityOnly(benchmark::State& state) {
    const Schedina s = AllTriples();
    CCondizionamenti c;
    c.cur.probabilityOn = 1;
    double lo, hi;
    s.ComputeProbabilityLimits(lo, hi);
    c.cur.lowestProbability = lo + (hi - lo) * 0.2;
    c.cur.highestProbability = lo + (hi - lo) * 0.8;
    CSistemaRidotto r;
    std::int32_t n = 0;
    for (auto _ : state) {
        n = r.CountConditionedColumns(s, c);
        benchmark::DoNotOptimize(n);
    }
    state.counters["columns"] = n;
}
BENCHMARK(BM_CountFullSystemProbabilityOnly)->Unit(benchmark::kMillisecond);

void BM_ProbabilityLimits(benchmark::State& state) {
    const Schedina s = AllTriples();
    double lo, hi;
    for (auto _ : state) {
        s.ComputeProbabilityLimits(lo, hi);
        benchmark::DoNotOptimize(lo);
    }
}
BENCHMARK(BM_ProbabilityLimits)->Unit(benchmark::kMillisecond);

// Builds the conditioned system of the coupon and reduces it with the method the builder's
// question gets (Yes: AVANZATO, No: STANDARD) in every iteration; the columns kept.
std::int32_t BuildAndReduce(benchmark::State& state, const Schedina& s, const CCondizionamenti& c,
                            platform::Answer method) {
    platform::ServicesGuard guard;
    platform::testing::ScriptedPrompt prompt;
    prompt.setDefault(method);
    platform::setPrompt(&prompt);
    std::int32_t after = 0;
    for (auto _ : state) {
        CSistemaRidotto r;
        r.SetN1Flag(1);
        r.Build(s, c, 14, 0, -2, -2);
        after = r.Columns();
    }
    return after;
}

// About a million columns (1,213,800): 3^14 with 4 to 6 of each sign and runs of at most 3.
// The time includes the count and the build before the reduction.
void Reduce(benchmark::State& state, platform::Answer method) {
    const Schedina s = AllTriples();
    CCondizionamenti c;
    c.cur.signCountOn = 1;
    c.cur.minSigns = {4, 4, 4};
    c.cur.maxSigns = {6, 6, 6};
    c.cur.runOn = 1;
    c.cur.maxRun = {3, 3, 3};
    CSistemaRidotto counter;
    state.counters["columns"] = counter.CountConditionedColumns(s, c);
    state.counters["reduced"] = BuildAndReduce(state, s, c, method);
}
void BM_ReduceStandard(benchmark::State& state) { Reduce(state, platform::Answer::No); }
void BM_ReduceAdvanced(benchmark::State& state) { Reduce(state, platform::Answer::Yes); }
BENCHMARK(BM_ReduceStandard)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReduceAdvanced)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullSystemBuildAndReduce(benchmark::State& state) {
    const Schedina s = AllTriples();
    CCondizionamenti c;
    state.counters["reduced"] =
        BuildAndReduce(state, s, c, state.range(0) ? platform::Answer::Yes : platform::Answer::No);
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssMb());
}
BENCHMARK(BM_FullSystemBuildAndReduce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadLargestTable(benchmark::State& state) {
    // The shipped table when present, otherwise one of the same size.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pnv_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path shipped = std::filesystem::path(PNV_SOURCE_DIR) / "data" / "tables" / "14t0d.PNV";
    if (std::filesystem::exists(shipped)) {
        std::filesystem::copy_file(shipped, dir / "14t0d.PNV", std::filesystem::copy_options::overwrite_existing);
    } else {
        std::ofstream out(dir / "14t0d.PNV", std::ios::binary);
        const unsigned n = 177147;
        const char h[4] = {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF), 14, 0};
        out.write(h, 4);
        std::vector<char> col(14);
        std::mt19937 rng(3);
        for (unsigned c = 0; c < n; ++c) {
            for (auto& b : col) b = static_cast<char>(1 + rng() % 3);
            out.write(col.data(), 14);
        }
    }
    g_reducedSystemTableFolder = dir;
    const Schedina s = AllTriples();
    CCondizionamenti c;
    std::int32_t columns = 0;
    for (auto _ : state) {
        CSistemaRidotto r;
        r.Build(s, c, 14, 0, -1, -1);
        columns = r.Columns();
    }
    state.counters["columns"] = columns;
    g_reducedSystemTableFolder.clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadLargestTable)->Unit(benchmark::kMillisecond);

}  // namespace

// Checking a conditioned system of 1,417,176 columns (11 triples, 3 doubles, no condition)
// against results; goal: at most 0.2 s.
void BM_CheckReducedSystem(benchmark::State& state) {
    Schedina s = AllTriples();
    for (int m = 11; m < 14; ++m) s.SetUserPrediction(m, m % 2 ? "X2" : "1X");
    s.SetReductionChoice(-2, -2);
    s.BuildReducedSystem(CCondizionamenti());
    const std::int32_t n = s.ReducedSystem().Columns();
    RisultatiSchedina results{};
    for (int m = 0; m < 14; ++m) results[m] = "1X2"[m % 3];
    for (auto _ : state) {
        const auto r = CheckReducedSystem(s, results, n, nullptr);
        benchmark::DoNotOptimize(r.columns12);
    }
    state.counters["columns"] = n;
}
BENCHMARK(BM_CheckReducedSystem)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
