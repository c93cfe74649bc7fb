// The reduced-system viewer: paper coupons of 4 or 8 columns, paging and the stored choice.

#include "OutputFixtures.h"

#include <QTimer>

#include <QLabel>
#include <QRadioButton>

#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/pools/CDialogSistemaRidotto.h"

namespace {

class ReducedSystemViewer : public PoolsOutputWindowTest {};

bool Enabled(QWidget* w, const char* name) {
    auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    return c && c->isEnabled();
}
QString Text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

TEST_F(ReducedSystemViewer, PagesThroughTheCoupons) {
    // Two triples: 9 columns; 4 per coupon makes three coupons, the last with one column.
    SetCouponWithSystem({"1X2", "X21"});
    CDialogSistemaRidotto d;
    EXPECT_EQ(d.windowTitle(), "Tabulo 8 - Sistema Ridotto");
    EXPECT_EQ(Text(&d, "staticColonneTotali"), "9");
    EXPECT_EQ(Text(&d, "staticNumero"), "1");
    EXPECT_FALSE(Enabled(&d, "button1284"));
    EXPECT_TRUE(Enabled(&d, "button1283"));
    EXPECT_FALSE(Enabled(&d, "button1286"));
    EXPECT_FALSE(Enabled(&d, "button1287"));
    for (int i = 0; i < 4; ++i)
        for (int m = 0; m < 14; ++m)
            EXPECT_EQ(d.Cell(m, i)->text(),
                      QString::fromLatin1(SignCodeText(g_currentCoupon.GetColumnSign(0, m, i))));
    EXPECT_EQ(d.Cell(5, 0)->text(), "1");
    EXPECT_EQ(d.Cell(0, 4)->text(), "");
    d.OnAvanti();
    d.OnAvanti();
    EXPECT_EQ(Text(&d, "staticNumero"), "3");
    EXPECT_FALSE(Enabled(&d, "button1283"));
    EXPECT_NE(d.Cell(0, 0)->text(), "");
    EXPECT_EQ(d.Cell(0, 1)->text(), "");
    // Switching to 8 columns goes back to coupon 1 and stores the choice.
    g_dataModified = false;
    auto* eight = d.findChild<QRadioButton*>("radio1911");
    eight->setChecked(true);
    d.OnColumnsPerCoupon();
    EXPECT_EQ(g_currentCoupon.GetColumnsPerCoupon(), 8);
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(Text(&d, "staticNumero"), "1");
    EXPECT_NE(d.Cell(0, 7)->text(), "");
    EXPECT_TRUE(Enabled(&d, "button1283"));
    EXPECT_FALSE(Enabled(&d, "button1284"));
    d.OnAvanti();
    EXPECT_EQ(Text(&d, "staticNumero"), "2");
    EXPECT_NE(d.Cell(0, 0)->text(), "");
    EXPECT_EQ(d.Cell(0, 1)->text(), "");
    d.OnIndietro();
    EXPECT_EQ(Text(&d, "staticNumero"), "1");
    EXPECT_FALSE(Enabled(&d, "button1284"));
}

}  // namespace

#include <QElapsedTimer>
#include <QSpinBox>

#include <atomic>
#include <thread>

#include "common/Screenshot.h"
#include "common/WindowTestHelpers.h"
#include "platform/testing/FakeClock.h"
#include "ui/common/Worker.h"

#include <stdexcept>

namespace {

class Dictation : public ReducedSystemViewer {
protected:
    void SetUp() override {
        ReducedSystemViewer::SetUp();
        platform::setAppClock(&clock);
    }
    // Lets the events flow until the dictation has ended.
    static void WaitForEnd(CDialogSistemaRidotto& d) {
        QElapsedTimer t;
        t.start();
        while (d.Dictating() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(d.Dictating());
    }
    platform::testing::FakeClock clock;
};

TEST_F(Dictation, ReadsTheCouponShownAndMovesToTheNext) {
    SetCouponWithSystem({"1X2", "X21"});  // 9 columns, 3 coupons of 4
    CDialogSistemaRidotto d;
    d.findChild<QSpinBox*>("spin1398")->setValue(3);
    Click(&d, "button1285");
    EXPECT_TRUE(Enabled(&d, "button1286"));
    EXPECT_TRUE(Enabled(&d, "button1287"));
    EXPECT_FALSE(Enabled(&d, "button1285"));
    EXPECT_FALSE(Enabled(&d, "buttonOK"));
    EXPECT_FALSE(Enabled(&d, "button1283"));
    WaitForEnd(d);
    // 4 columns of 14 signs, in column order, each after 300 ms.
    const auto played = sound.played();
    ASSERT_EQ(played.size(), 56u);
    for (std::size_t i = 0; i < played.size(); ++i) {
        const int column = static_cast<int>(i / 14), match = static_cast<int>(i % 14);
        EXPECT_EQ(played[i].path, SignCodeSoundFile(g_currentCoupon.GetColumnSign(0, match, column))) << i;
        EXPECT_EQ(played[i].mode, platform::PlayMode::Sync);
    }
    const auto sleeps = clock.sleeps();
    EXPECT_EQ(sleeps.front(), 500);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 300), 56);
    // Read to its end: coupon 2 is shown, the controls are back.
    EXPECT_EQ(Text(&d, "staticNumero"), "2");
    EXPECT_TRUE(Enabled(&d, "button1285"));
    EXPECT_TRUE(Enabled(&d, "buttonOK"));
    EXPECT_TRUE(Enabled(&d, "button1284"));
    EXPECT_FALSE(Enabled(&d, "button1286"));
    EXPECT_FALSE(Enabled(&d, "button1287"));
}

TEST_F(Dictation, StopAndClosingEndTheJob) {
    SetCouponWithSystem({"1X2", "X21"});
    // The job waits in its first pause until the test lets it go on.
    std::atomic<bool> gate{false};
    clock.onSleep([&](std::int64_t) {
        while (!gate.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    {
        CDialogSistemaRidotto d;
        Click(&d, "button1285");
        Click(&d, "button1287");  // Stop
        Click(&d, "button1287");  // a second press: still stopped
        gate = true;
        WaitForEnd(d);
        EXPECT_TRUE(sound.played().empty());
        EXPECT_EQ(Text(&d, "staticNumero"), "1");  // stopped: no move to the next coupon
        EXPECT_TRUE(Enabled(&d, "button1285"));
    }
    gate = false;
    {
        // Pause, then close while paused: the window stops and joins the job.
        CDialogSistemaRidotto d;
        Click(&d, "button1285");
        Click(&d, "button1286");
        EXPECT_TRUE(Enabled(&d, "spin1398"));  // the pause can be changed while paused
        QTimer::singleShot(0, [&] { gate = true; });  // once the close waits for the job
        d.reject();
        EXPECT_FALSE(d.Dictating());
        EXPECT_TRUE(sound.played().empty());
    }
}

// The program's exit (StopAllWorkers) ends a dictation before its next sign, paused or not:
// the rest of the coupon is not read and no coupon follows.
TEST_F(Dictation, TheExitStopsItPausedOrNot) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "reading");
        SetCouponWithSystem({"1X2", "X21"});  // 4 columns of 14 signs on coupon 1
        sound.clear();
        CDialogSistemaRidotto d;
        // Sleep 5 is the pause before the third sign. The job is held there (until the test has
        // paused it) and, paused, at sleep 10 of the pause, until the stop. A job that goes on
        // sleeping after the stop is ended by an exception, so that the test fails, not hangs.
        std::atomic<int> sleeps{0}, sleepsAfterStop{0}, heldAt{0};
        std::atomic<bool> pausedByTest{false};
        clock.onSleep([&](std::int64_t) {
            const std::atomic<bool>& stop = d.Worker().StopFlag();
            if (stop.load()) {
                if (++sleepsAfterStop > 1000) throw std::runtime_error("the dictation ignores the stop");
                return;
            }
            const int n = ++sleeps;
            if (n != 5 && !(paused && n == 10)) return;
            heldAt = n;
            while (!stop.load() && !(paused && n == 5 && pausedByTest.load()))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        Click(&d, "button1285");
        ASSERT_TRUE(WaitFor([&] { return heldAt.load() == 5; }));
        if (paused) {
            Click(&d, "button1286");
            pausedByTest = true;
            ASSERT_TRUE(WaitFor([&] { return heldAt.load() == 10; }));
        }
        EXPECT_EQ(sound.played().size(), 2u);
        StopAllWorkers();
        EXPECT_FALSE(d.Dictating());
        EXPECT_EQ(d.Worker().Failure(), nullptr) << "the dictation went on after the stop";
        EXPECT_EQ(sound.played().size(), 2u);
        EXPECT_EQ(Text(&d, "staticNumero"), "1");
        EXPECT_TRUE(Enabled(&d, "button1285"));
        clock.onSleep({});
    }
}

// The sign being read and its column stand out until the dictation ends.
TEST_F(Dictation, ShowsTheSignBeingRead) {
    SetCouponWithSystem({"1X2", "X21"});
    CDialogSistemaRidotto d;
    // Held in the pause after the sixth sign of the second column (sleep 24) until released.
    std::atomic<int> sleeps{0};
    std::atomic<bool> held{false}, release{false};
    clock.onSleep([&](std::int64_t) {
        if (++sleeps != 24) return;
        held = true;
        while (!release.load() && !d.Worker().StopFlag().load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    Click(&d, "button1285");
    ASSERT_TRUE(WaitFor([&] { return held.load() && d.SignBeingRead() == std::make_pair(1, 5); }));
    const QString sign = d.Cell(5, 1)->styleSheet(), column = d.Cell(0, 1)->styleSheet();
    EXPECT_FALSE(sign.isEmpty());
    EXPECT_FALSE(column.isEmpty());
    EXPECT_NE(sign, column);
    EXPECT_EQ(d.findChild<QLabel*>("column_1")->styleSheet(), column);
    for (int m = 0; m < 14; ++m) {
        EXPECT_EQ(d.Cell(m, 1)->styleSheet(), m == 5 ? sign : column) << m;
        for (int j : {0, 2, 3}) EXPECT_TRUE(d.Cell(m, j)->styleSheet().isEmpty()) << m << " " << j;
    }
    EXPECT_TRUE(d.findChild<QLabel*>("column_0")->styleSheet().isEmpty());
    if (const auto shots = ScreenshotFolder()) {
        d.resize(d.sizeHint());
        SaveScreenshot(&d, *shots, "sistema_ridotto_dettatura");
    }
    release = true;
    WaitForEnd(d);
    EXPECT_EQ(d.SignBeingRead(), std::make_pair(-1, -1));
    for (int m = 0; m < 14; ++m)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(d.Cell(m, j)->styleSheet().isEmpty()) << m << " " << j;
    EXPECT_TRUE(d.findChild<QLabel*>("column_1")->styleSheet().isEmpty());
    EXPECT_EQ(prompt.count(), 0u);
    clock.onSleep({});
}

// Without an audio output the dictation says so first, then shows the signs one by one.
TEST_F(Dictation, WithoutAudioItSaysSoAndShowsTheSigns) {
    SetCouponWithSystem({"1X2", "X21"});
    sound.setHasOutput(false);
    prompt.setDefault(platform::Answer::Ok);
    CDialogSistemaRidotto d;
    Click(&d, "button1285");
    ASSERT_EQ(prompt.count(), 1u);
    EXPECT_NE(prompt.last().text.find("dispositivo audio"), std::string::npos) << prompt.last().text;
    EXPECT_EQ(prompt.last().icon, platform::Icon::Information);
    WaitForEnd(d);
    EXPECT_EQ(Text(&d, "staticNumero"), "2");  // read to its end
}

}  // namespace

namespace {

TEST_F(ReducedSystemViewer, ASystemThatCannotBeBuiltShowsNoColumn) {
    // An N-1 reduction whose table is missing: the builder reports it, the windows show nothing.
    SetCouponWithSystem({"1X2", "X21"});
    g_currentCoupon.SetReductionChoice(-1, -1);
    g_reducedSystemTableFolder = folder / "no-tables";
    std::filesystem::create_directories(g_reducedSystemTableFolder);
    prompt.setDefault(platform::Answer::Ok);
    CDialogSistemaRidotto d;
    EXPECT_GE(prompt.count(), 1u);
    for (int m = 0; m < 14; ++m) EXPECT_EQ(d.Cell(m, 0)->text(), "");
    EXPECT_FALSE(Enabled(&d, "button1283"));
}

}  // namespace
