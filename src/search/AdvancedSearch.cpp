#include "search/AdvancedSearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace search {

namespace {

using AP = analysis::AnalysisParameters;
using P = CPunteggiAvanzati;
using Clock = std::chrono::steady_clock;

// A damaged analysis (scores far out of range) must not make a step endless.
constexpr std::size_t kMaxStepCandidates = 100000;

// The candidates of `base` with set(candidate, v) for v from `first` on by `step`, each rounded
// to hundredths, while v stays below `hi` (or reaches it, with `withHi`).
template <typename Set>
void Sweep(PassStep& s, const AP& base, float first, float hi, bool withHi, float step, Set set) {
    float v = first;
    while ((withHi ? v <= hi : v < hi) && s.candidates.size() < kMaxStepCandidates) {
        v = RoundToHundredths(v);
        AP c = base;
        set(c, v);
        s.candidates.push_back(c);
        const float w = v + step;
        if (!(w > v)) break;
        v = w;
    }
}

// From lo to hi, both included.
template <typename Set>
void SweepClosed(PassStep& s, const AP& base, float lo, float hi, float step, Set set) {
    Sweep(s, base, lo, hi, true, step, set);
}

// Strictly between lo and hi.
template <typename Set>
void SweepOpen(PassStep& s, const AP& base, float lo, float hi, float step, Set set) {
    Sweep(s, base, lo + step, hi, false, step, set);
}

template <typename Set>
void SweepLimit(PassStep& s, const AP& base, int lo, int hi, Set set) {
    for (int v = lo + 1; v < hi && s.candidates.size() < kMaxStepCandidates; ++v) {
        AP c = base;
        set(c, static_cast<std::int16_t>(v));
        s.candidates.push_back(c);
    }
}

int R(float score, int n) { return analysis::RoundHalfUp(static_cast<double>(score * static_cast<float>(n))); }

}  // namespace

std::vector<PassStep> BuildPass(const AP& base) {
    std::vector<PassStep> pass;
    const P& a = base.advanced;
    const int n = base.formWindow;
    auto add = [&pass]() -> PassStep& {
        pass.emplace_back();
        pass.back().number = static_cast<int>(pass.size());
        return pass.back();
    };

    // 1: the season weights, (0.05 k, 2 - 0.05 k) for k = 1 to 20.
    {
        PassStep& s = add();
        float hi = 2.0f, lo = 0.0f;
        for (int k = 0; k < 20; ++k) {
            hi = RoundToHundredths(hi - 0.05f);
            lo = RoundToHundredths(lo + 0.05f);
            AP c = base;
            c.advanced.minSeasonWeight = lo;
            c.advanced.maxSeasonWeight = hi;
            s.candidates.push_back(c);
        }
    }

    // 2 to 19: the result scores, away then home, win, draw, loss, against strong, medium,
    // weak opponents. Each stays 0.25 above the score against the next weaker class and 0.5
    // above the next worse result, and as far below the stronger class and the better
    // result; all within -4 and 4.
    for (int r = 0; r < 3; ++r) {
        for (int st = 0; st < 3; ++st) {
            for (int side : {P::kAway, P::kHome}) {
                const auto S = [&](int result, int strength) {
                    return a.Score(static_cast<P::Side>(side), static_cast<P::Result>(result), static_cast<P::Strength>(strength));
                };
                float lo, hi;
                if (st == P::kWeak && r == P::kLoss) {
                    lo = -4.0f;
                } else if (st == P::kWeak) {
                    lo = S(r + 1, st) + 0.5f;
                } else if (r == P::kLoss) {
                    lo = S(r, st + 1) + 0.25f;
                } else {
                    lo = std::max(S(r, st + 1) + 0.25f, S(r + 1, st) + 0.5f);
                }
                if (st == P::kStrong && r == P::kWin) {
                    hi = 4.0f;
                } else if (st == P::kStrong) {
                    hi = S(r - 1, st) - 0.5f;
                } else if (r == P::kWin) {
                    hi = S(r, st - 1) - 0.25f;
                } else {
                    hi = std::min(S(r, st - 1) - 0.25f, S(r - 1, st) - 0.5f);
                }
                const int index = P::ScoreIndex(static_cast<P::Side>(side), static_cast<P::Result>(r), static_cast<P::Strength>(st));
                SweepClosed(add(), base, lo, hi, 0.05f,
                            [index](AP& c, float v) { c.advanced.scores[static_cast<std::size_t>(index)] = v; });
            }
        }
    }

    const int homeLo = R(a.GetMinMatchScore(0), n), homeHi = R(a.GetMaxMatchScore(0), n);
    if (a.separateHomeAway) {
        SweepOpen(add(), base, -1.0f, 0.0f, 0.25f, [](AP& c, float v) { c.advanced.homeBottomAdjustment = v; });
        SweepOpen(add(), base, 0.0f, 1.0f, 0.25f, [](AP& c, float v) { c.advanced.homeTopAdjustment = v; });
        SweepOpen(add(), base, -1.0f, 0.0f, 0.25f, [](AP& c, float v) { c.advanced.awayBottomAdjustment = v; });
        SweepOpen(add(), base, 0.0f, 1.0f, 0.25f, [](AP& c, float v) { c.advanced.awayTopAdjustment = v; });
        const int awayLo = R(a.GetMinMatchScore(1), n), awayHi = R(a.GetMaxMatchScore(1), n);
        SweepOpen(add(), base, static_cast<float>(homeLo), a.homeStrongThreshold, 1.0f,
                  [](AP& c, float v) { c.advanced.homeWeakThreshold = v; });
        SweepOpen(add(), base, a.homeWeakThreshold, static_cast<float>(homeHi), 1.0f,
                  [](AP& c, float v) { c.advanced.homeStrongThreshold = v; });
        SweepOpen(add(), base, static_cast<float>(awayLo), a.awayStrongThreshold, 1.0f,
                  [](AP& c, float v) { c.advanced.awayWeakThreshold = v; });
        SweepOpen(add(), base, a.awayWeakThreshold, static_cast<float>(awayHi), 1.0f,
                  [](AP& c, float v) { c.advanced.awayStrongThreshold = v; });
        SweepLimit(add(), base, homeLo, base.homeTotalMax, [](AP& c, std::int16_t v) { c.homeTotalMin = v; });
        SweepLimit(add(), base, base.homeTotalMin, homeHi, [](AP& c, std::int16_t v) { c.homeTotalMax = v; });
        SweepLimit(add(), base, awayLo, base.awayTotalMax, [](AP& c, std::int16_t v) { c.awayTotalMin = v; });
        SweepLimit(add(), base, base.awayTotalMin, awayHi, [](AP& c, std::int16_t v) { c.awayTotalMax = v; });
    } else {
        SweepOpen(add(), base, -1.0f, 0.0f, 0.25f, [](AP& c, float v) {
            c.advanced.homeBottomAdjustment = v;
            c.advanced.awayBottomAdjustment = v;
        });
        SweepOpen(add(), base, 0.0f, 1.0f, 0.25f, [](AP& c, float v) {
            c.advanced.homeTopAdjustment = v;
            c.advanced.awayTopAdjustment = v;
        });
        SweepOpen(add(), base, static_cast<float>(homeLo), a.homeStrongThreshold, 1.0f, [](AP& c, float v) {
            c.advanced.homeWeakThreshold = v;
            c.advanced.awayWeakThreshold = v;
        });
        SweepOpen(add(), base, a.homeWeakThreshold, static_cast<float>(homeHi), 1.0f, [](AP& c, float v) {
            c.advanced.homeStrongThreshold = v;
            c.advanced.awayStrongThreshold = v;
        });
        SweepLimit(add(), base, homeLo, base.homeTotalMax, [](AP& c, std::int16_t v) {
            c.homeTotalMin = v;
            c.awayTotalMin = v;
        });
        SweepLimit(add(), base, base.homeTotalMin, homeHi, [](AP& c, std::int16_t v) {
            c.homeTotalMax = v;
            c.awayTotalMax = v;
        });
    }
    return pass;
}

RunEnd RunPass(const AP& base, float best, int minDataUsage, const RunOptions& options, ChunkRunner& runner,
               const CandidateMeasure& measure, PassResult& result) {
    result = PassResult();
    const std::vector<PassStep> pass = BuildPass(base);
    const int threads = runner.Threads();
    const std::size_t target = 8 * static_cast<std::size_t>(threads);
    constexpr std::size_t kChunk = 2;
    const float minimum = static_cast<float>(minDataUsage);

    struct Slot {
        const AP* p = nullptr;
        CandidateFigures m;
        bool measured = false;
    };
    std::vector<Slot> slots;
    std::size_t stepIndex = 0;
    while (stepIndex < pass.size()) {
        // A batch of whole steps, in pass order.
        const std::size_t firstStep = stepIndex;
        slots.clear();
        while (stepIndex < pass.size() && (slots.size() < target || stepIndex == firstStep)) {
            for (const AP& c : pass[stepIndex].candidates) slots.push_back(Slot{&c, {}, false});
            ++stepIndex;
        }
        if (options.Stopped()) return RunEnd::Stopped;
        const bool measured = RunInChunks(runner, slots.size(), kChunk, options, [&](std::size_t i, int worker) {
            Slot& s = slots[i];
            // The data usage matters only for a candidate that beats the pass's best.
            s.m = measure(worker, *s.p, best);
            s.measured = true;
        });
        if (!measured) return RunEnd::Stopped;
        // Reduce in pass order: the first step that improves, its first value reaching the
        // maximum.
        std::size_t at = 0;
        for (std::size_t k = firstStep; k < stepIndex; ++k) {
            float b = best;
            const AP* winner = nullptr;
            for (std::size_t i = 0; i < pass[k].candidates.size(); ++i, ++at) {
                const Slot& s = slots[at];
                if (s.m.fitted && s.m.precision > b && s.m.usage >= minimum) {
                    b = s.m.precision;
                    winner = s.p;
                }
            }
            if (winner) {
                result.improved = true;
                result.step = pass[k].number;
                result.best = b;
                result.analysis = *winner;
                return RunEnd::Completed;
            }
            if (options.progress) {
                SearchProgress p;
                p.best = best;
                p.position = static_cast<int>(k + 1);
                p.positionTotal = static_cast<int>(pass.size());
                options.progress(p);
            }
        }
    }
    return RunEnd::Completed;
}

AnalisiTrovataParametri FoundRecord(const AP& p, float precision) {
    AnalisiTrovataParametri f;
    f.precision = precision;
    f.advanced = p.advanced;
    f.homeMin = p.homeTotalMin;
    f.homeMax = p.homeTotalMax;
    f.awayMin = p.awayTotalMin;
    f.awayMax = p.awayTotalMax;
    return f;
}

void ApplyFoundRecord(const AnalisiTrovataParametri& f, AP& p) {
    p.advanced = f.advanced;
    p.homeTotalMin = f.homeMin;
    p.homeTotalMax = f.homeMax;
    p.awayTotalMin = f.awayMin;
    p.awayTotalMax = f.awayMax;
}

AdvancedSearchState NewAdvancedSearch(const analysis::LeagueSnapshot& league, const AP& start) {
    return NewAdvancedSearch(EngineMeasure(league, 1), start);
}

AdvancedSearchState NewAdvancedSearch(const CandidateMeasure& measure, const AP& start) {
    AdvancedSearchState s;
    s.current = start;
    const CandidateFigures r = measure(0, start, kNoUsage);
    s.best = r.fitted ? r.precision : -1.0f;
    for (AnalisiTrovataParametri& f : s.found) f.Reset();
    return s;
}

AdvancedSearchState ResumeAdvancedSearch(const analysis::LeagueSnapshot& league, const AP& start,
                                         const std::array<AnalisiTrovataParametri, kFoundAnalysisCount>& found) {
    AP from = start;
    if (found[0].precision >= 0.0f) ApplyFoundRecord(found[0], from);
    AdvancedSearchState s = NewAdvancedSearch(league, from);
    s.found = found;
    return s;
}

RunEnd RunAdvancedSearch(const analysis::LeagueSnapshot& league, int minDataUsage, AdvancedSearchState& state,
                         const RunOptions& options) {
    ChunkRunner runner(options.threads);
    return RunAdvancedSearch(minDataUsage, state, options, runner, EngineMeasure(league, runner.Threads()));
}

RunEnd RunAdvancedSearch(int minDataUsage, AdvancedSearchState& state, const RunOptions& options, ChunkRunner& runner,
                         const CandidateMeasure& measure) {
    const Clock::time_point begin = Clock::now();
    std::int64_t measured = 0;
    RunOptions inner = options;
    inner.progress = [&](const SearchProgress& p) {
        if (!options.progress) return;
        SearchProgress q = p;
        q.best = state.best;
        q.done = measured;
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        q.rate = seconds > 0.0 ? static_cast<double>(measured) / seconds : 0.0;
        options.progress(q);
    };
    while (!state.finished) {
        PassResult r;
        const std::size_t size = [&] {
            std::size_t c = 0;
            for (const PassStep& s : BuildPass(state.current)) c += s.candidates.size();
            return c;
        }();
        if (RunPass(state.current, state.best, minDataUsage, inner, runner, measure, r) == RunEnd::Stopped)
            return RunEnd::Stopped;
        measured += static_cast<std::int64_t>(size);
        ++state.passes;
        if (!r.improved) {
            state.finished = true;
            break;
        }
        state.current = r.analysis;
        state.best = r.best;
        for (int i = kFoundAnalysisCount - 1; i > 0; --i) state.found[static_cast<std::size_t>(i)] = state.found[static_cast<std::size_t>(i - 1)];
        state.found[0] = FoundRecord(state.current, state.best);
    }
    if (options.progress) {
        SearchProgress p;
        p.best = state.best;
        p.done = measured;
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        p.rate = seconds > 0.0 ? static_cast<double>(measured) / seconds : 0.0;
        p.position = p.positionTotal = 30;
        options.progress(p);
    }
    return RunEnd::Completed;
}

}  // namespace search
