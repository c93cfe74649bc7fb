#pragma once
// Small fixtures of the strategy tests: a temporary folder, hand-made events and weeks.

#include "betting/ScommessaMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("pnv_strategies_") + (info ? info->name() : "x") + "_" +
                           std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Adds an event of `league` with odds of '1', 'X', '2' and probabilities, plus quoted double
// chances, and sets its result.
inline void AddHandEvent(ScommessaMgr& mgr, int league, const std::string& home, const std::string& away,
                         float o1, float oX, float o2, float p1, float pX, float p2, char result,
                         std::string date = "-") {
    mgr.AddEvent(static_cast<std::int16_t>(league), home, away, o1, oX, o2, 1.30f, 1.25f, 1.60f, p1, pX, p2, date);
    mgr.events[static_cast<std::size_t>(mgr.eventCount - 1)].result = result;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}
