#include "leaguedata/AtomicFile.h"

#include "platform/ReadFile.h"

#include <atomic>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<FileWriter> g_fileWriter{&WriteAndSyncFile};
std::atomic<CommitObserver> g_commitObserver{nullptr};

constexpr std::string_view kRecordHead = "PRONOVA COMMIT\n";
constexpr std::string_view kRecordEnd = "END\n";
constexpr std::uintmax_t kMaxRecordBytes = 64 * 1024;

// The folders where a group of this run stopped with its record in place (a rename failed). The
// next group there finishes it first: otherwise its own twins, of the same names, would replace
// the ones that record still has to put in place.
std::mutex g_unfinishedMutex;
std::vector<std::filesystem::path> g_unfinishedFolders;

void RememberUnfinished(const std::filesystem::path& folder) {
    const std::lock_guard lock(g_unfinishedMutex);
    if (std::find(g_unfinishedFolders.begin(), g_unfinishedFolders.end(), folder) == g_unfinishedFolders.end())
        g_unfinishedFolders.push_back(folder);
}

// False when `folder` holds such a group and its renames fail again.
bool FinishUnfinished(const std::filesystem::path& folder) {
    const std::lock_guard lock(g_unfinishedMutex);
    const auto it = std::find(g_unfinishedFolders.begin(), g_unfinishedFolders.end(), folder);
    if (it == g_unfinishedFolders.end()) return true;
    if (FinishInterruptedCommit(folder) < 0) return false;
    g_unfinishedFolders.erase(it);
    return true;
}

void Observe(int step) {
    if (const CommitObserver o = g_commitObserver.load()) o(step);
}

// Flushes a folder's entries (the renames and removals in it) to disk.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A name a record may hold: one file of the record's own folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The names of a whole record; nothing when it is damaged.
std::optional<std::vector<std::string>> ParseRecord(std::string_view text) {
    if (text.substr(0, kRecordHead.size()) != kRecordHead || text.size() < kRecordHead.size() + kRecordEnd.size() ||
        text.substr(text.size() - kRecordEnd.size()) != kRecordEnd) {
        return std::nullopt;
    }
    text = text.substr(kRecordHead.size(), text.size() - kRecordHead.size() - kRecordEnd.size());
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view name = text.substr(0, end);
        if (!IsPlainName(name)) return std::nullopt;
        names.emplace_back(name);
        text.remove_prefix(end + 1);
    }
    return names;
}

bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec));
}

}  // namespace

bool WriteAndSyncFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

FileWriter SetFileWriter(FileWriter writer) {
    return g_fileWriter.exchange(writer ? writer : &WriteAndSyncFile);
}

std::filesystem::path TemporaryTwin(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    int removed = 0;
    for (const std::string& name : names) {
        const std::filesystem::path twin = TemporaryTwin(folder / name);
        std::error_code ec;
        if (IsRegularFile(twin) && std::filesystem::remove(twin, ec)) ++removed;
    }
    return removed;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, bool (*isSavedFile)(std::string_view name)) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view kSuffix = ".tmp";
        if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        const std::string saved = name.substr(0, name.size() - kSuffix.size());
        if (isSavedFile(saved)) names.push_back(saved);
    }
    return RemoveStaleTemporaries(folder, names);
}

void SetCommitObserver(CommitObserver observer) { g_commitObserver = observer; }

int FinishInterruptedCommit(const std::filesystem::path& folder) {
    const std::filesystem::path record = folder / kCommitRecordName;
    std::error_code ec;
    // A record that never reached its place: its group is undone with the other twins.
    std::filesystem::remove(TemporaryTwin(record), ec);
    if (!IsRegularFile(record)) return 0;
    std::string text;
    int finished = 0;
    if (ReadWholeFile(record, text, kMaxRecordBytes)) {
        if (const auto names = ParseRecord(text)) {
            for (const std::string& name : *names) {
                // A twin already renamed is gone; its file is the new one.
                const std::filesystem::path twin = TemporaryTwin(folder / name);
                if (!IsRegularFile(twin)) continue;
                std::filesystem::rename(twin, folder / name, ec);
                if (ec) return -1;  // the record and the twins stay: the next start tries again
                ++finished;
            }
            SyncFolder(folder);
        }
    }
    std::filesystem::remove(record, ec);
    SyncFolder(folder);
    return finished;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes) {
    return platform::ReadRegularFile(path, out, maxBytes);
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::uintmax_t maxBytes) {
    std::string s;
    if (!ReadWholeFile(path, s, maxBytes)) return false;
    try {
        out.assign(s.begin(), s.end());
    } catch (const std::exception&) {  // too little memory
        out = std::vector<std::uint8_t>();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFileGroup group;
    return group.Stage(path, bytes) && group.Commit();
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

AtomicFileGroup::~AtomicFileGroup() {
    if (keepTwins_) return;
    std::error_code ec;
    for (const Staged& s : staged_) std::filesystem::remove(s.temporary, ec);
}

bool AtomicFileGroup::Stage(const std::filesystem::path& path, std::string_view bytes) {
    Staged s{path, TemporaryTwin(path)};
    failed_ = path;
    if (!staged_.empty() && path.parent_path() != staged_.front().target.parent_path()) return false;
    if (staged_.empty() && !FinishUnfinished(path.parent_path())) {
        failed_ = path.parent_path() / kCommitRecordName;
        return false;
    }
    if (!g_fileWriter.load()(s.temporary, bytes)) {
        std::error_code ec;
        std::filesystem::remove(s.temporary, ec);
        return false;
    }
    failed_.clear();
    staged_.push_back(std::move(s));
    return true;
}

bool AtomicFileGroup::RenameAll() {
    bool ok = true;
    int step = 2;
    for (const Staged& s : staged_) {
        Observe(step++);
        std::error_code ec;
        std::filesystem::rename(s.temporary, s.target, ec);
        if (ec) {
            ok = false;
            if (failed_.empty()) failed_ = s.target;
        }
    }
    return ok;
}

bool AtomicFileGroup::Commit() {
    failed_.clear();
    if (staged_.empty()) return true;
    const std::size_t n = staged_.size();
    if (n == 1) {
        // One rename is whole or not done: no record needed. A twin left by a failed rename
        // goes with the destructor.
        if (!RenameAll()) return false;
        staged_.clear();
        return true;
    }
    const std::filesystem::path folder = staged_.front().target.parent_path();
    const std::filesystem::path record = folder / kCommitRecordName;
    std::string text(kRecordHead);
    for (const Staged& s : staged_) text += s.target.filename().string() + "\n";
    text += kRecordEnd;
    Observe(0);
    std::error_code ec;
    if (!g_fileWriter.load()(TemporaryTwin(record), text)) {
        std::filesystem::remove(TemporaryTwin(record), ec);
        failed_ = record;
        return false;  // the destructor removes the twins: every previous file stays
    }
    Observe(1);
    std::filesystem::rename(TemporaryTwin(record), record, ec);
    if (ec || !SyncFolder(folder)) {
        // Not known to be on disk: undo, so that a crash now cannot finish half a group.
        std::filesystem::remove(record, ec);
        std::filesystem::remove(TemporaryTwin(record), ec);
        failed_ = record;
        return false;
    }
    // From here on the group is decided: a crash leaves the record, and the next start
    // finishes the renames.
    keepTwins_ = true;
    const bool renamed = RenameAll();
    Observe(2 + static_cast<int>(n));
    SyncFolder(folder);
    if (!renamed) {  // the record stays for the next start, or the next group here
        RememberUnfinished(folder);
        return false;
    }
    Observe(3 + static_cast<int>(n));
    std::filesystem::remove(record, ec);
    SyncFolder(folder);
    Observe(4 + static_cast<int>(n));
    staged_.clear();
    keepTwins_ = false;
    return true;
}
