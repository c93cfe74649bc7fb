// The league table and the head-to-head counts on the shipped league files, checked against
// standings and counts computed straight from the source result files they were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "leaguedata/Classifica.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "leaguedata/ScontriDiretti.h"

namespace {

struct SourceMatch {
    std::string home, away;
    int homeGoals = 0, awayGoals = 0;
};

// "Date,Team 1,FT,HT,Team 2" lines of a football-data file.
std::vector<SourceMatch> ReadSourceSeason(const std::filesystem::path& file) {
    std::vector<SourceMatch> out;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        if (cells.size() < 5) continue;
        SourceMatch m;
        m.home = cells[1];
        m.away = cells[4];
        if (std::sscanf(cells[2].c_str(), "%d-%d", &m.homeGoals, &m.awayGoals) != 2) continue;
        out.push_back(m);
    }
    return out;
}

// (wins home, wins away, draws home, draws away, losses home, losses away)
using Line = std::tuple<int, int, int, int, int, int>;

Line LineOf(const RecordClassifica& r) {
    return {r.winsHome, r.winsAway, r.drawsHome, r.drawsAway, r.lossesHome, r.lossesAway};
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLeagueDataGlobals();
        ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, kSerieA, g_leagueConfigs[kSerieA],
                                  g_matchLists[kSerieA]),
                  0);
    }
    void TearDown() override { ResetLeagueDataGlobals(); }

    // Cut-off on the last record of the season with 0-based index `season`.
    void CutAtEndOf(int season) {
        const auto records = g_matchLists[kSerieA].Records();
        int counter = -1;
        std::int32_t last = -1;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].IsSeparator() && ++counter > season) break;
            last = static_cast<std::int32_t>(i);
        }
        g_cutoffMatchCount[kSerieA] = last;
        g_cutoffSeason[kSerieA] = season + 1;
    }

    std::filesystem::path sources = std::filesystem::path(PNV_LEAGUE_SOURCES_DIR) / "football-data";
};

}  // namespace

TEST_F(ShippedData, LeagueTableEqualsTheStandingsOfTheSourceResults) {
    for (const auto& [season, file] : {std::pair{10, "2003-04"}, std::pair{27, "2020-21"}}) {
        SCOPED_TRACE(file);
        CutAtEndOf(season);
        std::vector<RecordClassifica> table;
        ASSERT_EQ(ComputeClassifica(g_leagueConfigs[kSerieA], g_matchLists[kSerieA],
                                    g_cutoffMatchCount[kSerieA], table),
                  0);
        const auto source = ReadSourceSeason(sources / file / "it.1.csv");
        ASSERT_FALSE(source.empty());
        // Standings straight from the scores, by club name.
        std::map<std::string, RecordClassifica> byName;
        for (const SourceMatch& m : source) {
            RecordClassifica& h = byName[m.home];
            RecordClassifica& a = byName[m.away];
            if (m.homeGoals > m.awayGoals) { ++h.winsHome; ++a.lossesAway; }
            else if (m.homeGoals == m.awayGoals) { ++h.drawsHome; ++a.drawsAway; }
            else { ++h.lossesHome; ++a.winsAway; }
        }
        const auto& teams = g_leagueConfigs[kSerieA].GetCurrentTeams();
        ASSERT_EQ(table.size(), byName.size());
        ASSERT_EQ(teams.size(), byName.size());
        // The shipped files keep the source's short club names: every team's line matches.
        for (const RecordClassifica& r : table) {
            const std::string& name = teams[static_cast<std::size_t>(r.team)];
            ASSERT_TRUE(byName.count(name)) << name;
            EXPECT_EQ(LineOf(r), LineOf(byName[name])) << name;
        }
        // The order: points, then fewer matches played, then team-list order.
        for (std::size_t i = 1; i < table.size(); ++i) {
            const auto& x = table[i - 1];
            const auto& y = table[i];
            ASSERT_GE(x.Points(), y.Points());
            if (x.Points() == y.Points() && x.Points() > 0) {
                EXPECT_TRUE(x.Played() < y.Played() || (x.Played() == y.Played() && x.team < y.team));
            }
        }
        // The points of the source standings, highest first.
        std::vector<int> expectedPoints;
        for (const auto& [name, r] : byName) expectedPoints.push_back(r.Points());
        std::sort(expectedPoints.rbegin(), expectedPoints.rend());
        std::vector<int> points;
        for (const auto& r : table) points.push_back(r.Points());
        EXPECT_EQ(points, expectedPoints);
    }
    // Milan won the 2003-04 title with 82 points.
    CutAtEndOf(10);
    std::vector<RecordClassifica> table;
    ComputeClassifica(g_leagueConfigs[kSerieA], g_matchLists[kSerieA], g_cutoffMatchCount[kSerieA], table);
    EXPECT_EQ(g_leagueConfigs[kSerieA].GetCurrentTeams()[static_cast<std::size_t>(table[0].team)], "Milan");
    EXPECT_EQ(table[0].Points(), 82);
}

TEST_F(ShippedData, HeadToHeadCountsEqualTheSourceResults) {
    // Up to the end of 2023-24, the last season of the football-data files.
    CutAtEndOf(30);
    for (const auto& [home, away] : {std::pair{"Inter", "Milan"}, std::pair{"Juventus", "Roma"},
                                     std::pair{"Lazio", "Roma"}}) {
        SCOPED_TRACE(std::string(home) + " - " + away);
        int matches = 0;
        std::array<int, 3> count{};
        std::vector<EsitoScontro> sequence;
        for (int s = 0; s <= 30; ++s) {
            char name[8];
            std::snprintf(name, sizeof name, "%04d-%02d", 1993 + s, (1994 + s) % 100);
            for (const SourceMatch& m : ReadSourceSeason(sources / name / "it.1.csv")) {
                if (m.home != home || m.away != away) continue;
                const char sign = m.homeGoals > m.awayGoals ? '1' : m.homeGoals == m.awayGoals ? 'X' : '2';
                ++matches;
                ++count[static_cast<std::size_t>(SignSlot(sign))];
                sequence.push_back(EsitoScontro{sign, 1993 + s});
            }
        }
        ASSERT_GT(matches, 10);
        const auto stats = ComputeScontriDiretti(g_leagueConfigs[kSerieA], g_matchLists[kSerieA],
                                                 kSerieA, g_cutoffMatchCount[kSerieA], home, away);
        EXPECT_EQ(stats.matches, matches);
        EXPECT_EQ(stats.count, count);
        EXPECT_EQ(stats.sequence, sequence);
    }
}

TEST(ShippedSound, HiddenColumnSoundIsAPcmWave) {
    std::ifstream in(std::filesystem::path(PNV_SHIPPED_DATA_DIR) / "suono.wav", std::ios::binary);
    ASSERT_TRUE(in) << "data/suono.wav is missing";
    char header[44] = {};
    in.read(header, sizeof header);
    ASSERT_EQ(in.gcount(), 44);
    EXPECT_EQ(std::string(header, 4), "RIFF");
    EXPECT_EQ(std::string(header + 8, 4), "WAVE");
    EXPECT_EQ(header[20], 1);  // PCM
}
