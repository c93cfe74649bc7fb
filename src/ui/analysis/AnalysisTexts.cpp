/*
 * Measures a league's current analysis and turns its figures into the strings of the analysis
 * windows and the status bar. MeasureLiveAnalysis fits the model and returns the figures; the text
 * functions build on one another, from PrecisionOnlyText up to StatusPrecisionText.
 * WriteAnalysisStatus joins both halves: it writes pane 1 from the figures and pane 2 from an
 * archive search with the same figures. Precisions travel as fractions and become percentages only
 * in the text, while the data usage is printed as it comes.
 */
#include "ui/analysis/AnalysisTexts.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/MainWindowServices.h"

MeasuredAnalysis MeasureLiveAnalysis(int league) {
    MeasuredAnalysis m;
    if (!IsValidLeague(league)) return m;
    // Read before the fit, so a failed fit still reports its seasons while `valid` stays false and
    // the precisions stay 0.
    m.seasons = g_advancedScores[static_cast<std::size_t>(league)].seasonsIncluded;
    if (FitLeague(league) != 0) return m;
    CModelloStime& model = LeagueModel(league);
    m.valid = true;
    m.p1 = model.Precision1();
    m.pX = model.PrecisionX();
    m.p2 = model.Precision2();
    m.usage = model.ComputeDataUsage();
    return m;
}

std::string PrecisionOnlyText(float p1, float pX, float p2) {
    // Plain mean of the three fractions as a percentage: 0.52, 0.40 and 0.58 give 50.0.
    const float overall = (p1 + pX + p2) / 3.0f * 100.0f;
    std::string s;
    s.reserve(64);
    s += FormatOneDecimal(overall);
    s += "% ('1' = ";
    s += FormatOneDecimal(p1 * 100.0f);
    s += "% - 'X' = ";
    s += FormatOneDecimal(pX * 100.0f);
    s += "% - '2' = ";
    s += FormatOneDecimal(p2 * 100.0f);
    s += "%)";
    return s;
}

std::string WeightsText(int formWindow, const std::array<std::int16_t, 5>& weights) {
    std::string s = std::to_string(weights[0]) + "% - " + std::to_string(weights[1]) + "%";
    // Two limits apply: the array size and the form window. A window of 3 adds weights[2] alone;
    // the first two weights are written whatever the window is.
    for (std::size_t i = 2; i < weights.size() && static_cast<int>(i) < formWindow; ++i) {
        s += " - " + std::to_string(weights[i]) + "%";
    }
    return s;
}

std::string DataUsageText(float usage, int seasons) {
    return FormatOneDecimal(usage) + "% su " + std::to_string(seasons) + " campionati";
}

std::string PrecisionText(const MeasuredAnalysis& m, bool twoBlanks) {
    std::string s = PrecisionOnlyText(m.p1, m.pX, m.p2);
    s += twoBlanks ? "  - Dati Usati: " : " - Dati Usati: ";
    s += DataUsageText(m.usage, m.seasons);
    return s;
}

std::string StatusPrecisionText(int league, const MeasuredAnalysis& m) {
    return std::string(g_leagueNames[static_cast<std::size_t>(league)]) +
           ". Precisione Analisi Corrente: " + PrecisionText(m);
}

std::string ArchiveNumberText(std::int32_t found) {
    return found != 0 ? "Analisi n. " + std::to_string(found) + " dell'Archivio"
                      : std::string("Analisi non presente in Archivio");
}

std::string ArchiveLookupText(const CArchivio& archive, const analysis::AnalysisParameters& values,
                              const MeasuredAnalysis& m) {
    CAnalisi a;
    a.SetParameters(values);
    a.precision1 = m.p1;
    a.precisionX = m.pX;
    a.precision2 = m.p2;
    a.dataUsage = m.usage;
    a.figuresValid = m.valid;
    // Failed figures are not searched for; 0 then yields the "not present" text.
    const std::int32_t k = m.valid ? archive.FindAnalysis(a) : 0;
    return ArchiveNumberText(k);
}

void WriteAnalysisStatus(int league, const MeasuredAnalysis& m, const CArchivio& archive,
                         const std::string& failureText) {
    MainWindowServices* main = mainWindow();
    if (!main) return;
    if (!LeagueHasData(league)) {
        main->SetStatusText(1, std::string(g_leagueNames[static_cast<std::size_t>(league)]) + ". " +
                                   kNoDataStatusText);
        // The blank replaces whatever an earlier analysis left in pane 2.
        main->SetStatusText(2, " ");
        return;
    }
    if (!m.valid) {
        main->SetStatusText(1, failureText);
        main->SetStatusText(2, " ");
        return;
    }
    main->SetStatusText(1, StatusPrecisionText(league, m));
    main->SetStatusText(2, ArchiveLookupText(archive, LiveAnalysis(league), m));
}
