#pragma once
// What the fuzz targets of the page readers check on every event line a reader writes: it
// reads back as exactly one event of the reader's layout, with its team indexes in the list.
#include <string>
#include <vector>

#include <cstddef>
#include <cstdint>

#include "net/BookmakerList.h"
#include "net/EventsFile.h"
#include "net/HtmlText.h"

namespace fuzznet {

inline void CheckLines(const std::vector<std::string>& lines, net::EventLineLayout layout, int league, int teams)
{
    net::TeamCounts counts;
    counts.fill(0);
    counts[static_cast<std::size_t>(league)] = teams;
    for (const auto& line : lines) {
        const net::EventsFileReading r = net::ReadEventsText(line, layout, counts, league);
        if (r.events.size() != 1 || !r.log.empty()) __builtin_trap();
    }
}

inline void CheckIndexes(const std::vector<int>& indexes, int teams)
{
    for (int i : indexes)
        if (i < 0 || i >= teams) __builtin_trap();
}

inline std::string PageText(const std::uint8_t* data, std::size_t size)
{
    std::string page(reinterpret_cast<const char*>(data), size);
    net::HtmlTagStripper stripper;
    stripper.Strip(page);
    return net::ReplaceDashes(page);
}

inline net::TeamList SerieA()
{
    return net::TeamList({"milan", "inter", "juventus", "hellas verona", "roma", "lazio"});
}

}  // namespace fuzznet
