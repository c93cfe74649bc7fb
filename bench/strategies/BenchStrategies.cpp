// The strategy search over 100 weeks of 60 events, all signs and rankings, K = 1..6.
//
// The weeks are read from the folder named by PNV_STRATEGY_WEEKS (exported weeks, as
// tools/strategyweeks writes them from the shipped league results), else made up here with a
// fixed seed. BM_FastSearch runs the whole sweep of the three signs on all cores;
// BM_FastSearchOneThread the same on one thread; BM_ReferenceSample the reference engine on
// one odds minimum of one sign, from which the reference's full time is projected (the
// counter "projected_s"), and the fast sweep's results on that part (all cores and one
// thread) are compared with the reference's (the counter "identical"; "accepted" counts the
// records the part filled).

#include "strategies/ArchivioSettimane.h"
#include "strategies/RicercaStrategie.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

std::unique_ptr<ArchivioSettimane> MadeUpWeeks(int weeks, int events) {
    std::mt19937 rng(2004);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    auto table = std::make_unique<ArchivioSettimane>();
    for (int w = 0; w < weeks; ++w) {
        SettimanaEsportata week;
        for (int e = 0; e < events; ++e) {
            EventoSettimanale ev;
            ev.league = e % 19;
            float p1 = 0.2f + 0.55f * u(rng), pX = 0.18f + 0.17f * u(rng);
            if (p1 + pX > 0.95f) pX = 0.95f - p1;
            const float p2 = 1.0f - p1 - pX;
            ev.probability = {p1, pX, p2, p1 + pX, p1 + p2, pX + p2, p1 + pX, p1 + p2, pX + p2};
            const float truth[3] = {p1 + 0.1f * (u(rng) - 0.5f), pX + 0.1f * (u(rng) - 0.5f), p2};
            for (int s = 0; s < 3; ++s) {
                const float fair = 1.0f / std::max(0.05f, truth[s]);
                ev.odds[s] = std::round(fair / 1.12f * 100.0f) / 100.0f;
                ev.equity[s] = ev.probability[s] * ev.odds[s];
            }
            const float r = u(rng);
            ev.result = r < p1 ? '1' : r < p1 + pX ? 'X' : r < 0.99f ? '2' : '-';
            week.events.push_back(ev);
        }
        table->weeks.push_back(std::move(week));
    }
    return table;
}

const ArchivioSettimane& Weeks() {
    static const std::unique_ptr<ArchivioSettimane> table = [] {
        if (const char* folder = std::getenv("PNV_STRATEGY_WEEKS")) {
            auto t = std::make_unique<ArchivioSettimane>();
            LoadExportedWeeks(*t, folder, 1, 1, 2000, std::string(19, '1'));
            if (t->WeekCount() > 0) return t;
        }
        return MadeUpWeeks(100, 60);
    }();
    return *table;
}

void Search(benchmark::State& state, unsigned threads) {
    const int k = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int sign = 0; sign < 3; ++sign) {
            SweepSettings s;
            s.sign = sign;
            s.rankings = {true, true, true, true};
            s.eventsConsidered = k;
            s.minUsefulPercent = 50;
            SearchResults r = NewSearchResults({50, 25, 10, 5, 0, 0, 75, 50, 65, 30, 15, 25});
            FastSweep(Weeks(), s, r, nullptr, {}, threads);
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["weeks"] = Weeks().WeekCount();
}

void BM_FastSearch(benchmark::State& state) { Search(state, 0); }
void BM_FastSearchOneThread(benchmark::State& state) { Search(state, 1); }

// Arguments: sign (0 '1', 1 'X', 2 '2'), events considered, the odds minimum sampled (index
// from 1.00 in steps of 0.05).
void BM_ReferenceSample(benchmark::State& state) {
    const int sign = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    const int minimum = static_cast<int>(state.range(2));
    SweepSettings s;
    s.sign = sign;
    s.rankings = {true, true, true, true};
    s.eventsConsidered = k;
    s.firstOddsMinimum = minimum;
    s.oddsMinima = 1;
    s.minUsefulPercent = 20;
    // Low minimum percentages, so that the part of the grid fills records to compare.
    const std::array<int, kFormCount> minWins{};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SearchResults r = NewSearchResults(minWins);
        ReferenceSweep(Weeks(), s, r, nullptr, {});
        benchmark::DoNotOptimize(r);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The fast sweep on the same part of the grid must give the same results.
        int accepted = 0;
        bool same = true;
        for (unsigned threads : {0u, 1u}) {
            SearchResults fast = NewSearchResults(minWins);
            FastSweep(Weeks(), s, fast, nullptr, {}, threads);
            for (int rk = 0; rk < kRankingCount; ++rk)
                for (int f = 0; f < kFormCount; ++f) same = same && r[rk][f].SameBest(fast[rk][f]);
        }
        for (int rk = 0; rk < kRankingCount; ++rk)
            for (int f = 0; f < kFormCount; ++f) accepted += r[rk][f].bestPlayable > 0;
        state.counters["identical"] = same ? 1 : 0;
        state.counters["accepted"] = accepted;
    }
    // The sample covers the odds pairs of one minimum (61 - minimum of the 1681) for one sign;
    // the three signs have 70, 75 and 125 probability points and evaluate 4, 3 and 3 rankings.
    const double pairsShare = 1681.0 / (61.0 - minimum);
    static const double kSignWork[3] = {70.0 * 4, 75.0 * 3, 125.0 * 3};
    const double signsShare = (kSignWork[0] + kSignWork[1] + kSignWork[2]) / kSignWork[sign];
    state.counters["projected_s"] = seconds * pairsShare * signsShare;
}

BENCHMARK(BM_FastSearch)->DenseRange(1, 6)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FastSearchOneThread)->Arg(1)->Arg(6)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ReferenceSample)
    ->Args({0, 6, 0})
    ->Args({0, 2, 10})
    ->Args({1, 3, 30})
    ->Args({2, 1, 26})
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
