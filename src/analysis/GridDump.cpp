// The hidden diagnostic of the estimate model: every cell of the limit rectangle before and
// after smoothing, the planes fitted on the raw and on the smoothed shares, and the table of
// the percentages the smoothed planes predict.

#include "analysis/CModelloStime.h"
#include "analysis/Globals.h"
#include "platform/Format.h"

#include <algorithm>
#include <cstdarg>

namespace {

[[gnu::format(printf, 2, 3)]] void Append(std::string& text, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    text += platform::FormatV(format, args);
    va_end(args);
}

struct Sums {
    float n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
    float p[3] = {0, 0, 0}, px[3] = {0, 0, 0}, py[3] = {0, 0, 0}, pp[3] = {0, 0, 0};
    float q[3] = {0, 0, 0}, qx[3] = {0, 0, 0}, qy[3] = {0, 0, 0}, qq[3] = {0, 0, 0};
};

struct Fit {
    bool singular = false;
    bool flat = false;  // one sign's shares do not vary
    analysis::Plane planes[3];
};

Fit FitFromSums(const Sums& s, const float* sp, const float* spx, const float* spy, const float* spp) {
    Fit f;
    const float xbar = s.x / s.n;
    const float ybar = s.y / s.n;
    const float sxx = s.xx - s.n * xbar * xbar;
    const float syy = s.yy - s.n * ybar * ybar;
    const float sxy = s.xy - s.n * xbar * ybar;
    const float det = sxx * syy - sxy * sxy;
    f.singular = det == 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float pbar = sp[k] / s.n;
        if (spp[k] == s.n * pbar * pbar) f.flat = true;
        if (f.singular) continue;
        const float sxp = spx[k] - s.n * xbar * pbar;
        const float syp = spy[k] - s.n * ybar * pbar;
        analysis::Plane& pl = f.planes[k];
        pl.b = (sxp * syy - syp * sxy) / det;
        pl.c = (syp * sxx - sxp * sxy) / det;
        pl.a = pbar - pl.b * xbar - pl.c * ybar;
    }
    return f;
}

double Pct(float v) { return static_cast<double>(v * 100.0f); }

void AppendPlanes(std::string& text, const char* label, const analysis::Plane* pl) {
    Append(text, "%s: 1=(%.1f)+(%.1f)*C+(%.1f)*T\tX=(%.1f)+(%.1f)*C+(%.1f)*T\t2=(%.1f)+(%.1f)*C+(%.1f)*T\n", label,
           Pct(pl[0].a), Pct(pl[0].b), Pct(pl[0].c), Pct(pl[1].a), Pct(pl[1].b),
           Pct(pl[1].c), Pct(pl[2].a), Pct(pl[2].b), Pct(pl[2].c));
}

}  // namespace

std::vector<CModelloStime::DumpBox> CModelloStime::BuildGridDump(int orderFlag) const {
    std::vector<DumpBox> boxes;
    if (!IsValidLeague(league_)) return boxes;
    const analysis::AnalysisParameters p = LiveAnalysis(league_);
    const auto& m = state_;
    const int rowOrigin = static_cast<int>(m.rowOrigin);
    const int columnOrigin = static_cast<int>(m.columnOrigin);
    // Only the part of the rectangle that lies inside the grids can hold matches; damaged
    // limits never make the listing run past them.
    const int hmin = std::max<int>(p.homeTotalMin, rowOrigin);
    const int hmax = std::min<int>(p.homeTotalMax, rowOrigin + analysis::kGridSize - 1);
    const int amin = std::max<int>(p.awayTotalMin, columnOrigin);
    const int amax = std::min<int>(p.awayTotalMax, columnOrigin + analysis::kGridSize - 1);

    std::string text;
    Sums s;
    auto cell = [&](int c, int t) {
        const int r = c - rowOrigin;
        const int col = t - columnOrigin;
        const float n1 = m.Cell(0, r, col), nX = m.Cell(1, r, col), n2 = m.Cell(2, r, col);
        const float n = n2 + nX + n1;
        if (n == 0.0f) {
            Append(text, "C=%d\tT=%d\tN=0\t1=0.0\t(0.0%%)\tX=0.0\t(0.0%%)\t2=0.0\t(0.0%%)\n", c, t);
            return;
        }
        float m1 = n1, mX = nX, m2 = n2;
        if (n < 100.0f) {
            auto add = [&](int rr, int cc) {
                m1 = m1 + m.Cell(0, rr, cc);
                mX = mX + m.Cell(1, rr, cc);
                m2 = m2 + m.Cell(2, rr, cc);
            };
            if (r > 0) add(r - 1, col);
            if (col > 0) add(r, col - 1);
            if (col < 41) add(r, col + 1);
            if (r < 41) add(r + 1, col);
        }
        const float mm = n < 100.0f ? m2 + mX + m1 : n;
        const char* format =
            c < 0 ? (t < 0 ? "C=%d T=%d N=%d" : "C=%d T= %d N=%d") : (t < 0 ? "C= %d T=%d N=%d" : "C= %d T= %d N=%d");
        Append(text, format, c, t, static_cast<int>(n));
        Append(text, "\t1=%.1f\t(%.1f%%)\tX=%.1f\t(%.1f%%)\t2=%.1f\t(%.1f%%)", static_cast<double>(n1),
               static_cast<double>(100.0f * n1 / n), static_cast<double>(nX), static_cast<double>(100.0f * nX / n),
               static_cast<double>(n2), static_cast<double>(100.0f * n2 / n));
        Append(text, "\tN=%d\t1=%.1f\t(%.1f%%)\tX=%.1f\t(%.1f%%)\t2=%.1f\t(%.1f%%)\n", static_cast<int>(mm),
               static_cast<double>(m1), static_cast<double>(100.0f * m1 / mm), static_cast<double>(mX),
               static_cast<double>(100.0f * mX / mm), static_cast<double>(m2), static_cast<double>(100.0f * m2 / mm));

        const float x = static_cast<float>(c), y = static_cast<float>(t);
        s.n = s.n + 1.0f;
        s.x = s.x + x; s.y = s.y + y;
        s.xx = s.xx + x * x; s.yy = s.yy + y * y; s.xy = s.xy + x * y;
        const float raw[3] = {n1 / n, nX / n, n2 / n};
        const float smooth[3] = {m1 / mm, mX / mm, m2 / mm};
        for (int k = 0; k < 3; ++k) {
            s.p[k] = s.p[k] + raw[k]; s.px[k] = s.px[k] + raw[k] * x; s.py[k] = s.py[k] + raw[k] * y;
            s.pp[k] = s.pp[k] + raw[k] * raw[k];
            s.q[k] = s.q[k] + smooth[k]; s.qx[k] = s.qx[k] + smooth[k] * x; s.qy[k] = s.qy[k] + smooth[k] * y;
            s.qq[k] = s.qq[k] + smooth[k] * smooth[k];
        }
    };
    if (orderFlag == 1) {
        for (int c = hmin; c <= hmax; ++c) {
            for (int t = amin; t <= amax; ++t) cell(c, t);
            text += "\n";
        }
    } else {
        for (int t = amin; t <= amax; ++t) {
            for (int c = hmin; c <= hmax; ++c) cell(c, t);
            text += "\n";
        }
    }

    if (s.n == 0.0f) {
        text += "Nemmeno una casella contiene incontri!";
        boxes.push_back({text, true});
        return boxes;
    }
    const Fit raw = FitFromSums(s, s.p, s.px, s.py, s.pp);
    if (raw.singular) {
        text += "L'algoritmo (SENZA LA CORREZIONE) non puo' calcolare le stime!";
        boxes.push_back({text, true});
    }
    if (raw.flat) return boxes;
    AppendPlanes(text, "NON CORRETTO", raw.planes);

    const Fit smooth = FitFromSums(s, s.q, s.qx, s.qy, s.qq);
    if (smooth.singular) {
        text += "L'algoritmo (CON LA CORREZIONE) non puo' calcolare le stime!";
        boxes.push_back({text, true});
    }
    if (smooth.flat) return boxes;
    AppendPlanes(text, "CORRETTO", smooth.planes);

    for (int c = hmin; c <= hmax; ++c) {
        for (int t = amin; t <= amax; ++t) {
            const float fc = static_cast<float>(c), ft = static_cast<float>(t);
            double v[3];
            for (int k = 0; k < 3; ++k) {
                const analysis::Plane& pl = smooth.planes[k];
                v[k] = static_cast<double>(100.0f * (pl.a + pl.b * fc + pl.c * ft));
            }
            Append(text, "%d %d\t(%.1f)\t(%.1f)\t(%.1f)\t", c, t, v[0], v[1], v[2]);
        }
        text += "\n";
    }
    boxes.push_back({text, false});
    return boxes;
}
