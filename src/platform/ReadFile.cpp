#include "platform/ReadFile.h"

#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ReadFileHandle OpenRegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once; the type is then checked
    // on the open descriptor, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    return ReadFileHandle(f);
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes) {
    out.clear();
    const ReadFileHandle f = OpenRegularFile(path);
    if (!f) return false;
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return false;
    try {
        out.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
            // The file may grow while it is read.
            if (n > maxBytes - out.size()) {
                out.clear();
                return false;
            }
            out.append(buf, n);
        }
    } catch (const std::exception&) {  // too little memory
        out = std::string();
        return false;
    }
    if (std::ferror(f.get())) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace platform
