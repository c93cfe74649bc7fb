// The pools printouts through the recording device: the listings' lines and page breaks, and
// the mark positions on the paper coupons.

#include "PoolsTestSupport.h"

#include "platform/Clock.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "pools/StampaSistemi.h"

#include <algorithm>

namespace {

using platform::testing::PrintedText;

class PrintingTest : public PoolsTest {
protected:
    platform::testing::RecordingPrintDevice device;
    platform::LocalDateTime today{2004, 3, 7, 10, 0, 0, 0};
};

bool Has(const std::vector<PrintedText>& texts, int x, int y, const std::string& text) {
    return std::find(texts.begin(), texts.end(), PrintedText{x, y, text}) != texts.end();
}

TEST_F(PrintingTest, IntegralListing) {
    Schedina s;
    for (int m = 0; m < 14; ++m) s.SetLeagueMatch(m, 0, "Casa", "Ospite", 0.6f, 0.3f, 0.01f);
    s.SetLeagueMatch(0, 0, "Roma", "Lazio", 0.05f, 0.456f, 0.41f);
    s.SetUserPrediction(5, "1X");
    ASSERT_TRUE(PrintIntegralSystem(s, device, today));
    const auto& doc = device.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Tabulato Sistema Integrale");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& t = doc.pages[0].texts;
    EXPECT_TRUE(Has(t, 0, 0, "Pronova 2004. Tabulato Sistema Integrale. (07/03/2004)"));
    EXPECT_TRUE(Has(t, 0, 100, "Roma"));
    EXPECT_TRUE(Has(t, 400, 100, "Lazio"));
    EXPECT_TRUE(Has(t, 800, 100, " 5.0%"));
    EXPECT_TRUE(Has(t, 1100, 100, "45.6%"));
    EXPECT_TRUE(Has(t, 1400, 100, "49.4%"));  // 1 - p1 - pX, not the stored p2
    EXPECT_TRUE(Has(t, 1700, 100, s.GetMatchSigns(0)));
    EXPECT_TRUE(Has(t, 2000, 400, "*"));
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const PrintedText& p) { return p.text == "*"; }), 1);
    EXPECT_TRUE(Has(t, 0, 940, "(* = Pronostico Fissato dall'Utente) Sistema Modificato."));
    EXPECT_TRUE(doc.ended);
    // No prediction and the proposal as made: no footer.
    Schedina plain;
    for (int m = 0; m < 14; ++m) plain.SetLeagueMatch(m, 0, "A", "B", 0.6f, 0.3f, 0.01f);
    ASSERT_TRUE(PrintIntegralSystem(plain, device, today));
    for (const auto& p : device.lastDoc().pages[0].texts) EXPECT_NE(p.y, 940);
    // A document that cannot be started is dropped.
    device.failAt(platform::testing::PrintCall::StartDoc, 3);
    EXPECT_FALSE(PrintIntegralSystem(plain, device, today));
}

TEST_F(PrintingTest, ReducedListingBlocksBandsAndPages) {
    struct Case { int columns; std::size_t pages; };
    for (const Case c : {Case{9, 1}, Case{200, 7}}) {
        std::vector<std::vector<std::uint8_t>> table(static_cast<std::size_t>(c.columns), {1, 1});
        WriteTable(tableDir_ / "1t1d.PNV", 1, 1, table);
        Schedina s = CouponFromSigns({"1X2", "1X"});
        s.BuildReducedSystem(CCondizionamenti());
        ASSERT_EQ(s.ReducedSystem().Columns(), c.columns);
        device.clear();
        ASSERT_TRUE(PrintReducedSystem(s, c.columns, device, today));
        const auto& doc = device.lastDoc();
        EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Tabulato Sistema Ridotto");
        ASSERT_EQ(doc.pages.size(), c.pages) << c.columns;
        const auto& first = doc.pages[0].texts;
        EXPECT_TRUE(Has(first, 0, 120, "Schedina n. 1"));
        EXPECT_TRUE(Has(first, 540, 120, "Schedina n. 2"));
        EXPECT_TRUE(Has(first, 1080, 120, "Schedina n. 3"));
        EXPECT_TRUE(Has(first, 60, 180, "1"));     // coupon 1, column 1, match 1
        EXPECT_TRUE(Has(first, 60, 240, "1"));     // match 2: the double's first sign
        EXPECT_TRUE(Has(first, 1140, 180, "1"));   // coupon 3's first column
        if (c.columns == 9) {
            EXPECT_FALSE(Has(first, 1200, 180, "1"));  // coupon 3 has one column only
            continue;
        }
        EXPECT_TRUE(Has(first, 1620, 120, "Schedina n. 4"));
        EXPECT_TRUE(Has(first, 0, 1020, "Schedina n. 5"));  // the second band
        for (std::size_t p = 0; p + 1 < doc.pages.size(); ++p)
            EXPECT_TRUE(Has(doc.pages[p].texts, 0, 1920, "                              (Continua...)")) << p;
        EXPECT_TRUE(Has(doc.pages[1].texts, 0, 120, "Schedina n. 9"));
        for (std::size_t p = 1; p < doc.pages.size(); ++p)  // each continued page repeats the title
            EXPECT_EQ(doc.pages[p].texts.front(), first.front()) << p;
        const auto& last = doc.pages.back().texts;
        EXPECT_TRUE(Has(last, 0, 120, "Schedina n. 49"));
        EXPECT_TRUE(Has(last, 540, 120, "Schedina n. 50"));
        EXPECT_FALSE(Has(last, 1080, 120, "Schedina n. 51"));
    }
}

TEST_F(PrintingTest, MarkPositionsOfTheTestPage) {
    CouponPrintSettings s;
    s.leftMargin = 100;
    s.signSpacing = 50;
    s.columnSpacing = 30;
    s.topMargin = 200;
    s.matchSpacing = 40;
    s.markChar = '#';
    EXPECT_EQ(PrintTestCoupon(device, s, 4, {}), EsitoStampa::Printed);
    const auto& doc = device.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004 - Prova di Stampa");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& t = doc.pages[0].texts;
    EXPECT_EQ(t.size(), 4u * 14u * 3u);
    for (int x : {100, 150, 200, 280}) EXPECT_TRUE(Has(t, x, 200, "#")) << x;
    EXPECT_TRUE(Has(t, 100, 200 + 13 * 40, "#"));
    EXPECT_FALSE(Has(t, 250, 200, "#"));
}

TEST_F(PrintingTest, IntegralCouponMarksBySignText) {
    Schedina s = CouponFromSigns({"1X2", "X1", "2", "X2", "21"});
    CouponPrintSettings cs;  // 100, 100, 50, 50, 30
    EXPECT_EQ(PrintOneCoupon(device, cs, s, true, 1, 4, 0, {}), EsitoStampa::Printed);
    const auto& t = device.lastDoc().pages[0].texts;
    auto marksOnRow = [&](int m) {
        std::vector<int> xs;
        for (const auto& p : t) if (p.y == 100 + 50 * m) xs.push_back(p.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    EXPECT_EQ(marksOnRow(0), (std::vector<int>{100, 150, 200}));
    EXPECT_EQ(marksOnRow(1), (std::vector<int>{100, 150}));
    EXPECT_EQ(marksOnRow(2), (std::vector<int>{200}));
    EXPECT_EQ(marksOnRow(3), (std::vector<int>{150, 200}));
    EXPECT_EQ(marksOnRow(4), (std::vector<int>{100, 200}));
    EXPECT_EQ(marksOnRow(5), (std::vector<int>{100}));
}

TEST_F(PrintingTest, AllCouponsOnePageEachAndCancel) {
    Schedina s = CouponFromSigns({"1X2", "1X2"});
    s.SetReductionChoice(-2, -2);
    s.BuildReducedSystem(CCondizionamenti());
    ASSERT_EQ(s.ReducedSystem().Columns(), 9);
    CouponPrintSettings cs;
    struct Case { int per; std::size_t pages; std::size_t lastMarks; };
    for (const Case c : {Case{4, 3, 14}, Case{8, 2, 14}}) {
        EXPECT_EQ(PrintAllCoupons(device, cs, s, c.per, 9, {}), EsitoStampa::Printed);
        const auto& doc = device.lastDoc();
        EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Schedine");
        ASSERT_EQ(doc.pages.size(), c.pages);
        EXPECT_EQ(doc.pages.back().texts.size(), c.lastMarks);
        EXPECT_EQ(doc.pages.front().texts.size(), static_cast<std::size_t>(c.per) * 14);
        EXPECT_EQ(CouponPageCount(9, c.per), static_cast<std::int64_t>(c.pages));
    }
    // The single coupon 3 of 4 columns: one column, in the first column's boxes.
    EXPECT_EQ(PrintOneCoupon(device, cs, s, false, 3, 4, 9, {}), EsitoStampa::Printed);
    for (const auto& p : device.lastDoc().pages[0].texts) EXPECT_LE(p.x, 200);
    // Cancelled after the first page: the document is aborted.
    int polls = 0;
    EXPECT_EQ(PrintAllCoupons(device, cs, s, 4, 9, [&] { return ++polls < 3; }), EsitoStampa::Aborted);
    EXPECT_TRUE(device.lastDoc().aborted);
    // A page that cannot be ended stops the job there.
    device.clear();
    device.failAt(platform::testing::PrintCall::EndPage, 2);
    EXPECT_EQ(PrintAllCoupons(device, cs, s, 4, 9, {}), EsitoStampa::Aborted);
    EXPECT_EQ(device.lastDoc().pages.size(), 2u);
    EXPECT_TRUE(device.lastDoc().aborted);
}

}  // namespace
