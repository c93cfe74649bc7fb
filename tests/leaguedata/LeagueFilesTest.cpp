#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/FailingWrites.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Two seasons of Serie A: three teams, then two.
const std::string kTeams = "2 3 \nJuventus \nMilan \nInter \n2 \nRoma \nLazio \n";
const std::string kMatches = "6 -1 -1 0 0 1 1 2 0 X -1 -1 0 1 0 2 0 1 X ";

Config LoadedTeams() {
    Config cfg(kSerieA);
    EXPECT_EQ(cfg.ReadTeams(kTeams), 0);
    return cfg;
}

class LeagueFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLeagueDataGlobals();
        dir_ = fs::temp_directory_path() /
               ("pnv-leaguefiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        SetFailingWriteForTesting(0);
        fs::remove_all(dir_);
        ResetLeagueDataGlobals();
    }
    fs::path dir_;
};

TEST_F(LeagueFiles, TeamFileReadsAndWritesBackByteForByte) {
    Config cfg = LoadedTeams();
    ASSERT_EQ(cfg.RawSeasonCount(), 2);
    EXPECT_EQ(cfg.GetCurrentTeamCount(), 2);
    EXPECT_EQ(cfg.GetCurrentTeams(), (std::vector<std::string>{"Roma", "Lazio"}));
    EXPECT_EQ(cfg.WriteTeams(), kTeams);

    // Any white space separates the items, "\r\n" included.
    Config crlf(kSerieA);
    ASSERT_EQ(crlf.ReadTeams("2\r\n3\r\nJuventus\r\nMilan Inter\t2 Roma\r\nLazio"), 0);
    EXPECT_EQ(crlf.WriteTeams(), kTeams);
}

TEST_F(LeagueFiles, MatchFileReadsAndWritesBackByteForByte) {
    const Config cfg = LoadedTeams();
    ListaIncontri list;
    ASSERT_EQ(ReadMatches(kMatches, cfg, list), 0);
    ASSERT_EQ(list.Size(), 6u);
    EXPECT_TRUE(list[0].IsSeparator());
    EXPECT_EQ(list[2], (Incontro{2, 0, 'X'}));
    EXPECT_EQ(WriteMatches(list), kMatches);

    ListaIncontri empty;
    EXPECT_EQ(WriteMatches(empty), "0 ");
    ASSERT_EQ(ReadMatches("0 ", cfg, list), 0);
    EXPECT_TRUE(list.Empty());

    // Counts beyond 16 bits are kept (long histories overflow a short).
    Config big(kSerieA);
    ASSERT_EQ(big.ReadTeams("1 2 a b "), 0);
    ListaIncontri longList;
    longList.Append(Incontro::Separator());
    for (int i = 0; i < 40000; ++i) longList.Append(Incontro{0, 1, '1'});
    const std::string text = WriteMatches(longList);
    EXPECT_EQ(text.substr(0, 6), "40001 ");
    ListaIncontri back;
    ASSERT_EQ(ReadMatches(text, big, back), 0);
    EXPECT_EQ(back, longList);
}

TEST_F(LeagueFiles, BrokenTeamFilesAreRefusedAndChangeNothing) {
    const std::string longName(16, 'x');
    const std::string cases[] = {
        "",                          // no count
        "x",                         // garbage count
        "1",                         // season without its team count
        "1 3 a b",                   // fewer names than counted
        "1 21 " + std::string(21 * 2, ' '),  // more teams than Serie A's capacity (20)
        "1 -1 ",                     // negative team count
        "1 1 " + longName + " ",     // name longer than 15 characters
        "2 1 a ",                    // second season missing
        "99999999 ",                 // absurd season count
        "1 1 a\x01b ",               // control character inside a name
    };
    for (const std::string& text : cases) {
        Config cfg = LoadedTeams();
        EXPECT_EQ(cfg.ReadTeams(text), -1) << text;
        EXPECT_EQ(cfg.WriteTeams(), kTeams) << "damaged by: " << text;
    }
    Config cfg(kSerieA);
    EXPECT_EQ(cfg.ReadTeams("0 "), 0);
    EXPECT_EQ(cfg.ReadTeams("-3 anything"), 0);  // a count of 0 or less means no seasons
    EXPECT_EQ(cfg.RawSeasonCount(), 0);
}

TEST_F(LeagueFiles, BrokenMatchFilesAreRefusedAndChangeNothing) {
    const Config cfg = LoadedTeams();
    const std::string cases[] = {
        "",                              // no count
        "3 -1 -1 0 0 1 1",               // count larger than the records present
        "2 -1 -1 0 0 1",                 // record without its sign
        "1 0 1 1 ",                      // a match before the first separator
        "2 -1 -1 0 0 3 1 ",              // index past the season's three teams
        "4 -1 -1 0 -1 -1 0 2 1 X 1 0 X ",// second season has two teams: index 2 is out
        "2 -1 -1 0 0 1 D ",              // not a sign
        "2 -1 -1 0 -1 0 1 ",             // negative index in a match
        "3 -1 -1 0 -1 -1 0 -1 -1 0 ",    // more separators than seasons
        "2 -1 -1 0 70000 1 1 ",          // index beyond 16 bits
        "9999999 -1 -1 0 ",              // absurd count
        "-1 ",                           // negative count
    };
    for (const std::string& text : cases) {
        ListaIncontri list;
        ASSERT_EQ(ReadMatches(kMatches, cfg, list), 0);
        EXPECT_EQ(ReadMatches(text, cfg, list), -1) << text;
        EXPECT_EQ(WriteMatches(list), kMatches) << "damaged by: " << text;
    }
}

TEST_F(LeagueFiles, EveryTruncationBeforeTheLastItemFails) {
    const Config cfg = LoadedTeams();
    const std::size_t lastMatchItem = kMatches.find_last_not_of(' ');
    for (std::size_t n = 0; n < lastMatchItem; ++n) {
        ListaIncontri list;
        EXPECT_EQ(ReadMatches(kMatches.substr(0, n), cfg, list), -1) << n;
    }
    const std::size_t lastNameStart = kTeams.rfind("Lazio");
    for (std::size_t n = 0; n < lastNameStart; ++n) {
        Config c(kSerieA);
        EXPECT_EQ(c.ReadTeams(kTeams.substr(0, n)), -1) << n;
    }
}

TEST_F(LeagueFiles, GarbageBytesNeverCrashTheReaders) {
    std::mt19937 rng(12345);
    const std::string alphabet = "0123456789 -\n\rX12ab\xff";
    for (int i = 0; i < 3000; ++i) {
        std::string text(rng() % 64, ' ');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        Config c(kSerieA);
        c.ReadTeams(text);
        ListaIncontri list;
        ReadMatches(text, c, list);
        ReadMatches(text, LoadedTeams(), list);
    }
}

TEST_F(LeagueFiles, SaveAllWritesEveryLeagueAndLoadsItBack) {
    for (int l = 0; l < kLeagueCount; ++l) {
        Config& cfg = g_leagueConfigs[l];
        cfg.AddSeason({"Alfa", "Beta"});
        g_matchLists[l].Append(Incontro::Separator());
        for (int k = 0; k < l; ++k) g_matchLists[l].Append(Incontro{0, 1, "1X2"[k % 3]});
        cfg.SetMatchCount(static_cast<std::int32_t>(g_matchLists[l].Size()));
    }
    ASSERT_EQ(SaveAllLeagueFiles(dir_), 0);
    EXPECT_EQ(g_matchLists[5].Size(), 6u);  // saving leaves the lists intact
    const auto before = g_matchLists;

    ResetLeagueDataGlobals();
    ASSERT_EQ(LoadAllLeagueFiles(dir_), 0);
    EXPECT_EQ(g_matchLists, before);
    EXPECT_EQ(g_leagueConfigs[7].GetMatchCount(), 8);
    EXPECT_EQ(g_leagueConfigs[7].LeagueIndex(), 7);
    EXPECT_EQ(g_leagueConfigs[7].GetCurrentTeams().back(), "Beta");
    for (const auto& e : fs::directory_iterator(dir_)) {
        EXPECT_EQ(e.path().extension(), ".PNV") << "left behind: " << e.path();
    }
}

TEST_F(LeagueFiles, FailedSaveLeavesThePreviousFilesIntact) {
    for (int l = 0; l < kLeagueCount; ++l) {
        g_leagueConfigs[l].AddSeason({"Alfa", "Beta"});
        g_matchLists[l].Append(Incontro::Separator());
    }
    ASSERT_EQ(SaveAllLeagueFiles(dir_), 0);
    std::string oldTeams, oldMatches;
    ASSERT_TRUE(ReadWholeFile(dir_ / "squadreRU.PNV", oldTeams));
    ASSERT_TRUE(ReadWholeFile(dir_ / "giornata.PNV", oldMatches));

    g_leagueConfigs[kRussia].AddSeason({"Gamma", "Delta"});
    g_matchLists[kSerieA].Append(Incontro{0, 1, 'X'});
    for (int failing : {1, 19, 30, 38}) {
        SetFailingWriteForTesting(failing);
        EXPECT_EQ(SaveAllLeagueFiles(dir_), -1) << failing;
        std::string teams, matches;
        ASSERT_TRUE(ReadWholeFile(dir_ / "squadreRU.PNV", teams));
        ASSERT_TRUE(ReadWholeFile(dir_ / "giornata.PNV", matches));
        EXPECT_EQ(teams, oldTeams);
        EXPECT_EQ(matches, oldMatches);
    }
    SetFailingWriteForTesting(0);
    ASSERT_EQ(SaveAllLeagueFiles(dir_), 0);
    std::string matches;
    ASSERT_TRUE(ReadWholeFile(dir_ / "giornata.PNV", matches));
    EXPECT_EQ(matches, "2 -1 -1 0 0 1 X ");
}

TEST_F(LeagueFiles, LoadFailureLeavesEveryLeagueAsItWas) {
    for (int l = 0; l < kLeagueCount; ++l) {
        g_leagueConfigs[l].AddSeason({"Alfa", "Beta"});
        g_matchLists[l].Append(Incontro::Separator());
    }
    ASSERT_EQ(SaveAllLeagueFiles(dir_), 0);
    ASSERT_TRUE(WriteFileAtomically(dir_ / "giornaRU.PNV", std::string("2 -1 -1 0 0 5 1 ")));
    g_matchLists[kSerieA].Append(Incontro{1, 0, '2'});
    const auto before = g_matchLists;
    EXPECT_EQ(LoadAllLeagueFiles(dir_), -1);
    EXPECT_EQ(g_matchLists, before);
    fs::remove(dir_ / "squadreFI.PNV");
    EXPECT_EQ(LoadAllLeagueFiles(dir_), -1);
}

}  // namespace
