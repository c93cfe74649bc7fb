#include "leaguedata/ArchiveStream.h"

#include "leaguedata/AtomicFile.h"

#include <cstring>
#include <fstream>

ArchiveStream::ArchiveStream() : mode_(Mode::Store) {}

ArchiveStream::ArchiveStream(std::vector<std::uint8_t> bytes)
    : mode_(Mode::Load), bytes_(std::move(bytes)) {}

ArchiveStream ArchiveStream::OpenForLoading(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, maxBytes)) {
        throw ArchiveException("cannot read " + path.string());
    }
    return ArchiveStream(std::move(bytes));
}

void ArchiveStream::SaveTo(const std::filesystem::path& path) const {
    RequireMode(Mode::Store);
    if (!WriteFileAtomically(path, bytes_)) {
        throw ArchiveException("cannot write " + path.string());
    }
}

void ArchiveStream::RequireMode(Mode m) const {
    if (mode_ != m) {
        throw ArchiveException(m == Mode::Load ? "archive is not loading" : "archive is not storing");
    }
}

void ArchiveStream::WriteBytes(std::span<const std::uint8_t> data) {
    RequireMode(Mode::Store);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ArchiveStream::ReadBytes(std::span<std::uint8_t> out) {
    RequireMode(Mode::Load);
    if (out.size() > Remaining()) {
        pos_ = bytes_.size();
        throw ArchiveException("read past the end of the archive");
    }
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + pos_, out.size());
    pos_ += out.size();
}

void ArchiveStream::WriteString(const std::string& s) {
    const std::size_t n = s.size();
    if (n < 0xFF) {
        Write<std::uint8_t>(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        Write<std::uint8_t>(0xFF);
        Write<std::uint16_t>(static_cast<std::uint16_t>(n));
    } else {
        if (n > 0xFFFFFFFFu) throw ArchiveException("string too long for the archive");
        Write<std::uint8_t>(0xFF);
        Write<std::uint16_t>(0xFFFF);
        Write<std::uint32_t>(static_cast<std::uint32_t>(n));
    }
    WriteBytes({reinterpret_cast<const std::uint8_t*>(s.data()), n});
}

std::string ArchiveStream::ReadString(std::size_t maxLength) {
    std::size_t n = Read<std::uint8_t>();
    if (n == 0xFF) {
        n = Read<std::uint16_t>();
        if (n == 0xFFFF) n = Read<std::uint32_t>();
    }
    if (n > maxLength || n > Remaining()) {
        throw ArchiveException("bad string length in the archive");
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}
