#pragma once
// The dictation of one paper coupon of the reduced system: its columns are read aloud, one
// sign group at a time, with the voice files of the program's folder. It runs in a worker
// thread of the viewer; the viewer pauses it through its flag and stops it through the worker's
// stop flag, and it
// reports each sign through a callback (the viewer turns that into a queued signal: the
// dictation never touches a window).

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace platform {
class Clock;
class Sound;
}  // namespace platform

class Schedina;

class Dettatura {
public:
    // The sign codes of the columns to read: column i of the coupon, match m.
    using Columns = std::vector<std::array<int, 14>>;

    // The columns of paper coupon k (1-based) with `perCoupon` columns each, as far as the
    // system has them (`columnCount` columns in all).
    static Columns CouponColumns(const Schedina& coupon, int k, int perCoupon,
                                 std::int32_t columnCount);

    // `speed` gives the pause between signs (1..10, in tenths of a second), read before each
    // wait so a change applies to the next sign.
    Dettatura(Columns columns, std::function<int()> speed, platform::Clock& clock,
              platform::Sound& sound, std::filesystem::path folder = {});

    // Reads the columns: before each column 500 ms, before each sign the speed's pause;
    // while paused it waits in steps of the pause, looking at the stop flag after each. The
    // sign is then played to its end (nothing for a code without a voice file). `onSign`
    // (column, match) is called before each sign is played. True when every column was
    // read, false when `stop` (the stop flag of the worker that runs the dictation) was
    // raised.
    bool Run(const std::atomic<bool>& stop, const std::function<void(int, int)>& onSign = {});

    // Thread-safe: pause and resume.
    void SetPaused(bool paused) { paused_.store(paused); }
    bool Paused() const { return paused_.load(); }

private:
    int Pause() const;

    Columns columns_;
    std::function<int()> speed_;
    platform::Clock& clock_;
    platform::Sound& sound_;
    std::filesystem::path folder_;
    std::atomic<bool> paused_{false};
};
