#pragma once
// One leg of a bet (PronosticoScommessa) and one bet of one to six legs (Scommessa).

#include "betting/TipoPronostico.h"

#include <array>
#include <cstdint>
#include <string>

class PronosticoScommessa {
public:
    PronosticoScommessa() { Clear(); }
    // Placeholder leg: league -1, names of fifteen '-', values 0, prediction "--", date "-".
    void Clear();

    std::int16_t league = -1;
    std::string home, away;        // at most 15 characters each
    float odds = 0, probability = 0, equity = 0;
    std::string prediction;        // "1", "X", "2", "1X", "12", "X2"; "--" when empty
    std::int16_t computed = 0;     // 1: a best double chance computed from its two signs
    float firstSingleOdds = 0, secondSingleOdds = 0;  // the two signs' odds when computed
    std::string dateText;

    friend bool operator==(const PronosticoScommessa&, const PronosticoScommessa&) = default;
};

inline constexpr int kMaxLegs = 6;

class Scommessa {
public:
    Scommessa() = default;
    // Six placeholder legs and all totals 0.
    void Clear();
    // A bet whose total odds are 0 is empty; a bet list ends at its first empty bet.
    bool IsEmpty() const { return totalOdds == 0.0f; }

    std::array<PronosticoScommessa, kMaxLegs> legs;
    float totalOdds = 0;          // product of the legs' odds
    float totalProbability = 0;   // product of the legs' probabilities
    float totalEquity = 0;        // total odds x total probability
    float product1X = 0;          // product of (p1 + pX) over the legs' events
    float productX2 = 0;          // product of (pX + p2) over the legs' events

    friend bool operator==(const Scommessa&, const Scommessa&) = default;
};

// Display forms: equity as a whole signed percentage of (equity - 1) x 100 ("%+.0f%%", with a
// fraction of at least 0.5 rounding away from zero upwards and -0.5 staying), probability as
// "%.1f%%" of p x 100, odds as "%.2f".
std::string EquityPercentText(float equity);
// The whole part shown for a percentage `v`: its integral part, one more from a fraction of 0.5
// up, one less below -0.5 (so -12.5 gives -12). Just below zero the result is -0.0, which "%+.0f"
// prints "-0": the bet windows show it so; a text that wants "+0" turns it into +0.0 itself.
double RoundedWholePercent(double v);
std::string ProbabilityPercentText(float probability);
std::string OddsText(float odds);
