#include "betting/BetSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The bet key and tie of a type (larger is better for both).
struct Rank {
    float key = 0, tie = 0;
};

struct Totals {
    float odds = 1, probability = 1, equity = 0, product1X = 1, productX2 = 1;
};

Rank RankOf(int type, const Totals& t) {
    switch (type) {
        case 0: return {t.product1X, t.odds};
        case 7: return {t.productX2, t.odds};
        case 1: case 4: case 8: case 11: return {t.probability, t.odds};
        case 2: case 5: case 9: case 12: return {t.equity, t.probability};
        default: return {t.odds, t.probability};
    }
}

Rank RankOf(int type, const Scommessa& b) {
    return RankOf(type, Totals{b.totalOdds, b.totalProbability, b.totalEquity, b.product1X,
                               b.productX2});
}

// B ranks at or above the candidate c.
bool RanksAtOrAbove(const Rank& b, const Rank& c) {
    return b.key > c.key || (b.key == c.key && b.tie >= c.tie);
}

bool Unordered(const Rank& r) { return std::isnan(r.key) || std::isnan(r.tie); }

const char* const kSignTexts[3] = {"1", "X", "2"};
const char* const kDoubleChanceTexts[3] = {"1X", "12", "X2"};
// The two signs of double chance 1X, 12, X2.
constexpr int kDoubleChanceSigns[3][2] = {{0, 1}, {0, 2}, {1, 2}};

int PredictionIndex(const BetSearchSettings& s, int sign) {
    if (s.type <= 10) return sign;
    return (s.computedFlag ? 6 : 3) + sign;
}

// Writes leg `leg` from event e bet on `sign`. Every field of the leg is written, so nothing
// of the bet that stood at this place before survives (a leg that is not computed has no
// single odds).
void WriteLeg(PronosticoScommessa& leg, const EventoQuotato& e, const BetSearchSettings& s,
              int sign) {
    const int d = PredictionIndex(s, sign);
    leg.league = e.league;
    leg.home = e.home;
    leg.away = e.away;
    leg.odds = e.odds[d];
    leg.probability = e.probability[d];
    leg.equity = e.equity[d];
    leg.dateText = e.dateText;
    leg.prediction = s.type <= 10 ? kSignTexts[sign] : kDoubleChanceTexts[sign];
    leg.computed = 0;
    leg.firstSingleOdds = 0;
    leg.secondSingleOdds = 0;
    if (s.type > 10 && s.computedFlag && e.odds[6 + sign] > e.odds[3 + sign]) {
        leg.computed = 1;
        leg.firstSingleOdds = e.odds[kDoubleChanceSigns[sign][0]];
        leg.secondSingleOdds = e.odds[kDoubleChanceSigns[sign][1]];
    }
}

void WriteTotals(Scommessa& b, const Totals& t) {
    b.totalOdds = t.odds;
    b.totalProbability = t.probability;
    b.totalEquity = t.equity;
    b.product1X = t.product1X;
    b.productX2 = t.productX2;
}

bool ValidSettings(const BetSearchSettings& s) {
    return s.legs >= 1 && s.legs <= kMaxLegs && IsValidPredictionType(s.type);
}

void EmptyBetList(ScommessaMgr& m) {
    m.bets.assign(kMaxBets, Scommessa());
    m.betCount = 0;
}

}  // namespace

int BetSearchEventCount(const ScommessaMgr& m, int legs) {
    int n = std::clamp(m.selectedEventCount, 0, std::clamp(m.eventCount, 0, kMaxEvents));
    if (legs != 1) n = std::min(n, kMaxMultipleEvents);
    return n;
}

std::uint32_t BetCombinationCount(int n, int k) {
    if (n < k || k < 0 || n < 0) return 0;
    std::uint32_t num = 1, fact = 1;
    for (int i = 0; i < k; ++i) {
        num *= static_cast<std::uint32_t>(n - i);
        fact *= static_cast<std::uint32_t>(i + 1);
    }
    return num / fact;
}

// ---------------------------------------------------------------------------------------
// Literal form.

int EvaluateCombination(ScommessaMgr& m, const BetSearchSettings& s,
                        const int positions[kMaxLegs], const int signs[kMaxLegs]) {
    if (!ValidSettings(s)) return 0;
    Totals t;
    for (int j = 0; j < s.legs; ++j) {
        if (positions[j] < 0 || positions[j] >= kMaxEvents || signs[j] < 0 || signs[j] > 2) return 0;
        const EventoQuotato& e = m.events[static_cast<std::size_t>(positions[j])];
        const int sign = signs[j];
        if (s.type <= 10) {
            if (sign != TypeSign(s.type) || !PassesSingleSignFilter(m, e, sign, false)) return 0;
            t.odds *= e.odds[sign];
            t.probability *= e.probability[sign];
            t.product1X *= e.probability[0] + e.probability[1];
            t.productX2 *= e.probability[1] + e.probability[2];
        } else {
            const int d = PredictionIndex(s, sign);
            if (!PassesDoubleChanceFilter(m, e, d, false)) return 0;
            t.odds *= e.odds[d];
            t.probability *= e.probability[d];
        }
    }
    if (t.odds == 0.0f) return 0;
    t.equity = t.odds * t.probability;
    const Rank c = RankOf(s.type, t);

    int p = 0;
    for (int i = std::clamp(m.betCount, 0, kMaxBets) - 1; i >= 0; --i) {
        if (RanksAtOrAbove(RankOf(s.type, m.bets[static_cast<std::size_t>(i)]), c)) {
            p = i + 1;
            break;
        }
    }
    if (p >= kBetRankLimit) return 0;
    if (m.betCount < kMaxBets) ++m.betCount;
    const int last = m.betCount - 1;
    for (int i = last; i > p; --i) m.bets[static_cast<std::size_t>(i)] = m.bets[static_cast<std::size_t>(i - 1)];
    Scommessa& b = m.bets[static_cast<std::size_t>(p)];
    WriteTotals(b, t);
    for (int j = 0; j < s.legs; ++j) {
        WriteLeg(b.legs[static_cast<std::size_t>(j)], m.events[static_cast<std::size_t>(positions[j])], s, signs[j]);
    }
    return p == 0 ? 1 : 0;
}

int SearchBetsLiteral(ScommessaMgr& m, const BetSearchSettings& s, BetSearchObserver* observer) {
    EmptyBetList(m);
    if (!ValidSettings(s)) return 0;
    BetSearchObserver none;
    BetSearchObserver& obs = observer ? *observer : none;
    const int k = s.legs;
    const int n = BetSearchEventCount(m, k);
    const std::uint32_t total = BetCombinationCount(n, k);
    std::uint32_t done = 0;
    if (n < k) return 0;

    int pos[kMaxLegs] = {};
    for (int j = 0; j < k; ++j) pos[j] = j;
    int vectors = 1;
    for (int j = 0; j < k; ++j) vectors *= 3;
    for (;;) {
        for (int v = 0; v < vectors; ++v) {
            int sg[kMaxLegs] = {};
            for (int j = k - 1, r = v; j >= 0; --j, r /= 3) sg[j] = r % 3;  // leg 1 slowest
            // With six legs the evaluation comes before the stop check of the same vector.
            if (k == kMaxLegs) {
                if (EvaluateCombination(m, s, pos, sg) == 1) obs.NewBest(m.bets[0]);
                if (obs.StopRequested()) return 1;
            } else {
                if (obs.StopRequested()) return 1;
                if (EvaluateCombination(m, s, pos, sg) == 1) obs.NewBest(m.bets[0]);
            }
        }
        obs.Progress(++done, total);
        // Next combination in lexicographic order.
        int j = k - 1;
        while (j >= 0 && pos[j] == n - k + j) --j;
        if (j < 0) break;
        ++pos[j];
        for (int i = j + 1; i < k; ++i) pos[i] = pos[i - 1] + 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Fast form.

namespace {

// One candidate as the fast form keeps it: its totals, rank and legs.
struct Entry {
    Totals totals;
    Rank rank;
    std::uint8_t position[kMaxLegs];
    std::uint8_t sign[kMaxLegs];
};

// A leg as the candidates use it: whether the event passes on the sign, and its factors.
struct LegValues {
    bool passes = false;
    float odds = 0, probability = 0, factor1X = 1, factorX2 = 1;
};

class FastSearch {
public:
    FastSearch(ScommessaMgr& m, const BetSearchSettings& s, BetSearchObserver& obs)
        : m_(m), s_(s), obs_(obs), k_(s.legs), n_(BetSearchEventCount(m, s.legs)),
          total_(BetCombinationCount(n_, k_)) {
        legs_.resize(static_cast<std::size_t>(n_) * 3);
        singleSign_ = s.type <= 10;
        for (int i = 0; i < n_; ++i) {
            const EventoQuotato& e = m.events[static_cast<std::size_t>(i)];
            for (int sign = 0; sign < 3; ++sign) {
                LegValues& v = legs_[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(sign)];
                const int d = PredictionIndex(s, sign);
                if (singleSign_) {
                    v.passes = sign == TypeSign(s.type) && PassesSingleSignFilter(m, e, sign, false);
                    v.factor1X = e.probability[0] + e.probability[1];
                    v.factorX2 = e.probability[1] + e.probability[2];
                } else {
                    v.passes = PassesDoubleChanceFilter(m, e, d, false);
                }
                v.odds = e.odds[d];
                v.probability = e.probability[d];
            }
            bool any = false;
            for (int sign = 0; sign < 3; ++sign) any = any || legs_[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(sign)].passes;
            eventPasses_.push_back(any);
        }
        // Combinations counted for a prefix ending at event i with j legs placed.
        for (int a = 0; a <= kMaxEvents; ++a) {
            choose_[static_cast<std::size_t>(a)][0] = 1;
            for (int b = 1; b <= kMaxLegs; ++b) {
                choose_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                    a == 0 ? 0 : choose_[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] +
                                 choose_[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b)];
            }
        }
        list_.reserve(kMaxBets);
    }

    int Run() {
        int interrupted = 0;
        if (n_ >= k_) {
            interrupted = Extend(0, 0) ? 0 : 1;
        }
        Materialize();
        return interrupted;
    }

private:
    // The combinations in lexicographic order: leg j takes the events from `from` on. A prefix
    // holding an event that passes on no sign is skipped with every combination under it.
    // False when a stop was requested.
    bool Extend(int j, int from) {
        const int lastFrom = n_ - k_ + j;  // the last event leg j can take
        for (int i = from; i <= lastFrom; ++i) {
            pos_[j] = i;
            if (!eventPasses_[static_cast<std::size_t>(i)]) {
                Advance(Choose(n_ - 1 - i, k_ - 1 - j));
                continue;
            }
            if (j < k_ - 1) {
                if (!Extend(j + 1, i + 1)) return false;
                continue;
            }
            if (obs_.StopRequested()) return false;
            Signs(0, Totals());
            Advance(1);
        }
        return true;
    }

    // The sign vectors of the combination in pos_, leg 1 varying slowest; every total is the
    // product of the legs' values in leg order, as the literal form forms it. A failing leg
    // skips every vector that extends it.
    void Signs(int j, const Totals& t) {
        const std::size_t base = static_cast<std::size_t>(pos_[j]) * 3;
        for (int sign = 0; sign < 3; ++sign) {
            const LegValues& v = legs_[base + static_cast<std::size_t>(sign)];
            if (!v.passes) continue;
            sign_[j] = sign;
            Totals c = t;
            c.odds = t.odds * v.odds;
            c.probability = t.probability * v.probability;
            if (singleSign_) {
                c.product1X = t.product1X * v.factor1X;
                c.productX2 = t.productX2 * v.factorX2;
            }
            if (j == k_ - 1) Consider(c);
            else Signs(j + 1, c);
        }
    }

    std::uint64_t Choose(int a, int b) const {
        if (a < 0 || b < 0 || b > kMaxLegs) return 0;
        return choose_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    }

    void Advance(std::uint64_t combinations) {
        if (combinations == 0) return;
        done_ += static_cast<std::uint32_t>(combinations);
        obs_.Progress(done_, total_);
    }

    void Consider(Totals& c) {
        if (c.odds == 0.0f) return;
        c.equity = c.odds * c.probability;
        const Rank r = RankOf(s_.type, c);
        const int count = static_cast<int>(list_.size());
        int p;
        if (unordered_ || Unordered(r)) {
            // Not-a-number values break the order the fast tests rely on: scan as the
            // literal form does.
            p = 0;
            for (int i = count - 1; i >= 0; --i) {
                if (RanksAtOrAbove(list_[static_cast<std::size_t>(i)].rank, r)) {
                    p = i + 1;
                    break;
                }
            }
            if (Unordered(r)) unordered_ = true;
        } else {
            // The list is sorted: the bets ranking at or above the candidate are a prefix.
            if (count >= kBetRankLimit &&
                RanksAtOrAbove(list_[static_cast<std::size_t>(kBetRankLimit - 1)].rank, r)) {
                return;
            }
            const auto it = std::partition_point(list_.begin(), list_.end(), [&r](const Entry& e) {
                return RanksAtOrAbove(e.rank, r);
            });
            p = static_cast<int>(it - list_.begin());
        }
        if (p >= kBetRankLimit) return;
        Entry e;
        e.totals = c;
        e.rank = r;
        for (int j = 0; j < kMaxLegs; ++j) {
            e.position[j] = static_cast<std::uint8_t>(j < k_ ? pos_[j] : 0);
            e.sign[j] = static_cast<std::uint8_t>(j < k_ ? sign_[j] : 0);
        }
        if (count >= kMaxBets) list_.pop_back();
        list_.insert(list_.begin() + p, e);
        if (p == 0) obs_.NewBest(Build(list_.front()));
    }

    Scommessa Build(const Entry& e) const {
        Scommessa b;
        WriteTotals(b, e.totals);
        for (int j = 0; j < k_; ++j) {
            WriteLeg(b.legs[static_cast<std::size_t>(j)], m_.events[e.position[j]], s_, e.sign[j]);
        }
        return b;
    }

    void Materialize() {
        std::vector<Scommessa> bets(kMaxBets);
        for (std::size_t i = 0; i < list_.size(); ++i) bets[i] = Build(list_[i]);
        m_.bets.swap(bets);
        m_.betCount = static_cast<std::int32_t>(list_.size());
    }

    ScommessaMgr& m_;
    const BetSearchSettings s_;
    BetSearchObserver& obs_;
    const int k_;
    const int n_;
    const std::uint32_t total_;
    bool singleSign_ = true;
    std::vector<LegValues> legs_;
    std::vector<bool> eventPasses_;
    std::array<std::array<std::uint64_t, kMaxLegs + 1>, kMaxEvents + 1> choose_{};
    std::vector<Entry> list_;
    bool unordered_ = false;
    int pos_[kMaxLegs] = {};
    int sign_[kMaxLegs] = {};
    std::uint32_t done_ = 0;
};

}  // namespace

int SearchBets(ScommessaMgr& m, const BetSearchSettings& s, BetSearchObserver* observer) {
    EmptyBetList(m);
    if (!ValidSettings(s)) return 0;
    BetSearchObserver none;
    FastSearch search(m, s, observer ? *observer : none);
    return search.Run();
}
