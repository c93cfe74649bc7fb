// The strategy-search windows on the offscreen platform: the settings of step 1 and their
// enabling rules, a search run through step 2 on a small export folder and its report shown by
// step 3, a search stopped and a window closed while its search runs, and the single search
// with typed limits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/Screenshot.h"
#include "common/WindowTestHelpers.h"
#include "leaguedata/AtomicFile.h"
#include "platform/Services.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/RecordingBrowser.h"
#include "platform/testing/ScriptedPrompt.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/Fixtures.h"
#include "strategies/RicercaStrategie.h"
#include "strategies/StrategyStatistics.h"
#include "ui/common/Worker.h"
#include "ui/common/CComboSpunta.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/strategies/CDialogRicercaUnica.h"
#include "ui/strategies/RicercaFiltri1.h"
#include "ui/strategies/RicercaFiltri2.h"
#include "ui/strategies/RicercaFiltri3.h"
#include "ui/strategies/StrategySearchCommand.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

// One event of a hand-made week: league, result, the odds and probabilities of '1', 'X', '2'
// (equity = probability x odds; the double chances are 0).
struct HandEvent {
    int league;
    char result;
    std::array<float, 3> odds, prob;
};

// Writes one line of a week file: result, league, two team names, 27 numbers and a closing "-",
// parted by tabs. The number n goes into both names, so the events of a week have different teams.
std::string WeekLine(const HandEvent& e, int n) {
    char head[64];
    std::snprintf(head, sizeof head, "%c\t%d\tCasa%d\tOspite%d\t", e.result, e.league, n, n);
    std::string line = head;
    // The numbers come in threes, for '1', 'X' and '2': odds at 0 to 2, probabilities at 3 to 5,
    // their products at 6 to 8, and zeros after that. Odds of 2.5 with probability 0.50 on '1' put
    // 1.25 at index 6.
    float values[27] = {};
    for (int s = 0; s < 3; ++s) {
        values[s] = e.odds[static_cast<std::size_t>(s)];
        values[3 + s] = e.prob[static_cast<std::size_t>(s)];
        values[6 + s] = e.prob[static_cast<std::size_t>(s)] * e.odds[static_cast<std::size_t>(s)];
    }
    for (float v : values) {
        char cell[32];
        std::snprintf(cell, sizeof cell, "%f\t", static_cast<double>(v));
        line += cell;
    }
    return line + "-\n";
}

// Week w is dated (w % 28 + 1)/(w / 28 % 12 + 1)/(2003 + w / 336): names in date order.
std::string WeekName(int w) {
    char name[32];
    // Days stop at 28, so each name is a valid date in any month, and a year takes 28 x 12 = 336
    // weeks. Week 0 gives "010103"; week 30 gives day 3 and month 2, so "030203".
    std::snprintf(name, sizeof name, "%02d%02d%02d", w % 28 + 1, w / 28 % 12 + 1, 3 + w / 336);
    return name;
}

// The weeks as the export leaves them in a bookmaker's folder.
void WriteWeeks(const fs::path& folder, const std::vector<std::vector<HandEvent>>& weeks) {
    // Creates the missing parent folders as well, so callers can pass a path below an export
    // folder that does not exist yet.
    fs::create_directories(folder);
    std::vector<std::string> names;
    for (std::size_t w = 0; w < weeks.size(); ++w) {
        names.push_back(WeekName(static_cast<int>(w)));
        std::string text;
        for (std::size_t e = 0; e < weeks[w].size(); ++e) text += WeekLine(weeks[w][e], static_cast<int>(e));
        // The file takes the name just added to the list, so the index written at the end names
        // exactly the files in the folder, in date order.
        WriteText(folder / (names.back() + ".txt"), text);
    }
    WriteText(folder / kIndexFileName, WeekIndexText(names));
}

// Three weeks of Serie A and Serie B, each with a home win, a draw and an away win that lead
// the probability ranking of their sign under the single search's limits below.
std::vector<std::vector<HandEvent>> SmallWeeks() {
    // The three weeks are equal, so a bet that wins in one wins in all and its yield can be worked
    // out by hand.
    std::vector<std::vector<HandEvent>> weeks(3);
    for (auto& week : weeks) {
        for (int league : {0, 1}) {
            // The winner's odds fix the yields expected later: the first event leads on '1' with
            // 0.50 and pays 2.5, a gain of 150%. The next two lead on 'X' with 0.40 at 3.2 and on
            // '2' with 0.45 at 3.5.
            week.push_back({league, '1', {2.5f, 3.0f, 3.0f}, {0.50f, 0.30f, 0.20f}});
            week.push_back({league, 'X', {2.6f, 3.2f, 2.9f}, {0.35f, 0.40f, 0.25f}});
            week.push_back({league, '2', {3.4f, 3.1f, 3.5f}, {0.25f, 0.30f, 0.45f}});
        }
    }
    return weeks;
}

// Weeks large enough that a sweep over all signs and rankings runs for a long while.
std::vector<std::vector<HandEvent>> LargeWeeks(int weeks, int events) {
    // The seed is fixed, so repeated runs of one build search the same weeks.
    std::mt19937 rng(11);
    auto pick = [&](std::initializer_list<float> values) {
        std::vector<float> v(values);
        // The bounds of the distribution are inclusive, hence size - 1; the list must not be
        // empty.
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
    };
    std::vector<std::vector<HandEvent>> all(static_cast<std::size_t>(weeks));
    for (auto& week : all) {
        for (int e = 0; e < events; ++e) {
            const float p1 = pick({0.2f, 0.3f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f});
            const float pX = pick({0.2f, 0.25f, 0.3f, 0.35f});
            // The third probability is what remains of 1, but at least 0.05: 0.7 and 0.35 would
            // leave -0.05, which becomes 0.05.
            const float p2 = std::max(0.05f, 1.0f - p1 - pX);
            // The index runs from 0 to 3, so the result is '1', 'X', '2' or '-' and the string's
            // closing null is not reached. The odds start empty and are filled by the loop below.
            HandEvent h{0, "1X2-"[std::uniform_int_distribution<int>(0, 3)(rng)], {}, {p1, pX, p2}};
            for (int s = 0; s < 3; ++s) h.odds[static_cast<std::size_t>(s)] = pick({1.2f, 1.5f, 1.9f, 2.2f, 2.6f, 3.1f, 3.6f});
            week.push_back(h);
        }
    }
    return all;
}

std::string ReadText(const fs::path& p) {
    // A failed read marks the test as failed but does not stop it; the caller goes on with
    // whatever text there is.
    std::string text;
    EXPECT_TRUE(ReadWholeFile(p, text)) << p;
    return text;
}

class StrategySearchWindows : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setPrompt(&prompt);
        platform::setAppClock(&clock);
        platform::setBrowser(&browser);
        // The report's file name carries this date and time, "1-2-2004-10.30", which the tests
        // below look for. It also sets the latest date that step 1 accepts.
        clock.setLocalNow({2004, 2, 1, 10, 30, 0, 0});
        // Just a path at this point; tests that need weeks create the folder through WriteWeeks.
        base = dir.path() / kExportFolderName;
    }
    // Waiting handles events, so what the search sends to the window can arrive meanwhile. The
    // result is false if the search is still running after five minutes.
    static bool WaitDone(RicercaFiltri2& w) {
        return QTest::qWaitFor([&] { return !w.Running(); }, 300000);
    }
    static bool WaitForLog(RicercaFiltri2& w, const char* text) {
        auto* log = Child<QPlainTextEdit>(&w, "log");
        // The log is read again while events are handled, for up to a minute; the caller must
        // check the result, since false means that the text did not appear.
        return QTest::qWaitFor([&] { return log->toPlainText().contains(QString::fromLatin1(text)); }, 60000);
    }
    static void Picture(QWidget* w, const char* name) {
        if (const auto folder = ScreenshotFolder()) SaveScreenshot(w, *folder, name);
    }
    // The settings of a search over Serie A and Serie B of the small weeks.
    static SearchSettings SmallSearch() {
        // These settings must stay equal to the choices made by hand in the test of the whole
        // command, which compares the two reports.
        SearchSettings s;
        s.bookmaker = 0;
        s.signs = {true, true, true};
        s.rankings = {true, true, true, true};
        s.eventsConsidered = 2;
        // With every minimum at 0, no strategy is dropped for too few useful or winning weeks,
        // which three weeks could easily cause.
        s.minUsefulPercent = 0;
        s.minWinningPercent.fill(0);
        s.startDay = 1;
        s.startMonth = 1;
        s.startYear = 2003;
        // Character i stands for league i, so the first two ones select Serie A and Serie B out of
        // 19.
        s.leagueMask = "1100000000000000000";
        s.keepLeaguesSeparate = true;
        return s;
    }

    TempFolder dir;
    fs::path base;
    platform::testing::ScriptedPrompt prompt;
    platform::testing::FakeClock clock;
    platform::testing::RecordingBrowser browser;
    // Declared last and so destroyed first, while the prompt, clock and browser it follows still
    // exist.
    platform::ServicesGuard services;
};

// ---------------------------------------------------------------------------------------------
// Step 1.

TEST_F(StrategySearchWindows, StepOneOpensWithTheDefaults) {
    CRicercaStrategie search{SearchSettings{}};
    RicercaFiltri1 w(&search);
    EXPECT_EQ(w.windowTitle().toStdString(), "Quotix - Ricerca Strategie con maggior rendimento o frequenza di sortita");
    auto* bookmaker = Child<QComboBox>(&w, "bookmaker");
    ASSERT_EQ(bookmaker->count(), 6);
    EXPECT_EQ(bookmaker->itemText(0), QStringLiteral("BETANDWIN"));
    EXPECT_EQ(bookmaker->itemText(4), QStringLiteral("SNAI"));
    EXPECT_EQ(bookmaker->itemText(5), QStringLiteral("ALTRO BOOKMAKER"));
    auto* date = Child<QDateEdit>(&w, "startDate");
    EXPECT_EQ(date->date(), QDate(2002, 11, 10));
    EXPECT_EQ(date->minimumDate(), QDate(2000, 10, 1));
    EXPECT_EQ(date->maximumDate(), QDate(2004, 2, 1));  // today
    auto* useful = Child<QComboBox>(&w, "usefulWeeks");
    // The entries go up in steps of 5, so index i means 5 x i percent: index 19 is 95 and index 20
    // is 100.
    ASSERT_EQ(useful->count(), 21);
    EXPECT_EQ(useful->itemText(0), QStringLiteral("0 (Qualsiasi)"));
    EXPECT_EQ(useful->itemText(19), QStringLiteral("95"));
    EXPECT_EQ(useful->itemText(20), QStringLiteral("100 (Tutte)"));
    EXPECT_TRUE(Child<QPushButton>(&w, "avanti")->isEnabled());
    EXPECT_EQ(Child<CComboSpunta>(&w, "leagues")->DisplayText(), QStringLiteral("TUTTI"));
    // With one event only the single's minimum can be set.
    EXPECT_TRUE(Child<QComboBox>(&w, "winning0")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(&w, "winning1")->isEnabled());
    // Form 10 needs five events and is disabled at this point, but its tip has to be there all the
    // same.
    EXPECT_EQ(w.Tips()->TipOf(Child<QComboBox>(&w, "winning10")).toStdString(),
              "Consente di impostare la percentuale minima di settimane in cui una strategia di tipo 4 su 5 eventi "
              "in 3 terzine deve risultare vincente affinchè sia considerata nella ricerca");

    // The defaults are the search's own.
    const SearchSettings s = w.Settings();
    const SearchSettings d;
    EXPECT_EQ(s.bookmaker, 0);
    EXPECT_EQ(s.signs, d.signs);
    EXPECT_EQ(s.rankings, d.rankings);
    EXPECT_EQ(s.eventsConsidered, 1);
    EXPECT_EQ(s.minUsefulPercent, 50);
    EXPECT_EQ(s.minWinningPercent, d.minWinningPercent);
    EXPECT_TRUE(s.preferYield);
    EXPECT_EQ(s.leagueMask, std::string(19, '1'));
    EXPECT_TRUE(s.keepLeaguesSeparate);
    EXPECT_EQ(std::tie(s.startDay, s.startMonth, s.startYear), std::make_tuple(10, 11, 2002));
    Picture(&w, "ricerca_filtri1");
}

// "Avanti >>" needs a sign, a ranking and a league; "Si"/"No" need two leagues.
TEST_F(StrategySearchWindows, StepOneEnablingRules) {
    CRicercaStrategie search{SearchSettings{}};
    RicercaFiltri1 w(&search);
    auto* avanti = Child<QPushButton>(&w, "avanti");
    auto* leagues = Child<CComboSpunta>(&w, "leagues");
    auto* yes = Child<QRadioButton>(&w, "separateYes");
    auto* no = Child<QRadioButton>(&w, "separateNo");
    // The steps build on one another: each starts from the state the one before it left, beginning
    // with sign '1', the probability ranking and all leagues. Moving or removing a step changes
    // what the later ones should expect.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool avanti, separate;
    };
    // Captures the name and the state by value, because the action runs later, when the loop
    // reaches its step.
    auto box = [&](const char* name, bool on) { return [&w, name, on] { Child<QCheckBox>(&w, name)->setChecked(on); }; };
    const Step steps[] = {
        {"no sign", box("sign1", false), false, true},
        {"sign X", box("signX", true), true, true},
        {"no sign again", box("signX", false), false, true},
        {"sign 2", box("sign2", true), true, true},
        {"no ranking", box("rankProbability", false), false, true},
        {"ranking by odds", box("rankOdds", true), true, true},
        {"ranking by equity alone", [&] { box("rankEquity", true)(); box("rankOdds", false)(); }, true, true},
        {"no league", [&] { leagues->ToggleAll(); }, false, false},
        {"one league", [&] { leagues->ToggleItem(3); }, true, false},
        {"two leagues", [&] { leagues->ToggleItem(5); }, true, true},
        {"one league again", [&] { leagues->ToggleItem(3); }, true, false},
    };
    // Both conditions are checked after every step, because the choice of signs and rankings must
    // leave the "Si"/"No" pair alone, while the number of leagues affects both: one league is
    // enough to go on but not to ask about keeping leagues separate.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(avanti->isEnabled(), s.avanti) << s.what;
        EXPECT_EQ(yes->isEnabled(), s.separate) << s.what;
        EXPECT_EQ(no->isEnabled(), s.separate) << s.what;
    }
    // A disabled "Avanti >>" ends nothing.
    leagues->ToggleItem(5);
    // Item 5 was the last league selected, so none is left now. Calling accept() directly goes
    // round the disabled button and tests the window's own check; a dialog's result is Rejected
    // until it is accepted.
    w.accept();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

// Choosing n events enables the forms of play that need at most n events.
TEST_F(StrategySearchWindows, StepOneFormsFollowTheEvents) {
    CRicercaStrategie search{SearchSettings{}};
    RicercaFiltri1 w(&search);
    auto* events = Child<QComboBox>(&w, "events");
    const std::pair<int, const char*> cases[] = {
        {1, "100000000000"}, {2, "110000100000"}, {3, "111000110000"},
        {4, "111100111101"}, {5, "111110111111"}, {6, "111111111111"},
    };
    // Position f of the string tells whether form f is enabled. With three events, "111000110000"
    // enables forms 0, 1, 2, 6 and 7; form 5 has to wait for six events.
    for (const auto& [n, enabled] : cases) {
        // The list starts at one event, so n events are at index n - 1.
        events->setCurrentIndex(n - 1);
        for (int f = 0; f < kFormCount; ++f) {
            const std::string name = "winning" + std::to_string(f);
            EXPECT_EQ(Child<QComboBox>(&w, name.c_str())->isEnabled(), enabled[f] == '1') << n << " events, form " << f;
        }
    }
}

// "Avanti >>" writes every setting into the search state.
TEST_F(StrategySearchWindows, StepOneWritesTheSettings) {
    // The search starts from default settings and nearly every control is then moved off its
    // default, so a setting that is not copied shows up in the comparison.
    CRicercaStrategie search{SearchSettings{}};
    RicercaFiltri1 w(&search);
    Child<QComboBox>(&w, "bookmaker")->setCurrentIndex(5);
    Child<QDateEdit>(&w, "startDate")->setDate(QDate(2003, 9, 7));
    Child<QCheckBox>(&w, "sign1")->setChecked(false);
    Child<QCheckBox>(&w, "signX")->setChecked(true);
    Child<QCheckBox>(&w, "sign2")->setChecked(true);
    Child<QCheckBox>(&w, "rankProbability")->setChecked(false);
    Child<QCheckBox>(&w, "rankEquity")->setChecked(true);
    Child<QCheckBox>(&w, "rankOdds")->setChecked(true);
    // Index 3 means four events, which is enough to enable form 11, set two lines below.
    Child<QComboBox>(&w, "events")->setCurrentIndex(3);
    // In the lists of percentages index 4 is 20% and index 20 is 100%.
    Child<QComboBox>(&w, "usefulWeeks")->setCurrentIndex(4);
    Child<QComboBox>(&w, "winning11")->setCurrentIndex(20);
    Child<QComboBox>(&w, "winning0")->setCurrentIndex(0);
    Child<QRadioButton>(&w, "preferFrequency")->setChecked(true);
    auto* leagues = Child<CComboSpunta>(&w, "leagues");
    // All leagues are selected at the start, so ToggleAll clears them; the first and the last are
    // then added, which gives a mask with a one at either end.
    leagues->ToggleAll();
    leagues->ToggleItem(0);
    leagues->ToggleItem(18);
    Child<QRadioButton>(&w, "separateNo")->setChecked(true);
    Child<QPushButton>(&w, "avanti")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // Taken from the search itself and not from the window, to show that the button passed the
    // settings on.
    const SearchSettings& s = search.Settings();
    EXPECT_EQ(s.bookmaker, 5);
    EXPECT_EQ(std::tie(s.startDay, s.startMonth, s.startYear), std::make_tuple(7, 9, 2003));
    EXPECT_EQ(s.signs, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(s.rankings, (std::array<bool, 4>{false, false, true, true}));
    EXPECT_EQ(s.eventsConsidered, 4);
    EXPECT_EQ(s.minUsefulPercent, 20);
    // Only the first and the last number were set here; the ten between them are the values the
    // window holds by itself.
    EXPECT_EQ(s.minWinningPercent, (std::array<int, kFormCount>{0, 25, 10, 5, 0, 0, 75, 50, 65, 30, 15, 100}));
    EXPECT_FALSE(s.preferYield);
    EXPECT_EQ(s.leagueMask, "1000000000000000001");
    EXPECT_FALSE(s.keepLeaguesSeparate);
    EXPECT_FALSE(s.single);
}

// ---------------------------------------------------------------------------------------------
// The whole command: step 1, a search run to its end in step 2, step 3 opening the report.

TEST_F(StrategySearchWindows, CommandRunsTheThreeStepsAndOpensTheReport) {
    // "BETANDWIN" is the folder of bookmaker 0, which step 1 has selected when it opens.
    WriteWeeks(base / "BETANDWIN", SmallWeeks());
    bool sawStep3 = false;
    std::string log, leagueLabel, signLabel;
    // The handlers are nested so that each is registered before the click that leads to the next
    // window. They must make the same choices as SmallSearch, because the report is compared with
    // one made from those settings.
    OnModal("RicercaFiltri1", [&](QWidget* w) {
        Child<QDateEdit>(w, "startDate")->setDate(QDate(2003, 1, 1));
        Child<QCheckBox>(w, "signX")->setChecked(true);
        Child<QCheckBox>(w, "sign2")->setChecked(true);
        Child<QCheckBox>(w, "rankEquity")->setChecked(true);
        Child<QCheckBox>(w, "rankOdds")->setChecked(true);
        Child<QComboBox>(w, "events")->setCurrentIndex(1);
        Child<QComboBox>(w, "usefulWeeks")->setCurrentIndex(0);
        // Forms that two events leave disabled are set to 0 as well, since the settings to compare
        // with have 0 for all of them.
        for (int f = 0; f < kFormCount; ++f)
            Child<QComboBox>(w, ("winning" + std::to_string(f)).c_str())->setCurrentIndex(0);
        auto* leagues = Child<CComboSpunta>(w, "leagues");
        leagues->ToggleAll();
        leagues->ToggleItem(0);
        leagues->ToggleItem(1);
        OnModal("RicercaFiltri2", [&](QWidget* w2) {
            auto* step2 = static_cast<RicercaFiltri2*>(w2);
            auto* avvia = Child<QPushButton>(w2, "avvia");
            auto* avanti = Child<QPushButton>(w2, "avanti");
            EXPECT_FALSE(avanti->isEnabled());
            EXPECT_EQ(Child<QLabel>(w2, "league")->text(), QStringLiteral("-"));
            avvia->click();
            // A search this small may be over by the time the click returns, so a window that is
            // already finished is accepted too.
            EXPECT_TRUE(step2->Running() || avanti->isEnabled());
            EXPECT_TRUE(WaitDone(*step2));
            EXPECT_FALSE(avvia->isEnabled());
            EXPECT_EQ(avvia->text(), QStringLiteral("Avvia Ricerca"));
            EXPECT_TRUE(Child<QPushButton>(w2, "annulla")->isEnabled());
            // Lets events that are still queued reach the window before its log and labels are
            // read.
            QApplication::processEvents();
            log = Child<QPlainTextEdit>(w2, "log")->toPlainText().toStdString();
            leagueLabel = Child<QLabel>(w2, "league")->text().toStdString();
            signLabel = Child<QLabel>(w2, "sign")->text().toStdString();
            Picture(w2, "ricerca_filtri2");
            // Registered before "avanti" is clicked, and after the search has ended, since step 3
            // has nothing to open until then.
            OnModal("RicercaFiltri3", [&](QWidget* w3) {
                sawStep3 = true;
                Picture(w3, "ricerca_filtri3");
                Child<QPushButton>(w3, "apri")->click();
                Child<QPushButton>(w3, "chiudi")->click();
            });
            avanti->click();
        });
        Child<QPushButton>(w, "avanti")->click();
    });
    // Returns once the last window has closed, so the local variables that the handlers refer to
    // outlive them.
    RunRicercaStrategie(nullptr, base);
    EXPECT_TRUE(sawStep3);

    const fs::path report = base / "RicercaStrategie-BETANDWIN-1-2-2004-10.30.htm";
    ASSERT_TRUE(fs::exists(report));
    // Comparing the whole list also shows that the report was opened once and nothing else was.
    EXPECT_EQ(browser.opened(), std::vector<std::string>{platform::fileUrl(report.string())});
    // The labels keep the last pass: leagues are searched one after the other, Serie A before
    // Serie B, and '2' is the last sign of each.
    EXPECT_EQ(leagueLabel, "Serie B");
    EXPECT_EQ(signLabel, "2");
    // A result of 0 from rfind with position 0 means that the log starts with this text.
    EXPECT_EQ(log.rfind("RICERCA SUL CAMPIONATO DI Serie A...\n\nRicerca sui pronostici '1'...\n\nInizio ricerca. "
                        "Attendere prego...\n\n", 0),
              0u)
        << log.substr(0, 200);
    EXPECT_NE(log.find("RICERCA SUL CAMPIONATO DI Serie B...\n\n"), std::string::npos);
    // The closing sentence has 36 characters and four line breaks follow it, which makes the 40
    // taken from the end.
    EXPECT_EQ(log.substr(log.size() - 40), "Ricerca sui pronostici '2' conclusa.\n\n\n\n");

    // The report is the engine's for the settings chosen in step 1.
    const std::string shown = ReadText(report);
    SearchSettings chosen = SmallSearch();
    CRicercaStrategie engine(chosen);
    // The date and time are those of the fake clock, so nothing in the two reports can differ
    // because of when they were made.
    ASSERT_EQ(engine.Run(base, {1, 2, 2004, 10, 30}, {}, nullptr), CRicercaStrategie::Outcome::Finished);
    EXPECT_EQ(shown, ReadText(engine.ReportFile()));
    // The closing part is there only if the report was written to its end; the stopped searches
    // below lack it.
    EXPECT_EQ(shown.substr(shown.size() - std::string(kSearchReportTail).size()), kSearchReportTail);
    // When PRONOVA_KEEP_REPORT is set, it names the file that receives a copy of the report,
    // replacing one from an earlier run.
    if (const char* keep = std::getenv("PRONOVA_KEEP_REPORT")) fs::copy_file(report, keep, fs::copy_options::overwrite_existing);
}

// "Annulla" of step 1 ends the command: no step 2.
TEST_F(StrategySearchWindows, CancelledStepOneEndsTheCommand) {
    OnModal("RicercaFiltri1", [](QWidget* w) { Child<QPushButton>(w, "annulla")->click(); });
    // Should step 2 open after all, this handler closes it, so the test fails on the check below
    // and does not hang in a modal window.
    const ModalWatch& step2 = OnModal("RicercaFiltri2", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    RunRicercaStrategie(nullptr, base);
    EXPECT_FALSE(step2.Opened());
}

// ---------------------------------------------------------------------------------------------
// Stopping.

class LargeSearch : public StrategySearchWindows {
protected:
    void SetUp() override {
        // The base class must run first: it installs the services and sets the base folder that
        // the next line writes to.
        StrategySearchWindows::SetUp();
        WriteWeeks(base / "BETANDWIN", LargeWeeks(100, 100));
        // A run is held at its third log line (the sweep's first, after "Inizio ricerca")
        // until it is stopped, so that it surely runs while the test acts on it.
        gate_.emplace([this](const CWorker& w) {
            if (++logLines < 3) return;
            while (!w.StopFlag().load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // The gate's function holds a pointer to this fixture, so it is removed before the fixture's
    // members are destroyed.
    void TearDown() override { gate_.reset(); }
    static SearchSettings Settings() {
        SearchSettings s;
        s.signs = {true, true, true};
        s.rankings = {true, true, true, true};
        // Six events enable every form of play, which makes the sweep as wide as step 1 allows.
        s.eventsConsidered = 6;
        s.minUsefulPercent = 0;
        s.minWinningPercent.fill(0);
        s.startDay = 1;
        s.startMonth = 1;
        s.startYear = 2003;
        // The leagues are searched in one pass together, which is why the window shows "Tutti i
        // campionati selezionati" and no league name.
        s.keepLeaguesSeparate = false;
        return s;
    }
    // Atomic because the search's thread counts while the test's thread sets it back. A test must
    // reset it before each further run, or the new run would be held at its first line.
    std::atomic<int> logLines{0};  // of the run under way

private:
    std::optional<JobGateForTesting> gate_;
};

// "Interrompi" asks first; Yes stops the search at once, with or without every core at work,
// and leaves only "Annulla"; the report keeps what was written, without its end.
TEST_F(LargeSearch, StopDuringARun) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "all cores" : "half the cores");
        // Forgets the questions of the first round, so that the count of two further down holds
        // for each round.
        prompt.clear();
        logLines = 0;
        CRicercaStrategie search(Settings());
        RicercaFiltri2 w(&search, base);
        w.show();
        Child<QCheckBox>(&w, "fullProcessor")->setChecked(full);
        auto* avvia = Child<QPushButton>(&w, "avvia");
        avvia->click();
        // This is the line before the one where the run is held, so from here on the search is
        // under way and cannot finish by itself.
        ASSERT_TRUE(WaitForLog(w, "Inizio ricerca"));
        EXPECT_EQ(avvia->text(), QStringLiteral("Interrompi"));
        EXPECT_TRUE(avvia->isEnabled());  // always stoppable
        EXPECT_FALSE(Child<QPushButton>(&w, "annulla")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&w, "avanti")->isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(&w, "fullProcessor")->isEnabled());
        EXPECT_EQ(Child<QLabel>(&w, "league")->text(), QStringLiteral("Tutti i campionati selezionati"));
        EXPECT_EQ(Child<QLabel>(&w, "sign")->text(), QStringLiteral("1"));
        if (full) Picture(&w, "ricerca_filtri2_in_corso");

        // The answers are queued before the click because the question is asked inside it. No
        // comes first and must leave the search running; Yes then stops that same run.
        prompt.then(Answer::No);
        avvia->click();
        EXPECT_TRUE(w.Running());
        prompt.then(Answer::Yes);
        avvia->click();
        // Checked right after the click, with no waiting: the click must not return before the
        // search has ended.
        EXPECT_FALSE(w.Running());
        ASSERT_EQ(prompt.count(), 2u);
        EXPECT_EQ(prompt.last().text, "Desideri interrompere la Ricerca in corso ?");
        EXPECT_EQ(prompt.last().icon, platform::Icon::Exclamation);
        EXPECT_EQ(prompt.last().buttons, platform::Buttons::YesNo);
        // After a stop the search cannot be started again from this window, unlike after the
        // errors tested further down, and step 3 stays out of reach because the report is
        // incomplete.
        EXPECT_FALSE(avvia->isEnabled());
        EXPECT_EQ(avvia->text(), QStringLiteral("Avvia Ricerca"));
        EXPECT_FALSE(Child<QPushButton>(&w, "avanti")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(&w, "annulla")->isEnabled());
        // The head of the report is in the file before the sweep begins, so a stopped search
        // leaves a start without an end.
        const std::string html = ReadText(base / "RicercaStrategie-BETANDWIN-1-2-2004-10.30.htm");
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_EQ(html.find("</html>"), std::string::npos);
        // Calls the slot directly, past the disabled button, so it is the window itself that has
        // to refuse.
        w.accept();  // "Avanti >>" is off: nothing
        EXPECT_TRUE(w.isVisible());
        Child<QPushButton>(&w, "annulla")->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
}

// Closing step 2 while its search runs stops the search and waits for it, without a question.
TEST_F(LargeSearch, CloseDuringARun) {
    // Two ways of closing that reach a QDialog differently: the close box sends a close event,
    // while Esc calls reject(). Both have to stop the search.
    const std::pair<const char*, std::function<void(QDialog&)>> closes[] = {
        {"close box", [](QDialog& w) { w.close(); }},
        {"Esc", [](QDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        logLines = 0;
        CRicercaStrategie search(Settings());
        RicercaFiltri2 w(&search, base);
        w.show();
        Child<QPushButton>(&w, "avvia")->click();
        ASSERT_TRUE(WaitForLog(w, "Inizio ricerca"));
        close(w);
        // No waiting here either: closing must return only after the search has ended, because the
        // objects it works with are destroyed at the end of this round.
        EXPECT_FALSE(w.Running());
        EXPECT_FALSE(w.Worker().Running());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        // No answer was queued, and none may be needed.
        EXPECT_EQ(prompt.count(), 0u);
    }
}

// The program's exit (StopAllWorkers) and the window's destruction end a running search at
// once: its report stays as written so far, without its end.
TEST_F(StrategySearchWindows, ExitAndClosingStopARunningSearch) {
    WriteWeeks(base / "BETANDWIN", SmallWeeks());
    const fs::path report = base / "RicercaStrategie-BETANDWIN-1-2-2004-10.30.htm";
    for (const bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "exit" : "destruction");
        // Removes the report of the first round, so that the text read below can only come from
        // this one; a missing file is no error here.
        fs::remove(report);
        // The job is held at its first log line, the report's head written, until it is stopped.
        std::atomic<bool> held{false};
        // Declared before the search and the window, so it outlives both. It holds at the very
        // first log line, with no count, and tells the test through the flag that it got there.
        const JobGateForTesting gate([&held](const CWorker& w) {
            held = true;
            while (!w.StopFlag().load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        CRicercaStrategie search(SmallSearch());
        auto w = std::make_unique<RicercaFiltri2>(&search, base);
        Child<QPushButton>(w.get(), "avvia")->click();
        // Stopping before the flag is set could come too early, with the head of the report not
        // yet written.
        ASSERT_TRUE(WaitFor([&] { return held.load(); }));
        if (exit) {
            // Stops the search while the window still exists, and the window must notice: it no
            // longer counts as running and does not offer step 3.
            StopAllWorkers();
            EXPECT_FALSE(w->Running());
            EXPECT_FALSE(Child<QPushButton>(w.get(), "avanti")->isEnabled());
        }
        // In the second round nothing has stopped the search yet, so the destructor has to set the
        // stop flag and wait. By the time the file is read, no thread is writing to it.
        w.reset();
        const std::string html = ReadText(report);
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_EQ(html.find("</html>"), std::string::npos);
    }
}

// With no exported week to read, the search says so and how weeks are exported, and writes no
// report; it may be started again.
TEST_F(StrategySearchWindows, NoExportedWeekIsSaidFirst) {
    WriteWeeks(base / "BETANDWIN", SmallWeeks());  // 1, 2 and 3 January 2003, Serie A and B
    struct Case {
        const char* what;
        int bookmaker, startYear;
        const char* leagues;
    };
    // Each case leaves nothing to read for another reason: bookmaker 1 has no folder here, the
    // start in 2004 is later than all three weeks, and the third mask selects only league 2, which
    // has no event.
    const Case cases[] = {
        {"no folder", 1, 2003, "1100000000000000000"},
        {"every week before the start", 0, 2004, "1100000000000000000"},
        {"no event of the chosen leagues", 0, 2003, "0010000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.clear();
        // Queued before the start, because the message comes up while the test waits for the
        // search to end.
        prompt.then(Answer::Ok);
        SearchSettings s = SmallSearch();
        s.bookmaker = c.bookmaker;
        s.startYear = c.startYear;
        s.leagueMask = c.leagues;
        CRicercaStrategie search(s);
        RicercaFiltri2 w(&search, base);
        Child<QPushButton>(&w, "avvia")->click();
        ASSERT_TRUE(WaitDone(w));
        ASSERT_EQ(prompt.count(), 1u);
        const std::string& text = prompt.last().text;
        EXPECT_EQ(text.rfind("Non c'è nessuna settimana su cui cercare", 0), 0u) << text;
        // The message has to name the folder that was searched, so that the user can see which
        // bookmaker lacks weeks.
        EXPECT_NE(text.find((base / BookmakerFolderName(c.bookmaker)).string()), std::string::npos) << text;
        EXPECT_NE(text.find("Esporta Eventi e Risultati"), std::string::npos) << text;
        EXPECT_EQ(prompt.last().icon, platform::Icon::Information);
        // Nothing was searched, so the start button is enabled again; "avanti" is not, as there is
        // no report to show.
        EXPECT_TRUE(Child<QPushButton>(&w, "avvia")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(&w, "annulla")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&w, "avanti")->isEnabled());
        EXPECT_FALSE(fs::exists(base / ("RicercaStrategie-" + BookmakerFolderName(c.bookmaker) + "-1-2-2004-10.30.htm")));
    }
}

// A report that cannot be written is reported, and the search may be started again.
TEST_F(StrategySearchWindows, ReportThatCannotBeWritten) {
    WriteWeeks(base / "BETANDWIN", SmallWeeks());
    // A folder with the report's exact name keeps the file from being opened for writing, even for
    // a user whom file permissions would not stop.
    fs::create_directories(base / "RicercaStrategie-BETANDWIN-1-2-2004-10.30.htm");  // in the report's way
    CRicercaStrategie search(SmallSearch());
    RicercaFiltri2 w(&search, base);
    prompt.then(Answer::Ok);
    Child<QPushButton>(&w, "avvia")->click();
    ASSERT_TRUE(WaitDone(w));
    ASSERT_EQ(prompt.count(), 1u);
    // Only the beginning is compared; what follows the line break is left open.
    EXPECT_EQ(prompt.last().text.rfind("Errore nella scrittura del file HTML del risultato della ricerca:\n", 0), 0u);
    EXPECT_TRUE(Child<QPushButton>(&w, "avvia")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&w, "annulla")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, "avanti")->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// The single search.

// The corner square 0..8 x 0..8 opens the single search; a click beside it does not. OK makes
// the next run a single search with the typed limits, Annulla a sweep again.
TEST_F(StrategySearchWindows, HiddenCornerOpensTheSingleSearch) {
    CRicercaStrategie search(SmallSearch());
    RicercaFiltri2 w(&search, base);
    w.show();
    int opened = 0;
    const char* press = "ok";
    QTimer watcher;
    // The click blocks while the dialog is open, so the test cannot act on it directly. The timer
    // goes on firing in the dialog's own event loop and answers it from there.
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        // The dialog must be the expected one and already visible; until then the timer just tries
        // again 5 ms later.
        if (!d || d->objectName() != QStringLiteral("CDialogRicercaUnica") || !d->isVisible()) return;
        ++opened;
        Child<QLineEdit>(d, "minP1")->setText(QStringLiteral("40"));
        // The button's name is read through a reference at this moment, so the loop below chooses
        // the answer by changing it before a click.
        Child<QPushButton>(d, press)->click();
    });
    watcher.start();
    // Coordinate 8 still belongs to the square and 9 does not, tried on each axis separately; the
    // last point is low enough but far to the right.
    const std::pair<QPoint, bool> clicks[] = {
        {{8, 8}, true}, {{0, 8}, true}, {{8, 1}, true}, {{9, 0}, false}, {{0, 9}, false}, {{40, 3}, false}};
    for (const auto& [at, opens] : clicks) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        opened = 0;
        press = "ok";
        // The dialog runs modally inside the click: it has been answered when the click returns.
        QTest::mouseClick(&w, Qt::LeftButton, {}, at);
        EXPECT_EQ(opened, opens ? 1 : 0);
        EXPECT_EQ(search.Settings().single, opens);
        if (!opens) continue;
        // The dialog takes percentages and the search works with fractions, so a typed 40 arrives
        // as 0.40.
        EXPECT_FLOAT_EQ(search.Settings().singleLimits[kMinP1], 0.40f);
        press = "annulla";
        QTest::mouseClick(&w, Qt::LeftButton, {}, at);
        // The counter was not reset between the two clicks, so 2 means that the dialog opened a
        // second time.
        EXPECT_EQ(opened, 2);
        // The click before this one had set a single search; Annulla must undo that and not merely
        // leave the settings alone.
        EXPECT_FALSE(search.Settings().single);
    }
}

TEST(TypedNumbers, ReadAsTheCLibraryDoes) {
    // Spaces in front are skipped and reading stops at the first character that does not fit:
    // "12,5" gives 12 and "3x" gives 3. Text without a number gives 0, and so do "inf", "nan" and
    // "1e9", which therefore cannot become limits.
    const std::pair<const char*, float> cases[] = {
        {"", 0.0f},   {"abc", 0.0f}, {"12", 12.0f}, {"12,5", 12.0f}, {" -10 ", -10.0f}, {"1.75", 1.75f},
        {"inf", 0.0f}, {"nan", 0.0f}, {"1e9", 0.0f}, {"3x", 3.0f},
    };
    for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(TypedNumber(QString::fromLatin1(text)), value) << text;
}

// The typed limits go into each sign of each pass afresh: the fixed limits of one sign never
// reach the next sign or the next league; what the dialog does not set is 0 for a minimum and
// 100% for a maximum.
TEST_F(StrategySearchWindows, SingleSearchAppliesTheTypedLimitsToEverySignAndPass) {
    WriteWeeks(base / "BETANDWIN", SmallWeeks());
    SearchSettings s = SmallSearch();
    // Two rankings and one event are enough here, since only the row of the single bet ranked by
    // probability is looked at.
    s.rankings = {true, true, false, false};
    s.eventsConsidered = 1;
    CRicercaStrategie search(s);
    RicercaFiltri2 w(&search, base);
    w.show();
    // Registered before the click on the corner, which does not return until the dialog is
    // answered.
    OnNextModal([&](QWidget* d) {
        // The maximum for '1' and the minimums for 'X' and '2' are left out on purpose, to see
        // which values the report shows for them.
        const char* typed[][2] = {{"minP1", "30"},  {"maxPX", "45"},  {"maxP2", "50"},  {"minEq", "-100"},
                                  {"maxEq", "100"}, {"minOdds", "1"}, {"maxOdds", "5"}};
        for (const auto& [name, text] : typed) Child<QLineEdit>(d, name)->setText(QString::fromLatin1(text));
        Picture(d, "ricerca_unica");
        Child<QPushButton>(d, "ok")->click();
    });
    // The point lies inside the corner square. The limits must be in the search's settings before
    // "avvia" starts the run.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(search.Settings().single);
    Child<QPushButton>(&w, "avvia")->click();
    ASSERT_TRUE(WaitDone(w));
    ASSERT_TRUE(Child<QPushButton>(&w, "avanti")->isEnabled());
    const std::string html = ReadText(base / "RicercaStrategie-BETANDWIN-1-2-2004-10.30.htm");

    // Per table, in order: its heading, the single's yield, and its six probability limits.
    struct Table {
        const char* heading;
        const char* yield;
        std::vector<std::string> limits;
    };
    // The order is minimum and maximum for '1', then for 'X', then for '2'. In this table the
    // typed 30, 45 and 50 all appear.
    const std::vector<std::string> one = {"30%", "100%", "0%", "45%", "0%", "50%"};
    // For a draw the typed minimum of 30% on '1' gives way to 0% and the typed 45% on 'X' itself
    // to 100%, while the 50% on '2' stays.
    const std::vector<std::string> draw = {"0%", "100%", "0%", "100%", "0%", "50%"};
    // For an away win it is the 50% on '2' that becomes 100%, and the 45% on 'X' is back although
    // the table before showed 100%, so the change made for the draw was not carried over.
    const std::vector<std::string> two = {"0%", "100%", "0%", "45%", "0%", "100%"};
    // The same three tables come twice, for Serie A and then for Serie B. The bet wins in each
    // week, so its yield is the odds less the stake: 2.5 gives 150.0%, 3.2 gives 220.0% and 3.5
    // gives 250.0%.
    const Table expected[] = {
        {"Segni '1'", "150.0%", one}, {"Segni 'x'", "220.0%", draw}, {"Segni '2'", "250.0%", two},
        {"Segni '1'", "150.0%", one}, {"Segni 'x'", "220.0%", draw}, {"Segni '2'", "250.0%", two},
    };
    std::size_t pos = 0;
    int table = 0;
    for (const Table& t : expected) {
        SCOPED_TRACE(table);
        pos = html.find("<p class=TITOLO>PRONOSTICI: ", pos);
        ASSERT_NE(pos, std::string::npos);
        // The text searched for is 28 characters long, so the heading's own words begin there.
        EXPECT_EQ(html.compare(pos + 28, std::string(t.heading).size(), t.heading), 0);
        const std::size_t leagues = html.find("Campionati Inclusi: ", pos);
        // The label has 20 characters, and the two after it show the league: tables 0 to 2 belong
        // to "A", 3 to 5 to "B".
        EXPECT_EQ(html.substr(leagues + 20, 2), table < 3 ? "A " : "B ");
        const std::string row = "<td class=TESTONER>Singola n.1 Max.P</td><td class=TESTONER>";
        std::size_t r = html.find(row, pos);
        ASSERT_NE(r, std::string::npos);
        EXPECT_EQ(html.substr(r + row.size(), std::string(t.yield).size()), t.yield);
        std::vector<std::string> limits;
        for (int i = 0; i < 6; ++i) {
            // The opening tag has 19 characters, so r lands on the cell's text, which runs up to
            // the next closing tag. As r moves forward, the next search finds the following cell.
            r = html.find("<td class=TESTOVER>", r) + 19;
            limits.push_back(html.substr(r, html.find("</td>", r) - r));
        }
        EXPECT_EQ(limits, t.limits);
        // Steps past the start of this heading, or the next search would find the same table
        // again.
        ++pos;
        ++table;
    }
    Picture(&w, "ricerca_filtri2_unica");
}

// ---------------------------------------------------------------------------------------------
// Step 3.

// The report goes to the browser as a file URL, whatever its name holds; when no browser can
// be started the user is told so, with the report's file, and the window stays.
TEST_F(StrategySearchWindows, StepThreeOpensTheReportInTheBrowser) {
    // The spaces, quotes and semicolon are characters that would break a command line or an
    // unescaped URL.
    const fs::path folder = dir.path() / "Cartella con spazi \"e\" ; virgolette" / kExportFolderName;
    WriteWeeks(folder / "BETANDWIN", SmallWeeks());
    CRicercaStrategie search(SmallSearch());
    // Runs the engine directly, without step 2, because step 3 needs only a finished search that
    // knows its report.
    ASSERT_EQ(search.Run(folder, {1, 2, 2004, 10, 30}, {}, nullptr), CRicercaStrategie::Outcome::Finished);
    for (bool starts : {true, false}) {
        browser.setResult(starts);
        // An answer is queued just for the round in which the browser fails, since a successful
        // start must show no message.
        if (!starts) prompt.then(platform::Answer::Ok);
        RicercaFiltri3 w(&search);
        w.show();
        EXPECT_EQ(Child<QLineEdit>(&w, "reportName")->text().toStdString(), search.ReportFile().string());
        Child<QPushButton>(&w, "apri")->click();
        EXPECT_TRUE(w.isVisible());
        Child<QPushButton>(&w, "chiudi")->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // One message in two rounds: the failure was reported and the success was silent.
    ASSERT_EQ(prompt.count(), 1u);
    EXPECT_EQ(prompt.last().text, std::string(platform::kDocumentNotOpenedText) + "\n" + search.ReportFile().string());
    const std::string url = platform::fileUrl(search.ReportFile().string());
    // The same URL was handed over in both rounds, including the one that failed.
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{url, url}));
    // The folder's name holds both characters, so their absence shows that they were escaped.
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('"'), std::string::npos);
}

}  // namespace
