// The pools-coupon schedule page: the choice of the coupon link and the file name made of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/PoolsCouponReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    platform::LocalDateTime today;
    today.year = 2004;
    today.month = 3;
    today.day = 8;
    const std::string link = net::ChooseCouponLink(net::PrepareCouponSchedule(page), "/schedina", today);
    const std::string file = net::SafePageFileName(link);
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file.find("..") != std::string::npos || file.front() == '.')
        __builtin_trap();
    return 0;
}
