#include "Fixtures.h"

#include <QTimer>

#include "betting/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "pools/Globals.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/WindowRegistry.h"

void RecordingMainWindow::WriteStatusBar(int league) {
    const StatusTexts t = BuildStatusTexts(league);
    panes[1] = t.precision;
    panes[2] = t.archive;
}

void RecordingMainWindow::SetStatusText(int pane, const std::string& text) {
    if (pane >= 0 && pane < 3) panes[static_cast<std::size_t>(pane)] = text;
}

int RecordingPropagation::Realignments() const {
    int n = 0;
    for (const std::string& c : calls) n += c == "pools";
    return n;
}

void AnalysisWindowTest::SetUp() {
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
    platform::setPrompt(&prompt);
    platform::setPrinter(&printer);
    platform::setSound(&sound);
    setChangePropagation(&propagation);
    setMainWindow(&main);
}

void AnalysisWindowTest::TearDown() {
    ClearWindowRegistry();
    QApplication::processEvents();
    setChangePropagation(nullptr);
    setMainWindow(nullptr);
    EXPECT_EQ(g_openModelessCount, 0);
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
}

void AnalysisWindowTest::LoadShipped(int league) {
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, league, g_leagueConfigs[league], g_matchLists[league]), 0);
    FitLeague(league);
}

