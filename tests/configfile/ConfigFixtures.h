#pragma once
// A configuration with something in every item, the reset of every global the configuration
// file touches, and a temporary folder.

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "configfile/ConfigFile.h"
#include "configfile/Globals.h"
#include "leaguedata/ArchiveStream.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/FailingWrites.h"
#include "leaguedata/Globals.h"
#include "platform/Services.h"
#include "platform/testing/ScriptedPrompt.h"
#include "pools/Globals.h"
#include "search/Globals.h"
#include "strategies/Globals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace cfgtest {

inline void ResetAll() {
    ResetEveryStoredGlobal();
}

inline CStrategiaDesc SampleStrategy(std::int32_t number, int rules) {
    CStrategiaDesc s;
    s.number = number;
    s.name = "Strategia " + std::to_string(number);
    s.description = "Note";
    for (int i = 0; i < rules; ++i) {
        RegolaEvento r;
        r.predictionType = static_cast<std::int16_t>(i % 14);
        r.orderingPosition = static_cast<std::int16_t>(1 + i);
        r.minProb1 = 0.5f;
        r.maxProb1 = 1.0f;
        r.maxEquity = 2.0f;
        r.maxOdds = 3.0f;
        r.includedLeagues.fill(1);
        r.includedLeagues[static_cast<std::size_t>(i)] = 0;
        s.rules.push_back(r);
    }
    s.plays.push_back({0});
    if (rules > 1) s.plays.push_back({0, static_cast<std::int16_t>(rules - 1)});
    return s;
}

// Something different from the start-up state in every item of "Cfg.PNV".
inline void Populate() {
    g_leagueConfigs[3].SetAnalysisDays(4);
    g_leagueConfigs[3].SetWeights(90, 80, 70, 60, 0);
    g_homeTotalMin[3] = -5;
    g_homeTotalMax[3] = 3;
    g_awayTotalMin[18] = -7;
    g_awayTotalMax[18] = 2;
    g_currentCoupon.SetLeagueMatch(0, 0, "Roma", "Lazio", 0.5f, 0.3f, 0.2f);
    g_currentCoupon.SetLeagueMatch(13, 9, "Arsenal", "Chelsea", 0.4f, 0.35f, 0.25f);
    g_poolsSystemCleared = 0;
    g_currentConditions.cur.signCountOn = 1;
    g_currentConditions.cur.minSigns = {2, 1, 1};
    g_currentConditions.cur.highestProbability = 0.75;
    g_currentConditions.cur.reduceN1 = 1;
    g_advancedScores[5].homeTopAdjustment = 0.25f;
    g_advancedScores[5].seasonsIncluded = 4;
    CAnalisi a;
    a.formWindow = 3;
    a.weights = {100, 50, 25, 0, 0};
    a.advanced.awayWeakThreshold = -3.0f;
    EXPECT_EQ(g_analysisArchives[1].Insert(a, "Prima", 0), 1);
    a.formWindow = 5;
    EXPECT_EQ(g_analysisArchives[1].Insert(a, "Seconda", 0), 1);
    g_analysisArchives[1].analyses[0].description = "Descrizione";
    g_couponPrintTopMargin = 120;
    g_couponPrintLeftMargin = 130;
    g_couponPrintSignSpacing = 55;
    g_couponPrintMatchSpacing = 60;
    g_couponPrintColumnSpacing = 33;
    g_couponPrintMarkChar = '*';
    g_savedSearches[2].searchKind = 1;
    g_savedSearches[2].analysisDays = 3;
    g_savedSearches[2].step = 5;
    g_savedSearches[2].foundPercentages[0].precision = 0.42f;
    g_savedSearches[2].foundPercentages[0].percentages = {100, 40, 20, 0, 0};
    g_savedSearches[7].minDataUsage = 80;
    g_savedSearches[7].foundParameters[1].precision = 0.41f;
    g_savedSearches[7].foundParameters[1].homeMin = -2;
    g_scommessaMgr.AddEvent(0, "Roma", "Lazio", 2.0f, 3.0f, 4.0f, 1.3f, 0, 0, 0.5f, 0.3f, 0.2f, "16/01");
    g_scommessaMgr.AddEvent(9, "Arsenal", "Chelsea", 1.8f, 3.5f, 4.5f, 0, 0, 0, 0.55f, 0.27f, 0.18f);
    g_scommessaMgr.leagueChosen[4] = 1;
    g_scommessaMgr.minProb1 = 0.3f;
    g_scommessaMgr.predictionType = 12;
    g_scommessaMgr.computedDoubleChances = 1;
    g_strategies = {SampleStrategy(7, 2), SampleStrategy(9, 3)};
    g_strategyFileWord = 12345;
    g_updateServerAddress = "http://aggiornamenti.example/pnv/";
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pnv-configfile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::vector<std::uint8_t> Read(const char* name) const {
        std::vector<std::uint8_t> b;
        EXPECT_TRUE(ReadWholeFile(path_ / name, b)) << name;
        return b;
    }
    void Write(const char* name, const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(WriteFileAtomically(path_ / name, bytes)) << name;
    }

private:
    std::filesystem::path path_;
};

// Resets every global around a test; messages go to `prompt` (answered with their default).
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        prompt.answerDefaultButton(true);
        platform::setPrompt(&prompt);
    }
    void TearDown() override {
        SetFailingWriteForTesting(0);
        ResetAll();
    }
    // The configuration bytes the globals would be stored as now (the save count is not
    // part of them).
    static ConfigurationImage Snapshot() {
        const std::int32_t saves = g_saveCount;
        const char letter = g_cfgVersion;
        ConfigurationImage image = BuildConfigurationImage();
        g_saveCount = saves;
        g_cfgVersion = letter;
        return image;
    }

    platform::testing::ScriptedPrompt prompt;
    platform::ServicesGuard services;
    TempFolder folder;
};

}  // namespace cfgtest
