#pragma once
// Number formatting of the strategies' texts and reports, with '.' for decimals whatever the
// user's locale: the forms "%d", "%.Nf" and "%+.Nf" of formatted output.

#include <cstdint>
#include <string>

namespace strategytext {

std::string Int(long long v);
// "%.Nf" of the value promoted to double.
std::string Fixed(double v, int decimals);
// "%+.Nf".
std::string SignedFixed(double v, int decimals);
// (limit - 1) x 100 as a whole signed percentage, rounded as the strategy displays round:
// a fraction of 0.5 or more adds 1 to the whole part, one below -0.5 subtracts 1; "%+.0f%%".
std::string EquityLimitText(float limit);
// The same rounding of a percentage v: "%+.0f%%" of its whole part, plus 1 for a fraction of
// 0.5 or more, minus 1 for a fraction below -0.5 (2.5 gives "+3%", -2.5 "-2%", -0.4 "+0%").
std::string WholePercentText(double v);
// The characters '&', '<', '>', '"' and '\'' as HTML entities; other bytes unchanged.
std::string HtmlEscape(const std::string& text);

}  // namespace strategytext
