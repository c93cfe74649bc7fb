// The computations behind the windows: league table order and groups, head-to-head statistics
// and their printout, the archive's season listing and cut-off, new-season checks, the tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "leaguedata/ArchivioStorico.h"
#include "leaguedata/Classifica.h"
#include "leaguedata/ConsiglioDelGiorno.h"
#include "leaguedata/Globals.h"
#include "leaguedata/NuovaStagione.h"
#include "leaguedata/ScontriDiretti.h"
#include "platform/testing/RecordingPrintDevice.h"

namespace {

Incontro M(int h, int a, char s) {
    return Incontro{static_cast<std::int16_t>(h), static_cast<std::int16_t>(a), s};
}

ListaIncontri List(std::initializer_list<Incontro> records) {
    ListaIncontri l;
    for (const Incontro& r : records) l.Append(r);
    return l;
}

const Incontro S = Incontro::Separator();

class Computations : public ::testing::Test {
protected:
    void SetUp() override { ResetLeagueDataGlobals(); }
    void TearDown() override { ResetLeagueDataGlobals(); }
};

}  // namespace

TEST_F(Computations, PointsAndOrderingRules) {
    // Teams 0..5. 0 wins twice (6 pts, 2 played); 1 draws 3 times (3 pts, 3 played) ...
    const ListaIncontri list = List({S,
                                     M(0, 4, '1'),   // 0 +3, 4 loses
                                     M(5, 0, '2'),   // 0 +3 away, 5 loses
                                     M(1, 2, 'X'),   // 1 +1, 2 +1
                                     M(3, 1, 'X'),   // 3 +1, 1 +1
                                     M(1, 3, 'X'),   // 1 +1, 3 +1
                                     M(2, 3, '1')}); // 2 +3, 3 loses
    int matches = 0;
    const auto counted = CountSeason(list, 0, 6, -1, matches);
    EXPECT_EQ(matches, 6);
    EXPECT_EQ(counted[0].Points(), 6);
    EXPECT_EQ(counted[0].winsAway, 1);
    EXPECT_EQ(counted[2].Points(), 4);  // a draw and a win
    EXPECT_EQ(counted[3].lossesAway, 1);
    const auto ordered = OrderStandings(counted);
    std::vector<int> order;
    for (const auto& r : ordered) order.push_back(r.team);
    // 0 (6 pts), 2 (4 pts, 2 played), 1 (3 pts, 3 played) and 3 (2 pts), then the teams
    // without points in reverse team-list order: 5, 4.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3, 5, 4}));
}

TEST_F(Computations, EqualPointsFewerPlayedFirstThenListOrder) {
    // 0: one win in one match (3 pts); 1: a win and a loss (3 pts, 2 played);
    // 2: one win in one match (3 pts, later in the list than 0); 3 and 4 no points.
    const ListaIncontri list = List({S, M(1, 3, '1'), M(4, 1, '1'), M(0, 3, '1'), M(2, 4, '1')});
    int matches = 0;
    const auto ordered = OrderStandings(CountSeason(list, 0, 5, -1, matches));
    std::vector<int> order;
    for (const auto& r : ordered) order.push_back(r.team);
    // 4 has 3 points (beat 1) in 2 matches: equal to 1; list order keeps 1 before 4.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 4, 3}));
}

TEST_F(Computations, OrderingAgreesWithAPlainSortOnRandomSeasons) {
    // An independent form of the rule: points descending; equal points: fewer played, then
    // team-list order; teams without points at the bottom in reverse list order.
    std::uint32_t seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + static_cast<int>(next() % 12);
        ListaIncontri list;
        list.Append(S);
        const int games = static_cast<int>(next() % 30);
        for (int g = 0; g < games; ++g) {
            const int h = static_cast<int>(next() % n);
            int a = static_cast<int>(next() % n);
            if (a == h) a = (a + 1) % n;
            list.Append(M(h, a, "1X2"[next() % 3]));
        }
        int matches = 0;
        const auto counted = CountSeason(list, 0, n, -1, matches);
        std::vector<RecordClassifica> expected = counted;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
            if (x.Points() != y.Points()) return x.Points() > y.Points();
            if (x.Points() == 0) return x.team > y.team;
            if (x.Played() != y.Played()) return x.Played() < y.Played();
            return x.team < y.team;
        });
        ASSERT_EQ(OrderStandings(counted), expected) << "round " << round;
    }
}

TEST_F(Computations, SeasonInForceAndCutoff) {
    g_leagueConfigs[0].SetSeasons({StagioneSquadre{{"A", "B", "C"}}, StagioneSquadre{{"D", "E"}}});
    ListaIncontri list = List({S, M(0, 1, '1'), M(1, 2, '2'), S, M(0, 1, 'X'), M(1, 0, '1')});
    g_leagueConfigs[0].SetMatchCount(static_cast<std::int32_t>(list.Size()));
    std::vector<RecordClassifica> table;
    ASSERT_EQ(ComputeClassifica(g_leagueConfigs[0], list, -1, table), 0);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].team, 1);  // E: a draw and a home win
    EXPECT_EQ(table[0].Points(), 4);
    // Cut-off at position 1 (the first match of season 1): the table of season 1 up to it.
    g_cutoffMatchCount[0] = 1;
    g_cutoffSeason[0] = 1;
    ASSERT_EQ(ComputeClassifica(g_leagueConfigs[0], list, 1, table), 0);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].team, 0);
    EXPECT_EQ(table[0].Points(), 3);
    EXPECT_EQ(table[1].Points(), 0);
    EXPECT_EQ(table[0].Played() + table[1].Played() + table[2].Played(), 2);
    // A season right after its separator holds no match.
    g_cutoffMatchCount[0] = g_cutoffSeason[0] = -1;
    list.Append(S);
    g_leagueConfigs[0].AddSeason({"F", "G"});
    EXPECT_EQ(ComputeClassifica(g_leagueConfigs[0], list, -1, table), -1);
}

TEST_F(Computations, Groups) {
    struct Case { int league, groups, group, team; bool in; };
    const Case cases[] = {
        {kSerieC1, 2, 0, 18, true},  {kSerieC1, 2, 0, 19, false}, {kSerieC1, 2, 1, 19, true},
        {kSerieC1, 2, 1, 36, true},  {kSerieC2, 3, 0, 17, true},  {kSerieC2, 3, 1, 17, false},
        {kSerieC2, 3, 1, 18, true},  {kSerieC2, 3, 1, 37, true},  {kSerieC2, 3, 2, 37, false},
        {kSerieC2, 3, 2, 38, true},  {kSerieA, 1, 0, 19, true},   {kRussia, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupCount(c.league), c.groups) << c.league;
        EXPECT_EQ(TeamInGroup(c.league, c.group, c.team), c.in)
            << c.league << " " << c.group << " " << c.team;
    }
}

TEST_F(Computations, HeadToHeadRunsDroughtsAndLines) {
    // Germany: two-year seasons from 1993. Fixture A (home) - B over three seasons: 1, 1, X.
    g_leagueConfigs[kGermania].SetSeasons({StagioneSquadre{{"A", "B"}}, StagioneSquadre{{"B", "A"}},
                                           StagioneSquadre{{"A", "C", "B"}}});
    const ListaIncontri list = List({S, M(0, 1, '1'), S, M(1, 0, '1'), S, M(0, 2, 'X')});
    const auto s = ComputeScontriDiretti(g_leagueConfigs[kGermania], list, kGermania, -1, "A", "B");
    EXPECT_EQ(s.matches, 3);
    EXPECT_EQ(s.count[0], 2);
    EXPECT_EQ(s.count[1], 1);
    EXPECT_EQ(s.longest[0], 2);
    EXPECT_EQ(SignLine(kGermania, '1', s), "Il Segno '1' manca da 1 Incontro (Stagione 1994/1995)");
    EXPECT_EQ(SignLine(kGermania, 'X', s), "Nell'ultimo Incontro e' uscito il Segno 'X'");
    EXPECT_EQ(SignLine(kGermania, '2', s), "Il Segno '2' non e' mai uscito dalla Stagione 1993");
    EXPECT_EQ(s.sequence, (std::vector<EsitoScontro>{{'1', 1993}, {'1', 1994}, {'X', 1995}}));
    EXPECT_EQ(StatisticsTitle(kGermania), "STATISTICHE DALLA STAGIONE 1993/1994");

    const ListaIncontri twoDraws = List({S, M(0, 1, 'X'), S, M(1, 0, 'X'), S, M(0, 2, '1'), M(0, 2, '1')});
    const auto d = ComputeScontriDiretti(g_leagueConfigs[kGermania], twoDraws, kGermania, -1, "A", "B");
    EXPECT_EQ(SignLine(kGermania, 'X', d), "Il Segno 'X' manca da 2 Incontri (Stagione 1994/1995)");
    // The fixture played twice in one season: both matches are in the sequence.
    EXPECT_EQ(d.matches, 4);
    EXPECT_EQ(SignLine(kGermania, '1', d), "Negli ultimi 2 Incontri e' uscito il Segno '1'");
}

TEST_F(Computations, HeadToHeadFirstLegAndOneYearLeague) {
    // Sweden: one-year seasons from 2012.
    g_leagueConfigs[kSvezia].SetSeasons({StagioneSquadre{{"A", "B"}}, StagioneSquadre{{"A", "B"}}});
    // Last season: the reverse fixture B-A (won by B, at home) before A-B: it is the first leg.
    const ListaIncontri before = List({S, M(0, 1, '2'), S, M(1, 0, '1'), M(0, 1, 'X')});
    auto s = ComputeScontriDiretti(g_leagueConfigs[kSvezia], before, kSvezia, -1, "A", "B");
    EXPECT_EQ(s.firstLeg, '1');
    EXPECT_EQ(FirstLegLine(s, "A", "B"), "B ha vinto l'incontro d'Andata");
    EXPECT_EQ(SignLine(kSvezia, '2', s), "Il Segno '2' manca da 1 Incontro (Stagione 2012)");
    EXPECT_EQ(StatisticsTitle(kSvezia), "STATISTICHE DALLA STAGIONE 2012");
    // Played after the fixture, the reverse match is the return leg, not the first one.
    const ListaIncontri after = List({S, M(0, 1, '2'), S, M(0, 1, 'X'), M(1, 0, '2')});
    s = ComputeScontriDiretti(g_leagueConfigs[kSvezia], after, kSvezia, -1, "A", "B");
    EXPECT_EQ(s.firstLeg, '-');
    // In an earlier season the reverse fixture never counts.
    const ListaIncontri earlier = List({S, M(1, 0, 'X'), S, M(0, 1, '1')});
    s = ComputeScontriDiretti(g_leagueConfigs[kSvezia], earlier, kSvezia, -1, "A", "B");
    EXPECT_EQ(s.firstLeg, '-');
    EXPECT_EQ(s.matches, 1);
}

TEST_F(Computations, HeadToHeadNamesPerSeasonAndCutoff) {
    g_leagueConfigs[0].SetSeasons({StagioneSquadre{{"Inter", "Milan"}},
                                   StagioneSquadre{{"Internaz", "Milan"}},
                                   StagioneSquadre{{"Milan", "Inter"}}});
    const ListaIncontri list = List({S, M(0, 1, '1'), S, M(0, 1, '2'), S, M(1, 0, 'X'), M(1, 0, '2')});
    g_leagueConfigs[0].SetMatchCount(static_cast<std::int32_t>(list.Size()));
    auto s = ComputeScontriDiretti(g_leagueConfigs[0], list, 0, -1, "Inter", "Milan");
    EXPECT_EQ(s.matches, 3);  // season 1 uses another name for Inter
    // Cut-off on the first match of the last season: the later one is ignored.
    g_cutoffMatchCount[0] = 5;
    g_cutoffSeason[0] = 3;
    s = ComputeScontriDiretti(g_leagueConfigs[0], list, 0, 5, "Inter", "Milan");
    EXPECT_EQ(s.matches, 2);
    EXPECT_EQ(s.sequence.back().sign, 'X');
}

TEST_F(Computations, HeadToHeadPrintout) {
    g_leagueConfigs[0].SetSeasons({StagioneSquadre{{"A", "B"}}});
    ListaIncontri list;
    list.Append(S);
    // A long sequence (more than fits below the statistics on one page).
    for (int i = 0; i < 40; ++i) list.Append(M(0, 1, i % 2 ? '1' : 'X'));
    const auto s = ComputeScontriDiretti(g_leagueConfigs[0], list, 0, -1, "A", "B");
    platform::testing::RecordingPrintDevice device;
    PrintScontriDiretti(device, 0, s, "A", "B", PrintDate{5, 3, 2004});
    ASSERT_EQ(device.docs().size(), 1u);
    const auto& doc = device.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Statistiche Scontri Diretti");
    EXPECT_EQ(doc.subject, "Serie A");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 2u);
    const auto& p1 = doc.pages[0].texts;
    EXPECT_EQ(p1[0], (platform::testing::PrintedText{
                         0, 0, "Pronova 2004 - Serie A. Statistiche Scontri Diretti dal 1993/1994. (05/03/2004)"}));
    EXPECT_EQ(p1[1].text, "A - B");
    EXPECT_EQ(p1[2], (platform::testing::PrintedText{0, 220, "Incontri Disputati   : 40"}));
    EXPECT_EQ(p1[13].y, 940);
    EXPECT_EQ(p1[13].text, "1993/1994 : 1");  // the most recent match first
    // Lines 940 .. 2800 fit (32 lines); the next goes after "(Continua...)".
    EXPECT_EQ(p1.back(), (platform::testing::PrintedText{0, 2860, "                              (Continua...)"}));
    // The continued page starts with the title and the teams, then the sequence goes on.
    const auto& p2 = doc.pages[1].texts;
    ASSERT_EQ(p2.size(), 10u);
    EXPECT_EQ(p2[0], p1[0]);
    EXPECT_EQ(p2[1], p1[1]);
    EXPECT_EQ(p2[2], (platform::testing::PrintedText{0, 280, "1993/1994 : 1"}));
    EXPECT_EQ(p2.back().y, 280 + 7 * 60);
    // A page that cannot be ended aborts the document.
    platform::testing::RecordingPrintDevice failing;
    failing.failAt(platform::testing::PrintCall::EndPage, 1);
    PrintScontriDiretti(failing, 0, s, "A", "B", PrintDate{});
    EXPECT_TRUE(failing.lastDoc().aborted);
    // A refused document prints nothing.
    platform::testing::RecordingPrintDevice refused;
    refused.failAt(platform::testing::PrintCall::StartDoc, 1);
    PrintScontriDiretti(refused, 0, s, "A", "B", PrintDate{});
    EXPECT_EQ(refused.log().size(), 1u);
}

TEST_F(Computations, ArchiveListingFiltersAndFind) {
    const ListaIncontri list = List({S, M(0, 1, '1'), S, M(0, 1, 'X'), M(2, 0, '1'), M(1, 2, '2'),
                                     M(0, 2, '1'), M(0, 1, '2')});
    auto l = ListSeason(list, 1, -1, -1, -1, -1);
    EXPECT_EQ(l.separatorPosition, 2);
    ASSERT_EQ(l.items.size(), 5u);
    EXPECT_EQ(l.items[0].position, 3u);
    // Both filters: home matches of 0 and away matches of 2.
    l = ListSeason(list, 1, 0, 2, -1, -1);
    std::vector<std::size_t> positions;
    for (const auto& v : l.items) positions.push_back(v.position);
    EXPECT_EQ(positions, (std::vector<std::size_t>{3, 5, 6, 7}));
    // Find: the last listed match of 0 against 1.
    l = ListSeason(list, 1, -1, -1, 0, 1);
    EXPECT_EQ(l.selected, 4);
    EXPECT_EQ(ArchiveItemText(StagioneSquadre{{"Roma", "Lazio", "Inter"}}, l.items[0].match),
              "Roma\tLazio\tX");
}

TEST_F(Computations, CutoffChoice) {
    const ListaIncontri list = List({S, M(0, 1, '1'), M(1, 0, 'X'), S, M(0, 1, '2'), M(1, 0, '1')});
    // The k-th match's position counts every record before it, separators included.
    auto c = ChooseCutoff(list, 4, 1);
    EXPECT_FALSE(c.mostRecent);
    EXPECT_EQ(c.matchCount, 4);
    EXPECT_EQ(c.season, 2);
    c = ChooseCutoff(list, 5, 1);
    EXPECT_TRUE(c.mostRecent);
    EXPECT_EQ(c.matchCount, -1);
    EXPECT_EQ(c.season, -1);
    // After a new season whose list ends with its separator, the last played match is still the
    // most recent one and clears the cut-off.
    ListaIncontri withNewSeason = list;
    withNewSeason.Append(S);
    c = ChooseCutoff(withNewSeason, 5, 1);
    EXPECT_TRUE(c.mostRecent);
    EXPECT_EQ(c.matchCount, -1);
}

TEST_F(Computations, NewSeasonNamesAndChecks) {
    EXPECT_EQ(PaddedTeamName("Roma"), "Roma           ");
    EXPECT_EQ(PaddedTeamName("12345678901234567890"), "123456789012345");
    EXPECT_EQ(StoredTeamName(PaddedTeamName("AC Milan ")), "AC.Milan");
    EXPECT_EQ(StoredTeamName("               "), "");
    EXPECT_TRUE(SameNameIgnoringCase("ROMA", "roma"));
    EXPECT_FALSE(SameNameIgnoringCase("Roma", "Romaa"));
    struct Case { std::vector<std::string> names; int capacity; EsitoNuovaStagione result; int which; };
    const Case cases[] = {
        {{"A"}, 20, EsitoNuovaStagione::TooFew, -1},
        {{"A", "B"}, 20, EsitoNuovaStagione::Ok, -1},
        {{"A", "B", "C"}, 2, EsitoNuovaStagione::TooMany, -1},
        {{"A", "", "C"}, 20, EsitoNuovaStagione::EmptyName, 1},
        {{"A", "B", "a"}, 20, EsitoNuovaStagione::Duplicate, 2},
        {{"A", "B\x01"}, 20, EsitoNuovaStagione::InvalidName, 1},
    };
    for (const Case& c : cases) {
        int which = -5;
        EXPECT_EQ(CheckNewSeason(c.names, c.capacity, which), c.result) << c.names.size();
        EXPECT_EQ(which, c.which);
    }
    Config config(0);
    config.SetSeasons({StagioneSquadre{{"X", "Y"}}, StagioneSquadre{{"X", "Z"}}, StagioneSquadre{{"Y", "Z"}}});
    ListaIncontri list = List({S, M(0, 1, '1'), S, S});
    config.SetMatchCount(4);
    CommitNewSeason(config, list, {"Roma", "Lazio"});
    EXPECT_EQ(config.RawSeasonCount(), 4);
    EXPECT_EQ(config.GetCurrentTeams(), (std::vector<std::string>{"Roma", "Lazio"}));
    EXPECT_EQ(config.RawMatchCount(), 5);
    EXPECT_TRUE(list.Last()->IsSeparator());
}

TEST_F(Computations, Tips) {
    EXPECT_EQ(TipLines(TipText(0)).size(), 3u);
    EXPECT_EQ(TipLines("one*two*three"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(TipLines(""), std::vector<std::string>{});
    std::set<std::string> seen;
    for (int i = 0; i < kTipCount; ++i) {
        const std::string text = TipText(i);
        EXPECT_FALSE(text.empty()) << i;
        EXPECT_EQ(text.back(), '*') << i;  // no line is lost
        EXPECT_EQ(text.find("www"), std::string::npos) << i;
        EXPECT_EQ(text.find("http"), std::string::npos) << i;
        EXPECT_EQ(text.find('@'), std::string::npos) << i;
        EXPECT_TRUE(seen.insert(text).second) << "tip " << i << " repeats another";
    }
    EXPECT_STREQ(TipText(kTipCount), "");
    EXPECT_EQ(NextTipIndex(0), 1);
    EXPECT_EQ(NextTipIndex(60), 61);
    EXPECT_EQ(NextTipIndex(61), 1);
    EXPECT_EQ(TipToShow(-3), 1);
    EXPECT_EQ(TipToShow(62), 1);
    EXPECT_EQ(TipToShow(0), 0);
    EXPECT_EQ(TipToShow(61), 61);
}
