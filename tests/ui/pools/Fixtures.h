#pragma once
// The set-up every pools window test shares: restored globals, scripted message boxes, the
// shipped reduced-system tables, fixed estimates, and coupons made from sign texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/testing/RecordingProgress.h"
#include "platform/testing/ScriptedPrompt.h"
#include "pools/EstimateSource.h"
#include "pools/Schedina.h"

// Fixed estimates: per "league:home:away", and one for every free match.
class FixedEstimates : public EstimateSource {
public:
    int RebuildModel(int league) override;
    int EstimateLeagueMatch(int league, const std::string& home, const std::string& away, float& p1,
                            float& pX, float& p2) override;
    int EstimateFreeMatch(const std::array<char, 10>& letters, float& p1, float& pX, float& p2) override;

    std::map<std::string, std::array<float, 3>> pairs;
    std::array<float, 3> otherPairs{0.45f, 0.30f, 0.25f};  // pairings not listed
    std::array<float, 3> freeMatch{0.40f, 0.32f, 0.28f};
    bool freeFails = false;  // free matches cannot be estimated
    std::vector<int> rebuilt;
    int unfittableLeague = -1;  // its model cannot be fitted
    std::vector<std::array<char, 10>> freeLetters;
};

class PoolsWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::testing::ScriptedPrompt prompt;
    platform::testing::RecordingProgressFactory progress;
    FixedEstimates estimates;

private:
    platform::ServicesGuard guard_;
};

// Puts a coupon into g_currentCoupon: match m gets the probabilities given (the '2' bonus
// already inside p2) and its signs chosen by the coupon's thresholds; a non-empty text in
// `predictions` fixes that match's prediction. The pools system then exists.
void SetCoupon(const std::vector<std::array<float, 3>>& probabilities,
               const std::vector<std::string>& predictions = {});
// Probabilities that give the sign texts wanted ("1", "1X", "1X2", ...) through the usual
// thresholds: fixed, double or triple, most probable sign first.
std::array<float, 3> ProbabilitiesFor(const std::string& signs, float variation = 0.0f);
// The 14 sign texts of g_currentCoupon.
std::vector<std::string> CouponSigns();
std::vector<std::string> CouponSigns(const Schedina& s);

// Counts the conditioned system of g_currentCoupon the slow way: every column of the
// integral system through the four column tests.
std::int64_t SlowConditionedCount();

