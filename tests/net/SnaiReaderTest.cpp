// The SNAI readers on texts: the list file values, the league links cut from the schedule page,
// the form ids of a league page, the form body and the answer parser.
#include <gtest/gtest.h>

#include "SnaiFixture.h"
#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/SnaiReader.h"

using namespace net;
using namespace nettest;

namespace {

const std::string kAll(kLeagueCount, '1');

struct Parsed {
    BookmakerTeams teams;
    SnaiListValues values;
};

Parsed ParseList(const std::string& included = kAll)
{
    Parsed p;
    std::string error;
    EXPECT_TRUE(ParseSnaiList(SnaiListFile("http://127.0.0.1:9"), included, p.teams, p.values, error)) << error;
    return p;
}

// The answer as the reader parses it: one page's tags stripped, '-' replaced.
std::string AnswerText(std::string page)
{
    HtmlTagStripper stripper;
    stripper.Strip(page);
    return ReplaceDashes(page);
}

}  // namespace

TEST(SnaiList, Values)
{
    const Parsed p = ParseList("0100000000000000000");
    EXPECT_EQ(p.values.baseAddress, "http://127.0.0.1:9");
    EXPECT_EQ(p.values.schedulePage, "/palinsesto.htm");
    EXPECT_EQ(p.values.linkMarker, "href=\"/lista/");
    EXPECT_EQ(p.values.linkOffset, 6);
    EXPECT_EQ(p.values.linkTrim[0], -4);
    EXPECT_EQ(p.values.leagueLinks[0], "---");  // not included
    EXPECT_EQ(p.values.leagueLinks[1], "B55");
    EXPECT_EQ(p.values.leagueLinks[2], "---");
    EXPECT_EQ(p.values.manifestazioni[0], 1234);
    EXPECT_EQ(p.values.manifestazioni[1], 55);
    EXPECT_EQ(p.values.formIdMarker, "name=\"ev_");
    EXPECT_EQ(p.values.betFormValue, "1X2");
    EXPECT_EQ(p.teams.leagues[0].size(), 0u);
    EXPECT_EQ(p.teams.leagues[1].size(), 2u);

    BookmakerTeams t;
    SnaiListValues v;
    std::string error;
    const std::string full = SnaiListFile("b");
    EXPECT_FALSE(ParseSnaiList(full.substr(0, full.size() - 4), kAll, t, v, error));
}

TEST(SnaiSchedule, LinksAndScheduleNumber)
{
    Parsed p = ParseList();
    std::vector<std::string> log;
    EXPECT_EQ(ReadSnaiSchedule(SnaiSchedulePage(), p.values, log), 77);
    EXPECT_EQ(p.values.leagueLinks[0], "/lista/77/A1234.htm");
    EXPECT_EQ(p.values.leagueLinks[1], "/lista/77/B55.htm");
    EXPECT_TRUE(log.empty());

    // A page without the links leaves the keys (the league page is then asked for at the key).
    Parsed q = ParseList();
    EXPECT_EQ(ReadSnaiSchedule("<html>nulla</html>", q.values, log), -1);
    EXPECT_EQ(q.values.leagueLinks[0], "A1234");
}

TEST(SnaiSchedule, CutsOutsideTheTokenSkipTheLeague)
{
    struct Case {
        const char* name;
        int offset;
        int trim;
    } cases[] = {
        {"link would start before the token", -10, -4},
        {"link would end past the token", 6, -400},
        {"link would end before it starts", 6, 30},
    };
    for (const auto& c : cases) {
        Parsed p = ParseList();
        p.values.linkOffset = c.offset;
        p.values.linkTrim[0] = c.trim;
        std::vector<std::string> log;
        ReadSnaiSchedule(SnaiSchedulePage(), p.values, log);
        EXPECT_EQ(p.values.leagueLinks[0], "---") << c.name;
        // The offset is the same for every league: then Serie B is skipped too.
        ASSERT_EQ(log.size(), c.offset == 6 ? 1u : 2u) << c.name;
        EXPECT_EQ(log[0], "Collegamento del campionato di Serie A non valido: campionato saltato.") << c.name;
        EXPECT_EQ(p.values.leagueLinks[1], c.offset == 6 ? "/lista/77/B55.htm" : "---") << c.name;
    }
}

TEST(SnaiLeaguePage, FormIds)
{
    EXPECT_EQ(ReadSnaiLeaguePage(SnaiLeaguePage({501, 502, 7}), "name=\"ev_"), (std::vector<int>{501, 502, 7}));
    EXPECT_TRUE(ReadSnaiLeaguePage("<html>404 pagina assente</html>", "name=\"ev_").empty());
    // Bounded however many tokens hold the marker.
    std::string many;
    for (int i = 0; i < 2000; ++i) many += "id=" + std::to_string(i) + " ";
    EXPECT_EQ(ReadSnaiLeaguePage(many, "id=").size(), kMaxSnaiEventIds);
}

TEST(SnaiForm, Body)
{
    EXPECT_EQ(SnaiFormBody(77, 1234, 4, 501, "1X2"),
              "palinsesto=77&manifestazione=1234&tot_avvenimenti=4&vai=501&scommessa_501=1X2");
}

TEST(SnaiAnswer, EventsOfOneDownload)
{
    Parsed p = ParseList();
    TeamList& serieA = p.teams.leagues[0];
    const auto answers = SnaiAnswers();
    struct Want {
        int id;
        std::string line;
        std::string page;
    } wants[] = {
        {501, "-2 0 0 1 2.100000 3.200000 3.400000 (12/03-20:45)\n", "Serie A-milan"},
        {502, "-2 0 2 3 1.450000 4.000000 6.500000 (13/03-15:00).(Min.Tripla)\n", "Serie A-juventus"},
        {503, "-2 0 4 -1 1.800000 3.300000 4.200000 (14/03-18:00)\n", "Serie A-roma"},
        {504, "-2 0 5 -1 0.000000 0.000000 0.000000 (gg/mm-hh:mm)\n", "Serie A-lazio"},
    };
    for (const auto& w : wants) {
        const SnaiAnswer a = ParseSnaiAnswer(AnswerText(answers.at(w.id)), 0, serieA);
        EXPECT_TRUE(a.found) << w.id;
        EXPECT_EQ(a.lines, std::vector<std::string>{w.line}) << w.id;
        EXPECT_EQ(a.pageNames, std::vector<std::string>{w.page}) << w.id;
    }
    // The same answer again: its teams were found once already.
    const SnaiAnswer again = ParseSnaiAnswer(AnswerText(answers.at(501)), 0, serieA);
    EXPECT_FALSE(again.found);
    EXPECT_TRUE(again.lines.empty());
}

TEST(SnaiAnswer, Rules)
{
    struct Case {
        const char* name;
        std::string page;
        std::vector<std::string> lines;
    } cases[] = {
        {"odds of exactly 1.0 are passed over",
         SnaiAnswerPage("1", "Milan-Inter", "12/03 ore 20:45)", SnaiOdds("1.00", "3.20", "3.40")),
         {"-2 0 0 1 3.200000 3.400000 0.000000 (12/03-20:45)\n"}},
        {"home team of two tokens",
         SnaiAnswerPage("1", "Hellas Verona-Milan", "12/03 ore 20:45)", SnaiOdds("2.10", "3.20", "3.40")),
         {"-2 0 3 0 2.100000 3.200000 3.400000 (12/03-20:45)\n"}},
        {"two events in one answer",
         SnaiAnswerPage("1", "Milan-Inter", "1/1 ore 1:1)", SnaiOdds("2", "3", "4")) +
             SnaiAnswerPage("1", "Roma-Lazio", "2/2 ore 2:2)", SnaiOdds("5", "6", "7")),
         {"-2 0 0 1 2.000000 3.000000 4.000000 (1/1-1:1)\n", "-2 0 4 5 5.000000 6.000000 7.000000 (2/2-2:2)\n"}},
        {"no minimum, no event", "<p>Milan-Inter Data: 1/1 ore 1:1) 1 2 X 3 2 4</p>", {}},
        {"no team of the list", SnaiAnswerPage("1", "Bari-Lecce", "1/1 ore 1:1)", SnaiOdds("2", "3", "4")), {}},
        {"binary and empty", std::string("\0\xff\x01<<<>>>minima: --", 19), {}},
    };
    for (const auto& c : cases) {
        Parsed p = ParseList();
        const SnaiAnswer a = ParseSnaiAnswer(AnswerText(c.page), 0, p.teams.leagues[0]);
        EXPECT_EQ(a.lines, c.lines) << c.name;
        EXPECT_EQ(a.found, !c.lines.empty()) << c.name;
    }
}

TEST(SnaiAnswer, LinesReadBackAsEvents)
{
    Parsed p = ParseList();
    std::string text;
    for (const auto& [id, page] : SnaiAnswers())
        for (const auto& l : ParseSnaiAnswer(AnswerText(page), 0, p.teams.leagues[0]).lines) text += l;
    TeamCounts counts;
    counts.fill(0);
    counts[0] = 6;
    const auto r = ReadEventsText(text + Trailer({}), EventLineLayout::ThreeOdds, counts);
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(r.events[0].Incomplete());
    EXPECT_FALSE(r.events[1].Incomplete());
    EXPECT_TRUE(r.events[2].Incomplete());
    EXPECT_TRUE(r.events[3].Incomplete());
    EXPECT_EQ(r.events[1].date, "(13/03-15:00).(Min.Tripla)");
}
