// The registry of modeless windows, the refresh after a change, the refusal of commands
// while a conflicting window is open, and the enabling rules of the commands.

#include "FrameTestSupport.h"

#include "analysis/Globals.h"
#include "frame/StatusBar.h"

#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "ui/common/WindowRegistry.h"
#include "leaguedata/Globals.h"
#include "platform/testing/RecordingProgress.h"
#include "pools/Globals.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <vector>

using namespace frame;
using platform::Answer;

namespace {

// Modeless window that only logs its name on each Refresh and returns a preset result. The tests
// read from the log which windows were refreshed and in what order, and pass -1 to provoke the
// failure path. The log is held by reference, so the vector must still exist whenever a refresh
// can reach the window.
class FakeWindow : public CDialogNonModale {
public:
    FakeWindow(std::vector<const char*>& log, const char* name, int result)
        : log_(log), name_(name), result_(result) {}
    int Refresh() override {
        log_.push_back(name_);
        return result_;
    }

private:
    std::vector<const char*>& log_;
    const char* name_;
    int result_;
};

// Ties a registry pointer to the name its window logs, so one table serves both to fill the
// registry and to check that it was emptied.
struct Slot {
    // Address of the global itself: a copied QPointer would leave the registry unfilled when the
    // test assigns through it.
    QPointer<CDialogNonModale>* pointer;
    const char* name;
};
const Slot kSlots[] = {
    {&g_paramsWindow, "params"},         {&g_picchettiWindow, "picchetti"},
    {&g_systemProposalWindow, "system"}, {&g_betSelectionWindow, "bets"},
    {&g_strategyBetsWindow, "strategies"},
};

}  // namespace

TEST(WindowRegistry, RefreshFollowsTheChangeFlags) {
    struct Case {
        bool matches, analysis, league;
        std::vector<const char*> refreshed;
    };
    // The analysis flag takes precedence. A change of matches alone refreshes all five windows,
    // but once the analysis flag is set "params" is left out, even with the other two flags set.
    // The league flag alone gives the same result as no flag.
    const Case cases[] = {
        {false, false, false, {"params", "picchetti"}},
        {false, false, true, {"params", "picchetti"}},
        {true, false, false, {"params", "picchetti", "system", "bets", "strategies"}},
        {false, true, false, {"picchetti", "system", "bets", "strategies"}},
        {true, true, true, {"picchetti", "system", "bets", "strategies"}},
    };
    for (const Case& c : cases) {
        ResetLeagueDataGlobals();
        std::vector<const char*> log;
        for (const Slot& s : kSlots) *s.pointer = new FakeWindow(log, s.name, 0);
        // Nothing here sets the counter: creating the five windows is enough to bring it to 5.
        EXPECT_EQ(g_openModelessCount, 5);
        g_matchesChanged = c.matches;
        g_analysisChanged = c.analysis;
        g_leagueSwitched = c.league;
        RefreshOpenWindows();
        // On a failure the three flags are printed as digits, so "100" points to the case where
        // only the matches changed.
        EXPECT_EQ(log, c.refreshed) << c.matches << c.analysis << c.league;
        // The refresh consumes the flags, so a later refresh does not act on the same change
        // twice.
        EXPECT_FALSE(g_matchesChanged || g_analysisChanged || g_leagueSwitched);
        // The windows must go before the next round: a QPointer does not own its object, so
        // overwriting it would leak the window, and the log they refer to ends with this
        // iteration.
        ClearWindowRegistry();
        EXPECT_EQ(g_openModelessCount, 0);
        for (const Slot& s : kSlots) EXPECT_TRUE(s.pointer->isNull());
    }
}

TEST(WindowRegistry, AFailedRefreshClosesTheWindowAndANewOneCanOpen) {
    ResetLeagueDataGlobals();
    std::vector<const char*> log;
    g_picchettiWindow = new FakeWindow(log, "picchetti", -1);
    g_systemProposalWindow = new FakeWindow(log, "system", 0);
    g_matchesChanged = true;
    RefreshOpenWindows();
    EXPECT_TRUE(g_picchettiWindow.isNull());
    EXPECT_FALSE(g_systemProposalWindow.isNull());
    // Two windows were created and the one returning -1 was destroyed, which leaves 1.
    EXPECT_EQ(g_openModelessCount, 1);

    // Counts the factory calls, which tells a reused window from a newly created one.
    int created = 0;
    auto make = [&](QWidget*) -> CDialogNonModale* {
        ++created;
        return new FakeWindow(log, "picchetti", 0);
    };
    // The failed refresh left this pointer null, so the factory has to run. The call also shows
    // the window, which the factory does not do.
    CDialogNonModale* w = OpenModelessWindow(g_picchettiWindow, nullptr, make);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Opening again refreshes the window that is open.
    EXPECT_EQ(OpenModelessWindow(g_picchettiWindow, nullptr, make), w);
    EXPECT_EQ(created, 1);
    // A window that cannot show anything is destroyed at once.
    ClearWindowRegistry();
    // The registry has to be empty here: with a window still open the call would refresh that one
    // and never reach this factory.
    EXPECT_EQ(OpenModelessWindow(g_picchettiWindow, nullptr,
                                 [&](QWidget*) -> CDialogNonModale* { return new FakeWindow(log, "x", -1); }),
              nullptr);
    EXPECT_TRUE(g_picchettiWindow.isNull());
    EXPECT_EQ(g_openModelessCount, 0);
    // A window closed by the user leaves the registry.
    w = OpenModelessWindow(g_systemProposalWindow, nullptr, make);
    w->close();
    // No event loop runs in the test, so a deletion posted by close() would stay pending. Sending
    // the DeferredDelete events carries it out now, before the pointer and the counter are
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(g_systemProposalWindow.isNull());
    EXPECT_EQ(g_openModelessCount, 0);
}

TEST(MainFrameCommands, RefusalWhileAConflictingWindowIsOpen) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    std::vector<int> ran;
    for (int id : {ID_ANALISI_CONFRONTOECOPIA, ID_ANALISI_RICERCAPARAMETRI, ID_SCOMMESSE_CALCOLOSCOMMESSE,
                   ID_TOTOCALCIO_NUOVASCHEDINA}) {
        // The id is captured by value because the loop variable is gone when the handler runs; the
        // list is captured by reference so that all handlers append to the same one.
        SetCommandHandler(id, [&ran, id](CPnvMain&) { ran.push_back(id); });
    }
    // Enabling is recomputed once the handlers are set, because trigger() on a disabled QAction
    // does nothing and the refusal would never be reached.
    main.updateActions();
    std::vector<const char*> log;
    // Assigned directly and never shown by the test, so its being visible later on is the work of
    // the refused command.
    g_paramsWindow = new FakeWindow(log, "params", 0);
    box.Prompt().then(Answer::Ok).then(Answer::Ok);
    main.Action(ID_ANALISI_CONFRONTOECOPIA)->trigger();
    main.Action(ID_ANALISI_RICERCAPARAMETRI)->trigger();
    EXPECT_TRUE(ran.empty());
    ASSERT_EQ(box.Prompt().count(), 2u);
    EXPECT_EQ(box.Prompt().texts()[0],
              "Attualmente è aperta la finestra dell'analisi corrente.\nSe si vuole procedere nel confronto e "
              "copia analisi tra campionati, prima bisogna chiudere tale finestra.");
    EXPECT_EQ(box.Prompt().last().icon, platform::Icon::Exclamation);
    EXPECT_TRUE(g_paramsWindow->isVisible());  // brought up

    // The pools command is not refused by the analysis window.
    main.Action(ID_TOTOCALCIO_NUOVASCHEDINA)->trigger();
    EXPECT_EQ(ran, std::vector<int>({ID_TOTOCALCIO_NUOVASCHEDINA}));
    ClearWindowRegistry();
    main.Action(ID_ANALISI_CONFRONTOECOPIA)->trigger();
    EXPECT_EQ(ran.back(), ID_ANALISI_CONFRONTOECOPIA);
    // Still the two earlier refusals: with the registry cleared, the same command ran without a
    // message.
    EXPECT_EQ(box.Prompt().count(), 2u);
}

TEST(MainFrameCommands, EnablingRules) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    // Gives every command an empty handler, so that a command found disabled below is disabled by
    // a rule and not for want of a handler.
    for (const CommandInfo& c : Commands()) SetCommandHandler(c.id, [](CPnvMain&) {});
    main.updateActions();
    auto enabled = [&](int id) { return main.Action(id)->isEnabled(); };
    EXPECT_TRUE(enabled(ID_AGGIORNAMENTI_NUOVIINCONTRI));
    EXPECT_TRUE(enabled(ID_AGGIORNAMENTI_VIAINTERNET));
    EXPECT_TRUE(enabled(ID_TOTOCALCIO_NUOVASCHEDINA));
    EXPECT_TRUE(enabled(ID_SCOMMESSE_IMMISSIONEQUOTE));
    EXPECT_FALSE(enabled(ID_SCOMMESSE_CALCOLOSCOMMESSE));  // no betting events
    EXPECT_FALSE(enabled(ID_SCOMMESSE_VISUALIZZASTRATEGIE));  // no strategy

    // A cut-off on Serie B: new results disabled while Serie B is current, enabled for Serie
    // A; the Internet commands disabled whatever the league.
    g_cutoffMatchCount[kSerieB] = 10;
    g_cutoffSeason[kSerieB] = 1;
    // Writing the globals notifies nobody, so the actions keep their old state until this call.
    main.updateActions();
    EXPECT_TRUE(enabled(ID_AGGIORNAMENTI_NUOVIINCONTRI));
    EXPECT_TRUE(enabled(ID_AGGIORNAMENTI_NUOVOCAMPIONATO));
    for (int id : {ID_AGGIORNAMENTI_VIAINTERNET, ID_ANALISI_GESTIONEARCHIVIVIAINTERNET, ID_SCOMMESSE_VIAINTERNET})
        EXPECT_FALSE(enabled(id)) << id;
    // The switch re-evaluates the actions by itself; the checks that follow need no
    // updateActions().
    main.OnFileLeague(kSerieB);
    // The title follows the current league.
    EXPECT_EQ(main.windowTitle(), "Pronova 2004 - Tabulo 8 - Quotix 5 - Serie B[*]");
    EXPECT_FALSE(enabled(ID_AGGIORNAMENTI_NUOVIINCONTRI));
    EXPECT_FALSE(enabled(ID_AGGIORNAMENTI_NUOVOCAMPIONATO));
    g_cutoffMatchCount[kSerieB] = -1;
    // With -1 in both values there is no cut-off. Serie B stays current, so the commands coming
    // back shows that the cut-off had disabled them, not the league.
    g_cutoffSeason[kSerieB] = -1;
    main.updateActions();
    EXPECT_TRUE(enabled(ID_AGGIORNAMENTI_NUOVIINCONTRI));
    EXPECT_TRUE(enabled(ID_AGGIORNAMENTI_VIAINTERNET));
}

// The enabling rules run after every command: with the conditioned system chosen they never
// count it, let alone build and reduce it (which asks which reduction to use).
TEST(MainFrameCommands, EnablingNeverCountsTheConditionedSystem) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    for (const CommandInfo& c : Commands()) SetCommandHandler(c.id, [](CPnvMain&) {});
    platform::testing::RecordingProgressFactory progress;
    // The global factory now points to a local object, so it is set back to null before the test
    // ends.
    platform::setProgressFactory(&progress);
    // Matches 0 to 8 get a triple and 9 to 13 a single sign: 3^9 = 19683 full columns, a system
    // that would be costly to expand at every enabling pass.
    for (int m = 0; m < 14; ++m) {
        g_currentCoupon.SetLeagueMatch(m, 0, "Casa", "Ospite", 0.4f, 0.35f, 0.16f);
        g_currentCoupon.SetUserPrediction(m, m < 9 ? "1X2" : "1");
    }
    g_poolsSystemCleared = 0;
    g_currentCoupon.SetReductionChoice(-2, -2);
    g_currentConditions.cur.reduceN1 = 1;
    g_currentCoupon.ReducedSystem().SetN1Flag(1);
    // Drops any size already computed, so a rule that needed the count would have to work it out
    // here and be noticed.
    g_currentCoupon.InvalidateConditionedSize();
    // Taken as a baseline, so that only questions asked by updateActions() count.
    const std::size_t asked = box.Prompt().count();
    main.updateActions();
    EXPECT_TRUE(main.Action(ID_TOTOCALCIO_SISTEMARIDOTTO)->isEnabled());
    EXPECT_TRUE(main.Action(ID_TOTOCALCIO_SPOGLIOSCHEDINE)->isEnabled());
    EXPECT_EQ(box.Prompt().count(), asked);
    EXPECT_TRUE(progress.made().empty());
    // No valid column in the reduced system means that it was not built behind the enabling check.
    EXPECT_EQ(g_currentCoupon.ReducedSystem().CountValid(), 0);
    // Fourteen fixed matches: no system to reduce.
    for (int m = 0; m < 14; ++m) g_currentCoupon.SetUserPrediction(m, "2");
    main.updateActions();
    EXPECT_FALSE(main.Action(ID_TOTOCALCIO_SISTEMARIDOTTO)->isEnabled());
    platform::setProgressFactory(nullptr);
}

TEST(MainFrameCommands, AFailedFitAfterASwitchLeavesTheWindowsAlone) {
    FrameSandbox box;
    CPnvApp app;
    ASSERT_TRUE(app.InitInstance());
    CPnvMain& main = *app.MainFrame();
    std::vector<const char*> log;
    g_picchettiWindow = new FakeWindow(log, "picchetti", 0);
    // Limits no match can reach: the planes cannot be fitted.
    g_homeTotalMin[kSerieB] = g_awayTotalMin[kSerieB] = 30000;
    // Only Serie B gets the range 30000 to 30001; Serie A keeps its own limits and can still be
    // fitted at the end.
    g_homeTotalMax[kSerieB] = g_awayTotalMax[kSerieB] = 30001;
    main.OnFileLeague(kSerieB);
    EXPECT_EQ(main.StatusBar()->PaneText(1), "Impossibile calcolare le stime. Modificare i valori dei parametri.");
    EXPECT_EQ(main.StatusBar()->PaneText(2), " ");
    // The failed fit stops the switch before the open windows are refreshed.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(g_leagueSwitched);  // still pending for the next refresh
    // Rewriting the status bar after the failed fit (as the cut-off does) never shows the
    // previous analysis's figures as this one's.
    WriteStatusBar(kSerieB);
    EXPECT_EQ(main.StatusBar()->PaneText(1), "Impossibile calcolare le stime. Modificare i valori dei parametri.");
    EXPECT_EQ(main.StatusBar()->PaneText(2), " ");
    main.OnFileLeague(kSerieA);
    // The refresh left pending by the failed switch and the one due for this switch merge into
    // one: the window is logged once, and the flag is then cleared.
    EXPECT_EQ(log, std::vector<const char*>({"picchetti"}));
    EXPECT_FALSE(g_leagueSwitched);
    // The failure is reported in the status bar alone, without a message box.
    EXPECT_TRUE(box.Prompt().texts().empty());
}
