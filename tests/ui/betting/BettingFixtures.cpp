/*
 * Gives each betting-window test freshly reset globals, a scripted prompt and a recording printer,
 * and afterwards stops the workers and clears the windows before resetting the globals again.
 */
#include "BettingFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <random>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "common/Screenshot.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"

void BettingWindowTest::SetUp() {
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetBettingGlobals();
    platform::setPrompt(&prompt);
    platform::setPrinter(&printer);
}

void BettingWindowTest::TearDown() {
    // Workers stop first, as a running one could still use the windows and globals cleared below.
    // Pending events are then processed before the open windows are counted.
    StopAllWorkers();
    ClearWindowRegistry();
    QApplication::processEvents();
    EXPECT_EQ(g_openModelessCount, 0);
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetBettingGlobals();
}

void FillWeek(ScommessaMgr& m, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> step(0, 8);
    for (int i = 0; i < count; ++i) {
        const float o1 = 1.5f + 0.25f * static_cast<float>(step(rng));
        const float oX = 2.5f + 0.25f * static_cast<float>(step(rng));
        const float o2 = 2.0f + 0.25f * static_cast<float>(step(rng));
        // Runs from 0.3 to 0.7, so the remainder passed for the third result stays between 0.5 and
        // 0.1.
        const float p1 = 0.3f + 0.05f * static_cast<float>(step(rng));
        const float pX = 0.2f;
        m.AddEvent(static_cast<std::int16_t>(i % 2), "Casa" + std::to_string(i), "Ospite" + std::to_string(i), o1, oX,
                   o2, 1.2f, 1.25f, 1.5f, p1, pX, 1.0f - p1 - pX, "-");
    }
}


void Screenshot(QWidget* w, const char* name) {
    w->adjustSize();
    if (auto dir = ScreenshotFolder()) SaveScreenshot(w, *dir, name);
}
