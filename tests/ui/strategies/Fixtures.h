#pragma once
// What the strategy-window tests share: the scripted prompt and the fake clock installed, the
// globals put back, small strategies, and the pictures of the windows.

#include <gtest/gtest.h>

#include <QWidget>

#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ScriptedPrompt.h"
#include "strategies/CStrategiaDesc.h"

#include <functional>
#include <string>

class StrategyWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::testing::ScriptedPrompt prompt;
    platform::testing::FakeClock clock;

private:
    platform::ServicesGuard guard_;
};

// A rule with the wizard's default values on the given prediction type and leagues
// (all 19 when `leagues` is empty; else the listed league indexes).
RegolaEvento DefaultRule(int type = 0, std::initializer_list<int> leagues = {});
// A strategy numbered `number`, named "Strategia <number>", with `rules` default rules and one
// single play per rule.
CStrategiaDesc SmallStrategy(int number, int rules = 1);

// Saves the window's picture when PRONOVA_SCREENSHOT_DIR is set.
void Screenshot(QWidget* w, const char* name);

