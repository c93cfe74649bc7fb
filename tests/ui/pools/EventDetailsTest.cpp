// The event details window on the shipped Serie A: the league table of the season in force,
// the two teams' matches and the estimate of the pairing.
#include "Fixtures.h"

#include <QListWidget>

#include "analysis/Globals.h"
#include "leaguedata/Classifica.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "pools/LeagueEstimateSource.h"
#include "ui/betting/CDialogDatiEvento.h"

class EventDetails : public PoolsWindowTest {};

TEST_F(EventDetails, TableMatchesAndEstimate) {
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, kSerieA, g_leagueConfigs[kSerieA], g_matchLists[kSerieA]), 0);
    const auto& teams = g_leagueConfigs[kSerieA].GetCurrentTeams();
    PronosticoScommessa leg;
    leg.league = kSerieA;
    leg.home = teams[2];
    leg.away = teams[5];
    CDialogDatiEvento d(leg, CDialogDatiEvento::kPoolsCaption);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tabulo 8 - Serie A. Informazioni sull'evento selezionato"));

    std::vector<RecordClassifica> table;
    ASSERT_EQ(ComputeClassifica(g_leagueConfigs[kSerieA], g_matchLists[kSerieA], -1, table), 0);
    EXPECT_EQ(d.Table(), table);
    const QStringList names = d.ColumnText(0).split('\n');
    ASSERT_EQ(names.size(), static_cast<int>(teams.size()));
    EXPECT_EQ(names[0].toStdString(), teams[static_cast<std::size_t>(table[0].team)]);
    EXPECT_EQ(d.ColumnText(10).split('\n')[0].toInt(), table[0].Points());

    // Every listed match involves the team, and the count is the team's matches played.
    const auto played = [&](int team) {
        for (const RecordClassifica& r : table)
            if (r.team == team) return r.Played();
        return -1;
    };
    EXPECT_EQ(d.HomeMatches()->count(), played(2));
    EXPECT_EQ(d.AwayMatches()->count(), played(5));
    for (int i = 0; i < d.HomeMatches()->count(); ++i)
        EXPECT_TRUE(d.HomeMatches()->item(i)->text().contains(QString::fromLatin1(teams[2].c_str())));

    // The estimate is the league model's for the pairing, in percent.
    LeagueEstimateSource source;
    ASSERT_EQ(source.RebuildModel(kSerieA), 0);
    float p1, pX, p2;
    ASSERT_EQ(source.EstimateLeagueMatch(kSerieA, leg.home, leg.away, p1, pX, p2), 0);
    ASSERT_GT(p1, 0.0f);
    ASSERT_GT(pX, 0.0f);
    ASSERT_GT(p2, 0.0f);
    EXPECT_EQ(d.ProbabilityText(0), QString::asprintf("%.1f%%", p1 * 100.0f));
    EXPECT_EQ(d.ProbabilityText(1), QString::asprintf("%.1f%%", pX * 100.0f));
    EXPECT_EQ(d.ProbabilityText(2), QString::asprintf("%.1f%%", p2 * 100.0f));

    CDialogDatiEvento betting(leg, CDialogDatiEvento::kBettingCaption);
    EXPECT_EQ(betting.windowTitle(), QStringLiteral("Quotix 5 - Serie A. Informazioni sull'evento selezionato"));
}

TEST_F(EventDetails, TeamsOutsideTheListShowNoEstimate) {
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, kSerieA, g_leagueConfigs[kSerieA], g_matchLists[kSerieA]), 0);
    PronosticoScommessa leg;
    leg.league = kSerieA;
    leg.home = "Nessuno";
    leg.away = "Altro";
    CDialogDatiEvento d(leg, CDialogDatiEvento::kPoolsCaption);
    EXPECT_TRUE(d.ProbabilityText(0).isEmpty());
    EXPECT_EQ(d.HomeMatches()->count(), 0);
}
