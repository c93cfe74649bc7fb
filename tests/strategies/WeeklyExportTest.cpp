/*
 * Checks the exported week files and their index, from writing to loading, and the later recovery
 * of results. ThreeEventWeek feeds WeekFileText and ParseWeekFile, and Rebuilt turns parsed events
 * back into a manager so that a second write can be compared with the first. Tests on ExportFolder
 * start from a subfolder whose index lists two weeks; ExportWeek changes the index and the week
 * file together, and LoadExportedWeeks reads them under a start date and a league mask.
 * RecoveryFixture supplies match lists for RecoverResults, while ScriptedPrompt gives the user's
 * answers.
 */
#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/KilledSaves.h"
#include "platform/testing/ScriptedPrompt.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/Fixtures.h"
#include "strategies/WeeklyExport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::Answer;
using platform::testing::ScriptedPrompt;

namespace {

// A failed read is recorded with EXPECT, since the ASSERT macros need a function returning void;
// the text is returned in either case.
std::string ReadText(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(ReadWholeFile(p, s)) << p;
    return s;
}

// The blank in the third date text exercises the '_' replacement, and Bari-Lecce in league 1 is
// the event that the mask removes in the loading test. Several checks read these events by index,
// so their order matters.
ScommessaMgr ThreeEventWeek() {
    ScommessaMgr m;
    AddHandEvent(m, 0, "Milan", "Inter", 2.10f, 3.10f, 3.40f, 0.45f, 0.30f, 0.25f, '1', "05/01");
    AddHandEvent(m, 1, "Bari", "Lecce", 2.50f, 3.00f, 2.80f, 0.38f, 0.32f, 0.30f, '-');
    AddHandEvent(m, 4, "Ajax", "PSV", 1.80f, 3.40f, 4.20f, 0.55f, 0.25f, 0.20f, 'X', "due parole");
    return m;
}

// The manager rebuilt from a week file's events, as the statistics rebuild a week.
ScommessaMgr Rebuilt(const std::vector<EventoSettimanale>& events) {
    ScommessaMgr m;
    for (const EventoSettimanale& e : events) {
        // The loop fills three blocks of nine: odds at 0 to 8, probabilities at 9 to 17, equities
        // at 18 to 26. For p = 3 it sets 3, 12 and 21.
        std::array<float, kEventValueCount> v{};
        for (int p = 0; p < 9; ++p) {
            v[p] = e.odds[p];
            v[9 + p] = e.probability[p];
            v[18 + p] = e.equity[p];
        }
        m.AddEventRecord(static_cast<std::int16_t>(e.league), 0, e.home, e.away, v);
        // AddEventRecord is given neither the result nor the date text, so both are set on the
        // event it has just appended, at eventCount - 1.
        m.events[m.eventCount - 1].result = e.result;
        m.events[m.eventCount - 1].dateText = e.dateText;
    }
    return m;
}

TEST(WeekFile, LinesFollowTheFormatAndReadBackByteForByte) {
    const ScommessaMgr week = ThreeEventWeek();
    const std::string text = WeekFileText(week);
    // Thirty characters reach into the second odds value: result, league, home and away, then
    // values with six decimals, all separated by tabs.
    EXPECT_EQ(text.substr(0, 30), "1\t0\tMilan\tInter\t2.100000\t3.100");
    // A date text with a blank would split into two fields: it is written with '_'.
    EXPECT_NE(text.find("\tdue_parole\n"), std::string::npos);
    const auto events = ParseWeekFile(text);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].result, '-');
    EXPECT_EQ(events[2].league, 4);
    EXPECT_FLOAT_EQ(events[0].odds[0], 2.10f);
    EXPECT_FLOAT_EQ(events[0].probability[3], week.events[0].probability[3]);
    EXPECT_FLOAT_EQ(events[0].equity[8], week.events[0].equity[8]);
    // Comparing text with text shows that six decimals survive a second pass unchanged, and that a
    // date already holding '_' stays as it is.
    EXPECT_EQ(WeekFileText(Rebuilt(events)), text);
}

TEST(WeekFile, ResultWordsAndDamagedLines) {
    // Each value brings its own tab. Four leading fields, these 27 values and a date text make the
    // 32 fields of a whole line.
    const std::string values = [] {
        std::string v;
        for (int k = 0; k < 27; ++k) v += "1.000000\t";
        return v;
    }();
    struct Case {
        std::string line;
        // What ReadWeekLine must return: 32 for a whole line, -1 for a bad field, or the number
        // read when the line ends early. The short row gives 6: result, league, two names and two
        // values.
        int fields;
        char result;
    };
    // An unknown result word such as XX is read as '?' and does not damage the line, and '-' is
    // accepted as a league. League 19 is refused because the leagues run from 0 to 18.
    const std::vector<Case> cases = {
        {"1\t2\tA\tB\t" + values + "-\n", 32, '1'},
        {"-\t2\tA\tB\t" + values + "-\n", 32, '-'},
        {"?\t2\tA\tB\t" + values + "-\n", 32, '?'},
        {"XX\t2\tA\tB\t" + values + "-\n", 32, '?'},
        {"X\t-\tA\tB\t" + values + "-\n", 32, 'X'},
        {"X\t19\tA\tB\t" + values + "-\n", -1, 0},        // league out of range
        {"X\t2\tA\tB\tuno\t" + values, -1, 0},            // a value that is not a number
        {"X\t2\t" + std::string(100, 'a') + "\tB\t" + values + "-\n", -1, 0},  // too long
        {"X\t2\tA\tB\t1.0\t2.0\n", 6, 0},                 // short line at the end
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EventoSettimanale e;
        EXPECT_EQ(ReadWeekLine(c.line, pos, e), c.fields) << c.line;
        if (c.fields == 32) {
            EXPECT_EQ(e.result, c.result) << c.line;
            continue;
        }
        // A damaged or cut line ends the week: the complete lines before it are its events.
        const std::string complete = "1\t2\tA\tB\t" + values + "-\n";
        EXPECT_TRUE(ParseWeekFile(c.line).empty()) << c.line;
        // The last line is complete but follows the damaged one, so 2 events are expected and not
        // 3.
        EXPECT_EQ(ParseWeekFile(complete + complete + c.line + complete).size(), 2u) << c.line;
    }
}

TEST(WeekIndex, ParsesAndRefusesDamagedIndexes) {
    // Names are six digits: day, month, year. This strict reading refuses a count larger than the
    // list, a short name, day 32 and month 13.
    EXPECT_EQ(*ParseWeekIndex("2 \n010104 \n150104 \n"), (std::vector<std::string>{"010104", "150104"}));
    EXPECT_EQ(ParseWeekIndex("0")->size(), 0u);
    for (const char* bad : {"", "-1", "3 010104 150104", "1 0101", "1 320104", "1 011304", "x"}) {
        EXPECT_FALSE(ParseWeekIndex(bad)) << bad;
    }
    // The loader takes the names listed when the count is larger, and stops at the count.
    using Names = std::vector<std::string>;
    // value_or turns a refusal into an empty list, so an unexpected one shows as a failed
    // comparison instead of reading an empty optional.
    EXPECT_EQ(ListedWeeks("3 010104 150104").value_or(Names{}), (Names{"010104", "150104"}));
    EXPECT_EQ(ListedWeeks("1 010104 150104").value_or(Names{}), (Names{"010104"}));
    for (const char* bad : {"", "-1", "x", "2 010104 320104"}) EXPECT_FALSE(ListedWeeks(bad)) << bad;
    EXPECT_EQ(WeekIndexText({"010104", "150104"}), "2 \n010104 \n150104 \n");
}

// Gives each test a fresh export folder with one subfolder, whose index lists 010104 and 150104.
// Neither of those week files is created, so the file counts in the tests start from the index
// alone.
class ExportFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base = dir.path() / kExportFolderName;
        snai = base / "SNAI";
        fs::create_directories(snai);
        WriteText(snai / kIndexFileName, "2 \n010104 \n150104 \n");
    }
    TempFolder dir;
    fs::path base, snai;
};

TEST_F(ExportFolder, ExportsTheWeekInDateOrder) {
    const ScommessaMgr week = ThreeEventWeek();
    ASSERT_EQ(CheckExportTarget(snai / "050104.txt", base), ExportTargetCheck::Ok);
    EXPECT_EQ(ExportWeek(week, snai / "050104.txt"), "");
    // 050104 is 5 January 2004, so it lands between 1 and 15 January, and the count in the first
    // line rises from 2 to 3.
    EXPECT_EQ(ReadText(snai / kIndexFileName), "3 \n010104 \n050104 \n150104 \n");
    EXPECT_EQ(ReadText(snai / "050104.txt"), WeekFileText(week));
    // The same week again is listed twice and its file is overwritten.
    EXPECT_EQ(ExportWeek(week, snai / "050104.txt"), "");
    EXPECT_EQ(ReadText(snai / kIndexFileName), "4 \n010104 \n050104 \n050104 \n150104 \n");
    // A later week goes at the end.
    EXPECT_EQ(ExportWeek(week, snai / "220204.txt"), "");
    EXPECT_EQ(*ParseWeekIndex(ReadText(snai / kIndexFileName)),
              (std::vector<std::string>{"010104", "050104", "050104", "150104", "220204"}));
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : fs::directory_iterator(snai)) files += e.is_regular_file();
    // The index, 050104.txt and 220204.txt: the repeated export added an index entry but no file.
    EXPECT_EQ(files, 3);
}

// The week file and the index are one transaction: stopped at any step, the next start's
// recovery leaves both old or both new.
TEST_F(ExportFolder, AnExportKilledAtAnyStepLeavesBothFilesOldOrBothNew) {
    const ScommessaMgr week = ThreeEventWeek();
    const std::string oldIndex = "2 \n010104 \n150104 \n";
    const std::string newIndex = "3 \n010104 \n050104 \n150104 \n";
    // A kill before step 0 or 1 must end with the old pair, and one before steps 2 to 6 with the
    // new pair, so step 1 is the one that decides the export.
    for (int step = 0; step <= 6; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        // Both files are put back in each round, because an earlier round may have left the new
        // pair.
        WriteText(snai / kIndexFileName, oldIndex);
        WriteText(snai / "050104.txt", "old week");
        ASSERT_TRUE(SaveKilledAtCommitStep([&] { ExportWeek(week, snai / "050104.txt"); }, step));
        // The order matters: an interrupted commit is finished first, and temporaries are cleared
        // after it only when it returns 0 or more.
        if (FinishInterruptedCommit(snai) >= 0) RemoveStaleTemporaries(snai, {"050104.txt", kIndexFileName});
        EXPECT_EQ(ReadText(snai / kIndexFileName), step < 2 ? oldIndex : newIndex);
        EXPECT_EQ(ReadText(snai / "050104.txt"), step < 2 ? "old week" : WeekFileText(week));
        int files = 0;
        for (const auto& e : fs::directory_iterator(snai)) files += e.is_regular_file();
        EXPECT_EQ(files, 2);
    }
}

TEST_F(ExportFolder, ChecksTheChosenFileInOrder) {
    fs::create_directories(base / "VUOTA");
    fs::create_directories(dir.path() / "ALTRO" / "SNAI");
    // This folder has an index, so its location is the one reason to refuse a file in it.
    WriteText(dir.path() / "ALTRO" / "SNAI" / kIndexFileName, "0");
    // The export folder itself holds no index, yet a file placed directly in it is refused as
    // outside, so the folder test comes before the index test. Parts such as '..' are resolved
    // first: two levels up and into SNAI leaves the export folder, while one level up and back is
    // accepted.
    const std::vector<std::pair<fs::path, ExportTargetCheck>> cases = {
        {snai / "050104.txt", ExportTargetCheck::Ok},
        {snai / "050104.TXT", ExportTargetCheck::Ok},
        {snai / "05a104.txt", ExportTargetCheck::NameNotSixDigits},
        {snai / "0501045.txt", ExportTargetCheck::NameNotSixDigits},
        {snai / "320104.txt", ExportTargetCheck::NameNotValidDate},
        {snai / "051304.txt", ExportTargetCheck::NameNotValidDate},
        {snai / "050104.csv", ExportTargetCheck::ExtensionNotTxt},
        {base / "050104.txt", ExportTargetCheck::NotInExportFolder},
        {base / "VUOTA" / "050104.txt", ExportTargetCheck::NoIndexInFolder},
        // A folder whose path merely contains the export folder's name is not inside it.
        {dir.path() / "ALTRO" / "SNAI" / "050104.txt", ExportTargetCheck::NotInExportFolder},
        {snai / ".." / ".." / "SNAI" / "050104.txt", ExportTargetCheck::NotInExportFolder},
        {snai / ".." / "SNAI" / "050104.txt", ExportTargetCheck::Ok},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(CheckExportTarget(path, base), expected) << path;
    }
    EXPECT_EQ(ExportTargetMessage(ExportTargetCheck::ExtensionNotTxt, "x"),
              "ATTENZIONE !\n\nE' necessario salvare il file con estensione .txt\n\n"
              "Solo così potrà essere usato nella ricerca delle migliori strategie");
}

TEST_F(ExportFolder, ADamagedIndexStopsTheExportAndChangesNothing) {
    // The count says 3 but one name follows. ListedWeeks takes such an index as it is, whereas an
    // export has to rewrite it and therefore stops before touching either file.
    WriteText(snai / kIndexFileName, "3 \n010104 \n");
    EXPECT_EQ(ExportWeek(ThreeEventWeek(), snai / "050104.txt"), kIndexReadErrorText);
    EXPECT_EQ(ReadText(snai / kIndexFileName), "3 \n010104 \n");
    EXPECT_FALSE(fs::exists(snai / "050104.txt"));
}

TEST_F(ExportFolder, LoadsWeeksFromTheStartDateUnderTheLeagueMask) {
    // Weeks of 1 June (before the start), 15 June, a missing file, one whose last line is cut,
    // one of excluded leagues only, and 22 June; the index counts one week more than it lists.
    WriteText(snai / kIndexFileName, "7 \n010604 \n150604 \n160604 \n170604 \n180604 \n220604 \n");
    ScommessaMgr w1 = ThreeEventWeek();
    WriteText(snai / "010604.txt", WeekFileText(w1));
    WriteText(snai / "150604.txt", WeekFileText(w1));
    // Three complete lines and a cut one: the complete events are kept and the week still counts.
    WriteText(snai / "170604.txt", WeekFileText(w1) + "1\t0\tA\n");
    ScommessaMgr excluded;
    AddHandEvent(excluded, 7, "Porto", "Braga", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f, '2');
    WriteText(snai / "180604.txt", WeekFileText(excluded));
    WriteText(snai / "220604.txt", WeekFileText(w1));
    std::string mask(19, '1');
    // Position 1 masks out Bari-Lecce and position 7 the single event of 180604, which leaves that
    // week empty, so it is not added. The three weeks expected are 150604, 170604 and 220604.
    mask[1] = '0';
    mask[7] = '0';
    auto table = std::make_unique<ArchivioSettimane>();
    LoadExportedWeeks(*table, snai, 10, 6, 2004, mask);
    ASSERT_EQ(table->WeekCount(), 3);
    for (const SettimanaEsportata& w : table->weeks) {
        ASSERT_EQ(w.events.size(), 2u);  // Bari-Lecce's league is masked out
        EXPECT_EQ(w.events[0].home, "Milan");
        EXPECT_EQ(w.events[1].home, "Ajax");
    }
    // This folder does not exist. The table held three weeks from the call above and must come
    // back empty instead of keeping them.
    LoadExportedWeeks(*table, dir.path() / "nessuna", 1, 1, 2000, mask);
    EXPECT_EQ(table->WeekCount(), 0);
}

TEST_F(ExportFolder, LoadingStopsAtTheTableLimits) {
    ScommessaMgr big;
    for (int i = 0; i < 180; ++i) {
        AddHandEvent(big, 0, "H" + std::to_string(i), "A" + std::to_string(i), 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f, '1');
    }
    const std::string text = WeekFileText(big);
    // A week file has no header, so two copies joined together read as one longer week.
    WriteText(snai / "010104.txt", text + text);  // 360 events
    // One name listed 210 times is enough to fill the table, because repeated entries are loaded
    // again and not merged.
    std::vector<std::string> names(210, "010104");
    WriteText(snai / kIndexFileName, WeekIndexText(names));
    auto table = std::make_unique<ArchivioSettimane>();
    LoadExportedWeeks(*table, snai, 1, 1, 2004, std::string(19, '1'));
    EXPECT_EQ(table->WeekCount(), kMaxArchivedWeeks);
    EXPECT_EQ(table->weeks[0].events.size(), static_cast<std::size_t>(kMaxWeekEvents));
}

// Results recovery from the league data: a league of two seasons.
struct RecoveryFixture {
    // Both arrays are indexed by league, and league 2 is the one filled.
    std::array<ListaIncontri, kLeagueCount> lists;
    std::array<Config, kLeagueCount> configs;
    RecoveryFixture() {
        // A match stores team positions within its season, and these change: Roma is 0 in the
        // first season and 1 in the second. So {0, 1} means Roma-Lazio at entry 1 but Lazio-Roma
        // at entry 4.
        configs[2].SetSeasons({StagioneSquadre{{"Roma", "Lazio", "Napoli"}}, StagioneSquadre{{"Lazio", "Roma", "Genoa"}}});
        auto& l = lists[2];
        // A separator opens each season and takes up an entry of its own, so six entries hold four
        // matches.
        l.Append(Incontro::Separator());          // 0
        l.Append(Incontro{0, 1, '1'});            // 1 Roma-Lazio 1
        l.Append(Incontro{2, 0, 'X'});            // 2 Napoli-Roma X
        l.Append(Incontro::Separator());          // 3
        l.Append(Incontro{0, 1, '2'});            // 4 Lazio-Roma 2
        l.Append(Incontro{1, 0, 'X'});            // 5 Roma-Lazio X
    }
};

TEST(RecoverResults, FindsTheFirstMatchAfterTheMatchCount) {
    RecoveryFixture fx;
    ScommessaMgr m;
    AddHandEvent(m, 2, "Roma", "Lazio", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f, '?');
    AddHandEvent(m, 2, "Lazio", "Roma", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f, '?');
    ScriptedPrompt prompt;
    // With a count of 0 the whole list is searched: Roma-Lazio is found at entry 1 with '1', ahead
    // of entry 5 with 'X', and Lazio-Roma at entry 4 with '2'.
    m.leagueMatchCount[2] = 0;
    ASSERT_EQ(RecoverResults(m, fx.lists, fx.configs, prompt, nullptr), 0);
    EXPECT_EQ(m.events[0].result, '1');
    EXPECT_EQ(m.events[1].result, '2');
    m.leagueMatchCount[2] = 2;  // Roma-Lazio of the first season is before the count
    // The results of the first call are still set here, so this also shows that a known result is
    // looked up again and replaced.
    ASSERT_EQ(RecoverResults(m, fx.lists, fx.configs, prompt, nullptr), 0);
    EXPECT_EQ(m.events[0].result, 'X');
    EXPECT_EQ(prompt.count(), 0u);
}

TEST(RecoverResults, AMissingResultIsVoidOrStops) {
    RecoveryFixture fx;
    ScommessaMgr m;
    AddHandEvent(m, 2, "Genoa", "Roma", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f, '?');
    AddHandEvent(m, 2, "Roma", "Lazio", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f, '?');
    // Six is the length of the list with its separators, so nothing is left to search.
    m.leagueMatchCount[2] = 6;  // every match is before the count
    ScriptedPrompt prompt;
    // Yes makes Genoa-Roma void and the recovery goes on to the next event. No on Roma-Lazio ends
    // it with -1 after a closing message, which takes the Ok, so three texts appear.
    prompt.then(Answer::Yes).then(Answer::No).then(Answer::Ok);
    EXPECT_EQ(RecoverResults(m, fx.lists, fx.configs, prompt, nullptr), -1);
    EXPECT_EQ(m.events[0].result, '-');
    const auto texts = prompt.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Il risultato di Genoa-Roma non e' stato trovato.\nDesideri considerare tale evento come nullo ?");
    EXPECT_EQ(texts[2], kResultMissingStopText);
}

}  // namespace
