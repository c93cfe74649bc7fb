#pragma once
// How a strategy's plays fare against a week's results, and the strategy statistics over the
// exported weeks of one bookmaker: weeks available, playable and winning weeks, average yield
// and the longest run of playable weeks without a win, with their window texts and the HTML
// report "StatisticheStrategie-<bookmaker>-<day>-<month>-<year>.htm".

#include "betting/Scommessa.h"
#include "betting/ScommessaMgr.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/CStrategiaDesc.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The bookmakers' folder names, in the order of the bookmaker list; index 5 is any other
// bookmaker, whose folder is "ALTROBOOKMAKER" and whose shown name is "ALTRO BOOKMAKER".
inline constexpr int kBookmakerCount = 5;
inline constexpr int kOtherBookmaker = 5;
extern const std::array<const char*, kBookmakerCount> g_bookmakerNames;
std::string BookmakerFolderName(int bookmaker);
std::string BookmakerShownName(int bookmaker);

// Outcome codes of one picked leg.
inline constexpr std::int32_t kLegWon = 1;
inline constexpr std::int32_t kLegVoid = 0;
inline constexpr std::int32_t kLegLost1 = -1;
inline constexpr std::int32_t kLegLost2 = -2;
inline constexpr std::int32_t kLegLostX = -3;

// The value of a computed strategy's plays in a week. For each play e starts at 1; each of
// its events (a rule index) takes the picked leg of that rule and the first event of `week`
// with the same home and away names: a void result leaves e, a result the leg's prediction
// holds multiplies e by the leg's odds, any other result sets e to 0; an event not found
// leaves e. The yield is the mean over the plays of e - 1 (0 for a strategy without plays).
struct PlaysValue {
    float yield = 0;
    bool won = false;                     // a play with e not 0, or a play without events
    std::vector<std::int32_t> outcomes;   // per rule; left as given where no event was found
};
PlaysValue ValuePlays(const CStrategiaDesc& strategy, const std::vector<PronosticoScommessa>& legs,
                      const ScommessaMgr& week, std::vector<std::int32_t> outcomes = {});

// The 19-character league mask of a strategy: '1' for every league some rule includes.
std::string StrategyLeagueMask(const CStrategiaDesc& strategy);

// Counters of one run of the statistics.
struct StrategyStatistics {
    std::int32_t weeksAvailable = 0;
    std::int32_t playable = 0;
    std::int32_t winning = 0;
    float total = 0;
    std::int32_t run = 0;
    std::int32_t longestRun = 0;

    // One week: `playable` false for a week in which the strategy could not be realised.
    void AddWeek(bool isPlayable, float weekYield);
    void Finish() { longestRun = std::max(longestRun, run); }
    // T / P x 100, 0 without playable weeks.
    float AverageYield() const;
};

// Computes a strategy's picked legs on a week's events: 1 when realised, -1 when not.
using StrategyBetsComputer = std::function<int(const CStrategiaDesc& strategy, ScommessaMgr& week,
                                               std::vector<PronosticoScommessa>& legs)>;

// Rebuilds each week of `table` in `work` (at most 180 events, match count 0, each with its
// result), computes the strategy with `compute` and values its plays.
StrategyStatistics ComputeStrategyStatistics(const CStrategiaDesc& strategy,
                                             const ArchivioSettimane& table, ScommessaMgr& work,
                                             const StrategyBetsComputer& compute);

struct SimpleDate {
    int day = 0, month = 0, year = 0;
};

// The seven value texts of the statistics window, in row order.
std::array<std::string, 7> StatisticsWindowTexts(int bookmaker, SimpleDate start,
                                                  const StrategyStatistics& s);

// The report file of `bookmaker` saved on `today` in the export folder.
std::filesystem::path StatisticsReportPath(const std::filesystem::path& exportFolder, int bookmaker,
                                           SimpleDate today);
// The report's head and one block (HTML5, UTF-8; names and descriptions escaped).
std::string StatisticsReportHead();
std::string StatisticsReportBlock(int strategyIndex, const CStrategiaDesc& strategy, int bookmaker,
                                  SimpleDate start, SimpleDate today, const StrategyStatistics& s);
// Appends one block to the report (writing the head first when the file holds fewer than 15
// bytes); the file is rewritten through a temporary file. "" on success, else the message.
std::string AppendStatisticsReport(const std::filesystem::path& path, int strategyIndex,
                                   const CStrategiaDesc& strategy, int bookmaker, SimpleDate start,
                                   SimpleDate today, const StrategyStatistics& s);
// "La statistica calcolata è stata salvata nel file:\n\n%s".
std::string StatisticsSavedMessage(const std::filesystem::path& path);
inline constexpr const char* kStatisticsSaveErrorText =
    "Errore nel salvataggio del file della statistica.";

// The display text of a rule's prediction type, with " (doppie calcolate)" for a double-chance
// rule on computed double chances; the leagues of a rule ("TUTTI" for all 19).
std::string RuleTypeText(const RegolaEvento& rule);
std::string RuleLeaguesText(const RegolaEvento& rule);
