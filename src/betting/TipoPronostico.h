#pragma once
// Prediction types and prediction indexes of the betting records.
//
// Every event carries odds, probability and equity for nine predictions, always addressed by
// the prediction index: 0 '1', 1 'X', 2 '2', 3..5 the double chances 1X, 12, X2 as quoted by
// the bookmaker, 6..8 the best double chances 1X, 12, X2 (the better of the quoted one and the
// one computed from the odds of its two signs).

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kPredictionCount = 9;
inline constexpr int kEventValueCount = 27;

// What a bet predicts and by which measure the events are ranked, 0..13.
using TipoPronostico = std::int32_t;
inline constexpr int kPredictionTypeCount = 14;

// The texts of the prediction-type list, by code: the title of each type.
extern const std::array<const char*, kPredictionTypeCount> g_predictionTypeTexts;
// The same title in the short form of the strategy reports, "1X-12-X2 con ..." for the double
// chances; empty for a type out of range.
std::string PredictionTypeShortText(int type);

inline bool IsValidPredictionType(int type) { return type >= 0 && type < kPredictionTypeCount; }

// First prediction index of the sign group a type bets on: 0 for the single-sign types 0..10;
// for the double-chance types 11..13, 3 (quoted) or, with the computed flag, 6 (best).
inline int SignGroupStart(int type, int computedFlag) {
    if (type <= 10) return 0;
    return computedFlag ? 6 : 3;
}

// The event value order used by every file that stores events: three groups of nine (signs,
// quoted double chances, best double chances), each with its three odds, then its three
// probabilities, then its three equities. For value k (0..26) of that order:
enum class EventValueKind { Odds, Probability, Equity };
inline EventValueKind EventValueKindAt(int k) { return static_cast<EventValueKind>((k % 9) / 3); }
inline int EventValuePredictionAt(int k) { return (k / 9) * 3 + (k % 3); }
