#pragma once
// The conditions of a conditioned system: sign counts, longest runs of equal signs, the
// column probability range, filter columns and their groups, and the N-1 flag. The record
// holds a current set, which every test and window uses, and a backup set for the new-coupon
// command.

#include "pools/CColonnaFiltro.h"

#include <array>
#include <cstdint>

class ArchiveStream;

// One set of conditions. Sign indexes 0 = '1', 1 = 'X', 2 = '2'; groups 0..25 = 'A'..'Z'.
struct InsiemeCondizioni {
    static constexpr int kMaxFilterColumns = 100;
    static constexpr int kGroups = 26;

    std::int32_t signCountOn = 0;
    std::array<std::int16_t, 3> minSigns{0, 0, 0};
    std::array<std::int16_t, 3> maxSigns{14, 14, 14};
    std::int32_t runOn = 0;
    std::array<std::int16_t, 3> minRun{0, 0, 0};
    std::array<std::int16_t, 3> maxRun{14, 14, 14};
    std::int32_t probabilityOn = 0;
    double lowestProbability = 0.0;
    double highestProbability = 1.0;
    std::int16_t filterCount = 0;
    std::array<CColonnaFiltro, kMaxFilterColumns> filters{};
    std::array<std::int32_t, kGroups> groupMin{};
    std::array<std::int32_t, kGroups> groupMax{};
    std::int32_t minVerifiedGroups = 0;
    std::int32_t maxVerifiedGroups = 0;
    std::array<std::int32_t, kGroups> groupColumnCount{};
    std::int32_t reduceN1 = 0;

    friend bool operator==(const InsiemeCondizioni&, const InsiemeCondizioni&) = default;
};

class CCondizionamenti {
public:
    CCondizionamenti() = default;

    // Defaults into the current set; the backup stays.
    void Reset() { cur = InsiemeCondizioni(); }
    void SaveBackup() { backup = cur; }
    void RestoreBackup() { cur = backup; }
    // 1 when the current sets differ in any field (probabilities compared exactly, all 100
    // filter columns), else 0.
    int Differs(const CCondizionamenti& other) const { return cur == other.cur ? 0 : 1; }

    // Removes filter column `number` (1..count) with the group bookkeeping; -1 when there is
    // no such column.
    int DeleteFilterColumn(int number);

    // The column tests; `signs` are the 14 signs in match order, each '1', 'X' or '2' (any
    // other character counts as '2').
    int TestSignCounts(const char* signs) const;
    int TestConsecutiveSigns(const char* signs) const;
    int TestFilterColumns(const char* signs) const;
    int TestProbability(double probability) const {
        return cur.lowestProbability <= probability && probability <= cur.highestProbability;
    }

    // Writes or reads the current set: 378 bytes plus 65 per filter column in use.
    // A filter column count outside 0..100 or an active filter column without a group letter
    // 'A'..'Z' is refused with ArchiveException. `version` is the format letter of the file
    // read (the filter columns of files below 'o' hold 13 matches).
    void Serialize(ArchiveStream& ar, char version = CColonnaFiltro::kCurrentLayout);

    InsiemeCondizioni cur;
    InsiemeCondizioni backup;
};

// 0 = '1', 1 = 'X', 2 = '2' (anything else).
inline int SignIndex(char c) { return c == '1' ? 0 : (c == 'X' ? 1 : 2); }
