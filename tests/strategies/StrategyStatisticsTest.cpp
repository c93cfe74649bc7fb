/*
 * Checks how a strategy's plays are valued against a week's results, and how those values become
 * counters, window texts and an HTML report. ThreeRuleStrategy and Week supply shared input: legs
 * stand in rule order, and plays name rules by index. The tests follow the data outwards, from
 * ValuePlays for one week, through AddWeek and Finish over several, to ComputeStrategyStatistics,
 * which rebuilds archived weeks and asks a callback for the legs. Finish comes after the last
 * AddWeek and before the counters are read. The report test compares its output with a golden
 * file.
 */
#include "leaguedata/AtomicFile.h"
#include "strategies/Fixtures.h"
#include "strategies/StrategyStatistics.h"
#include "strategies/WeeklyExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace {

PronosticoScommessa Leg(const std::string& home, const std::string& away, const std::string& prediction, float odds) {
    PronosticoScommessa l;
    l.home = home;
    l.away = away;
    l.prediction = prediction;
    l.odds = odds;
    return l;
}

// Plays hold indexes into rules, so {{0, 2}, {1}} is a double on rules 0 and 2 and a single on
// rule 1. Later tests depend on the values: the markup characters in the name must come out
// escaped in the report, and the limit 1.105 must print as +11%.
CStrategiaDesc ThreeRuleStrategy() {
    CStrategiaDesc s;
    s.number = 11;
    s.name = "Tris <prova> & 5%";
    s.description = "Due giocate";
    s.rules.resize(3);
    for (RegolaEvento& r : s.rules) {
        r.includedLeagues.fill(1);
        r.minEquity = 0.95f;
        r.maxEquity = 1.105f;
        r.minOdds = 1.5f;
        r.maxOdds = 3.0f;
        r.maxProb1 = 1;
        r.maxProbX = 0.35f;
        r.maxProb2 = 0.3f;
        r.minProb1 = 0.45f;
    }
    // Rule 1 drops league 18 while rules 0 and 2 keep it: its own text lists 18 leagues, yet the
    // strategy mask stays full.
    s.rules[1].includedLeagues[18] = 0;
    s.rules[2].predictionType = 12;
    s.rules[2].computedDoubleChances = 1;
    s.rules[2].minDoubleChanceProb = 0.8f;
    s.plays = {{0, 2}, {1}};
    return s;
}

// The order matters: event 2 is Ajax-PSV with result 'X', which the rebuild test reads by index.
ScommessaMgr Week() {
    ScommessaMgr m;
    AddHandEvent(m, 0, "Milan", "Inter", 2.10f, 3.1f, 3.4f, 0.45f, 0.3f, 0.25f, '1');
    AddHandEvent(m, 1, "Bari", "Lecce", 2.50f, 3.0f, 2.8f, 0.38f, 0.32f, 0.3f, '-');
    AddHandEvent(m, 4, "Ajax", "PSV", 1.80f, 3.4f, 4.2f, 0.55f, 0.25f, 0.2f, 'X');
    AddHandEvent(m, 4, "Roda", "Vitesse", 1.80f, 3.4f, 4.2f, 0.55f, 0.25f, 0.2f, '?');
    return m;
}

TEST(ValuePlays, PlaysWonLostVoidAndUnknown) {
    const CStrategiaDesc s = ThreeRuleStrategy();
    const ScommessaMgr week = Week();
    struct Case {
        const char* what;
        std::vector<PronosticoScommessa> legs;
        // Mean over the plays. A play is worth the product of its odds minus 1, or -1 when lost,
        // and a void leg counts as odds 1. In the first row that is (2.1 x 1.4 - 1 + 0) / 2 =
        // 0.97.
        float yield;
        // Not the sign of the yield: two rows expect true with a yield of -0.5, where the void
        // play is not lost.
        bool won;
        // One entry per leg: 1 won, 0 void or not in the week, negative when lost. In these rows a
        // loss gives -1 on result '1', -2 on '?' and -3 on 'X'.
        std::vector<std::int32_t> outcomes;
    };
    const std::vector<Case> cases = {
        // Play 1 (A, C): 2.10 x 1.40 - 1; play 2 (B): void, 1 - 1.
        {"won and void", {Leg("Milan", "Inter", "1", 2.1f), Leg("Bari", "Lecce", "2", 2.8f), Leg("Ajax", "PSV", "1X", 1.4f)},
         (2.1f * 1.4f - 1.0f + 0.0f) / 2.0f, true, {1, 0, 1}},
        // Play 1 lost on 'X', play 2 void.
        {"lost on X", {Leg("Milan", "Inter", "1", 2.1f), Leg("Bari", "Lecce", "2", 2.8f), Leg("Ajax", "PSV", "12", 1.3f)},
         (-1.0f + 0.0f) / 2.0f, true, {1, 0, -3}},
        // An event without a result loses its play; an event not in the week leaves it.
        {"unknown and missing", {Leg("Roda", "Vitesse", "1", 1.8f), Leg("Nessuna", "Squadra", "1", 9.0f), Leg("Milan", "Inter", "2", 3.4f)},
         (-1.0f + 0.0f) / 2.0f, true, {-2, 0, -1}},
    };
    for (const Case& c : cases) {
        const PlaysValue v = ValuePlays(s, c.legs, week);
        EXPECT_FLOAT_EQ(v.yield, c.yield) << c.what;
        EXPECT_EQ(v.won, c.won) << c.what;
        EXPECT_EQ(v.outcomes, c.outcomes) << c.what;
    }
    // A strategy without plays yields 0 instead of dividing by zero.
    CStrategiaDesc none = s;
    none.plays.clear();
    EXPECT_EQ(ValuePlays(none, {}, week).yield, 0.0f);
}

// Week yields +0.5, -1, -1, +0.2, -1 give 2 wins, a longest run of 2, an average of -46 %.
TEST(StrategyStatistics, CountersOverPlayableWeeks) {
    // Hides the Week function inside this test. The expected array holds playable weeks, winning
    // weeks, longest run without a win and average yield in percent.
    struct Week {
        bool playable;
        float y;
    };
    const std::vector<std::pair<std::vector<Week>, std::array<float, 4>>> cases = {
        {{{true, 0.5f}, {true, -1}, {true, -1}, {true, 0.2f}, {true, -1}}, {5, 2, 2, -46.0f}},
        // A void single (yield 0) is no win and extends the run.
        {{{true, 0.0f}, {true, -1}, {true, 0.3f}}, {3, 1, 2, (0.0f - 1.0f + 0.3f) / 3 * 100}},
        // A week not realisable between two losses leaves one run of 2.
        {{{true, -1}, {false, 0}, {true, -1}}, {2, 0, 2, -100.0f}},
        {{}, {0, 0, 0, 0.0f}},
    };
    for (const auto& [weeks, expected] : cases) {
        StrategyStatistics s;
        for (const Week& w : weeks) s.AddWeek(w.playable, w.y);
        s.Finish();
        EXPECT_EQ(s.playable, expected[0]);
        EXPECT_EQ(s.winning, expected[1]);
        EXPECT_EQ(s.longestRun, expected[2]);
        EXPECT_NEAR(s.AverageYield(), expected[3], 1e-4);
    }
}

TEST(StrategyStatistics, RebuildsEachWeekAndValuesThePlays) {
    ScommessaMgr w = Week();
    auto table = std::make_unique<ArchivioSettimane>();
    const auto events = ParseWeekFile(WeekFileText(w));
    ASSERT_EQ(events.size(), static_cast<std::size_t>(w.eventCount));
    table->weeks.push_back({events});
    table->weeks.push_back({events});
    const CStrategiaDesc s = ThreeRuleStrategy();
    int calls = 0;
    // A stand-in computation: realised in the first week only, picking fixed legs.
    const StrategyBetsComputer compute = [&](const CStrategiaDesc&, ScommessaMgr& week, std::vector<PronosticoScommessa>& legs) {
        // These checks run for both weeks. A count of 4 on the second call shows that the shared
        // work manager does not keep the first week's events, which would make 8.
        EXPECT_EQ(week.eventCount, 4);
        EXPECT_EQ(week.events[2].result, 'X');
        EXPECT_EQ(week.leagueMatchCount[4], 0);
        legs = {Leg("Milan", "Inter", "1", 2.1f), Leg("Bari", "Lecce", "2", 2.8f), Leg("Ajax", "PSV", "1X", 1.4f)};
        // A return of 1 counts the week as realised and -1 leaves it out, although the legs are
        // filled both times.
        return ++calls == 1 ? 1 : -1;
    };
    ScommessaMgr work;
    const StrategyStatistics st = ComputeStrategyStatistics(s, *table, work, compute);
    EXPECT_EQ(st.weeksAvailable, 2);
    EXPECT_EQ(st.playable, 1);
    EXPECT_EQ(st.winning, 1);
    // The realised week alone is averaged: 1.94 / 2 is 97 %. The window texts then show 1 playable
    // of 2 available weeks as 50.0% and 1 winning of 1 playable as 100.0%.
    EXPECT_NEAR(st.AverageYield(), (2.1f * 1.4f - 1.0f) / 2 * 100, 1e-3);
    const auto texts = StatisticsWindowTexts(kOtherBookmaker, {3, 5, 2004}, st);
    EXPECT_EQ(texts[0], "ALTRO BOOKMAKER");
    EXPECT_EQ(texts[1], "3/5/2004");
    EXPECT_EQ(texts[3], "1 (50.0%)");
    EXPECT_EQ(texts[4], "1 (100.0%)");
    EXPECT_EQ(texts[6], "0");
}

TEST(StrategyStatistics, MaskAndRuleTexts) {
    const CStrategiaDesc s = ThreeRuleStrategy();
    EXPECT_EQ(StrategyLeagueMask(s), std::string(19, '1'));
    CStrategiaDesc ab;
    ab.rules.resize(2);
    ab.rules[0].includedLeagues[0] = 1;
    ab.rules[1].includedLeagues[1] = 1;
    EXPECT_EQ(StrategyLeagueMask(ab), "1100000000000000000");
    EXPECT_EQ(RuleLeaguesText(s.rules[0]), "TUTTI");
    const std::string eighteen = RuleLeaguesText(s.rules[1]);
    // Eighteen codes need 17 separators, with none after the last.
    EXPECT_EQ(std::count(eighteen.begin(), eighteen.end(), ';'), 17);
    EXPECT_EQ(eighteen.find(g_leagueCodes[18]), std::string::npos);
    EXPECT_EQ(eighteen.substr(0, 5), std::string(g_leagueCodes[0]) + ";" + g_leagueCodes[1] + ";C");
    EXPECT_EQ(RuleTypeText(s.rules[2]), "1X-12-X2 con maggiore equità (doppie calcolate)");
}

fs::path GoldenPath() { return fs::path(PNV_TEST_DATA_DIR) / "StatisticheStrategie.htm"; }

TEST(StatisticsReport, MatchesTheGoldenFileAndAppendsInsideTheBody) {
    TempFolder dir;
    StrategyStatistics st;
    st.weeksAvailable = 6;
    for (float y : {0.5f, -1.0f, -1.0f, 0.2f, -1.0f}) st.AddWeek(true, y);
    st.Finish();
    const fs::path path = StatisticsReportPath(dir.path(), kOtherBookmaker, {19, 12, 2026});
    EXPECT_EQ(path.filename(), "StatisticheStrategie-ALTROBOOKMAKER-19-12-2026.htm");
    const CStrategiaDesc s = ThreeRuleStrategy();
    ASSERT_EQ(AppendStatisticsReport(path, 2, s, kOtherBookmaker, {1, 9, 2004}, {19, 12, 2026}, st), "");
    std::string once;
    ASSERT_TRUE(ReadWholeFile(path, once));
    std::string golden;
    // With the variable set, the fresh report overwrites the golden file before it is read back,
    // so the comparison passes for whatever was written. The text checks after it still apply.
    if (std::getenv("PRONOVA_UPDATE_GOLDEN")) WriteText(GoldenPath(), once);
    ASSERT_TRUE(ReadWholeFile(GoldenPath(), golden));
    EXPECT_EQ(once, golden);
    EXPECT_NE(once.find("TITOLO: Tris &lt;prova&gt; &amp; 5%<br>"), std::string::npos);
    EXPECT_NE(once.find("LIMITI DI EQUITA' DELL'EVENTO: <span class=TITOLOVER>-5% / +11%</span>"), std::string::npos);
    // The heading counts from 1: the index 2 passed in prints as 3, and the strategy's own number,
    // 11, is not what appears here.
    EXPECT_NE(once.find("Strategia n. 3<br>"), std::string::npos);
    EXPECT_NE(once.find("<td class=TESTONER>-46.0%</td><td class=TESTONER>2</td>"), std::string::npos);

    // A second save the same day: one head, two blocks, one closing body.
    ASSERT_EQ(AppendStatisticsReport(path, 0, s, kOtherBookmaker, {1, 9, 2004}, {19, 12, 2026}, st), "");
    std::string twice;
    ASSERT_TRUE(ReadWholeFile(path, twice));
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t p = twice.find(what); p != std::string::npos; p = twice.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<title>"), 1u);
    EXPECT_EQ(count("Strategia n. "), 2u);
    EXPECT_EQ(count("</body></html>"), 1u);
    // The last 15 characters are the 14 of the two closing tags and a newline, so the second block
    // went in before them.
    EXPECT_EQ(twice.substr(twice.size() - 15), "</body></html>\n");
}

}  // namespace
