// A BETANDWIN league page as the reader parses it: every line, also a partial one with "0.0"
// odds, reads back as one six-odds event.
#include <cstddef>
#include <cstdint>

#include "FuzzBookmakerPages.h"
#include "net/BetandwinReader.h"
#include "net/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    net::TeamList teams = fuzznet::SerieA();
    const net::BetandwinPage p = net::ParseLeagueOddsBetandwin(fuzznet::PageText(data, size), 3, teams);
    fuzznet::CheckLines(p.lines, net::EventLineLayout::SixOdds, 3, 6);
    fuzznet::CheckIndexes(p.unmatched, 6);
    if (p.lines.size() > 6 || p.unmatched.size() > 6) __builtin_trap();
    return 0;
}
