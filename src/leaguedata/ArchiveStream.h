#pragma once
// The byte encoding of every archive file of the program ("Cfg.PNV", "Strategie.PNV",
// "Pos.PNV", the play archive, the yield files): little-endian values at their declared width,
// no padding, no tags; strings with a length prefix (one byte below 255; else 0xFF and a 16-bit
// length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length), bytes without terminator.
//
// An archive is either loading (reads from a byte buffer, usually a whole file) or storing
// (appends to a byte buffer that the caller then writes to disk atomically). Reading past the
// end, a string longer than the remaining bytes, or a failed file operation throws
// ArchiveException; the callers catch it and report the failure in their own words.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

class ArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArchiveStream {
public:
    enum class Mode { Load, Store };

    // A storing archive over an empty buffer.
    ArchiveStream();
    // A loading archive over the given bytes.
    explicit ArchiveStream(std::vector<std::uint8_t> bytes);

    // Opens a whole file for loading; throws ArchiveException when it cannot be read.
    // (A file longer than `maxBytes` is refused before it is read.)
    static ArchiveStream OpenForLoading(const std::filesystem::path& path,
                                        std::uintmax_t maxBytes = std::uintmax_t{256} << 20);

    bool IsLoading() const { return mode_ == Mode::Load; }
    bool IsStoring() const { return mode_ == Mode::Store; }

    // Storing: the bytes written so far. Loading: the whole input.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Storing: writes the bytes to `path` through a temporary file and a rename.
    // Throws ArchiveException on failure; the previous file is then left as it was.
    void SaveTo(const std::filesystem::path& path) const;

    // Loading position and what is left.
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // Arithmetic values at their own width (bool and char are one byte).
    template <typename T>
        requires std::is_arithmetic_v<T>
    void Write(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            WriteRaw<std::uint8_t>(v ? 1 : 0);
        } else {
            WriteRaw<T>(v);
        }
    }
    template <typename T>
        requires std::is_arithmetic_v<T>
    T Read() {
        if constexpr (std::is_same_v<T, bool>) {
            return ReadRaw<std::uint8_t>() != 0;
        } else {
            return ReadRaw<T>();
        }
    }
    template <typename T>
        requires std::is_arithmetic_v<T>
    void Read(T& v) { v = Read<T>(); }

    // Reads into or writes from `v` depending on the mode: one Serialize method serves both.
    template <typename T>
        requires std::is_arithmetic_v<T>
    ArchiveStream& io(T& v) {
        if (IsLoading()) v = Read<T>(); else Write<T>(v);
        return *this;
    }
    ArchiveStream& io(std::string& s) {
        if (IsLoading()) s = ReadString(); else WriteString(s);
        return *this;
    }

    void WriteString(const std::string& s);
    // Reads a length-prefixed string; `maxLength` refuses absurd lengths (ArchiveException).
    std::string ReadString(std::size_t maxLength = SIZE_MAX);

    void WriteBytes(std::span<const std::uint8_t> data);
    void ReadBytes(std::span<std::uint8_t> out);

private:
    template <typename T>
    void WriteRaw(T v) {
        std::uint8_t b[sizeof(T)];
        if constexpr (std::is_floating_point_v<T>) {
            using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            U u;
            static_assert(sizeof(U) == sizeof(T));
            __builtin_memcpy(&u, &v, sizeof u);
            for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
        } else {
            using U = std::make_unsigned_t<T>;
            U u = static_cast<U>(v);
            for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
        }
        WriteBytes(b);
    }
    template <typename T>
    T ReadRaw() {
        std::uint8_t b[sizeof(T)];
        ReadBytes(b);
        if constexpr (std::is_floating_point_v<T>) {
            using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            U u = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(b[i]) << (8 * i);
            T v;
            __builtin_memcpy(&v, &u, sizeof v);
            return v;
        } else {
            using U = std::make_unsigned_t<T>;
            U u = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
            return static_cast<T>(u);
        }
    }
    void RequireMode(Mode m) const;

    Mode mode_;
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};
