// The league converter on small hand-made seasons: order of play, signs, season separators,
// season lists, and the matches it leaves out; its source readers on damaged input.

#include "Converter.h"
#include "Json.h"
#include "TeamNames.h"

#include "leaguedata/AtomicFile.h"
#include "leaguedata/LeagueTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

SourceMatch Played(int date, const char* home, const char* away, int hg, int ag,
                   const char* round = "") {
    SourceMatch m;
    m.date = date;
    m.home = home;
    m.away = away;
    m.scored = true;
    m.homeGoals = hg;
    m.awayGoals = ag;
    m.round = round;
    return m;
}

SourceMatch Unplayed(int date, const char* home, const char* away, const char* status = "") {
    SourceMatch m;
    m.date = date;
    m.home = home;
    m.away = away;
    m.status = status;
    return m;
}

SourceSeason Season(const char* folder, bool openFootball, std::vector<SourceMatch> matches) {
    SourceSeason s;
    s.folder = folder;
    s.startYear = std::stoi(std::string(folder).substr(0, 4));
    s.openFootball = openFootball;
    s.matches = std::move(matches);
    return s;
}

int CountNotes(const LeagueResult& r, const std::string& what) {
    return static_cast<int>(std::count_if(r.notes.begin(), r.notes.end(), [&](const std::string& n) {
        return n.find(what) != std::string::npos;
    }));
}

// Every pairing of the four clubs once at home, once away, one round a week from `date`.
std::vector<SourceMatch> DoubleRoundRobin(int date) {
    const char* t[] = {"Roma", "Lazio", "Milan", "Inter"};
    std::vector<SourceMatch> out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i != j) out.push_back(Played(date + static_cast<int>(out.size()) / 2, t[i], t[j], 1, 0));
        }
    }
    return out;
}

TEST(LeagueConverter, SeasonsInOrderOfPlayWithSignsAndSeparators) {
    const std::vector<SourceSeason> sources = {
        Season("1993-94", false, {
            Played(19930905, "Roma", "Inter", 1, 0),
            Played(19930829, "Milan", "Inter", 2, 2),
            Played(19930829, "Lazio", "Roma", 0, 3),
            Played(19930905, "Lazio", "Milan", 1, 1),
        }),
        Season("1994-95", false, {
            Played(19940904, "Juve Stabia", "Roma", 0, 1),
            Played(19941002, "Roma", "Juve Stabia", 4, 4),
        }),
    };
    LeagueResult r;
    std::string error;
    ASSERT_TRUE(BuildLeague(kSerieA, sources, r, error)) << error;

    ASSERT_EQ(r.config.Seasons().size(), 2u);
    EXPECT_EQ(r.config.Seasons()[0].names, (std::vector<std::string>{"Inter", "Lazio", "Milan", "Roma"}));
    EXPECT_EQ(r.config.Seasons()[1].names, (std::vector<std::string>{"Juve.Stabia", "Roma"}));
    const std::vector<Incontro> expected = {
        Incontro::Separator(),
        {2, 0, 'X'},  // 29 Aug, first in the file
        {1, 3, '2'},
        {3, 0, '1'},  // 5 Sep
        {1, 2, 'X'},
        Incontro::Separator(),
        {0, 1, '2'},
        {1, 0, 'X'},
    };
    ASSERT_EQ(r.list.Size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r.list[i], expected[i]) << i;
    EXPECT_EQ(r.config.RawMatchCount(), 8);
    EXPECT_EQ(r.matches, 6);
    EXPECT_TRUE(r.notes.empty()) << ::testing::PrintToString(r.notes);
}

TEST(LeagueConverter, LeavesOutDuplicatesUnscoredMatchesAndPlayOffVisitors) {
    std::vector<SourceMatch> matches = DoubleRoundRobin(19930829);
    matches.push_back(matches[3]);                                  // the same match twice
    matches.push_back(Unplayed(19931010, "Roma", "Milan"));         // no score in a past season
    matches.push_back(Played(19931011, "Roma", "Roma", 1, 1));      // one club on both sides
    matches.push_back(Played(19940601, "Foggia", "Lazio", 0, 1));   // play-off against a club
    matches.push_back(Played(19940605, "Lazio", "Foggia", 2, 0));   // from the division below
    const std::vector<SourceSeason> sources = {Season("1993-94", false, matches)};

    LeagueResult r;
    std::string error;
    ASSERT_TRUE(BuildLeague(kSerieA, sources, r, error)) << error;
    EXPECT_EQ(r.config.Seasons()[0].names, (std::vector<std::string>{"Inter", "Lazio", "Milan", "Roma"}));
    EXPECT_EQ(r.matches, 12);
    EXPECT_EQ(r.list.Size(), 13u);
    EXPECT_EQ(CountNotes(r, "duplicate"), 1);
    EXPECT_EQ(CountNotes(r, "no score"), 1);
    EXPECT_EQ(CountNotes(r, "same club"), 1);
    EXPECT_EQ(CountNotes(r, "lower division"), 2);
}

TEST(LeagueConverter, OpenFootballSeasonInProgress) {
    const std::vector<SourceSeason> sources = {
        Season("2025-26", true, {
            Played(20250823, "AS Roma", "SS Lazio", 2, 1),
            Played(20250824, "AC Milan", "FC Internazionale Milano", 0, 1),
            Unplayed(20250824, "Hellas Verona FC", "AS Roma", "postponed"),
            Played(20250830, "SS Lazio", "AC Milan", 0, 0),
            Unplayed(20250906, "FC Internazionale Milano", "Hellas Verona FC"),
            Unplayed(20250907, "AS Roma", "AC Milan"),
            Unplayed(20250907, "Hellas Verona FC", "SS Lazio"),
        }),
    };
    LeagueResult r;
    std::string error;
    ASSERT_TRUE(BuildLeague(kSerieA, sources, r, error)) << error;
    // Verona has not played yet but is in the season's list.
    EXPECT_EQ(r.config.Seasons()[0].names,
              (std::vector<std::string>{"Inter", "Lazio", "Milan", "Roma", "Verona"}));
    EXPECT_EQ(r.matches, 3);
    EXPECT_EQ(CountNotes(r, "3 matches played, 3 still to play"), 1);
    EXPECT_EQ(CountNotes(r, "no score"), 1);  // the postponed one
}

TEST(LeagueConverter, RefusesUnknownClubsAndLeavesOutPlayOffRounds) {
    LeagueResult r;
    std::string error;
    EXPECT_FALSE(BuildLeague(kSerieA, {Season("2024-25", true, {Played(20240818, "AS Roma", "Real Roma FC", 1, 0)})},
                             r, error));
    EXPECT_NE(error.find("Real Roma FC"), std::string::npos) << error;

    const std::vector<SourceSeason> serieB = {Season("2024-25", true, {
        Played(20240817, "Pisa SC", "SSC Bari", 1, 0),
        Played(20240824, "SSC Bari", "Pisa SC", 1, 1),
        Played(20250520, "Pisa SC", "SSC Bari", 3, 0, "Playoff, Final"),
    })};
    ASSERT_TRUE(BuildLeague(kSerieB, serieB, r, error)) << error;
    EXPECT_EQ(r.matches, 2);
    EXPECT_EQ(CountNotes(r, "not a league match"), 1);

    // The rounds after a season that are not league matches, per league.
    struct Case {
        int league;
        const char* round;
        bool leftOut;
    } cases[] = {
        {kSerieB, "Playoff, Semifinals", true},     {kSerieB, "Playout, Final", true},
        {kBelgio, "ECL Playoff, Final", true},      {kAustria, "Europa League Finals, Semifinals", true},
        {kAustria, "Europa League Finals, Final", true}, {kAustria, "Relegation, Matchday 23", false},
        {kAustria, "Matchday 5", false},            {kSerieA, "Playoff, Final", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsExcludedRound(c.league, c.round), c.leftOut) << c.league << " " << c.round;
}

class ConverterFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test runs in a process of its own, side by side: one folder per process.
        root_ = fs::path(::testing::TempDir()) / ("leagueconvert_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        ASSERT_TRUE(WriteFileAtomically(root_ / rel, text));
    }
    fs::path root_;
};

TEST_F(ConverterFiles, CsvSeasonReadsCrLfLinesAndRefusesDamage) {
    Write("ok.csv", "Date,Team 1,FT,HT,Team 2\r\nSun Aug 29 1993,Atalanta,5-2,?,Cagliari\r\n"
                    "Sun Sep 5 1993,Genoa,?,?,Roma\r\n");
    SourceSeason s;
    std::string error;
    ASSERT_TRUE(ReadCsvSeason(root_ / "ok.csv", s, error)) << error;
    ASSERT_EQ(s.matches.size(), 2u);
    EXPECT_EQ(s.matches[0].date, 19930829);
    EXPECT_EQ(s.matches[0].away, "Cagliari");
    EXPECT_TRUE(s.matches[0].scored);
    EXPECT_EQ(s.matches[0].homeGoals, 5);
    EXPECT_FALSE(s.matches[1].scored);
    EXPECT_EQ(s.matches[1].date, 19930905);

    const char* damaged[] = {
        "Date,Home,FT,HT,Away\nSun Aug 29 1993,A,1-0,?,B\n",    // other columns
        "Date,Team 1,FT,HT,Team 2\nSun Aug 29 1993,A,1-0,?\n",  // a field missing
        "Date,Team 1,FT,HT,Team 2\nSun Foo 29 1993,A,1-0,?,B\n",
        "Date,Team 1,FT,HT,Team 2\nSun Aug 29 1993,,1-0,?,B\n",
    };
    for (const char* text : damaged) {
        Write("bad.csv", text);
        EXPECT_FALSE(ReadCsvSeason(root_ / "bad.csv", s, error)) << text;
    }
}

TEST_F(ConverterFiles, LeagueSourcesMustBeConsecutiveSeasons) {
    const std::string row = "Date,Team 1,FT,HT,Team 2\nSat Jul 20 2012,Basel,1-0,?,Thun\n";
    Write("football-data/2012-13/ch.1.csv", row);
    Write("football-data/2013-14/ch.1.csv", row);
    fs::create_directories(root_ / "football-json");
    std::vector<SourceSeason> seasons;
    std::string error;
    ASSERT_TRUE(ReadLeagueSources(root_, kSvizzera, seasons, error)) << error;
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons[1].startYear, 2013);

    Write("football-data/2015-16/ch.1.csv", row);
    EXPECT_FALSE(ReadLeagueSources(root_, kSvizzera, seasons, error));
    EXPECT_NE(error.find("2015-16"), std::string::npos) << error;

    ASSERT_TRUE(ReadLeagueSources(root_, kSerieC1, seasons, error));
    EXPECT_TRUE(seasons.empty());
}

TEST(JsonReader, ReadsTheResultFileShapeAndRefusesMalformedText) {
    std::string error;
    const auto doc = ParseJson(R"({"name": "x", "matches": [{"team1": "K\u00f6ln \"A\"", "score": {"ft": [2, 0]}},
        {"n": -1.5e2, "t": true, "f": false, "z": null, "e": [], "o": {}, "s": "\ud83d\ude00"}]})", error);
    ASSERT_TRUE(doc.has_value()) << error;
    const JsonValue* matches = doc->Find("matches");
    ASSERT_TRUE(matches && matches->IsArray());
    ASSERT_EQ(matches->items.size(), 2u);
    EXPECT_EQ(matches->items[0].Find("team1")->text, "K\xC3\xB6ln \"A\"");
    EXPECT_EQ(matches->items[0].Find("score")->Find("ft")->items[1].number, 0.0);
    EXPECT_EQ(matches->items[1].Find("n")->number, -150.0);
    EXPECT_EQ(matches->items[1].Find("s")->text, "\xF0\x9F\x98\x80");
    EXPECT_EQ(doc->Find("missing"), nullptr);

    const std::string deep(100, '[');
    const char* malformed[] = {
        "", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "\"open", "\"\\x\"", "\"\\ud800\"",
        "[1] 2", "-", "1.", "tru", "{\"a\": \"line\nbreak\"}",
    };
    for (const char* text : malformed) EXPECT_FALSE(ParseJson(text, error).has_value()) << text;
    EXPECT_FALSE(ParseJson(deep, error).has_value());
}

TEST(TeamNames, PlainAsciiOneWordNames) {
    EXPECT_EQ(ToPlainAscii("1. FC K\xC3\xB6ln"), "1. FC Koln");
    EXPECT_EQ(ToPlainAscii("Blau Wei\xC3\x9F"), "Blau Weiss");
    EXPECT_EQ(ToPlainAscii("RAAL La Louvi\xC3\xA9re"), "RAAL La Louviere");
    EXPECT_EQ(ToPlainAscii("\xC5\x81\xC3\xB3\x64\xC5\xBA"), "Lodz");
    EXPECT_EQ(ToPlainAscii("\xE2\x82\xAC"), std::nullopt);  // no plain form
    EXPECT_EQ(ToPlainAscii("\xC3"), std::nullopt);          // cut UTF-8
    EXPECT_EQ(ShippedTeamName(kInghilterra, "Sheffield United"), "Sheffield.Utd");
    EXPECT_EQ(ShippedTeamName(kNorvegia, "Ham-Kam"), "HamKam");
    EXPECT_EQ(ShippedTeamName(kGermania, "Bayern Munich"), "Bayern.Munich");
    EXPECT_EQ(ShippedTeamName(kSvizzera, "St. Gallen"), "St.Gallen");
    EXPECT_EQ(ShippedTeamName(kRussia, "Volga N. Novgorod"), "Volga.NN");
}

}  // namespace
