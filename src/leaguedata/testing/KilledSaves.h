#pragma once
// For tests: a save run in a child process that is killed (SIGKILL, no clean-up of any kind)
// at a chosen point, as a crash or a power cut would stop the program. Header only; linked
// into no program. The test process must not run other threads while it forks.

#include <atomic>
#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/FailingWrites.h"

namespace killed_saves_detail {
inline std::atomic<int> killAtStep{-1};
inline std::atomic<int> killAtWrite{0};
inline void Observer(int step) {
    if (step == killAtStep.load()) ::raise(SIGKILL);
}
inline bool Writer(const std::filesystem::path& path, std::string_view bytes) {
    const bool written = WriteWithoutSyncForTesting(path, bytes);
    if (killAtWrite.load() > 0 && --killAtWrite == 0) ::raise(SIGKILL);
    return written;
}

// Runs `save` in a child; true when the child was killed (it reached the point), false when
// it ended by itself.
inline bool RunInChild(const std::function<void()>& save, int step, int write) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        killAtStep = step;
        killAtWrite = write;
        SetCommitObserver(&Observer);
        SetFileWriter(&Writer);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
}  // namespace killed_saves_detail

// Runs `save` in a child process killed just before commit step `step` (see SetCommitObserver).
inline bool SaveKilledAtCommitStep(const std::function<void()>& save, int step) {
    return killed_saves_detail::RunInChild(save, step, 0);
}

// Runs `save` in a child process killed just after its n-th file write (1-based).
inline bool SaveKilledAtWrite(const std::function<void()>& save, int nth) {
    return killed_saves_detail::RunInChild(save, -1, nth);
}
