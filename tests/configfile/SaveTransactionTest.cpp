// "Salva modifiche" as one transaction over the configuration, the strategy file, the backup
// and the 38 league files: a full disk at any file, or the program killed at any point of the
// save, leaves after the next start's recovery either every old file or every new one.
#include "ConfigFixtures.h"

#include "leaguedata/LeagueFiles.h"
#include "leaguedata/testing/KilledSaves.h"

#include <map>

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Every entry of a folder, name -> bytes ("<folder>" for a sub-folder).
Files FilesOf(const fs::path& folder) {
    Files files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        std::string bytes = "<folder>";
        if (e.is_regular_file()) {
            EXPECT_TRUE(ReadWholeFile(e.path(), bytes));
        }
        files[e.path().filename().string()] = bytes;
    }
    return files;
}

// The names whose entries differ between two folders' listings (missing on one side included).
std::vector<std::string> Differences(const Files& a, const Files& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end() || it->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) names.push_back(name);
    }
    return names;
}

void PutFiles(const fs::path& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) ASSERT_TRUE(WriteWithoutSyncForTesting(folder / name, bytes)) << name;
}

// The files of the save in the order they are staged.
std::vector<std::string> SavedNames() {
    std::vector<std::string> names{kConfigFileName, kStrategyFileName, kConfigBackupFileName};
    for (int l = 0; l < kLeagueCount; ++l) names.emplace_back(g_teamFileNames[l]);
    for (int l = 0; l < kLeagueCount; ++l) names.emplace_back(g_matchFileNames[l]);
    return names;
}

// What the next start does before it reads anything.
void StartupRecovery(const fs::path& folder) {
    FinishInterruptedCommit(folder);
    RemoveStaleTemporaries(folder, SavedNames());
}

class SaveTransaction : public cfgtest::ConfigFileTest {
protected:
    void SetUp() override {
        ConfigFileTest::SetUp();
        SetFileWriter(&WriteWithoutSyncForTesting);
        // The old set: two saves, so that "Cfg.OLD" exists too.
        for (int l = 0; l < kLeagueCount; ++l) {
            g_leagueConfigs[l].AddSeason({"Alfa", "Beta"});
            g_matchLists[l].Append(Incontro::Separator());
            g_matchLists[l].Append(Incontro{0, 1, '1'});
        }
        ASSERT_EQ(SaveProgramData(folder.path()), 0);
        cfgtest::Populate();
        ASSERT_EQ(SaveProgramData(folder.path()), 0);
        oldFiles = FilesOf(folder.path());
        ASSERT_EQ(oldFiles.size(), 41u);
        // The new set: every file changes.
        g_updateServerAddress = "http://altro.example/";
        g_strategies.push_back(cfgtest::SampleStrategy(11, 1));
        for (int l = 0; l < kLeagueCount; ++l) {
            g_leagueConfigs[l].AddSeason({"Gamma", "Delta", "Epsilon"});
            g_matchLists[l].Append(Incontro::Separator());
            g_matchLists[l].Append(Incontro{2, 0, 'X'});
        }
        const fs::path copy = folder.path().string() + "-new";
        PutFiles(copy, oldFiles);
        ASSERT_EQ(SaveProgramData(copy), 0);
        newFiles = FilesOf(copy);
        fs::remove_all(copy);
        for (const std::string& name : SavedNames()) ASSERT_NE(oldFiles.at(name), newFiles.at(name)) << name;
    }

    Files oldFiles, newFiles;
};

TEST_F(SaveTransaction, AFileThatCannotBeWrittenLeavesEveryOldFileAndIsNamed) {
    std::vector<std::string> failing = SavedNames();
    failing.emplace_back(kCommitRecordName);
    for (std::size_t i = 0; i < failing.size(); ++i) {
        SCOPED_TRACE(failing[i]);
        prompt.clear();
        SetFailingWriteForTesting(static_cast<int>(i + 1));
        fs::path failed;
        EXPECT_EQ(SaveProgramData(folder.path(), &failed), -1);
        EXPECT_EQ(failed.filename().string(), failing[i]);
        EXPECT_EQ(Differences(FilesOf(folder.path()), oldFiles), std::vector<std::string>{});
        // Only the strategy file has a message of its own.
        EXPECT_EQ(prompt.count(), failing[i] == kStrategyFileName ? 1u : 0u);
    }
    SetFailingWriteForTesting(0);
    EXPECT_EQ(SaveProgramData(folder.path()), 0);
    EXPECT_EQ(Differences(FilesOf(folder.path()), newFiles), std::vector<std::string>{});
}

TEST_F(SaveTransaction, AProgramKilledAtAnyStepOfTheCommitLeavesAllOldOrAllNew) {
    const int n = static_cast<int>(SavedNames().size());
    for (int step = 0; step <= 4 + n; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        PutFiles(folder.path(), oldFiles);
        ASSERT_TRUE(SaveKilledAtCommitStep([&] { SaveProgramData(folder.path()); }, step));
        StartupRecovery(folder.path());
        // The save is decided once its record is in place (step 2 on).
        EXPECT_EQ(Differences(FilesOf(folder.path()), step < 2 ? oldFiles : newFiles), std::vector<std::string>{});
    }
}

TEST_F(SaveTransaction, AProgramKilledWhileItStagesLeavesEveryOldFile) {
    const int writes = static_cast<int>(SavedNames().size()) + 1;  // and the record
    for (int nth = 1; nth <= writes; ++nth) {
        SCOPED_TRACE("killed at write " + std::to_string(nth));
        PutFiles(folder.path(), oldFiles);
        ASSERT_TRUE(SaveKilledAtWrite([&] { SaveProgramData(folder.path()); }, nth));
        EXPECT_NE(Differences(FilesOf(folder.path()), oldFiles), std::vector<std::string>{});  // its temporaries
        StartupRecovery(folder.path());
        EXPECT_EQ(Differences(FilesOf(folder.path()), oldFiles), std::vector<std::string>{});
    }
}

}  // namespace
