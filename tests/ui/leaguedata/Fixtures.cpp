#include "Fixtures.h"

#include <QTimer>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "ui/leaguedata/Globals.h"
#include "pools/Globals.h"

void SetLeague(int league, const std::vector<SeasonFixture>& seasons) {
    Config& config = g_leagueConfigs[league];
    config = Config(static_cast<std::int16_t>(league));
    ListaIncontri& list = g_matchLists[league];
    list.Clear();
    std::vector<StagioneSquadre> table;
    for (const SeasonFixture& s : seasons) {
        table.push_back(StagioneSquadre{s.teams});
        list.Append(Incontro::Separator());
        for (const Incontro& m : s.matches) list.Append(m);
    }
    config.SetSeasons(std::move(table));
    config.SetMatchCount(static_cast<std::int32_t>(list.Size()));
}

void RecordingDependents::ClearPoolsSystem(const std::string& warning) {
    calls.push_back("pools");
    if (realPoolsAndBetting) WindowChangePropagation::ClearPoolsSystem(warning);
}
void RecordingDependents::ClearBettingData(const std::string& warning) {
    calls.push_back("betting");
    if (realPoolsAndBetting) WindowChangePropagation::ClearBettingData(warning);
}
void RecordingDependents::RecomputeArchive(int league) {
    calls.push_back("archive " + std::to_string(league));
    if (useReal) WindowChangePropagation::RecomputeArchive(league);
}
FitOutcome RecordingDependents::FitModel(int league) {
    calls.push_back("fit " + std::to_string(league));
    cutoffAtFit.push_back(g_cutoffMatchCount[league]);
    if (!fitSucceeds) return FitOutcome::Failed;
    return useReal ? WindowChangePropagation::FitModel(league) : FitOutcome::Fitted;
}
void RecordingDependents::WriteStatusBar(int league) {
    calls.push_back("status " + std::to_string(league));
}
void RecordingDependents::RefreshOpenWindows() {
    calls.push_back("refresh");
    WindowChangePropagation::RefreshOpenWindows();
}

void LeagueWindowTest::SetUp() {
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
    platform::setPrompt(&prompt);
    platform::setPrinter(&printer);
    platform::setSound(&sound);
    setChangePropagation(&deps);
}

void LeagueWindowTest::TearDown() {
    delete g_leagueTableWindow.data();
    delete g_headToHeadWindow.data();
    delete g_tipOfDayDialog.data();
    QApplication::processEvents();
    setChangePropagation(nullptr);
    EXPECT_EQ(g_openModelessCount, 0);
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
}

