// The response headers a server sends, as the download's cookie jar keeps them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/PageFetch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    net::CookieJar jar;
    jar.Store("127.0.0.1", raw);
    jar.Store("127.0.0.1", raw.substr(size / 2));
    const std::string h = jar.HeaderFor("127.0.0.1");
    // One header line: the cookies never bring a line end into the request.
    if (h.find('\n') != std::string::npos || h.find('\r') != std::string::npos) __builtin_trap();
    if (!jar.HeaderFor("altro").empty()) __builtin_trap();
    return 0;
}
