// A EUROBET page and list file as the reader reads them: every line reads back as one event of
// the EUROBET layout, at most half as many as the list's teams; the list's page choice stays
// within its addresses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzBookmakerPages.h"
#include "net/EurobetReader.h"
#include "net/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    net::TeamList teams = fuzznet::SerieA();
    const net::EurobetPage p = net::ParseEurobetPage(fuzznet::PageText(data, size), teams);
    fuzznet::CheckLines(p.lines, net::EventLineLayout::Eurobet, 0, 6);
    fuzznet::CheckIndexes(p.unmatched, 6);
    if (p.lines.size() > 3) __builtin_trap();

    // The same bytes as a list file.
    net::EurobetList list;
    std::string error;
    if (net::ParseEurobetList(std::string_view(reinterpret_cast<const char*>(data), size), list, error)) {
        if (list.teams.size() > net::kMaxListNames || list.pages.size() > net::kMaxListOwnLines) __builtin_trap();
        for (int code : {5, 95, 96, 97, 98, 99}) {
            std::string address;
            net::EurobetPageAddress(list, code % 2 == 0, code, address);
        }
        net::EurobetPage q = net::ParseEurobetPage(fuzznet::PageText(data, size), list.teams);
        if (q.lines.size() > list.teams.size() / 2) __builtin_trap();
    }
    return 0;
}
