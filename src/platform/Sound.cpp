#include "platform/Sound.h"

#include <cstdint>
#include <cstring>

#include "platform/ReadFile.h"

namespace platform {

namespace {

std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

long wavDurationMs(const std::string& wavPath)
{
    const ReadFileHandle file = OpenRegularFile(wavPath);
    if (!file)
        return -1;
    std::FILE* in = file.get();
    const auto read = [in](unsigned char* p, std::size_t n) { return std::fread(p, 1, n, in) == n; };
    const auto skip = [in](long long n) { return ::fseeko(in, static_cast<off_t>(n), SEEK_CUR) == 0; };
    unsigned char riff[12];
    if (!read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    std::uint32_t byteRate = 0;
    // Chunks follow one another: an 8-byte header (id, size) and the data,
    // padded to an even length.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!read(head, 8))
            return -1;
        const std::uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16)
                return -1;
            unsigned char fmt[16];
            if (!read(fmt, 16))
                return -1;
            byteRate = le32(fmt + 8);
            if (byteRate == 0)
                return -1;
            if (!skip(static_cast<long long>(size) - 16 + (size & 1)))
                return -1;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (byteRate == 0)
                return -1;
            return static_cast<long>(static_cast<std::uint64_t>(size) * 1000 / byteRate);
        } else {
            if (!skip(static_cast<long long>(size) + (size & 1)))
                return -1;
        }
    }
    return -1;
}

}  // namespace platform
