// The events file as the worker reads it back: any bytes, any layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/EventsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto layout = static_cast<net::EventLineLayout>(data[0] % 3);
    net::TeamCounts counts;
    counts.fill(data[0] & 0x80 ? -1 : 20);
    const net::EventsFileReading r = net::ReadEventsText(text, layout, counts, data[0] % kLeagueCount, data[0] & 1);
    for (const auto& e : r.events) {
        if (!IsValidLeague(e.league) || e.home < 0 || e.away < -1) __builtin_trap();
        if (e.date.size() > net::kMaxEventDateLength) __builtin_trap();
    }
    return 0;
}
