// The BETZONE page as the reader parses it, against two leagues' lists: every line reads back
// as one three-odds event of its league.
#include <cstddef>
#include <cstdint>

#include "FuzzBookmakerPages.h"
#include "net/BetzoneReader.h"
#include "net/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    net::BookmakerTeams teams;
    teams.leagues[0] = fuzznet::SerieA();
    teams.leagues[1] = net::TeamList({"bari", "lecce", "lazio"});
    const net::BetzonePage p = net::ParseBetzonePage(fuzznet::PageText(data, size), teams);
    net::TeamCounts counts;
    counts.fill(0);
    counts[0] = 6;
    counts[1] = 3;
    for (const auto& line : p.lines) {
        const net::EventsFileReading r = net::ReadEventsText(line, net::EventLineLayout::ThreeOdds, counts);
        if (r.events.size() != 1 || !r.log.empty()) __builtin_trap();
    }
    fuzznet::CheckIndexes(p.unmatched[0], 6);
    fuzznet::CheckIndexes(p.unmatched[1], 3);
    for (std::size_t l = 2; l < p.unmatched.size(); ++l)
        if (!p.unmatched[l].empty()) __builtin_trap();
    return 0;
}
