#pragma once
// The set-up every pools window test shares: a private program folder as the current folder,
// scripted message boxes, restored globals, and coupons made from sign texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/testing/ScriptedPrompt.h"
#include "platform/testing/SilentSound.h"
#include "pools/CStatisticheToto.h"

class PoolsOutputWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::testing::ScriptedPrompt prompt;
    platform::testing::SilentSound sound;
    std::filesystem::path folder;

private:
    platform::ServicesGuard guard_;
    std::filesystem::path previous_;
};

// Makes g_currentCoupon play the given sign texts (user predictions) on matches 0.., "1" on the
// rest, as a conditioned system of every integral column, and marks a pools system present.
void SetCouponWithSystem(const std::vector<std::string>& signs, int columnsPerCoupon = 4);

// A play with recognisable figures.
CStatisticheToto SamplePlay(int seed);

// Runs `act` once the next modal dialog is open (it is handed the dialog), then lets the
// caller's exec() return.
void WhenModalOpens(std::function<void(QDialog*)> act);

// Clicks the child button with this object name.
void Click(QWidget* w, const char* name);
