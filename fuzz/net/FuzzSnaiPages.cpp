// The SNAI schedule and league pages, read with the values of a fixed list file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/SnaiReader.h"

namespace {

std::string ListFile()
{
    std::string s = "2\nMilan\nInter\n";
    for (int l = 1; l < kLeagueCount; ++l) s += "0\n";
    s += "http://127.0.0.1:9\n/p.htm\nhref=\"/lista/\n6\n-4\nA1234\n-4\nB55\n2\nC\n";
    for (int l = 3; l < kLeagueCount; ++l) s += std::to_string(l - 10) + "\nK" + std::to_string(l) + "\n";
    return s + "name=\"ev_\n1X2\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string list = ListFile();
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    net::BookmakerTeams teams;
    net::SnaiListValues values;
    std::string error;
    if (!net::ParseSnaiList(list, std::string(kLeagueCount, '1'), teams, values, error)) __builtin_trap();
    if (size > 0) values.linkOffset = static_cast<int>(data[0] % 32) - 16;
    std::vector<std::string> log;
    net::ReadSnaiSchedule(page, values, log);
    const auto ids = net::ReadSnaiLeaguePage(page, values.formIdMarker);
    if (ids.size() > net::kMaxSnaiEventIds) __builtin_trap();
    return 0;
}
