#pragma once
// What the three parameter searches share: how one candidate analysis is measured on a
// private model, the precision they rank by, the two-decimal grid of the advanced
// parameters, the run options (workers, stop, progress), the run of a batch of candidates over
// the workers and the progress figures.
//
// Every search runs on a private copy: a LeagueSnapshot of the league's history (shared,
// read-only) and, per worker, a ModelState of its own. Nothing here reads or writes a
// global of the program.

#include "analysis/EstimateEngine.h"
#include "search/CDumpRicerca.h"
#include "search/ChunkRunner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace search {

// Figures of one candidate: the fit and the precision Y, the mean of the three sign
// precisions as a 32-bit float (fraction 0..1).
struct Measured {
    bool fitted = false;
    float precision = -1.0f;
};

// Y = (P1 + PX + P2) / 3 of the model's last fit.
float MeanPrecision(const analysis::ModelState& m);
// Prepare, Scan and Fit of `p` on `m`: the analysis' own preparation for every candidate.
Measured MeasureCandidate(analysis::ModelState& m, const analysis::LeagueSnapshot& league,
                          const analysis::AnalysisParameters& p);

// The same with the weight-scan cache of a worker: the scan goes through `cache` when it holds
// the analysis, or when `repeated` (the candidate before differed in its weights only) and
// the analysis qualifies; the figures are those of MeasureCandidate, bit for bit.
Measured MeasureCandidate(analysis::ModelState& m, analysis::WeightScanCache& cache, bool repeated,
                          const analysis::LeagueSnapshot& league, const analysis::AnalysisParameters& p);

// Figures of one candidate as the searches rank it: the precision, and the data usage
// (percent) when asked for.
struct CandidateFigures {
    bool fitted = false;
    float precision = -1.0f;
    float usage = 0.0f;
};
// Measures one candidate on the model of worker `worker`; the data usage is computed only for
// a fitted candidate whose precision is above `usageAbove`.
using CandidateMeasure =
    std::function<CandidateFigures(int worker, const analysis::AnalysisParameters& p, float usageAbove)>;
// The engine's measure over `league` with one private model per worker (at most `workers`).
// The league must outlive the measure.
CandidateMeasure EngineMeasure(const analysis::LeagueSnapshot& league, int workers);
// No data usage wanted.
inline constexpr float kNoUsage = 1.0e30f;

// A float value on the 0.01 grid, as "%.2f" writes it and reading it back gives.
float RoundToHundredths(float v);

// Progress figures of a running search.
struct SearchProgress {
    std::int64_t done = 0;     // candidates measured
    std::int64_t total = 0;    // candidates in the whole search (0: not known in advance)
    float best = -1.0f;        // best precision so far (fraction), -1 when none
    double rate = 0.0;         // candidates per second since the start of this run
    double secondsLeft = -1.0; // estimate, -1 when not known
    int position = 0;          // position of the page's progress bar
    int positionTotal = 0;     // its range
};

struct RunOptions {
    int threads = 1;
    // Polled before every candidate; true ends the run at the next candidate.
    std::function<bool()> stopRequested;
    // Called on the run's own thread a few times a second and at the end.
    std::function<void(const SearchProgress&)> progress;

    bool Stopped() const { return stopRequested && stopRequested(); }
};

enum class RunEnd {
    Completed,
    Stopped,
};

// Calls each(i, worker) for every candidate i in [0, count), `chunk` candidates a task of
// `runner`. The stop is polled before every candidate; once a worker sees it, every worker
// leaves before its next candidate. False when stopped (some candidates were then not called).
template <typename Each>
bool RunInChunks(ChunkRunner& runner, std::size_t count, std::size_t chunk, const RunOptions& options, Each&& each) {
    std::atomic<bool> stopped{false};
    runner.Run(static_cast<int>((count + chunk - 1) / chunk), [&](int task, int worker) {
        const std::size_t first = static_cast<std::size_t>(task) * chunk;
        const std::size_t last = std::min(count, first + chunk);
        for (std::size_t i = first; i < last; ++i) {
            if (stopped.load(std::memory_order_relaxed)) return;
            if (options.Stopped()) {
                stopped.store(true);
                return;
            }
            each(i, worker);
        }
    });
    return !stopped.load();
}

// The ranking of the weight search: a candidate of precision y enters the list (best first)
// below every record whose precision is at least y, when it is strictly better than the last
// record; the records from there on move one place down and the last drops out. Returns the
// position it took, or -1. Percentages above the form window are written as 0.
int InsertFoundPercentages(std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount>& found, float y,
                           const std::array<std::int16_t, 5>& weights, int formWindow);

// Whether a record holds a saved search at all (a record never written does not).
bool HoldsSavedSearch(const CDumpRicerca& record);
// Whether a saved search can be reloaded and resumed: its values lie in the ranges the
// searches use (form window 2..5, step 1..10, width 10..100, resume and restart values on the
// search's grid, minimum data usage 60..100, finite figures, found analyses that are either
// empty or valid).
bool IsResumableSearch(const CDumpRicerca& record);

// The title of an analysis made now: "%d/%m/%Y - %H : %M : %S" in local time.
std::string AnalysisTitleNow();

}  // namespace search
