// The dialog components every window uses: the league combo with check boxes, the file-name
// prompt, the tooltips and the progress window.

#include "FrameTestSupport.h"
#include "common/Screenshot.h"

#include "betting/Globals.h"
#include "ui/common/CComboSpunta.h"
#include "ui/common/CDialogAvanzamento.h"
#include "ui/common/CFumettoCtrl.h"
#include "leaguedata/LeagueTables.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::Answer;

TEST(CComboSpunta, DisplayTextOfTheTickedLeagues) {
    struct Case {
        std::vector<int> ticked;
        QString text;
    };
    std::vector<int> all(kLeagueCount);
    for (int i = 0; i < kLeagueCount; ++i) all[static_cast<std::size_t>(i)] = i;
    const Case cases[] = {
        {{}, ""},
        {{kFrancia}, "FR"},
        {{kSerieA, kSerieB, kFrancia}, "A;B;FR"},
        {{kSerieC1, kRussia}, "C1;RU"},
        {all, "TUTTI"},
    };
    for (const Case& c : cases) {
        CComboSpunta combo;
        combo.FillLeagues(false);
        ASSERT_EQ(combo.count(), kLeagueCount);
        for (int i : c.ticked) EXPECT_EQ(combo.SetCheck(i, 1), 0);
        EXPECT_EQ(combo.DisplayText(), c.text);
    }
    CComboSpunta empty;
    EXPECT_EQ(empty.DisplayText(), "TUTTI");
    EXPECT_EQ(empty.SetCheck(0, 1), -1);
}

TEST(CComboSpunta, ClicksToggleAndNotifyWhileTheListStaysOpen) {
    CComboSpunta combo;
    combo.FillLeagues(false);
    combo.resize(200, 24);
    combo.show();
    QSignalSpy changed(&combo, &CComboSpunta::checksChanged);
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    const QRect item2 = list->visualRect(combo.model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item2.center());
    EXPECT_TRUE(list->isVisible());  // releasing the button does not close the list
    EXPECT_EQ(combo.GetCheck(2), 1);
    EXPECT_EQ(combo.DisplayText(), "C1");
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item2.center());
    EXPECT_EQ(combo.GetCheck(2), 0);
    EXPECT_EQ(changed.count(), 2);

    // Right click: some ticked -> all ticked; all ticked -> none.
    combo.SetCheck(5, 1);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, item2.center());
    EXPECT_EQ(combo.DisplayText(), "TUTTI");
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, item2.center());
    EXPECT_EQ(combo.DisplayText(), "");
    EXPECT_EQ(changed.count(), 4);
    combo.hidePopup();
}

TEST(CComboSpunta, LinkedComboFollowsTheBettingLeaguesAndResetsTheResults) {
    int resets = 0;
    ResetBettingGlobals();
    g_scommessaMgr.included[kSerieA] = 1;
    g_scommessaMgr.included[kSpagna] = 1;
    CComboSpunta::s_resetBetSelectionResults = [&] { ++resets; };
    CComboSpunta combo;
    combo.FillLeagues(true);
    EXPECT_EQ(combo.DisplayText(), "A;SP");
    combo.ToggleItem(kSerieB);
    EXPECT_EQ(resets, 1);
    combo.ToggleAll();
    EXPECT_EQ(resets, 2);
    CComboSpunta unlinked;
    unlinked.FillLeagues(false);
    EXPECT_EQ(unlinked.DisplayText(), "");
    unlinked.ToggleItem(0);
    EXPECT_EQ(resets, 2);
    ResetBettingGlobals();
    CComboSpunta::s_resetBetSelectionResults = nullptr;
}

TEST(AddControlToolTip, RegistersTheTipWithItsOwnerWindow) {
    QWidget dialog;
    auto* button = new QPushButton("x", &dialog);
    QPushButton lonely("y");
    CFumettoCtrl tips(&dialog);
    AddControlToolTip(button, &tips, "Primo");
    AddControlToolTip(&lonely, &tips, "Secondo");
    AddControlToolTip(button, &tips, "Primo bis");
    ASSERT_EQ(tips.Tools().size(), 2u);
    EXPECT_EQ(tips.Tools()[0].ownerWindow, &dialog);
    EXPECT_EQ(tips.Tools()[1].ownerWindow, nullptr);
    EXPECT_EQ(tips.TipOf(button), "Primo bis");
    EXPECT_EQ(button->toolTip(), "Primo bis");
    EXPECT_EQ(tips.DelayMs(), 1000);
}

TEST(CDialogAvanzamento, StepsItsBarAndShowsACount) {
    CDialogAvanzamento progress;
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.windowFlags() & Qt::FramelessWindowHint);
    // Without a title bar the window still shows where it ends: its outermost pixels are
    // its border's, not the window's colour.
    const QImage shot = progress.grab().toImage();
    const QColor inside = progress.palette().color(QPalette::Window);
    for (const QPoint edge : {QPoint(0, shot.height() / 2), QPoint(shot.width() - 1, shot.height() / 2),
                              QPoint(shot.width() / 2, 0), QPoint(shot.width() / 2, shot.height() - 1)}) {
        EXPECT_NE(shot.pixelColor(edge), inside) << edge.x() << "," << edge.y();
    }
    if (const std::optional<QString> folder = ScreenshotFolder()) SaveScreenshot(&progress, *folder, "avanzamento");
    EXPECT_EQ(progress.MainText()->text(), "COMPOSIZIONE DEL SISTEMA RIDOTTO IN CORSO...");
    platform::Progress& p = progress;
    p.setText(0, "RIDUZIONE SISTEMA CONDIZIONATO IN CORSO...");
    p.setRange(0, 5);
    p.setStep(1);
    for (int i = 0; i < 5; ++i) p.stepIt();
    EXPECT_EQ(p.pos(), 5);
    EXPECT_EQ(progress.Bar()->value(), 5);
    p.stepIt();  // past the end the bar starts again
    EXPECT_EQ(p.pos(), 1);
    progress.Sync();
    EXPECT_EQ(progress.Bar()->value(), 1);
    // A job that counts shows its number in the place of the bar.
    p.setText(1, "1234");
    EXPECT_FALSE(progress.Bar()->isVisible());
    EXPECT_TRUE(progress.SecondText()->isVisible());
    EXPECT_EQ(progress.SecondText()->text(), "1234");
}
