// "news8050.txt" of the data-update server.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/DataUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto items = net::ReadNews(text);
    if (items) {
        if (items->size() > net::kMaxNewsItems) __builtin_trap();
        std::size_t total = 0;
        for (const auto& item : *items) {
            if (item.find(net::kNewsItemEnd) != std::string::npos || item.find('\r') != std::string::npos)
                __builtin_trap();
            total += item.size() + 1;
        }
        if (total > text.size()) __builtin_trap();
    }
    return 0;
}
