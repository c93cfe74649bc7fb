#pragma once
// Whole-file reading and crash-safe writing. Every data file of the program is written
// through a temporary file in the same folder, flushed to disk and renamed into place, so a
// failed save never leaves a half-written file behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Longest file a reader takes when its format sets no tighter bound: beyond any file the
// program writes.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{256} << 20;

// The whole file; false when it is missing, unreadable, not a regular file (a FIFO or a
// device is refused without blocking: platform/ReadFile.h) or longer than `maxBytes` (refused
// before anything is read).
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                   std::uintmax_t maxBytes = kMaxDataFileBytes);
bool ReadWholeFile(const std::filesystem::path& path, std::string& out,
                   std::uintmax_t maxBytes = kMaxDataFileBytes);

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// One transaction over a group of files of one folder. Every file is first written to its
// temporary twin and flushed to disk (Stage). Commit then writes a commit record naming the
// files (itself flushed and renamed into place, so it is either whole or absent), renames
// every twin into place, flushes the folder and removes the record. A program killed before
// the record is in place leaves every previous file (the twins are removed at the next start);
// killed after it, the next start finishes the renames (FinishInterruptedCommit). A group of
// one file needs no record: one rename cannot be split.
class AtomicFileGroup {
public:
    AtomicFileGroup() = default;
    AtomicFileGroup(const AtomicFileGroup&) = delete;
    AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;
    ~AtomicFileGroup();  // removes the twins of a group that was not committed

    // Writes the temporary twin of `path`; false when it cannot be written (FailedFile() then
    // names `path`), or when `path` is not in the folder of the files staged before. The first
    // file of a group first finishes a group of this run that stopped in that folder with its
    // record in place; false when its renames fail again (FailedFile() names the record).
    bool Stage(const std::filesystem::path& path, std::string_view bytes);
    // Puts every staged file in place; false when the record cannot be written (nothing has
    // changed then) or a rename fails (the record stays, and the next group in that folder or
    // the next start finishes it).
    bool Commit();
    // The file a failed Stage or Commit was about; empty while nothing failed.
    const std::filesystem::path& FailedFile() const { return failed_; }
    // After a failed Commit: true when its record was in place, so the group will still be put
    // in place whole (by the next group in the folder or the next start) and nothing of it may
    // be undone; false when nothing has changed.
    bool Decided() const { return keepTwins_; }

private:
    struct Staged {
        std::filesystem::path target;
        std::filesystem::path temporary;
    };
    bool RenameAll();
    std::vector<Staged> staged_;
    std::filesystem::path failed_;
    bool keepTwins_ = false;  // a record names them: the next start needs them
};

// The commit record of a group of files, beside them.
inline constexpr const char* kCommitRecordName = "Pronova.commit";

// Run at start-up, while no save can be under way: when `folder` holds a commit record, the
// renames it names are finished and the record removed; a damaged record is removed without
// renaming anything. Returns how many files were put in place, or -1 when a rename failed:
// the record and the temporary twins then stay (RemoveStaleTemporaries must not run).
int FinishInterruptedCommit(const std::filesystem::path& folder);

// The steps of Commit, for tests that stop the program at each of them: `observer` is called
// before each step with its number (0: the record is written; 1: the record is put in place;
// 2 to 1 + n: the n renames; 2 + n: the folder is flushed; 3 + n: the record is removed;
// 4 + n: done). nullptr removes it.
using CommitObserver = void (*)(int step);
void SetCommitObserver(CommitObserver observer);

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
// Returns how many were removed. Run at start-up after FinishInterruptedCommit.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names);
// The same for the files whose names `isSavedFile` accepts (a folder of files named by the user).
int RemoveStaleTemporaries(const std::filesystem::path& folder, bool (*isSavedFile)(std::string_view name));
