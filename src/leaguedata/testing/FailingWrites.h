#pragma once
// For tests: a file writer that fails the n-th following write (1-based) as if the disk were
// full, installed through SetFileWriter. Header only; linked into no program.

#include <atomic>

#include "leaguedata/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

// The writing of one file without flushing it to disk: what a test sees is the same, and a
// save of many files does not wait for the disk.
inline bool WriteWithoutSyncForTesting(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}

namespace failing_writes_detail {
inline std::atomic<int> countdown{0};
inline bool Write(const std::filesystem::path& path, std::string_view bytes) {
    if (countdown.load() > 0 && --countdown == 0) return false;
    return WriteWithoutSyncForTesting(path, bytes);
}
}  // namespace failing_writes_detail

// n > 0: the n-th following write fails, the others are written; 0 puts the disk's writer back.
inline void SetFailingWriteForTesting(int nth) {
    failing_writes_detail::countdown = nth;
    SetFileWriter(nth > 0 ? &failing_writes_detail::Write : nullptr);
}
