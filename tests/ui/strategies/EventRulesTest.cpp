// Step 1 of the strategy wizard (the event rules, created one after the other, and one rule of
// a listed strategy edited), and the whole wizard as the "&Crea Strategia" command runs it.

#include "Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "strategies/Globals.h"
#include "ui/common/CComboSpunta.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/strategies/CDialogSceltaEventi.h"
#include "ui/strategies/CreaStrategiaCommand.h"

namespace {

// Drives the strategy wizard's windows through their child widgets, looked up by object name, and
// then checks the strategy object they write into. The single-window tests own a CStrategiaDesc
// and hand its address to CDialogSceltaEventi; the strategy is declared first so that it outlives
// the window. Without an index the window appends rules to it, and with one it edits that rule.
// The whole-wizard tests instead queue handlers for the modal windows before RunCreaStrategia is
// called, because that call returns only when the wizard is over. Those tests and the edit test
// also share the globals for the strategy list, the next number and the modified flag, so they set
// the values they rely on.
class EventRules : public StrategyWindowTest {
protected:
    static QSpinBox* Spin(QWidget* w, const char* name) { return Child<QSpinBox>(w, name); }
    static QPushButton* Btn(QWidget* w, const char* name) { return Child<QPushButton>(w, name); }
};

TEST_F(EventRules, OpensOnTheDefaultsAndARuleInsertedAtOnceHoldsThem) {
    CStrategiaDesc s;
    // A recognisable number, so that the check after the insertion shows that adding a rule leaves
    // the strategy's number alone.
    s.number = 9;
    CDialogSceltaEventi w(&s);
    EXPECT_EQ(Child<QLabel>(&w, "labelTitolo")->text(), "PASSO 1. : SCELTA DEGLI EVENTI");
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "A");
    EXPECT_FALSE(Btn(&w, "buttonProsegui")->isEnabled());
    EXPECT_FALSE(Btn(&w, "buttonTogliUltimo")->isEnabled());
    EXPECT_TRUE(Btn(&w, "buttonInserisci")->isEnabled());
    EXPECT_EQ(Child<CComboSpunta>(&w, "comboCampionati")->DisplayText(), "TUTTI");
    struct Shown {
        const char* spin;
        const char* text;
    };
    // These are the displayed texts, not the raw values. An equity spin shows its distance from
    // 100, so "+0%" is the value 100 and "+100%" is 200; an odds spin counts hundredths, so "3.00"
    // is 300.
    for (const Shown& c : {Shown{"spinPosizione", "1"}, Shown{"spinMinProb1", "50%"}, Shown{"spinMinProbX", "0%"},
                           Shown{"spinMaxProb1", "100%"}, Shown{"spinMaxProb2", "30%"}, Shown{"spinMinEquita", "+0%"},
                           Shown{"spinMaxEquita", "+100%"}, Shown{"spinMinQuota", "1.00"},
                           Shown{"spinMaxQuota", "3.00"}, Shown{"spinMinDoppia", "85%"}})
        EXPECT_EQ(Spin(&w, c.spin)->text(), c.text) << c.spin;
    // Found by type rather than by object name, and null when the window has no such child, hence
    // the assertion before it is used.
    auto* tips = w.findChild<CFumettoCtrl*>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->TipOf(Spin(&w, "spinMaxProbX")),
              "Imposta la probabilita' massima del segno X degli eventi da considerare nella ricerca");
    EXPECT_EQ(tips->TipOf(Spin(&w, "spinMinQuota")), "Imposta la quota minima degli eventi da considerare nella ricerca");
    EXPECT_EQ(tips->TipOf(Btn(&w, "buttonProsegui")), "Termina l'inserimento degli eventi");
    Screenshot(&w, "strategie-passo1");
    // Clicked with no control touched, so the stored rule has to be exactly what the window opened
    // with.
    Btn(&w, "buttonInserisci")->click();
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_EQ(s.rules[0], DefaultRule());
    EXPECT_EQ(s.number, 9);
    // The letter names the rule about to be entered, not the last one stored: one rule in the list
    // gives B.
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "B");
    EXPECT_TRUE(Btn(&w, "buttonProsegui")->isEnabled());
    EXPECT_TRUE(Btn(&w, "buttonTogliUltimo")->isEnabled());
}

TEST_F(EventRules, LabelsFollowTheSpinsAndRulesKeepTheirValues) {
    CStrategiaDesc s;
    CDialogSceltaEventi w(&s);
    // Raw value 95 is displayed as 95 - 100 = "-5%" and stored as 0.95; raw 0 is displayed as
    // "-100%" and stored as 0. The odds value 175 is displayed as "1.75" and stored as 1.75.
    Spin(&w, "spinMinEquita")->setValue(95);
    Spin(&w, "spinMaxEquita")->setValue(0);
    Spin(&w, "spinMinQuota")->setValue(175);
    Spin(&w, "spinPosizione")->setValue(3);
    EXPECT_EQ(Spin(&w, "spinMinEquita")->text(), "-5%");
    EXPECT_EQ(Spin(&w, "spinMaxEquita")->text(), "-100%");
    EXPECT_EQ(Spin(&w, "spinMinQuota")->text(), "1.75");
    Btn(&w, "buttonInserisci")->click();
    // The next rule starts from the values of the previous one.
    EXPECT_EQ(Spin(&w, "spinMinQuota")->value(), 175);
    // Three rules with positions 3, 7 and 8 make it visible which one a removal takes.
    Spin(&w, "spinPosizione")->setValue(7);
    Btn(&w, "buttonInserisci")->click();
    Spin(&w, "spinPosizione")->setValue(8);
    Btn(&w, "buttonInserisci")->click();
    ASSERT_EQ(s.rules.size(), 3u);
    EXPECT_FLOAT_EQ(s.rules[0].minEquity, 0.95f);
    EXPECT_FLOAT_EQ(s.rules[0].maxEquity, 0.0f);
    EXPECT_FLOAT_EQ(s.rules[0].minOdds, 1.75f);
    EXPECT_EQ(s.rules[0].orderingPosition, 3);

    // Removes from the end: 8 goes, 3 and 7 stay in order, and the letter falls back to C, the
    // third place.
    Btn(&w, "buttonTogliUltimo")->click();
    ASSERT_EQ(s.rules.size(), 2u);
    EXPECT_EQ(s.rules[0].orderingPosition, 3);
    EXPECT_EQ(s.rules[1].orderingPosition, 7);
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "C");
    Btn(&w, "buttonTogliUltimo")->click();
    // The list is now empty, so the window must return to its opening state: letter A, with
    // nothing to finish and nothing to remove.
    Btn(&w, "buttonTogliUltimo")->click();
    EXPECT_TRUE(s.rules.empty());
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "A");
    EXPECT_FALSE(Btn(&w, "buttonProsegui")->isEnabled());
    EXPECT_FALSE(Btn(&w, "buttonTogliUltimo")->isEnabled());
}

TEST_F(EventRules, DoubleChanceTypeGreysTheSignLimitsWhichAreStillStored) {
    CStrategiaDesc s;
    CDialogSceltaEventi w(&s);
    auto* type = Child<QComboBox>(&w, "comboTipo");
    EXPECT_EQ(type->count(), 14);
    EXPECT_FALSE(Spin(&w, "spinMinDoppia")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(&w, "checkDoppieCalcolate")->isEnabled());
    // Entered while the sign limits are still enabled. The 0.12 found in the rule later shows that
    // a greyed spin is still read on insertion.
    Spin(&w, "spinMinProbX")->setValue(12);
    // The last of the 14 types, index 13, is the one that swaps the enabled controls: the six sign
    // limits go off and the double-chance controls come on, while equity and position stay usable.
    type->setCurrentIndex(13);
    for (const char* n : {"spinMinProb1", "spinMinProbX", "spinMinProb2", "spinMaxProb1", "spinMaxProbX", "spinMaxProb2"})
        EXPECT_FALSE(Spin(&w, n)->isEnabled()) << n;
    EXPECT_TRUE(Spin(&w, "spinMinDoppia")->isEnabled());
    EXPECT_TRUE(Spin(&w, "spinMinEquita")->isEnabled());
    EXPECT_TRUE(Spin(&w, "spinPosizione")->isEnabled());
    Child<QCheckBox>(&w, "checkDoppieCalcolate")->setChecked(true);
    Screenshot(&w, "strategie-passo1-doppia");
    Btn(&w, "buttonInserisci")->click();
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_EQ(s.rules[0].predictionType, 13);
    EXPECT_FLOAT_EQ(s.rules[0].minProbX, 0.12f);
    EXPECT_EQ(s.rules[0].computedDoubleChances, 1);
    // Going back to a sign type must undo the swap, so the enabled state follows the current
    // selection and not just the first change.
    type->setCurrentIndex(4);
    EXPECT_TRUE(Spin(&w, "spinMinProbX")->isEnabled());
    EXPECT_FALSE(Spin(&w, "spinMinDoppia")->isEnabled());
}

TEST_F(EventRules, NoLeagueCheckedDisablesInsertUntilOneIs) {
    CStrategiaDesc s;
    CDialogSceltaEventi w(&s);
    auto* leagues = Child<CComboSpunta>(&w, "comboCampionati");
    leagues->ToggleAll();  // all ticked: unticks all
    EXPECT_FALSE(Btn(&w, "buttonInserisci")->isEnabled());
    leagues->ToggleItem(kSerieB);
    leagues->ToggleItem(kSpagna);
    EXPECT_TRUE(Btn(&w, "buttonInserisci")->isEnabled());
    Btn(&w, "buttonInserisci")->click();
    ASSERT_EQ(s.rules.size(), 1u);
    // Walks the whole league array, so a league wrongly left ticked fails as surely as a missing
    // one.
    for (int l = 0; l < kLeagueCount; ++l)
        EXPECT_EQ(s.rules[0].includedLeagues[static_cast<std::size_t>(l)], l == kSerieB || l == kSpagna ? 1 : 0) << l;
}

TEST_F(EventRules, ProseguiEndsWithoutStoringTheShownValues) {
    CStrategiaDesc s;
    CDialogSceltaEventi w(&s);
    // At least one rule is needed first: "buttonProsegui" is disabled while the list is empty, and
    // clicking a disabled button does nothing.
    Btn(&w, "buttonInserisci")->click();
    // Shown but never inserted. The stored rule must keep the default position 1, and no second
    // rule may appear.
    Spin(&w, "spinPosizione")->setValue(44);
    Btn(&w, "buttonProsegui")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_EQ(s.rules[0].orderingPosition, 1);
}

// A held arrow: 1 per step, 5 after two seconds; the odds 5, then 10 and 50.
TEST_F(EventRules, HeldArrowStepsFasterAfterItsTimes) {
    CStrategiaDesc s;
    CDialogSceltaEventi w(&s);
    struct Case {
        const char* spin;
        int start;
        std::vector<std::pair<int, int>> heldSteps;  // ms since the press, value after the step
    };
    // The thresholds are inclusive. For "spinMinProbX" the step at 1999 ms adds 1 (2 to 3) and the
    // one at 2000 ms adds 5 (3 to 8). For "spinMaxQuota" the steps are 5 before 2000 ms, 10 from
    // there (110 to 120) and 50 from 4000 ms (130 to 180).
    const Case cases[] = {
        {"spinMinProbX", 0, {{0, 1}, {1000, 2}, {1999, 3}, {2000, 8}, {3000, 13}}},
        {"spinMaxQuota", 100, {{0, 105}, {1500, 110}, {2000, 120}, {3900, 130}, {4000, 180}, {9000, 230}}},
        {"spinPosizione", 1, {{0, 2}, {2500, 7}}},
    };
    for (const Case& c : cases) {
        QSpinBox* spin = Spin(&w, c.spin);
        spin->setValue(c.start);
        // The times in the table count from this press, while the clock runs on from one case to
        // the next.
        const std::int64_t t0 = clock.nowMs();
        bool first = true;
        for (const auto& [ms, value] : c.heldSteps) {
            // The clock moves by a difference, so the absolute time is turned into what is left to
            // wait: going from 1000 to 1999 advances it by 999.
            clock.advance(t0 + ms - clock.nowMs());
            if (first) {
                // Only the first step is a real key press, which makes the spin note when the hold
                // began; the later steps are measured against that moment.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
                QApplication::sendEvent(spin, &press);
            } else {
                spin->stepBy(1);  // the control's repeat while the key is held
            }
            first = false;
            EXPECT_EQ(spin->value(), value) << c.spin << " " << ms;
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(spin, &release);
        // A new press starts slow again.
        const int before = spin->value();
        // The clock is not moved between the release and this press. A small step here therefore
        // proves that the hold time restarted, since the old press would still give the fast one.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(spin, &press);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(spin, &up);
        // The first held step gives the slow step size, here taken downwards. For "spinMaxQuota"
        // that is 105 - 100 = 5, so 230 becomes 225; for "spinPosizione" it is 1, so 7 becomes 6.
        EXPECT_EQ(spin->value(), before - c.heldSteps.front().second + c.start) << c.spin;
    }
}

// The strategy viewer's "&Modifica Evento": one rule of a listed strategy.
TEST_F(EventRules, EditModeStoresTheRuleAndRenumbersTheStrategy) {
    CStrategiaDesc s = SmallStrategy(12, 2);
    RegolaEvento r = DefaultRule(9, {kSerieA, kInghilterra});
    r.orderingPosition = 5;
    // 0.29f, like 2.05f below, lies slightly under its decimal value. Scaling by 100 and merely
    // truncating could show 28 or 204, so the checks for 29 and 205 guard the rounding.
    r.minProb2 = 0.29f;
    r.maxEquity = 1.25f;
    r.minOdds = 2.05f;
    s.rules[1] = r;
    g_nextStrategyId = 40;
    // A full copy, against which both the cancelled and the confirmed edit are compared.
    const CStrategiaDesc before = s;
    {
        // The second argument is the zero-based index of the rule, so 1 opens rule B in edit mode.
        CDialogSceltaEventi w(&s, 1);
        EXPECT_FALSE(w.IsCreateMode());
        EXPECT_EQ(Child<QLabel>(&w, "labelTitolo")->text(), "MODIFICA EVENTO");
        EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "B");
        EXPECT_FALSE(Btn(&w, "buttonInserisci")->isVisibleTo(&w));
        EXPECT_FALSE(Btn(&w, "buttonTogliUltimo")->isVisibleTo(&w));
        EXPECT_EQ(Btn(&w, "buttonProsegui")->text(), "&Modifica");
        EXPECT_TRUE(Btn(&w, "buttonProsegui")->isEnabled());
        EXPECT_EQ(Child<QComboBox>(&w, "comboTipo")->currentIndex(), 9);
        EXPECT_EQ(Child<CComboSpunta>(&w, "comboCampionati")->DisplayText(), "A;IN");
        EXPECT_EQ(Spin(&w, "spinPosizione")->value(), 5);
        EXPECT_EQ(Spin(&w, "spinMinProb2")->value(), 29);
        EXPECT_EQ(Spin(&w, "spinMaxEquita")->text(), "+25%");
        EXPECT_EQ(Spin(&w, "spinMinQuota")->value(), 205);
        Screenshot(&w, "strategie-modifica-evento");
        // Unchecking every league disables "&Modifica".
        Child<CComboSpunta>(&w, "comboCampionati")->ToggleItem(kSerieA);
        Child<CComboSpunta>(&w, "comboCampionati")->ToggleItem(kInghilterra);
        EXPECT_FALSE(Btn(&w, "buttonProsegui")->isEnabled());
        Child<CComboSpunta>(&w, "comboCampionati")->ToggleItem(kFrancia);
        // Leagues and position are both changed before the cancel, so any write made ahead of the
        // confirmation would show up in the comparison below.
        Spin(&w, "spinPosizione")->setValue(6);
        Btn(&w, "buttonCancella")->click();
    }
    // Cancelling leaves everything as it was: the rules, the strategy's number, the counter and
    // the modified flag.
    EXPECT_EQ(s, before);
    EXPECT_EQ(g_nextStrategyId, 40);
    EXPECT_FALSE(g_dataModified);

    // A second window on the same untouched rule. Only the position is changed, so all the other
    // fields must survive the trip into the controls and back.
    CDialogSceltaEventi w(&s, 1);
    Spin(&w, "spinPosizione")->setValue(6);
    Btn(&w, "buttonProsegui")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // A confirmed edit gives the strategy the next free number, 40, and moves the counter on to
    // 41.
    EXPECT_EQ(s.number, 40);
    EXPECT_EQ(g_nextStrategyId, 41);
    EXPECT_TRUE(g_dataModified);
    RegolaEvento expected = r;
    expected.orderingPosition = 6;
    EXPECT_EQ(s.rules[1], expected);
    // The edit is confined to the chosen rule; its neighbour and the plays, which refer to rules
    // by index, stay as they were.
    EXPECT_EQ(s.rules[0], before.rules[0]);
    EXPECT_EQ(s.plays, before.plays);
}

class CreaStrategia : public StrategyWindowTest {};

// The three steps in order on a new strategy; only the end of the third appends it.
TEST_F(CreaStrategia, WizardAppendsTheStrategyWithTheNextNumber) {
    // One strategy is already listed, so the new one must land behind it at index 1.
    g_strategies.push_back(SmallStrategy(3));
    g_nextStrategyId = 17;
    // Each handler queues the next one before it returns, so the following window finds its
    // handler waiting when the wizard opens it.
    OnModal("CDialogSceltaEventi", [](QWidget* w) {
        Child<QPushButton>(w, "buttonInserisci")->click();
        Child<QComboBox>(w, "comboTipo")->setCurrentIndex(8);
        Child<QPushButton>(w, "buttonInserisci")->click();
        Child<QPushButton>(w, "buttonProsegui")->click();
        OnModal("CDialogCreazioneGiocate", [](QWidget* w2) {
            // Builds the plays {0, 1} and {1}. Event 0 is added, the selection moves on, event 1
            // is added and the play is inserted. Inserting empties the play but keeps the selected
            // event, so the next add yields event 1 alone.
            Child<QPushButton>(w2, "buttonAggiungi")->click();
            Child<QPushButton>(w2, "buttonEventoSuccessivo")->click();
            Child<QPushButton>(w2, "buttonAggiungi")->click();
            Child<QPushButton>(w2, "buttonInserisciGiocata")->click();
            Child<QPushButton>(w2, "buttonAggiungi")->click();
            Child<QPushButton>(w2, "buttonInserisciGiocata")->click();
            Child<QPushButton>(w2, "buttonProsegui")->click();
            OnModal("CDialogNomeDescrizioneStrategia", [](QWidget* w3) {
                Child<QLineEdit>(w3, "editNome")->setText(QStringLiteral("Due segni"));
                Child<QPlainTextEdit>(w3, "editDescrizione")->setPlainText(QStringLiteral("prova"));
                Child<QPushButton>(w3, "buttonOK")->click();
            });
        });
    });
    EXPECT_TRUE(RunCreaStrategia(nullptr));
    ASSERT_EQ(g_strategies.size(), 2u);
    const CStrategiaDesc& s = g_strategies[1];
    EXPECT_EQ(s.number, 17);
    EXPECT_EQ(g_nextStrategyId, 18);
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(s.name, "Due segni");
    EXPECT_EQ(s.description, "prova");
    ASSERT_EQ(s.rules.size(), 2u);
    EXPECT_EQ(s.rules[0], DefaultRule());
    EXPECT_EQ(s.rules[1].predictionType, 8);
    EXPECT_EQ(s.plays, (std::vector<std::vector<std::int16_t>>{{0, 1}, {1}}));
}

// Cancel in any step abandons the strategy: nothing appended, the number not used.
TEST_F(CreaStrategia, CancelInAnyStepAbandonsTheStrategy) {
    for (int cancelStep = 1; cancelStep <= 3; ++cancelStep) {
        // Reset on each pass, so that a number used up or a flag set by one cancelled step cannot
        // blur the result of the next.
        g_nextStrategyId = 5;
        g_dataModified = false;
        OnModal("CDialogSceltaEventi", [cancelStep](QWidget* w) {
            Child<QPushButton>(w, "buttonInserisci")->click();
            // Cancels after a rule has been stored, so there is something to abandon. Returning
            // here queues no further handler, as no later window is expected.
            if (cancelStep == 1) {
                Child<QPushButton>(w, "buttonCancella")->click();
                return;
            }
            Child<QPushButton>(w, "buttonProsegui")->click();
            OnModal("CDialogCreazioneGiocate", [cancelStep](QWidget* w2) {
                Child<QPushButton>(w2, "buttonAggiungi")->click();
                Child<QPushButton>(w2, "buttonInserisciGiocata")->click();
                // By now the strategy has a rule and a complete play, and it must still be
                // dropped.
                if (cancelStep == 2) {
                    Child<QPushButton>(w2, "buttonCancella")->click();
                    return;
                }
                Child<QPushButton>(w2, "buttonProsegui")->click();
                // Reached only when the step to cancel is the third, so this handler needs no test
                // of its own. The name is filled in first, which leaves the strategy complete
                // except for the confirmation.
                OnModal("CDialogNomeDescrizioneStrategia", [](QWidget* w3) {
                    Child<QLineEdit>(w3, "editNome")->setText(QStringLiteral("mai"));
                    Child<QPushButton>(w3, "buttonCancella")->click();
                });
            });
        });
        // The step is added to each message because the same four checks run for all three passes.
        EXPECT_FALSE(RunCreaStrategia(nullptr)) << cancelStep;
        EXPECT_TRUE(g_strategies.empty()) << cancelStep;
        EXPECT_EQ(g_nextStrategyId, 5) << cancelStep;
        EXPECT_FALSE(g_dataModified) << cancelStep;
    }
}

}  // namespace
