// The archive of played systems "StatisticheTabulo2.PNV" as its window loads it: any bytes. A
// refused archive says so and stays as it was; one that loads stores and loads back to the same
// plays, byte for byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScratchFolder.h"
#include "leaguedata/ArchiveStream.h"
#include "platform/Services.h"
#include "pools/CListaGiocateToto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file =
        fuzzing::WriteScratchFile(kPlayArchiveFileName, std::string_view(reinterpret_cast<const char*>(data), size));
    CListaGiocateToto archive;
    const CListaGiocateToto before = archive;
    if (archive.Load(file) != 0) {
        if (!(archive == before)) __builtin_trap();
        return 0;
    }
    ArchiveStream out;
    archive.Serialize(out);
    CListaGiocateToto back;
    ArchiveStream again(out.Bytes());
    back.Serialize(again);
    ArchiveStream stored;
    back.Serialize(stored);
    if (stored.Bytes() != out.Bytes() || !again.AtEnd()) __builtin_trap();
    return 0;
}
