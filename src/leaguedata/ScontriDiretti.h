#pragma once
// Head-to-head statistics of one fixture (a home team at home against an away team) over every
// recorded season of a league: counts by sign, runs and droughts of each sign, this season's
// first leg and the sequence of results; their screen lines and their printout.

#include "leaguedata/Config.h"
#include "leaguedata/ListaIncontri.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform { class PrintDevice; }

struct EsitoScontro {
    char sign = '-';
    int year = 0;  // start year of the match's season
    friend bool operator==(const EsitoScontro&, const EsitoScontro&) = default;
};

struct StatisticheScontri {
    int matches = 0;
    // Per sign, in the order '1', 'X', '2'.
    std::array<int, 3> count{};
    std::array<int, 3> run{};       // consecutive latest matches with the sign
    std::array<int, 3> longest{};   // longest run
    std::array<int, 3> drought{};   // matches since the sign last came out
    std::array<int, 3> lastYear{};  // start year of the season in which it last came out
    char firstLeg = '-';            // this season's reverse fixture, when played first
    std::vector<EsitoScontro> sequence;  // every match of the fixture, in order of play
};

// Index 0, 1, 2 of sign '1', 'X', '2'; -1 for anything else.
int SignSlot(char sign);

// Gathers the fixture `homeName` at home against `awayName` over every season of the league
// up to the season in force. In each season the teams are found by exact name; a team absent
// from a season contributes nothing there. `cutoff` is the position of the last record to
// read (-1: all).
StatisticheScontri ComputeScontriDiretti(const Config& config, const ListaIncontri& list,
                                         int league, std::int32_t cutoff,
                                         const std::string& homeName,
                                         const std::string& awayName);

// "1995/1996" for two-year leagues, "1995" for one-year leagues.
std::string SeasonYearText(int league, int year);
// Title of the statistics box: "STATISTICHE DALLA STAGIONE 1961/1962".
std::string StatisticsTitle(int league);
// The line of a sign ('1', 'X' or '2') as shown under the numbers.
std::string SignLine(int league, char sign, const StatisticheScontri& stats);
// The first-leg line (empty when there is none).
std::string FirstLegLine(const StatisticheScontri& stats, const std::string& homeName,
                         const std::string& awayName);

struct PrintDate { int day = 1, month = 1, year = 1970; };

// Prints the statistics on `device` as the document
// "Pronova 2004 - Stampa Statistiche Scontri Diretti". Nothing is printed when the document
// cannot be started; a page that cannot be ended aborts the document. True only when the
// whole document was printed (the window says nothing either way).
bool PrintScontriDiretti(platform::PrintDevice& device, int league, const StatisticheScontri& s,
                         const std::string& homeName, const std::string& awayName,
                         const PrintDate& today);
