#include "leaguedata/AtomicFile.h"
#include "strategies/Fixtures.h"
#include "strategies/RicercaStrategie.h"
#include "strategies/WeeklyExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace fs = std::filesystem;

namespace {

// Weeks of hand-made events whose values sit on and beside the grid's steps, so that many
// limits meet values exactly and many events tie on a ranking key.
std::unique_ptr<ArchivioSettimane> GridWeeks(int weeks, int events, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](std::initializer_list<float> values) {
        std::vector<float> v(values);
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
    };
    auto table = std::make_unique<ArchivioSettimane>();
    for (int w = 0; w < weeks; ++w) {
        SettimanaEsportata week;
        for (int e = 0; e < events; ++e) {
            EventoSettimanale ev;
            ev.league = e % 3;
            const float p1 = pick({0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.3f, 0.25f, 0.2f});
            const float pX = pick({0.2f, 0.25f, 0.3f, 0.35f, 0.45f});
            ev.probability = {p1, pX, std::max(0.0f, 1.0f - p1 - pX), 0, 0, 0, 0, 0, 0};
            for (int s = 0; s < 3; ++s) {
                ev.odds[s] = pick({1.0f, 1.5f, 1.8f, 2.0f, 2.05f, 2.5f, 3.0f, 3.5f, 4.0f});
                ev.equity[s] = pick({0.9f, 0.995f, 1.0f, 1.005f, 1.055f, 1.1f, 1.3f, 2.0f});
            }
            ev.result = "1X2-1?"[std::uniform_int_distribution<int>(0, 5)(rng)];
            week.events.push_back(ev);
        }
        table->weeks.push_back(std::move(week));
    }
    return table;
}

void ExpectSameBest(const SearchResults& a, const SearchResults& b, const std::string& what) {
    for (int r = 0; r < kRankingCount; ++r) {
        for (int f = 0; f < kFormCount; ++f) {
            const MigliorStrategia& x = a[r][f];
            const MigliorStrategia& y = b[r][f];
            EXPECT_TRUE(x.SameBest(y)) << what << " ranking " << r << " form " << f << ": net " << x.bestNet
                                       << " vs " << y.bestNet << ", playable " << x.bestPlayable << " vs "
                                       << y.bestPlayable << ", max odds " << x.bestLimits[kMaxOdds] << " vs "
                                       << y.bestLimits[kMaxOdds];
        }
    }
}

// The fast sweep against the reference, sign by sign, on part of the odds grid.
TEST(StrategySearch, FastSweepGivesTheReferenceResults) {
    const auto weeks = GridWeeks(6, 8, 7);
    struct Case {
        int sign, k;
        bool preferYield;
        int minUseful;
        unsigned threads;
    };
    const std::vector<Case> cases = {
        {0, 1, true, 0, 1},  {0, 2, false, 50, 3}, {0, 4, true, 30, 4}, {1, 3, false, 0, 2},
        {1, 6, false, 0, 1}, {2, 5, true, 20, 3},  {2, 2, false, 80, 4}, {0, 6, true, 0, 5},
    };
    for (const Case& c : cases) {
        SweepSettings s;
        s.sign = c.sign;
        s.rankings = {true, true, true, true};
        s.eventsConsidered = c.k;
        s.minUsefulPercent = c.minUseful;
        s.preferYield = c.preferYield;
        s.oddsMinima = c.threads % 2 == 0 ? 2 : 1;  // two minima meet the odds 1.00 at its edge
        const std::array<int, kFormCount> minWins{0, 10, 0, 5, 0, 0, 25, 0, 10, 0, 0, 0};
        SearchResults slow = NewSearchResults(minWins), fast = NewSearchResults(minWins);
        std::vector<std::string> slowLog, fastLog;
        ASSERT_TRUE(ReferenceSweep(*weeks, s, slow, nullptr, [&](const std::string& t) { slowLog.push_back(t); }));
        ASSERT_TRUE(FastSweep(*weeks, s, fast, nullptr, [&](const std::string& t) { fastLog.push_back(t); }, c.threads));
        const std::string what = "sign " + std::to_string(c.sign) + " k " + std::to_string(c.k);
        ExpectSameBest(slow, fast, what);
        EXPECT_EQ(slowLog, fastLog) << what;
        int accepted = 0;
        for (const auto& r : slow)
            for (const auto& m : r) accepted += m.bestPlayable > 0;
        EXPECT_GT(accepted, 0) << what << ": the fixture should accept some points";
    }
}

// Weeks priced as a bookmaker prices them: odds from the probabilities less a fixed margin,
// rounded to hundredths, so the equities sit close together and whole ranges of equity limits
// pass the same events (the sweep then meets many odds pairs whose passing events repeat).
std::unique_ptr<ArchivioSettimane> MarginWeeks(int weeks, int events, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    auto table = std::make_unique<ArchivioSettimane>();
    for (int w = 0; w < weeks; ++w) {
        SettimanaEsportata week;
        for (int e = 0; e < events; ++e) {
            EventoSettimanale ev;
            ev.league = e % 3;
            const float p1 = 0.25f + 0.45f * u(rng);
            const float pX = std::min(0.2f + 0.2f * u(rng), 0.95f - p1);
            ev.probability = {p1, pX, 1.0f - p1 - pX, 0, 0, 0, 0, 0, 0};
            for (int s = 0; s < 3; ++s) {
                ev.odds[s] = std::max(1.01f, std::round(100.0f / (ev.probability[s] * 1.1f)) / 100.0f);
                ev.equity[s] = ev.probability[s] * ev.odds[s];
            }
            const float r = u(rng);
            // Results drawn evenly, so that every sign wins now and then at its odds.
            ev.result = r < 0.32f ? '1' : r < 0.64f ? 'X' : r < 0.96f ? '2' : '-';
            week.events.push_back(ev);
        }
        table->weeks.push_back(std::move(week));
    }
    return table;
}

// The fast sweep on several thread counts against the reference on one part of the grid.
void ExpectFastSweepIsReference(const ArchivioSettimane& weeks, const SweepSettings& s,
                                const std::array<int, kFormCount>& minWins, const std::string& what) {
    SearchResults slow = NewSearchResults(minWins);
    std::vector<std::string> slowLog;
    ASSERT_TRUE(ReferenceSweep(weeks, s, slow, nullptr, [&](const std::string& t) { slowLog.push_back(t); }));
    int accepted = 0;
    for (int r = 0; r < kRankingCount; ++r)
        for (int f = 0; f < kFormCount; ++f) accepted += s.rankings[r] && slow[r][f].bestPlayable > 0;
    const bool anyEvaluated = s.rankings[0] || s.rankings[2] || s.rankings[3] || (s.rankings[1] && s.sign == 0);
    EXPECT_EQ(accepted > 0, anyEvaluated) << what << ": the fixture should accept some points";
    for (unsigned threads : {1u, 3u, 0u}) {
        SearchResults fast = NewSearchResults(minWins);
        std::vector<std::string> fastLog;
        ASSERT_TRUE(FastSweep(weeks, s, fast, nullptr, [&](const std::string& t) { fastLog.push_back(t); }, threads));
        const std::string at = what + ", " + std::to_string(threads) + " threads";
        ExpectSameBest(slow, fast, at);
        EXPECT_EQ(slowLog, fastLog) << at;
    }
}

// Every sign, number of events considered and preference, all four rankings, on both kinds of
// weeks and on different odds minima.
struct IdentityCase {
    int sign, k;
    bool preferYield;
};

class FastSweepIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(FastSweepIdentity, GivesTheReferenceResults) {
    const IdentityCase c = GetParam();
    const bool margin = (c.sign + c.k) % 2 == 0;
    // Few events pass the probability limits of 'X' (those of '1' and of '2' both low).
    const int events = c.sign == 1 ? 12 : 8;
    const auto weeks = margin ? MarginWeeks(6, events, 11 + c.k) : GridWeeks(6, events, 5 + c.k + 20 * (c.sign == 1));
    SweepSettings s;
    s.sign = c.sign;
    s.rankings = {true, true, true, true};
    s.eventsConsidered = c.k;
    s.preferYield = c.preferYield;
    static const int kMinUseful[3][3] = {{0, 20, 50}, {0, 10, 20}, {0, 20, 50}};
    s.minUsefulPercent = kMinUseful[c.sign][(c.k + 2 * c.sign) % 3];
    // The grid weeks' odds lie anywhere from 1 to 4; the bookmaker's odds of '1' below 2.5,
    // those of 'X' and '2' above 2.5.
    static const int kFirst[3][3] = {{0, 6, 12}, {20, 30, 36}, {16, 26, 34}};
    s.firstOddsMinimum = margin ? kFirst[c.sign][c.k % 3] : 10 * (c.k % 3);
    s.oddsMinima = 2;
    const std::array<int, kFormCount> minWins = c.preferYield
                                                    ? std::array<int, kFormCount>{0, 10, 0, 5, 0, 0, 25, 0, 10, 0, 0, 0}
                                                    : std::array<int, kFormCount>{20, 0, 0, 0, 0, 0, 30, 10, 0, 0, 5, 0};
    const std::string what = std::string(margin ? "margin" : "grid") + " weeks, sign " + std::to_string(c.sign) +
                             " k " + std::to_string(c.k) + (c.preferYield ? " yield" : " frequency");
    ExpectFastSweepIsReference(*weeks, s, minWins, what);
}

std::vector<IdentityCase> AllIdentityCases() {
    std::vector<IdentityCase> cases;
    for (int sign = 0; sign < 3; ++sign)
        for (int k = 1; k <= kMaxConsidered; ++k)
            for (bool yield : {true, false}) cases.push_back({sign, k, yield});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SignsEventsPreferences, FastSweepIdentity, ::testing::ValuesIn(AllIdentityCases()),
                         [](const ::testing::TestParamInfo<IdentityCase>& i) {
                             return std::string("sign") + "1X2"[i.param.sign] + "_k" + std::to_string(i.param.k) +
                                    (i.param.preferYield ? "_yield" : "_frequency");
                         });

// Part of the rankings chosen: the results of each land in its own records, and a sign for
// which no chosen ranking is evaluated (ranking 1 with 'X') gives nothing.
TEST(StrategySearch, FastSweepGivesTheReferenceResultsOnSomeRankings) {
    struct Case {
        int sign;
        std::array<bool, kRankingCount> rankings;
        int k;
        bool preferYield;
    };
    const std::vector<Case> cases = {
        {0, {false, true, false, false}, 2, false},
        {0, {false, false, true, true}, 4, true},
        {1, {false, true, false, true}, 3, false},
        {2, {false, false, true, false}, 5, true},
        {1, {false, true, false, false}, 2, true},
    };
    const auto weeks = MarginWeeks(5, 7, 3);
    for (const Case& c : cases) {
        SweepSettings s;
        s.sign = c.sign;
        s.rankings = c.rankings;
        s.eventsConsidered = c.k;
        s.minUsefulPercent = 0;
        s.preferYield = c.preferYield;
        s.firstOddsMinimum = c.sign == 0 ? 4 : 24;
        s.oddsMinima = 1;
        ExpectFastSweepIsReference(*weeks, s, {}, "sign " + std::to_string(c.sign) + " k " + std::to_string(c.k));
    }
}

// A bookmaker folder whose index lists no week, or weeks without events, is an ordinary search:
// nothing is accepted and both sweeps log the same lines.
TEST(StrategySearch, SweepsOverNoWeeksOrEmptyWeeks) {
    ArchivioSettimane none;
    ArchivioSettimane empty;
    empty.weeks.resize(3);
    for (const ArchivioSettimane* weeks : {&none, &empty}) {
        for (unsigned threads : {1u, 4u}) {
            SweepSettings s;
            s.rankings = {true, true, true, true};
            s.eventsConsidered = 3;
            s.oddsMinima = 1;
            SearchResults slow = NewSearchResults({}), fast = NewSearchResults({});
            std::vector<std::string> slowLog, fastLog;
            ASSERT_TRUE(ReferenceSweep(*weeks, s, slow, nullptr, [&](const std::string& t) { slowLog.push_back(t); }));
            ASSERT_TRUE(FastSweep(*weeks, s, fast, nullptr, [&](const std::string& t) { fastLog.push_back(t); },
                                  threads));
            const std::string what = std::to_string(weeks->weeks.size()) + " weeks, " + std::to_string(threads) +
                                     " threads";
            ExpectSameBest(slow, fast, what);
            EXPECT_EQ(slowLog, fastLog) << what;
            for (const auto& ranking : fast)
                for (const MigliorStrategia& form : ranking) EXPECT_EQ(form.bestPlayable, 0) << what;
        }
    }
}

TEST(StrategySearch, SweepLogsAndGrid) {
    const auto weeks = GridWeeks(2, 3, 1);
    SweepSettings s;
    s.oddsMinima = 1;
    SearchResults r = NewSearchResults({});
    std::vector<std::string> log;
    ASSERT_TRUE(FastSweep(*weeks, s, r, nullptr, [&](const std::string& t) { log.push_back(t); }, 2));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "Inizio ricerca. Attendere prego...\r\r\n\r\r\n");
    EXPECT_EQ(log[1], "Ricerche con equita' min: -100%...\r\r\n");
    EXPECT_EQ(log[2], "Ricerche con equita' max: +0% (con min: -100%)...\r\r\n");
    EXPECT_EQ(log.back(), "Concluse tutte le ricerche con equita' min: +15%.\r\r\n\r\r\n");
    // Grid sizes: 70, 75 and 125 probability points; 1681 odds pairs.
    const std::int64_t p1 = SweepPointCount(0), pX = SweepPointCount(1), p2 = SweepPointCount(2);
    EXPECT_EQ(p1 % (1681 * 70), 0);
    EXPECT_EQ(pX / 75, p1 / 70);
    EXPECT_EQ(p2 / 125, p1 / 70);
}

TEST(StrategySearch, StopsWhenAsked) {
    const auto weeks = GridWeeks(4, 6, 3);
    SweepSettings s;
    StopFlag stop{true};
    SearchResults r = NewSearchResults({});
    EXPECT_FALSE(FastSweep(*weeks, s, r, &stop, {}, 4));
    EXPECT_FALSE(ReferenceSweep(*weeks, s, r, &stop, {}));
    // A stop asked while the sweep runs (here when the second maximum equity is announced)
    // ends it before the first minimum equity is concluded.
    for (unsigned threads : {1u, 4u}) {
        StopFlag later{false};
        std::vector<std::string> log;
        auto record = [&](const std::string& t) {
            log.push_back(t);
            if (log.size() == 4) later = true;
        };
        SearchResults again = NewSearchResults({});
        EXPECT_FALSE(FastSweep(*weeks, s, again, &later, record, threads));
        for (const std::string& line : log) EXPECT_EQ(line.find("Concluse"), std::string::npos) << line;
    }
}

TEST(FormsOfPlay, NetAndWinOnHandValues) {
    struct Case {
        std::vector<float> v;
        bool firstVoid;
        int form;
        bool counted;
        float net;
        bool won;
    };
    const std::vector<Case> cases = {
        {{2.0f}, false, 0, true, 1.0f, true},
        {{0.0f}, false, 0, true, -1.0f, false},
        {{1.0f, 2.0f}, true, 0, false, 0, false},          // a void first event: Singola not playable
        {{1.0f, 2.0f}, true, 1, true, 1.0f, true},          // ...but the multiple counts it as 1
        {{2.0f, 0.0f}, false, 1, true, -1.0f, false},
        {{2.0f, 0.0f}, false, 6, true, 0.0f, false},        // 1 su 2: (2-1)+(0-1) = 0, no win
        {{2.0f, 3.0f, 0.0f}, false, 7, true, 5.0f - 2.0f, true},   // 2 su 3: 5 + -1 + -1
        {{2.0f, 3.0f, 0.0f}, false, 3, false, 0, false},    // Multipla da 4 needs 4 events
        {{2.0f, 2.0f, 2.0f, 0.0f}, false, 8, true, 3 * 3.0f - 3.0f, true},  // 2 su 4
        {{2.0f, 2.0f, 2.0f, 0.0f}, false, 9, true, 7.0f - 3.0f, true},   // 3 su 4
        {{2.0f, 2.0f, 2.0f, 0.0f}, false, 11, true, 7.0f - 2.0f, true},  // 1a fissa più 2 su 3
        {{2.0f, 2.0f, 0.0f, 2.0f, 2.0f}, false, 10, true, 7.0f + 7.0f - 1.0f, true},  // 4 su 5
        {{2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}, false, 5, true, 63.0f, true},
    };
    for (const Case& c : cases) {
        const auto w = PlayWeek(c.v.data(), static_cast<int>(c.v.size()), c.firstVoid);
        EXPECT_EQ(w[c.form].counted, c.counted) << "form " << c.form;
        for (int f = 0; f < kFormCount; ++f) {
            if (g_formsOfPlay[f].events > static_cast<int>(c.v.size())) {
                EXPECT_FALSE(w[f].counted) << "form " << f;
            }
        }
        if (c.counted) {
            EXPECT_FLOAT_EQ(w[c.form].net, c.net) << "form " << c.form;
            EXPECT_EQ(w[c.form].won, c.won) << "form " << c.form;
        }
    }
}

// The limits' edges: odds equal to both odds limits pass; an equity equal to the maximum is
// left out, one equal to the minimum kept.
TEST(SingleSearch, LimitEdges) {
    auto table = std::make_unique<ArchivioSettimane>();
    SettimanaEsportata week;
    EventoSettimanale e;
    e.league = 0;
    e.probability = {0.5f, 0.3f, 0.2f};
    e.odds = {2.0f, 3.0f, 4.0f};
    e.equity = {1.0f, 0.9f, 0.8f};
    e.result = '1';
    week.events.push_back(e);
    table->weeks.push_back(week);
    SweepSettings s;
    s.rankings = {true, false, false, false};
    struct Case {
        SearchLimits limits;
        bool passes;
    };
    SearchLimits base = SingleSearchLimits(50, 30, 20, 0, 0, 2.0f, 2.0f);
    base[kMinEq] = 1.0f;
    base[kMaxEq] = 1.1f;
    SearchLimits atMax = base;
    atMax[kMinEq] = 0.9f;
    atMax[kMaxEq] = 1.0f;
    SearchLimits aboveMin = base;
    aboveMin[kMinP1] = 0.51f;
    for (const Case& c : std::vector<Case>{{base, true}, {atMax, false}, {aboveMin, false}}) {
        SearchResults r = NewSearchResults({});
        SingleSearch(*table, s, c.limits, r);
        EXPECT_EQ(r[0][0].bestPlayable, c.passes ? 1 : 0);
    }
}

// The typed limits are applied afresh to every sign: after sign 'X' (maximum 'X' fixed at 1),
// sign '2' uses the typed maximum of 'X'; the limits nobody types are 0 and 1.
TEST(SingleSearch, TypedLimitsAreAppliedAfreshPerSign) {
    const SearchLimits typed = SingleSearchLimits(40, 30, 25, -10, 20, 1.5f, 3.0f);
    EXPECT_FLOAT_EQ(typed[kMinEq], 0.895f);
    EXPECT_FLOAT_EQ(typed[kMaxEq], 1.205f);
    EXPECT_EQ(typed[kMaxP1], 1.0f);
    EXPECT_EQ(typed[kMinPX], 0.0f);
    auto table = GridWeeks(3, 5, 9);
    SearchResults r = NewSearchResults({});
    SweepSettings s;
    s.rankings = {true, false, false, false};
    s.sign = 1;
    SingleSearch(*table, s, typed, r);
    EXPECT_EQ(r[0][0].bestLimits[kMaxPX], 1.0f);
    EXPECT_EQ(r[0][0].bestLimits[kMinP1], 0.0f);
    s.sign = 2;
    SingleSearch(*table, s, typed, r);
    EXPECT_FLOAT_EQ(r[0][0].bestLimits[kMaxPX], 0.30f);
    EXPECT_EQ(r[0][0].bestLimits[kMaxP2], 1.0f);
    EXPECT_EQ(r[0][0].bestLimits[kMinP2], 0.0f);
}

TEST(SearchReport, RunWritesTheReportOfEveryPass) {
    TempFolder dir;
    const fs::path base = dir.path() / kExportFolderName;
    fs::create_directories(base / "ALTROBOOKMAKER");
    // Two weeks exported from a hand-made manager.
    ScommessaMgr m;
    AddHandEvent(m, 0, "Milan", "Inter", 2.10f, 3.1f, 3.4f, 0.50f, 0.3f, 0.2f, '1');
    AddHandEvent(m, 1, "Bari", "Lecce", 2.50f, 3.0f, 2.8f, 0.38f, 0.32f, 0.3f, 'X');
    WriteText(base / "ALTROBOOKMAKER" / kIndexFileName, "0");
    ASSERT_EQ(ExportWeek(m, base / "ALTROBOOKMAKER" / "050104.txt"), "");
    ASSERT_EQ(ExportWeek(m, base / "ALTROBOOKMAKER" / "120104.txt"), "");

    SearchSettings st;
    st.bookmaker = 5;
    st.signs = {false, true, false};
    st.rankings = {true, true, true, false};
    st.eventsConsidered = 2;
    st.minUsefulPercent = 0;
    st.minWinningPercent.fill(0);
    st.startDay = 1;
    st.startMonth = 1;
    st.startYear = 2004;
    st.leagueMask = "1100000000000000000";
    st.keepLeaguesSeparate = true;
    st.single = true;
    st.singleLimits = SingleSearchLimits(0, 100, 100, -100, 100, 1.0f, 4.0f);
    CRicercaStrategie search(st);
    std::string log, league, sign;
    SearchDisplay display{[&](const std::string& t) { log += t; }, [&](const std::string& t) { league += t + ";"; },
                          [&](const std::string& t) { sign += t; }};
    ASSERT_EQ(search.Run(base, {19, 12, 2026, 5, 7}, display, nullptr), CRicercaStrategie::Outcome::Finished);
    EXPECT_EQ(search.ReportFile().filename(), "RicercaStrategie-ALTROBOOKMAKER-19-12-2026-5.7.htm");
    EXPECT_EQ(league, "Serie A;Serie B;");
    EXPECT_EQ(sign, "XX");
    EXPECT_NE(log.find("RICERCA SUL CAMPIONATO DI Serie B...\r\r\n\r\r\n"), std::string::npos);
    EXPECT_NE(log.find("Ricerca sui pronostici 'X' conclusa."), std::string::npos);
    std::string html;
    ASSERT_TRUE(ReadWholeFile(search.ReportFile(), html));
    EXPECT_NE(html.find("Analisi strategie con eventi del bookmaker ALTRO BOOKMAKER<br>\nPeriodo di analisi: 1/1/2004 - 19/12/2026</h2>"),
              std::string::npos);
    EXPECT_NE(html.find("<p class=TITOLO>PRONOSTICI: Segni 'x' - Settimane disponibili: 2 - Min.settimane valide: 0%<br>\nCampionati Inclusi: B </p>"),
              std::string::npos);
    // Bari-Lecce ended 'X' at 3.00 in both weeks: the single on it won twice.
    EXPECT_NE(html.find("<td class=TESTONER>Singola n.1 Max.P</td><td class=TESTONER>200.0%</td><td class=TESTONER>0</td>"
                        "<td class=TESTONER>2</td><td class=TESTONER>2</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td class=TESTONER0>Singola n.1 Max.P</td>"), std::string::npos);  // Serie A: lost
    EXPECT_EQ(html.find("Multipla da 3"), std::string::npos);
    EXPECT_EQ(html.substr(html.size() - std::string(kSearchReportTail).size()), kSearchReportTail);
    if (std::getenv("PRONOVA_KEEP_REPORT")) fs::copy_file(search.ReportFile(), std::getenv("PRONOVA_KEEP_REPORT"), fs::copy_options::overwrite_existing);
}

}  // namespace
