#pragma once
// One filter column of the conditions: per match the signs that score a point, the score
// range for the column to be satisfied and the group it belongs to.

#include <array>
#include <cstdint>

class ArchiveStream;

class CColonnaFiltro {
public:
    static constexpr int kMatches = 14;
    using SignText = std::array<char, 4>;  // at most three signs, ended by a zero byte

    CColonnaFiltro() = default;
    void Reset() { *this = CColonnaFiltro(); }
    // 1 when any field differs (all four bytes of each sign text), else 0.
    int Differs(const CColonnaFiltro& other) const { return *this == other ? 0 : 1; }

    // Allowed-sign text of match m (0..13) as a string, and setting it (cut to three).
    const SignText& Allowed(int match) const { return allowed[match]; }
    void SetAllowed(int match, const char* text);
    // Whether match m scores a point for the sign ('1', 'X', anything else '2').
    bool Scores(int match, char sign) const;

    // 56 bytes of sign texts, short minimum, short maximum, char group, int active; files
    // below format 'o' hold 13 sign texts (the 14th keeps what it held). `version` is the
    // format letter of the file being read; the play archive always has the current layout.
    void Serialize(ArchiveStream& ar, char version = kCurrentLayout);

    static constexpr char kCurrentLayout = 'p';

    friend bool operator==(const CColonnaFiltro&, const CColonnaFiltro&) = default;

    std::int32_t active = 0;
    std::array<SignText, kMatches> allowed{};
    std::int16_t minScore = 0;
    std::int16_t maxScore = 14;
    char group = 0;
};
