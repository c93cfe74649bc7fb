#pragma once
// The pages of the GLOBET, BETZONE, BETANDWIN and EUROBET tests, written after what each reader
// relies on (the date and time markers, the team names, the odds and their order), and their
// list files, whose addresses point back at the test server.

#include <string>

#include "leaguedata/LeagueTables.h"

namespace nettest {

// Serie A as every list file gives it: six names, one of two words.
inline const char* const kSerieANames = "6\nMilan\nInter\nJuventus\nHellas_Verona\nRoma\nLazio\n";

// 19 groups: Serie A, then `serieB` for Serie B, then empty leagues.
inline std::string ListGroups(const std::string& serieB = "0\n")
{
    std::string s = std::string(kSerieANames) + serieB;
    for (int l = 2; l < kLeagueCount; ++l) s += "0\n";
    return s;
}

// ---- GLOBET ------------------------------------------------------------------------------

// Serie A and Serie B have pages; the login goes to `loginBase` (the secure server).
inline std::string GlobetListFile(const std::string& base, const std::string& loginBase)
{
    std::string s = ListGroups("2\nBari\nLecce\n") + base + "/globet/\nserieA.htm\nserieB.htm\n";
    for (int l = 2; l < kLeagueCount; ++l) s += "---\n";
    s += loginBase + "/login\nazione=entra&utente=\n&parola=\n" + base + "/globet/esci.htm\n";
    return s;
}

// A league page: a complete event with the double chances; one whose away team is unknown and
// whose double chances are missing (the next date comes first); one of a two-word team; and one
// whose away team was already found (so unknown here), open at the end of the page (not
// written).
inline std::string GlobetSerieAPage()
{
    return "<html><body><table>\n"
           "<tr><td>13/04/2004</td><td>20:45</td><td>Milan-Inter</td><td>1.85</td><td>3.20</td><td>4.10</td></tr>\n"
           "<tr><td>1X</td><td>1.20</td><td>12</td><td>1.30</td><td>X2</td><td>1.70</td></tr>\n"
           "<tr><td>14/04/2004</td><td>15:00</td><td>Juventus-Sconosciuta</td><td>1.50</td><td>-</td>"
           "<td>5.00</td></tr>\n"
           "<tr><td>15/04/2004</td><td>18:00</td><td>Hellas Verona-Roma</td><td>2.10</td><td>3.00</td>"
           "<td>3.30</td></tr>\n"
           "<tr><td>1X</td><td>1.25</td><td>12</td><td>1.35</td><td>X2</td><td>1.60</td></tr>\n"
           "<tr><td>16/04/2004</td><td>21:00</td><td>Lazio-Milan</td><td>2.00</td><td>3.10</td><td>3.60</td></tr>\n"
           "</table></body></html>\n";
}
// The customer area shows Serie B's odds only after the login.
inline std::string GlobetSerieBPage(bool loggedIn)
{
    if (!loggedIn) return "<html><body>Quote riservate ai clienti registrati</body></html>\n";
    return "<html><body>17/04/2004 16:00 Bari-Lecce 2.00 3.00 3.50 1X 1.20 12 1.30 X2 1.60</body></html>\n";
}

// ---- BETZONE -----------------------------------------------------------------------------

inline std::string BetzoneListFile(const std::string& base)
{
    // Lazio is in the lists of Serie A and Serie B: it belongs to Serie A.
    return ListGroups("3\nBari\nLecce\nLazio\n") + base + "/betzone/tutte.asp\n";
}

inline std::string BetzonePage()
{
    return "<html><body><table>\n"
           "<tr><td colspan=\"5\">Sabato 17/04/2004&nbsp;</td></tr>\n"
           "<tr><td>&nbsp;15:00</td><td>Milan - Inter</td><td>1.90</td><td>3.10</td><td>4.00</td></tr>\n"
           "<tr><td>20:45</td><td>Juventus - Sconosciuta</td><td>1.00</td><td>2.50</td><td>3.20</td>"
           "<td>2.80</td></tr>\n"
           "<tr><td>20:47</td><td>Roma - Lazio</td><td>1.50</td><td>3.00</td><td>4.00</td></tr>\n"
           "<tr><td colspan=\"5\">&nbsp;18/04/2004</td></tr>\n"
           "<tr><td>18:30</td><td>Hellas Verona - Roma</td><td>1.00</td><td>1.70</td><td>3.40</td>"
           "<td>5.00</td></tr>\n"
           "<tr><td>19:00</td><td>Lazio - Bari</td><td>2.00</td><td>3.00</td><td>3.50</td></tr>\n"
           "<tr><td>19:15</td><td>Lecce - Bari</td><td>2</td><td>3</td><td>4</td></tr>\n"
           "</table></body></html>\n";
}

// ---- BETANDWIN ---------------------------------------------------------------------------

inline std::string BetandwinListFile(const std::string& base)
{
    std::string s = ListGroups("2\nBari\nLecce\n") + base + "/baw/\nserie_a.html\nmissing.html\n";
    for (int l = 2; l < kLeagueCount; ++l) s += "---\n";
    return s;
}

// The first two dates of the page are passed over; events with five, three, no odds, and one
// cut short at the end.
inline std::string BetandwinPage()
{
    return "<html><body><p>Quote aggiornate al 15.04.2004 ore 10:00</p><p>Calendario dal 17.04.2004</p>\n"
           "<table>\n"
           "<tr><td>17.04.2004</td><td>15:00</td><td>Milan - Inter</td><td>1.90</td><td>3.10</td><td>4.00</td>"
           "<td>1.25</td><td>1.35</td></tr>\n"
           "<tr><td>17.04.2004</td><td>18:00</td><td>Juventus - Sconosciuta</td><td>1.50</td><td>3.80</td>"
           "<td>6.00</td></tr>\n"
           "<tr><td>18.04.2004</td><td>20:45</td><td>Roma - Lazio</td></tr>\n"
           "<tr><td>18.04.2004</td><td>20:45</td><td>Hellas Verona - Bari</td><td>2</td><td>3.10</td></tr>\n"
           "</table></body></html>\n";
}

// ---- EUROBET -----------------------------------------------------------------------------

// A plain league's list file: one group, then the 1-X-2 and the double-chance page.
inline std::string EurobetListFile(const std::string& base, const std::string& names, const std::string& pages)
{
    std::string s = names;
    std::size_t p = 0;
    while (p < pages.size()) {
        const std::size_t e = pages.find(' ', p);
        s += base + pages.substr(p, e == std::string::npos ? std::string::npos : e - p) + "\n";
        if (e == std::string::npos) break;
        p = e + 1;
    }
    return s;
}

inline std::string EurobetSerieA12()
{
    return "<html><body><table>\n"
           "<tr><td>Milan - Inter</td><td>12.04</td><td>20:45</td><td>1.85</td><td>3.20</td><td>4.10</td></tr>\n"
           "<tr><td>Juventus - Sconosciuta</td><td>11.04</td><td>15:00</td><td>1.50</td><td>-</td>"
           "<td>5.00</td></tr>\n"
           "<tr><td>Roma - Lazio</td><td>5.04</td><td>15:00</td><td>1.60</td><td>3.40</td><td>5.50</td></tr>\n"
           "</table></body></html>\n";
}
inline std::string EurobetSerieADc()
{
    return "<html><body><table>\n"
           "<tr><td>Milan - Inter</td><td>12.04</td><td>20:45</td><td>1.20</td><td>1.30</td><td>1.70</td></tr>\n"
           "<tr><td>Hellas Verona - Roma</td><td>10.04</td><td>18:00</td><td>1.40</td><td>1.25</td><td>1.50</td></tr>\n"
           "</table></body></html>\n";
}
// A group page of Serie C2: one event, known teams.
inline std::string EurobetGroupPage(const std::string& home, const std::string& away, const char* odds)
{
    return "<html><body>" + home + " - " + away + " 2.05 16:00 " + odds + "</body></html>\n";
}

}  // namespace nettest
