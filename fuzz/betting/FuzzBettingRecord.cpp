// The betting data as "Cfg.PNV" holds them, from any bytes, read with the format letter the
// first byte picks ('l' to 'p'). A record that reads has its 180 events and 540 bets, stores
// and reads back to the same manager.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "betting/ScommessaMgr.h"
#include "leaguedata/ArchiveStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char letter = static_cast<char>('l' + data[0] % 5);
    ScommessaMgr m;
    try {
        ArchiveStream in(std::vector<std::uint8_t>(data + 1, data + size));
        m.Serialize(in, letter);
    } catch (const ArchiveException&) {
        return 0;
    }
    if (m.events.size() != static_cast<std::size_t>(kMaxEvents) || m.bets.size() != static_cast<std::size_t>(kMaxBets))
        __builtin_trap();
    if (m.eventCount < 0 || m.eventCount > kMaxEvents || m.betCount < 0 || m.betCount > kMaxBets) __builtin_trap();
    ArchiveStream out;
    m.Serialize(out, 'p');
    ScommessaMgr back;
    ArchiveStream again(out.Bytes());
    back.Serialize(again, 'p');
    ArchiveStream twice;
    back.Serialize(twice, 'p');
    if (twice.Bytes() != out.Bytes() || !again.AtEnd()) __builtin_trap();
    return 0;
}
