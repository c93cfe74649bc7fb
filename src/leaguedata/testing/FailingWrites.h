#pragma once
// For tests: a file writer that fails the n-th following write (1-based) as if the disk were
// full, installed through SetFileWriter. Header only; linked into no program.

#include <atomic>

#include "leaguedata/AtomicFile.h"

namespace failing_writes_detail {
inline std::atomic<int> countdown{0};
inline bool Write(const std::filesystem::path& path, std::string_view bytes) {
    if (countdown.load() > 0 && --countdown == 0) return false;
    return WriteAndSyncFile(path, bytes);
}
}  // namespace failing_writes_detail

// n > 0: the n-th following write fails, the others are written; 0 puts the disk's writer back.
inline void SetFailingWriteForTesting(int nth) {
    failing_writes_detail::countdown = nth;
    SetFileWriter(nth > 0 ? &failing_writes_detail::Write : nullptr);
}
