#include "search/ArchiveImprovement.h"

#include "search/AdvancedSearch.h"
#include "search/ChunkRunner.h"
#include "search/WeightSearch.h"
#include "platform/Format.h"

#include <cmath>

namespace search {

namespace {

using AP = analysis::AnalysisParameters;

enum class Outcome { Done, Stopped };

// Improves `start` (an analysis of the league); `out` receives the last analysis reached.
Outcome Improve(const analysis::LeagueSnapshot& league, const AP& start, int width, const RunOptions& run,
                ChunkRunner& runner, const CandidateMeasure& measure, const std::function<void(int)>& phase, AP& out) {
    AP cur = start;
    out = start;
    analysis::ModelState m(league.Capacity());
    bool first = true;
    for (;;) {
        const Measured measured = MeasureCandidate(m, league, cur);
        if (!measured.fitted) break;
        float best = measured.precision;
        // The analysis' own data usage, in whole percent, is the phase's minimum.
        const int minimum = static_cast<int>(std::trunc(analysis::ComputeDataUsage(m, league, cur)));
        if (phase) phase(0);
        bool advanced = false;
        for (;;) {
            PassResult r;
            if (RunPass(cur, best, minimum, run, runner, measure, r) == RunEnd::Stopped) return Outcome::Stopped;
            if (!r.improved) break;
            cur = r.analysis;
            best = r.best;
            advanced = true;
        }
        if (!advanced && !first) break;
        if (phase) phase(1);
        const WeightGrid grid = WeightGrid::Near(cur.formWindow, 1, width, cur.weights);
        Weights w = cur.weights;
        RunEnd end;
        const bool improved = BestWeights(cur, grid, best, w, run, runner, measure, end);
        if (end == RunEnd::Stopped) return Outcome::Stopped;
        if (!improved) break;
        cur.weights = w;
        first = false;
    }
    out = cur;
    return Outcome::Done;
}

}  // namespace

RunEnd ImproveArchives(std::vector<ArchiveLeague>& leagues, int width, const ArchiveRunOptions& options) {
    ChunkRunner runner(options.run.threads);
    for (ArchiveLeague& l : leagues) {
        if (!l.snapshot) continue;
        const analysis::LeagueSnapshot& league = *l.snapshot;
        const CandidateMeasure measure = EngineMeasure(league, runner.Threads());
        CArchivio& archive = l.archive;
        const int n = archive.GetCount();
        const CArchivio starting = archive;
        for (int k = 1; k <= n; ++k) {
            if (options.run.Stopped()) return RunEnd::Stopped;
            ArchiveProgress where{l.league, k, n, 0};
            if (options.where) options.where(where);
            const CAnalisi& original = starting.analyses[static_cast<std::size_t>(k - 1)];
            AP improved;
            auto phase = [&](int p) {
                where.phase = p;
                if (options.where) options.where(where);
            };
            if (Improve(league, original.Parameters(), width, options.run, runner, measure, phase, improved) == Outcome::Stopped)
                return RunEnd::Stopped;

            const bool weightsChanged = improved.weights != original.weights;
            const bool advancedChanged = improved.advanced != original.advanced ||
                                         improved.homeTotalMin != original.homeTotalMin ||
                                         improved.homeTotalMax != original.homeTotalMax ||
                                         improved.awayTotalMin != original.awayTotalMin ||
                                         improved.awayTotalMax != original.awayTotalMax;
            if (!weightsChanged && !advancedChanged) continue;
            analysis::ModelState m(league.Capacity());
            const Measured measured = MeasureCandidate(m, league, improved);
            if (!measured.fitted) continue;
            CAnalisi changed;
            changed.SetParameters(improved);
            changed.precision1 = m.adjustedR2[analysis::kSign1];
            changed.precisionX = m.adjustedR2[analysis::kSignX];
            changed.precision2 = m.adjustedR2[analysis::kSign2];
            changed.dataUsage = analysis::ComputeDataUsage(m, league, improved);
            changed.figuresValid = true;

            std::string text = platform::Format("\r\r\nAnalisi n. %d del campionato di %s\r\r\n", k, l.name.c_str());
            if (weightsChanged) text += "   Nuovi Pesi delle Giornate d'Analisi\r\r\n";
            if (advancedChanged) text += "   Nuovi Parametri Avanzati\r\r\n";
            if (options.log) options.log(text);

            const int equal = archive.FindAnalysis(changed);
            if (equal != 0) {
                if (options.log)
                    options.log(platform::Format("   Attenzione: e' diventata uguale all'analisi n. %d\r\r\n   Non viene quindi modificata.\r\r\n", equal));
                continue;
            }
            const std::string title = options.title ? options.title() : AnalysisTitleNow();
            const std::string description = "\r\r\n======\r\r\nAnalisi calcolata automaticamente dall'Analisi:\r\r\n" +
                                            original.title + "\r\r\n" + original.description + "\r\r\n======\r\r\n";
            archive.position = static_cast<std::int16_t>(k - 1);
            if (archive.Insert(changed, title, 0) == 1) {
                archive.analyses[static_cast<std::size_t>(k - 1)].description = description;
                archive.position = static_cast<std::int16_t>(k);
                archive.RemoveCurrent();
                archive.position = static_cast<std::int16_t>(k - 1);
                l.changed = true;
            } else if (options.log) {
                options.log(platform::Format("   ATTENZIONE: e' diventata uguale all'analisi n. %d\r\r\n   Non viene quindi modificata.\r\r\n",
                                   archive.FindAnalysis(changed)));
            }
        }
    }
    return RunEnd::Completed;
}

}  // namespace search
