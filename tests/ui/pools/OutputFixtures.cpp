#include "OutputFixtures.h"

#include "common/WindowTestHelpers.h"

#include <QTimer>

#include <unistd.h>

#include "leaguedata/Globals.h"
#include "pools/CCondizionamenti.h"
#include "pools/Globals.h"

void PoolsOutputWindowTest::SetUp() {
    platform::setPrompt(&prompt);
    platform::setSound(&sound);
    ResetPoolsGlobals();
    folder = std::filesystem::temp_directory_path() /
             ("pnv_ui_pools_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
}

void PoolsOutputWindowTest::TearDown() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder);
    ResetPoolsGlobals();
    ResetLeagueDataGlobals();
}

void SetCouponWithSystem(const std::vector<std::string>& signs, int columnsPerCoupon) {
    Schedina s;
    for (int m = 0; m < 14; ++m) {
        s.SetLeagueMatch(m, 0, "Casa " + std::to_string(m + 1), "Ospite " + std::to_string(m + 1), 0.5f,
                         0.3f, 0.11f);
        if (m < static_cast<int>(signs.size())) s.SetUserPrediction(m, signs[m]);
    }
    s.SetColumnsPerCoupon(columnsPerCoupon);
    s.SetReductionChoice(-2, -2);
    g_currentCoupon = s;
    g_currentConditions = CCondizionamenti();
    std::int32_t columns = 0, n1 = 0;
    g_currentCoupon.ReducedSystem().BuildConditioned(g_currentCoupon, g_currentConditions, columns, n1);
    g_currentCoupon.SetConditionedSize(columns, n1);
    g_poolsSystemCleared = 0;
    g_dataModified = false;
}

CStatisticheToto SamplePlay(int seed) {
    CStatisticheToto p;
    p.date = 1100000000 + 86400 * seed;
    for (int m = 0; m < 14; ++m) p.results[m] = std::string(1, "1X2"[(m + seed) % 3]);
    p.playedDoubles = static_cast<std::int16_t>(3 + seed);
    p.playedTriples = 1;
    p.playedIntegralPoints = static_cast<std::int16_t>(10 + seed);
    p.playedBasePoints = 8;
    p.reductionLow = -1;
    p.reductionHigh = -1;
    p.reducedColumns = 54;
    p.reducedPoints = 11;
    p.proposedDoubles = 3;
    p.proposedTriples = 1;
    p.proposedIntegralPoints = 9;
    p.proposedBasePoints = 7;
    p.neededFixedToDouble = 2;
    p.neededDoubleToTriple = 1;
    p.interventions[0] = 1;
    p.notes = "nota";
    return p;
}

void WhenModalOpens(std::function<void(QDialog*)> act) { OnModalOf<QDialog>(std::move(act)); }

void Click(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}
