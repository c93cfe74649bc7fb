#pragma once
// A Sound for tests: plays nothing and records what was asked.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace platform::testing {

struct PlayedSound {
    std::string path;
    PlayMode mode;
    bool operator==(const PlayedSound&) const = default;
};

class SilentSound : public Sound {
public:
    // Returns whether the file exists, as the real player would.
    bool play(const std::string& wavPath, PlayMode mode) override;
    // As a machine with an audio output, unless set otherwise.
    bool hasOutput() override { return hasOutput_.load(); }
    void setHasOutput(bool has) { hasOutput_.store(has); }
    std::vector<PlayedSound> played() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<PlayedSound> played_;
    std::atomic<bool> hasOutput_{true};
};

}  // namespace platform::testing
