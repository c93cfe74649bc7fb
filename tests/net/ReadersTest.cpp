// The page parsers of GLOBET, BETZONE, BETANDWIN and EUROBET on page texts written here (as
// the readers get them: tags stripped, '-' replaced), the EUROBET codes and double-chance
// merge, the login form encoding and the wiping of secrets.
#include <gtest/gtest.h>

#include "net/BetandwinReader.h"
#include "net/BetzoneReader.h"
#include "net/EurobetReader.h"
#include "net/GlobetReader.h"
#include "net/HtmlText.h"
#include "net/SecretText.h"

using namespace net;

namespace {

TeamList SerieA()
{
    return TeamList({"milan", "inter", "juventus", "hellas verona", "roma", "lazio"});
}

std::string Page(std::string_view html)
{
    std::string s(html);
    HtmlTagStripper stripper;
    stripper.Strip(s);
    return ReplaceDashes(s);
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) s += l;
    return s;
}

}  // namespace

TEST(GlobetParser, Cases)
{
    struct Case {
        const char* what;
        const char* page;
        const char* lines;
        std::vector<int> unmatched;
    };
    const Case cases[] = {
        {"complete", "13/04/2004 20:45 Milan-Inter 1.85 3.20 4.10 1X 1.20 12 1.30 X2 1.70",
         "-2 0 0 1 1.850000 3.200000 4.100000 1.200000 1.300000 1.700000 13/04/2004-20:45\n", {}},
        {"a missing odds value written as '-' is 0", "01/05/2004 15:00 Milan - Inter 1.85 - 4.10 1X 1.20 12 - 1.30 X2 1.70",
         "-2 0 0 1 1.850000 0.000000 4.100000 1.200000 1.300000 1.700000 01/05/2004-15:00\n", {}},
        {"a date without the markers starts nothing", "13/03/2004 20:45 Milan-Inter 1.85 3.20 4.10 1X 1.20 12 1.30 X2 1.70",
         "", {}},
        {"odds need a point and at least 1.0", "13/04/2004 20:45 Roma-Sconosciuta 2 0.90 1.00 3.10 3.30 1X 1.1 12 1.2 X2 1.3",
         "-2 0 4 -1 1.000000 3.100000 3.300000 1.100000 1.200000 1.300000 13/04/2004-20:45\n", {4}},
        {"the unknown opponent's first odds may be missing", "13/04/2004 20:45 Roma - Sconosciuta - 3.10 3.30 14/04/2004",
         "-2 0 4 -1 0.000000 3.100000 3.300000 0.000000 0.000000 0.000000 13/04/2004-20:45\n", {4}},
        {"an event open at the end is not written", "13/04/2004 20:45 Milan-Inter 1.85 3.20 4.10 1X 1.20", "", {}},
        {"a team is found once", "13/04/2004 20:45 Milan-Inter 1.85 3.20 4.10 14/04/2004 15:00 Milan-Roma 1.5 3.0 4.0 15/04/2004",
         "-2 0 0 1 1.850000 3.200000 4.100000 0.000000 0.000000 0.000000 13/04/2004-20:45\n"
         "-2 0 4 -1 1.500000 3.000000 4.000000 0.000000 0.000000 0.000000 14/04/2004-15:00\n", {4}},
    };
    for (const Case& c : cases) {
        TeamList teams = SerieA();
        const GlobetPage p = ParseLeagueOddsGlobet(Page(c.page), 0, teams);
        EXPECT_EQ(Joined(p.lines), c.lines) << c.what;
        EXPECT_EQ(p.unmatched, c.unmatched) << c.what;
    }
}

TEST(GlobetParser, DateMarkersAreData)
{
    const char* page = "12/02/2007 20:45 Milan-Inter 1.85 3.20 4.10 1X 1.20 12 1.30 X2 1.70";
    TeamList teams = SerieA();
    EXPECT_TRUE(ParseLeagueOddsGlobet(Page(page), 0, teams).lines.empty());
    teams = SerieA();
    GlobetMarkers markers;
    markers.dates = {"/2007"};
    EXPECT_EQ(ParseLeagueOddsGlobet(Page(page), 0, teams, markers).lines.size(), 1u);
}

TEST(BetzoneParser, Cases)
{
    BookmakerTeams teams;
    const auto reset = [&] {
        teams = BookmakerTeams{};
        teams.leagues[0] = SerieA();
        teams.leagues[1] = TeamList({"bari", "lazio"});
    };
    struct Case {
        const char* what;
        const char* page;
        const char* lines;
        std::vector<int> unmatchedA;
    };
    const Case cases[] = {
        {"date and time with &nbsp;", "&nbsp;17/04/2004 20:45&nbsp; Milan - Inter 1.90 3.10 4.00",
         "-2 0 0 1 1.900000 3.100000 4.000000 17/04/2004-20:45\n", {}},
        {"&nbsp; at the end of a date", "17/04/2004&nbsp; &nbsp;15:30 Roma-Lazio 2 3 4",
         "-2 0 4 5 2.000000 3.000000 4.000000 17/04/2004-15:30\n", {}},
        {"minutes not in the list", "17/04/2004 20:40 Milan - Inter 1.90 3.10 4.00", "", {}},
        {"odds of 1.0 are skipped", "17/04/2004 20:45 Milan Inter 1.0 1.90 1 3.10 4.00",
         "-2 0 0 1 1.900000 3.100000 4.000000 17/04/2004-20:45\n", {}},
        {"unknown away team", "17/04/2004 20:45 Milan - Ignota 1.90 3.10 4.00",
         "-2 0 0 -1 1.900000 3.100000 4.000000 17/04/2004-20:45\n", {0}},
        {"both names in one token", "17/04/2004 20:45 Milan/Inter 1.90 3.10 4.00",
         "-2 0 0 1 1.900000 3.100000 4.000000 17/04/2004-20:45\n", {}},
        {"a time token abandons the event", "17/04/2004 20:45 Milan - Inter 1.90 21:00 Roma - Juventus 2.1 3.2 3.3",
         "-2 0 4 2 2.100000 3.200000 3.300000 17/04/2004-21:00\n", {}},
        {"no time, no event", "17/04/2004 Milan - Inter 1.90 3.10 4.00", "", {}},
        {"default date", "20:45 Roma - Lazio 2.1 3.2 3.3", "-2 0 4 5 2.100000 3.200000 3.300000 gg/mm/aaaa-20:45\n", {}},
    };
    for (const Case& c : cases) {
        reset();
        const BetzonePage p = ParseBetzonePage(Page(c.page), teams);
        EXPECT_EQ(Joined(p.lines), c.lines) << c.what;
        EXPECT_EQ(p.unmatched[0], c.unmatchedA) << c.what;
    }
    // Lazio, in two lists, goes to Serie A; Bari then is not its opponent.
    reset();
    const BetzonePage p = ParseBetzonePage(Page("17/04/2004 20:45 Lazio - Bari 2.1 3.2 3.3"), teams);
    EXPECT_EQ(Joined(p.lines), "-2 0 5 -1 2.100000 3.200000 3.300000 17/04/2004-20:45\n");
}

TEST(BetandwinParser, Cases)
{
    const std::string head = "01.01.2004 02.01.2004 ";
    struct Case {
        const char* what;
        std::string page;
        const char* lines;
        std::vector<int> unmatched;
    };
    const Case cases[] = {
        {"one date token only", "17.04.2004 15:00 Milan - Inter 1.90 3.10 4.00 1.25 1.35", "", {}},
        {"the first two dates are passed over", head + "17.04.2004 15:00 Milan - Inter 1.90 3.10 4.00 1.25 1.35",
         "-2 0 0 1 1.900000 3.100000 4.000000 1.250000 0.0 1.350000 17.04.2004-15:00\n", {}},
        {"three odds then the next date", head + "17.04.2004 15:00 Milan - Inter 1.90 3.10 4.00 18.04.2004",
         "-2 0 0 1 1.900000 3.100000 4.000000 0.0 0.0 0.0 17.04.2004-15:00\n", {}},
        {"no odds, then the next date", head + "17.04.2004 15:00 Milan - Inter 18.04.2004",
         "-2 0 0 1 0.0 0.0 0.0 0.0 0.0 0.0 17.04.2004-15:00\n", {0, 1}},
        {"unknown opponent, then the next date", head + "17.04.2004 15:00 Milan - Ignota 18.04.2004",
         "-2 0 0 -1 0.0 0.0 0.0 0.0 0.0 0.0 17.04.2004-15:00\n", {0}},
        {"odds without a point are not odds", head + "17.04.2004 15:00 Milan - Inter 2 1.90 3 3.10",
         "-2 0 0 1 1.900000 3.100000 0.0 0.0 0.0 0.0 17.04.2004-15:00\n", {}},
        {"the time is needed before the teams", head + "17.04.2004 Milan - Inter 1.90 3.10 4.00 1.2 1.3", "", {}},
        {"open at the end with four odds", head + "17.04.2004 15:00 Milan - Inter 1.90 3.10 4.00 1.25",
         "-2 0 0 1 1.900000 3.100000 4.000000 1.250000 0.0 0.0 17.04.2004-15:00\n", {}},
        {"open at the end without odds", head + "17.04.2004 15:00 Milan - Inter", "", {0, 1}},
        {"open at the end without an opponent", head + "17.04.2004 15:00 Milan - Ignota", "", {0}},
        {"a complete event needs a new date", head + "17.04.2004 15:00 Milan - Inter 1.9 3.1 4.0 1.2 1.3 Roma Lazio 2.0",
         "-2 0 0 1 1.900000 3.100000 4.000000 1.200000 0.0 1.300000 17.04.2004-15:00\n", {}},
        {"a two-word home team goes on after both words",
         head + "17.04.2004 15:00 Hellas Verona - Roma 1.9 3.1 4.0 1.2 1.3",
         "-2 0 3 4 1.900000 3.100000 4.000000 1.200000 0.0 1.300000 17.04.2004-15:00\n", {}},
    };
    for (const Case& c : cases) {
        TeamList teams = SerieA();
        const BetandwinPage p = ParseLeagueOddsBetandwin(Page(c.page), 0, teams);
        EXPECT_EQ(Joined(p.lines), c.lines) << c.what;
        EXPECT_EQ(p.unmatched, c.unmatched) << c.what;
    }
}

TEST(EurobetParser, Cases)
{
    struct Case {
        const char* what;
        const char* page;
        const char* lines;
        std::vector<int> unmatched;
    };
    const Case cases[] = {
        {"complete", "Milan - Inter 12.04 20:45 1.85 3.20 4.10", "-2 0 1 1.850000 3.200000 4.100000 12.04.20:45\n", {}},
        {"missing odds", "Milan - Inter 3.05 20:45 - 3.20 -", "-2 0 1 0.000000 3.200000 0.000000 3.05.20:45\n", {}},
        {"1860 is no odds", "Milan - Inter 9.05 20:45 1860 1.85 3.20 1859.5",
         "-2 0 1 1.850000 3.200000 1859.500000 9.05.20:45\n", {}},
        {"a day not in the list", "Milan - Inter 5.04 20:45 1.85 3.20 4.10", "", {}},
        {"unknown opponent", "Roma - Ignota 10.04 18:00 1.5 3.5 5.5", "-2 4 -1 1.500000 3.500000 5.500000 10.04.18:00\n", {4}},
        {"unfinished at the end", "Milan - Inter 12.04 20:45 1.85 3.20", "", {}},
        {"three events at most (half of six teams)",
         "Milan - Inter 12.04 20:45 1 2 3 Roma - Lazio 12.04 20:45 1 2 3 Juventus - Hellas Verona 12.04 20:45 1 2 3 "
         "Hellas - Juventus 12.04 20:45 1 2 3",
         "-2 0 1 1.000000 2.000000 3.000000 12.04.20:45\n-2 4 5 1.000000 2.000000 3.000000 12.04.20:45\n"
         "-2 2 3 1.000000 2.000000 3.000000 12.04.20:45\n", {}},
        {"two-word home team", "Hellas Verona - Roma 1.05 14:30 2 3 4", "-2 3 4 2.000000 3.000000 4.000000 1.05.14:30\n", {}},
    };
    for (const Case& c : cases) {
        TeamList teams = SerieA();
        const EurobetPage p = ParseEurobetPage(Page(c.page), teams);
        EXPECT_EQ(Joined(p.lines), c.lines) << c.what;
        EXPECT_EQ(p.unmatched, c.unmatched) << c.what;
    }
}

TEST(EurobetCodes, RequestCodesListsAndPages)
{
    EXPECT_EQ(EurobetRequestCode(false, 5), "0005");
    EXPECT_EQ(EurobetRequestCode(true, 12), "1012");
    const std::pair<int, const char*> paths[] = {
        {0, "/Squadre/SqA-E60301.txt"}, {1, "/Squadre/SqB-E60301.txt"},   {2, ""},
        {3, ""},                         {4, "/Squadre/SqAU-E60301.txt"}, {14, "/Squadre/SqCH-E7040.txt"},
        {18, "/Squadre/SqRU-E60301.txt"}, {19, ""},                       {95, "/Squadre/SqC1-E60301.txt"},
        {96, "/Squadre/SqC1-E60301.txt"}, {99, "/Squadre/SqC2-E60301.txt"}, {-1, ""}};
    for (const auto& [code, path] : paths) EXPECT_EQ(EurobetListPath(code), path) << code;
    EXPECT_EQ(EurobetLeagueOfCode(96), 2);
    EXPECT_EQ(EurobetLeagueOfCode(97), 3);
    EXPECT_EQ(EurobetLeagueOfCode(7), 7);

    EurobetList list;
    std::string error;
    ASSERT_TRUE(ParseEurobetList("2\nPro_Patria\nNovara\na\nadc\nb\nbdc\nc\ncdc\n", list, error));
    EXPECT_EQ(list.teams.Name(0), "pro patria");
    const std::tuple<bool, int, const char*> pages[] = {{false, 97, "a"}, {true, 97, "adc"}, {false, 98, "b"},
                                                        {true, 96, "bdc"}, {false, 99, "c"}, {true, 99, "cdc"},
                                                        {false, 5, "a"}};
    for (const auto& [dc, code, want] : pages) {
        std::string address;
        ASSERT_TRUE(EurobetPageAddress(list, dc, code, address));
        EXPECT_EQ(address, want);
    }
    ASSERT_TRUE(ParseEurobetList("1\nX\na\n", list, error));
    std::string address;
    EXPECT_FALSE(EurobetPageAddress(list, true, 5, address));
    EXPECT_FALSE(ParseEurobetList("3\nX\n", list, error));
}

TEST(EurobetMerge, DoubleChancesJoinTheirHomeTeamsRow)
{
    std::vector<EventoScaricato> rows = {{4, 0, 1, {2, 3, 4, 0, 0, 0}, "a"}, {4, 2, 3, {1.5f, 3, 5, 0, 0, 0}, "b"}};
    const std::vector<EventoScaricato> dc = {{4, 2, -1, {0, 0, 0, 1.1f, 1.2f, 1.3f}, "x"},
                                             {4, 5, 4, {0, 0, 0, 1.4f, 1.5f, 1.6f}, "c"}};
    MergeEurobetDoubleChance(rows, dc);
    const std::vector<EventoScaricato> want = {{4, 0, 1, {2, 3, 4, 0, 0, 0}, "a"},
                                               {4, 2, 3, {1.5f, 3, 5, 1.1f, 1.2f, 1.3f}, "b"},
                                               {4, 5, 4, {0, 0, 0, 1.4f, 1.5f, 1.6f}, "c"}};
    EXPECT_EQ(rows, want);
}

TEST(GlobetLogin, PercentEncodingAndSecrets)
{
    EXPECT_EQ(PercentEncode("Mario.Rossi_1-~"), "Mario.Rossi_1-~");
    EXPECT_EQ(PercentEncode("a b&c=d%e+f/\xe8"), "a%20b%26c%3Dd%25e%2Bf%2F%E8");
    EXPECT_EQ(PercentEncode(std::string("\0\r\n", 3)), "%00%0D%0A");

    SecretText s("parola segreta");
    const char* data = s.View().data();
    const std::size_t size = s.View().size();
    s.Wipe();
    EXPECT_TRUE(s.Empty());
    // The same buffer, overwritten.
    EXPECT_EQ(std::string(data, size), std::string(size, '\0'));

    std::string t = "altra";
    WipeText(t);
    EXPECT_TRUE(t.empty());
}

TEST(ListFiles, GlobetBetzoneBetandwin)
{
    std::string groups = "1\nMilan\n";
    for (int l = 1; l < kLeagueCount; ++l) groups += "0\n";
    std::string pages;
    for (int l = 0; l < kLeagueCount; ++l) pages += "p" + std::to_string(l) + "\n";

    BookmakerTeams teams;
    std::string error;
    GlobetListValues g;
    ASSERT_TRUE(ParseGlobetList(groups + "http://b/\n" + pages + "https://l/in\nu=\n&p=\nhttp://b/out\n",
                                std::string(kLeagueCount, '1'), teams, g, error));
    EXPECT_EQ(g.pages[18], "p18");
    EXPECT_EQ(g.loginAddress, "https://l/in");
    EXPECT_EQ(g.loginFormMiddle, "&p=");
    EXPECT_EQ(g.logoutAddress, "http://b/out");
    EXPECT_FALSE(ParseGlobetList(groups + "http://b/\n" + pages + "https://l/in\n", "1", teams, g, error));

    std::string address;
    ASSERT_TRUE(ParseBetzoneList(groups + "http://z/tutte\n", std::string(kLeagueCount, '0'), teams, address, error));
    EXPECT_EQ(address, "http://z/tutte");
    EXPECT_EQ(teams.leagues[0].size(), 0u);

    BetandwinListValues w;
    ASSERT_TRUE(ParseBetandwinList(groups + "http://w/\n" + pages, "1", teams, w, error));
    EXPECT_EQ(w.baseAddress, "http://w/");
    EXPECT_EQ(w.pages[0], "p0");
    EXPECT_EQ(teams.leagues[0].Name(0), "milan");
}
