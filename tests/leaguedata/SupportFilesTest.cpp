/*
 * Checks the program's small support files and the folder they live in, with real files in a
 * temporary folder. Settings are kept in process-wide globals, so the tests set these, save, reset
 * or blank them and load again; what comes back can then only come from the disk. The later tests
 * follow the search for the program folder from environment variables, the search for the shipped
 * data, and the first start that copies those data. The globals are reset around each test because
 * a value left by one would otherwise change the defaults seen by the next.
 */
#include "leaguedata/ArchiveStream.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SupportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLeagueDataGlobals();
        // The folder carries the name of the running test, so tests run side by side in separate
        // processes do not delete each other's files.
        dir_ = fs::temp_directory_path() /
               (std::string("pnv-support-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run are removed first; a stale Pos.PNV, for instance, could
        // make a load succeed without a save.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        ResetLeagueDataGlobals();
    }
    fs::path dir_;
};

TEST_F(SupportFiles, SupportTextRoundTripAndDefaults) {
    // The five lines are, in order, next strategy id, tip index, tips at start, author and save
    // count; after a reset they hold 0, 0, SI, ? and 0.
    EXPECT_EQ(WriteSupportText(), "0\n0\nSI\n?\n0\n");
    g_nextStrategyId = 12;
    g_tipIndex = 34;
    g_showTipsAtStart = "NO";
    g_authorName = "Mario Rossi";
    g_saveCount = 7;
    const std::string text = WriteSupportText();
    EXPECT_EQ(text, "12\n34\nNO\nMario Rossi\n7\n");
    ASSERT_TRUE(SaveSupportFile(dir_));
    // The globals go back to their defaults before the load, so the equality below proves that the
    // values passed through the file.
    ResetLeagueDataGlobals();
    LoadSupportFile(dir_);
    EXPECT_EQ(WriteSupportText(), text);
}

TEST_F(SupportFiles, SupportTextWithMissingOrOddLines) {
    ReadSupportText("5\n6\nNO\n");  // three lines: author empty (not "?"), save count 0
    EXPECT_EQ(g_nextStrategyId, 5);
    EXPECT_EQ(g_tipIndex, 6);
    EXPECT_EQ(g_showTipsAtStart, "NO");
    EXPECT_EQ(g_authorName, "");
    EXPECT_EQ(g_saveCount, 0);

    // Numbers are read by their leading digits: "12abc" gives 12, "xyz" has none and gives 0, and
    // the space before 9 is skipped. The carriage return of a CRLF ending must not stay in the
    // text values, or "SI" would compare unequal.
    ReadSupportText("12abc\r\nxyz\r\nSI\r\nAnna\r\n 9\r\n");
    EXPECT_EQ(g_nextStrategyId, 12);
    EXPECT_EQ(g_tipIndex, 0);
    EXPECT_EQ(g_showTipsAtStart, "SI");
    EXPECT_EQ(g_authorName, "Anna");
    EXPECT_EQ(g_saveCount, 9);

    // Stray carriage returns before the line ends are not kept: the text written reads back.
    ReadSupportText("7\r\n1\nNO\r\r\nAnna\r\r\r\n2\n");
    EXPECT_EQ(g_showTipsAtStart, "NO");
    EXPECT_EQ(g_authorName, "Anna");
    const std::string written = WriteSupportText();
    // Reading and writing once more must change nothing, so repeated saves cannot make the file
    // drift.
    ReadSupportText(written);
    EXPECT_EQ(WriteSupportText(), written);

    ResetLeagueDataGlobals();
    LoadSupportFile(dir_ / "missing");  // no file: the defaults stay
    EXPECT_EQ(g_authorName, "?");
}

TEST_F(SupportFiles, PlacementIsFortyFourBytesInFieldOrder) {
    // Eleven fields of four bytes make the 44 bytes. Most values differ, so two exchanged fields
    // would show up at the offsets tested below.
    g_windowPlacement = WindowPlacement{44, 2, 3, -1, -2, 5, 6, 10, 20, 810, 620};
    ASSERT_TRUE(SavePlacementFile(dir_));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir_ / "Pos.PNV", bytes));
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[0], 44);
    // The third field begins at 2 * 4 = 8. The low byte comes first, as the 0x2A and 0x03 of the
    // right edge also show.
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[12], 0xFF);  // minimized x = -1
    EXPECT_EQ(bytes[28], 10);    // normal rectangle starts at offset 28
    EXPECT_EQ(bytes[36], 0x2A);  // right = 810 = 0x32A
    EXPECT_EQ(bytes[37], 0x03);
    const WindowPlacement saved = g_windowPlacement;
    // Blanked so that the comparison after the load cannot pass on the values still in memory.
    g_windowPlacement = WindowPlacement{};
    ASSERT_TRUE(LoadPlacementFile(dir_));
    EXPECT_EQ(g_windowPlacement, saved);

    // A short or implausible file is ignored.
    ASSERT_TRUE(WriteFileAtomically(dir_ / "Pos.PNV", std::string(20, '\0')));
    g_windowPlacement = WindowPlacement{};
    EXPECT_FALSE(LoadPlacementFile(dir_));
    // A refused file leaves the global as it was; no partly read placement gets in.
    EXPECT_EQ(g_windowPlacement, WindowPlacement{});
    EXPECT_FALSE(LoadPlacementFile(dir_ / "missing"));
}

TEST_F(SupportFiles, NamedSettings) {
    std::string v;
    EXPECT_EQ(GetSetting("au", "PRONOVA2001", v), 0);  // keys are case-sensitive
    EXPECT_EQ(GetSetting("AU", "PRONOVA2001", v), 1);
    EXPECT_EQ(v, "?");
    // The value comes first here and the section last, while the integer calls take the section
    // first.
    EXPECT_EQ(SetSetting("Luca", "AU", "PRONOVA2001"), 1);
    EXPECT_EQ(g_authorName, "Luca");
    EXPECT_EQ(SetSetting("NO", "SuggerimentoStart", "PRONOVA2001"), 1);
    EXPECT_EQ(g_showTipsAtStart, "NO");
    EXPECT_EQ(SetSettingInt("PRONOVA2001", "IndexSuggerimento", 42), 1);
    EXPECT_EQ(g_tipIndex, 42);
    // -5 is a marker: a found key replaces it with 42, an unknown one must leave it untouched and
    // return 0.
    std::int32_t n = -5;
    EXPECT_EQ(GetSettingInt("PRONOVA2001", "IndexSuggerimento", n), 1);
    EXPECT_EQ(n, 42);
    n = -5;
    EXPECT_EQ(GetSettingInt("PRONOVA2001", "Nessuna", n), 0);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(SetSetting("x", "Nessuna", "PRONOVA2001"), 0);
}

TEST_F(SupportFiles, ProgramFolderComesFromTheEnvironment) {
    ::setenv("PRONOVA_HOME", "/tmp/pnv-home", 1);
    // Each variable is removed before the next source is tried, since PRONOVA_HOME is taken as it
    // stands while the other two get a subfolder appended.
    EXPECT_EQ(ProgramFolderPath(), fs::path("/tmp/pnv-home"));
    ::unsetenv("PRONOVA_HOME");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(ProgramFolderPath(), fs::path("/tmp/xdg/pronova"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/utente", 1);
    EXPECT_EQ(ProgramFolderPath(), fs::path("/home/utente/.local/share/pronova"));
}

// An installed program takes the data installed with it, wherever it was installed, before
// those of the configured installation; in its build tree it takes the staged data above it.
TEST_F(SupportFiles, ShippedDataAreFoundFromTheProgramsPlace) {
    // Puts a giornata.PNV into the folder, which makes it count as a folder of shipped data.
    auto dataAt = [](const fs::path& dir) {
        fs::create_directories(dir);
        return WriteFileAtomically(dir / "giornata.PNV", std::string("0 "));
    };
    const fs::path configured = dir_ / "usr" / "share" / "pronova";
    ASSERT_TRUE(dataAt(configured));
    ASSERT_TRUE(dataAt(dir_ / "opt" / "share" / "pronova"));
    ASSERT_TRUE(dataAt(dir_ / "build" / "share" / "pronova"));
    // From opt/bin the share folder is one level up, from build/src/frame two. Nothing lies near
    // elsewhere/bin, and an empty program path gives no place to search from, so both fall back to
    // the configured folder.
    const struct {
        fs::path exe, expected;
    } cases[] = {
        {dir_ / "opt" / "bin" / "pronova", dir_ / "opt" / "share" / "pronova"},
        {dir_ / "build" / "src" / "frame" / "pronova", dir_ / "build" / "share" / "pronova"},
        {dir_ / "elsewhere" / "bin" / "pronova", configured},
        {fs::path(), configured},
    };
    for (const auto& c : cases) EXPECT_EQ(FindShippedData(c.exe, configured), c.expected) << c.exe;
}

TEST_F(SupportFiles, FirstStartSeedsTheFolderOnce) {
    const fs::path shipped = dir_ / "shipped";
    fs::create_directories(shipped / "tables");
    ASSERT_TRUE(WriteFileAtomically(shipped / "giornata.PNV", std::string("0 ")));
    ASSERT_TRUE(WriteFileAtomically(shipped / "tables" / "1t0d.PNV", std::string("x")));
    const fs::path home = dir_ / "home" / "pronova";
    std::string error;
    ASSERT_TRUE(PrepareProgramFolder(home, shipped, error)) << error;
    EXPECT_TRUE(fs::exists(home / "giornata.PNV"));
    EXPECT_FALSE(fs::exists(home / "tables"));  // read-only tables stay in the shipped folder

    // The user's files are never overwritten or re-seeded by later starts.
    ASSERT_TRUE(WriteFileAtomically(home / "Cfg2.PNV", std::string("0\n")));
    // Cfg2.PNV is still there, so the folder is not empty and the deleted file must stay deleted.
    fs::remove(home / "giornata.PNV");
    ASSERT_TRUE(PrepareProgramFolder(home, shipped, error));
    EXPECT_FALSE(fs::exists(home / "giornata.PNV"));

    // An empty folder made beforehand is filled like a new one.
    const fs::path made = dir_ / "made";
    fs::create_directories(made);
    ASSERT_TRUE(PrepareProgramFolder(made, shipped, error)) << error;
    EXPECT_TRUE(fs::exists(made / "giornata.PNV"));

    // A plain file stands where the folder should be: preparation fails and must give a reason in
    // error.
    ASSERT_TRUE(WriteFileAtomically(dir_ / "plainfile", std::string("x")));
    EXPECT_FALSE(PrepareProgramFolder(dir_ / "plainfile", shipped, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
