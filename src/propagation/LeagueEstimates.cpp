#include "propagation/LeagueEstimates.h"

#include "analysis/EstimateEngine.h"
#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <charconv>
#include <new>

bool LeagueHasData(int league) {
    if (!IsValidLeague(league)) return false;
    for (const Incontro& r : g_matchLists[league].Records()) {
        if (!r.IsSeparator()) return true;
    }
    return false;
}

bool LeagueHasTooFewMatches(int league) {
    if (!IsValidLeague(league)) return false;
    const analysis::LeagueSnapshot history = analysis::LeagueSnapshot::FromLeague(league);
    if (!history.HasMatches()) return false;
    const std::size_t teams = static_cast<std::size_t>(std::max(0, history.TeamCount(history.SeasonCount() - 1)));
    return history.MatchCount() < teams * (teams > 0 ? teams - 1 : 0);
}

int BuildModelsAndRecomputeArchives() {
    try {
        BuildLeagueModels();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    for (int l = 0; l < kLeagueCount; ++l) {
        g_analysisArchives[l].league = static_cast<std::int16_t>(l);
        g_analysisArchives[l].RecomputePrecisions(!LeagueHasTooFewMatches(l));
    }
    return 0;
}

int FitLeague(int league) {
    if (!IsValidLeague(league)) return -1;
    CModelloStime& model = LeagueModel(league);
    model.Prepare();
    model.ScanMatches();
    const int fit = model.FitPlanes();
    return LeagueHasData(league) ? fit : -1;
}

int ResetLeagueAnalysis(int league) {
    if (!IsValidLeague(league)) return -1;
    return LeagueModel(league).ResetAnalysis();
}

FitOutcome FitLeagueEstimates(int league) {
    if (!IsValidLeague(league)) return FitOutcome::Failed;
    if (!LeagueHasData(league)) return FitOutcome::NoData;
    if (FitLeague(league) == 0) return FitOutcome::Fitted;
    if (!LeagueHasTooFewMatches(league)) return FitOutcome::Failed;
    return ResetLeagueAnalysis(league) == 0 ? FitOutcome::Fitted : FitOutcome::TooFewMatches;
}

const char* MissingEstimatesText(int league) {
    if (!LeagueHasData(league)) return kNoDataMessageText;
    if (LeagueModel(league).LastFitSucceeded()) return nullptr;
    return LeagueHasTooFewMatches(league) ? kTooFewMatchesMessageText : kFitFailedStatusText;
}

std::string NoEstimatesYetText(int league, FitOutcome outcome) {
    if (!IsValidLeague(league)) return {};
    const char* text = outcome == FitOutcome::NoData          ? kNoDataMessageText
                       : outcome == FitOutcome::TooFewMatches ? kTooFewMatchesMessageText
                                                              : nullptr;
    if (!text) return {};
    return std::string(g_leagueNames[static_cast<std::size_t>(league)]) + ". " + text;
}

FitOutcome FitLeagueForCommand(int league) {
    const FitOutcome outcome = FitLeagueEstimates(league);
    const std::string text = NoEstimatesYetText(league, outcome);
    if (!text.empty()) platform::messageBox(text, platform::Icon::Information);
    return outcome;
}

std::string FormatOneDecimal(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    if (res.ec != std::errc()) return "0.0";
    std::string s(buf, res.ptr);
    if (s == "-0.0") s = "0.0";  // as printf would not, but a precision is never negative
    return s;
}

StatusTexts BuildStatusTexts(int league) {
    StatusTexts t;
    if (!LeagueHasData(league)) {
        t.precision = std::string(g_leagueNames[league]) + ". " + kNoDataStatusText;
        t.archive = " ";
        return t;
    }
    CModelloStime& model = LeagueModel(league);
    // A failed fit keeps the model's previous planes; they are not this analysis's figures.
    if (!model.LastFitSucceeded()) {
        t.precision = LeagueHasTooFewMatches(league)
                          ? std::string(g_leagueNames[league]) + ". " + kTooFewMatchesStatusText
                          : std::string(kFitFailedStatusText);
        t.archive = " ";
        return t;
    }
    const float p1 = model.Precision1(), pX = model.PrecisionX(), p2 = model.Precision2();
    const float overall = (p1 + pX + p2) / 3.0f * 100.0f;
    const float usage = model.ComputeDataUsage();
    const int seasons = g_advancedScores[league].seasonsIncluded;
    t.precision = std::string(g_leagueNames[league]) +
                  ". Precisione Analisi Corrente: " + FormatOneDecimal(overall) + "% ('1' = " +
                  FormatOneDecimal(p1 * 100.0f) + "% - 'X' = " + FormatOneDecimal(pX * 100.0f) +
                  "% - '2' = " + FormatOneDecimal(p2 * 100.0f) + "%) - Dati Usati: " +
                  FormatOneDecimal(usage) + "% su " + std::to_string(seasons) + " campionati";

    CAnalisi values;
    values.SetParameters(LiveAnalysis(league));
    values.precision1 = p1;
    values.precisionX = pX;
    values.precision2 = p2;
    values.dataUsage = usage;
    values.figuresValid = true;
    const std::int32_t k = g_analysisArchives[league].FindAnalysis(values);
    t.archive = k != 0 ? "Analisi n. " + std::to_string(k) + " dell'Archivio"
                       : "Analisi non presente in Archivio";
    return t;
}
