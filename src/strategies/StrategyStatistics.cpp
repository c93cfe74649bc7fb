#include "strategies/StrategyStatistics.h"

#include "betting/TipoPronostico.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/LeagueTables.h"
#include "platform/Text.h"
#include "strategies/ReportStyle.h"
#include "strategies/StrategyText.h"

#include <algorithm>

using strategytext::Fixed;
using strategytext::Int;

const std::array<const char*, kBookmakerCount> g_bookmakerNames = {"BETANDWIN", "BETZONE", "EUROBET",
                                                                  "GLOBET", "SNAI"};

std::string BookmakerFolderName(int bookmaker) {
    return bookmaker >= 0 && bookmaker < kBookmakerCount ? g_bookmakerNames[static_cast<std::size_t>(bookmaker)]
                                                         : "ALTROBOOKMAKER";
}

std::string BookmakerShownName(int bookmaker) {
    return bookmaker >= 0 && bookmaker < kBookmakerCount ? g_bookmakerNames[static_cast<std::size_t>(bookmaker)]
                                                         : "ALTRO BOOKMAKER";
}

PlaysValue ValuePlays(const CStrategiaDesc& strategy, const std::vector<PronosticoScommessa>& legs,
                      const ScommessaMgr& week, std::vector<std::int32_t> outcomes) {
    PlaysValue v;
    v.outcomes = std::move(outcomes);
    v.outcomes.resize(strategy.rules.size(), kLegVoid);
    if (strategy.plays.empty()) return v;  // no play: yield 0
    const std::int32_t n = std::clamp(week.eventCount, 0, kMaxEvents);
    float sum = 0;
    for (const std::vector<std::int16_t>& play : strategy.plays) {
        float e = 1.0f;
        if (play.empty()) v.won = true;
        for (std::int16_t rule : play) {
            if (rule < 0 || static_cast<std::size_t>(rule) >= legs.size()) continue;
            const PronosticoScommessa& leg = legs[static_cast<std::size_t>(rule)];
            const EventoQuotato* ev = nullptr;
            for (std::int32_t i = 0; i < n && !ev; ++i) {
                const EventoQuotato& c = week.events[static_cast<std::size_t>(i)];
                if (c.home == leg.home && c.away == leg.away) ev = &c;
            }
            if (!ev) continue;
            std::int32_t& code = v.outcomes[static_cast<std::size_t>(rule)];
            if (ev->result == '-') {
                code = kLegVoid;
            } else if (ev->result != '\0' && leg.prediction.find(ev->result) != std::string::npos) {
                code = kLegWon;
                e *= leg.odds;
            } else {
                e = 0;
                code = ev->result == '1' ? kLegLost1 : ev->result == 'X' ? kLegLostX : kLegLost2;
            }
        }
        if (e != 0.0f) v.won = true;
        sum += e - 1.0f;
    }
    v.yield = sum / static_cast<float>(strategy.plays.size());
    return v;
}

std::string StrategyLeagueMask(const CStrategiaDesc& strategy) {
    std::string mask(kLeagueCount, '0');
    for (const RegolaEvento& r : strategy.rules) {
        for (int l = 0; l < kLeagueCount; ++l) {
            if (r.includedLeagues[static_cast<std::size_t>(l)] == 1) mask[static_cast<std::size_t>(l)] = '1';
        }
    }
    return mask;
}

void StrategyStatistics::AddWeek(bool isPlayable, float y) {
    if (!isPlayable) return;
    ++playable;
    if (y > 0) {
        ++winning;
        longestRun = std::max(longestRun, run);
        run = 0;
    } else {
        ++run;
    }
    total += y;
}

float StrategyStatistics::AverageYield() const {
    return playable == 0 ? 0.0f : total / static_cast<float>(playable) * 100.0f;
}

StrategyStatistics ComputeStrategyStatistics(const CStrategiaDesc& strategy,
                                             const ArchivioSettimane& table, ScommessaMgr& work,
                                             const StrategyBetsComputer& compute) {
    StrategyStatistics s;
    s.weeksAvailable = table.WeekCount();
    for (const SettimanaEsportata& week : table.weeks) {
        work.Reset();
        for (const EventoSettimanale& e : week.events) {
            if (work.eventCount >= kMaxEvents) break;
            if (e.league < 0 || e.league >= kLeagueCount) continue;
            std::array<float, kEventValueCount> values{};
            for (int p = 0; p < kPredictionCount; ++p) {
                values[static_cast<std::size_t>(p)] = e.odds[static_cast<std::size_t>(p)];
                values[static_cast<std::size_t>(9 + p)] = e.probability[static_cast<std::size_t>(p)];
                values[static_cast<std::size_t>(18 + p)] = e.equity[static_cast<std::size_t>(p)];
            }
            const std::int32_t before = work.eventCount;
            work.AddEventRecord(static_cast<std::int16_t>(e.league), 0, e.home, e.away, values);
            if (work.eventCount > before) work.events[static_cast<std::size_t>(before)].result = e.result;
        }
        std::vector<PronosticoScommessa> legs(strategy.rules.size());
        const int result = compute ? compute(strategy, work, legs) : -1;
        if (result == -1) {
            s.AddWeek(false, 0);
            continue;
        }
        s.AddWeek(true, ValuePlays(strategy, legs, work).yield);
    }
    s.Finish();
    return s;
}

namespace {

std::string Percent(std::int32_t part, std::int32_t base) {
    const float v = base == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(base) * 100.0f;
    return Fixed(v, 1);
}

std::string DateText(SimpleDate d) { return Int(d.day) + "/" + Int(d.month) + "/" + Int(d.year); }

std::string Html(const std::string& text) { return strategytext::HtmlEscape(platform::displayUtf8(text)); }

}  // namespace

std::string RuleTypeText(const RegolaEvento& rule) {
    if (!IsValidPredictionType(rule.predictionType)) return {};
    std::string t = PredictionTypeShortText(rule.predictionType);
    if (rule.predictionType >= 11 && rule.computedDoubleChances == 1) t += " (doppie calcolate)";
    return t;
}

std::string RuleLeaguesText(const RegolaEvento& rule) {
    std::string codes;
    int count = 0;
    for (int l = 0; l < kLeagueCount; ++l) {
        if (rule.includedLeagues[static_cast<std::size_t>(l)] != 1) continue;
        if (count++ > 0) codes += ';';
        codes += g_leagueCodes[static_cast<std::size_t>(l)];
    }
    return count == kLeagueCount ? "TUTTI" : codes;
}

std::array<std::string, 7> StatisticsWindowTexts(int bookmaker, SimpleDate start,
                                                  const StrategyStatistics& s) {
    return {BookmakerShownName(bookmaker),
            DateText(start),
            Int(s.weeksAvailable),
            Int(s.playable) + " (" + Percent(s.playable, s.weeksAvailable) + "%)",
            Int(s.winning) + " (" + Percent(s.winning, s.playable) + "%)",
            Fixed(s.AverageYield(), 1) + "%",
            Int(s.longestRun)};
}

std::filesystem::path StatisticsReportPath(const std::filesystem::path& exportFolder, int bookmaker,
                                           SimpleDate today) {
    return exportFolder / ("StatisticheStrategie-" + BookmakerFolderName(bookmaker) + "-" + Int(today.day) +
                           "-" + Int(today.month) + "-" + Int(today.year) + ".htm");
}

std::string StatisticsReportHead() {
    return report::ReportHead() + "<h2>Pronova 2004<br>\nANALISI STATISTICA STRATEGIE<br></h2></center>\n";
}

std::string StatisticsReportBlock(int strategyIndex, const CStrategiaDesc& strategy, int bookmaker,
                                  SimpleDate start, SimpleDate today, const StrategyStatistics& s) {
    std::string b;
    b += "<hr>\n<center>Strategia n. " + Int(strategyIndex + 1) + "<br>\n";
    b += "</center><p class=TITOLOLEFT>TITOLO: " + Html(strategy.name) + "<br>\nDESCRIZIONE: " +
         Html(strategy.description) + "</p><hr>\n<p class=TITOLOLEFT>";
    for (std::size_t i = 0; i < strategy.rules.size(); ++i) {
        const RegolaEvento& r = strategy.rules[i];
        b += "EVENTO: ";
        b += static_cast<char>('A' + static_cast<int>(i % 26));
        b += "<br>\n";
        b += "CAMPIONATI INCLUSI: <span class=TITOLOVER>" + RuleLeaguesText(r) + "</span>";
        b += "<br>\nTIPO PRONOSTICO: <span class=TITOLOVER>" + RuleTypeText(r) + "</span>";
        b += "<br>\nPOSIZIONE OCCUPATA NELL'ORDINAMENTO: <span class=TITOLOVER>" + Int(r.orderingPosition) +
             "</span><br>\n";
        b += "LIMITI DI EQUITA' DELL'EVENTO: <span class=TITOLOVER>" + strategytext::EquityLimitText(r.minEquity) +
             " / " + strategytext::EquityLimitText(r.maxEquity) + "</span><br>\n";
        b += "LIMITI DI QUOTA DELL'EVENTO: <span class=TITOLOVER>" + Fixed(r.minOdds, 2) + " / " +
             Fixed(r.maxOdds, 2) + "</span><br>\n";
        if (r.predictionType <= 10) {
            const float mins[3] = {r.minProb1, r.minProbX, r.minProb2};
            const float maxs[3] = {r.maxProb1, r.maxProbX, r.maxProb2};
            const char signs[3] = {'1', 'X', '2'};
            for (int k = 0; k < 3; ++k) {
                b += std::string("LIMITI DI PROBABILITA' DEL SEGNO '") + signs[k] + "': <span class=TITOLOVER>" +
                     Fixed(mins[k] * 100.0f, 0) + "% / " + Fixed(maxs[k] * 100.0f, 0) + "%</span><br>\n";
            }
        } else {
            b += "PROBABILITA' MINIMA DELLA DOUBLE CHANCE: <span class=TITOLOVER>" +
                 Fixed(r.minDoubleChanceProb * 100.0f, 0) + "%</span><br>\n";
        }
        b += "\n<br>\n";
    }
    b += "</p>\n<hr>\n<p class=TITOLOLEFT>";
    for (std::size_t p = 0; p < strategy.plays.size(); ++p) {
        b += "GIOCATA: " + Int(static_cast<long long>(p + 1)) + " : <span class=TITOLOVER>";
        for (std::size_t j = 0; j < strategy.plays[p].size(); ++j) {
            b += j == 0 ? "Evento " : " - Evento ";
            b += static_cast<char>('A' + strategy.plays[p][j] % 26);
        }
        b += "</span><br>\n";
    }
    b += "</p>\n<hr>\n";
    b += "<center class=TITOLO><br>\nBOOKMAKER: " + BookmakerShownName(bookmaker) + "<br>\n";
    b += "Periodo di analisi: " + DateText(start) + " - " + DateText(today) + "\n";
    b += "<p class=TITOLO>Settimane disponibili: " + Int(s.weeksAvailable) + "</p>\n";
    b += "<table>\n<tr>\n"
         "<td class=INTROS>Rendimento</td>\n<td class=INTROS>Max<br>Ritardo</td>\n"
         "<td class=INTROS>Settimane<br>Vincenti</td>\n<td class=INTROS>Settimane<br>Totali</td>\n"
         "<td class=INTROS>%<br>Settimane<br>Vincenti</td>\n<td class=INTROS>%<br>Settimane<br>Giocabili</td>\n"
         "</tr>\n<tr>\n";
    b += "<td class=TESTONER>" + Fixed(s.AverageYield(), 1) + "%</td><td class=TESTONER>" + Int(s.longestRun) +
         "</td><td class=TESTONER>" + Int(s.winning) + "</td><td class=TESTONER>" + Int(s.playable) +
         "</td><td class=TESTONER>" + Percent(s.winning, s.playable) + "%</td><td class=TESTONER>" +
         Percent(s.playable, s.weeksAvailable) + "%</td>";
    b += "</tr></table></center>\n</body></html>\n";
    return b;
}

std::string AppendStatisticsReport(const std::filesystem::path& path, int strategyIndex,
                                   const CStrategiaDesc& strategy, int bookmaker, SimpleDate start,
                                   SimpleDate today, const StrategyStatistics& s) {
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        if (std::filesystem::file_size(path, ec) > (64u << 20) || ec || !ReadWholeFile(path, text)) {
            return kStatisticsSaveErrorText;
        }
    }
    if (text.size() < 15) {
        text = StatisticsReportHead();
    } else {
        // The new block goes inside the body, before the closing tags of the last one.
        const std::string tail = "</body></html>\n";
        if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
            text.resize(text.size() - tail.size());
        }
    }
    text += StatisticsReportBlock(strategyIndex, strategy, bookmaker, start, today, s);
    if (!WriteFileAtomically(path, text)) return kStatisticsSaveErrorText;
    return {};
}

std::string StatisticsSavedMessage(const std::filesystem::path& path) {
    return "La statistica calcolata è stata salvata nel file:\n\n" + path.string();
}
