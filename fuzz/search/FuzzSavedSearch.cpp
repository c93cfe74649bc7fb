// A saved parameter search as "Cfg.PNV" holds it: the search kind, then one record of either
// kind, from any bytes. A record that reads stores and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "leaguedata/ArchiveStream.h"
#include "search/CDumpRicerca.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDumpRicerca d;
    std::size_t read = 0;
    try {
        ArchiveStream in(std::vector<std::uint8_t>(data, data + size));
        d.Serialize(in);
        read = in.Position();
    } catch (const ArchiveException&) {
        return 0;
    }
    ArchiveStream out;
    d.Serialize(out);
    if (out.Bytes().size() != read) __builtin_trap();
    CDumpRicerca back;
    ArchiveStream again(out.Bytes());
    back.Serialize(again);
    ArchiveStream twice;
    back.Serialize(twice);
    if (twice.Bytes() != out.Bytes()) __builtin_trap();
    return 0;
}
