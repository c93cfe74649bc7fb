#include "pools/SpoglioSchedine.h"

#include "platform/Format.h"
#include "platform/Progress.h"
#include "pools/CCondizionamenti.h"
#include "pools/EstimateSource.h"
#include "pools/Schedina.h"

#include <algorithm>

namespace {

// The base system is chosen again from the stored probabilities: no estimate is asked for.
class NoEstimates : public EstimateSource {
public:
    int RebuildModel(int) override { return -1; }
    int EstimateLeagueMatch(int, const std::string&, const std::string&, float&, float&,
                            float&) override { return -1; }
    int EstimateFreeMatch(const std::array<char, 10>&, float&, float&, float&) override {
        return -1;
    }
};

std::array<std::string, 14> SignsOf(const Schedina& coupon) {
    std::array<std::string, 14> signs;
    for (int m = 0; m < 14; ++m) signs[m] = coupon.GetMatchSigns(m);
    return signs;
}

// The matches, thresholds and bonus of the coupon, without its reduced system and backup.
Schedina MatchesOf(const Schedina& coupon) {
    Schedina s;
    s.SetTwoBonus(coupon.TwoBonus());
    s.SetThresholds(coupon.SignThreshold(), coupon.FixedThreshold());
    for (int m = 0; m < 14; ++m) s.Match(m) = coupon.Match(m);
    return s;
}

std::int16_t Short(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767));
}

}  // namespace

bool IsRightSign(const std::string& signs, char result) {
    return result != 0 && signs.find(result) != std::string::npos;
}

EsitoSistemaIntegrale CheckIntegralSystem(const std::array<std::string, 14>& signs,
                                          const RisultatiSchedina& results) {
    EsitoSistemaIntegrale r;
    for (int m = 0; m < 14; ++m) {
        const std::string& s = signs[m];
        const int l = static_cast<int>(s.size());
        if (l == 2) ++r.doubles;
        if (l == 3) ++r.triples;
        if (IsRightSign(s, results[m])) {
            ++r.hits;
            if (s[0] == results[m]) ++r.firstSignHits;
        } else if (r.firstWrongSigns == 0) {
            r.firstWrongSigns = l;
        } else if (r.secondWrongSigns == 0) {
            r.secondWrongSigns = l;
        }
    }
    // u: the wrong alternatives of the variable matches when every match is right.
    const long long u = r.doubles + 2LL * r.triples;
    const long long l1 = r.firstWrongSigns, l2 = r.secondWrongSigns;
    if (r.hits == 14) {
        r.columns14 = 1;
        r.columns13 = u;
        r.columns12 = u * (u - 1) / 2 - r.triples;
    } else if (r.hits == 13) {
        r.columns13 = l1;
        r.columns12 = l1 * (u - (l1 - 1));
    } else if (r.hits == 12) {
        r.columns12 = l1 * l2;
    }
    return r;
}

EsitoSistemaIntegrale CheckIntegralSystem(const Schedina& coupon, const RisultatiSchedina& results) {
    return CheckIntegralSystem(SignsOf(coupon), results);
}

std::string IntegralResultText(const EsitoSistemaIntegrale& r) {
    const long long u = r.doubles + 2LL * r.triples;
    if (r.hits == 14) {
        if (u == 0) return "1 TREDICISSIMO";
        if (r.doubles + r.triples < 2) return platform::Format("1 TREDICISSIMO + %lld TREDICI", u);
        return platform::Format("1 TREDICISSIMO + %lld TREDICI + %lld DODICI", u, u * (u - 1) / 2 - r.triples);
    }
    if (r.hits == 13) {
        if (r.firstWrongSigns == 1) {
            if (u == 0) return "1 TREDICI";
            return platform::Format("1 TREDICI + %lld DODICI", u);
        }
        if (2 * u - 2 <= 0) return "2 TREDICI";
        return platform::Format("2 TREDICI + %lld DODICI", 2 * u - 2);
    }
    if (r.hits == 12) {
        const long long n = static_cast<long long>(r.firstWrongSigns) * r.secondWrongSigns;
        return platform::Format("%lld DODICI", n);
    }
    return platform::Format("%d", r.hits);
}

EsitoSistemaRidotto CheckReducedSystem(const Schedina& coupon, const RisultatiSchedina& results,
                                       std::int32_t columnCount, platform::Progress* progress) {
    EsitoSistemaRidotto r;
    r.columns = std::max<std::int32_t>(columnCount, 0);
    const std::size_t n = static_cast<std::size_t>(r.columns);
    if (progress) {
        progress->setRange(0, r.columns < 0x7FFFFFFF ? r.columns + 1 : r.columns);
        progress->setStep(1);
        progress->setPos(0);
    }
    r.hits.assign(n, 0);
    if (n == 0) return r;

    // For every match, whether each stored cell value is a right sign, read through the
    // coupon's own mapping of cell values to sign codes (Schedina::GetColumnSign). A fixed
    // match reads no cell: its one sign is the same in every column.
    const CSistemaRidotto& sys = coupon.ReducedSystem();
    const auto& rows = sys.Rows();
    const int perCoupon = std::max(1, coupon.GetColumnsPerCoupon());
    struct Lookup {
        int row = -1;            // -1: the same code in every column
        bool constantRight = false;
        std::array<bool, 9> right{};  // by cell value 0..8 (others: no sign)
    };
    std::array<Lookup, 14> lookups;
    int triples = 0;
    for (int m = 0; m < 14; ++m)
        if (coupon.GetMatchSigns(m).size() == 3) ++triples;
    int tripleRank = 0, doubleRank = 0;
    for (int m = 0; m < 14; ++m) {
        Lookup& lk = lookups[m];
        const std::string s = coupon.GetMatchSigns(m);
        const char result = results[m];
        if (s.size() == 2 || s.size() == 3) {
            lk.row = s.size() == 3 ? tripleRank++ : triples + doubleRank++;
            if (rows.empty() || lk.row >= static_cast<int>(rows.size())) {
                lk.row = -1;  // no cell: no sign in any column
                continue;
            }
            // The coupon's answer for each cell value, found on a column that holds it: the
            // mapping depends on the value and the match only.
            for (int v = 0; v <= 8; ++v) lk.right[v] = false;
            const std::vector<std::int16_t>& cells = rows[static_cast<std::size_t>(lk.row)];
            std::array<bool, 9> seen{};
            for (std::size_t c = 0; c < cells.size() && c < n; ++c) {
                const int v = cells[c];
                if (v < 0 || v > 8 || seen[v]) continue;
                seen[v] = true;
                const int code = coupon.GetColumnSign(static_cast<int>(c / perCoupon), m,
                                                      static_cast<int>(c % perCoupon));
                lk.right[v] = IsRightSign(SignCodeText(code), result);
            }
        } else {
            const int code = coupon.GetColumnSign(0, m, 0);
            lk.constantRight = IsRightSign(SignCodeText(code), result);
        }
    }

    // Row by row over blocks of columns: every cell is read once, in memory order.
    constexpr std::size_t kBlock = 1 << 16;
    for (std::size_t begin = 0; begin < n; begin += kBlock) {
        const std::size_t end = std::min(n, begin + kBlock);
        std::uint8_t* h = r.hits.data();
        for (const Lookup& lk : lookups) {
            if (lk.row < 0) {
                if (lk.constantRight)
                    for (std::size_t c = begin; c < end; ++c) ++h[c];
                continue;
            }
            const std::vector<std::int16_t>& cells = rows[static_cast<std::size_t>(lk.row)];
            const std::size_t stored = std::min(end, cells.size());
            for (std::size_t c = begin; c < stored; ++c) {
                const unsigned v = static_cast<std::uint16_t>(cells[c]);
                h[c] += (v <= 8 && lk.right[v]) ? 1 : 0;
            }
        }
        for (std::size_t c = begin; c < end; ++c) {
            const int score = h[c];
            if (score == 14) ++r.columns14;
            else if (score == 13) ++r.columns13;
            else if (score == 12) ++r.columns12;
            if (score >= 12) r.bestScoreWithoutPrize = -1;
            else if (r.bestScoreWithoutPrize != -1 && score > r.bestScoreWithoutPrize)
                r.bestScoreWithoutPrize = score;
            r.bestColumnScore = std::max(r.bestColumnScore, score);
        }
        if (progress) progress->setPos(static_cast<int>(end));
    }
    return r;
}

std::int32_t PaperCouponCount(std::int32_t columns, int perCoupon) {
    const int per = perCoupon > 0 ? perCoupon : 4;
    const std::int32_t q = columns / per;
    if (q <= 0) return 1;
    return columns % per != 0 ? q + 1 : q;
}

const std::vector<std::pair<int, int>>& EnlargementPairs() {
    static const std::vector<std::pair<int, int>> pairs = [] {
        // 2^a x 1.5^b = 2^(a-b) x 3^b; scaled by 2^14 it is an exact integer, so the order
        // is decided without rounding.
        auto growth = [](int a, int b) {
            std::uint64_t v = 1ull << (a - b + 14);
            for (int i = 0; i < b; ++i) v *= 3;
            return v;
        };
        std::vector<std::pair<int, int>> p;
        for (int a = 0; a <= 14; ++a)
            for (int b = 0; b <= 14; ++b)
                if (a || b) p.emplace_back(a, b);
        std::sort(p.begin(), p.end(), [&](const auto& x, const auto& y) {
            return growth(x.first, x.second) < growth(y.first, y.second);
        });
        return p;
    }();
    return pairs;
}

EsitoSistemaBase FindWinningEnlargement(const Schedina& coupon, const RisultatiSchedina& results,
                                        platform::Progress* progress) {
    NoEstimates none;
    CCondizionamenti unused;
    Schedina base = MatchesOf(coupon);
    base.Recompute(none, false, true, unused);
    EsitoSistemaBase r;
    base.CountTriplesDoubles(r.triples, r.doubles);
    const EsitoSistemaIntegrale baseCheck = CheckIntegralSystem(base, results);
    r.hits = baseCheck.hits;
    r.firstSignHits = baseCheck.firstSignHits;
    const auto& pairs = EnlargementPairs();
    if (progress) {
        progress->setRange(0, static_cast<int>(pairs.size()));
        progress->setStep(1);
        progress->setPos(0);
    }
    if (r.hits >= 12) return r;
    const int fixed = 14 - r.triples - r.doubles;
    for (const auto& [a, b] : pairs) {
        if (progress) progress->stepIt();
        if (a > fixed || b > fixed + a + r.doubles) continue;
        Schedina s = MatchesOf(coupon);
        s.Recompute(none, false, true, unused);
        InterventionResult changed;
        for (int i = 0; i < a; ++i) s.FixedToDouble(changed);
        for (int i = 0; i < b; ++i) s.DoubleToTriple(changed);
        if (CheckIntegralSystem(s, results).hits >= 12) {
            r.fixedToDouble = a;
            r.doubleToTriple = b;
            return r;
        }
    }
    return r;
}

CStatisticheToto BuildPlayStatistics(Schedina& coupon, const CCondizionamenti& conditions,
                                     const RisultatiSchedina& results,
                                     const EsitoSistemaIntegrale& integral,
                                     const EsitoSistemaRidotto& reduced,
                                     const EsitoSistemaBase& base, std::int64_t now) {
    CStatisticheToto p;
    p.date = now;
    for (int m = 0; m < 14; ++m) p.results[m] = std::string(1, results[m]);
    p.conditions.cur = conditions.cur;
    coupon.GetReductionChoice(p.reductionLow, p.reductionHigh);
    std::int32_t integralSize = 0, reducedSize = 0;
    coupon.GetSystemSizes(integralSize, reducedSize, conditions);
    p.reducedColumns = reducedSize;
    int t = 0, d = 0;
    coupon.CountTriplesDoubles(t, d);
    p.playedTriples = Short(t);
    p.playedDoubles = Short(d);
    p.playedIntegralPoints = Short(integral.hits);
    p.playedBasePoints = Short(integral.firstSignHits);
    // The best column's score, whichever prize it reached.
    p.reducedPoints = Short(reduced.bestColumnScore);
    p.userPredictions = Short(coupon.CountUserPredictions());
    for (int i = 0; i < CStatisticheToto::kInterventions; ++i)
        p.interventions[i] = Short(coupon.Counters()[i]);
    p.proposedTriples = Short(base.triples);
    p.proposedDoubles = Short(base.doubles);
    p.proposedIntegralPoints = Short(base.hits);
    p.proposedBasePoints = Short(base.firstSignHits);
    p.neededFixedToDouble = Short(base.fixedToDouble);
    p.neededDoubleToTriple = Short(base.doubleToTriple);
    return p;
}
