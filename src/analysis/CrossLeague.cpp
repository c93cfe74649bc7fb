#include "analysis/CrossLeague.h"

namespace {

MatricePrecisioni::Figures Measured(analysis::ModelState& m, const analysis::LeagueSnapshot& league,
                                    const analysis::AnalysisParameters& p) {
    MatricePrecisioni::Figures f;
    const analysis::Figures r = analysis::Measure(m, league, p, false);
    if (r.fit != 0) {
        f.p1 = MatricePrecisioni::kFitFailed;
        return f;
    }
    f.p1 = r.adjustedR2[analysis::kSign1];
    f.pX = r.adjustedR2[analysis::kSignX];
    f.p2 = r.adjustedR2[analysis::kSign2];
    f.usage = analysis::ComputeDataUsage(m, league, p);
    return f;
}

}  // namespace

bool ComputePrecisionMatrix(const CrossLeagueInput& in, MatricePrecisioni& out,
                            const std::function<bool(int, int)>& step) {
    out = MatricePrecisioni{};
    // One model per target league, sized for its capacity, reused for every source.
    std::array<std::optional<analysis::ModelState>, kLeagueCount> models;
    auto model = [&](int l) -> analysis::ModelState& {
        auto& slot = models[static_cast<std::size_t>(l)];
        if (!slot) slot.emplace(in.capacities[static_cast<std::size_t>(l)]);
        return *slot;
    };
    for (int i = 0; i < kLeagueCount; ++i) {
        const auto si = static_cast<std::size_t>(i);
        if (!in.chosen[si] || !in.analyses[si] || !in.snapshots[si]) continue;
        if (step && !step(i, -1)) return false;
        const analysis::AnalysisParameters& a = *in.analyses[si];
        if (in.storedFigures[si]) {
            out.own[si] = *in.storedFigures[si];
        } else {
            out.own[si] = Measured(model(i), *in.snapshots[si], a);
            if (!out.own[si].Measured()) continue;
        }
        for (int j = 0; j < kLeagueCount; ++j) {
            const auto sj = static_cast<std::size_t>(j);
            if (j == i || !in.chosen[sj] || !in.snapshots[sj]) continue;
            if (step && !step(i, j)) return false;
            out.cross[si][sj] = Measured(model(j), *in.snapshots[sj], a);
        }
    }
    return true;
}
