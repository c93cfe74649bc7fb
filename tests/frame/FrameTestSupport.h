#pragma once
// A temporary program folder seeded from the shipped data, with the program's environment
// pointed at it, a scripted prompt installed and the globals put back afterwards.

#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "platform/Services.h"
#include "platform/testing/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FrameSandbox {
public:
    FrameSandbox();
    ~FrameSandbox();
    FrameSandbox(const FrameSandbox&) = delete;
    FrameSandbox& operator=(const FrameSandbox&) = delete;

    // Where the program keeps its data ($PRONOVA_HOME; created by the program on its first
    // start) and the shipped data it is seeded from (a copy of data/).
    const std::filesystem::path& Home() const { return home_; }
    const std::filesystem::path& Shipped() const { return shipped_; }
    platform::testing::ScriptedPrompt& Prompt() { return prompt_; }

    // Every file of a folder (not its sub-folders), name -> bytes.
    static std::map<std::string, std::string> Files(const std::filesystem::path& folder);

private:
    std::filesystem::path root_, home_, shipped_, oldCwd_;
    platform::ServicesGuard guard_;
    platform::testing::ScriptedPrompt prompt_;
};

// Resets every global the frame touches.
void ResetProgramGlobals();

class QTimer;

// The program started on a sandbox with every part's windows registered and no tip of the day.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FrameSandbox box_;
    std::unique_ptr<CPnvApp> app_;
    CPnvMain* main_ = nullptr;
};

// While `driver` runs, answers the windows of a new coupon as a user would: eight matches of
// each league from the top of its list, the other matches filled, the coupon confirmed; any
// other modal window is closed.
void DriveNewCoupon(QTimer& driver);
// Answers the three steps of the strategy wizard, so that the next "&Crea Strategia" adds a
// strategy of one rule and one play called `name`.
void AnswerStrategyWizard(const QString& name);
