// The coupon check window: the integral and reduced results, browsing the coupons, the state
// after a result change, and the play statistics it opens.

#include "OutputFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/pools/CDialogSpoglioSchedine.h"

namespace {

class CouponCheckWindow : public PoolsOutputWindowTest {};

QString Text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}
bool Enabled(QWidget* w, const char* name) {
    auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    return c && c->isEnabled();
}

TEST_F(CouponCheckWindow, CountsBrowsesAndResets) {
    // Two doubles and a triple: 12 integral columns, all of them in the conditioned system.
    SetCouponWithSystem({"1X", "X2", "1X2"});
    CDialogSpoglioSchedine d;
    EXPECT_EQ(d.windowTitle(), "Tabulo 8 - Spoglio Schedine");
    EXPECT_EQ(d.ResultList(0)->currentText(), "X");
    EXPECT_FALSE(Enabled(&d, "button1626"));
    EXPECT_FALSE(Enabled(&d, "button1283"));
    EXPECT_EQ(Text(&d, "home0"), "Casa 1");
    // Every result right.
    d.ResultList(0)->setCurrentIndex(0);
    d.ResultList(1)->setCurrentIndex(1);
    for (int m = 2; m < 14; ++m) d.ResultList(m)->setCurrentIndex(0);
    d.OnCalcola();
    EXPECT_EQ(Text(&d, "static1312"), "1 TREDICISSIMO + 4 TREDICI + 5 DODICI");
    EXPECT_EQ(Text(&d, "static1273"), "1");
    EXPECT_EQ(Text(&d, "static1271"), "4");
    EXPECT_EQ(Text(&d, "static1272"), "5");
    EXPECT_EQ(Text(&d, "static1270"), "");
    EXPECT_FALSE(Enabled(&d, "label1310"));
    EXPECT_EQ(Text(&d, "static1269"), "1");
    EXPECT_TRUE(Enabled(&d, "button1283"));
    EXPECT_FALSE(Enabled(&d, "button1284"));
    EXPECT_FALSE(Enabled(&d, "button1054"));
    EXPECT_TRUE(Enabled(&d, "button1626"));
    // Each shown column: its score counts the right signs, the wrong ones carry a '*'.
    for (int j = 0; j < 4; ++j) {
        int right = 0;
        for (int m = 0; m < 14; ++m) right += !d.SignField(m, j)->text().endsWith('*');
        EXPECT_EQ(Text(&d, j == 0 ? "static1229" : j == 1 ? "static1230" : j == 2 ? "static1231" : "static1232"),
                  QString::number(right));
    }
    EXPECT_EQ(d.SignField(0, 4)->text(), "");
    d.OnAvanti();
    d.OnAvanti();
    EXPECT_EQ(Text(&d, "static1269"), "3");
    EXPECT_FALSE(Enabled(&d, "button1283"));
    EXPECT_TRUE(Enabled(&d, "button1284"));
    d.OnIndietro();
    EXPECT_EQ(Text(&d, "static1269"), "2");
    // A result change clears the outputs and returns to the opening state.
    d.ResultList(5)->setCurrentIndex(2);
    EXPECT_EQ(Text(&d, "static1312"), "");
    EXPECT_EQ(d.SignField(0, 0)->text(), "");
    EXPECT_TRUE(Enabled(&d, "button1054"));
    EXPECT_FALSE(Enabled(&d, "button1626"));
    EXPECT_FALSE(Enabled(&d, "button1283"));
    d.OnCalcola();
    EXPECT_EQ(Text(&d, "static1312"), "1 TREDICI + 4 DODICI");
    EXPECT_EQ(Text(&d, "static1273"), "");
    EXPECT_EQ(Text(&d, "static1271"), "1");
    EXPECT_EQ(Text(&d, "static1272"), "4");
}

TEST_F(CouponCheckWindow, BestScoreWithoutPrizeAndColumnsPerCoupon) {
    SetCouponWithSystem({"1X", "1X"});
    CDialogSpoglioSchedine d;
    // Results '2' on four matches: at best 10 right signs, no prize.
    for (int m = 0; m < 14; ++m) d.ResultList(m)->setCurrentIndex(m < 4 ? 2 : 0);
    d.findChild<QRadioButton*>("radio1925")->setChecked(true);
    d.OnCalcola();
    EXPECT_EQ(Text(&d, "static1312"), "10");
    EXPECT_EQ(Text(&d, "static1270"), "10");
    EXPECT_TRUE(Enabled(&d, "label1310"));
    EXPECT_EQ(g_currentCoupon.GetColumnsPerCoupon(), 8);
    EXPECT_TRUE(g_dataModified);
    EXPECT_FALSE(Enabled(&d, "button1283"));  // 4 columns fill one coupon of 8
}

TEST_F(CouponCheckWindow, StatisticsOpenThePlayDialog) {
    SetCouponWithSystem({"1X", "X2", "1X2"});
    CDialogSpoglioSchedine d;
    for (int m = 0; m < 14; ++m) d.ResultList(m)->setCurrentIndex(0);
    d.OnCalcola();
    QString title, reducedPoints, played;
    WhenModalOpens([&](QDialog* play) {
        title = play->windowTitle();
        reducedPoints = play->findChild<QLabel*>("static1701")->text();
        played = play->findChild<QLabel*>("static1698")->text();
        Click(play, "buttonOK");
    });
    d.OnStatistiche();
    EXPECT_EQ(title, "Tabulo 8 - Statistiche sulla giocata");
    EXPECT_EQ(reducedPoints, "13");  // match 1 played "X2" but went '1'
    EXPECT_EQ(played, "13");
    EXPECT_FALSE(Enabled(&d, "button1626"));
    // The coupon is as before.
    EXPECT_EQ(g_currentCoupon.GetMatchSigns(2), "1X2");
    EXPECT_TRUE(g_currentCoupon.Match(0).HasUserPrediction());
}

}  // namespace
