#pragma once
// The texts in which the analysis windows show an analysis' figures: the precision line of the
// windows and of status-bar pane 1, and the archive line of pane 2.

#include "analysis/CArchivio.h"
#include "analysis/EstimateEngine.h"

#include <array>
#include <cstdint>
#include <string>

// The figures of one measurement of a league's current analysis.
struct MeasuredAnalysis {
    bool valid = false;  // false: the fit failed (or the league holds no match)
    float p1 = 0.0f, pX = 0.0f, p2 = 0.0f;  // adjusted R^2, fractions
    float usage = 0.0f;                     // percent
    int seasons = 0;                        // seasons included
    float Overall() const { return (p1 + pX + p2) / 3.0f * 100.0f; }
};

// Prepares, scans and fits the league's model for its live analysis and, when the fit
// succeeds, computes the data usage: the figures of that analysis.
MeasuredAnalysis MeasureLiveAnalysis(int league);

// "%.1f%% ('1' = %.1f%% - 'X' = %.1f%% - '2' = %.1f%%) - Dati Usati: %.1f%% su %d campionati"
// (with two blanks before the first dash when `twoBlanks`).
std::string PrecisionText(const MeasuredAnalysis& m, bool twoBlanks = false);
// "%.1f%% ('1' = %.1f%% - 'X' = %.1f%% - '2' = %.1f%%)" of three stored precisions.
std::string PrecisionOnlyText(float p1, float pX, float p2);
// The importance weights of an analysis of `formWindow` days: "%d%% - %d%%", then " - %d%%" for
// each further day (at most five).
std::string WeightsText(int formWindow, const std::array<std::int16_t, 5>& weights);
// "%.1f%% su %d campionati": the data usage and the seasons it covers.
std::string DataUsageText(float usage, int seasons);
// Status-bar pane 1: "<league>. Precisione Analisi Corrente: " and the precision text.
std::string StatusPrecisionText(int league, const MeasuredAnalysis& m);
// Status-bar pane 2 for the archive number `found` (0: not archived): "Analisi n. %d
// dell'Archivio" or "Analisi non presente in Archivio".
std::string ArchiveNumberText(std::int32_t found);
// Status-bar pane 2 for `values` looked up in `archive`: "Analisi n. %d dell'Archivio" or
// "Analisi non presente in Archivio".
std::string ArchiveLookupText(const CArchivio& archive, const analysis::AnalysisParameters& values,
                              const MeasuredAnalysis& m);

// Writes both status-bar panes for the league's live analysis with the given figures, pane 2
// looked up in `archive` (failed figures: pane 1 `failureText`, pane 2 blank).
void WriteAnalysisStatus(int league, const MeasuredAnalysis& m, const CArchivio& archive,
                         const std::string& failureText);
