// A bookmaker's folder of exported weeks as the strategy search loads it. The input holds the
// index "Settimane.txt" and then the week files, separated by zero bytes; the week files are
// written under the first names of the index (then under fixed names) into a scratch folder of
// this process. The loaded table keeps the table limits, no empty week and only the events of
// the leagues in the mask.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "leaguedata/LeagueTables.h"
#include "strategies/ArchivioSettimane.h"

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("pnv_fuzz_weeks_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

void Write(const std::filesystem::path& path, std::string_view bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the league mask and the start date.
    const std::uint8_t pick = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t zero = rest.find('\0');
        parts.push_back(rest.substr(0, zero));
        if (zero == std::string_view::npos) break;
        rest.remove_prefix(zero + 1);
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(entry.path(), ec);
    Write(Folder() / kIndexFileName, parts[0]);
    std::vector<std::string> names;
    if (const auto index = ListedWeeks(parts[0])) names = *index;
    static const char* const kFixed[] = {"050104", "120104", "190104", "260104"};
    for (std::size_t i = 1; i < parts.size() && i <= 8; ++i) {
        const std::string name = i - 1 < names.size() ? names[i - 1] : kFixed[(i - 1) % 4];
        Write(Folder() / (name + ".txt"), parts[i]);
    }
    std::string mask(kLeagueCount, '1');
    if (pick & 1) {
        for (int l = 0; l < kLeagueCount; ++l) mask[static_cast<std::size_t>(l)] = (l * 7 + pick) % 3 ? '1' : '0';
    }
    const int day = 1 + pick % 28, month = 1 + (pick >> 3) % 12;
    ArchivioSettimane table;
    LoadExportedWeeks(table, Folder(), day, month, 2000 + (pick >> 5), mask);
    if (table.WeekCount() > kMaxArchivedWeeks) __builtin_trap();
    for (const SettimanaEsportata& w : table.weeks) {
        if (w.events.empty() || w.events.size() > static_cast<std::size_t>(kMaxWeekEvents)) __builtin_trap();
        for (const EventoSettimanale& e : w.events) {
            if (e.league < 0 || e.league >= kLeagueCount || mask[static_cast<std::size_t>(e.league)] == '0')
                __builtin_trap();
        }
    }
    return 0;
}
