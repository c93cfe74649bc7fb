#pragma once
// WAV playback with Qt Multimedia (QSoundEffect on the user-interface
// thread). A synchronous play from a worker waits for the end of the sound;
// from the user-interface thread it runs a local event loop meanwhile.

#include <memory>

#include "platform/Sound.h"

namespace platform {

class QtSound : public Sound {
public:
    bool play(const std::string& wavPath, PlayMode mode) override;
    bool hasOutput() override;
};

// QtSound when the machine has an audio output, else a silent player.
std::unique_ptr<Sound> makeSound();

}  // namespace platform
