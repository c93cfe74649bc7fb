#pragma once
// Small leagues built in memory, the recording stand-in for the rest of the program, and the
// set-up that every window test shares.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "leaguedata/Globals.h"
#include "ui/common/MainWindowServices.h"
#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "platform/testing/ScriptedPrompt.h"
#include "platform/testing/SilentSound.h"

// One season of a fixture league: team names and matches "home away sign" by index.
struct SeasonFixture {
    std::vector<std::string> teams;
    std::vector<Incontro> matches;
};

// Replaces league `league` with the given seasons (each opened by a separator).
void SetLeague(int league, const std::vector<SeasonFixture>& seasons);

// Records what a change of league data asked of the rest of the program.
class RecordingDependents : public WindowChangePropagation {
public:
    void ClearPoolsSystem(const std::string& warning) override;
    void ClearBettingData(const std::string& warning) override;
    void RecomputeArchive(int league) override;
    FitOutcome FitModel(int league) override;
    void WriteStatusBar(int league) override;
    void RefreshOpenWindows() override;

    bool useReal = false;              // run the program's own archive and fit as well
    bool realPoolsAndBetting = false;  // clear the program's pools system and betting data
    bool fitSucceeds = true;
    std::vector<std::string> calls;
    // The league's cut-off as the fit saw it.
    std::vector<std::int32_t> cutoffAtFit;
};

// Restores every global the windows touch and installs the doubles.
class LeagueWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::testing::ScriptedPrompt prompt;
    platform::testing::RecordingPrintDevice printer;
    platform::testing::SilentSound sound;
    RecordingDependents deps;

private:
    platform::ServicesGuard guard_;
};

