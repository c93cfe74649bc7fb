#pragma once
// The SNAI pages of the tests, written after what the reader relies on: a list file whose
// base address points back at the test server, a schedule page with the league links, league
// pages with the form ids, and the answers of the odds servlet per event id.

#include <map>
#include <string>
#include <vector>

#include "leaguedata/LeagueTables.h"

namespace nettest {

// Serie A: six names (one of two words), Serie B: two names; the other leagues none.
inline std::string SnaiListFile(const std::string& base)
{
    std::string s = "6\nMilan\nInter\nJuventus\nHellas_Verona\nRoma\nLazio\n2\nBari\nLecce\n";
    for (int l = 2; l < kLeagueCount; ++l) s += "0\n";
    s += base + "\n/palinsesto.htm\nhref=\"/lista/\n6\n";
    // Serie A key A1234, Serie B key B55; the link runs 4 characters past the key (".htm").
    s += "-4\nA1234\n-4\nB55\n";
    for (int l = 2; l < kLeagueCount; ++l) s += "0\n---\n";
    s += "name=\"ev_\n1X2\n";
    return s;
}

inline std::string SnaiSchedulePage()
{
    return "<html><body>\n<p>Palinsesto del giorno</p>\n"
           "<a href=\"/lista/77/A1234.htm\">Serie A</a>\n"
           "<a href=\"/lista/77/B55.htm\">Serie B</a>\n"
           "<a href=\"/altro/B55.htm\">altro</a>\n</body></html>\n";
}

inline std::string SnaiLeaguePage(const std::vector<int>& ids)
{
    std::string s = "<html><body><form action=\"x\">\n";
    for (int id : ids) s += "<input type=\"checkbox\" name=\"ev_" + std::to_string(id) + "\" value=\"1\">\n";
    return s + "</form></body></html>\n";
}

inline std::string SnaiAnswerPage(const std::string& minimum, const std::string& match, const std::string& when,
                                  const std::string& odds)
{
    return "<html><body>\n<table><tr><td>Quota minima: <b>" + minimum + "</b></td></tr>\n<tr><td>" + match +
           "</td></tr>\n<tr><td>Data: " + when + "</td></tr>\n" + odds + "</table></body></html>\n";
}

inline std::string SnaiOdds(const char* o1, const char* ox, const char* o2)
{
    return std::string("<tr><td>1</td><td>") + o1 + "</td><td>X</td><td>" + ox + "</td><td>2</td><td>" + o2 +
           "</td></tr>\n";
}

// The answers of the servlet per event id of Serie A.
inline std::map<int, std::string> SnaiAnswers()
{
    return {
        {501, SnaiAnswerPage("1", "Milan-Inter", "12/03 ore 20:45)", SnaiOdds("2.10", "3.20", "3.40"))},
        {502, SnaiAnswerPage("3", "Juventus-Hellas Verona", "13/03 ore 15:00)", SnaiOdds("1.45", "4.00", "6.50"))},
        // The away team is unknown: "Data:" follows the home team.
        {503, SnaiAnswerPage("1", "Roma-Sconosciuta", "14/03 ore 18:00)", SnaiOdds("1.80", "3.30", "4.20"))},
        // Cut short after the home team.
        {504, "<html><body>Quota minima: <b>1</b> Lazio-Cag"},
    };
}

}  // namespace nettest
