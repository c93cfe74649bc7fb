#include "analysis/AnalysisPrintouts.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Paginator.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>

namespace {

using P = CPunteggiAvanzati;

// A threshold truncated toward zero (damaged values: 0).
int Truncated(float v) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(static_cast<double>(v), -1.0e6, 1.0e6)) : 0;
}

std::string WeightsLine(const analysis::AnalysisParameters& p) {
    std::string s = platform::Format("Percentuali d'importanza: %d%% - %d%%", p.weights[0], p.weights[1]);
    for (int k = 2; k < 5; ++k) {
        if (p.formWindow > k) s += platform::Format(" - %d%%", p.weights[static_cast<std::size_t>(k)]);
    }
    return s;
}

std::string PrecisionLine(bool valid, float p1, float pX, float p2) {
    if (!valid) return "Precisione Stime  : -";
    const double overall = (p1 + pX + p2) / 3.0f * 100.0f;
    return platform::Format("Precisione Stime  : %.1f%% ('1' = %.1f%% - 'X' = %.1f%% - '2' = %.1f%%)", overall, p1 * 100.0,
                  pX * 100.0, p2 * 100.0);
}

std::string UsageLine(bool valid, float usage) {
    return valid ? platform::Format("Utilizzo Base Dati: %.1f%%", static_cast<double>(usage)) : "Utilizzo Base Dati: -";
}

std::string LeagueName(int league) { return g_leagueNames[static_cast<std::size_t>(league)]; }

// Matches the analyses of the league use: the cut-off position, or the records of its list.
int MatchesUsed(int league) {
    const auto l = static_cast<std::size_t>(league);
    return g_cutoffMatchCount[l] != -1 ? g_cutoffMatchCount[l] : static_cast<int>(g_leagueConfigs[l].GetMatchCount());
}

}  // namespace

std::string PrintDate() { return platform::FormatLocalTimeNow("(%d/%m/%Y)"); }

int PrintAdvancedScores(platform::Paginator& page, int y, const CPunteggiAvanzati& a, int x) {
    page.SetY(y);
    bool ok = true;
    // "(Continua...)" 60 units below the place of the line that moves on.
    auto line = [&](int step, const std::string& text) {
        if (ok && !page.Line(step, x, text, 60) && page.failed()) ok = false;
    };
    const bool separate = a.separateHomeAway;
    line(60, separate ? "Partite in Casa ed in Trasferta mantenute separate"
                      : "Partite in Casa ed in Trasferta mantenute unite");
    struct Row { int step; P::Side side; P::Result result; P::Strength strength; const char* text; };
    const Row rows[] = {
        {60, P::kHome, P::kWin, P::kStrong, "Vittoria in Casa contro squadra forte  : %+.2f"},
        {60, P::kHome, P::kWin, P::kMedium, "                                media  : %+.2f"},
        {60, P::kHome, P::kWin, P::kWeak, "                                debole : %+.2f"},
        {60, P::kHome, P::kDraw, P::kStrong, "Pareggio in Casa contro squadra forte  : %+.2f"},
        {60, P::kHome, P::kDraw, P::kMedium, "                                media  : %+.2f"},
        {60, P::kHome, P::kDraw, P::kWeak, "                                debole : %+.2f"},
        {60, P::kHome, P::kLoss, P::kStrong, "Sconfitta in Casa contro squadra forte : %+.2f"},
        {60, P::kHome, P::kLoss, P::kMedium, "                                 media : %+.2f"},
        {60, P::kHome, P::kLoss, P::kWeak, "                                 debole: %+.2f"},
        {120, P::kAway, P::kWin, P::kStrong, "Vittoria in Trasferta contro squadra forte  : %+.2f"},
        {60, P::kAway, P::kWin, P::kMedium, "                                     media  : %+.2f"},
        {60, P::kAway, P::kWin, P::kWeak, "                                     debole : %+.2f"},
        {60, P::kAway, P::kDraw, P::kStrong, "Pareggio in Trasferta contro squadra forte  : %+.2f"},
        {60, P::kAway, P::kDraw, P::kMedium, "                                     media  : %+.2f"},
        {60, P::kAway, P::kDraw, P::kWeak, "                                     debole : %+.2f"},
        {60, P::kAway, P::kLoss, P::kStrong, "Sconfitta in Trasferta contro squadra forte : %+.2f"},
        {60, P::kAway, P::kLoss, P::kMedium, "                                      media : %+.2f"},
        {60, P::kAway, P::kLoss, P::kWeak, "                                      debole: %+.2f"},
    };
    for (const Row& r : rows) line(r.step, platform::Format(r.text, static_cast<double>(a.Score(r.side, r.result, r.strength))));
    if (separate) {
        line(120, platform::Format("In Casa     : Alta Classifica: %+.2f     Bassa Classifica: %+.2f",
                         static_cast<double>(a.homeTopAdjustment), static_cast<double>(a.homeBottomAdjustment)));
        line(60, platform::Format("In Trasferta: Alta Classifica: %+.2f     Bassa Classifica: %+.2f",
                        static_cast<double>(a.awayTopAdjustment), static_cast<double>(a.awayBottomAdjustment)));
        line(120, platform::Format("In Casa     : Squadra Debole < %+d     Forte > %+d", Truncated(a.homeWeakThreshold),
                         Truncated(a.homeStrongThreshold)));
        line(60, platform::Format("In Trasferta: Squadra Debole < %+d     Forte > %+d", Truncated(a.awayWeakThreshold),
                        Truncated(a.awayStrongThreshold)));
    } else {
        line(120, platform::Format("Alta Classifica: %+.2f     Bassa Classifica: %+.2f", static_cast<double>(a.homeTopAdjustment),
                         static_cast<double>(a.homeBottomAdjustment)));
        line(120, platform::Format("Squadra Debole < %+d     Forte > %+d", Truncated(a.homeWeakThreshold),
                         Truncated(a.homeStrongThreshold)));
    }
    line(120, platform::Format("Campionati inclusi nell'analisi : %d", static_cast<int>(a.seasonsIncluded)));
    line(60, platform::Format("Percentuali d'importanza dei campionati: Min: %.0f%%     Max: %.0f%%",
                    a.minSeasonWeight * 100.0, a.maxSeasonWeight * 100.0));
    return ok ? page.y() : -1;
}

bool PrintCurrentAnalysis(int league) { return PrintCurrentAnalysis(league, platform::printer()); }

bool PrintCurrentAnalysis(int league, platform::PrintDevice& device) {
    if (!IsValidLeague(league)) return false;
    const analysis::AnalysisParameters p = LiveAnalysis(league);
    platform::Paginator page(device);
    if (!page.Start("Pronova 2004 - " + LeagueName(league) + ". Stampa Analisi Corrente")) return false;
    page.Text(0, 0, "Pronova 2004 - " + LeagueName(league) + ". Analisi Corrente. " + PrintDate());
    page.Text(0, 160, platform::Format("Base dati composta da %d partite", MatchesUsed(league)));
    page.Text(0, 220, platform::Format("Giornate d'Analisi: %d", static_cast<int>(p.formWindow)));
    page.Text(0, 280, WeightsLine(p));
    const int y = PrintAdvancedScores(page, 340, p.advanced, 0);
    if (y < 0) return false;
    // Measured now on a model of its own over the league's history.
    const analysis::LeagueSnapshot snapshot = analysis::LeagueSnapshot::FromLeague(league);
    analysis::ModelState m(g_maxTeams[static_cast<std::size_t>(league)]);
    const analysis::Figures f = analysis::Measure(m, snapshot, p, true);
    const bool valid = f.fit == 0;
    const float p1 = f.adjustedR2[0], pX = f.adjustedR2[1], p2 = f.adjustedR2[2];
    if (p.advanced.separateHomeAway) {
        page.Text(0, y + 120, platform::Format("Punteggio Totale Minimo in Casa : %+d", static_cast<int>(p.homeTotalMin)));
        page.Text(0, y + 180, platform::Format("Punteggio Totale Massimo in Casa: %+d", static_cast<int>(p.homeTotalMax)));
        page.Text(0, y + 300, platform::Format("Punteggio Totale Minimo in Trasferta : %+d", static_cast<int>(p.awayTotalMin)));
        page.Text(0, y + 360, platform::Format("Punteggio Totale Massimo in Trasferta: %+d", static_cast<int>(p.awayTotalMax)));
        page.Text(0, y + 480, PrecisionLine(valid, p1, pX, p2));
        page.Text(0, y + 520, UsageLine(valid, f.dataUsage));
    } else {
        page.Text(0, y + 120, platform::Format("Punteggi    : Limiti punteggi totali per le stime: Min: %+d     Max: %+d",
                                     static_cast<int>(p.homeTotalMin), static_cast<int>(p.homeTotalMax)));
        page.Text(0, y + 300, PrecisionLine(valid, p1, pX, p2));
        page.Text(0, y + 360, UsageLine(valid, f.dataUsage));
    }
    return page.Finish();
}

bool PrintAnalysisArchive(const CArchivio& archive) { return PrintAnalysisArchive(archive, platform::printer()); }

bool PrintAnalysisArchive(const CArchivio& archive, platform::PrintDevice& device) {
    const int league = archive.league;
    if (!IsValidLeague(league)) return false;
    platform::Paginator page(device);
    if (!page.Start("Pronova 2004 - Stampa Archivio", LeagueName(league))) return false;
    const std::string title = platform::Format("Pronova 2004 - %s. Archivio Analisi compiute su %d partite. ",
                                     LeagueName(league).c_str(), MatchesUsed(league)) +
                              PrintDate();
    page.Text(0, 0, title);
    page.RepeatHeader({{0, 0, title}}, 120);
    page.SetY(0);
    bool ok = true;
    // "(Continua...)" 120 units below the previous line.
    auto line = [&](int step, const std::string& text) {
        if (ok && !page.Line(step, 0, text, 120 - step) && page.failed()) ok = false;
    };
    int k = 0;
    for (const CAnalisi& a : archive.analyses) {
        ++k;
        line(120, "Analisi Numero: " + std::to_string(k) + " (" + a.title + ")");
        line(60, platform::Format("Giornate d'Analisi: %d", static_cast<int>(a.formWindow)));
        line(60, WeightsLine(a));
        if (!ok) return false;
        if (PrintAdvancedScores(page, page.y(), a.advanced, 0) < 0) return false;
        if (a.advanced.separateHomeAway) {
            line(120, platform::Format("Limiti punteggi totali in Casa: Min: %+d     Max: %+d", static_cast<int>(a.homeTotalMin),
                             static_cast<int>(a.homeTotalMax)));
            line(60, platform::Format("Limiti punteggi totali in Trasferta: Min: %+d     Max: %+d", static_cast<int>(a.awayTotalMin),
                            static_cast<int>(a.awayTotalMax)));
        } else {
            line(120, platform::Format("Limiti punteggi totali per le Stime: Min: %+d     Max: %+d", static_cast<int>(a.homeTotalMin),
                             static_cast<int>(a.homeTotalMax)));
        }
        // Figures that could not be measured are not printed as figures.
        line(120, PrecisionLine(a.figuresValid, a.precision1, a.precisionX, a.precision2));
        line(60, UsageLine(a.figuresValid, a.dataUsage));
        if (!ok) return false;
    }
    return page.Finish();
}
