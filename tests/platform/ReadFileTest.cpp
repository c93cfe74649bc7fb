// Opening files to read them: only regular files, and never a wait on a FIFO.

#include "platform/ReadFile.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own. The random number in the name keeps runs at the same
// time apart.
class ReadFileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("pnv-readfile-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The form with an error code does not throw, so a failed clean-up does not fail the test.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

}  // namespace

TEST_F(ReadFileFolder, OnlyRegularFilesAreOpened) {
    // make puts something at the given path, and opens says whether it may then be read.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool opens;
    } cases[] = {
        {"a regular file", [](const fs::path& p) { std::ofstream(p) << "dati"; }, true},
        {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, true},
        {"a link to a regular file", [this](const fs::path& p) {
             std::ofstream(dir / "target") << "dati";
             fs::create_symlink(dir / "target", p);
         }, true},
        {"a missing file", [](const fs::path&) {}, false},
        {"a FIFO without a writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a link to a FIFO", [this](const fs::path& p) {
             ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
             fs::create_symlink(dir / "fifo", p);
         }, false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p, p); }, false},
        {"a character device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the path to be free. remove_all() deletes a link itself and not its
        // target, so the device behind one is untouched.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        const fs::path p = dir / "Cfg.PNV";
        c.make(p);
        EXPECT_EQ(platform::OpenRegularFile(p) != nullptr, c.opens);
        // Filled beforehand to show that a failed read empties the string rather than leaving old
        // contents.
        std::string bytes = "prima";
        EXPECT_EQ(platform::ReadRegularFile(p, bytes), c.opens);
        if (!c.opens) { EXPECT_TRUE(bytes.empty()); }
        // Every reader of the program goes through the same door.
        EXPECT_EQ(platform::wavDurationMs(p.string()), -1);
    }
}

TEST_F(ReadFileFolder, ReadsTheWholeFile) {
    std::string big(200000, '\0');
    // Multiples of 7 run through all 256 byte values, zeros and line ends included, so a reader
    // that stops at or converts one of them is caught.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    std::ofstream(dir / "big", std::ios::binary) << big;
    std::string out;
    ASSERT_TRUE(platform::ReadRegularFile(dir / "big", out));
    // Compared as a condition, so a failure does not print 200000 bytes.
    EXPECT_TRUE(out == big);
}
