// The bookmaker list files, the recognition of their team names in page tokens, and the file
// names of saved pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "net/BookmakerList.h"

using namespace net;

namespace {

// A list file: the given groups for the first leagues, 0 for the others, then `own` lines.
std::string ListFile(const std::vector<std::vector<std::string>>& groups, const std::vector<std::string>& own,
                     const char* eol = "\n")
{
    std::string s;
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto* g = static_cast<std::size_t>(l) < groups.size() ? &groups[static_cast<std::size_t>(l)] : nullptr;
        s += std::to_string(g ? g->size() : 0) + eol;
        if (g)
            for (const auto& n : *g) s += n + eol;
    }
    for (const auto& o : own) s += o + eol;
    return s;
}

}  // namespace

TEST(BookmakerList, GroupsNamesAndOwnLines)
{
    const std::string text = ListFile({{"Milan", "Hellas_Verona"}, {}, {"\xC0ncora"}}, {"http://x", "/p.htm"}, "\r\n");
    BookmakerTeams teams;
    std::vector<std::string> own;
    std::string error;
    ASSERT_TRUE(ParseBookmakerList(text, 2, teams, own, error)) << error;
    ASSERT_EQ(teams.leagues[0].size(), 2u);
    EXPECT_EQ(teams.leagues[0].Name(0), "milan");
    EXPECT_EQ(teams.leagues[0].Name(1), "hellas verona");
    EXPECT_EQ(teams.leagues[1].size(), 0u);
    EXPECT_EQ(teams.leagues[2].Name(0), "\xE0ncora");
    EXPECT_EQ(own, (std::vector<std::string>{"http://x", "/p.htm"}));

    ExcludeLeagues(teams, "0010000000000000000");
    EXPECT_EQ(teams.leagues[0].size(), 0u);
    EXPECT_EQ(teams.leagues[2].size(), 1u);
    // Only '0' excludes: any other character keeps its league.
    ExcludeLeagues(teams, "20?0000000000000000");
    EXPECT_EQ(teams.leagues[2].size(), 1u);
    ExcludeLeagues(teams, "");  // a short text excludes the leagues it does not reach
    EXPECT_EQ(teams.leagues[2].size(), 0u);
}

TEST(BookmakerList, DamagedFiles)
{
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"ends inside a group", "3\na\nb\n"},
        {"own lines missing", ListFile({}, {"uno"})},
        {"implausible count", "999999999\n"},
        {"line too long", "1\n" + std::string(kMaxListLineLength + 1, 'a') + "\n"},
        {"too large", std::string(kMaxListFileBytes + 1, '\n')},
    };
    for (const auto& c : cases) {
        BookmakerTeams teams;
        teams.leagues[0] = TeamList({"prima"});
        std::vector<std::string> own;
        std::string error;
        EXPECT_FALSE(ParseBookmakerList(c.text, 2, teams, own, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(teams.leagues[0].size(), 1u) << c.name << ": a damaged file changes nothing";
    }
}

TEST(BookmakerList, CountLinesThatAreNoNumberAndLongGroups)
{
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i) many.push_back("t" + std::to_string(i));
    std::string text = ListFile({many}, {"coda"});
    text.replace(0, 0, "");  // the first group holds 60 names
    BookmakerTeams teams;
    std::vector<std::string> own;
    std::string error;
    ASSERT_TRUE(ParseBookmakerList(text, 1, teams, own, error)) << error;
    EXPECT_EQ(teams.leagues[0].size(), kMaxListNames);
    EXPECT_EQ(own, std::vector<std::string>{"coda"});

    // "x" counts 0; "-4" counts nothing as well.
    std::string odd = "x\n-4\n";
    for (int l = 2; l < kLeagueCount; ++l) odd += "0\n";
    ASSERT_TRUE(ParseBookmakerList(odd + "fine\n", 1, teams, own, error));
    EXPECT_EQ(own, std::vector<std::string>{"fine"});
}

TEST(FindTeam, Recognition)
{
    struct Case {
        const char* name;
        std::vector<std::string> names;
        const char* token;
        const char* lookahead;
        int skip;
        int index;
        bool two;
    } cases[] = {
        {"substring of the token", {"inter", "milan"}, "acmilan", "x", -1, 1, false},
        {"first name in list order", {"inter", "milan"}, "milan-inter", "x", -1, 0, false},
        {"skipped home team", {"inter", "milan"}, "milaninter", "x", 0, 1, false},
        {"two tokens", {"hellas verona"}, "hellas", "verona", -1, 0, true},
        {"two tokens need the whole name", {"hellas verona"}, "hellas", "vicenza", -1, -1, false},
        {"one word names need one token", {"verona"}, "ver", "ona", -1, -1, false},
        {"joined token holding the name", {"hellas verona"}, "fc hellas verona", "", -1, 0, false},
        {"empty names are never found", {"", "roma"}, "roma", "", -1, 1, false},
        {"nothing", {"roma"}, "lazio", "", -1, -1, false},
    };
    for (const auto& c : cases) {
        TeamList list(c.names);
        const TeamMatch m = FindTeam(list, c.token, c.lookahead, c.skip);
        EXPECT_EQ(m.index, c.index) << c.name;
        if (m) {
            EXPECT_EQ(m.byTwoTokens, c.two) << c.name;
            EXPECT_TRUE(list.Used(static_cast<std::size_t>(m.index))) << c.name;
        }
    }
}

TEST(FindTeam, EveryTeamOncePerReading)
{
    TeamList list({"roma", "lazio"});
    EXPECT_EQ(FindTeam(list, "roma", "").index, 0);
    EXPECT_EQ(FindTeam(list, "roma", "").index, -1);
    EXPECT_EQ(FindTeam(list, "lazio", "").index, 1);
}

TEST(SafePageFileName, StaysInsideItsFolder)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Serie A-milan", "Serie A-milan.htm"},
        {"../../etc/passwd", "____etc_passwd.htm"},
        {"..\\..\\win.ini", "____win.ini.htm"},
        {"http://host/coupon.asp?id=3", "http___host_coupon.asp_id_3.htm"},
        {"", "pagina.htm"},
        {"...", "_.htm"},
        {".nascosto", "_nascosto.htm"},
        {"a\nb\0c", "a_b.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafePageFileName(c.in), c.out) << c.in;

    // Whatever the text, the name is one plain file name of a bounded length.
    std::string hostile;
    for (int i = 0; i < 256; ++i) hostile += static_cast<char>(i);
    for (std::string s : {hostile, std::string(500, '.'), std::string("/") + std::string(200, '/')}) {
        const std::string n = SafePageFileName(s);
        EXPECT_EQ(n.find('/'), std::string::npos);
        EXPECT_EQ(n.find('\\'), std::string::npos);
        EXPECT_EQ(n.find(".."), std::string::npos);
        EXPECT_NE(n.front(), '.');
        EXPECT_LE(n.size(), 104u);
        EXPECT_EQ(std::filesystem::path(n).filename().string(), n);
    }
}
