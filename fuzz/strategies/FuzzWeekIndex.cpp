// The index of the exported weeks ("Settimane.txt"): any text. The names read, by the export
// and by the loader, are valid week names, and the index written from them reads back to the
// same names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "strategies/ArchivioSettimane.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto listed = ListedWeeks(text);
    if (listed) {
        for (const std::string& n : *listed) {
            if (!ParseWeekName(n)) __builtin_trap();
        }
    }
    const auto names = ParseWeekIndex(text);
    if (!names) return 0;
    // A whole index lists the same names for the loader.
    if (!listed || *listed != *names) __builtin_trap();
    for (const std::string& n : *names) {
        if (!ParseWeekName(n)) __builtin_trap();
    }
    const auto again = ParseWeekIndex(WeekIndexText(*names));
    if (!again || *again != *names) __builtin_trap();
    return 0;
}
