// The reduced-system viewer: paper coupons of 4 or 8 columns, paging and the stored choice.

#include "Fixtures.h"

#include <QLabel>
#include <QRadioButton>

#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/pools/CDialogSistemaRidotto.h"

namespace {

class ReducedSystemViewer : public PoolsWindowTest {};

bool Enabled(QWidget* w, const char* name) {
    auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    return c && c->isEnabled();
}
QString Text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

TEST_F(ReducedSystemViewer, PagesThroughTheCoupons) {
    // Two triples: 9 columns; 4 per coupon makes three coupons, the last with one column.
    SetCouponWithSystem({"1X2", "X21"});
    CDialogSistemaRidotto d;
    EXPECT_EQ(d.windowTitle(), "Tabulo 8 - Sistema Ridotto");
    EXPECT_EQ(Text(&d, "staticColonneTotali"), "9");
    EXPECT_EQ(Text(&d, "staticNumero"), "1");
    EXPECT_FALSE(Enabled(&d, "button1284"));
    EXPECT_TRUE(Enabled(&d, "button1283"));
    EXPECT_FALSE(Enabled(&d, "button1286"));
    EXPECT_FALSE(Enabled(&d, "button1287"));
    for (int i = 0; i < 4; ++i)
        for (int m = 0; m < 14; ++m)
            EXPECT_EQ(d.Cell(m, i)->text(),
                      QString::fromLatin1(SignCodeText(g_currentCoupon.GetColumnSign(0, m, i))));
    EXPECT_EQ(d.Cell(5, 0)->text(), "1");
    EXPECT_EQ(d.Cell(0, 4)->text(), "");
    d.OnAvanti();
    d.OnAvanti();
    EXPECT_EQ(Text(&d, "staticNumero"), "3");
    EXPECT_FALSE(Enabled(&d, "button1283"));
    EXPECT_NE(d.Cell(0, 0)->text(), "");
    EXPECT_EQ(d.Cell(0, 1)->text(), "");
    // Switching to 8 columns goes back to coupon 1 and stores the choice.
    g_dataModified = false;
    auto* eight = d.findChild<QRadioButton*>("radio1911");
    eight->setChecked(true);
    d.OnColumnsPerCoupon();
    EXPECT_EQ(g_currentCoupon.GetColumnsPerCoupon(), 8);
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(Text(&d, "staticNumero"), "1");
    EXPECT_NE(d.Cell(0, 7)->text(), "");
    EXPECT_TRUE(Enabled(&d, "button1283"));
    EXPECT_FALSE(Enabled(&d, "button1284"));
    d.OnAvanti();
    EXPECT_EQ(Text(&d, "staticNumero"), "2");
    EXPECT_NE(d.Cell(0, 0)->text(), "");
    EXPECT_EQ(d.Cell(0, 1)->text(), "");
    d.OnIndietro();
    EXPECT_EQ(Text(&d, "staticNumero"), "1");
    EXPECT_FALSE(Enabled(&d, "button1284"));
}

}  // namespace
