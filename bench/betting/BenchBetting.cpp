// Speed of the bet search on its largest case: six-leg double chances over the 20 events that
// multiples combine, C(20, 6) = 38,760 combinations of 729 sign vectors (28,256,040
// candidates), every leg within the limits.
//
//   bench_betting --benchmark_filter=Fast      the search the bet-selection window runs
//   bench_betting --benchmark_filter=Literal   the reference form (one iteration, slow)
//
// Goal: the fast form within 1 s on one core.

#include "betting/BetSearch.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Twenty events with every outcome quoted and wide limits: every candidate is a valid bet, so
// the list fills and stays full, and the tail rejection is what every candidate meets.
ScommessaMgr Week(int type, int flag) {
    ScommessaMgr m;
    std::mt19937 rng(20);
    std::uniform_int_distribution<int> step(0, 12);
    for (int i = 0; i < 20; ++i) {
        const float o1 = 1.5f + 0.25f * static_cast<float>(step(rng));
        const float oX = 2.5f + 0.25f * static_cast<float>(step(rng));
        const float o2 = 2.0f + 0.25f * static_cast<float>(step(rng));
        const float d = 0.05f * static_cast<float>(step(rng) % 5);
        m.AddEvent(static_cast<std::int16_t>(i % 3), "H" + std::to_string(i), "A" + std::to_string(i),
                   o1, oX, o2, 1.1f + d, 1.2f + d, 1.3f + d, 0.45f, 0.3f, 0.25f);
    }
    m.minProb1 = m.minProbX = m.minProb2 = 0.0f;
    m.maxProb1 = m.maxProbX = m.maxProb2 = 1.0f;
    m.minEquity = 0.0f;
    m.maxEquity = 5.0f;
    m.minOdds = 1.0f;
    m.maxOdds = 10.0f;
    m.minDoubleChanceProb = 0.0f;
    m.SelectEvents(type, flag);
    return m;
}

template <int (*Search)(ScommessaMgr&, const BetSearchSettings&, BetSearchObserver*)>
void SixLegDoubleChances(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const ScommessaMgr week = Week(type, 1);
    for (auto _ : state) {
        ScommessaMgr m = week;
        m.selectedEventCount = week.selectedEventCount;
        Search(m, {6, type, 1}, nullptr);
        benchmark::DoNotOptimize(m.bets.data());
        if (m.betCount != kMaxBets) state.SkipWithError("the list did not fill");
    }
    state.counters["candidates"] = 28256040;
}

BENCHMARK(SixLegDoubleChances<&SearchBets>)
    ->Name("Fast/SixLegDoubleChances")->Arg(11)->Arg(12)->Arg(13)->Unit(benchmark::kMillisecond);
BENCHMARK(SixLegDoubleChances<&SearchBetsLiteral>)
    ->Name("Literal/SixLegDoubleChances")->Arg(13)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
