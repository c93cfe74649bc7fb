// The bookmaker and start-date window, the strategy statistics window with its HTML report,
// and the statistics command over the exported weeks of a temporary program folder.

#include "Fixtures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "betting/ScommessaMgr.h"
#include "leaguedata/LeagueTables.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/Globals.h"
#include "strategies/StrategyStatistics.h"
#include "strategies/WeeklyExport.h"
#include "ui/strategies/CDialogBookmakerData.h"
#include "ui/strategies/CDialogStatisticheStrategia.h"
#include "ui/strategies/StrategyStatisticsCommand.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own ($PRONOVA_HOME) with its "QUOTE-ESPORTATE", put back afterwards.
class TempHome {
public:
    TempHome() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id make the folder's name, so test programs running side
        // by side do not share one.
        path_ = fs::temp_directory_path() /
                ("pnv_ui_strategies_" + std::string(info ? info->name() : "x") + "_" + std::to_string(::getpid()));
        // A folder left under the same name by an earlier process would bring its reports into
        // this test, so it goes first.
        fs::remove_all(path_);
        fs::create_directories(path_ / kExportFolderName);
        // old_ stays empty when the variable is not set, and the destructor then unsets it again
        // instead of restoring a value.
        if (const char* old = std::getenv("PRONOVA_HOME")) old_ = old;
        setenv("PRONOVA_HOME", path_.c_str(), 1);
    }
    ~TempHome() {
        if (old_.empty()) {
            unsetenv("PRONOVA_HOME");
        } else {
            setenv("PRONOVA_HOME", old_.c_str(), 1);
        }
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path Export() const { return path_ / kExportFolderName; }

private:
    fs::path path_;
    std::string old_;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Six weeks are available and five have a play: two wins and three lost stakes, with yields adding
// up to 0.5 - 1 - 1 + 0.2 - 1 = -2.3. The sixth week is added without a play. Finish comes after
// the last AddWeek, once all weeks are in.
StrategyStatistics FiveWeeks() {
    StrategyStatistics s;
    s.weeksAvailable = 6;
    for (float y : {0.5f, -1.0f, -1.0f, 0.2f, -1.0f}) s.AddWeek(true, y);
    s.AddWeek(false, 0);
    s.Finish();
    return s;
}

class BookmakerData : public StrategyWindowTest {};

TEST_F(BookmakerData, ConfirmingAtOnceGivesTheFirstBookmakerAndTenNovember2002) {
    // Today lies after the default start date, so the picker's upper bound does not move the date
    // that is checked below.
    clock.setLocalNow({2004, 3, 15, 10, 0, 0, 1});
    CDialogBookmakerData w;
    EXPECT_EQ(w.windowTitle(), "Seleziona Bookmaker e la data di partenza");
    auto* list = Child<QComboBox>(&w, "comboBookmaker");
    ASSERT_EQ(list->count(), 6);
    const char* names[6] = {"BETANDWIN", "BETZONE", "EUROBET", "GLOBET", "SNAI", "ALTRO BOOKMAKER"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list->itemText(i), names[i]);
    Screenshot(&w, "strategie-bookmaker");
    Child<QPushButton>(&w, "buttonOK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.bookmaker, 0);
    EXPECT_EQ(w.day, 10);
    EXPECT_EQ(w.month, 11);
    EXPECT_EQ(w.year, 2002);
}

TEST_F(BookmakerData, PickerRefusesDatesBeforeOctober2000AndAfterToday) {
    // One minute before midnight, 15 March must still be accepted as today and 16 March must not.
    clock.setLocalNow({2004, 3, 15, 23, 59, 0, 1});
    struct Case {
        QDate typed, kept;
    };
    // A date outside the range is moved to the nearer bound: 30 September 2000 becomes 1 October
    // 2000, and tomorrow becomes today. Both bounds themselves are accepted.
    const Case cases[] = {
        {QDate(2000, 9, 30), QDate(2000, 10, 1)},
        {QDate(1999, 1, 1), QDate(2000, 10, 1)},
        {QDate(2000, 10, 1), QDate(2000, 10, 1)},
        {QDate(2004, 3, 15), QDate(2004, 3, 15)},
        {QDate(2004, 3, 16), QDate(2004, 3, 15)},
        {QDate(2003, 2, 28), QDate(2003, 2, 28)},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps the date of one case from showing up in the next.
        CDialogBookmakerData w;
        Child<QDateEdit>(&w, "dateInizio")->setDate(c.typed);
        Child<QComboBox>(&w, "comboBookmaker")->setCurrentIndex(5);
        Child<QPushButton>(&w, "buttonOK")->click();
        EXPECT_EQ(QDate(w.year, w.month, w.day), c.kept) << c.typed.toString().toStdString();
        EXPECT_EQ(w.bookmaker, 5);
    }
}

class StatisticsWindow : public StrategyWindowTest {
protected:
    // Built before SetUp and destroyed after TearDown, so PRONOVA_HOME points at the temporary
    // folder for the whole test body.
    TempHome home;
};

TEST_F(StatisticsWindow, ShowsTheFiguresOfTheRun) {
    g_strategies.push_back(SmallStrategy(4));
    // The third argument is the strategy's index in g_strategies. The expected percentages follow
    // from FiveWeeks: 5 of 6 weeks is 83.3%, 2 wins in 5 is 40.0%, and -2.3 over 5 played weeks is
    // -46.0%.
    CDialogStatisticheStrategia w(kOtherBookmaker, {3, 5, 2004}, 0, FiveWeeks());
    EXPECT_EQ(w.windowTitle(), "Statistiche sulla strategia");
    const char* expected[7] = {"ALTRO BOOKMAKER", "3/5/2004", "6", "5 (83.3%)", "2 (40.0%)", "-46.0%", "2"};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(w.ValueLabels()[static_cast<std::size_t>(r)]->text(), expected[r]) << r;
    Screenshot(&w, "strategie-statistiche");

    // No week loaded: zeros everywhere.
    CDialogStatisticheStrategia none(0, {10, 11, 2002}, 0, StrategyStatistics{});
    // With zero weeks the percentages have a zero divisor and must still read 0.0%.
    const char* zeros[7] = {"BETANDWIN", "10/11/2002", "0", "0 (0.0%)", "0 (0.0%)", "0.0%", "0"};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(none.ValueLabels()[static_cast<std::size_t>(r)]->text(), zeros[r]) << r;
}

TEST_F(StatisticsWindow, SavingTwiceTheSameDayAppendsToOneFileAndTheNextDayStartsAnother) {
    g_strategies.push_back(SmallStrategy(4));
    // The second strategy has number 8 but index 1, so the report's "n. 2" can come from neither
    // the number nor the bare index.
    g_strategies.push_back(SmallStrategy(8, 2));
    clock.setLocalNow({2004, 1, 5, 9, 30, 0, 1});
    CDialogStatisticheStrategia w(kOtherBookmaker, {3, 5, 2003}, 1, FiveWeeks());
    // A default answer serves every message of the three saves, without one queued answer per
    // click.
    prompt.setDefault(platform::Answer::Ok);
    w.show();
    auto* save = Child<QPushButton>(&w, "buttonSalvaHtml");
    save->click();
    save->click();
    const fs::path first = home.Export() / "StatisticheStrategie-ALTROBOOKMAKER-5-1-2004.htm";
    ASSERT_TRUE(fs::exists(first));
    EXPECT_EQ(prompt.last().text, "La statistica calcolata è stata salvata nel file:\n\n" + first.string());
    EXPECT_EQ(prompt.last().icon, platform::Icon::Exclamation);
    const std::string text = ReadAll(first);
    // The title appears once and the strategy's block twice, which shows that the second save
    // added to the file and neither rewrote it nor repeated its head.
    EXPECT_EQ(Count(text, "ANALISI STATISTICA STRATEGIE"), 1u);
    EXPECT_EQ(Count(text, "Strategia n. 2<br>"), 2u);  // its list position, not its number
    EXPECT_EQ(Count(text, "BOOKMAKER: ALTRO BOOKMAKER"), 2u);
    EXPECT_EQ(Count(text, "Periodo di analisi: 3/5/2003 - 5/1/2004"), 2u);
    EXPECT_TRUE(w.isVisible());  // the window stays open

    // The same window stays open over the change of day, so the date in the file name has to be
    // read at each save and not when the window is built.
    clock.setLocalNow({2004, 1, 6, 8, 0, 0, 2});
    save->click();
    const fs::path second = home.Export() / "StatisticheStrategie-ALTROBOOKMAKER-6-1-2004.htm";
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(Count(ReadAll(second), "Strategia n. 2<br>"), 1u);
    // The first day's file still has its two blocks, so the third save went to the new file alone.
    EXPECT_EQ(Count(ReadAll(first), "Strategia n. 2<br>"), 2u);
}

TEST_F(StatisticsWindow, AReportThatCannotBeWrittenIsReportedAndWritesNothing) {
    g_strategies.push_back(SmallStrategy(4));
    // Without the folder the report cannot be created; the last check also shows that saving does
    // not bring the folder back.
    fs::remove_all(home.Export());
    CDialogStatisticheStrategia w(2, {3, 5, 2003}, 0, FiveWeeks());
    prompt.then(platform::Answer::Ok);
    Child<QPushButton>(&w, "buttonSalvaHtml")->click();
    EXPECT_EQ(prompt.last().text, kStatisticsSaveErrorText);
    EXPECT_FALSE(fs::exists(home.Export()));
}

class StatisticsCommand : public StrategyWindowTest {
protected:
    // A week file of one event per (league, home, away, result).
    struct Event {
        int league;
        const char* home;
        const char* away;
        char result;
    };
    // Builds the week in a manager and writes it with WeekFileText, so the test does not spell out
    // the file format itself. The folder must exist already, because an output stream does not
    // create it.
    void WriteWeek(const fs::path& folder, const char* name, std::initializer_list<Event> events) {
        ScommessaMgr m;
        std::array<float, kEventValueCount> values{};
        for (float& v : values) v = 1.5f;
        for (const Event& e : events) {
            m.AddEventRecord(static_cast<std::int16_t>(e.league), 0, e.home, e.away, values);
            // AddEventRecord is given no result, so the result is set on the record just added,
            // the one at eventCount - 1.
            m.events[static_cast<std::size_t>(m.eventCount - 1)].result = e.result;
        }
        std::ofstream(folder / (std::string(name) + ".txt"), std::ios::binary) << WeekFileText(m);
    }

    TempHome home;
};

// The chosen bookmaker's weeks from the start date on, with the events of the strategy's
// leagues only; a week without such events is not available.
TEST_F(StatisticsCommand, ComputesOverTheChosenBookmakersWeeksAndShowsTheFigures) {
    const fs::path other = home.Export() / "ALTROBOOKMAKER";
    const fs::path snai = home.Export() / "SNAI";
    fs::create_directories(other);
    fs::create_directories(snai);
    // The names are day, month and two-digit year, in date order: "171102" is 17 November 2002.
    const std::vector<std::string> weeks = {"051102", "171102", "241102", "011202"};
    std::ofstream(other / kIndexFileName, std::ios::binary) << WeekIndexText(weeks);
    std::ofstream(snai / kIndexFileName, std::ios::binary) << WeekIndexText(weeks);
    WriteWeek(other, "051102", {{kSerieA, "Milan", "Inter", '1'}});  // before the start date
    WriteWeek(other, "171102", {{kSerieA, "Milan", "Inter", '1'}, {kSpagna, "Betis", "Malaga", '2'}});
    WriteWeek(other, "241102", {{kSerieB, "Bari", "Lecce", '2'}});
    WriteWeek(other, "011202", {{kSpagna, "Betis", "Malaga", '1'}});  // no event of the strategy's leagues
    // The other bookmaker has the same week names but a different match, so reading the wrong
    // folder would put "Roma" into the recorded teams.
    for (const char* w : {"051102", "171102", "241102", "011202"}) WriteWeek(snai, w, {{kSerieA, "Roma", "Lazio", 'X'}});

    CStrategiaDesc s;
    s.number = 31;
    s.name = "Solo A e B";
    // The two leagues come from two separate rules, so a week's events must be chosen by the
    // leagues of all the rules together. The single play refers to rule 0 only.
    s.rules = {DefaultRule(1, {kSerieA}), DefaultRule(1, {kSerieB})};
    s.plays = {{0}};
    g_strategies = {SmallStrategy(1), s};

    std::vector<std::vector<std::string>> seen;  // the home teams of each rebuilt week
    // Replaces the real computation: it notes which events the week was given, then bets on a home
    // win at 2.5 in the first one. It reads events[0], so it relies on being called only for weeks
    // that have an event.
    const StrategyBetsComputer compute = [&seen](const CStrategiaDesc& strategy, ScommessaMgr& week,
                                                 std::vector<PronosticoScommessa>& legs) {
        EXPECT_EQ(strategy.number, 31);
        std::vector<std::string> homes;
        for (int i = 0; i < week.eventCount; ++i) homes.push_back(week.events[static_cast<std::size_t>(i)].home);
        seen.push_back(homes);
        // There is one leg per rule, in rule order; the second stays blank because no play refers
        // to it.
        legs.assign(strategy.rules.size(), PronosticoScommessa{});
        legs[0].home = week.events[0].home;
        legs[0].away = week.events[0].away;
        legs[0].prediction = "1";
        legs[0].odds = 2.5f;
        return 1;
    };

    std::array<QString, 7> shown;
    // Both handlers are registered before the command starts, since the command blocks in each
    // modal window until it is answered. The start date is left at its default of 10 November
    // 2002, which shuts out "051102".
    OnModal("CDialogBookmakerData", [](QWidget* w) {
        Child<QComboBox>(w, "comboBookmaker")->setCurrentIndex(kOtherBookmaker);
        Child<QPushButton>(w, "buttonOK")->click();
    });
    OnModal("CDialogStatisticheStrategia", [&shown](QWidget* w) {
        auto* window = static_cast<CDialogStatisticheStrategia*>(w);
        // The texts are copied while the window is open, because its labels cannot be read once
        // the command has returned.
        for (std::size_t r = 0; r < shown.size(); ++r) shown[r] = window->ValueLabels()[r]->text();
        Child<QPushButton>(w, "buttonOK")->click();
    });
    ScommessaMgr work;
    // Index 1 selects the strategy numbered 31; the computer checks that number on each call.
    RunStrategyStatistics(nullptr, 1, work, compute);

    // Two calls were made: Betis was filtered out of the week of 17 November, and "011202" did not
    // reach the computer at all.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"Milan"}, {"Bari"}}));
    // Milan-Inter won at 2.5 (+1.5), Bari-Lecce lost (-1): one win in two playable weeks.
    const char* expected[7] = {"ALTRO BOOKMAKER", "10/11/2002", "2", "2 (100.0%)", "1 (50.0%)", "25.0%", "1"};
    for (std::size_t r = 0; r < 7; ++r) EXPECT_EQ(shown[r], expected[r]) << r;
    // The working manager holds the last week.
    ASSERT_EQ(work.eventCount, 1);
    // Bari-Lecce belongs to "241102", the last week with an event of the strategy's leagues;
    // "011202" does not take its place.
    EXPECT_EQ(work.events[0].home, "Bari");
}

TEST_F(StatisticsCommand, CancellingTheBookmakerChoiceChangesNothing) {
    g_strategies = {SmallStrategy(1)};
    bool computed = false;
    const StrategyBetsComputer compute = [&computed](const CStrategiaDesc&, ScommessaMgr&,
                                                     std::vector<PronosticoScommessa>&) {
        computed = true;
        return 1;
    };
    OnModal("CDialogBookmakerData", [](QWidget* w) { Child<QPushButton>(w, "buttonAnnulla")->click(); });
    ScommessaMgr work;
    std::array<float, kEventValueCount> values{};
    // The manager starts with one event, so a command that emptied or reloaded it despite the
    // cancel would be noticed.
    work.AddEventRecord(kSerieA, 3, "Milan", "Inter", values);
    const ScommessaMgr before = work;
    RunStrategyStatistics(nullptr, 0, work, compute);
    EXPECT_FALSE(computed);
    EXPECT_EQ(work.eventCount, before.eventCount);
    EXPECT_EQ(work.events[0].home, "Milan");
}

}  // namespace
