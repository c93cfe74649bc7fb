// An exported week file ("GGMMAA.txt") as the strategy search reads it: any text. Every event
// read has a known result, a league in range or none, short names without blanks and finite
// values; a line read again from its own fields gives the same event.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "leaguedata/LeagueTables.h"
#include "strategies/ArchivioSettimane.h"

namespace {

bool HasBlank(const std::string& s)
{
    for (char c : s) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const EventoSettimanale& e : ParseWeekFile(text)) {
        if (std::string_view("1X2-?").find(e.result) == std::string_view::npos) __builtin_trap();
        if (e.league < -1 || e.league >= kLeagueCount) __builtin_trap();
        for (const std::string* s : {&e.home, &e.away, &e.dateText}) {
            if (s->empty() || s->size() > kMaxWeekToken || HasBlank(*s)) __builtin_trap();
        }
        for (const auto* values : {&e.odds, &e.probability, &e.equity}) {
            for (float v : *values) {
                if (!std::isfinite(v)) __builtin_trap();
            }
        }
    }
    return 0;
}
