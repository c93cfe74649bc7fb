#include "leaguedata/AtomicFile.h"

#include "platform/ReadFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<FileWriter> g_fileWriter{&WriteAndSyncFile};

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
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(twin, ec))) continue;
        if (std::filesystem::remove(twin, ec)) ++removed;
    }
    return removed;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    return platform::ReadRegularFile(path, out);
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    std::string s;
    if (!ReadWholeFile(path, s)) return false;
    out.assign(s.begin(), s.end());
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
    std::error_code ec;
    for (const Staged& s : staged_) std::filesystem::remove(s.temporary, ec);
}

bool AtomicFileGroup::Stage(const std::filesystem::path& path, std::string_view bytes) {
    Staged s{path, TemporaryTwin(path)};
    if (!g_fileWriter.load()(s.temporary, bytes)) {
        std::error_code ec;
        std::filesystem::remove(s.temporary, ec);
        return false;
    }
    staged_.push_back(std::move(s));
    return true;
}

bool AtomicFileGroup::Commit() {
    bool ok = true;
    std::error_code ec;
    for (const Staged& s : staged_) {
        std::filesystem::rename(s.temporary, s.target, ec);
        if (ec) {
            ok = false;
            std::filesystem::remove(s.temporary, ec);
        }
    }
    staged_.clear();
    return ok;
}
