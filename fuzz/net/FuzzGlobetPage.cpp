// A GLOBET league page as the reader parses it: every line reads back as one six-odds event.
#include <cstddef>
#include <cstdint>

#include "FuzzBookmakerPages.h"
#include "net/GlobetReader.h"
#include "net/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    net::TeamList teams = fuzznet::SerieA();
    const net::GlobetPage p = net::ParseLeagueOddsGlobet(fuzznet::PageText(data, size), 0, teams);
    fuzznet::CheckLines(p.lines, net::EventLineLayout::SixOdds, 0, 6);
    fuzznet::CheckIndexes(p.unmatched, 6);
    if (p.lines.size() > 6 || p.unmatched.size() > 6) __builtin_trap();  // every home team once
    return 0;
}
