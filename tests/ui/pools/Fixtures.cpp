#include "Fixtures.h"

#include <QTimer>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/Globals.h"

int FixedEstimates::RebuildModel(int league) {
    rebuilt.push_back(league);
    return league == unfittableLeague ? -1 : 0;
}

int FixedEstimates::EstimateLeagueMatch(int league, const std::string& home, const std::string& away,
                                        float& p1, float& pX, float& p2) {
    const auto it = pairs.find(std::to_string(league) + ":" + home + ":" + away);
    const std::array<float, 3> p = it == pairs.end() ? otherPairs : it->second;
    p1 = p[0];
    pX = p[1];
    p2 = p[2];
    return 0;
}

int FixedEstimates::EstimateFreeMatch(const std::array<char, 10>& letters, float& p1, float& pX, float& p2) {
    freeLetters.push_back(letters);
    if (freeFails) return -1;
    p1 = freeMatch[0];
    pX = freeMatch[1];
    p2 = freeMatch[2];
    return 0;
}

void PoolsWindowTest::SetUp() {
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
    g_reducedSystemTableFolder = PNV_STAGED_TABLES;
    platform::setPrompt(&prompt);
    platform::setProgressFactory(&progress);
    SetPoolsEstimateSource(&estimates);
}

void PoolsWindowTest::TearDown() {
    delete g_systemProposalWindow.data();
    DestroyConditionsSheet();
    QApplication::processEvents();
    SetPoolsEstimateSource(nullptr);
    EXPECT_EQ(g_openModelessCount, 0);
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
}

std::array<float, 3> ProbabilitiesFor(const std::string& signs, float v) {
    // With the thresholds 0.33 (sign) and 0.5 (fixed): one sign at 0.6, two at 0.4 + 0.35,
    // three at 0.34 + 0.335 + 0.33 (minus the bonus on '2', added back by the coupon).
    std::array<float, 3> p{};
    const float fixed[3] = {0.62f + v, 0.20f - v / 2, 0.18f - v / 2};
    const float dbl[3] = {0.42f + v, 0.36f - v, 0.22f};
    const float tri[3] = {0.345f + v, 0.34f, 0.335f};
    const float* values = signs.size() == 1 ? fixed : (signs.size() == 2 ? dbl : tri);
    std::string order = signs;
    for (char c : std::string("1X2"))
        if (order.find(c) == std::string::npos) order.push_back(c);
    for (int k = 0; k < 3; ++k) {
        const int s = order[static_cast<std::size_t>(k)] == '1' ? 0 : (order[static_cast<std::size_t>(k)] == 'X' ? 1 : 2);
        p[static_cast<std::size_t>(s)] = values[k];
    }
    return p;
}

void SetCoupon(const std::vector<std::array<float, 3>>& probabilities, const std::vector<std::string>& predictions) {
    Schedina& s = g_currentCoupon;
    s.Reset();
    for (int m = 0; m < 14; ++m) {
        const auto p = probabilities[static_cast<std::size_t>(m)];
        s.SetLeagueMatch(m, 0, "Casa" + std::to_string(m + 1), "Ospite" + std::to_string(m + 1), p[0], p[1],
                         p[2] - s.TwoBonus());
        if (m < static_cast<int>(predictions.size()) && !predictions[static_cast<std::size_t>(m)].empty()) {
            EXPECT_EQ(s.SetUserPrediction(m, predictions[static_cast<std::size_t>(m)]), 0);
        }
    }
    g_poolsSystemCleared = 0;
}

std::vector<std::string> CouponSigns(const Schedina& s) {
    std::vector<std::string> out;
    for (int m = 0; m < 14; ++m) out.push_back(s.GetMatchSigns(m));
    return out;
}
std::vector<std::string> CouponSigns() { return CouponSigns(g_currentCoupon); }

std::int64_t SlowConditionedCount() {
    const Schedina& s = g_currentCoupon;
    const CCondizionamenti& c = g_currentConditions;
    std::array<std::string, 14> texts;
    for (int m = 0; m < 14; ++m) texts[static_cast<std::size_t>(m)] = s.GetMatchSigns(m);
    std::array<std::size_t, 14> at{};
    std::int64_t count = 0;
    for (;;) {
        char col[15] = {};
        for (int m = 0; m < 14; ++m) col[m] = texts[static_cast<std::size_t>(m)][at[static_cast<std::size_t>(m)]];
        bool pass = true;
        if (c.cur.filterCount > 0 && !c.TestFilterColumns(col)) pass = false;
        if (pass && c.cur.signCountOn && !c.TestSignCounts(col)) pass = false;
        if (pass && c.cur.runOn && !c.TestConsecutiveSigns(col)) pass = false;
        if (pass && c.cur.probabilityOn && !c.TestProbability(s.ColumnProbability(col))) pass = false;
        if (pass) ++count;
        int m = 13;
        while (m >= 0 && ++at[static_cast<std::size_t>(m)] == texts[static_cast<std::size_t>(m)].size()) {
            at[static_cast<std::size_t>(m)] = 0;
            --m;
        }
        if (m < 0) break;
    }
    return count;
}

