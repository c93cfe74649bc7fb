#pragma once
// WAV playback.

#include <string>

namespace platform {

enum class PlayMode { Async, Sync };

class Sound {
public:
    virtual ~Sound() = default;
    // Plays a WAV file. Sync returns when the sound has ended (callable from a
    // worker thread); Async returns at once. A missing or unreadable file plays
    // nothing and returns false.
    virtual bool play(const std::string& wavPath, PlayMode mode) = 0;
    // Whether an audio output can be opened, i.e. whether play() is heard at all.
    virtual bool hasOutput() = 0;
};

// The playing time of a PCM WAV file in milliseconds, read from its header;
// -1 when the file is missing or is not a readable WAV file.
long wavDurationMs(const std::string& wavPath);

}  // namespace platform
