#pragma once
// The coupon check: what the played integral system and its reduced system won against the
// 14 results, and the record of the play with the smallest enlargement of the base system
// that would have reached 12.

#include "pools/CStatisticheToto.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CCondizionamenti;
class Schedina;
namespace platform { class Progress; }

// The results of the 14 matches, each '1', 'X' or '2'.
using RisultatiSchedina = std::array<char, 14>;

// Whether `result` is among the signs played.
bool IsRightSign(const std::string& signs, char result);

// The integral system against the results.
struct EsitoSistemaIntegrale {
    int hits = 0;              // matches whose result is among the signs played
    int firstSignHits = 0;     // matches whose result is the first sign played
    int firstWrongSigns = 0;   // l1: signs played on the first wrong match (0: none)
    int secondWrongSigns = 0;  // l2: the same for the second wrong match
    int doubles = 0;
    int triples = 0;
    // Columns of the integral system with 14, 13 and 12 right signs.
    std::int64_t columns14 = 0;
    std::int64_t columns13 = 0;
    std::int64_t columns12 = 0;
};
EsitoSistemaIntegrale CheckIntegralSystem(const std::array<std::string, 14>& signs,
                                          const RisultatiSchedina& results);
EsitoSistemaIntegrale CheckIntegralSystem(const Schedina& coupon, const RisultatiSchedina& results);
// "1 TREDICISSIMO + 4 TREDICI + 5 DODICI", "2 TREDICI", "4 DODICI", or the hits ("11").
std::string IntegralResultText(const EsitoSistemaIntegrale& r);

// The reduced system against the results.
struct EsitoSistemaRidotto {
    std::int32_t columns = 0;
    std::int32_t columns14 = 0;
    std::int32_t columns13 = 0;
    std::int32_t columns12 = 0;
    // Highest score while no column reached 12, -1 once one did (what the window shows).
    int bestScoreWithoutPrize = 0;
    // Highest score of any column (0 when there is none).
    int bestColumnScore = 0;
    // Right signs of each column, in column order.
    std::vector<std::uint8_t> hits;
};
// Checks the first `columnCount` columns of the coupon's reduced system (column c is column
// c mod per-coupon of paper coupon c div per-coupon, as Schedina::GetColumnSign counts), stepping
// `progress` (range 0..columns+1) as it goes when one is given.
EsitoSistemaRidotto CheckReducedSystem(const Schedina& coupon, const RisultatiSchedina& results,
                                       std::int32_t columnCount, platform::Progress* progress);

// Paper coupons that `columns` columns fill with `perCoupon` a coupon (1 when there is none),
// as Schedina::GetCouponCount counts them.
std::int32_t PaperCouponCount(std::int32_t columns, int perCoupon);

// The 224 enlargements (a "Fissa --> Doppia", b "Doppia --> Tripla"), 0 <= a, b <= 14 without
// (0, 0), in strictly increasing order of the growth 2^a x 1.5^b of the system's size.
const std::vector<std::pair<int, int>>& EnlargementPairs();

// The base system the program proposes for the coupon (its signs chosen again from the stored
// probabilities, user predictions dropped), and the first enlargement in EnlargementPairs that
// reaches 12 hits ((0, 0) when the base system already has 12 or no enlargement does).
struct EsitoSistemaBase {
    int triples = 0;
    int doubles = 0;
    int hits = 0;
    int firstSignHits = 0;
    int fixedToDouble = 0;
    int doubleToTriple = 0;
};
// The coupon is not changed: the search works on a copy of its matches. `progress` (range
// 0..224) steps once per candidate.
EsitoSistemaBase FindWinningEnlargement(const Schedina& coupon, const RisultatiSchedina& results,
                                        platform::Progress* progress);

// The record of a checked play ("&Statistiche"): the date, the results, the conditions, the
// reduction and its size, the played and the base system's figures, the reduced outcome (the
// best column's score) and the user's interventions.
CStatisticheToto BuildPlayStatistics(Schedina& coupon, const CCondizionamenti& conditions,
                                     const RisultatiSchedina& results,
                                     const EsitoSistemaIntegrale& integral,
                                     const EsitoSistemaRidotto& reduced,
                                     const EsitoSistemaBase& base, std::int64_t now);
