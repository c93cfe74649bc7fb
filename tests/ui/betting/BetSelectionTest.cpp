// The bet-selection window and the calculated-bet window: opening, a search run, browsed,
// stopped and refused closes, the refresh during a search, the shown bet's printout and the
// stake shares of a computed bet.

#include "BettingFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QLineEdit>
#include <QTest>

#include "betting/BetSearch.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "ui/betting/CDialogScommessaCalcolata.h"
#include "ui/betting/CDialogSelezioneScommesse.h"
#include "ui/common/WindowRegistry.h"

namespace {

using platform::Answer;

// Tests must fill the week before opening the window, because the base fixture resets the betting
// globals and the window works directly on g_scommessaMgr. Controls are looked up by their object
// names, so renaming one in the window breaks these tests at run time, not at build time.
class BetSelectionTest : public BettingWindowTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros only compile in functions returning void. A failed
    // opening is therefore recorded but still returns null, so a caller that needs to stop there
    // has to assert on the result itself.
    CDialogSelezioneScommesse* Open() {
        auto* w = OpenModelessWindow<CDialogSelezioneScommesse>(g_betSelectionWindow, nullptr);
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Calls the change handler by hand, so the window reacts to the new type even if it listens
    // only to choices made by a user, which setCurrentIndex does not signal.
    static void ChooseType(CDialogSelezioneScommesse* w, int type) {
        auto* list = Child<QComboBox>(w, "type1780");
        list->setCurrentIndex(type);
        w->OnSelchangeTipoPronostico();
    }
    // Accepts k from 1 to 6. One leg has its own id, 1270, while the others follow a run: 2 gives
    // radio1392 and 6 gives radio1396. Qt ignores click() on a disabled button, so the week needs
    // enough events for k legs or the choice silently stays as it was.
    static void ChooseLegs(CDialogSelezioneScommesse* w, int k) {
        const int id = k == 1 ? 1270 : 1390 + k;
        auto* r = Child<QRadioButton>(w, QStringLiteral("radio%1").arg(id).toLatin1().constData());
        r->click();
    }
    static QString Counter(CDialogSelezioneScommesse* w) { return Child<QLabel>(w, "counter1366")->text(); }
};

TEST_F(BetSelectionTest, OpensWithTheDefaultLimitsAndAPreselectedType) {
    FillWeek(g_scommessaMgr, 6, 1);
    CDialogSelezioneScommesse* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quotix 5 - Selezione Scommesse"));
    const ScommessaMgr& m = g_scommessaMgr;
    // The manager keeps probability limits as fractions and the spins show them as percentages:
    // 0.5 here is the "50%" checked below.
    EXPECT_EQ(m.minProb1, 0.5f);
    EXPECT_EQ(m.maxProbX, 0.3f);
    EXPECT_EQ(m.minDoubleChanceProb, 0.85f);
    EXPECT_EQ(m.maxOdds, 3.0f);
    EXPECT_EQ(Child<QComboBox>(w, "type1780")->currentIndex(), 0);
    EXPECT_EQ(Counter(w), QStringLiteral("- - - -"));
    EXPECT_EQ(Child<QSpinBox>(w, "spin1754")->text(), QStringLiteral("50%"));
    EXPECT_EQ(Child<QSpinBox>(w, "spin1550")->text(), QStringLiteral("+0%"));
    EXPECT_EQ(Child<QSpinBox>(w, "spin1564")->text(), QStringLiteral("3.00"));
    EXPECT_TRUE(Child<QRadioButton>(w, "radio1270")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(w, "button1285")->isEnabled());
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false just because the window is not on screen.
    EXPECT_TRUE(Child<QPushButton>(w, "button1614")->isHidden());
    // The window fits a screen 1280 pixels wide.
    EXPECT_LE(w->width(), 1280);
    Screenshot(w, "selezione-aperta");
}

TEST_F(BetSelectionTest, OnlyDoubleChancesQuotedPreselectsTypeElevenAndItsBetTypes) {
    for (int i = 0; i < 3; ++i) {
        // The three zeros before 1.2 leave the single results unquoted, and the zero after 1.3
        // leaves the last double chance unquoted too. Three such events are enough for a bet of
        // three legs but not of four.
        g_scommessaMgr.AddEvent(0, "C" + std::to_string(i), "O" + std::to_string(i), 0, 0, 0, 1.2f, 1.3f, 0, 0.5f, 0.3f, 0.2f);
    }
    CDialogSelezioneScommesse* w = Open();
    EXPECT_EQ(Child<QComboBox>(w, "type1780")->currentIndex(), 11);
    EXPECT_TRUE(Child<QRadioButton>(w, "radio1393")->isEnabled());   // 3 legs
    EXPECT_FALSE(Child<QRadioButton>(w, "radio1394")->isEnabled());  // 4 legs
}

TEST_F(BetSelectionTest, ASearchRunsAndItsBetsAreBrowsed) {
    FillWeek(g_scommessaMgr, 12, 2);
    CDialogSelezioneScommesse* w = Open();
    ChooseType(w, 13);
    ChooseLegs(w, 2);
    // Wide limits, set through the spins.
    Child<QSpinBox>(w, "spin1758")->setValue(50);
    Child<QSpinBox>(w, "spin1550")->setValue(0);
    Child<QSpinBox>(w, "spin1564")->setValue(995);
    EXPECT_EQ(g_scommessaMgr.minDoubleChanceProb, 0.5f);
    // The copy has to be taken after the spins are set and before the click: it then carries the
    // same limits and events as the window's search, but none of its results.
    ScommessaMgr expect = g_scommessaMgr;
    Child<QPushButton>(w, "button1242")->click();
    // One button both starts and stops the search. Its text has already changed when click()
    // returns, while the search is still to be waited for.
    EXPECT_EQ(Child<QPushButton>(w, "button1242")->text(), QStringLiteral("&Interrompi"));
    ASSERT_TRUE(WaitFor([w] { return !w->Searching(); }));
    EXPECT_EQ(Child<QPushButton>(w, "button1242")->text(), QStringLiteral("&Cerca"));

    // The same search on a copy of the betting data taken before.
    expect.SelectEvents(13, 0);
    // The events must be selected on the copy before the search runs over them. The 2 and the 13
    // repeat the legs and the type chosen in the window.
    SearchBets(expect, {2, 13, 0});
    // More than three bets make sure that two steps forward really land on the third and that the
    // comparison is not between empty lists.
    ASSERT_GT(expect.betCount, 3);
    EXPECT_EQ(g_scommessaMgr.betCount, expect.betCount);
    // Compares every slot up to kMaxBets, not just the first betCount, so stale data left behind
    // the last bet fails as well.
    for (int b = 0; b < kMaxBets; ++b) ASSERT_TRUE(g_scommessaMgr.bets[b] == expect.bets[b]) << b;
    EXPECT_EQ(Counter(w), QStringLiteral("1 DI %1").arg(expect.betCount));
    auto* next = Child<QPushButton>(w, "button1231");
    next->click();
    next->click();
    EXPECT_EQ(Counter(w), QStringLiteral("3 DI %1").arg(expect.betCount));
    EXPECT_EQ(w->ShownBet(), 3);
    EXPECT_TRUE(Child<QPushButton>(w, "button1230")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "button1740")->isEnabled());
    // Shown bets count from 1 and the array from 0, so bet 3 is bets[2]; the labels checked here
    // belong to its second leg.
    const PronosticoScommessa& leg = expect.bets[2].legs[1];
    EXPECT_EQ(Child<QLabel>(w, "label1170")->text().toStdString(), leg.home);
    EXPECT_EQ(Child<QLabel>(w, "label1030")->text().toStdString(), leg.prediction);
    EXPECT_TRUE(prompt.texts().empty());
    Screenshot(w, "selezione-risultati");

    // The "i" of a leg opens the event's details.
    QString detailsTitle;
    // The handler must be in place before the click, since a modal window keeps click() from
    // returning until it is closed. The title is copied out because the window may be gone
    // afterwards.
    OnNextModal([&detailsTitle](QWidget* d) {
        detailsTitle = d->windowTitle();
        d->close();
    });
    prompt.setDefault(Answer::Ok);
    Child<QPushButton>(w, "button1740")->click();
    // Drops the standing answer, so that later prompts need an answer queued for them again.
    prompt.setDefault(std::nullopt);
    EXPECT_TRUE(detailsTitle.startsWith(QStringLiteral("Quotix 5 - "))) << detailsTitle.toStdString();

    // Moving a spin empties the list.
    Child<QSpinBox>(w, "spin1554")->setValue(105);
    EXPECT_EQ(Counter(w), QStringLiteral("- - - -"));
    EXPECT_EQ(g_scommessaMgr.CountBets(), 0);

    // The shown bet printed: one page with its rows and totals.
    ChooseLegs(w, 1);
    Child<QPushButton>(w, "button1242")->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Searching(); }));
    prompt.then(Answer::Ok);
    Child<QPushButton>(w, "button1285")->click();
    ASSERT_EQ(printer.docs().size(), 1u);
    const auto& doc = printer.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004 - Scommesse Sportive");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& texts = doc.pages[0].texts;
    EXPECT_EQ(texts[1].text, "Tipo scommessa: Singola.");
    bool totals = false;
    // The totals are searched for by text and height together, since their position in the list
    // depends on how many texts come before them.
    for (const auto& t : texts) totals = totals || (t.text == "Quota Totale: " && t.y == 400);
    EXPECT_TRUE(totals);
}

TEST_F(BetSelectionTest, AnEmptySearchSaysSoAndAStoppedOneDoesNot) {
    FillWeek(g_scommessaMgr, 4, 3);
    CDialogSelezioneScommesse* w = Open();
    ChooseType(w, 6);  // odds of 'X' >= 2.5 above the maximum odds 3.0? not all: raise the minimum
    // Spin1554 holds the minimum odds. FillWeek quotes nothing above 4.5 (2.5 plus eight steps of
    // 0.25), so no event can reach a minimum this high.
    Child<QSpinBox>(w, "spin1554")->setValue(995);
    prompt.then(Answer::Ok);
    Child<QPushButton>(w, "button1242")->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Searching(); }));
    ASSERT_EQ(prompt.count(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the rest free.
    EXPECT_EQ(prompt.last().text.rfind("Attenzione.\nNessun evento dei campionati inclusi", 0), 0u);
    EXPECT_EQ(Counter(w), QStringLiteral("- - - -"));
}

TEST_F(BetSelectionTest, InterrompiAsksAndACloseDuringTheSearchIsRefused) {
    FillWeek(g_scommessaMgr, 20, 4);
    CDialogSelezioneScommesse* w = Open();
    ChooseType(w, 13);
    // Six legs out of twenty events allow 38,760 combinations of events. With wide limits that
    // should keep the search running while the prompts below are answered.
    ChooseLegs(w, 6);
    Child<QSpinBox>(w, "spin1758")->setValue(0);
    Child<QSpinBox>(w, "spin1550")->setValue(0);
    Child<QSpinBox>(w, "spin1552")->setValue(200);
    Child<QSpinBox>(w, "spin1564")->setValue(995);
    auto* calcola = Child<QPushButton>(w, "button1242");
    calcola->click();
    ASSERT_TRUE(w->Searching());
    EXPECT_FALSE(Child<QPushButton>(w, "button1")->isEnabled());
    // The close box during the search: refused.
    prompt.then(Answer::Ok);
    // QDialog routes both the close box and Esc through reject(), so this stands for either.
    w->reject();
    EXPECT_TRUE(g_betSelectionWindow);
    EXPECT_EQ(prompt.last().text,
              "C'e' una ricerca sulle Scommesse Sportive in corso.\nSi prega di interrompere la ricerca o di lasciarla concludere.");
    // No: the search goes on.
    prompt.then(Answer::No);
    calcola->click();
    EXPECT_EQ(prompt.last().text, "Desideri interrompere la Ricerca in corso ?");
    EXPECT_TRUE(w->Searching());
    // Yes: it stops; the bets found so far are shown, and no "nothing found" message.
    prompt.then(Answer::Yes);
    calcola->click();
    // Yes only requests the stop, and the search may take a moment to end, so the results are read
    // after waiting.
    ASSERT_TRUE(WaitFor([w] { return !w->Searching(); }));
    // The three prompts are the refused close, the No and the Yes; a "nothing found" message would
    // be a fourth.
    EXPECT_EQ(prompt.count(), 3u);
    EXPECT_LE(g_scommessaMgr.CountBets(), kMaxBets);
    // How many bets were found before the stop depends on timing, and none is a valid outcome, so
    // the counter is checked only when there are some.
    if (g_scommessaMgr.betCount > 0) {
        EXPECT_EQ(Counter(w), QStringLiteral("1 DI %1").arg(g_scommessaMgr.betCount));
    }
    EXPECT_TRUE(Child<QPushButton>(w, "button1")->isEnabled());
}

TEST_F(BetSelectionTest, ARefreshDuringTheSearchStopsItAndDoesNotSearchAgain) {
    FillWeek(g_scommessaMgr, 20, 5);
    CDialogSelezioneScommesse* w = Open();
    ChooseType(w, 13);
    ChooseLegs(w, 6);
    Child<QSpinBox>(w, "spin1758")->setValue(0);
    Child<QSpinBox>(w, "spin1550")->setValue(0);
    Child<QSpinBox>(w, "spin1564")->setValue(995);
    Child<QPushButton>(w, "button1242")->click();
    ASSERT_TRUE(w->Searching());
    prompt.then(Answer::Ok);
    EXPECT_EQ(w->Refresh(), 0);
    // There is no wait here: Refresh must have ended the search by the time it returns. A return
    // of 0 keeps the window open.
    EXPECT_FALSE(w->Searching());
    EXPECT_EQ(prompt.last().text.rfind("C'e' una ricerca sulle Scommesse Sportive in corso.\nLa modifica", 0), 0u);
    EXPECT_EQ(Counter(w), QStringLiteral("- - - -"));
    // Without events left the refresh asks to close the window.
    g_scommessaMgr.Reset();
    EXPECT_EQ(w->Refresh(), -1);
}

// Fills bet slot 0 by hand instead of searching, so the odds and the expected shares are exact.
TEST_F(BetSelectionTest, CalculatedBetSharesTheStakeBetweenTheSigns) {
    Scommessa& b = g_scommessaMgr.bets[0];
    b.totalOdds = 2.0f;
    b.totalProbability = 0.5f;
    PronosticoScommessa& computed = b.legs[0];
    computed.league = 0;
    computed.home = "Casa";
    computed.away = "Ospite";
    computed.prediction = "1X";
    computed.odds = 1.2f;
    computed.computed = 1;
    // Shares go inversely to the single odds, so either sign pays the same: 1/2.0 against 1/3.0
    // gives 60% and 40%. Together they are worth 1 / (1/2 + 1/3) = 1.2, the odds of the leg.
    computed.firstSingleOdds = 2.0f;
    computed.secondSingleOdds = 3.0f;
    PronosticoScommessa& quoted = b.legs[1];
    quoted.league = 1;
    quoted.home = "Altra";
    quoted.away = "Squadra";
    quoted.prediction = "X2";
    quoted.odds = 1.5f;
    CDialogScommessaCalcolata d(2, 0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Quotix 5 - Scommessa Calcolata"));
    // Only the computed leg is split, into "1" and "X"; the quoted one is played as "X2" in both
    // plays.
    ASSERT_EQ(d.PlayCount(), 2);
    EXPECT_EQ(Child<QLabel>(&d, "counter1366")->text(), QStringLiteral("1 DI 2"));
    EXPECT_EQ(Child<QLabel>(&d, "label1615")->text(), QStringLiteral("60.0%"));
    EXPECT_EQ(Child<QLabel>(&d, "label1029")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLabel>(&d, "label1030")->text(), QStringLiteral("X2"));
    Screenshot(&d, "calcolata");
    Child<QPushButton>(&d, "button1231")->click();
    EXPECT_EQ(Child<QLabel>(&d, "counter1366")->text(), QStringLiteral("2 DI 2"));
    EXPECT_EQ(Child<QLabel>(&d, "label1615")->text(), QStringLiteral("40.0%"));
    EXPECT_EQ(Child<QLabel>(&d, "label1029")->text(), QStringLiteral("X"));
    EXPECT_FALSE(Child<QPushButton>(&d, "button1231")->isEnabled());

    // Two computed legs: four plays in order, shares summing to 1; six give 64.
    quoted.computed = 1;
    quoted.firstSingleOdds = 4.0f;
    quoted.secondSingleOdds = 4.0f;
    CDialogScommessaCalcolata two(2, 0);
    ASSERT_EQ(two.PlayCount(), 4);
    // The second leg's sign changes fastest, and dashes fill the places of the unused legs up to
    // six.
    const char* const order[4] = {"1X----", "12----", "XX----", "X2----"};
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(two.PlayText(i), order[i]);
        sum += two.PlayShare(i);
    }
    EXPECT_FLOAT_EQ(sum, 1.0f);
    // Copies the computed leg into the four free places, so all six legs split in two and 2 to the
    // power of 6 gives 64 plays.
    for (int j = 2; j < 6; ++j) b.legs[j] = computed;
    CDialogScommessaCalcolata six(6, 0);
    EXPECT_EQ(six.PlayCount(), 64);
}

}  // namespace

#include <QCheckBox>

namespace {

TEST_F(BetSelectionTest, AComputedBetShowsItsMarkAndOpensTheCalculatedBet) {
    // The seed matters: FillWeek quotes double chances too, and the test needs a computed one in
    // the first leg of the first bet. Another seed may not give that.
    FillWeek(g_scommessaMgr, 10, 21);
    CDialogSelezioneScommesse* w = Open();
    ChooseType(w, 13);
    Child<QCheckBox>(w, "check1582")->click();
    EXPECT_EQ(g_scommessaMgr.computedDoubleChances, 1);
    Child<QSpinBox>(w, "spin1758")->setValue(0);
    Child<QSpinBox>(w, "spin1550")->setValue(0);
    Child<QSpinBox>(w, "spin1564")->setValue(995);
    Child<QPushButton>(w, "button1242")->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Searching(); }));
    ASSERT_GT(g_scommessaMgr.betCount, 0);
    const PronosticoScommessa& leg = g_scommessaMgr.bets[0].legs[0];
    ASSERT_EQ(leg.computed, 1) << "the week's best double chance is computed";
    EXPECT_TRUE(Child<QLabel>(w, "label1397")->text().endsWith(QStringLiteral(" (*)")));
    auto* calcolata = Child<QPushButton>(w, "button1614");
    EXPECT_FALSE(calcolata->isHidden());
    QString title;
    OnNextModal([&title](QWidget* d) {
        title = d->windowTitle();
        d->close();
    });
    calcolata->click();
    EXPECT_EQ(title, QStringLiteral("Quotix 5 - Scommessa Calcolata"));
}

}  // namespace

namespace {

// Events quoted on the final results only: their double chances exist only as computed ones.
// Ticking "DOPPIE CALCOLATE" makes the bet types of as many events choosable, and the search
// then runs instead of asking for a bet type.
TEST_F(BetSelectionTest, ComputedDoubleChancesMakeTheBetTypesChoosable) {
    for (int i = 0; i < 3; ++i) {
        // The three zeros are the double-chance odds, so type 11 finds nothing quoted until the
        // box is ticked.
        g_scommessaMgr.AddEvent(0, "C" + std::to_string(i), "O" + std::to_string(i), 2.0f, 3.2f, 3.6f, 0, 0, 0, 0.5f,
                                0.3f, 0.2f);
    }
    CDialogSelezioneScommesse* w = Open();
    ChooseType(w, 11);
    const char* const radios[6] = {"radio1270", "radio1392", "radio1393", "radio1394", "radio1395", "radio1396"};
    for (const char* r : radios) EXPECT_FALSE(Child<QRadioButton>(w, r)->isEnabled()) << r;
    Child<QCheckBox>(w, "check1582")->click();
    // Three events allow one, two or three legs, which are the first three buttons of the list.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Child<QRadioButton>(w, radios[i])->isEnabled(), i < 3) << radios[i];
    EXPECT_TRUE(Child<QRadioButton>(w, "radio1270")->isChecked());
    Child<QSpinBox>(w, "spin1758")->setValue(0);
    Child<QSpinBox>(w, "spin1550")->setValue(0);
    Child<QSpinBox>(w, "spin1564")->setValue(995);
    // Any message is accepted during the search so that it cannot block the test; the texts are
    // checked afterwards.
    prompt.setDefault(Answer::Ok);
    Child<QPushButton>(w, "button1242")->click();
    ASSERT_TRUE(WaitFor([w] { return !w->Searching(); }));
    prompt.setDefault(std::nullopt);
    for (const std::string& t : prompt.texts()) EXPECT_NE(t, "Selezionare un tipo di scommessa");
    EXPECT_GT(g_scommessaMgr.CountBets(), 0);
    // Unticked again: no event has a quoted double chance.
    Child<QCheckBox>(w, "check1582")->click();
    for (const char* r : radios) EXPECT_FALSE(Child<QRadioButton>(w, r)->isEnabled()) << r;
}

// The rows of a multiple bet keep their place in the window: choosing another bet type moves
// no control and leaves no empty band.
TEST_F(BetSelectionTest, TheLayoutKeepsItsPlaceWhenTheBetTypeChanges) {
    FillWeek(g_scommessaMgr, 6, 1);
    CDialogSelezioneScommesse* w = Open();
    w->show();
    // Lets the layout settle first, otherwise the reference positions could be taken before the
    // window has its final size.
    QApplication::processEvents();
    const QSize size = w->size();
    const QRect typeList = Child<QComboBox>(w, "type1780")->geometry();
    const QRect ok = Child<QPushButton>(w, "button1")->geometry();
    // Starts from the single bet, jumps to the most rows, goes back to the fewest and then to a
    // middle number, so both growing and shrinking are covered.
    for (int k : {6, 1, 3}) {
        ChooseLegs(w, k);
        QApplication::processEvents();
        EXPECT_EQ(w->size(), size) << k;
        EXPECT_EQ(Child<QComboBox>(w, "type1780")->geometry(), typeList) << k;
        EXPECT_EQ(Child<QPushButton>(w, "button1")->geometry(), ok) << k;
    }
    EXPECT_LE(w->height(), 740);  // a 768-pixel screen with its panel
}

// A limit typed into its field is taken when Enter is pressed, within the field's range; a text
// that is no number leaves the limit as it was.
TEST_F(BetSelectionTest, TypedLimitsAreTakenWithinTheirRange) {
    FillWeek(g_scommessaMgr, 6, 1);
    CDialogSelezioneScommesse* w = Open();
    w->show();
    // The member pointer lets one loop read a different limit for each row. Equity is kept as a
    // ratio, so "+20%" is 1.2 and "-5" is 0.95. Out-of-range input goes to the nearest bound:
    // "140%" becomes 1.0 and odds of 0.5 become 1.0. A comma works as the decimal sign.
    struct Case {
        const char* spin;
        const char* typed;
        float ScommessaMgr::*limit;
        float expected;
        const char* shown;
    } cases[] = {
        {"spin1754", "65", &ScommessaMgr::minProb1, 0.65f, "65%"},
        {"spin1558", "140%", &ScommessaMgr::maxProb1, 1.0f, "100%"},
        {"spin1550", "+20%", &ScommessaMgr::minEquity, 1.2f, "+20%"},
        {"spin1552", "-5", &ScommessaMgr::maxEquity, 0.95f, "-5%"},
        {"spin1554", "2,5", &ScommessaMgr::minOdds, 2.5f, "2.50"},
        {"spin1564", "0.5", &ScommessaMgr::maxOdds, 1.0f, "1.00"},
        {"spin1758", "abc", &ScommessaMgr::minDoubleChanceProb, 0.85f, "85%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        auto* spin = Child<QSpinBox>(w, c.spin);
        EXPECT_FALSE(spin->isReadOnly());
        // QSpinBox keeps its line edit behind a protected accessor, so the field is found as a
        // child object.
        QLineEdit* field = spin->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->isReadOnly());
        // Typing must replace the old text, sign and percent included, rather than add to it.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(spin, Qt::Key_Return);
        EXPECT_FLOAT_EQ(g_scommessaMgr.*c.limit, c.expected);
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.shown));
    }
}

}  // namespace
