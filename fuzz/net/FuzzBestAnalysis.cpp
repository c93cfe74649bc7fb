// A best-analysis file of the exchange as the receive reads it, and the author as the upload
// encodes it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/AnalysisExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const int league = static_cast<int>(size % kLeagueCount);
    const std::string text = net::JoinNonEmptyLines(file);
    if (text.size() > file.size() || text.find('\n') != std::string::npos) __builtin_trap();
    const net::BestAnalysisText t = net::ReadBestAnalysisText(text, league, static_cast<int>(size % 7));
    if (t.kind == net::BestAnalysisText::Kind::Analysis) {
        const CAnalisi& a = t.analysis;
        if (t.league != league || a.formWindow < 2 || a.formWindow > 5 || a.title.empty() ||
            a.title.size() > net::kMaxTitleLength || a.advanced.seasonsIncluded < 1)
            __builtin_trap();
        // What the test files hold is read back as an analysis.
        if (net::ReadBestAnalysisText(net::BestAnalysisLine(league, a), league).kind !=
            net::BestAnalysisText::Kind::Analysis)
            __builtin_trap();
    }
    if (t.kind == net::BestAnalysisText::Kind::Message && t.message.size() > net::kMaxMessageLength) __builtin_trap();
    // The author never adds a field to the form.
    const std::string body = net::BuildUploadBody({}, file);
    if (body.rfind("ai=0&aut=", 0) != 0) __builtin_trap();
    for (std::size_t k = 9; k < body.size(); ++k) {
        const auto c = static_cast<unsigned char>(body[k]);
        if (c == '&' || c == '=' || c == '+' || c < 0x20 || c >= 0x7F) __builtin_trap();
    }
    return 0;
}
