// The bookmaker list files: the common groups and the SNAI and pools-coupon values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/PoolsCouponReader.h"
#include "net/SnaiReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    net::BookmakerTeams teams;
    std::vector<std::string> own;
    std::string error;
    if (net::ParseBookmakerList(text, size % 50, teams, own, error)) {
        for (const auto& l : teams.leagues)
            if (l.size() > net::kMaxListNames) __builtin_trap();
        if (own.size() != size % 50) __builtin_trap();
    }
    net::SnaiListValues snai;
    net::ParseSnaiList(text, std::string(kLeagueCount, '1'), teams, snai, error);
    net::PoolsCouponValues pools;
    net::ParsePoolsCouponList(text, teams, pools, error);
    return 0;
}
