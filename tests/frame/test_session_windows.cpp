// How the windows behave in a session on a copy of the shipped data: a window that closes gives
// the focus back to the one it was opened from, a window opens where it was last closed (the
// steps of a multi-step window share one place and size), the desktop's keys work in every
// window, and an open window's own enabling follows the state it reads.

#include "FrameTestSupport.h"
#include "common/WindowTestHelpers.h"

#include "betting/Globals.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "leaguedata/Globals.h"
#include "platform/Services.h"
#include "strategies/Globals.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/CSheetCondizioni.h"
#include "ui/pools/Globals.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace frame;
using platform::Answer;

namespace {

void Click(QWidget* w, const char* button) {
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// Lets the window system's activations through; true once `w` is the active window.
bool BecomesActive(QWidget* w) {
    return WaitFor([w] { return QApplication::activeWindow() == w; }, 5000);
}

class SessionWindowsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        main_->activateWindow();
        ASSERT_TRUE(BecomesActive(main_));
    }
};

// The conditions sheet belongs to the main window, but the system proposal opens it: when it
// closes, the proposal has the focus again and is above the main window.
TEST_F(SessionWindowsTest, ClosingAWindowGivesTheFocusBackToItsOpener) {
    box_.Prompt().answerDefaultButton(true);
    QTimer driver;
    DriveNewCoupon(driver);
    driver.start(10);
    main_->Action(ID_TOTOCALCIO_NUOVASCHEDINA)->trigger();
    driver.stop();
    QWidget* proposal = g_systemProposalWindow.data();
    ASSERT_NE(proposal, nullptr);
    ASSERT_TRUE(BecomesActive(proposal));
    for (const char* closing : {"OK", "Annulla", "Escape"}) {
        SCOPED_TRACE(closing);
        QWidget* sheet = nullptr;
        OnNextModal([&sheet, closing](QWidget* w) {
            sheet = w;
            if (std::string(closing) == "Escape") QTest::keyClick(w, Qt::Key_Escape);
            else if (std::string(closing) == "OK") static_cast<QDialog*>(w)->accept();
            else static_cast<QDialog*>(w)->reject();
        });
        Click(proposal, "buttonCondizioni");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet, g_conditionsSheet.data());
        EXPECT_EQ(sheet->parentWidget(), main_);
        // The window system gives the focus to the main window, the sheet's parent, first.
        main_->activateWindow();
        EXPECT_TRUE(BecomesActive(proposal));
    }
    // A message box shown while no window has the focus leaves the focus with the main window.
    DestroyModelessWindow(g_systemProposalWindow);
    QApplication::setActiveWindow(nullptr);
    QMessageBox* box = nullptr;
    OnNextModal([&box](QWidget* w) {
        box = qobject_cast<QMessageBox*>(w);
        if (box) box->accept();
    });
    QMessageBox message(QMessageBox::Information, QStringLiteral("Pronova 2004"), QStringLiteral("Prova"));
    message.exec();
    EXPECT_NE(box, nullptr);
    EXPECT_TRUE(BecomesActive(main_));
}

// A window opens where it was last closed, with the size it had; the next step of the
// strategy wizard opens in the place and with the size of the step before.
TEST_F(SessionWindowsTest, WindowsOpenWhereTheyWereLastClosed) {
    main_->Action(ID_ANALISI_CLASSIFICACAMPIONATO)->trigger();
    ASSERT_FALSE(g_leagueTableWindow.isNull());
    const QRect placed(130, 90, g_leagueTableWindow->width() + 40, g_leagueTableWindow->height() + 30);
    g_leagueTableWindow->move(placed.topLeft());
    g_leagueTableWindow->resize(placed.size());
    g_leagueTableWindow->close();
    QApplication::processEvents();
    ASSERT_TRUE(g_leagueTableWindow.isNull());
    main_->Action(ID_ANALISI_CLASSIFICACAMPIONATO)->trigger();
    ASSERT_FALSE(g_leagueTableWindow.isNull());
    EXPECT_EQ(QRect(g_leagueTableWindow->pos(), g_leagueTableWindow->size()), placed);

    QRect first, second;
    OnModal("CDialogSceltaEventi", [&first, &second](QWidget* w) {
        w->move(60, 40);
        w->resize(w->width() + 50, w->height() + 20);
        first = QRect(w->pos(), w->size());
        Click(w, "buttonInserisci");
        Click(w, "buttonProsegui");
        OnModal("CDialogCreazioneGiocate", [&second](QWidget* w2) {
            second = QRect(w2->pos(), w2->size());
            Click(w2, "buttonCancella");
        });
    });
    main_->Action(ID_SCOMMESSE_CREASTRATEGIA)->trigger();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(second.topLeft(), first.topLeft());
    EXPECT_GE(second.width(), first.width());
    EXPECT_GE(second.height(), first.height());
}

// Ctrl+S, Ctrl+Q and F1 work while a modeless window has the focus.
TEST_F(SessionWindowsTest, TheDesktopKeysWorkInEveryWindow) {
    struct Help : platform::Help {
        std::vector<unsigned> ids;
        void show(unsigned id) override { ids.push_back(id); }
    } help;
    platform::setHelp(&help);
    main_->Action(ID_ANALISI_CLASSIFICACAMPIONATO)->trigger();
    QWidget* table = g_leagueTableWindow.data();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(BecomesActive(table));
    QWidget* focus = table->focusWidget() ? table->focusWidget() : table;

    box_.Prompt().then(Answer::No);
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(box_.Prompt().count(), 1u);
    EXPECT_EQ(box_.Prompt().last().text, kSaveQuestionText);

    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(help.ids.size(), 1u);

    box_.Prompt().then(Answer::No);
    QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(box_.Prompt().count(), 2u);
    EXPECT_TRUE(main_->isVisible());
    platform::setHelp(nullptr);
}

// "S&trategie..." of the bet selection follows the strategy list as soon as a strategy is
// created from the menu, not only after the next search.
TEST_F(SessionWindowsTest, TheBetSelectionFollowsTheStrategyList) {
    g_strategies.clear();
    for (int i = 0; i < 4; ++i) {
        g_scommessaMgr.AddEvent(static_cast<std::int16_t>(i % 2), "Casa" + std::to_string(i),
                                "Ospite" + std::to_string(i), 2.0f, 3.2f, 3.6f, 1.3f, 1.25f, 1.7f, 0.5f, 0.3f, 0.2f);
    }
    main_->updateActions();
    main_->Action(ID_SCOMMESSE_CALCOLOSCOMMESSE)->trigger();
    ASSERT_FALSE(g_betSelectionWindow.isNull());
    auto* strategie = g_betSelectionWindow->findChild<QPushButton*>(QStringLiteral("button4"));
    ASSERT_NE(strategie, nullptr);
    EXPECT_FALSE(strategie->isEnabled());
    AnswerStrategyWizard(QStringLiteral("Favorite"));
    main_->Action(ID_SCOMMESSE_CREASTRATEGIA)->trigger();
    ASSERT_EQ(g_strategies.size(), 1u);
    EXPECT_TRUE(strategie->isEnabled());
    g_strategies.clear();
}

}  // namespace
