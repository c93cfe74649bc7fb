#include "betting/TypedOdds.h"

#include <charconv>

bool ParseTypedOdds(std::string_view text, float& odds) {
    odds = 0.0f;
    if (text.empty()) return true;
    if (text.size() > static_cast<std::size_t>(kMaxTypedOddsLength)) return false;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range) return false;
    if (ec != std::errc()) value = 0.0f;  // "." alone reads as 0
    if (value == 0.0f) return false;
    odds = value;
    return true;
}
