// The events file: what the page readers write is what the worker reads back, and the reading
// rules on damaged and hostile files.
#include <gtest/gtest.h>

#include <sstream>

#include "net/EventsFile.h"

using namespace net;

namespace {

TeamCounts Counts(int n)
{
    TeamCounts c;
    c.fill(n);
    return c;
}

EventoScaricato Ev(int league, int home, int away, std::array<float, 6> odds, std::string date)
{
    EventoScaricato e;
    e.league = league;
    e.home = home;
    e.away = away;
    e.odds = odds;
    e.date = std::move(date);
    return e;
}

}  // namespace

TEST(EventsFile, WrittenLinesReadBack)
{
    std::array<std::vector<int>, kLeagueCount> unmatched;
    unmatched[2] = {4, 7};
    const std::string text = ThreeOddsLine(0, 1, 2, 2.1, 3.2, 3.4, "(12/03-20:45)") +
                             ThreeOddsLine(18, 3, -1, 0, 0, 0, "(gg/mm-hh:mm)") + Trailer(unmatched);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "-2 0 1 2 2.100000 3.200000 3.400000 (12/03-20:45)\n");
    std::string trailer = " -3\n0\n0\n2\n4\n7\n";
    for (int l = 3; l < kLeagueCount; ++l) trailer += "0\n";
    EXPECT_TRUE(text.ends_with(trailer + "\n"));

    std::istringstream in(text);
    const EventsFileReading r = ReadEventsFile(in, EventLineLayout::ThreeOdds, Counts(20));
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0], Ev(0, 1, 2, {2.1f, 3.2f, 3.4f, 0, 0, 0}, "(12/03-20:45)"));
    EXPECT_FALSE(r.events[0].Incomplete());
    EXPECT_TRUE(r.events[1].Incomplete());
    EXPECT_TRUE(r.log.empty());
}

TEST(EventsFile, SixOddsAndEurobetLayouts)
{
    const std::string six = SixOddsLine(3, 0, 1, {1.5, 3.0, 6.0, 1.1, 0, 2.0}, "05/03");
    EXPECT_EQ(six, "-2 3 0 1 1.500000 3.000000 6.000000 1.100000 0.000000 2.000000 05/03\n");
    auto r = ReadEventsText(six, EventLineLayout::SixOdds, Counts(2));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].odds, (std::array<float, 6>{1.5f, 3.0f, 6.0f, 1.1f, 0.0f, 2.0f}));

    // "0.0" for 12: not quoted.
    r = ReadEventsText("-2 3 0 1 1.5 3 6 1.1 0.0 2 d\n", EventLineLayout::SixOdds, Counts(2));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].odds[4], 0.0f);

    const std::string eu = EurobetLine(4, 5, 1.3, 1.2, 1.9, "x") + EurobetTrailer({95, 3});
    EXPECT_EQ(eu, "-2 4 5 1.300000 1.200000 1.900000 x\n-3\n2\n95\n3\n");
    r = ReadEventsText(eu, EventLineLayout::Eurobet, Counts(6), 11, true);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], Ev(11, 4, 5, {0, 0, 0, 1.3f, 1.2f, 1.9f}, "x"));
    r = ReadEventsText(eu, EventLineLayout::Eurobet, Counts(6), 11, false);
    EXPECT_EQ(r.events[0].odds, (std::array<float, 6>{1.3f, 1.2f, 1.9f, 0, 0, 0}));
}

TEST(EventsFile, ReadingRules)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t events;
        std::vector<std::string> log;
    } cases[] = {
        {"only an error block", "-1\nSpiacenti, il servizio attualmente non e' attivo (200)\n", 0,
         {"Spiacenti, il servizio attualmente non e' attivo (200)"}},
        {"error block lines joined", "-1\nuno\r\ndue\ntre\n", 0, {"unoduetre"}},
        {"error block after events", "-2 0 0 1 2 3 4 d\n-1\nfine\n", 1, {"fine"}},
        {"no trailer, blank lines", "\n-2 0 0 1 2 3 4 d\n\n\r\n-2 0 1 0 2 3 4 d\n", 2, {}},
        {"trailer ends the reading", "-2 0 0 1 2 3 4 d\n -3\n0\n-2 0 1 0 2 3 4 d\n", 1, {}},
        {"other code", "-2 0 0 1 2 3 4 d\n7 0 0\n-2 0 1 0 2 3 4 d\n", 1, {kUnreadableEventsText}},
        {"no number", "ciao\n", 0, {kUnreadableEventsText}},
        {"league out of range", "-2 19 0 1 2 3 4 d\n", 0, {kUnreadableEventsText}},
        {"negative league", "-2 -1 0 1 2 3 4 d\n", 0, {kUnreadableEventsText}},
        {"home beyond the team list", "-2 0 5 1 2 3 4 d\n", 0, {kUnreadableEventsText}},
        {"away -2", "-2 0 1 -2 2 3 4 d\n", 0, {kUnreadableEventsText}},
        {"missing odds", "-2 0 1 2 3\n", 0, {kUnreadableEventsText}},
        {"negative odds", "-2 0 1 2 -3 2 2 d\n", 0, {kUnreadableEventsText}},
        {"odds not a number", "-2 0 1 2 inf 2 2 d\n", 0, {kUnreadableEventsText}},
        {"huge integer", "-2 0 99999999999999999999 2 3 2 2 d\n", 0, {kUnreadableEventsText}},
        {"line too long", "-2 0 0 1 2 3 4 " + std::string(5000, 'd') + "\n", 0, {kUnreadableEventsText}},
    };
    for (const auto& c : cases) {
        const auto r = ReadEventsText(c.text, EventLineLayout::ThreeOdds, Counts(5));
        EXPECT_EQ(r.events.size(), c.events) << c.name;
        EXPECT_EQ(r.log, c.log) << c.name;
    }
}

TEST(EventsFile, DateTextIsOneBoundedWord)
{
    auto r = ReadEventsText("-2 0 0 1 2 3 4 sabato 12 marzo\n", EventLineLayout::ThreeOdds, Counts(5));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].date, "sabato");
    r = ReadEventsText("-2 0 0 1 2 3 4 " + std::string(300, 'z') + "\n", EventLineLayout::ThreeOdds, Counts(5));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].date, std::string(kMaxEventDateLength, 'z'));
    // The writer keeps the date one token, too.
    EXPECT_EQ(ThreeOddsLine(0, 0, 1, 2, 3, 4, "a b"), "-2 0 0 1 2.000000 3.000000 4.000000 a\n");
}

TEST(EventsFile, UncheckedLeagueTeamsAndManyEvents)
{
    TeamCounts c = Counts(-1);
    std::string text;
    for (int i = 0; i < 500; ++i) text += ThreeOddsLine(i % kLeagueCount, i, i + 1, 1.5, 3, 4, "d");
    const auto r = ReadEventsText(text, EventLineLayout::ThreeOdds, c);
    EXPECT_EQ(r.events.size(), 500u);
    EXPECT_TRUE(r.log.empty());
}

TEST(EventsFile, StreamIsReadUpToItsBound)
{
    std::string text = ThreeOddsLine(0, 0, 1, 2, 3, 4, "primo");
    text += std::string(kMaxEventsFileBytes, '\n');
    text += ThreeOddsLine(0, 1, 0, 2, 3, 4, "oltre");
    std::istringstream in(text);
    const auto r = ReadEventsFile(in, EventLineLayout::ThreeOdds, Counts(5));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].date, "primo");
}
