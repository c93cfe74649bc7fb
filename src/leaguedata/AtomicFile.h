#pragma once
// Whole-file reading and crash-safe writing. Every data file of the program is written
// through a temporary file in the same folder, flushed to disk and renamed into place, so a
// failed save never leaves a half-written file behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The whole file; false when it is missing, unreadable or not a regular file (a FIFO or a
// device is refused without blocking: platform/ReadFile.h).
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out);
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Two-phase writing of a group of files: every file is first written to its temporary twin;
// only when all of them are on disk are they renamed into place. A failure before the renames
// leaves every previous file untouched.
class AtomicFileGroup {
public:
    AtomicFileGroup() = default;
    AtomicFileGroup(const AtomicFileGroup&) = delete;
    AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;
    ~AtomicFileGroup();  // removes temporaries that were not committed

    // Writes the temporary file of `path`; false when it cannot be written.
    bool Stage(const std::filesystem::path& path, std::string_view bytes);
    // Renames every staged file into place; false when a rename fails.
    bool Commit();

private:
    struct Staged {
        std::filesystem::path target;
        std::filesystem::path temporary;
    };
    std::vector<Staged> staged_;
};

// The writing of one file: `bytes` to `path` (created or truncated), flushed to disk; false
// when any step fails. Every write above goes through the installed writer.
using FileWriter = bool (*)(const std::filesystem::path& path, std::string_view bytes);
// The writer of the system calls (the one installed at start).
bool WriteAndSyncFile(const std::filesystem::path& path, std::string_view bytes);
// Installs `writer` (nullptr: WriteAndSyncFile again) and returns the one it replaces; for a
// file system other than the disk's, such as one that fails.
FileWriter SetFileWriter(FileWriter writer);
// The temporary twin a save writes before renaming it into place: "<name>.tmp" beside it.
std::filesystem::path TemporaryTwin(const std::filesystem::path& path);
// Removes from `folder` the temporary twins of the files `names` that a save cut short (the
// program killed half way) left behind: only regular files named exactly "<name>.tmp".
// Returns how many were removed. Run at start-up, while no save can be under way.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names);
