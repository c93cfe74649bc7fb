#include "leaguedata/LeagueTables.h"

const std::array<const char*, kLeagueCount> g_leagueNames = {
    "Serie A", "Serie B", "Serie C1", "Serie C2", "Austria", "Belgio", "Danimarca",
    "Francia", "Germania", "Inghilterra", "Olanda", "Portogallo", "Scozia", "Spagna",
    "Svizzera", "Finlandia", "Norvegia", "Svezia", "Russia"};

const std::array<const char*, kLeagueCount> g_leagueCodes = {
    "A", "B", "C1", "C2", "AU", "BE", "DA", "FR", "GE", "IN",
    "NL", "PO", "SC", "SP", "CH", "FI", "NO", "SV", "RU"};

const std::array<const char*, kLeagueCount> g_matchFileNames = {
    "giornata.PNV", "giornatb.PNV", "giornac1.PNV", "giornac2.PNV", "giornaAU.PNV",
    "giornaBE.PNV", "giornaDA.PNV", "giornaFR.PNV", "giornaGE.PNV", "giornaIN.PNV",
    "giornaNL.PNV", "giornaPO.PNV", "giornaSC.PNV", "giornaSP.PNV", "giornaCH.PNV",
    "giornaFI.PNV", "giornaNO.PNV", "giornaSV.PNV", "giornaRU.PNV"};

const std::array<const char*, kLeagueCount> g_teamFileNames = {
    "squadrea.PNV", "squadreb.PNV", "squadrec1.PNV", "squadrec2.PNV", "squadreAU.PNV",
    "squadreBE.PNV", "squadreDA.PNV", "squadreFR.PNV", "squadreGE.PNV", "squadreIN.PNV",
    "squadreNL.PNV", "squadrePO.PNV", "squadreSC.PNV", "squadreSP.PNV", "squadreCH.PNV",
    "squadreFI.PNV", "squadreNO.PNV", "squadreSV.PNV", "squadreRU.PNV"};

const std::array<std::int16_t, kLeagueCount> kDefaultMaxTeams = {
    20, 24, 37, 60, 12, 18, 14, 20, 18, 22, 18, 18, 12, 22, 12, 14, 16, 16, 18};

// Serie C1 and Serie C2 ship without seasons: the first season a user enters is the one in
// progress.
const std::array<std::int16_t, kLeagueCount> kDefaultFirstSeasonYear = {
    1993, 1997, 2025, 2025, 2012, 1995, 2012, 1993, 1993, 1993,
    1993, 1994, 1994, 1993, 2012, 2012, 2012, 2012, 2012};

std::array<std::int16_t, kLeagueCount> g_maxTeams = kDefaultMaxTeams;
std::array<std::int16_t, kLeagueCount> g_firstSeasonYear = kDefaultFirstSeasonYear;

void SetBuiltInLeagueTables() {
    g_maxTeams = kDefaultMaxTeams;
    g_firstSeasonYear = kDefaultFirstSeasonYear;
}

std::string SeasonYears(int league, int season) {
    const int first = (IsValidLeague(league) ? g_firstSeasonYear[league] : 0) + season;
    if (IsOneYearLeague(league)) return std::to_string(first);
    return std::to_string(first) + "/" + std::to_string(first + 1);
}

std::string SeasonLabel(int league, int season) { return "STAGIONE " + SeasonYears(league, season); }
