// The bets printout (ScommessaMgr::PrintBets).

#include "analysis/AnalysisPrintouts.h"
#include "analysis/Globals.h"
#include "betting/ScommessaMgr.h"
#include "platform/Format.h"
#include "platform/Paginator.h"
#include "platform/Services.h"

namespace {

std::string Percent(float fraction) {
    return platform::Format("%.1f", static_cast<double>(fraction) * 100.0);
}

}  // namespace

bool ScommessaMgr::PrintBets() {
    platform::Paginator page(platform::printer());
    if (!page.Start("Pronova 2004 - Stampa Scommesse Sportive")) return false;
    const int type = IsValidPredictionType(predictionType) ? predictionType : kPredictionTypeCount - 1;
    const std::string title =
        std::string("Pronova 2004. ") + g_predictionTypeTexts[static_cast<std::size_t>(type)] + " " + PrintDate();
    page.Text(0, 0, title);
    page.RepeatHeader({{0, 0, title}}, 120);
    page.Text(0, 60, "Campionati inclusi: ");
    std::string codes;
    for (int l = 0; l < kLeagueCount; ++l) {
        if (included[static_cast<std::size_t>(l)] == 0) continue;
        if (!codes.empty()) codes += ';';
        codes += g_leagueCodes[static_cast<std::size_t>(l)];
    }
    page.Text(0, 120, codes);
    const int k = GetLegCount();
    page.Text(0, 280, k == 1 ? std::string("Tipo scommesse: Singole.") : platform::Format("Tipo scommesse: Multiple da %d incontri.", k));
    page.SetY(280);

    const int count = CountBets();
    for (int n = 1; n <= count; ++n) {
        const Scommessa& bet = bets[static_cast<std::size_t>(n - 1)];
        if (!page.Line(120, 0, platform::Format("Scommessa N. %d.", n))) return false;
        page.Text(1075, page.y(), "Quote");
        page.Text(1375, page.y(), "Equita'");
        page.Text(1675, page.y(), "Probabilita'");
        for (int j = 0; j < k; ++j) {
            const PronosticoScommessa& leg = bet.legs[static_cast<std::size_t>(j)];
            const char* code = IsValidLeague(leg.league) ? g_leagueCodes[static_cast<std::size_t>(leg.league)] : "";
            if (!page.Line(60, 0, code, 60)) return false;
            const int y = page.y();
            page.Text(75, y, leg.home);
            page.Text(475, y, leg.away);
            page.Text(875, y, leg.prediction);
            page.Text(1075, y, OddsText(leg.odds));
            page.Text(1375, y, EquityPercentText(leg.equity));
            page.Text(1675, y, ProbabilityPercentText(leg.probability));
        }
        if (k > 1) {
            if (!page.Line(60, 0, "Valori Totali: ", 60)) return false;
            const int y = page.y();
            page.Text(1075, y, OddsText(bet.totalOdds));
            page.Text(1375, y, EquityPercentText(bet.totalEquity));
            page.Text(1675, y, ProbabilityPercentText(bet.totalProbability));
        }
    }
    if (!page.Advance(120)) return false;
    for (int l = 0; l < kLeagueCount; ++l) {
        // Each league's model refitted on its own league; a failed fit is not reported: the line
        // shows what the model holds after the attempt.
        CModelloStime& model = LeagueModel(l);
        model.Prepare();
        model.ScanMatches();
        model.FitPlanes();
        const float p1 = model.Precision1(), pX = model.PrecisionX(), p2 = model.Precision2();
        const float mean = (p1 + pX + p2) / 3.0f;
        const std::string text = std::string("Precisione Stime ") + g_leagueNames[static_cast<std::size_t>(l)] + ": " +
                                 Percent(mean) + "% ('1' = " + Percent(p1) + "% - 'X' = " + Percent(pX) + "% - '2' = " +
                                 Percent(p2) + "%)";
        page.Text(0, page.y(), text);
        if (!page.Advance(60, 60)) return false;
    }
    return page.Finish();
}
