#include "search/SearchCommon.h"

#include "platform/Format.h"
#include "search/WeightGrid.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>
#include <cmath>

namespace search {

float MeanPrecision(const analysis::ModelState& m) {
    return (m.adjustedR2[0] + m.adjustedR2[1] + m.adjustedR2[2]) / 3.0f;
}

namespace {

// The fit of a scanned candidate and, when it fits, its precision.
Measured FitScanned(analysis::ModelState& m, const analysis::AnalysisParameters& p) {
    Measured r;
    if (analysis::Fit(m, p) != 0) return r;
    r.fitted = true;
    r.precision = MeanPrecision(m);
    return r;
}

}  // namespace

Measured MeasureCandidate(analysis::ModelState& m, const analysis::LeagueSnapshot& league,
                          const analysis::AnalysisParameters& p) {
    analysis::Prepare(m, league, p);
    analysis::Scan(m, league, p);
    return FitScanned(m, p);
}

Measured MeasureCandidate(analysis::ModelState& m, analysis::WeightScanCache& cache, bool repeated,
                          const analysis::LeagueSnapshot& league, const analysis::AnalysisParameters& p) {
    analysis::Prepare(m, league, p);
    if (cache.Holds(league, p)) {
        analysis::ScanCached(m, league, p, cache);
    } else if (repeated && cache.Build(league, p)) {
        // The second candidate in a row that differs from the one before in its weights only:
        // a weight search is under way.
        analysis::ScanCached(m, league, p, cache);
    } else {
        analysis::Scan(m, league, p);
    }
    return FitScanned(m, p);
}

namespace {

// A worker's private model, and the cache of its weight scans.
struct WorkerModel {
    explicit WorkerModel(int capacity) : model(capacity) {}
    analysis::ModelState model;
    analysis::WeightScanCache cache;
    analysis::AnalysisParameters last;  // the analysis measured last, weights cleared
    bool any = false;
};

}  // namespace

CandidateMeasure EngineMeasure(const analysis::LeagueSnapshot& league, int workers) {
    auto models = std::make_shared<std::vector<WorkerModel>>(static_cast<std::size_t>(std::max(1, workers)),
                                                             WorkerModel(league.Capacity()));
    return [&league, models](int worker, const analysis::AnalysisParameters& p, float usageAbove) {
        WorkerModel& w = (*models)[static_cast<std::size_t>(worker)];
        analysis::AnalysisParameters key = p;
        key.weights = {};
        const bool repeated = w.any && key == w.last;
        w.last = key;
        w.any = true;
        const Measured r = MeasureCandidate(w.model, w.cache, repeated, league, p);
        CandidateFigures f;
        f.fitted = r.fitted;
        f.precision = r.precision;
        if (r.fitted && r.precision > usageAbove) f.usage = analysis::ComputeDataUsage(w.model, league, p);
        return f;
    };
}

float RoundToHundredths(float v) {
    if (!std::isfinite(v)) return v;
    char text[64];
    const auto w = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
    if (w.ec != std::errc()) return v;
    float out = v;
    std::from_chars(text, w.ptr, out);
    return out;
}

int InsertFoundPercentages(std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount>& found, float y,
                           const std::array<std::int16_t, 5>& weights, int formWindow) {
    int n = kFoundAnalysisCount - 1;
    while (n >= 0 && found[static_cast<std::size_t>(n)].precision < y) --n;
    if (n == kFoundAnalysisCount - 1) return -1;
    const int k = n + 1;
    for (int i = kFoundAnalysisCount - 1; i > k; --i) found[static_cast<std::size_t>(i)] = found[static_cast<std::size_t>(i - 1)];
    AnalisiTrovataPercentuali& f = found[static_cast<std::size_t>(k)];
    f.precision = y;
    for (int i = 0; i < 5; ++i) f.percentages[static_cast<std::size_t>(i)] = i < formWindow ? weights[static_cast<std::size_t>(i)] : 0;
    return k;
}

namespace {

bool FiniteAdvanced(const CPunteggiAvanzati& a) {
    const float fixed[] = {a.homeTopAdjustment, a.homeBottomAdjustment, a.awayTopAdjustment, a.awayBottomAdjustment,
                           a.homeStrongThreshold, a.awayStrongThreshold, a.homeWeakThreshold, a.awayWeakThreshold,
                           a.minSeasonWeight, a.maxSeasonWeight};
    for (float v : fixed)
        if (!std::isfinite(v) || std::fabs(v) > 1000.0f) return false;
    for (float v : a.scores)
        if (!std::isfinite(v) || std::fabs(v) > 1000.0f) return false;
    return a.seasonsIncluded >= 1 && a.seasonsIncluded <= 1000;
}

bool ValidPrecision(float p) { return std::isfinite(p) && p >= -1.0f && p <= 1.0f; }

bool ValidLimits(int hmin, int hmax, int amin, int amax) {
    auto ok = [](int v) { return v >= -1000 && v <= 1000; };
    return ok(hmin) && ok(hmax) && ok(amin) && ok(amax);
}

}  // namespace

bool HoldsSavedSearch(const CDumpRicerca& r) { return r != CDumpRicerca(); }

bool IsResumableSearch(const CDumpRicerca& r) {
    const int n = r.analysisDays;
    if (n < 2 || n > 5) return false;
    if (!ValidLimits(r.homeMin, r.homeMax, r.awayMin, r.awayMax) || !FiniteAdvanced(r.advanced)) return false;
    for (std::int16_t p : r.percentages)
        if (p < 0 || p > 1000) return false;
    if (r.searchKind != 0) {
        if (r.step < 1 || r.step > 10 || r.width < 10 || r.width > 100) return false;
        const WeightGrid grid(n, r.step, r.width, r.percentages);
        if (!grid.ValidResume(r.resumeValue, r.restartValue)) return false;
        for (const AnalisiTrovataPercentuali& f : r.foundPercentages) {
            if (!ValidPrecision(f.precision)) return false;
            if (f.percentages[0] == 0) continue;  // holds no analysis
            int sum = 0;
            for (int i = 0; i < 5; ++i) {
                const int w = f.percentages[static_cast<std::size_t>(i)];
                if (i < n ? (w < 50 || w > 150) : w != 0) return false;
                sum += w;
            }
            if (sum != 100 * n) return false;
        }
        return true;
    }
    if (r.minDataUsage < 60 || r.minDataUsage > 100) return false;
    for (const AnalisiTrovataParametri& f : r.foundParameters) {
        if (!ValidPrecision(f.precision)) return false;
        if (f.precision < 0.0f) continue;  // holds no analysis
        if (!ValidLimits(f.homeMin, f.homeMax, f.awayMin, f.awayMax) || !FiniteAdvanced(f.advanced)) return false;
    }
    return true;
}

std::string AnalysisTitleNow() { return platform::FormatLocalTimeNow("%d/%m/%Y - %H : %M : %S"); }

}  // namespace search
