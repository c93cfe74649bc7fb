#pragma once
// The statistics of one played pools system: how the played system and the base system the
// program proposed scored against the results, the reduction played, the user's interventions
// on the proposal and the conditions in force. Points are the matches (0..14) whose result a
// system or column hits.

#include "pools/CCondizionamenti.h"

#include <array>
#include <cstdint>
#include <string>

class ArchiveStream;

class CStatisticheToto {
public:
    static constexpr int kMatches = 14;
    static constexpr int kInterventions = 10;
    // Longest notes text kept with a play.
    static constexpr std::size_t kMaxNotesLength = 32000;

    CStatisticheToto() = default;

    // 1 when any field differs (conditions by CCondizionamenti::Differs), else 0.
    int Differs(const CStatisticheToto& other) const;
    bool operator==(const CStatisticheToto& other) const { return Differs(other) == 0; }

    // The record as the play archive holds it. Reading validates every value (results "1",
    // "X" or "2", points and counts within 0..14, a reduction the program can play, the
    // excluded flag 0 or 1, the notes' length) and throws ArchiveException on the first bad
    // one; the record then keeps its previous values.
    void Serialize(ArchiveStream& ar);

    // "Ridotto (N-1)", "Condiz.Ridotto", "Condizionato" or "A Correzione di %d-%d Errori".
    std::string ReductionName() const;

    std::int32_t excluded = 0;
    std::int64_t date = 0;  // seconds since 1 January 1970 (UTC)
    std::string notes;
    std::array<std::string, kMatches> results{};
    std::int16_t playedTriples = 0;
    std::int16_t playedDoubles = 0;
    std::int16_t playedIntegralPoints = 0;
    std::int16_t playedBasePoints = 0;
    std::int16_t reductionLow = 0;
    std::int16_t reductionHigh = 0;
    std::int32_t reducedColumns = 0;
    CCondizionamenti conditions;
    std::int16_t userPredictions = 0;
    std::array<std::int16_t, kInterventions> interventions{};
    std::int16_t reducedPoints = 0;
    std::int16_t proposedTriples = 0;
    std::int16_t proposedDoubles = 0;
    std::int16_t proposedIntegralPoints = 0;
    std::int16_t proposedBasePoints = 0;
    std::int16_t neededFixedToDouble = 0;
    std::int16_t neededDoubleToTriple = 0;
};

// A moment in seconds since 1970 as local "%d/%m/%Y (%H:%M:%S)"; "-" when it cannot be shown.
std::string FormatPlayDate(std::int64_t seconds);
