/*
 * Gives each viewer test clean globals, scripted prompts and dialogs and its own folder, then
 * undoes this once workers and windows are gone. The free functions build the rules, strategies
 * and events that tests feed to the windows.
 */
#include "ViewerFixtures.h"

#include <QElapsedTimer>

#include <unistd.h>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "strategies/Globals.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"

platform::Answer ActingPrompt::ask(const platform::Message& message) {
    if (action_ && message.text.rfind(text_, 0) == 0) {
        // Emptied before it runs, so a question asked from inside the action cannot start it
        // again. The explicit null is needed because a moved-from std::function has an unspecified
        // value.
        auto action = std::move(action_);
        action_ = nullptr;
        action();
    }
    return ScriptedPrompt::ask(message);
}

void ViewerTest::SetUp() {
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetBettingGlobals();
    ResetStrategyGlobals();
    platform::setPrompt(&prompt);
    platform::setFileDialogs(&dialogs);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    temp = std::filesystem::temp_directory_path() /
           ("pnv_ui_strategies_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart; a folder left under the same name is emptied
    // first.
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
}

void ViewerTest::TearDown() {
    // Workers stop and windows go before the globals are reset, since both may still use them.
    StopAllWorkers();
    ClearWindowRegistry();
    QApplication::processEvents();
    EXPECT_EQ(g_openModelessCount, 0);
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetBettingGlobals();
    ResetStrategyGlobals();
    std::error_code ec;
    // With the error code, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(temp, ec);
}

RegolaEvento OpenRule(int type, int position) {
    RegolaEvento r;
    r.includedLeagues.fill(1);
    r.predictionType = static_cast<std::int16_t>(type);
    r.orderingPosition = static_cast<std::int16_t>(position);
    r.maxProb1 = r.maxProbX = r.maxProb2 = 1.0f;
    r.minEquity = 0.0f;
    r.maxEquity = 10.0f;
    r.minOdds = 1.0f;
    r.maxOdds = 100.0f;
    return r;
}

CStrategiaDesc MakeStrategy(const std::string& name, std::vector<RegolaEvento> rules,
                            std::vector<std::vector<std::int16_t>> plays, std::int32_t number) {
    CStrategiaDesc s;
    s.number = number;
    s.name = name;
    s.description = "Descrizione di " + name;
    s.rules = std::move(rules);
    s.plays = std::move(plays);
    return s;
}

void AddWeekEvent(ScommessaMgr& m, int league, const std::string& home, const std::string& away, float o1,
                  float oX, float o2, float p1, float pX, float p2, char result) {
    m.AddEvent(static_cast<std::int16_t>(league), home, away, o1, oX, o2, 1.30f, 1.25f, 1.60f, p1, pX, p2, "-");
    // AddEvent takes no result, so it is set on the last event: with eventCount at 3, index 2.
    m.events[static_cast<std::size_t>(m.eventCount - 1)].result = result;
}

