#include "Reference.h"

#include "analysis/Globals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace reference {

using AP = analysis::AnalysisParameters;
using P = CPunteggiAvanzati;

float MeasureLive(int league, const AP& p) {
    SetLiveAnalysis(league, p);
    CModelloStime& m = LeagueModel(league);
    m.Prepare();
    m.ScanMatches();
    if (m.FitPlanes() != 0) return -2.0f;
    return (m.Precision1() + m.PrecisionX() + m.Precision2()) / 3.0f;
}

namespace {

void Rank(Found& f, float y, const std::array<int, 5>& w, int n) {
    int k = 9;
    while (k >= 0 && f[static_cast<std::size_t>(k)].precision < y) --k;
    if (k == 9) return;
    ++k;
    for (int i = 9; i > k; --i) f[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(i - 1)];
    f[static_cast<std::size_t>(k)].precision = y;
    for (int i = 0; i < 5; ++i) f[static_cast<std::size_t>(k)].percentages[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i < n ? w[static_cast<std::size_t>(i)] : 0);
}

}  // namespace

Found WeightSearch(int league, const AP& start, int s, int width, float h) {
    Found f;
    for (auto& r : f) {
        r.precision = h;
        r.percentages = {};
    }
    const int n = start.formWindow;
    auto try_ = [&](std::array<int, 5> w) {
        AP p = start;
        for (int i = 0; i < 5; ++i) p.weights[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i < n ? w[static_cast<std::size_t>(i)] : 0);
        const float y = MeasureLive(league, p);
        if (y > -2.0f) Rank(f, y, w, n);
    };
    using std::max;
    using std::min;
    if (width >= 100) {
        if (n == 2)
            for (int w2 = 50; w2 <= 150; w2 += s) try_({200 - w2, w2, 0, 0, 0});
        if (n == 3)
            for (int w3 = 50; w3 <= 150; w3 += s)
                for (int w2 = max(50, 150 - w3); w2 <= min(150, 250 - w3); w2 += s) try_({300 - w2 - w3, w2, w3, 0, 0});
        if (n == 4)
            for (int w4 = 50; w4 <= 150; w4 += s)
                for (int w3 = max(50, 100 - w4); w3 <= min(150, 300 - w4); w3 += s)
                    for (int w2 = max(50, 250 - w3 - w4); w2 <= min(150, 350 - w3 - w4); w2 += s)
                        try_({400 - w2 - w3 - w4, w2, w3, w4, 0});
        if (n == 5)
            for (int w5 = 50; w5 <= 150; w5 += s)
                for (int w4 = 50; w4 <= 150; w4 += s)
                    for (int w3 = max(50, 200 - w4 - w5); w3 <= min(150, 400 - w4 - w5); w3 += s)
                        for (int w2 = max(50, 350 - w3 - w4 - w5); w2 <= min(150, 450 - w3 - w4 - w5); w2 += s)
                            try_({500 - w2 - w3 - w4 - w5, w2, w3, w4, w5});
        return f;
    }
    const int hw = width / 2;
    int lo[5], hi[5];
    for (int i = 0; i < 5; ++i) {
        lo[i] = max(50, start.weights[static_cast<std::size_t>(i)] - hw);
        hi[i] = min(150, start.weights[static_cast<std::size_t>(i)] + hw);
    }
    if (n == 2)
        for (int w1 = lo[0]; w1 <= hi[0]; w1 += s) try_({w1, 200 - w1, 0, 0, 0});
    if (n == 3)
        for (int w1 = lo[0]; w1 <= hi[0]; w1 += s)
            for (int w2 = max({lo[1], 50, 300 - w1 - hi[2]}); w2 <= min({hi[1], 150, 300 - w1 - lo[2]}); w2 += s)
                try_({w1, w2, 300 - w1 - w2, 0, 0});
    if (n == 4)
        for (int w1 = lo[0]; w1 <= hi[0]; w1 += s)
            for (int w2 = max({lo[1], 50, 400 - w1 - hi[2] - hi[3]}); w2 <= min({hi[1], 150, 400 - w1 - lo[2] - lo[3]}); w2 += s)
                for (int w3 = max({lo[2], 50, 400 - w1 - w2 - hi[3]}); w3 <= min({hi[2], 150, 400 - w1 - w2 - lo[3]}); w3 += s)
                    try_({w1, w2, w3, 400 - w1 - w2 - w3, 0});
    if (n == 5)
        for (int w1 = lo[0]; w1 <= hi[0]; w1 += s)
            for (int w2 = lo[1]; w2 <= hi[1]; w2 += s)
                for (int w3 = max({lo[2], 50, 500 - w1 - w2 - hi[3] - hi[4]}); w3 <= min({hi[2], 150, 500 - w1 - w2 - lo[3] - lo[4]});
                     w3 += s)
                    for (int w4 = max({lo[3], 50, 500 - w1 - w2 - w3 - hi[4]}); w4 <= min({hi[3], 150, 500 - w1 - w2 - w3 - lo[4]});
                         w4 += s)
                        try_({w1, w2, w3, w4, 500 - w1 - w2 - w3 - w4});
    return f;
}

namespace {

// The evaluators as the search table names them, on the live analysis of one league.
struct Pass {
    int league;
    AP& a;
    float& best;
    int minimum;

    float Round2(float v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
        return std::strtof(text, nullptr);
    }
    // Measures the analysis `a` as it stands.
    bool Measure() {
        const float y = MeasureLive(league, a);
        if (y == -2.0f || !(y > best)) return false;
        const float d = LeagueModel(league).ComputeDataUsage();
        if (!(d >= static_cast<float>(minimum))) return false;
        best = y;
        return true;
    }
    bool Float(float& x, float lo, float hi, float step, bool open, float* second = nullptr) {
        const float entry = x, entry2 = second ? *second : 0.0f, b0 = best;
        float keep = x;
        float v = open ? lo + step : lo;
        while (open ? v < hi : v <= hi) {
            v = Round2(v);
            x = v;
            if (second) *second = v;
            if (Measure()) keep = v;
            v = v + step;
        }
        if (best > b0) {
            x = keep;
            if (second) *second = keep;
            return true;
        }
        x = entry;
        if (second) *second = entry2;
        return false;
    }
    bool Limit(std::int16_t& x, int lo, int hi, std::int16_t* second = nullptr) {
        const std::int16_t entry = x, entry2 = second ? *second : 0;
        const float b0 = best;
        std::int16_t keep = x;
        for (int v = lo + 1; v < hi; ++v) {
            x = static_cast<std::int16_t>(v);
            if (second) *second = x;
            if (Measure()) keep = x;
        }
        if (best > b0) {
            x = keep;
            if (second) *second = keep;
            return true;
        }
        x = entry;
        if (second) *second = entry2;
        return false;
    }
    bool Importance() {
        const float e1 = a.advanced.minSeasonWeight, e2 = a.advanced.maxSeasonWeight, b0 = best;
        float kmin = e1, kmax = e2;
        float mx = 2.0f, mn = 0.0f;
        for (int k = 0; k < 20; ++k) {
            mx = Round2(mx - 0.05f);
            mn = Round2(mn + 0.05f);
            a.advanced.minSeasonWeight = mn;
            a.advanced.maxSeasonWeight = mx;
            if (Measure()) {
                kmin = mn;
                kmax = mx;
            }
        }
        if (best > b0) {
            a.advanced.minSeasonWeight = kmin;
            a.advanced.maxSeasonWeight = kmax;
            return true;
        }
        a.advanced.minSeasonWeight = e1;
        a.advanced.maxSeasonWeight = e2;
        return false;
    }
};

int R(float x) { return analysis::RoundHalfUp(static_cast<double>(x)); }

}  // namespace

bool AdvancedPass(int league, AP& a, float& best, int minimum, int& step) {
    Pass p{league, a, best, minimum};
    P& s = a.advanced;
    const int n = a.formWindow;
    auto sc = [&s](P::Side side, P::Result r, P::Strength st) -> float& { return s.Score(side, r, st); };
    const P::Side A = P::kAway, H = P::kHome;
    const P::Result W = P::kWin, D = P::kDraw, L = P::kLoss;
    const P::Strength S = P::kStrong, M = P::kMedium, K = P::kWeak;
    std::vector<std::function<bool()>> rows = {
        [&] { return p.Importance(); },
        [&] { return p.Float(sc(A, W, S), std::max(sc(A, W, M) + 0.25f, sc(A, D, S) + 0.5f), 4.0f, 0.05f, false); },
        [&] { return p.Float(sc(H, W, S), std::max(sc(H, W, M) + 0.25f, sc(H, D, S) + 0.5f), 4.0f, 0.05f, false); },
        [&] { return p.Float(sc(A, W, M), std::max(sc(A, W, K) + 0.25f, sc(A, D, M) + 0.5f), sc(A, W, S) - 0.25f, 0.05f, false); },
        [&] { return p.Float(sc(H, W, M), std::max(sc(H, W, K) + 0.25f, sc(H, D, M) + 0.5f), sc(H, W, S) - 0.25f, 0.05f, false); },
        [&] { return p.Float(sc(A, W, K), sc(A, D, K) + 0.5f, sc(A, W, M) - 0.25f, 0.05f, false); },
        [&] { return p.Float(sc(H, W, K), sc(H, D, K) + 0.5f, sc(H, W, M) - 0.25f, 0.05f, false); },
        [&] { return p.Float(sc(A, D, S), std::max(sc(A, D, M) + 0.25f, sc(A, L, S) + 0.5f), sc(A, W, S) - 0.5f, 0.05f, false); },
        [&] { return p.Float(sc(H, D, S), std::max(sc(H, D, M) + 0.25f, sc(H, L, S) + 0.5f), sc(H, W, S) - 0.5f, 0.05f, false); },
        [&] { return p.Float(sc(A, D, M), std::max(sc(A, D, K) + 0.25f, sc(A, L, M) + 0.5f), std::min(sc(A, D, S) - 0.25f, sc(A, W, M) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(H, D, M), std::max(sc(H, D, K) + 0.25f, sc(H, L, M) + 0.5f), std::min(sc(H, D, S) - 0.25f, sc(H, W, M) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(A, D, K), sc(A, L, K) + 0.5f, std::min(sc(A, D, M) - 0.25f, sc(A, W, K) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(H, D, K), sc(H, L, K) + 0.5f, std::min(sc(H, D, M) - 0.25f, sc(H, W, K) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(A, L, S), sc(A, L, M) + 0.25f, sc(A, D, S) - 0.5f, 0.05f, false); },
        [&] { return p.Float(sc(H, L, S), sc(H, L, M) + 0.25f, sc(H, D, S) - 0.5f, 0.05f, false); },
        [&] { return p.Float(sc(A, L, M), sc(A, L, K) + 0.25f, std::min(sc(A, L, S) - 0.25f, sc(A, D, M) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(H, L, M), sc(H, L, K) + 0.25f, std::min(sc(H, L, S) - 0.25f, sc(H, D, M) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(A, L, K), -4.0f, std::min(sc(A, L, M) - 0.25f, sc(A, D, K) - 0.5f), 0.05f, false); },
        [&] { return p.Float(sc(H, L, K), -4.0f, std::min(sc(H, L, M) - 0.25f, sc(H, D, K) - 0.5f), 0.05f, false); },
    };
    auto minH = [&] { return R(s.GetMinMatchScore(0) * static_cast<float>(n)); };
    auto maxH = [&] { return R(s.GetMaxMatchScore(0) * static_cast<float>(n)); };
    auto minA = [&] { return R(s.GetMinMatchScore(1) * static_cast<float>(n)); };
    auto maxA = [&] { return R(s.GetMaxMatchScore(1) * static_cast<float>(n)); };
    if (s.separateHomeAway) {
        rows.insert(rows.end(), {
            [&] { return p.Float(s.homeBottomAdjustment, -1.0f, 0.0f, 0.25f, true); },
            [&] { return p.Float(s.homeTopAdjustment, 0.0f, 1.0f, 0.25f, true); },
            [&] { return p.Float(s.awayBottomAdjustment, -1.0f, 0.0f, 0.25f, true); },
            [&] { return p.Float(s.awayTopAdjustment, 0.0f, 1.0f, 0.25f, true); },
            [&] { return p.Float(s.homeWeakThreshold, static_cast<float>(minH()), s.homeStrongThreshold, 1.0f, true); },
            [&] { return p.Float(s.homeStrongThreshold, s.homeWeakThreshold, static_cast<float>(maxH()), 1.0f, true); },
            [&] { return p.Float(s.awayWeakThreshold, static_cast<float>(minA()), s.awayStrongThreshold, 1.0f, true); },
            [&] { return p.Float(s.awayStrongThreshold, s.awayWeakThreshold, static_cast<float>(maxA()), 1.0f, true); },
            [&] { return p.Limit(a.homeTotalMin, minH(), a.homeTotalMax); },
            [&] { return p.Limit(a.homeTotalMax, a.homeTotalMin, maxH()); },
            [&] { return p.Limit(a.awayTotalMin, minA(), a.awayTotalMax); },
            [&] { return p.Limit(a.awayTotalMax, a.awayTotalMin, maxA()); },
        });
    } else {
        rows.insert(rows.end(), {
            [&] { return p.Float(s.homeBottomAdjustment, -1.0f, 0.0f, 0.25f, true, &s.awayBottomAdjustment); },
            [&] { return p.Float(s.homeTopAdjustment, 0.0f, 1.0f, 0.25f, true, &s.awayTopAdjustment); },
            [&] { return p.Float(s.homeWeakThreshold, static_cast<float>(minH()), s.homeStrongThreshold, 1.0f, true, &s.awayWeakThreshold); },
            [&] { return p.Float(s.homeStrongThreshold, s.homeWeakThreshold, static_cast<float>(maxH()), 1.0f, true, &s.awayStrongThreshold); },
            [&] { return p.Limit(a.homeTotalMin, minH(), a.homeTotalMax, &a.awayTotalMin); },
            [&] { return p.Limit(a.homeTotalMax, a.homeTotalMin, maxH(), &a.awayTotalMax); },
        });
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k]()) {
            step = static_cast<int>(k + 1);
            return true;
        }
    }
    step = 0;
    return false;
}

}  // namespace reference
