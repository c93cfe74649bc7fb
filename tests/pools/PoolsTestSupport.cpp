#include "PoolsTestSupport.h"

#include "leaguedata/Globals.h"
#include "pools/Globals.h"

#include <fstream>

#include <unistd.h>

void PoolsTest::SetUp() {
    platform::setPrompt(&prompt_);
    platform::setProgressFactory(&progress_);
    ResetPoolsGlobals();
    tableDir_ = std::filesystem::temp_directory_path() /
                ("pnv_pools_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(tableDir_);
    std::filesystem::create_directories(tableDir_);
    g_reducedSystemTableFolder = tableDir_;
}

void PoolsTest::TearDown() {
    std::filesystem::remove_all(tableDir_);
    ResetPoolsGlobals();
    ResetLeagueDataGlobals();
}

Schedina CouponFromSigns(const std::vector<std::string>& signs,
                         const std::vector<std::array<float, 3>>& probabilities) {
    Schedina s;
    for (int m = 0; m < 14; ++m) {
        const auto p = m < static_cast<int>(probabilities.size()) ? probabilities[m]
                                                                   : std::array<float, 3>{0.5f, 0.3f, 0.2f};
        s.SetLeagueMatch(m, 0, "Casa" + std::to_string(m), "Ospite" + std::to_string(m), p[0], p[1], p[2] - 0.09f);
        s.Match(m).SetProbabilities(p[0], p[1], p[2]);
        const std::string t = m < static_cast<int>(signs.size()) ? signs[m] : "1";
        EXPECT_EQ(s.SetUserPrediction(m, t), 0) << t;
    }
    return s;
}

Schedina RandomCoupon(std::mt19937& rng, long long maxColumns) {
    std::uniform_real_distribution<float> u(0.02f, 1.0f);
    static const char* const texts[] = {"1", "X", "2", "1X", "X1", "12", "21", "X2", "2X", "1X2", "X21", "21X", "2X1"};
    for (;;) {
        Schedina s;
        s.SetThresholds(std::uniform_real_distribution<float>(0.2f, 0.4f)(rng),
                        std::uniform_real_distribution<float>(0.4f, 0.6f)(rng));
        for (int m = 0; m < 14; ++m) {
            float a = u(rng), b = u(rng), c = u(rng);
            // Ties now and then, to exercise the tie rules.
            if (rng() % 8 == 0) b = a;
            const float sum = a + b + c;
            s.SetLeagueMatch(m, static_cast<std::int16_t>(rng() % 19), "C" + std::to_string(m),
                             "O" + std::to_string(m), a / sum, b / sum, c / sum);
            if (rng() % 6 == 0) s.SetUserPrediction(m, texts[rng() % 13]);
        }
        if (s.IntegralSize() <= maxColumns && s.IntegralSize() > 1) return s;
    }
}

CCondizionamenti RandomConditions(std::mt19937& rng, const Schedina& coupon, int maxFilters, int groups) {
    CCondizionamenti c;
    auto& k = c.cur;
    auto r = [&](int lo, int hi) { return static_cast<int>(lo + rng() % (hi - lo + 1)); };
    // An odd pair of limits: inverted or outside 0..14.
    auto odd = [&](std::int16_t& lo, std::int16_t& hi) {
        if (rng() % 10 != 0) return;
        static const std::int16_t pairs[][2] = {{5, 3}, {-2, 4}, {3, 20}, {-5, -1}, {15, 30}, {14, 14}};
        const auto& p = pairs[rng() % 6];
        lo = p[0];
        hi = p[1];
    };
    if (rng() % 2) {
        k.signCountOn = 1;
        for (int s = 0; s < 3; ++s) {
            k.minSigns[s] = static_cast<std::int16_t>(r(0, 5));
            k.maxSigns[s] = static_cast<std::int16_t>(r(k.minSigns[s], 14));
            odd(k.minSigns[s], k.maxSigns[s]);
        }
    }
    if (rng() % 2) {
        k.runOn = 1;
        for (int s = 0; s < 3; ++s) {
            k.minRun[s] = static_cast<std::int16_t>(r(0, 3));
            k.maxRun[s] = static_cast<std::int16_t>(r(k.minRun[s], 9));
            odd(k.minRun[s], k.maxRun[s]);
        }
    }
    if (rng() % 2) {
        k.probabilityOn = 1;
        double lo, hi;
        coupon.ComputeProbabilityLimits(lo, hi);
        // Bounds that are real column probabilities now and then, to test inclusiveness.
        std::uniform_real_distribution<double> u(0.0, 1.0);
        const double a = lo + (hi - lo) * u(rng) * 0.5, b = lo + (hi - lo) * (0.5 + 0.5 * u(rng));
        k.lowestProbability = rng() % 4 == 0 ? lo : a;
        k.highestProbability = rng() % 4 == 0 ? hi : b;
    }
    if (rng() % 2) {
        const int n = maxFilters <= 6 ? r(1, maxFilters) : r(maxFilters / 2, maxFilters);
        k.filterCount = static_cast<std::int16_t>(n);
        static const char* const allowed[] = {"-", "", "1", "X", "2", "1X", "X2", "12", "1X2"};
        for (int f = 0; f < n; ++f) {
            CColonnaFiltro& col = k.filters[f];
            col.active = rng() % 5 != 0;
            col.group = static_cast<char>('A' + r(0, groups - 1));
            for (int m = 0; m < 14; ++m) col.SetAllowed(m, allowed[rng() % 9]);
            col.minScore = static_cast<std::int16_t>(r(0, 6));
            col.maxScore = static_cast<std::int16_t>(r(col.minScore, 14));
            odd(col.minScore, col.maxScore);
            if (col.active) ++k.groupColumnCount[col.group - 'A'];
        }
        const int per = std::max(1, n / groups);
        for (int g = 0; g < groups; ++g) {
            k.groupMin[g] = r(0, per);
            k.groupMax[g] = r(k.groupMin[g], per + 1);
        }
        k.minVerifiedGroups = r(0, std::min(groups, 2));
        k.maxVerifiedGroups = r(k.minVerifiedGroups, groups);
    }
    return c;
}

void WriteTable(const std::filesystem::path& path, int t, int d,
                const std::vector<std::vector<std::uint8_t>>& columns, int headerCount) {
    std::ofstream out(path, std::ios::binary);
    const unsigned n = headerCount >= 0 ? static_cast<unsigned>(headerCount)
                                        : static_cast<unsigned>(columns.size()) & 0xFFFF;
    const unsigned char h[4] = {static_cast<unsigned char>(n & 0xFF), static_cast<unsigned char>(n >> 8),
                                static_cast<unsigned char>(t), static_cast<unsigned char>(d)};
    out.write(reinterpret_cast<const char*>(h), 4);
    for (const auto& c : columns) out.write(reinterpret_cast<const char*>(c.data()), static_cast<std::streamsize>(c.size()));
}

int FakeEstimates::RebuildModel(int league) {
    rebuilt.push_back(league);
    return league == failRebuild ? -1 : 0;
}

int FakeEstimates::EstimateLeagueMatch(int league, const std::string& home, const std::string& away,
                                       float& p1, float& pX, float& p2) {
    const auto it = pairs.find(std::to_string(league) + ":" + home + ":" + away);
    if (it == pairs.end()) return -1;
    p1 = it->second[0];
    pX = it->second[1];
    p2 = it->second[2];
    return 0;
}

int FakeEstimates::EstimateFreeMatch(const std::array<char, 10>&, float& p1, float& pX, float& p2) {
    p1 = freeMatch[0];
    pX = freeMatch[1];
    p2 = freeMatch[2];
    return 0;
}
