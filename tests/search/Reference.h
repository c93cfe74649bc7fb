#pragma once
// Straightforward versions of the searches for the tests: the loops written out as the
// program's search table gives them, every candidate measured on the league's own model over
// the live globals (as the original single-threaded search does), one after the other.

#include "analysis/EstimateEngine.h"
#include "search/CDumpRicerca.h"

#include <array>

namespace reference {

using Found = std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount>;

// The weight search of `league` from analysis `start` (its form window), step `step`,
// width `width`, list starting at precision `h` with zero weights.
Found WeightSearch(int league, const analysis::AnalysisParameters& start, int step, int width, float h);

// One pass of the advanced search on `league` from `start` with best `best` and minimum data
// usage `minimum`: true when a step improved (then `start` and `best` hold the improvement
// and `step` its row).
bool AdvancedPass(int league, analysis::AnalysisParameters& start, float& best, int minimum, int& step);

// Precision Y of the live analysis of `league` measured on its model, -2 when the fit fails.
float MeasureLive(int league, const analysis::AnalysisParameters& p);

}  // namespace reference
