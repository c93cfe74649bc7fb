// The strategy viewer's bet-computation window: opened on the current betting data, computing
// the shown strategy in its worker, stopped by its button, by closing it and by a reload.
#include "ViewerFixtures.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "strategies/Globals.h"
#include "ui/betting/CDialogDatiEvento.h"
#include "ui/common/WindowRegistry.h"
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"
#include "ui/strategies/StrategyCommands.h"

using platform::Answer;
using Viewer = CDialogVisualizzazioneStrategie;

namespace {

constexpr const char* kNotRealisable = "Impossibile realizzare la strategia n.";

void FillCurrentWeek(int count) {
    for (int i = 0; i < count; ++i) {
        const float p1 = 0.30f + 0.002f * static_cast<float>(i);
        AddWeekEvent(g_scommessaMgr, i % 3, "Casa" + std::to_string(i), "Ospite" + std::to_string(i), 1.9f, 3.3f, 4.1f,
                     p1, 0.30f, 0.70f - p1);
    }
}

Viewer* OpenWindow() {
    OpenStrategyBetsWindow(nullptr);
    return qobject_cast<Viewer*>(g_strategyBetsWindow.data());
}

TEST_F(ViewerTest, BetWindowNeedsEventsAndIsOpenedOnce) {
    g_strategies = {MakeStrategy("Una", {OpenRule(1)}, {{0}})};
    prompt.then(Answer::Ok);
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_EQ(prompt.last().text, "In mancanza di eventi disponibili, la finestra del calcolo delle giocate delle "
                                  "strategie viene chiusa.");
    EXPECT_TRUE(g_strategyBetsWindow.isNull());
    FillCurrentWeek(4);
    Viewer* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(g_openModelessCount, 1);
    EXPECT_EQ(OpenWindow(), w);  // the open window is brought up
    // Mode 1 shows the computation and hides the record and the commands of the view mode.
    EXPECT_FALSE(w->CalcolaButton()->isHidden());
    EXPECT_FALSE(w->Progress()->isHidden());
    EXPECT_TRUE(w->YieldValue()->isHidden());
    EXPECT_TRUE(w->StatisticheButton()->isHidden());
    EXPECT_FALSE(w->InfoButton()->isEnabled());
    // OK destroys the window.
    w->OkButton()->click();
    EXPECT_TRUE(WaitFor([] { return g_strategyBetsWindow.isNull(); }, 5000));
}

TEST_F(ViewerTest, BetWindowComputesTheShownStrategy) {
    FillCurrentWeek(6);
    g_strategies = {MakeStrategy("Due", {OpenRule(1, 1), OpenRule(1, 1)}, {{0, 1}, {1}}),
                    MakeStrategy("Troppo lontano", {OpenRule(1, 40)}, {{0}}, 2)};
    Viewer* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->CalcolaButton()->click();
    EXPECT_TRUE(w->Computing());
    EXPECT_FALSE(w->NextStrategyButton()->isEnabled());
    EXPECT_FALSE(w->OkButton()->isEnabled());
    ASSERT_TRUE(WaitFor([w] { return !w->Computing(); }));
    ASSERT_EQ(w->PlayStates()[0].result, 1);
    // The best '1' is the last event; the second rule takes the next home team.
    // Equities 0.310 x 1.90 and 0.308 x 1.90.
    const std::vector<std::string> expected = {"Ev.A: Casa5-Ospite5 1 (1.90) (E:-41%)",
                                               "Ev.B: Casa4-Ospite4 1 (1.90) (E:-41%)", "Quota Totale:3.61"};
    ASSERT_EQ(w->PlayList()->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->PlayList()->item(i)->text().toStdString(), expected[i]);
    EXPECT_EQ(w->CalcolaButton()->text(), "&Calcola...");
    EXPECT_FALSE(w->CalcolaButton()->isEnabled());
    EXPECT_TRUE(w->InfoButton()->isEnabled());
    EXPECT_TRUE(w->OkButton()->isEnabled());
    EXPECT_EQ(w->Progress()->value(), w->Progress()->maximum());
    EXPECT_TRUE(w->NextStrategyButton()->isEnabled());
    EXPECT_TRUE(w->NextPlayButton()->isEnabled());
    Screenshot(w, "strategy-viewer-mode1");
    // The details of a play event: its leg's league and teams.
    QString caption;
    std::function<void(CDialogDatiEvento*)> details = [&caption](CDialogDatiEvento* d) {
        caption = d->windowTitle();
        d->accept();
    };
    OnModal<CDialogDatiEvento>(details);
    w->PlayList()->setCurrentRow(0);
    w->OnDatiEvento();
    EXPECT_EQ(caption, QString::fromUtf8("Quotix 5 - Serie C1. Informazioni sull'evento selezionato"));
    // They need a line of an event.
    w->PlayList()->setCurrentRow(2);
    prompt.then(Answer::Ok);
    w->OnDatiEvento();
    EXPECT_EQ(prompt.last().text, "Selezionare un Evento della giocata corrente");

    // The other strategy: not computed yet, then not realisable (named by its place).
    w->NextStrategyButton()->click();
    EXPECT_TRUE(w->CalcolaButton()->isEnabled());
    EXPECT_EQ(w->Progress()->value(), 0);
    EXPECT_EQ(w->PlayList()->item(0)->text(), "Evento A");
    prompt.then(Answer::Ok);
    w->CalcolaButton()->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Computing(); }));
    EXPECT_EQ(w->PlayStates()[1].result, -1);
    EXPECT_EQ(prompt.last().text,
              "Impossibile realizzare la strategia n. 2.\nNon ci sono eventi che rispettano tutti i criteri imposti.");
    EXPECT_FALSE(w->CalcolaButton()->isEnabled());
    EXPECT_TRUE(w->PreviousStrategyButton()->isEnabled());
    // Back on the first: its plays are kept.
    w->PreviousStrategyButton()->click();
    EXPECT_EQ(w->PlayList()->count(), 3);
    EXPECT_FALSE(w->CalcolaButton()->isEnabled());
}

// The computation is held at its question (a strategy whose last rule finds no event) while
// the user acts on the window.
CStrategiaDesc HeldStrategy() { return MakeStrategy("Ferma", {OpenRule(1, 1), OpenRule(1, 99)}, {{0, 1}}); }

TEST_F(ViewerTest, ClosingTheBetWindowDuringTheComputationStopsAndJoinsFirst) {
    FillCurrentWeek(8);
    g_strategies = {HeldStrategy()};
    Viewer* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    bool runningAtClose = false;
    prompt.When(kNotRealisable, [&] {
        runningAtClose = w->Computing();
        w->close();
        // The window has waited for the worker: nothing runs any more.
        EXPECT_FALSE(AnyWorkerRunning());
    });
    prompt.setDefault(Answer::Ok);
    w->CalcolaButton()->click();
    ASSERT_TRUE(WaitFor([] { return g_strategyBetsWindow.isNull(); }, 10000));
    EXPECT_TRUE(runningAtClose);
    EXPECT_FALSE(AnyWorkerRunning());
    EXPECT_EQ(prompt.count(), 1u);  // the question that was open
}

TEST_F(ViewerTest, ReloadDuringTheComputationStopsItAndNeverTakesItsResult) {
    FillCurrentWeek(8);
    g_strategies = {HeldStrategy()};
    Viewer* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    prompt.When(kNotRealisable, [&] {
        // New betting data arrive while the computation runs.
        g_scommessaMgr.Reset();
        FillCurrentWeek(3);
        g_matchesChanged = true;
        RefreshOpenWindows();
    });
    prompt.setDefault(Answer::Ok);
    w->CalcolaButton()->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Computing(); }));
    ASSERT_FALSE(g_strategyBetsWindow.isNull());
    EXPECT_EQ(w->WorkingManager().eventCount, 3);
    EXPECT_EQ(w->PlayStates()[0].result, 0);
    EXPECT_TRUE(w->CalcolaButton()->isEnabled());
    EXPECT_TRUE(w->OkButton()->isEnabled());
    EXPECT_EQ(prompt.count(), 1u);  // the question that was open

    // Without events the refresh closes the window.
    g_scommessaMgr.Reset();
    g_analysisChanged = true;
    prompt.then(Answer::Ok);
    RefreshOpenWindows();
    EXPECT_TRUE(g_strategyBetsWindow.isNull());
    EXPECT_EQ(prompt.last().text, "In mancanza di eventi disponibili, la finestra del calcolo delle giocate delle "
                                  "strategie viene chiusa.");
}

TEST_F(ViewerTest, TheComputationButtonAsksBeforeStopping) {
    FillCurrentWeek(8);
    g_strategies = {HeldStrategy()};
    Viewer* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    bool stillRunning = false;
    prompt.When(kNotRealisable, [&] {
        EXPECT_EQ(w->CalcolaButton()->text(), "&Interrompi");
        w->CalcolaButton()->click();  // answered No: the computation goes on
        stillRunning = w->Computing();
        w->CalcolaButton()->click();  // answered Yes: stopped
    });
    prompt.then(Answer::No).then(Answer::Yes);
    w->CalcolaButton()->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Computing(); }));
    EXPECT_TRUE(stillRunning);
    const auto texts = prompt.texts();
    ASSERT_EQ(texts.size(), 3u);  // twice the question of the button, then the one that was open
    EXPECT_EQ(texts[0], "Desideri interrompere la Ricerca in corso ?");
    EXPECT_EQ(texts[1], "Desideri interrompere la Ricerca in corso ?");
    EXPECT_EQ(w->PlayStates()[0].result, 0);
    EXPECT_EQ(w->CalcolaButton()->text(), "&Calcola...");
    EXPECT_TRUE(w->CalcolaButton()->isEnabled());
    EXPECT_TRUE(w->OkButton()->isEnabled());
}

}  // namespace
