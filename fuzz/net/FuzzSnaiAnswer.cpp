// A SNAI form answer as the reader parses it (tags stripped, '-' replaced): every event line it
// writes must read back as one event.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/EventsFile.h"
#include "net/HtmlText.h"
#include "net/SnaiReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string page(reinterpret_cast<const char*>(data), size);
    net::HtmlTagStripper stripper;
    stripper.Strip(page);
    net::TeamList teams({"milan", "inter", "juventus", "hellas verona", "roma", "lazio"});
    const net::SnaiAnswer a = net::ParseSnaiAnswer(net::ReplaceDashes(page), 0, teams);
    net::TeamCounts counts;
    counts.fill(0);
    counts[0] = 6;
    for (const auto& line : a.lines) {
        const net::EventsFileReading r = net::ReadEventsText(line, net::EventLineLayout::ThreeOdds, counts);
        if (r.events.size() != 1 || !r.log.empty()) __builtin_trap();
    }
    for (const auto& name : a.pageNames) {
        const std::string file = net::SafePageFileName(name);
        if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) __builtin_trap();
    }
    return 0;
}
