#pragma once
// The cross-league precision table: for chosen leagues, how well the analysis of each of them
// (the source) does on the matches of each of the others (the target). Every figure is
// measured on a private model over the target's snapshot, so no league's live analysis or
// model is touched; the figures are those the target's own model gives for that analysis.

#include "analysis/EstimateEngine.h"
#include "leaguedata/LeagueTables.h"

#include <array>
#include <functional>
#include <optional>

struct MatricePrecisioni {
    // -1: not measured; -2 in the '1' figure: the analysis could not be fitted.
    static constexpr float kNotMeasured = -1.0f;
    static constexpr float kFitFailed = -2.0f;

    struct Figures {
        float p1 = kNotMeasured, pX = kNotMeasured, p2 = kNotMeasured, usage = kNotMeasured;
        bool Measured() const { return p1 >= 0.0f; }
        float Overall() const { return (p1 + pX + p2) / 3.0f * 100.0f; }
    };
    // Own figures of each league's analysis in its own league.
    std::array<Figures, kLeagueCount> own{};
    // [source][target].
    std::array<std::array<Figures, kLeagueCount>, kLeagueCount> cross{};
};

// What the table is computed from, per league (index order): whether it is chosen, the
// analysis that stands for it (none: an empty archive), its stored figures when they are taken
// as they are (archive mode), and the league's snapshot and team capacity.
struct CrossLeagueInput {
    std::array<bool, kLeagueCount> chosen{};
    std::array<std::optional<analysis::AnalysisParameters>, kLeagueCount> analyses{};
    std::array<std::optional<MatricePrecisioni::Figures>, kLeagueCount> storedFigures{};
    std::array<const analysis::LeagueSnapshot*, kLeagueCount> snapshots{};
    std::array<int, kLeagueCount> capacities{};
};

// Fills the table. `step(source, target)` is called before each measurement (target -1 for a
// source's own figures); when it returns false the computation stops and false is returned.
bool ComputePrecisionMatrix(const CrossLeagueInput& in, MatricePrecisioni& out,
                            const std::function<bool(int, int)>& step = {});
