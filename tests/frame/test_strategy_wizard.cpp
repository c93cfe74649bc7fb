// "&Crea Strategia" from the main window's menu on a copy of the shipped data: the wizard's
// three steps run in order and the new strategy joins the list, which enables the menu items
// that need a strategy; a Cancel leaves the list as it was.

#include "FrameTestSupport.h"
#include "common/WindowTestHelpers.h"

#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/FrameRegistration.h"
#include "leaguedata/Globals.h"
#include "strategies/Globals.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace frame;

namespace {

void Click(QWidget* w, const char* button) {
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

TEST(StrategyWizardFromTheMenu, CreatesAStrategyAndEnablesTheStrategyItems) {
    FrameSandbox box;
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    g_strategies.clear();
    g_dataModified = false;
    main.updateActions();
    const std::int32_t number = g_nextStrategyId;
    EXPECT_TRUE(main.Action(ID_SCOMMESSE_CREASTRATEGIA)->isEnabled());
    EXPECT_FALSE(main.Action(ID_SCOMMESSE_VISUALIZZASTRATEGIE)->isEnabled());
    EXPECT_FALSE(main.Action(ID_SCOMMESSE_CALCOLORENDIMENTI)->isEnabled());

    // Cancelled in the second step: nothing changes.
    OnModal("CDialogSceltaEventi", [](QWidget* w) {
        Click(w, "buttonInserisci");
        Click(w, "buttonProsegui");
        OnModal("CDialogCreazioneGiocate", [](QWidget* w2) { Click(w2, "buttonCancella"); });
    });
    main.Action(ID_SCOMMESSE_CREASTRATEGIA)->trigger();
    EXPECT_TRUE(g_strategies.empty());
    EXPECT_EQ(g_nextStrategyId, number);
    EXPECT_FALSE(g_dataModified);

    AnswerStrategyWizard(QStringLiteral("Favorite in casa"));
    main.Action(ID_SCOMMESSE_CREASTRATEGIA)->trigger();
    ASSERT_EQ(g_strategies.size(), 1u);
    EXPECT_EQ(g_strategies[0].number, number);
    EXPECT_EQ(g_strategies[0].name, "Favorite in casa");
    EXPECT_EQ(g_nextStrategyId, number + 1);
    EXPECT_TRUE(g_dataModified);
    EXPECT_TRUE(main.isWindowModified());
    // The items that need a strategy (each once its window is part of the program).
    for (int id : {ID_SCOMMESSE_VISUALIZZASTRATEGIE, ID_SCOMMESSE_CALCOLORENDIMENTI})
        EXPECT_EQ(main.Action(id)->isEnabled(), FindCommandHandler(id) != nullptr) << id;
    UnregisterProgramWindows();
}

}  // namespace
