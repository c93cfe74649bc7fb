#pragma once
// What the betting-window tests share: the doubles installed, the globals restored, small
// weeks of events, and helpers to find controls, answer modal windows and save screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>

#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "platform/testing/ScriptedPrompt.h"

class ScommessaMgr;

class BettingWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::testing::ScriptedPrompt prompt;
    platform::testing::RecordingPrintDevice printer;

private:
    platform::ServicesGuard guard_;
};

// `count` events of leagues 0 and 1 with every outcome quoted, values on coarse steps.
void FillWeek(ScommessaMgr& m, int count, unsigned seed);

// Saves the window's picture as /tmp/pronova-betting-<name>.png.
void Screenshot(QWidget* w, const char* name);

