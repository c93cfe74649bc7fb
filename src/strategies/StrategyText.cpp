#include "strategies/StrategyText.h"

#include "betting/Scommessa.h"

#include <charconv>
#include <cmath>

namespace strategytext {

std::string Int(long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

std::string SignedFixed(double v, int decimals) {
    std::string s = Fixed(v, decimals);
    if (s.empty() || s[0] != '-') s.insert(s.begin(), '+');
    return s;
}

std::string EquityLimitText(float limit) { return WholePercentText((static_cast<double>(limit) - 1.0) * 100.0); }

std::string WholePercentText(double v) {
    double whole = RoundedWholePercent(v);
    // A whole part of zero is "+0%", also when v is just below zero.
    if (whole == 0.0) whole = 0.0;
    return SignedFixed(whole, 0) + "%";
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace strategytext
