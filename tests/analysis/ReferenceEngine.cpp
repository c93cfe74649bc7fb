#include "ReferenceEngine.h"

#include <algorithm>
#include <cmath>

namespace reference {

using analysis::RoundHalfUp;

namespace {

int ClassOf(const Model& m, int team) {
    if (m.teamsOfSeason < 2) return 1;
    int c = m.position[static_cast<std::size_t>(team)] * 3 / (m.teamsOfSeason - 1);
    return c > 2 ? 2 : c;
}

void RankingA(Model& m) {
    auto& P = m.tablePoints;
    auto& pos = m.position;
    for (int i = 0; i < m.capacity; ++i) {
        pos[i] = 0;
        for (int j = 0; j < i; ++j) {
            if (P[j] < P[i]) {
                pos[j] += 1;
            } else if (P[j] > P[i]) {
                pos[i] += 1;
            } else {
                pos[i] = pos[j];
                for (int k = j + 1; k <= i - 1; ++k) {
                    if (P[k] < P[i]) pos[k] += 1;
                }
                break;
            }
        }
    }
}

void RankingB(Model& m) {
    auto& Q = m.accumulated;
    for (int i = 0; i < m.capacity; ++i) {
        int r = 0;
        for (int j = 0; j < i; ++j) {
            if (m.tablePoints[j] < Q[i]) {
                m.position[j] += 1;
            } else if (m.tablePoints[j] > Q[i]) {
                r = std::max(r, m.position[j] + 1);
            }
        }
        m.position[i] = r;
        m.tablePoints[i] = Q[i];
    }
}

}  // namespace

Model PrepareAndScan(const Config& config, const ListaIncontri& list, int capacity, int cutoffMatchCount,
                     int cutoffSeason, const analysis::AnalysisParameters& p) {
    Model m;
    const CPunteggiAvanzati& a = p.advanced;
    const int T = capacity;
    m.capacity = T;
    m.n = p.formWindow;
    const int N = m.n;
    const float Hmin = a.GetMinMatchScore(0) * static_cast<float>(N);
    const float Hmax = a.GetMaxMatchScore(0) * static_cast<float>(N);
    const float Amin = a.GetMinMatchScore(1) * static_cast<float>(N);
    const float Amax = a.GetMaxMatchScore(1) * static_cast<float>(N);
    // Every rounded total the scan can file (one below the lowest to one above the highest
    // rounded end), and never fewer than the spare-row span; the grid holds 43.
    m.rows = std::min(43, std::max(RoundHalfUp((Hmax + 1) - (Hmin - 1)) + 1, RoundHalfUp(Hmax + 1) - RoundHalfUp(Hmin - 1) + 1));
    m.columns = std::min(43, std::max(RoundHalfUp((Amax + 1) - (Amin - 1)) + 1, RoundHalfUp(Amax + 1) - RoundHalfUp(Amin - 1) + 1));
    m.rowOrigin = static_cast<float>(RoundHalfUp(Hmin - 1));
    m.columnOrigin = static_cast<float>(RoundHalfUp(Amin - 1));
    m.homeW.assign(static_cast<std::size_t>(T), {7, 7, 7, 7, 7});
    m.awayW.assign(static_cast<std::size_t>(T), {7, 7, 7, 7, 7});
    m.homeRing.assign(static_cast<std::size_t>(T), 0);
    m.awayRing.assign(static_cast<std::size_t>(T), 0);
    m.played.assign(static_cast<std::size_t>(T), 0);
    m.accumulated.assign(static_cast<std::size_t>(T), 0);
    m.tablePoints.assign(static_cast<std::size_t>(T), 0);
    m.position.assign(static_cast<std::size_t>(T), 0);
    for (auto& g : m.grids) g.assign(43 * 43, 0.0f);
    m.sHomeMax = static_cast<float>(p.homeTotalMax * 100 + 50) + 100.0f;
    m.sAwayMax = static_cast<float>(p.awayTotalMax * 100 + 50) + 100.0f;
    m.sHomeMin = static_cast<float>(p.homeTotalMin * 100 - 50) - 100.0f;
    m.sAwayMin = static_cast<float>(p.awayTotalMin * 100 - 50) - 100.0f;
    m.step = a.seasonsIncluded == 1 ? 0.0f
                                    : (a.maxSeasonWeight - a.minSeasonWeight) / static_cast<float>(a.seasonsIncluded - 1);
    m.firstWeight = a.minSeasonWeight;
    const int seasons = cutoffMatchCount == -1 ? config.RawSeasonCount() : cutoffSeason;
    m.skip = std::max(0, seasons - a.seasonsIncluded);
    m.tHomeStrong = a.homeStrongThreshold * 100 + 50;
    m.tAwayStrong = a.awayStrongThreshold * 100 + 50;
    m.tHomeWeak = a.homeWeakThreshold * 100 - 50;
    m.tAwayWeak = a.awayWeakThreshold * 100 - 50;

    const bool separate = a.separateHomeAway;
    const bool cut = cutoffMatchCount != -1;
    const bool rankA = separate && !cut;
    auto& hw = m.homeW;
    auto& aw = separate ? m.awayW : m.homeW;
    auto& hr = m.homeRing;
    auto& ar = separate ? m.awayRing : m.homeRing;

    float W = m.firstWeight - m.step;
    int s = -1, U = 0, k = -1;
    for (const Incontro& rec : list.Records()) {
        if (cut) {
            k = k + 1;
            if (k > cutoffMatchCount) break;
        }
        if (rec.home == -1) {
            s = s + 1;
            if (s < m.skip) continue;
            for (int t = 0; t < T; ++t) {
                m.played[t] = 0;
                if (rankA) m.tablePoints[t] = 0; else m.accumulated[t] = 0;
                for (int i = 0; i < N; ++i) {
                    m.homeW[t][i] = 7;
                    if (separate) m.awayW[t][i] = 7;
                }
            }
            W = W + m.step;
            U = 0;
            m.teamsOfSeason = s < static_cast<int>(config.Seasons().size()) ? config.Seasons()[s].Count() : 0;
            continue;
        }
        if (s < m.skip) continue;
        const int d = rec.home, e = rec.away;
        if (d < 0 || d >= T || e < 0 || e >= T) continue;
        const char g = rec.sign;
        m.played[d] += 1;
        m.played[e] += 1;
        if (m.played[d] > U || m.played[e] > U) {
            if (rankA) RankingA(m); else RankingB(m);
            U = U + 1;
        }
        auto& D = hw[d];
        auto& E = aw[e];
        int& dr = hr[d];
        int& er = ar[e];
        using P = CPunteggiAvanzati;
        const P::Result dRes = g == '1' ? P::kWin : g == 'X' ? P::kDraw : P::kLoss;
        const P::Result eRes = g == '2' ? P::kWin : g == 'X' ? P::kDraw : P::kLoss;
        if (D[dr] == 7.0f || E[er] == 7.0f) {
            D[dr] = a.Score(P::kHome, dRes, P::kMedium);
            E[er] = a.Score(P::kAway, eRes, P::kMedium);
        } else {
            float C = 0, Tt = 0;
            for (int i = 0; i < N; ++i) {
                dr = dr == 0 ? N - 1 : dr - 1;
                C = C + static_cast<float>(p.weights[i]) * D[dr];
                er = er == 0 ? N - 1 : er - 1;
                Tt = Tt + static_cast<float>(p.weights[i]) * E[er];
            }
            const int cd = ClassOf(m, d), ce = ClassOf(m, e);
            if (cd == 0) C = C + a.homeTopAdjustment * 100;
            if (cd == 2) C = C + a.homeBottomAdjustment * 100;
            if (ce == 0) Tt = Tt + (separate ? a.awayTopAdjustment : a.homeTopAdjustment) * 100;
            if (ce == 2) Tt = Tt + (separate ? a.awayBottomAdjustment : a.homeBottomAdjustment) * 100;
            const int Dd = ce - cd;
            const bool inside = C >= m.sHomeMin && C < m.sHomeMax && Tt >= m.sAwayMin && Tt < m.sAwayMax;
            bool eStrong, eWeak, dStrong, dWeak;
            if (inside) {
                const int rc = RoundHalfUp(static_cast<double>(C) / 100.0);
                const int rt = RoundHalfUp(static_cast<double>(Tt) / 100.0);
                const int row = rc - static_cast<int>(m.rowOrigin);
                const int col = rt - static_cast<int>(m.columnOrigin);
                const int grid = g == '1' ? 0 : g == 'X' ? 1 : 2;
                if (row >= 0 && row < 43 && col >= 0 && col < 43) {
                    m.grids[grid][row * 43 + col] = m.grids[grid][row * 43 + col] + W;
                }
                eStrong = a.awayStrongThreshold < rt;
                eWeak = rt < a.awayWeakThreshold;
                dStrong = a.homeStrongThreshold < rc;
                dWeak = rc < a.homeWeakThreshold;
            } else {
                eStrong = Tt >= m.tAwayStrong;
                eWeak = Tt < m.tAwayWeak;
                dStrong = C >= m.tHomeStrong;
                dWeak = C < m.tHomeWeak;
            }
            P::Strength eOpp = P::kMedium, dOpp = P::kMedium;
            if (eStrong) eOpp = Dd > 0 ? P::kMedium : P::kStrong;
            else if (eWeak) eOpp = Dd < 0 ? P::kMedium : P::kWeak;
            if (dStrong) dOpp = Dd > 0 ? P::kMedium : P::kStrong;
            else if (dWeak) dOpp = Dd < 0 ? P::kMedium : P::kWeak;
            D[dr] = a.Score(P::kHome, dRes, eOpp);
            E[er] = a.Score(P::kAway, eRes, dOpp);
        }
        auto& pts = rankA ? m.tablePoints : m.accumulated;
        if (g == '1') pts[d] += 3;
        else if (g == '2') pts[e] += 3;
        else if (g == 'X') { pts[d] += 1; pts[e] += 1; }
        dr = dr + 1 == N ? 0 : dr + 1;
        er = er + 1 == N ? 0 : er + 1;
    }
    return m;
}

FitResult Fit(const Model& m, const analysis::AnalysisParameters& p) {
    FitResult f;
    const int hmin = p.homeTotalMin, hmax = p.homeTotalMax, amin = p.awayTotalMin, amax = p.awayTotalMax;
    const int r0 = hmin - static_cast<int>(m.rowOrigin), c0 = amin - static_cast<int>(m.columnOrigin);
    if (hmin >= hmax || amin >= amax || r0 < 0 || c0 < 0) return f;
    if (r0 + (hmax - hmin) > 42 || c0 + (amax - amin) > 42) return f;
    // Observations (x, y, share per sign).
    std::vector<std::array<double, 5>> obs;
    for (int x = hmin; x <= hmax; ++x) {
        for (int y = amin; y <= amax; ++y) {
            const int r = r0 + x - hmin, c = c0 + y - amin;
            double v[3];
            for (int s = 0; s < 3; ++s) {
                float acc = m.Cell(s, r, c);
                v[s] = acc;
            }
            float S = m.Cell(2, r, c) + m.Cell(1, r, c) + m.Cell(0, r, c);
            if (S < 100.0f) {
                for (int s = 0; s < 3; ++s) {
                    float acc = m.Cell(s, r, c);
                    if (r > 0) acc += m.Cell(s, r - 1, c);
                    if (c > 0) acc += m.Cell(s, r, c - 1);
                    if (c < 41) acc += m.Cell(s, r, c + 1);
                    if (r < 41) acc += m.Cell(s, r + 1, c);
                    v[s] = acc;
                }
                if (v[0] + v[1] + v[2] == 0) return f;
            }
            const double tot = v[0] + v[1] + v[2];
            obs.push_back({static_cast<double>(x), static_cast<double>(y), v[0] / tot, v[1] / tot, v[2] / tot});
        }
    }
    const double n = static_cast<double>(obs.size());
    // Normal equations of p = a + b x + c y, solved by Cramer's rule.
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (const auto& o : obs) { sx += o[0]; sy += o[1]; sxx += o[0] * o[0]; syy += o[1] * o[1]; sxy += o[0] * o[1]; }
    const double M[3][3] = {{n, sx, sy}, {sx, sxx, sxy}, {sy, sxy, syy}};
    auto det3 = [](const double A[3][3]) {
        return A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) - A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
               A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
    };
    const double D = det3(M);
    if (std::fabs(D) < 1e-9) return f;
    for (int s = 0; s < 3; ++s) {
        double sp = 0, spx = 0, spy = 0, mean = 0;
        for (const auto& o : obs) { sp += o[2 + s]; spx += o[2 + s] * o[0]; spy += o[2 + s] * o[1]; }
        mean = sp / n;
        const double rhs[3] = {sp, spx, spy};
        double coef[3];
        for (int col = 0; col < 3; ++col) {
            double A[3][3];
            for (int i = 0; i < 3; ++i) for (int j = 0; j < 3; ++j) A[i][j] = j == col ? rhs[i] : M[i][j];
            coef[col] = det3(A) / D;
        }
        double ssTot = 0, ssRes = 0;
        for (const auto& o : obs) {
            const double fit = coef[0] + coef[1] * o[0] + coef[2] * o[1];
            ssTot += (o[2 + s] - mean) * (o[2 + s] - mean);
            ssRes += (o[2 + s] - fit) * (o[2 + s] - fit);
        }
        if (ssTot < 1e-12) return f;
        const double r2 = 1.0 - ssRes / ssTot;
        const double adj = std::max(0.0, (r2 - 2.0 / (n - 1)) * (n - 1) / (n - 3));
        f.planes[s] = {static_cast<float>(coef[0]), static_cast<float>(coef[1]), static_cast<float>(coef[2])};
        f.adjustedR2[s] = adj;
    }
    f.status = 0;
    return f;
}

}  // namespace reference
