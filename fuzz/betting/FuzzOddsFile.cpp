// An odds file ("*.QUO") as "Carica Quote" reads it: any text. A refused file leaves the
// betting manager exactly as it was; a file that reads writes a text that reads back to the
// same manager and the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "betting/ScommessaMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScommessaMgr m;
    m.AddEvent(2, "Inter", "Milan", 2.0f, 3.0f, 4.0f, 1.3f, 1.2f, 1.6f, 0.5f, 0.3f, 0.2f, "-");
    const ScommessaMgr before = m;
    if (m.ReadOddsFile(text) != 0) {
        if (!(m == before)) __builtin_trap();
        return 0;
    }
    if (m.eventCount < 0 || m.eventCount > kMaxEvents || m.events.size() != static_cast<std::size_t>(kMaxEvents))
        __builtin_trap();
    const std::string written = m.OddsFileText();
    ScommessaMgr back;
    if (back.ReadOddsFile(written) != 0 || back.OddsFileText() != written) __builtin_trap();
    return 0;
}
