// What a changed analysis brings about in the rest of the program, through the two windows that
// realign it (the settings window's OK and the advanced window's Allinea) on the shipped Serie A:
// the pools coupon is re-estimated and its reduction goes back to the N-1 tables, and the betting
// events are left to an open bet-selection window, which re-estimates them in its refresh.
#include "Fixtures.h"

#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "analysis/Globals.h"
#include "pools/Globals.h"
#include "pools/PoolsFatal.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "propagation/LeagueEstimates.h"
#include "ui/analysis/Opening.h"
#include "ui/common/WindowRegistry.h"

namespace {

// A modeless window that only counts its refreshes.
class StandInWindow : public CDialogNonModale {
public:
    int Refresh() override {
        ++refreshes;
        return 0;
    }
    int refreshes = 0;
};

// The engines' own pools step; the betting step counted.
class CountingPropagation : public WindowChangePropagation {
public:
    void RecomputeBettingData() override { ++bettingRecomputes; }
    int bettingRecomputes = 0;
};

enum class Through { SettingsOk, AdvancedAllinea };

class Realignment : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        setChangePropagation(&counting);
        LoadShipped(kSerieA);
        g_currentLeague = kSerieA;
        g_reducedSystemTableFolder = PNV_SHIPPED_DATA_DIR "/tables";
        shipped = LiveAnalysis(kSerieA);
    }

    // A coupon of 2 triples and 3 doubles with the correction range 4/5 chosen. A triple and
    // two doubles are the user's predictions; the thresholds make every estimated match a
    // fixed one, so that the re-estimated coupon has 1 triple and 2 doubles, for which no
    // table of that range exists.
    static void MakeCoupon() {
        Schedina& s = g_currentCoupon;
        s.Reset();
        s.SetThresholds(0.33f, 0.5f);
        const std::vector<std::string>& teams = g_leagueConfigs[kSerieA].GetCurrentTeams();
        ASSERT_GE(teams.size(), 15u);
        // p2 without the '2' bonus, which the coupon adds.
        const std::array<float, 3> triple{0.345f, 0.34f, 0.245f}, dbl{0.42f, 0.36f, 0.13f}, fixed{0.62f, 0.20f, 0.09f};
        for (int m = 0; m < 14; ++m) {
            const std::array<float, 3>& p = m < 2 ? triple : (m < 5 ? dbl : fixed);
            s.SetLeagueMatch(m, kSerieA, teams[static_cast<std::size_t>(m)], teams[static_cast<std::size_t>(m + 1)], p[0],
                             p[1], p[2]);
        }
        ASSERT_EQ(s.SetUserPrediction(0, "1X2"), 0);
        ASSERT_EQ(s.SetUserPrediction(2, "1X"), 0);
        ASSERT_EQ(s.SetUserPrediction(3, "X2"), 0);
        int t = 0, d = 0;
        s.CountTriplesDoubles(t, d);
        ASSERT_EQ(t, 2);
        ASSERT_EQ(d, 3);
        s.SetReductionChoice(4, 5);
        s.SetThresholds(1.0f, 0.0f);
        g_poolsSystemCleared = 0;
    }

    // Changes the analysis and realigns the rest through `through`.
    void ChangeAndRealign(Through through) {
        ShowImpostazioneParametri(nullptr);
        auto* w = qobject_cast<CDialogImpostazioneParametri*>(g_paramsWindow.data());
        ASSERT_NE(w, nullptr);
        if (through == Through::SettingsOk) {
            Child<QSlider>(w, "sliderPeso2")->setValue(110);
            Child<QPushButton>(w, "buttonOK")->click();
        } else {
            const ModalWatch& advancedWindow = OnNextModal([](QWidget* dialog) {
                auto* d = static_cast<CDialogParametriAvanzati*>(dialog);
                d->SpinOf(1438)->stepBy(-1);  // home minimum -1 -> -2
                QPushButton* allinea = d->findChild<QPushButton*>("buttonAllinea");
                EXPECT_TRUE(allinea->isEnabled());
                allinea->click();
                d->accept();
            });
            Child<QPushButton>(w, "buttonPunteggi")->click();
            EXPECT_TRUE(advancedWindow.Opened());
        }
        QApplication::processEvents();
    }

    CountingPropagation counting;
    analysis::AnalysisParameters shipped;
};

TEST_F(Realignment, TheCouponGoesBackToTheN1ReductionAndOpenBetWindowsReestimateThemselves) {
    struct Case {
        Through through;
        bool betWindowOpen;
    };
    const Case cases[] = {{Through::SettingsOk, true},
                          {Through::SettingsOk, false},
                          {Through::AdvancedAllinea, true},
                          {Through::AdvancedAllinea, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.through == Through::SettingsOk ? "settings OK" : "advanced Allinea")
                                        << (c.betWindowOpen ? ", bet window open" : ", no bet window"));
        SetLiveAnalysis(kSerieA, shipped);
        FitLeague(kSerieA);
        MakeCoupon();
        counting.bettingRecomputes = 0;
        prompt.clear();
        // Another modeless window, so that Allinea is offered.
        auto* other = new StandInWindow;
        (c.betWindowOpen ? g_betSelectionWindow : g_picchettiWindow) = other;

        ChangeAndRealign(c.through);

        std::int16_t low = 0, high = 0;
        g_currentCoupon.GetReductionChoice(low, high);
        EXPECT_EQ(low, -1);
        EXPECT_EQ(high, -1);
        int t = 0, d = 0;
        g_currentCoupon.CountTriplesDoubles(t, d);
        EXPECT_EQ(t, 1);
        EXPECT_EQ(d, 2);
        // What every update of the menus asks: the size of the chosen reduction.
        std::int32_t integral = 0, reduced = 0;
        EXPECT_TRUE(g_currentCoupon.GetSystemSizes(integral, reduced, g_currentConditions));
        EXPECT_EQ(integral, 12);
        EXPECT_GT(reduced, 0);
        for (const std::string& text : prompt.texts()) EXPECT_NE(text, kMsgTableOpen);

        EXPECT_EQ(counting.bettingRecomputes, c.betWindowOpen ? 0 : 1);
        EXPECT_EQ(other->refreshes, 1);
        ClearWindowRegistry();
        QApplication::processEvents();
    }
}

}  // namespace
