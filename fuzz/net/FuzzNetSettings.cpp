// The Internet settings file of the program's folder, as the program reads it at start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/NetSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    net::NetSettings s;
    std::string error;
    if (!net::ParseNetSettingsText(text, s, error)) {
        if (error.empty() || !s.makerServer.empty() || !s.snaiServer.empty() || !s.caFile.empty()) __builtin_trap();
        return 0;
    }
    // What was accepted is a valid setting, and the file written from it reads back the same.
    net::NetSettings checked;
    if (!net::CheckNetSettings(s, checked, error)) __builtin_trap();
    if (checked.makerServer != s.makerServer || checked.snaiServer != s.snaiServer) __builtin_trap();
    net::NetSettings again;
    if (!net::ParseNetSettingsText(net::NetSettingsText(s), again, error)) __builtin_trap();
    if (again.makerServer != s.makerServer || again.snaiServer != s.snaiServer || again.caFile != s.caFile)
        __builtin_trap();
    return 0;
}
