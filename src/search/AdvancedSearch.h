#pragma once
// The advanced-parameter search: passes over the step evaluators (season weights, the 18
// result scores, the table-position adjustments, the strength thresholds and the four
// total-score limits), one parameter or one home/away pair at a time; a step that raises the
// precision without letting the data usage fall below the minimum ends its pass, and a new
// pass starts from the improved analysis; a pass without improvement ends the search.
//
// Within a pass every step starts from the same analysis (a step that does not improve
// leaves it as it was, and the first that improves ends the pass), so the steps' candidates
// are measured in parallel from that base and reduced in pass order: the first improving
// step wins, and within it the first value reaching the maximum. The result is the
// sequential search's, bit for bit.

#include "analysis/EstimateEngine.h"
#include "search/ChunkRunner.h"
#include "search/SearchCommon.h"

#include <array>
#include <vector>

namespace search {

// One step of a pass: the analyses it measures, in its order.
struct PassStep {
    int number = 0;  // 1-based row of the pass
    std::vector<analysis::AnalysisParameters> candidates;
};

// The steps of one pass from `base` (form window N of `base`), in order: 31 steps with home
// and away separate, 25 with them united. Their ranges are read from `base`.
std::vector<PassStep> BuildPass(const analysis::AnalysisParameters& base);

// Outcome of one pass.
struct PassResult {
    bool improved = false;
    int step = 0;     // the improving step (1-based), 0 when none
    float best = -1;  // the new best precision
    analysis::AnalysisParameters analysis;  // the improved analysis
};

// Measures one pass from `base` with best precision `best` and minimum data usage
// `minDataUsage` (percent). Stopped leaves `result` without improvement.
RunEnd RunPass(const analysis::AnalysisParameters& base, float best, int minDataUsage, const RunOptions& options,
               ChunkRunner& runner, const CandidateMeasure& measure, PassResult& result);

// The state of an advanced search, kept between a stop and a resume.
struct AdvancedSearchState {
    analysis::AnalysisParameters current;  // the best analysis so far
    float best = -1.0f;                    // its precision, -1 when it cannot be fitted
    std::array<AnalisiTrovataParametri, kFoundAnalysisCount> found{};  // newest first
    int passes = 0;
    bool finished = false;
};

// A new search from `start`: its precision as the best, the found list reset.
AdvancedSearchState NewAdvancedSearch(const analysis::LeagueSnapshot& league, const analysis::AnalysisParameters& start);
AdvancedSearchState NewAdvancedSearch(const CandidateMeasure& measure, const analysis::AnalysisParameters& start);
// A resumed search: from the newest found analysis when the list holds one (the start's form
// window and weights with its limits and advanced parameters), else from `start`.
AdvancedSearchState ResumeAdvancedSearch(const analysis::LeagueSnapshot& league, const analysis::AnalysisParameters& start,
                                         const std::array<AnalisiTrovataParametri, kFoundAnalysisCount>& found);

// Runs passes until one brings no improvement (Completed, state.finished) or a stop.
RunEnd RunAdvancedSearch(const analysis::LeagueSnapshot& league, int minDataUsage, AdvancedSearchState& state,
                         const RunOptions& options);
// The same with any measure on a runner the caller keeps.
RunEnd RunAdvancedSearch(int minDataUsage, AdvancedSearchState& state, const RunOptions& options, ChunkRunner& runner,
                         const CandidateMeasure& measure);

// Limits and advanced parameters of an analysis as a found record, and back.
AnalisiTrovataParametri FoundRecord(const analysis::AnalysisParameters& p, float precision);
void ApplyFoundRecord(const AnalisiTrovataParametri& f, analysis::AnalysisParameters& p);

}  // namespace search
