// The two small settings files as the start-up loads them: the first byte picks "Cfg2.PNV"
// (even) or "Pos.PNV" (odd), the rest is the file. "Cfg2.PNV" always loads and its text, written
// again, loads back to the same text; "Pos.PNV" loads only with its 44 bytes and length 44, and
// a refused one leaves the placement as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "leaguedata/Globals.h"
#include "leaguedata/SupportFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        fuzzing::WriteScratchFile(kSupportFileName, file);
        LoadSupportFile(fuzzing::ScratchFolder());
        const std::string written = WriteSupportText();
        ReadSupportText(written);
        if (WriteSupportText() != written) __builtin_trap();
        return 0;
    }
    fuzzing::WriteScratchFile(kPlacementFileName, file);
    WindowPlacement before;
    before.left = 17;
    g_windowPlacement = before;
    if (!LoadPlacementFile(fuzzing::ScratchFolder())) {
        if (!(g_windowPlacement == before)) __builtin_trap();
        return 0;
    }
    if (g_windowPlacement.length != 44 || file.size() < 44) __builtin_trap();
    return 0;
}
