#pragma once
// Odds typed by the user in the odds fields: at most 5 characters of digits and '.', read as a
// decimal number (the longest number at the start: "1..8" reads 1). An empty field means the
// outcome is not quoted (0). A value of 0 ("0", ".", "0.0") or one the conversion cannot hold
// is refused.

#include <string_view>

inline constexpr int kMaxTypedOddsLength = 5;

// True with the odds in `odds` (0 for an empty field); false when the text is refused.
bool ParseTypedOdds(std::string_view text, float& odds);
