#include "pools/Dettatura.h"

#include "platform/Clock.h"
#include "platform/Sound.h"
#include "pools/Schedina.h"

#include <algorithm>
#include <string>

Dettatura::Columns Dettatura::CouponColumns(const Schedina& coupon, int k, int perCoupon,
                                            std::int32_t columnCount) {
    Columns columns;
    if (k < 1 || perCoupon < 1) return columns;
    for (int i = 0; i < perCoupon; ++i) {
        if (static_cast<long long>(k - 1) * perCoupon + i >= columnCount) break;
        std::array<int, 14> codes{};
        for (int m = 0; m < 14; ++m) codes[m] = coupon.GetColumnSign(k - 1, m, i);
        columns.push_back(codes);
    }
    return columns;
}

Dettatura::Dettatura(Columns columns, std::function<int()> speed, platform::Clock& clock,
                     platform::Sound& sound, std::filesystem::path folder)
    : columns_(std::move(columns)), speed_(std::move(speed)), clock_(clock), sound_(sound),
      folder_(std::move(folder)) {}

int Dettatura::Pause() const {
    const int position = speed_ ? speed_() : 5;
    return std::clamp(position, 1, 10) * 100;
}

bool Dettatura::Run(const std::atomic<bool>& stop, const std::function<void(int, int)>& onSign) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        clock_.sleepFor(500);
        for (int m = 0; m < 14; ++m) {
            clock_.sleepFor(Pause());
            if (stop.load()) return false;
            while (paused_.load()) {
                clock_.sleepFor(Pause());
                if (stop.load()) return false;
            }
            if (onSign) onSign(static_cast<int>(i), m);
            const std::string file = SignCodeSoundFile(columns_[i][m]);
            if (!file.empty()) sound_.play((folder_ / file).string(), platform::PlayMode::Sync);
        }
    }
    return true;
}
