#pragma once
// What the strategy-viewer tests share: the doubles installed, the globals put back, small
// strategies and weeks of events, and a prompt that acts while a question is open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Fixtures.h"  // Screenshot
#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "platform/testing/ScriptedPrompt.h"
#include "strategies/CStrategiaDesc.h"

class ScommessaMgr;

// A scripted prompt that, when asked a message whose text begins with `text`, first runs
// `action` (once), as a user who does something else while the box is open.
class ActingPrompt : public platform::testing::ScriptedPrompt {
public:
    void When(std::string text, std::function<void()> action) {
        text_ = std::move(text);
        action_ = std::move(action);
    }
    platform::Answer ask(const platform::Message& message) override;

private:
    std::string text_;
    std::function<void()> action_;
};

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ActingPrompt prompt;
    platform::testing::ScriptedFileDialogs dialogs;
    std::filesystem::path temp;  // a fresh folder of the test

private:
    platform::ServicesGuard guard_;
};

// A rule of `type` picking the event at `position`, open limits, every league.
RegolaEvento OpenRule(int type, int position = 1);
CStrategiaDesc MakeStrategy(const std::string& name, std::vector<RegolaEvento> rules,
                            std::vector<std::vector<std::int16_t>> plays, std::int32_t number = 1);

// An event of `league` with odds and probabilities of '1', 'X', '2' and its result.
void AddWeekEvent(ScommessaMgr& m, int league, const std::string& home, const std::string& away, float o1,
                  float oX, float o2, float p1, float pX, float p2, char result = '?');

// Runs `action` on the next modal window of class T.
template <typename T>
void OnModal(std::function<void(T*)> action) {
    OnNextModal([action](QWidget* w) {
        auto* t = qobject_cast<T*>(w);
        EXPECT_NE(t, nullptr) << "another modal window: " << w->metaObject()->className();
        if (t) action(t);
    });
}
