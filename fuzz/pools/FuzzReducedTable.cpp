// A reduced-system table as the system builder reads it: the first byte picks the reduction
// (N-1 or an error range), the rest is the table file, named after the triples and doubles of
// its own header. A refused table stops the building with its message and leaves no system; a
// table that reads gives a matrix of signs 1 to 3 with the header's sizes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScratchFolder.h"
#include "pools/CCondizionamenti.h"
#include "pools/CSistemaRidotto.h"
#include "pools/Globals.h"
#include "pools/PoolsFatal.h"
#include "pools/Schedina.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5) return 0;
    int low = -1, high = -1;
    if (data[0] % 8 != 0) {
        low = data[0] % 5;
        high = low + 1 + (data[0] / 5) % (7 - low);
    }
    const std::string_view table(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int triples = static_cast<unsigned char>(table[2]);
    const int doubles = static_cast<unsigned char>(table[3]);
    g_reducedSystemTableFolder = fuzzing::ScratchFolder();
    fuzzing::WriteScratchFile(ReducedSystemTableName(triples, doubles, low, high), table);
    static const Schedina coupon;
    static const CCondizionamenti conditions;
    CSistemaRidotto system;
    try {
        system.Build(coupon, conditions, triples, doubles, low, high);
    } catch (const PoolsFatalError&) {
        if (system.RowCount() != 0) __builtin_trap();
        return 0;
    }
    if (system.RowCount() != triples + doubles || triples + doubles > 14) __builtin_trap();
    for (const auto& row : system.Rows()) {
        if (static_cast<std::int32_t>(row.size()) != system.Columns()) __builtin_trap();
        for (std::int16_t sign : row)
            if (sign < 1 || sign > 3) __builtin_trap();
    }
    return 0;
}
