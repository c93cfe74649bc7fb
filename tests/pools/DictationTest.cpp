// The dictation of a paper coupon with a fake clock and a recording sound: the files played in
// order, the pauses before each column and sign, pause and stop.

#include "PoolsTestSupport.h"

#include "platform/testing/FakeClock.h"
#include "platform/testing/SilentSound.h"
#include "pools/Dettatura.h"

#include <atomic>

namespace {

class DictationTest : public PoolsTest {
protected:
    platform::testing::FakeClock clock;
    platform::testing::SilentSound sound;
    std::atomic<bool> stop{false};
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : sound.played()) {
            EXPECT_EQ(p.mode, platform::PlayMode::Sync);
            names.push_back(std::filesystem::path(p.path).filename().string());
        }
        return names;
    }
};

Dettatura::Columns TwoColumns() {
    Dettatura::Columns c(2);
    for (int m = 0; m < 14; ++m) {
        c[0][m] = 1 + m % 7;  // every code once, twice over
        c[1][m] = m == 3 ? 8 : 3;  // 8: no value, nothing played
    }
    return c;
}

TEST_F(DictationTest, ReadsEverySignInOrderWithItsPauses) {
    Dettatura d(TwoColumns(), [] { return 5; }, clock, sound, "voci");
    std::vector<std::pair<int, int>> signs;
    EXPECT_TRUE(d.Run(stop, [&](int i, int m) { signs.emplace_back(i, m); }));
    std::vector<std::string> expected;
    static const char* const files[] = {"uno.wav", "due.wav", "ics.wav", "unoics.wav",
                                        "icsdue.wav", "unodue.wav", "unoicsdue.wav"};
    for (int m = 0; m < 14; ++m) expected.push_back(files[m % 7]);
    for (int m = 0; m < 14; ++m)
        if (m != 3) expected.push_back("ics.wav");
    EXPECT_EQ(Played(), expected);
    EXPECT_EQ(sound.played().front().path, (std::filesystem::path("voci") / "uno.wav").string());
    EXPECT_EQ(signs.size(), 28u);
    std::vector<std::int64_t> sleeps;
    for (int i = 0; i < 2; ++i) {
        sleeps.push_back(500);
        for (int m = 0; m < 14; ++m) sleeps.push_back(500);
    }
    EXPECT_EQ(clock.sleeps(), sleeps);
}

TEST_F(DictationTest, TheSpeedReadAtEachSignApplies) {
    int speed = 1;
    Dettatura d(TwoColumns(), [&] { return speed; }, clock, sound);
    d.Run(stop, [&](int i, int m) { if (i == 0 && m == 1) speed = 10; });
    const auto s = clock.sleeps();
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s[0], 500);
    EXPECT_EQ(s[1], 100);
    EXPECT_EQ(s[2], 100);
    EXPECT_EQ(s[3], 1000);  // the next sign after the change
}

TEST_F(DictationTest, PauseHoldsTheNextSignAndStopEndsIt) {
    struct Case { bool stopInPause; std::size_t played; bool finished; };
    for (const Case c : {Case{false, 27, true}, Case{true, 4, false}}) {
        platform::testing::FakeClock fake;
        sound.clear();
        stop = false;
        Dettatura d(TwoColumns(), [] { return 2; }, fake, sound);
        int sleepsInPause = 0;
        std::size_t playedAtPause = 0;
        fake.onSleep([&](std::int64_t) {
            if (!d.Paused()) return;
            ++sleepsInPause;
            EXPECT_EQ(sound.played().size(), playedAtPause);  // nothing plays while paused
            if (sleepsInPause == 5) {
                if (c.stopInPause) stop = true; else d.SetPaused(false);
            }
        });
        const bool finished = d.Run(stop, [&](int i, int m) {
            if (i == 0 && m == 3) { d.SetPaused(true); playedAtPause = sound.played().size() + 1; }  // this sign still plays
        });
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(sound.played().size(), c.played);
        EXPECT_GE(sleepsInPause, 5);
    }
}

TEST_F(DictationTest, AStopBeforeTheFirstSignPlaysNothing) {
    Dettatura d(TwoColumns(), [] { return 1; }, clock, sound);
    stop = true;
    EXPECT_FALSE(d.Run(stop));
    EXPECT_TRUE(sound.played().empty());
}

TEST_F(DictationTest, CouponColumnsFollowThePaperCoupon) {
    // 9 columns, 4 per coupon: coupon 3 holds one column.
    Schedina coupon = CouponFromSigns({"1X2", "1X2"});
    coupon.SetReductionChoice(-2, -2);
    coupon.BuildReducedSystem(CCondizionamenti());
    ASSERT_EQ(coupon.ReducedSystem().Columns(), 9);
    EXPECT_EQ(Dettatura::CouponColumns(coupon, 1, 4, 9).size(), 4u);
    const auto last = Dettatura::CouponColumns(coupon, 3, 4, 9);
    ASSERT_EQ(last.size(), 1u);
    for (int m = 0; m < 14; ++m) EXPECT_EQ(last[0][m], coupon.GetColumnSign(2, m, 0));
    EXPECT_TRUE(Dettatura::CouponColumns(coupon, 1, 4, 0).empty());
}

}  // namespace
