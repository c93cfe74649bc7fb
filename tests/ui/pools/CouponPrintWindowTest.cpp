// The coupon-printing window: its two modes, the stored settings, the columns per coupon,
// the confirmation of a long "&Tutte" and a working "&Cancella".

#include "OutputFixtures.h"

#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "leaguedata/Globals.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "pools/Globals.h"
#include "ui/pools/CDialogStampaSchedine.h"

namespace {

class CouponPrintWindow : public PoolsOutputWindowTest {
protected:
    void SetUp() override {
        PoolsOutputWindowTest::SetUp();
        platform::setPrinter(&printer);
    }
    platform::testing::RecordingPrintDevice printer;
};

bool Enabled(QWidget* w, const char* name) {
    auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    return c && c->isEnabled();
}

TEST_F(CouponPrintWindow, IntegralModePrintsOneColumnOfMultipleMarks) {
    SetCouponWithSystem({"1X2", "X1"});
    CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Integral);
    EXPECT_EQ(d.windowTitle(), "Stampa Schedina Sistema Integrale");
    EXPECT_FALSE(Enabled(&d, "button1271"));
    EXPECT_FALSE(Enabled(&d, "radio1910"));
    d.OnSingola();
    EXPECT_EQ(d.LastOutcome(), EsitoStampa::Printed);
    const auto& doc = printer.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Schedina");
    EXPECT_EQ(doc.pages.at(0).texts.size(), 3u + 2u + 12u);
    // The controls come back as they were.
    EXPECT_TRUE(Enabled(&d, "button1270"));
    EXPECT_FALSE(Enabled(&d, "button1271"));
}

TEST_F(CouponPrintWindow, ReducedModeStoresTheColumnsPerCoupon) {
    SetCouponWithSystem({"1X2", "1X2"});  // 9 columns
    CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Reduced);
    EXPECT_EQ(d.windowTitle(), "Stampa Schedine Sistema Ridotto");
    EXPECT_EQ(d.findChild<QSpinBox*>("spin1268")->maximum(), 3);
    d.OnTutte();
    EXPECT_EQ(printer.lastDoc().pages.size(), 3u);
    EXPECT_FALSE(g_dataModified);
    d.findChild<QRadioButton*>("radio1911")->setChecked(true);
    d.OnTutte();
    EXPECT_EQ(printer.lastDoc().pages.size(), 2u);
    EXPECT_EQ(g_currentCoupon.GetColumnsPerCoupon(), 8);
    EXPECT_TRUE(g_dataModified);
    // The test page marks every box of the chosen columns, with the shown settings.
    d.findChild<QSpinBox*>("spin1274")->setValue(300);
    d.OnProva();
    EXPECT_EQ(printer.lastDoc().name, "Pronova 2004 - Prova di Stampa");
    EXPECT_EQ(printer.lastDoc().pages.at(0).texts.size(), 8u * 14u * 3u);
    EXPECT_EQ(printer.lastDoc().pages.at(0).texts.at(0).x, 300);
    EXPECT_EQ(g_couponPrintLeftMargin, kDefaultCouponPrintLeftMargin);  // only OK stores
}

TEST_F(CouponPrintWindow, OkStoresTheSettingsOnlyWhenChanged) {
    SetCouponWithSystem({"1X"});
    {
        CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Reduced);
        d.OnOK();
        EXPECT_FALSE(g_dataModified);
    }
    {
        CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Reduced);
        d.findChild<QSpinBox*>("spin1283")->setValue('*');
        d.OnOK();
        EXPECT_TRUE(g_dataModified);
        EXPECT_EQ(g_couponPrintMarkChar, '*');
        EXPECT_EQ(g_couponPrintTopMargin, kDefaultCouponPrintTopMargin);
    }
}

TEST_F(CouponPrintWindow, CancelDuringAPrintAbortsItAndTheNextOpeningPrints) {
    SetCouponWithSystem({"1X2", "1X2"});
    {
        CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Reduced);
        d.show();
        QTimer::singleShot(0, &d, [&d] { Click(&d, "buttonCancella"); });
        d.OnTutte();
        EXPECT_EQ(d.LastOutcome(), EsitoStampa::Aborted);
        EXPECT_TRUE(printer.lastDoc().aborted);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    CDialogStampaSchedine again(nullptr, CDialogStampaSchedine::Reduced);
    again.OnTutte();
    EXPECT_EQ(again.LastOutcome(), EsitoStampa::Printed);
    EXPECT_EQ(printer.lastDoc().pages.size(), 3u);
}

TEST_F(CouponPrintWindow, ALongPrintAsksFirst) {
    // Eight triples: 6561 columns, 1641 coupons of 4.
    SetCouponWithSystem({"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2"});
    CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Reduced);
    prompt.then(platform::Answer::No);
    d.OnTutte();
    EXPECT_TRUE(printer.docs().empty());
    EXPECT_NE(prompt.last().text.find("1641"), std::string::npos);
    EXPECT_EQ(prompt.last().icon, platform::Icon::Question);
    prompt.then(platform::Answer::Yes);
    d.OnTutte();
    EXPECT_EQ(printer.lastDoc().pages.size(), 1641u);
}

}  // namespace
