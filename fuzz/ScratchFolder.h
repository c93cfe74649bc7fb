#pragma once
// A private folder for the fuzz targets that read a file through its real loader: made once per
// process under the system's temporary folder, removed at exit.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

inline const std::filesystem::path& ScratchFolder()
{
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("pnv_fuzz_" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes `bytes` as the file `name` of the scratch folder and gives its path.
inline std::filesystem::path WriteScratchFile(const std::string& name, std::string_view bytes)
{
    const std::filesystem::path p = ScratchFolder() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

}  // namespace fuzzing
