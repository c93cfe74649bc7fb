// The voice files of the dictation ship with the program: one readable PCM WAV per sign group.

#include "platform/Sound.h"
#include "pools/Schedina.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

TEST(VoiceFiles, EverySignGroupHasAShortPcmWave) {
    std::set<std::string> names;
    for (int code = 1; code <= 7; ++code) {
        const std::string name = SignCodeSoundFile(code);
        names.insert(name);
        const auto path = std::filesystem::path(PNV_SOURCE_DIR) / "data" / name;
        const long ms = platform::wavDurationMs(path.string());
        EXPECT_GT(ms, 100) << name;
        EXPECT_LT(ms, 2500) << name;  // a sign is read in well under the slowest pause
    }
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(SignCodeSoundFile(8), std::string());
}
