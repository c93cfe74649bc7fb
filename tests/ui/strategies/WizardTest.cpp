// Steps 2 and 3 of the strategy wizard: composing plays of the rules, naming the strategy,
// changing its name and description, and moving a strategy to another place of the list.

#include "Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "strategies/Globals.h"
#include "strategies/StrategyStatistics.h"
#include "ui/strategies/CDialogCreazioneGiocate.h"
#include "ui/strategies/CDialogNomeDescrizioneStrategia.h"

namespace {

using Names = std::vector<int>;

// The numbers of the listed strategies, in list order.
Names ListNumbers() {
    Names n;
    for (const CStrategiaDesc& s : g_strategies) n.push_back(s.number);
    return n;
}

// Number, name and starting index all agree: the strategy at index 2 has number 2 and is called
// "Strategia 2". The list is emptied first, so the function can be called again to undo an earlier
// move.
void FillList(int count) {
    g_strategies.clear();
    for (int i = 0; i < count; ++i) g_strategies.push_back(SmallStrategy(i));
}

class NameDescription : public StrategyWindowTest {};

// The window gets a pointer to the strategy but writes to it on OK alone. The same texts are typed
// into two windows, one cancelled and one confirmed, so the button is the one difference between
// them.
TEST_F(NameDescription, WizardStepStoresTheTypedTextsAndCancelKeepsThem) {
    CStrategiaDesc s = SmallStrategy(7);
    s.name.clear();
    s.description.clear();
    {
        CDialogNomeDescrizioneStrategia w(&s, CDialogNomeDescrizioneStrategia::kWizard, 0);
        EXPECT_TRUE(Child<QLineEdit>(&w, "editNome")->text().isEmpty());
        // isVisibleTo answers as if the window were on screen, so it works before the window is
        // shown. The place label and the browse button belong to the move mode.
        EXPECT_FALSE(Child<QLabel>(&w, "labelPosizione")->isVisibleTo(&w));
        EXPECT_FALSE(Child<QPushButton>(&w, "buttonSuccessiva")->isVisibleTo(&w));
        Child<QLineEdit>(&w, "editNome")->setText(QString::fromUtf8("Più gol"));
        Child<QPlainTextEdit>(&w, "editDescrizione")->setPlainText(QStringLiteral("riga 1\nriga 2"));
        Screenshot(&w, "strategie-passo3");
        Child<QPushButton>(&w, "buttonCancella")->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(s.name.empty());
    // Cancel must leave the flag alone as well as the texts, or untouched data would count as
    // changed.
    EXPECT_FALSE(g_dataModified);

    CDialogNomeDescrizioneStrategia w(&s, CDialogNomeDescrizioneStrategia::kWizard, 0);
    Child<QLineEdit>(&w, "editNome")->setText(QString::fromUtf8("Più gol"));
    Child<QPlainTextEdit>(&w, "editDescrizione")->setPlainText(QStringLiteral("riga 1\nriga 2"));
    Child<QPushButton>(&w, "buttonOK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The letter is two bytes in UTF-8 and one byte here. The space after the escape matters too:
    // a hex escape takes in every hex digit that follows it.
    EXPECT_EQ(s.name, "Pi\xF9 gol");  // kept in the files' single-byte form
    EXPECT_EQ(s.description, "riga 1\nriga 2");
    EXPECT_TRUE(g_dataModified);
}

TEST_F(NameDescription, ChangeModeShowsTheStrategyAndAcceptsAnEmptyName) {
    FillList(3);
    // The last argument is the index of the strategy in the list and has to agree with the pointer
    // passed first.
    CDialogNomeDescrizioneStrategia w(&g_strategies[1], CDialogNomeDescrizioneStrategia::kNameDescription, 1);
    EXPECT_EQ(Child<QLabel>(&w, "labelTitolo")->text(), "MODIFICA NOME E DESCRIZIONE DELLA STRATEGIA");
    EXPECT_EQ(Child<QLineEdit>(&w, "editNome")->text(), "Strategia 1");
    EXPECT_EQ(Child<QPlainTextEdit>(&w, "editDescrizione")->toPlainText(), "Descrizione 1");
    EXPECT_FALSE(Child<QLineEdit>(&w, "editNome")->isReadOnly());
    Screenshot(&w, "strategie-modifica-descrizione");
    Child<QLineEdit>(&w, "editNome")->clear();
    Child<QPushButton>(&w, "buttonOK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(g_strategies[1].name, "");
    // A new name or description keeps the number, unlike a changed rule, so stored yields still
    // belong to the strategy.
    EXPECT_EQ(g_strategies[1].number, 1);
}

// Moving the strategy at `index` of a list of `count`: `nexts` presses of ">>" from the start.
struct MoveCase {
    int count, index, nexts;
    Names order;       // list after OK, by number
    int newIndex;      // -1: the window ends with Cancel and nothing moves
};

// Runs the one test below once for each MoveCase in the table, each time with a fresh fixture.
class MoveStrategy : public StrategyWindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveStrategy, BrowsesToTheTargetAndMovesBeforeIt) {
    const MoveCase& c = GetParam();
    // The list is filled before the window is built, because the window holds a pointer to an
    // element of the vector and refilling it would leave that pointer dangling.
    FillList(c.count);
    CDialogNomeDescrizioneStrategia w(&g_strategies[static_cast<std::size_t>(c.index)],
                                      CDialogNomeDescrizioneStrategia::kMove, c.index);
    // Calls the method directly instead of the button, so presses beyond the last target still
    // reach it and must do nothing.
    for (int k = 0; k < c.nexts; ++k) w.OnNext();
    Child<QPushButton>(&w, "buttonOK")->click();
    // Pressing OK with the strategy already in the chosen place ends like Cancel: no move, and no
    // flag asking for the data to be saved.
    if (c.newIndex < 0) {
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(g_dataModified);
    } else {
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // After OK TargetIndex gives the place where the strategy now stands, not the one browsed
        // to. Moving index 2 of five before index 4 first takes it out, which shifts the target to
        // 3, and that is the new place.
        EXPECT_EQ(w.TargetIndex(), c.newIndex);
        EXPECT_TRUE(g_dataModified);
    }
    EXPECT_EQ(ListNumbers(), c.order);
}

// Browsing starts at the first index that is not the moved one and skips it later. For index 2 of
// five the targets are 0, 1, 3, 4, so three presses reach 4; for index 0 they are 1 to 4, so no
// press means "before the next one". As a strategy goes before another one, no case puts it in the
// last place.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveStrategy,
    ::testing::Values(MoveCase{5, 2, 0, {2, 0, 1, 3, 4}, 0},  // before the first
                      MoveCase{5, 2, 3, {0, 1, 3, 2, 4}, 3},  // before the fifth
                      MoveCase{5, 2, 1, {0, 2, 1, 3, 4}, 1},
                      MoveCase{5, 2, 2, {0, 1, 2, 3, 4}, -1},  // before the next one: no move
                      MoveCase{5, 0, 0, {0, 1, 2, 3, 4}, -1},
                      MoveCase{5, 0, 1, {1, 0, 2, 3, 4}, 1},
                      MoveCase{5, 0, 3, {1, 2, 3, 0, 4}, 3},
                      MoveCase{5, 4, 3, {0, 1, 2, 4, 3}, 3},   // the last before the one before it
                      MoveCase{5, 4, 9, {0, 1, 2, 4, 3}, 3},   // ">>" stops there
                      MoveCase{2, 1, 0, {1, 0}, 0},
                      MoveCase{2, 0, 0, {0, 1}, -1}));

class MoveBrowse : public StrategyWindowTest {};

// Every target reachable by browsing, against the plain rule: the strategy goes right before
// the one chosen (nothing moves when that is the one after it); the chosen one is never the
// moved strategy itself and ">>" then "<<" visit the same places.
TEST_F(MoveBrowse, EveryReachableTargetMovesAsTakingOutAndPuttingBeforeTheChosen) {
    for (int n = 2; n <= 6; ++n) {
        for (int i = 0; i < n; ++i) {
            FillList(n);
            // The targets are collected in both directions from one window. Its block ends before
            // the list is filled again below, since the window points into that list.
            std::vector<int> forward, backward;
            {
                CDialogNomeDescrizioneStrategia w(&g_strategies[static_cast<std::size_t>(i)],
                                                  CDialogNomeDescrizioneStrategia::kMove, i);
                auto* next = Child<QPushButton>(&w, "buttonSuccessiva");
                auto* previous = Child<QPushButton>(&w, "buttonPrecedente");
                EXPECT_FALSE(previous->isEnabled());
                // With two strategies there is a single possible target, so both browse buttons
                // are off from the start.
                EXPECT_EQ(next->isEnabled(), n > 2);
                forward.push_back(w.TargetIndex());
                while (next->isEnabled()) {
                    next->click();
                    // A target is added when it differs from the one before, so a press that
                    // leaves the place unchanged does not add a duplicate.
                    if (forward.back() != w.TargetIndex()) forward.push_back(w.TargetIndex());
                }
                backward.push_back(w.TargetIndex());
                while (previous->isEnabled()) {
                    previous->click();
                    if (backward.back() != w.TargetIndex()) backward.push_back(w.TargetIndex());
                }
            }
            // The places to visit are all indexes but the moved one, in list order. For n = 4 and
            // i = 1 they are 0, 2, 3.
            std::vector<int> expected;
            for (int t = 0; t < n; ++t)
                if (t != i) expected.push_back(t);
            EXPECT_EQ(forward, expected) << n << " " << i;
            // The way back is recorded from last to first, so it is turned round before it is
            // compared with the same expected list.
            std::reverse(backward.begin(), backward.end());
            EXPECT_EQ(backward, expected) << n << " " << i;

            for (int t : expected) {
                // The previous target has already reordered the list. Without a refill, indexes
                // and numbers would no longer agree and the expected order would be wrong.
                FillList(n);
                g_dataModified = false;
                CDialogNomeDescrizioneStrategia w(&g_strategies[static_cast<std::size_t>(i)],
                                                  CDialogNomeDescrizioneStrategia::kMove, i);
                while (w.TargetIndex() != t) w.OnNext();
                // The name field shows the strategy at the target, not the one being moved. Its
                // number equals t because the list has just been refilled.
                EXPECT_EQ(Child<QLineEdit>(&w, "editNome")->text(), QStringLiteral("Strategia %1").arg(t));
                Child<QPushButton>(&w, "buttonOK")->click();
                // Works out the result independently of the window: leave i out, then put it
                // before t. For n = 5, i = 2, t = 4 the list 0, 1, 3, 4 becomes 0, 1, 3, 2, 4.
                Names order;
                for (int k = 0; k < n; ++k)
                    if (k != i) order.push_back(k);
                // The search is by value, since places after i have shifted by one. It does find
                // t, as t is never equal to i.
                const auto before = std::find(order.begin(), order.end(), t);
                order.insert(before, i);
                EXPECT_EQ(ListNumbers(), order) << n << " " << i << " " << t;
                // Putting a strategy before the one that already follows it gives back the
                // original order, and the window reports that as Cancel.
                if (t == i + 1) {
                    EXPECT_EQ(w.result(), QDialog::Rejected);
                } else {
                    EXPECT_EQ(w.result(), QDialog::Accepted);
                    EXPECT_EQ(g_strategies[static_cast<std::size_t>(w.TargetIndex())].number, i);
                }
            }
        }
    }
}

// The strategy being moved is named in the label, while the text fields describe the target, at
// first index 0. The fields are read-only because this mode changes the place and nothing else.
TEST_F(MoveBrowse, WindowShowsTheMovedNameAndTheTarget) {
    FillList(5);
    CDialogNomeDescrizioneStrategia w(&g_strategies[2], CDialogNomeDescrizioneStrategia::kMove, 2);
    EXPECT_EQ(Child<QLabel>(&w, "labelTitolo")->text(), "MODIFICA LA POSIZIONE DELLA STRATEGIA CORRENTE");
    EXPECT_EQ(Child<QLabel>(&w, "labelPosizione")->text(),
              "POSIZIONA LA STRATEGIA:   [ Strategia 2 ]   PRIMA DELLA STRATEGIA:");
    EXPECT_TRUE(Child<QLineEdit>(&w, "editNome")->isReadOnly());
    EXPECT_TRUE(Child<QPlainTextEdit>(&w, "editDescrizione")->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(&w, "editNome")->text(), "Strategia 0");
    Screenshot(&w, "strategie-sposta");
}

class PlaysStep : public StrategyWindowTest {};

// The leagues of the shown rule, without the breaks that let the line wrap.
QString Leagues(QWidget* w) { return Child<QLabel>(w, "labelCampionati")->text().remove(QChar(0x200B)); }

// Follows the two stages of a play: lines are gathered in the list on the right, then stored in
// the strategy together. Insert depends on there being a line in the list, and Prosegui on there
// being a stored play.
TEST_F(PlaysStep, PlayOfRulesAAndCStoresIndexesZeroAndTwo) {
    CStrategiaDesc s = SmallStrategy(3, 3);
    // The sample strategy is emptied of plays so that the window starts at play number 1 with
    // nothing to go on with.
    s.plays.clear();
    CDialogCreazioneGiocate w(&s);
    auto* add = Child<QPushButton>(&w, "buttonAggiungi");
    auto* next = Child<QPushButton>(&w, "buttonEventoSuccessivo");
    auto* insert = Child<QPushButton>(&w, "buttonInserisciGiocata");
    auto* proceed = Child<QPushButton>(&w, "buttonProsegui");
    EXPECT_FALSE(insert->isEnabled());
    EXPECT_FALSE(proceed->isEnabled());
    EXPECT_EQ(Child<QLabel>(&w, "labelGiocata")->text(), "EVENTI GIOCATA N. 1");
    add->click();
    next->click();
    // Two steps pass over rule B without adding it. The stored indexes 0 and 2 show that a play
    // keeps the rule's position, not the position of the line.
    next->click();
    EXPECT_FALSE(next->isEnabled());
    add->click();
    EXPECT_EQ(Child<QListWidget>(&w, "listGiocata")->item(1)->text(), "Evento C");
    Screenshot(&w, "strategie-passo2");
    insert->click();
    ASSERT_EQ(s.plays.size(), 1u);
    EXPECT_EQ(s.plays[0], (std::vector<std::int16_t>{0, 2}));
    EXPECT_EQ(Child<QLabel>(&w, "labelGiocata")->text(), "EVENTI GIOCATA N. 2");
    // Storing a play empties the list for the next one, which turns insert off again until a new
    // line is added.
    EXPECT_EQ(Child<QListWidget>(&w, "listGiocata")->count(), 0);
    EXPECT_TRUE(proceed->isEnabled());
    EXPECT_FALSE(insert->isEnabled());

    // The same rule twice is a play of two events.
    add->click();
    add->click();
    insert->click();
    ASSERT_EQ(s.plays.size(), 2u);
    // Storing the first play left rule C on display, so both presses add index 2. Equal indexes
    // are kept and not merged.
    EXPECT_EQ(s.plays[1], (std::vector<std::int16_t>{2, 2}));
    proceed->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Taking away the last play returns the window to its opening state, and the half-made play in the
// list goes with it.
TEST_F(PlaysStep, RemovingTheOnlyPlayDisablesProsegui) {
    CStrategiaDesc s = SmallStrategy(3, 2);
    s.plays.clear();
    CDialogCreazioneGiocate w(&s);
    Child<QPushButton>(&w, "buttonAggiungi")->click();
    Child<QPushButton>(&w, "buttonInserisciGiocata")->click();
    auto* removePlay = Child<QPushButton>(&w, "buttonTogliUltimaGiocata");
    auto* proceed = Child<QPushButton>(&w, "buttonProsegui");
    EXPECT_TRUE(removePlay->isEnabled());
    Child<QPushButton>(&w, "buttonAggiungi")->click();  // a line pending when the play goes
    // Were the pending line to stay, insert would remain enabled and the list would not be empty,
    // which the checks below rule out.
    removePlay->click();
    EXPECT_TRUE(s.plays.empty());
    EXPECT_FALSE(proceed->isEnabled());
    EXPECT_FALSE(removePlay->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, "buttonInserisciGiocata")->isEnabled());
    EXPECT_EQ(Child<QListWidget>(&w, "listGiocata")->count(), 0);
    EXPECT_EQ(Child<QLabel>(&w, "labelGiocata")->text(), "EVENTI GIOCATA N. 1");
}

TEST_F(PlaysStep, TogliNeedsASelectedLineAndEmptyingTheListDisablesInsert) {
    CStrategiaDesc s = SmallStrategy(3, 2);
    s.plays.clear();
    CDialogCreazioneGiocate w(&s);
    auto* list = Child<QListWidget>(&w, "listGiocata");
    auto* remove = Child<QPushButton>(&w, "buttonTogli");
    EXPECT_FALSE(remove->isEnabled());
    Child<QPushButton>(&w, "buttonAggiungi")->click();
    Child<QPushButton>(&w, "buttonEventoSuccessivo")->click();
    Child<QPushButton>(&w, "buttonAggiungi")->click();
    // Makes sure that no line is selected, so the press leads to the message instead of removing
    // one. The button itself is enabled because the list has lines.
    list->clearSelection();
    prompt.then(platform::Answer::Ok);
    remove->click();
    EXPECT_EQ(prompt.last().text, "Selezionare un evento dalla lista di destra.");
    EXPECT_EQ(list->count(), 2);
    // Removes the upper of the two lines. "Evento B" moves up to row 0 and keeps its letter, as
    // the letter belongs to the rule and not to the row.
    list->item(0)->setSelected(true);
    remove->click();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Evento B");
    // The selection is made again for the line that is left, so the test does not depend on what
    // Qt selects after a removal.
    list->item(0)->setSelected(true);
    remove->click();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, "buttonInserisciGiocata")->isEnabled());
}

TEST_F(PlaysStep, ShowsEachRuleAsTheViewerDescribesIt) {
    CStrategiaDesc s;
    // The second argument lists the leagues to include, which is why the text is "A;B". The
    // probability limits checked further down, 50% and 30%, are not set here and come from
    // DefaultRule.
    RegolaEvento a = DefaultRule(2, {0, 1});
    a.minEquity = 0.95f;
    a.maxEquity = 1.105f;
    a.orderingPosition = 4;
    a.minOdds = 1.5f;
    a.maxOdds = 2.25f;
    RegolaEvento b = DefaultRule(12);
    b.computedDoubleChances = 1;
    // With one league left out the rule no longer covers them all, so the window has to list the
    // names.
    b.includedLeagues[kRussia] = 0;
    s.rules = {a, b};
    CDialogCreazioneGiocate w(&s);
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "A");
    EXPECT_EQ(Child<QLabel>(&w, "labelTipo")->text(), QString::fromUtf8("Segni '1' con maggiore equità"));
    EXPECT_EQ(Child<QLabel>(&w, "labelPosizione")->text(), "4");
    EXPECT_EQ(Child<QLabel>(&w, "labelMinEquita")->text(), "-5%");
    EXPECT_EQ(Child<QLabel>(&w, "labelMaxEquita")->text(), "+11%");
    EXPECT_EQ(Child<QLabel>(&w, "labelMinQuota")->text(), "1.50");
    EXPECT_EQ(Child<QLabel>(&w, "labelMaxQuota")->text(), "2.25");
    // These limits belong to a rule on single signs. For rule B, a double chance, they give way to
    // the one minimum for the double, so each of the two kinds is checked as shown and as hidden.
    EXPECT_EQ(Child<QLabel>(&w, "labelMinProb1")->text(), "50%");
    EXPECT_EQ(Child<QLabel>(&w, "labelMaxProbX")->text(), "30%");
    EXPECT_TRUE(Child<QLabel>(&w, "labelMinProb1")->isVisibleTo(&w));
    EXPECT_FALSE(Child<QLabel>(&w, "labelMinDoppia")->isVisibleTo(&w));
    EXPECT_EQ(Leagues(&w), "A;B");
    EXPECT_FALSE(Child<QPushButton>(&w, "buttonEventoPrecedente")->isEnabled());

    Child<QPushButton>(&w, "buttonEventoSuccessivo")->click();
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "B");
    EXPECT_EQ(Child<QLabel>(&w, "labelTipo")->text(),
              QString::fromUtf8("1X-12-X2 con maggiore equità (doppie calcolate)"));
    EXPECT_FALSE(Child<QLabel>(&w, "labelMinProb1")->isVisibleTo(&w));
    EXPECT_TRUE(Child<QLabel>(&w, "labelMinDoppia")->isVisibleTo(&w));
    EXPECT_EQ(Child<QLabel>(&w, "labelMinDoppia")->text(), "85%");
    // The first check ties the window to the shared text function. The second compares with a
    // fixed beginning, so an error in that function could not pass by being the same on both
    // sides.
    EXPECT_EQ(Leagues(&w), QString::fromStdString(RuleLeaguesText(b)));
    EXPECT_TRUE(Leagues(&w).startsWith("A;B;C1;C2;AU;"));
    EXPECT_TRUE(Child<QPushButton>(&w, "buttonEventoPrecedente")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, "buttonEventoSuccessivo")->isEnabled());
    Screenshot(&w, "strategie-passo2-doppia");
    Child<QPushButton>(&w, "buttonEventoPrecedente")->click();
    EXPECT_EQ(Child<QLabel>(&w, "labelEvento")->text(), "A");
    // Going back to the first rule must turn the button off again, not just leave it off when the
    // window opens.
    EXPECT_FALSE(Child<QPushButton>(&w, "buttonEventoPrecedente")->isEnabled());
}

}  // namespace
