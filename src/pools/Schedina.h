#pragma once
// The pools coupon: 14 matches, the base system proposed on them with the user's ten
// interventions, the reduction choice and the reduced system built for it, and a backup copy.

#include "pools/CSistemaRidotto.h"
#include "pools/Partita.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class ArchiveStream;
class CCondizionamenti;
class EstimateSource;

// SignCode of a group of signs: 1 "1", 2 "2", 3 "X", 4 "1X", 5 "X2", 6 "12", 7 "1X2";
// 8 = no value.
int SignCodeOf(char sign);
const char* SignCodeText(int code);       // "" for codes outside 1..7
const char* SignCodeSoundFile(int code);  // "uno.wav" ... ; "" outside 1..7

// The matches an intervention changed (the same index twice when one match took both).
struct InterventionResult {
    std::array<int, 2> match{-1, -1};
    std::array<std::string, 2> signs;
};

class Schedina {
public:
    static constexpr int kMatches = 14;
    static constexpr int kCounters = 10;

    Schedina() = default;

    void Reset();
    void SaveBackup();
    void RestoreBackup();  // no-op before the first SaveBackup

    void SetLeagueMatch(int match, std::int16_t league, const std::string& home,
                        const std::string& away, float p1, float pX, float p2);
    int SetFreeMatch(int match, const std::string& home, const std::string& away,
                     const std::array<char, 10>& letters, EstimateSource& source);
    // 0, or -1 when the text is not 1 to 3 distinct signs.
    int SetUserPrediction(int match, const std::string& text);
    std::string GetMatchSigns(int match) const { return matches_[match].GetSigns(); }
    int GetMatchData(int match, std::int16_t& league, std::string& home, std::string& away,
                     float& p1, float& pX, float& p2) const {
        return matches_[match].GetMatchData(league, home, away, p1, pX, p2);
    }
    Partita& Match(int match) { return matches_[match]; }
    const Partita& Match(int match) const { return matches_[match]; }

    // Counts.
    void CountTriplesDoubles(int& triples, int& doubles) const;
    int CountSignOne() const;
    int CountSignX() const;
    int CountSignTwo() const;
    int CountFixed() const;
    int CountDoubles() const;
    int CountTriples() const;
    int CountUserPredictions() const;
    int FirstUnestimatedMatch() const;

    // Sizes and systems. A reduction table that cannot be read, or memory exhausted while
    // building, shows its message ("Errore nella lettura del file per il Sistema Ridotto!"...),
    // leaves the reduced system empty (the reduction is unavailable; the matches and settings
    // stay) and makes the function return false, or -1 for a count; no exception leaves.
    std::int64_t IntegralSize() const;
    bool GetIntegralAndReducedSizes(std::int32_t& integral, std::int32_t& reduced,
                                    const CCondizionamenti& conditions);
    bool GetSystemSizes(std::int32_t& integral, std::int32_t& reduced,
                        const CCondizionamenti& conditions);
    bool GetConditionedSize(std::int32_t& columns, std::int32_t& n1Flag, bool compute,
                            const CCondizionamenti& conditions);
    std::int32_t GetReducedColumnCount(const CCondizionamenti& conditions);
    std::int32_t GetCouponCount(const CCondizionamenti& conditions);
    std::int32_t CountConditionedColumns(const CCondizionamenti& conditions);
    // Stores n; when it changes, g_dataModified is set and true returned.
    bool SetColumnsPerCoupon(std::int32_t n);
    std::int32_t GetColumnsPerCoupon() const { return columnsPerCoupon_; }
    void SetConditionedSize(std::int32_t columns, std::int32_t n1Flag) {
        reduced_.SetCount(columns, n1Flag);
    }
    void InvalidateConditionedSize() { reduced_.InvalidateCount(); }

    // Systems.
    void GetReductionChoice(std::int16_t& low, std::int16_t& high) const {
        low = reductionLow_; high = reductionHigh_;
    }
    void SetReductionChoice(std::int16_t low, std::int16_t high) {
        reductionLow_ = low; reductionHigh_ = high;
    }
    bool BuildReducedSystem(const CCondizionamenti& conditions);
    // False (list empty, message shown) when a correction table's header cannot be read.
    bool ListCorrectionSystems(CorrectionTableList& list) const;
    int GetColumnSign(int coupon, int match, int column) const;
    // Product of the 14 sign probabilities, left to right in double precision.
    double ColumnProbability(const char* signs) const;
    void ComputeProbabilityLimits(double& lowest, double& highest) const;
    CSistemaRidotto& ReducedSystem() { return reduced_; }
    const CSistemaRidotto& ReducedSystem() const { return reduced_; }

    // The ten interventions: 0 with the changed matches, or -1 with nothing changed.
    int FixedToDouble(InterventionResult& r);
    int DoubleToTriple(InterventionResult& r);
    int TripleToDouble(InterventionResult& r);
    int DoubleToFixed(InterventionResult& r);
    int AddSignOne(InterventionResult& r) { return Increase(0, r); }
    int AddSignX(InterventionResult& r) { return Increase(1, r); }
    int AddSignTwo(InterventionResult& r) { return Increase(2, r); }
    int RemoveSignOne(InterventionResult& r) { return Decrease(0, r); }
    int RemoveSignX(InterventionResult& r) { return Decrease(1, r); }
    int RemoveSignTwo(InterventionResult& r) { return Decrease(2, r); }
    void SetTwoBonus(float bonus);

    // Re-estimates (optionally) and chooses the signs again. On a failed fit or estimate the
    // coupon and `conditions` are cleared, g_poolsSystemCleared becomes 1, the message is
    // shown, g_dataModified is set and -1 returned.
    int Recompute(EstimateSource& source, bool reestimate, bool clearUserPredictions,
                  CCondizionamenti& conditions);

    // Stored form; reads 13 matches up to format 'n' and the columns per coupon from 'o'.
    void Serialize(ArchiveStream& ar);

    SignSettings Settings() const { return {signThreshold_, fixedThreshold_, twoBonus_}; }
    void SetThresholds(float signThreshold, float fixedThreshold) {
        signThreshold_ = signThreshold; fixedThreshold_ = fixedThreshold;
    }
    float SignThreshold() const { return signThreshold_; }
    float FixedThreshold() const { return fixedThreshold_; }
    float TwoBonus() const { return twoBonus_; }
    std::int16_t ProposalFlag() const { return proposalFlag_; }
    const std::array<std::int32_t, kCounters>& Counters() const { return counters_; }

private:
    // Runs one step of the reduced-system builder; on its error: the message, the reduced
    // system emptied, false.
    template <class F>
    bool ReductionStep(F&& step);
    // The integral size, and the reduced one for the error range (errorLow, errorHigh) as the
    // size function takes it, or -1 with false when the reduction fails.
    bool SizesWithErrors(int errorLow, int errorHigh, std::int32_t& integral, std::int32_t& reduced,
                         const CCondizionamenti& conditions);
    int Increase(int sign, InterventionResult& r);
    int Decrease(int sign, InterventionResult& r);
    void Done(int counter, InterventionResult& r, int a, int b);
    // The eligible match whose sign given by `sign` (with its probability) is the most probable
    // (the later match on a tie) or else the least probable (the earlier match on a tie), that
    // sign in `picked`; -1 when no eligible match has such a sign.
    int PickMatch(bool (Partita::*eligible)() const, char (Partita::*sign)(double&) const, bool mostProbable,
                  char& picked) const;
    int AddStrongestMissing(bool (Partita::*eligible)() const, int counter, InterventionResult& r);
    int RemoveWeakest(bool (Partita::*eligible)() const, int counter, InterventionResult& r);

    struct Backup {
        std::array<Partita, kMatches> matches;
        std::int16_t proposalFlag;
        CSistemaRidotto reduced;
        std::int16_t reductionLow, reductionHigh;
        std::array<std::int32_t, kCounters> counters;
        float signThreshold, fixedThreshold, twoBonus;
        std::int32_t columnsPerCoupon;
    };

    std::array<Partita, kMatches> matches_{};
    std::int16_t proposalFlag_ = 1;
    CSistemaRidotto reduced_;
    std::int16_t reductionLow_ = -1;
    std::int16_t reductionHigh_ = -1;
    float twoBonus_ = 0.09f;
    std::array<std::int32_t, kCounters> counters_{};
    float signThreshold_ = 0.33f;
    float fixedThreshold_ = 0.5f;
    std::int32_t columnsPerCoupon_ = 4;
    std::optional<Backup> backup_;
};
