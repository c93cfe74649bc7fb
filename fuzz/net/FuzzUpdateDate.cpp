// "lastagg.txt" of the data-update server.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/DataUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto date = net::ReadUpdateDate(text);
    if (date) {
        if (date->size() > net::kMaxUpdateDateBytes || date->size() < 6 || (*date)[2] != '/' || (*date)[5] != '/')
            __builtin_trap();
        for (char c : *date)
            if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    }
    return 0;
}
