// Bounded whole-file reading, and the start-up's handling of the commit record a save leaves
// when it is cut short.
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "leaguedata/ProgramFolder.h"
#include "leaguedata/SupportFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pnv-atomicfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Get(const fs::path& file) {
        std::string s;
        EXPECT_TRUE(ReadWholeFile(file, s)) << file;
        return s;
    }
    fs::path dir_;
};

TEST_F(AtomicFile, AFileLongerThanItsBoundIsRefusedBeforeItIsRead) {
    Put(dir_ / "a", std::string(44, 'x'));
    std::string s;
    EXPECT_TRUE(ReadWholeFile(dir_ / "a", s, 44));
    EXPECT_EQ(s.size(), 44u);
    EXPECT_FALSE(ReadWholeFile(dir_ / "a", s, 43));
    EXPECT_TRUE(s.empty());
    // A 3 GB file (sparse: it takes no room) under the general bound.
    Put(dir_ / "huge", "");
    fs::resize_file(dir_ / "huge", std::uintmax_t{3} << 30);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile(dir_ / "huge", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(AtomicFile, APlacementFileOfMoreThanOneRecordIsRefused) {
    const WindowPlacement kept = g_windowPlacement;
    g_windowPlacement.left = 7;
    ASSERT_TRUE(SavePlacementFile(dir_));
    EXPECT_TRUE(LoadPlacementFile(dir_));
    Put(dir_ / "extra", Get(dir_ / kPlacementFileName) + "!");
    fs::rename(dir_ / "extra", dir_ / kPlacementFileName);
    g_windowPlacement.left = 0;
    EXPECT_FALSE(LoadPlacementFile(dir_));
    EXPECT_EQ(g_windowPlacement.left, 0);
    g_windowPlacement = kept;
}

TEST_F(AtomicFile, AStageOutsideTheGroupsFolderIsRefused) {
    AtomicFileGroup group;
    ASSERT_TRUE(group.Stage(dir_ / "a", "1"));
    EXPECT_FALSE(group.Stage(dir_ / "sub" / "b", "2"));
    EXPECT_EQ(group.FailedFile(), dir_ / "sub" / "b");
}

// A record that is not whole, or names a file outside its folder, finishes nothing: it is
// removed, and the twins are left to the removal of stale temporaries.
TEST_F(AtomicFile, ADamagedCommitRecordFinishesNothing) {
    const struct {
        const char* what;
        std::string record;
    } cases[] = {
        {"no end line", "PRONOVA COMMIT\na\n"},
        {"no head", "a\nEND\n"},
        {"a file of another folder", "PRONOVA COMMIT\na\n../outside\nEND\n"},
        {"a sub-folder's file", "PRONOVA COMMIT\nsub/b\nEND\n"},
        {"an empty name", "PRONOVA COMMIT\na\n\nEND\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(dir_ / "a", "old a");
        Put(dir_ / "a.tmp", "new a");
        Put(dir_ / kCommitRecordName, c.record);
        EXPECT_EQ(FinishInterruptedCommit(dir_), 0);
        EXPECT_EQ(Get(dir_ / "a"), "old a");
        EXPECT_FALSE(fs::exists(dir_ / kCommitRecordName));
        EXPECT_EQ(RemoveStaleTemporaries(dir_, {"a"}), 1);
    }
    // A whole record puts its files in place; one already renamed stays new.
    Put(dir_ / "a.tmp", "new a");
    Put(dir_ / "b", "new b");
    Put(dir_ / kCommitRecordName, "PRONOVA COMMIT\na\nb\nEND\n");
    EXPECT_EQ(FinishInterruptedCommit(dir_), 1);
    EXPECT_EQ(Get(dir_ / "a"), "new a");
    EXPECT_EQ(Get(dir_ / "b"), "new b");
    EXPECT_FALSE(fs::exists(dir_ / "a.tmp"));
    EXPECT_FALSE(fs::exists(dir_ / kCommitRecordName));
}

// A save whose rename failed leaves its record and the twins it still needs. A later save in the
// same folder first finishes that one, so that a failure of its own cannot take those twins away
// (before, the next start found the record without its twins and the set was left half old, with
// one file missing altogether).
TEST_F(AtomicFile, ASaveAfterOneThatStoppedHalfWayFirstFinishesIt) {
    Put(dir_ / "a", "a0");
    Put(dir_ / "c", "c0");
    fs::create_directories(dir_ / "b" / "in-the-way");  // b cannot be renamed into place
    {
        AtomicFileGroup first;
        for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(first.Stage(dir_ / name, std::string(name) + "1"));
        EXPECT_FALSE(first.Commit());
        EXPECT_EQ(first.FailedFile(), dir_ / "b");
    }
    ASSERT_TRUE(fs::exists(dir_ / kCommitRecordName));
    {
        // While the cause lasts, no other group starts there.
        AtomicFileGroup second;
        EXPECT_FALSE(second.Stage(dir_ / "a", "a2"));
        EXPECT_EQ(second.FailedFile(), dir_ / kCommitRecordName);
        EXPECT_EQ(Get(dir_ / "b.tmp"), "b1");
    }
    fs::remove_all(dir_ / "b");
    {
        // This save fails at its second file, as a full disk would make it.
        static const auto failOnB = [](const fs::path& path, std::string_view bytes) {
            return path.filename() != "b.tmp" && WriteAndSyncFile(path, bytes);
        };
        const FileWriter kept = SetFileWriter(+failOnB);
        AtomicFileGroup third;
        EXPECT_TRUE(third.Stage(dir_ / "a", "a3"));
        EXPECT_FALSE(third.Stage(dir_ / "b", "b3"));
        SetFileWriter(kept);
    }
    // The next start finds the first save whole.
    EXPECT_EQ(FinishInterruptedCommit(dir_), 0);
    EXPECT_EQ(RemoveStaleTemporaries(dir_, {"a", "b", "c"}), 0);
    EXPECT_EQ(Get(dir_ / "a"), "a1");
    EXPECT_EQ(Get(dir_ / "b"), "b1");
    EXPECT_EQ(Get(dir_ / "c"), "c1");
    EXPECT_FALSE(fs::exists(dir_ / kCommitRecordName));
}

// Putting a league's shipped files in place is cut short after it was decided (its second rename
// fails): the damaged files stay where they were kept, for the copy will still replace them.
TEST_F(AtomicFile, ALeagueCopyDecidedButCutShortKeepsTheDamagedFilesAside) {
    const fs::path shipped = dir_ / "sub";
    const std::string team = g_teamFileNames[0], matches = g_matchFileNames[0];
    Put(shipped / team, "shipped teams");
    Put(shipped / matches, "shipped matches");
    Put(dir_ / team, "damaged teams");
    Put(dir_ / matches, "damaged matches");
    static fs::path inTheWay;
    inTheWay = dir_ / matches / "in-the-way";
    SetCommitObserver([](int step) {
        if (step == 3) fs::create_directories(inTheWay);  // before the second rename
    });
    std::vector<fs::path> kept;
    EXPECT_FALSE(RestoreShippedLeague(dir_, shipped, 0, kept));
    SetCommitObserver(nullptr);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(Get(kept[0]), "damaged teams");
    EXPECT_EQ(Get(kept[1]), "damaged matches");
    EXPECT_EQ(Get(dir_ / team), "shipped teams");
    // The next start puts the rest in place.
    fs::remove_all(dir_ / matches);
    EXPECT_EQ(FinishInterruptedCommit(dir_), 1);
    EXPECT_EQ(Get(dir_ / matches), "shipped matches");
}

}  // namespace
