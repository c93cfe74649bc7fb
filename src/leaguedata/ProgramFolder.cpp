#include "leaguedata/ProgramFolder.h"

#include "leaguedata/AtomicFile.h"
#include "leaguedata/LeagueFiles.h"
#include "leaguedata/LeagueTables.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <system_error>
#include <unistd.h>

#ifndef PRONOVA_DATA_INSTALL_DIR
#define PRONOVA_DATA_INSTALL_DIR "/usr/local/share/pronova"
#endif

namespace fs = std::filesystem;

namespace {
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}
}  // namespace

fs::path ProgramFolderPath() {
    if (const char* home = NonEmptyEnv("PRONOVA_HOME")) return fs::path(home);
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return fs::path(xdg) / "pronova";
    const char* home = NonEmptyEnv("HOME");
    return fs::path(home ? home : ".") / ".local" / "share" / "pronova";
}

fs::path ShippedDataFolder() {
    if (const char* d = NonEmptyEnv("PRONOVA_SHIPPED_DATA")) return fs::path(d);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return FindShippedData(ec ? fs::path() : exe, fs::path(PRONOVA_DATA_INSTALL_DIR));
}

fs::path FindShippedData(const fs::path& exe, const fs::path& installed) {
    std::error_code ec;
    auto holdsData = [&ec](const fs::path& dir) { return fs::is_regular_file(dir / "giornata.PNV", ec); };
    if (exe.empty()) return installed;
    const fs::path beside = exe.parent_path().parent_path() / "share" / "pronova";
    if (holdsData(beside)) return beside;
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (holdsData(dir / "data")) return dir / "data";
        if (holdsData(dir / "share" / "pronova")) return dir / "share" / "pronova";
    }
    return installed;
}

bool PrepareProgramFolder(const fs::path& folder, const fs::path& shipped, std::string& error) {
    std::error_code ec;
    // An empty folder (made beforehand by the user or a tool) holds none of the program's
    // files: it is filled as on a first start. A link is left alone: the folder it names
    // stays the user's.
    if (!fs::is_symlink(folder, ec) && fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) {
        fs::remove(folder, ec);
    }
    if (fs::exists(folder, ec)) {
        if (fs::is_directory(folder, ec)) return true;
        error = "'" + folder.string() + "' non e' una cartella.";
        return false;
    }
    // Seed a sibling first and rename it into place, so an interrupted first start never
    // leaves a half-seeded folder that would be taken for a complete one.
    fs::path staging = folder;
    staging += ".seed-" + std::to_string(::getpid());
    fs::remove_all(staging, ec);
    if (!fs::create_directories(staging, ec)) {
        error = "Impossibile creare la cartella '" + folder.string() + "'.";
        return false;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(shipped, ec)) {
        if (!e.is_regular_file()) continue;
        fs::copy_file(e.path(), staging / e.path().filename(), ec);
        if (ec) break;
    }
    if (!ec) fs::rename(staging, folder, ec);
    if (ec) {
        fs::remove_all(staging, ec);
        error = "Impossibile preparare la cartella '" + folder.string() + "' con i dati di Pronova.";
        return false;
    }
    return true;
}

fs::path KeepDamagedFile(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return {};
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".danneggiato") : ".danneggiato" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
        fs::rename(file, aside, ec);
        return ec ? fs::path() : aside;
    }
    return {};
}

bool RestoreShippedLeague(const fs::path& folder, const fs::path& shipped, int league,
                          std::vector<fs::path>& keptAs) {
    keptAs.clear();
    if (!IsValidLeague(league)) return false;
    const std::array<const char*, 2> names = {g_teamFileNames[league], g_matchFileNames[league]};
    std::array<std::string, 2> bytes;
    if (!ReadWholeFile(shipped / names[0], bytes[0], MaxTeamFileBytes(league)) ||
        !ReadWholeFile(shipped / names[1], bytes[1], MaxMatchFileBytes())) {
        return false;
    }
    std::vector<std::pair<fs::path, fs::path>> moved;  // (file, where it was kept)
    const auto putBack = [&] {
        std::error_code ec;
        for (const auto& [file, aside] : moved) fs::rename(aside, file, ec);
        keptAs.clear();
    };
    for (const char* name : names) {
        const fs::path file = folder / name;
        std::error_code ec;
        if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) continue;
        const fs::path aside = KeepDamagedFile(file);
        if (aside.empty()) {
            putBack();
            return false;
        }
        moved.emplace_back(file, aside);
        keptAs.push_back(aside);
    }
    AtomicFileGroup group;
    if (!group.Stage(folder / names[0], bytes[0]) || !group.Stage(folder / names[1], bytes[1]) || !group.Commit()) {
        // A group whose record is in place will still replace both files: the damaged ones stay
        // where they were kept.
        if (!group.Decided()) putBack();
        return false;
    }
    return true;
}
