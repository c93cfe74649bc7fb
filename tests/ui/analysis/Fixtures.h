#pragma once
// The set-up every analysis window test shares: the shipped leagues, a main window that
// records its status bar, a propagation that records the realignments, scripted prompts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "platform/testing/ScriptedPrompt.h"
#include "platform/testing/SilentSound.h"
#include "ui/common/MainWindowServices.h"

// The status bar the windows write, and the sequences they ask of the main window.
class RecordingMainWindow : public MainWindowServices {
public:
    QWidget* ParentWindow() override { return nullptr; }
    void WriteStatusBar(int league) override;
    void SetStatusText(int pane, const std::string& text) override;
    void RecomputeCurrentLeague() override {}
    void UpdateActions() override {}

    std::array<std::string, 3> panes;
};

// Counts the realignments (the pools system and the betting data brought up to date).
class RecordingPropagation : public WindowChangePropagation {
public:
    void RecomputePoolsSystem() override { calls.push_back("pools"); }
    void RecomputeBettingData() override { calls.push_back("betting"); }
    void RefreshOpenWindows() override {
        calls.push_back("refresh");
        WindowChangePropagation::RefreshOpenWindows();
    }
    int Realignments() const;
    std::vector<std::string> calls;
};

class AnalysisWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the shipped files of `league` and fits its model.
    static void LoadShipped(int league);

    platform::testing::ScriptedPrompt prompt;
    platform::testing::RecordingPrintDevice printer;
    platform::testing::SilentSound sound;
    RecordingMainWindow main;
    RecordingPropagation propagation;

private:
    platform::ServicesGuard guard_;
};


