#pragma once
// Opening a file to read it. Every reader of the program opens its files here: only regular
// files are opened, so that a FIFO, a device or a folder in the place of a data file is
// refused at once (as a file that cannot be read) instead of blocking the program in open().

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using ReadFileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading in binary mode; null when it is missing, cannot be opened, or is
// not a regular file (symbolic links are followed). Never blocks.
ReadFileHandle OpenRegularFile(const std::filesystem::path& path);

// The whole file into `out` (replaced); false, with `out` cleared, on any of the failures
// above, a read error, a file longer than `maxBytes` (refused before it is read) or too
// little memory.
bool ReadRegularFile(const std::filesystem::path& path, std::string& out,
                     std::uintmax_t maxBytes = UINTMAX_MAX);

}  // namespace platform
