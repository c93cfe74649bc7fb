/*
 * Measures every candidate weight vector of a grid in parallel and merges the results on the
 * calling thread, in enumeration order. RunWeightSearch and BestWeights share one scanning loop
 * and differ in the merge callback they hand it: one feeds the found list, the other keeps a
 * single best. The scan works in batches of whole units, and the position and the done count move
 * only after a unit has been merged. A search state must be created or resumed before it is run,
 * and always with the same grid, since its position is made of that grid's loop values.
 */
#include "search/WeightSearch.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace search {

namespace {

using Clock = std::chrono::steady_clock;

// Candidates per task handed to one worker.
constexpr std::size_t kChunk = 16;
// A batch holds whole units and at least this many candidates per worker.
constexpr std::size_t kBatchPerWorker = 96;

// Pending marks a slot no worker has filled, which is how an interrupted batch is recognised. A
// failed candidate counts as done but is passed over by the merges.
enum : signed char { kPending = 0, kFitted = 1, kFailed = 2 };

struct Batch {
    std::vector<Weights> candidates;
    std::vector<std::size_t> unitEnds;  // end of each unit in `candidates`
    std::vector<WeightGrid::Unit> units;
    std::vector<float> precision;
    std::vector<signed char> status;
};

// Measures every unit from `next` on and hands each whole unit, in enumeration order, to
// merge(weights, precision, status, count). `next` is left at the first unit not merged.
template <typename Merge>
RunEnd ScanUnits(const analysis::AnalysisParameters& start, const WeightGrid& grid,
                 std::optional<WeightGrid::Unit>& next, const RunOptions& options, ChunkRunner& runner,
                 const CandidateMeasure& measure, Merge&& merge, std::int64_t& done, std::int64_t total, float& best) {
    const int threads = runner.Threads();
    // One copy per worker, so that each can write its own weights without locking while the other
    // parameters stay those of `start`.
    std::vector<analysis::AnalysisParameters> params(static_cast<std::size_t>(threads), start);
    const int n = grid.FormWindow();
    // With 4 threads the target is 384. A batch at 380 still takes one more whole unit, so it can
    // end above the target.
    const std::size_t target = kBatchPerWorker * static_cast<std::size_t>(threads);
    const Clock::time_point begin = Clock::now();
    // Set one second back so that the first unforced report passes the 200 ms limit below.
    Clock::time_point lastReport = begin - std::chrono::seconds(1);
    // A resumed search starts with a count above zero; the rate must cover this run's candidates
    // only.
    const std::int64_t doneAtStart = done;
    Batch b;

    auto report = [&](bool force) {
        if (!options.progress) return;
        const Clock::time_point now = Clock::now();
        if (!force && now - lastReport < std::chrono::milliseconds(200)) return;
        lastReport = now;
        SearchProgress p;
        p.done = done;
        p.total = total;
        p.best = best;
        const double seconds = std::chrono::duration<double>(now - begin).count();
        p.rate = seconds > 0.0 ? static_cast<double>(done - doneAtStart) / seconds : 0.0;
        p.secondsLeft = p.rate > 0.0 ? static_cast<double>(total - done) / p.rate : -1.0;
        if (next) {
            p.position = next->outer;
        } else {
            // One step past the upper bound equals positionTotal, so a finished search shows a
            // full bar: with a bound of 150 and step 5, 155 of 155.
            p.position = grid.OuterHi() + grid.Step();
        }
        p.positionTotal = grid.OuterHi() + grid.Step();
        options.progress(p);
    };

    while (next) {
        if (options.Stopped()) return RunEnd::Stopped;
        b.candidates.clear();
        b.unitEnds.clear();
        b.units.clear();
        // A separate cursor runs ahead to fill the batch, because `next` must keep pointing at the
        // first unmerged unit.
        std::optional<WeightGrid::Unit> u = next;
        while (u && b.candidates.size() < target) {
            grid.AppendCandidates(*u, b.candidates);
            b.unitEnds.push_back(b.candidates.size());
            b.units.push_back(*u);
            u = grid.Next(*u);
        }
        const std::size_t count = b.candidates.size();
        // Every slot is reset for each batch; a status left from the previous one would pass for a
        // fresh measurement.
        b.precision.assign(count, -1.0f);
        b.status.assign(count, kPending);
        // A stop leaves candidates pending: the units before the first of them are merged.
        RunInChunks(runner, count, kChunk, options, [&](std::size_t i, int worker) {
            analysis::AnalysisParameters& p = params[static_cast<std::size_t>(worker)];
            for (int k = 0; k < 5; ++k) p.weights[static_cast<std::size_t>(k)] = k < n ? b.candidates[i][static_cast<std::size_t>(k)] : 0;
            const CandidateFigures r = measure(worker, p, kNoUsage);
            b.precision[i] = r.precision;
            b.status[i] = r.fitted ? kFitted : kFailed;
        });
        std::size_t begin = 0;
        for (std::size_t k = 0; k < b.units.size(); ++k) {
            const std::size_t end = b.unitEnds[k];
            for (std::size_t i = begin; i < end; ++i) {
                // The whole unit is checked before any of it is merged, so a stop never leaves
                // half a unit in the results.
                if (b.status[i] == kPending) return RunEnd::Stopped;  // `next` is this unit
            }
            merge(b.candidates.data() + begin, b.precision.data() + begin, b.status.data() + begin, end - begin);
            // Count and position advance together, which keeps done plus the remaining count equal
            // to the total.
            done += static_cast<std::int64_t>(end - begin);
            next = grid.Next(b.units[k]);
            begin = end;
        }
        report(false);
    }
    // Forced, since the last batch may have ended within 200 ms of the previous report.
    report(true);
    return RunEnd::Completed;
}

}  // namespace

int WeightSearchState::ResumeValue(const WeightGrid& grid) const {
    return next ? next->outer : grid.LastOuter();
}

int WeightSearchState::RestartValue(const WeightGrid& grid) const {
    return next ? next->second : grid.SecondLo();
}

WeightSearchState NewWeightSearch(const WeightGrid& grid, float startPrecision) {
    WeightSearchState s;
    // Zero percentages mark a record that holds no candidate yet; RunWeightSearch tests for this.
    for (AnalisiTrovataPercentuali& f : s.found) {
        f.precision = startPrecision;
        f.percentages = {};
    }
    s.next = grid.First();
    return s;
}

WeightSearchState ResumeWeightSearch(const WeightGrid& grid,
                                     const std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount>& found,
                                     int resumeValue, int restartValue) {
    WeightSearchState s;
    s.found = found;
    s.next = grid.ResumeAt(resumeValue, restartValue);
    // The count is not taken as an argument but derived: with 1000 candidates in the grid and 400
    // from the resume point on, 600 are done.
    s.done = grid.CountFrom(grid.First()) - grid.CountFrom(s.next);
    return s;
}

RunEnd RunWeightSearch(const analysis::LeagueSnapshot& league, const analysis::AnalysisParameters& start,
                       const WeightGrid& grid, WeightSearchState& state, const RunOptions& options) {
    ChunkRunner runner(options.threads);
    // The measure is sized by the runner's own thread count, because ScanUnits numbers its workers
    // by it.
    return RunWeightSearch(start, grid, state, options, runner, EngineMeasure(league, runner.Threads()));
}

RunEnd RunWeightSearch(const analysis::AnalysisParameters& start, const WeightGrid& grid, WeightSearchState& state,
                       const RunOptions& options, ChunkRunner& runner, const CandidateMeasure& measure) {
    if (!grid.Usable()) {
        state.next.reset();
        return RunEnd::Completed;
    }
    const int n = grid.FormWindow();
    const std::int64_t total = state.done + grid.CountFrom(state.next);
    // Real weights are at least 50, so a zero first weight means the top record is only the
    // starting precision and no best is shown yet.
    float best = state.found[0].percentages[0] != 0 ? state.found[0].precision : -1.0f;
    auto merge = [&](const Weights* w, const float* y, const signed char* status, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (status[i] != kFitted) continue;
            // Position 0 means the candidate became the top record; `best` is shared by reference
            // with the progress report.
            if (InsertFoundPercentages(state.found, y[i], w[i], n) == 0) best = y[i];
        }
    };
    return ScanUnits(start, grid, state.next, options, runner, measure, merge, state.done, total, best);
}

bool BestWeights(const analysis::AnalysisParameters& start, const WeightGrid& grid, float& best, Weights& weights,
                 const RunOptions& options, ChunkRunner& runner, const CandidateMeasure& measure, RunEnd& end) {
    end = RunEnd::Completed;
    if (!grid.Usable()) return false;
    // Work is done on copies so that a stopped scan leaves the caller's values untouched.
    float b = best;
    Weights bw = weights;
    bool improved = false;
    auto merge = [&](const Weights* w, const float* y, const signed char* status, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (status[i] == kFitted && y[i] > b) {
                b = y[i];
                bw = w[i];
                improved = true;
            }
        }
    };
    std::optional<WeightGrid::Unit> next = grid.First();
    std::int64_t done = 0;
    // Only the progress report would read this and the zero total, and progress is switched off
    // here.
    float shown = best;
    RunOptions quiet = options;
    quiet.progress = nullptr;
    end = ScanUnits(start, grid, next, quiet, runner, measure, merge, done, 0, shown);
    if (end == RunEnd::Stopped || !improved) return false;
    best = b;
    weights = bw;
    return true;
}

}  // namespace search
