// The league files shipped in data/ against the public-domain result files they are made
// from. The sources are read here with their own simple parsers (not the converter's), and
// every season of every league is compared: its team list, its number of matches, the points
// of every team and each team's run of results in order of play.

#include "TeamNames.h"

#include "leaguedata/Config.h"
#include "leaguedata/LeagueFiles.h"
#include "leaguedata/LeagueTables.h"
#include "leaguedata/ListaIncontri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = PRONOVA_SOURCE_DIR;
const fs::path kData = kRoot / "data";
const fs::path kSources = kRoot / "tools" / "leagueconvert" / "sources";

struct Fixture {
    int date = 0;  // yyyymmdd
    std::string home, away, round;
    bool scored = false;
    int homeGoals = 0, awayGoals = 0;
};

struct SourceSeason {
    std::string folder;
    int year = 0;
    bool json = false;
    std::vector<Fixture> fixtures;
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "Sun Aug 29 1993" -> 19930829.
int CsvDate(const std::string& s) {
    static const std::string kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    std::istringstream in(s);
    std::string weekday, month;
    int day = 0, year = 0;
    in >> weekday >> month >> day >> year;
    const auto m = kMonths.find(month);
    if (!in || month.size() != 3 || m == std::string::npos) return 0;
    return year * 10000 + static_cast<int>(m / 3 + 1) * 100 + day;
}

std::vector<Fixture> ParseCsv(const std::string& text) {
    std::vector<Fixture> out;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::istringstream ls(line);
        for (std::string field; std::getline(ls, field, ',');) f.push_back(field);
        if (f.size() != 5) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        Fixture x;
        x.date = CsvDate(f[0]);
        x.home = f[1];
        x.away = f[4];
        char dash = 0;
        std::istringstream score(f[2]);
        x.scored = static_cast<bool>(score >> x.homeGoals >> dash >> x.awayGoals) && dash == '-';
        out.push_back(x);
    }
    return out;
}

// The text of the string member `key` of a flat match object.
std::string JsonString(const std::string& chunk, const std::string& key) {
    auto k = chunk.find("\"" + key + "\"");
    if (k == std::string::npos) return {};
    k = chunk.find('"', chunk.find(':', k) + 1);
    const auto end = chunk.find('"', k + 1);
    const std::string value = chunk.substr(k + 1, end - k - 1);
    EXPECT_EQ(value.find('\\'), std::string::npos) << value;
    return value;
}

// The openfootball files list one object per match, each beginning with its "round".
std::vector<Fixture> ParseJson(const std::string& text) {
    std::vector<Fixture> out;
    std::size_t objects = 0;
    for (std::size_t p = text.find("\"team1\""); p != std::string::npos;
         p = text.find("\"team1\"", p + 1)) {
        ++objects;
    }
    for (std::size_t p = text.find("\"round\""); p != std::string::npos;) {
        const std::size_t next = text.find("\"round\"", p + 1);
        const std::string chunk = text.substr(p, next == std::string::npos ? std::string::npos : next - p);
        p = next;
        Fixture x;
        x.round = JsonString(chunk, "round");
        std::string date = JsonString(chunk, "date");
        date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
        x.date = std::stoi(date);
        x.home = JsonString(chunk, "team1");
        x.away = JsonString(chunk, "team2");
        const auto ft = chunk.find("\"ft\"");
        if (ft != std::string::npos) {
            std::istringstream in(chunk.substr(chunk.find('[', ft) + 1));
            char comma = 0;
            x.scored = static_cast<bool>(in >> x.homeGoals >> comma >> x.awayGoals) && comma == ',';
            EXPECT_TRUE(x.scored) << chunk;
        }
        out.push_back(x);
    }
    EXPECT_EQ(out.size(), objects) << "a match object without a round";
    return out;
}

std::string Shipped(int league, const std::string& footballDataName) {
    const auto n = ShippedTeamName(league, footballDataName);
    EXPECT_TRUE(n.has_value()) << footballDataName;
    return n.value_or("?");
}

std::string ShippedFromJson(int league, const std::string& openFootballName) {
    const auto fd = FootballDataName(league, openFootballName);
    EXPECT_TRUE(fd.has_value()) << "no football-data name for " << openFootballName;
    return Shipped(league, fd.value_or("?"));
}

SourceSeason ReadCsvSeason(int league, const std::string& folder) {
    const LeagueSource* src = FindLeagueSource(league);
    SourceSeason s{folder, std::stoi(folder.substr(0, 4)), false, {}};
    s.fixtures = ParseCsv(Slurp(kSources / "football-data" / folder / (std::string(src->csvCode) + ".csv")));
    for (Fixture& f : s.fixtures) {
        f.home = Shipped(league, f.home);
        f.away = Shipped(league, f.away);
    }
    return s;
}

SourceSeason ReadJsonSeason(int league, const std::string& folder, bool leagueRoundsOnly) {
    const LeagueSource* src = FindLeagueSource(league);
    SourceSeason s{folder, std::stoi(folder.substr(0, 4)), true, {}};
    for (Fixture& f : ParseJson(Slurp(kSources / "football-json" / folder / (std::string(src->jsonCode) + ".json")))) {
        if (leagueRoundsOnly && IsExcludedRound(league, f.round)) continue;
        f.home = ShippedFromJson(league, f.home);
        f.away = ShippedFromJson(league, f.away);
        s.fixtures.push_back(f);
    }
    return s;
}

std::vector<std::string> SeasonFolders(const fs::path& root, const std::string& file) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(root)) {
        if (fs::exists(e.path() / file)) out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Every season of the league as the sources hold it: football-data, then the openfootball
// seasons that come after the last football-data one.
std::vector<SourceSeason> SourceSeasons(int league) {
    const LeagueSource* src = FindLeagueSource(league);
    std::vector<SourceSeason> out;
    for (const std::string& f : SeasonFolders(kSources / "football-data", std::string(src->csvCode) + ".csv")) {
        out.push_back(ReadCsvSeason(league, f));
    }
    const int lastCsv = out.empty() ? 0 : out.back().year;
    for (const std::string& f : SeasonFolders(kSources / "football-json", std::string(src->jsonCode) + ".json")) {
        if (std::stoi(f.substr(0, 4)) > lastCsv) out.push_back(ReadJsonSeason(league, f, true));
    }
    return out;
}

struct ShippedSeason {
    std::vector<std::string> teams;
    std::vector<Incontro> matches;
};

std::vector<ShippedSeason> LoadShipped(int league) {
    SetBuiltInLeagueTables();
    Config config;
    ListaIncontri list;
    EXPECT_EQ(LoadLeagueFiles(kData, league, config, list), 0) << g_leagueNames[league];
    std::vector<ShippedSeason> out;
    for (const Incontro& r : list.Records()) {
        if (r.IsSeparator()) {
            out.emplace_back();
            continue;
        }
        if (out.empty()) {
            ADD_FAILURE() << "a record before the first separator";
            return out;
        }
        out.back().matches.push_back(r);
    }
    EXPECT_EQ(out.size(), config.Seasons().size());
    for (std::size_t s = 0; s < out.size() && s < config.Seasons().size(); ++s) {
        out[s].teams = config.Seasons()[s].names;
    }
    return out;
}

int Points(int goalsFor, int goalsAgainst) {
    return goalsFor > goalsAgainst ? 3 : goalsFor == goalsAgainst ? 1 : 0;
}

char Outcome(int goalsFor, int goalsAgainst) {
    return goalsFor > goalsAgainst ? 'W' : goalsFor == goalsAgainst ? 'D' : 'L';
}

class ShippedLeague : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLeague, EverySeasonMatchesTheSourceResults) {
    const int league = GetParam();
    const std::vector<SourceSeason> sources = SourceSeasons(league);
    const std::vector<ShippedSeason> shipped = LoadShipped(league);
    ASSERT_FALSE(sources.empty());
    ASSERT_EQ(shipped.size(), sources.size());
    EXPECT_EQ(g_firstSeasonYear[league], sources.front().year);

    for (std::size_t s = 0; s < sources.size(); ++s) {
        const SourceSeason& src = sources[s];
        const ShippedSeason& sh = shipped[s];
        SCOPED_TRACE(std::string(g_leagueNames[league]) + " " + src.folder);
        if (s > 0) {
            EXPECT_EQ(src.year, sources[s - 1].year + 1) << "seasons are not consecutive";
        }
        EXPECT_LE(static_cast<int>(sh.teams.size()), g_maxTeams[league]);

        // Team list: valid, distinct names; every club of the source except the few visitors
        // from the division below, who only played a play-off against a league club.
        std::set<std::string> listed(sh.teams.begin(), sh.teams.end());
        EXPECT_EQ(listed.size(), sh.teams.size()) << "a name appears twice";
        for (const std::string& t : sh.teams) {
            EXPECT_TRUE(IsValidTeamName(t)) << t;
            EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](char c) { return c > ' ' && c < 0x7F; })) << t;
        }
        std::map<std::string, int> fixtures;
        for (const Fixture& f : src.fixtures) {
            ++fixtures[f.home];
            ++fixtures[f.away];
        }
        int visitors = 0;
        for (const auto& [team, n] : fixtures) {
            if (listed.count(team)) {
                EXPECT_GT(n, 4) << team << " is in the season list";
            } else {
                ++visitors;
                EXPECT_LE(n, 4) << team << " is left out of the season list";
            }
        }
        EXPECT_LE(visitors, 2);
        for (const std::string& t : sh.teams) {
            EXPECT_TRUE(fixtures.count(t)) << t << " is not in the source";
        }

        // Played matches of the league clubs, in order of play.
        std::vector<Fixture> played;
        for (const Fixture& f : src.fixtures) {
            if (f.scored && listed.count(f.home) && listed.count(f.away)) played.push_back(f);
        }
        std::stable_sort(played.begin(), played.end(),
                         [](const Fixture& a, const Fixture& b) { return a.date < b.date; });
        ASSERT_EQ(sh.matches.size(), played.size());

        std::map<std::string, int> srcPoints, shipPoints;
        std::map<std::string, std::string> srcRun, shipRun;
        for (const Fixture& f : played) {
            srcPoints[f.home] += Points(f.homeGoals, f.awayGoals);
            srcPoints[f.away] += Points(f.awayGoals, f.homeGoals);
            srcRun[f.home] += Outcome(f.homeGoals, f.awayGoals);
            srcRun[f.away] += Outcome(f.awayGoals, f.homeGoals);
        }
        for (const Incontro& m : sh.matches) {
            ASSERT_TRUE(m.home >= 0 && m.home < static_cast<int>(sh.teams.size()));
            ASSERT_TRUE(m.away >= 0 && m.away < static_cast<int>(sh.teams.size()));
            const std::string& h = sh.teams[static_cast<std::size_t>(m.home)];
            const std::string& a = sh.teams[static_cast<std::size_t>(m.away)];
            const int hg = m.sign == '1' ? 1 : 0, ag = m.sign == '2' ? 1 : 0;
            shipPoints[h] += Points(hg, ag);
            shipPoints[a] += Points(ag, hg);
            shipRun[h] += Outcome(hg, ag);
            shipRun[a] += Outcome(ag, hg);
        }
        EXPECT_EQ(shipPoints, srcPoints);
        EXPECT_EQ(shipRun, srcRun);
    }
}

std::vector<int> LeaguesWithData() {
    std::vector<int> out;
    for (const LeagueSource& s : LeagueSources()) out.push_back(s.league);
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllLeagues, ShippedLeague, ::testing::ValuesIn(LeaguesWithData()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(g_leagueCodes[static_cast<std::size_t>(info.param)]);
                         });

TEST(ShippedData, LeaguesWithoutOpenDataHaveNoSeasons) {
    for (int league : {kSerieC1, kSerieC2}) {
        SCOPED_TRACE(g_leagueNames[league]);
        EXPECT_EQ(FindLeagueSource(league), nullptr);
        EXPECT_EQ(Slurp(kData / g_teamFileNames[league]), "0 ");
        EXPECT_EQ(Slurp(kData / g_matchFileNames[league]), "0 ");
        Config config;
        ListaIncontri list;
        ASSERT_EQ(LoadLeagueFiles(kData, league, config, list), 0);
        EXPECT_EQ(config.RawSeasonCount(), 0);
        EXPECT_TRUE(list.Empty());
        // The first season entered by hand is labelled as the one in progress.
        SetBuiltInLeagueTables();
        EXPECT_EQ(SeasonYears(league, 0), "2025/2026");
    }
}

// The club-name table against the seasons both sources hold: with every openfootball name
// mapped, both sources give the same matches on the same days with the same scores.
TEST(ShippedData, OpenFootballNamesMatchFootballDataInTheSharedSeasons) {
    int compared = 0;
    std::vector<std::string> differences;
    for (const LeagueSource& src : LeagueSources()) {
        for (const std::string folder : {"2022-23", "2023-24"}) {
            if (!fs::exists(kSources / "football-json" / folder / (std::string(src.jsonCode) + ".json")) ||
                !fs::exists(kSources / "football-data" / folder / (std::string(src.csvCode) + ".csv"))) {
                continue;
            }
            SCOPED_TRACE(std::string(g_leagueNames[src.league]) + " " + folder);
            using Key = std::tuple<int, std::string, std::string, int, int>;
            std::multiset<Key> csv, json;
            for (const Fixture& f : ReadCsvSeason(src.league, folder).fixtures) {
                if (f.scored) csv.insert({f.date, f.home, f.away, f.homeGoals, f.awayGoals});
            }
            for (const Fixture& f : ReadJsonSeason(src.league, folder, false).fixtures) {
                if (f.scored) json.insert({f.date, f.home, f.away, f.homeGoals, f.awayGoals});
            }
            std::vector<Key> onlyJson, onlyCsv;
            std::set_difference(json.begin(), json.end(), csv.begin(), csv.end(), std::back_inserter(onlyJson));
            std::set_difference(csv.begin(), csv.end(), json.begin(), json.end(), std::back_inserter(onlyCsv));
            for (const auto& [side, keys] : {std::pair{"openfootball", &onlyJson}, std::pair{"football-data", &onlyCsv}}) {
                for (const Key& k : *keys) {
                    differences.push_back(std::string(side) + " " + std::to_string(std::get<0>(k)) + " " +
                                          std::get<1>(k) + "-" + std::get<2>(k) + " " +
                                          std::to_string(std::get<3>(k)) + "-" +
                                          std::to_string(std::get<4>(k)));
                }
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 16);  // eight leagues, two seasons each
    // The few matches the two sources record differently: a score after extra time, a match
    // finished two days after it was abandoned, one score that differs. Any other difference
    // is a club mapped onto the wrong name.
    const std::vector<std::string> known = {
        "openfootball 20230605 Wolfsberger.AC-A.Lustenau 1-1",
        "openfootball 20230516 Groningen-Ajax 2-3",
        "openfootball 20231001 Nijmegen-Vitesse 1-2",
        "football-data 20230605 Wolfsberger.AC-A.Lustenau 1-2",
        "football-data 20230514 Groningen-Ajax 2-3",
        "football-data 20231001 Nijmegen-Vitesse 1-3",
    };
    std::sort(differences.begin(), differences.end());
    std::vector<std::string> expected = known;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(differences, expected);
}

// Every table entry gives a valid team name, and the short forms are what the season lists use.
TEST(ShippedData, NameTablesGiveValidTeamNames) {
    for (const auto& table : {OpenFootballNames(), SpellingVariants(), ShortTeamNames()}) {
        for (const TeamNamePair& p : table) {
            const auto name = ShippedTeamName(p.league, p.to);
            ASSERT_TRUE(name.has_value()) << p.to;
            EXPECT_TRUE(IsValidTeamName(*name)) << p.from << " -> " << *name;
        }
    }
}

}  // namespace
