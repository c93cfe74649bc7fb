// The conditioned system: counting, building and the N-1 reductions, and the probability
// limits of the integral system.
//
// The integral system is walked depth first in its enumeration order (match 0 outermost,
// each match's signs in the order of its sign text). Sign counts, runs, filter scores and the
// probability product are carried from one match to the next, so a column costs a few
// operations instead of four full tests; the probability of a column is the same left-to-
// right product of its 14 sign probabilities. Subtrees that no column can pass are skipped.
//
// The reductions find the columns at distance 1 through their position in the integral
// system: changing the sign of one match moves the position by a fixed stride.

#include "platform/Services.h"
#include "pools/CCondizionamenti.h"
#include "pools/CSistemaRidotto.h"
#include "pools/PoolsFatal.h"
#include "pools/Schedina.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kM = 14;
constexpr const char* kCountText = "CALCOLO DIMENSIONI SISTEMA CONDIZIONATO IN CORSO...";
constexpr const char* kBuildText = "COSTRUZIONE SISTEMA CONDIZIONATO IN CORSO...";
constexpr const char* kReduceText = "RIDUZIONE SISTEMA CONDIZIONATO IN CORSO...";
constexpr const char* kLimitsText = "CALCOLO LIMITI DI PROBABILITA' IN CORSO...";
constexpr const char* kMethodQuestion =
    "Sono disponibili due metodi di riduzione: AVANZATO e STANDARD.\n\nIl metodo AVANZATO puo' "
    "fornire un sistema di dimensioni piu' ridotte rispetto a quello STANDARD.\nAttenzione, "
    "pero': se il sistema di partenza ha molte colonne, l'attesa puo' essere molto maggiore\n"
    "( Anche di parecchi minuti !!! )\n\nDesideri utilizzare il metodo di riduzione AVANZATO "
    "?\n( Se rispondi 'No', verra' avviato il metodo STANDARD )";

// The coupon as the builder sees it.
struct Shape {
    int radix[kM];
    unsigned char sign[kM][3];  // 0 '1', 1 'X', 2 '2'
    double prob[kM][3];
    long long stride[kM + 1];  // columns below one choice of match m
    long long total;
    bool unitProbabilities;    // every probability in [0, 1]

    explicit Shape(const Schedina& coupon) {
        unitProbabilities = true;
        for (int m = 0; m < kM; ++m) {
            const std::string s = coupon.GetMatchSigns(m);
            radix[m] = static_cast<int>(std::min<std::size_t>(s.size(), 3));
            const Partita& p = coupon.Match(m);
            for (int k = 0; k < radix[m]; ++k) {
                sign[m][k] = static_cast<unsigned char>(SignIndex(s[k]));
                prob[m][k] = static_cast<double>(p.GetP(sign[m][k]));
                if (!(prob[m][k] >= 0.0 && prob[m][k] <= 1.0)) unitProbabilities = false;
            }
        }
        stride[kM] = 1;
        for (int m = kM - 1; m >= 0; --m) stride[m] = stride[m + 1] * std::max(radix[m], 0);
        total = stride[0];
    }
};

// Throttled progress: the bar follows the enumeration a few hundred times at most.
struct Bar {
    platform::Progress* p;
    int depth;  // nodes at this depth set the position
    void At(long long ordinal) { if (p) p->setPos(static_cast<int>(ordinal)); }
};

int ProgressDepth(const Shape& sh) {
    int d = 0;
    while (d < kM && sh.stride[d] > 65536) ++d;
    return d;
}

// Three small counts (one per sign) packed one byte each, checked against their limits at
// once: a lane passes when lo <= v <= hi; limits are clamped to 0..14, and a range that no
// count can meet becomes 15..14.
struct PackedRange {
    static constexpr std::uint32_t kHigh = 0x00808080u;
    std::uint32_t lo = 0, hi = 0;
    void Set(int lane, int l, int h) {
        l = std::max(l, 0);
        h = std::min(h, 14);
        if (l > h) { l = 15; h = 14; }
        lo |= static_cast<std::uint32_t>(l) << (8 * lane);
        hi |= static_cast<std::uint32_t>(h) << (8 * lane);
    }
    bool Holds(std::uint32_t v) const {
        return ((((v | kHigh) - lo) & ((hi | kHigh) - v)) & kHigh) == kHigh;
    }
    // Only the lower limits, for counts of at most 28 (what the rest of a column can reach).
    bool ReachesBottom(std::uint32_t v) const { return (((v | kHigh) - lo) & kHigh) == kHigh; }
    // Only the upper limits (counts only grow along a column).
    bool BelowTop(std::uint32_t v) const { return (((hi | kHigh) - v) & kHigh) == kHigh; }
};

inline std::uint32_t Lane(std::uint32_t v, int lane) { return (v >> (8 * lane)) & 0xFF; }

// The conditions compiled for the walk.
struct Compiled {
    bool filters = false, counts = false, runs = false, prob = false;
    // Filter scores are kept eight to a 64-bit word, one byte each (a score is at most 14),
    // and compared with their limits all at once.
    static constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    int nf = 0;                       // active filter columns
    int nw = 0;                       // words of scores
    std::uint64_t inc[kM][3][13];     // score points of the filters for match m, sign position k
    std::uint64_t wmin[13], wmax[13]; // limits per byte; a filter that can never be satisfied has 15..14
    int ng = 0;                       // groups taking part
    std::uint64_t gmask[26][13];      // high bits of the group's filters
    int gmin[26], gmax[26];
    int vmin = 0, vmax = 0;
    // Up to 16 filter columns: the outcome of the filter test for each set of satisfied ones.
    std::vector<unsigned char> maskPasses;
    bool oneWord = false;                   // at most eight filter columns
    unsigned char oneWordPasses[256] = {};  // maskPasses for every byte (unused bits ignored)
    PackedRange countRange, runRange;
    std::uint32_t avail[kM + 1];      // matches from m on that can play each sign, packed
    double lo = 0, hi = 1;
    bool pruneLow = false;

    // More than sixteen filter columns: the filter test is taken for 64 columns at a time.
    // The matches from `split` on form the suffix (at most kMaxSuffix columns). For each
    // filter column and each score a of the prefix, satSets holds the set of suffixes that
    // satisfy it (bit s of words [(f * 15 + a) * words ...]); a prefix's satisfied sets are
    // counted per group and the groups verified with bit-sliced counters, which gives the
    // suffixes whose whole column passes the filter test.
    static constexpr long long kMaxSuffix = 4096;
    bool bits = false;
    int split = 0;
    int words = 0;
    std::vector<std::uint64_t> satSets;
    static constexpr unsigned char kEmpty = 0, kFull = 1, kMixed = 2;
    std::vector<unsigned char> setKind;  // per (f, a): which of the three the set is
    struct Group {
        int min, max, nbits;
        std::vector<int> filters;
    };
    std::vector<Group> groupList;
    int vbits = 0;

    Compiled(const Shape& sh, const InsiemeCondizioni& c) {
        filters = c.filterCount > 0;
        counts = c.signCountOn != 0;
        runs = c.runOn != 0;
        prob = c.probabilityOn != 0;
        const int count = std::min<int>(c.filterCount, InsiemeCondizioni::kMaxFilterColumns);
        std::memset(inc, 0, sizeof inc);
        std::memset(wmin, 0, sizeof wmin);
        std::memset(wmax, 0, sizeof wmax);
        std::uint64_t groupBits[26][13] = {};
        int groupOf[100];
        for (int f = 0; f < count && filters; ++f) {
            const CColonnaFiltro& col = c.filters[f];
            if (!col.active || col.group < 'A' || col.group > 'Z') continue;
            const int w = nf / 8, shift = 8 * (nf % 8);
            for (int m = 0; m < kM; ++m)
                for (int k = 0; k < sh.radix[m]; ++k)
                    if (col.Scores(m, "1X2"[sh.sign[m][k]])) inc[m][k][w] |= 1ULL << shift;
            int l = std::max<int>(col.minScore, 0), h = std::min<int>(col.maxScore, 14);
            if (l > h) { l = 15; h = 14; }
            wmin[w] |= static_cast<std::uint64_t>(l) << shift;
            wmax[w] |= static_cast<std::uint64_t>(h) << shift;
            groupBits[col.group - 'A'][w] |= 0x80ULL << shift;
            groupOf[nf] = col.group - 'A';
            ++nf;
        }
        // At least one word while the filter test applies, so that the walk always carries
        // (zero) scores even when no filter column is active.
        nw = filters ? std::max(1, (nf + 7) / 8) : 0;
        int gidx[26];
        for (int g = 0; g < 26; ++g) {
            gidx[g] = -1;
            if (c.groupColumnCount[g] >= 1) {
                std::memcpy(gmask[ng], groupBits[g], sizeof gmask[ng]);
                gmin[ng] = c.groupMin[g];
                gmax[ng] = c.groupMax[g];
                gidx[g] = ng;
                ++ng;
            }
        }
        vmin = c.minVerifiedGroups;
        vmax = c.maxVerifiedGroups;
        if (filters && nf <= 16) {
            maskPasses.resize(std::size_t{1} << nf);
            for (std::size_t mask = 0; mask < maskPasses.size(); ++mask) {
                int sat[26] = {};
                for (int f = 0; f < nf; ++f)
                    if (mask & (std::size_t{1} << f)) ++sat[groupOf[f]];
                int v = 0;
                for (int g = 0; g < 26; ++g)
                    if (gidx[g] >= 0 && gmin[gidx[g]] <= sat[g] && sat[g] <= gmax[gidx[g]]) ++v;
                maskPasses[mask] = vmin <= v && v <= vmax;
            }
            oneWord = nf <= 8;
            if (oneWord)
                for (int b = 0; b < 256; ++b) oneWordPasses[b] = maskPasses[static_cast<std::size_t>(b) & (maskPasses.size() - 1)];
        }
        for (int x = 0; x < 3; ++x) {
            countRange.Set(x, c.minSigns[x], c.maxSigns[x]);
            runRange.Set(x, c.minRun[x], c.maxRun[x]);
        }
        avail[kM] = 0;
        for (int m = kM - 1; m >= 0; --m) {
            std::uint32_t a = avail[m + 1];
            for (int x = 0; x < 3; ++x) {
                bool can = false;
                for (int k = 0; k < sh.radix[m]; ++k) can = can || sh.sign[m][k] == x;
                if (can) a += 1u << (8 * x);
            }
            avail[m] = a;
        }
        lo = c.lowestProbability;
        hi = c.highestProbability;
        pruneLow = prob && sh.unitProbabilities;
        if (filters && nf > 16) PrepareBits(sh, groupOf, gidx);
    }

    void PrepareBits(const Shape& sh, const int* groupOf, const int* gidx) {
        bits = true;
        split = 0;
        while (split < kM - 2 && sh.stride[split] > kMaxSuffix) ++split;
        const long long suffixes = sh.stride[split];
        words = static_cast<int>((suffixes + 63) / 64);
        // The suffixes' scores, packed as in the walk, in enumeration order.
        std::vector<std::uint64_t> score(static_cast<std::size_t>(suffixes) * static_cast<std::size_t>(nw), 0);
        for (long long s = 0; s < suffixes; ++s) {
            long long rest = s;
            std::uint64_t* out = &score[static_cast<std::size_t>(s) * static_cast<std::size_t>(nw)];
            for (int m = kM - 1; m >= split; --m) {
                const int k = static_cast<int>(rest % sh.radix[m]);
                rest /= sh.radix[m];
                for (int w = 0; w < nw; ++w) out[w] += inc[m][k][w];
            }
        }
        satSets.assign(static_cast<std::size_t>(nf) * 15 * static_cast<std::size_t>(words), 0);
        for (int f = 0; f < nf; ++f) {
            const int w = f / 8, shift = 8 * (f % 8);
            const int l = static_cast<int>((wmin[w] >> shift) & 0xFF), h = static_cast<int>((wmax[w] >> shift) & 0xFF);
            for (long long s = 0; s < suffixes; ++s) {
                const int b = static_cast<int>((score[static_cast<std::size_t>(s) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(w)] >> shift) & 0xFF);
                for (int a = 0; a < 15; ++a)
                    if (l <= a + b && a + b <= h)
                        satSets[(static_cast<std::size_t>(f) * 15 + static_cast<std::size_t>(a)) * static_cast<std::size_t>(words) +
                                static_cast<std::size_t>(s / 64)] |= 1ULL << (s % 64);
            }
        }
        setKind.assign(static_cast<std::size_t>(nf) * 15, kEmpty);
        for (std::size_t i = 0; i < setKind.size(); ++i) {
            long long held = 0;
            for (int w = 0; w < words; ++w) held += std::popcount(satSets[i * static_cast<std::size_t>(words) + static_cast<std::size_t>(w)]);
            setKind[i] = held == 0 ? kEmpty : (held == suffixes ? kFull : kMixed);
        }
        groupList.assign(static_cast<std::size_t>(ng), Group{});
        for (int g = 0; g < 26; ++g)
            if (gidx[g] >= 0) {
                Group& gr = groupList[static_cast<std::size_t>(gidx[g])];
                gr.min = gmin[gidx[g]];
                gr.max = gmax[gidx[g]];
            }
        for (int f = 0; f < nf; ++f)
            if (gidx[groupOf[f]] >= 0) groupList[static_cast<std::size_t>(gidx[groupOf[f]])].filters.push_back(f);
        for (Group& gr : groupList) gr.nbits = std::bit_width(gr.filters.size());
        vbits = static_cast<int>(std::bit_width(static_cast<unsigned>(ng)));
    }

    // counter >= k, for each of the `words` lanes of a bit-sliced counter of `nbits` bits.
    void AtLeast(const std::uint64_t* counter, int nbits, int k, std::uint64_t* out) const {
        if (k <= 0) {
            for (int w = 0; w < words; ++w) out[w] = ~0ULL;
            return;
        }
        if (k > (1 << nbits) - 1) {  // nbits is at most 7
            for (int w = 0; w < words; ++w) out[w] = 0;
            return;
        }
        for (int w = 0; w < words; ++w) {
            std::uint64_t ge = 0, eq = ~0ULL;
            for (int j = nbits - 1; j >= 0; --j) {
                const std::uint64_t bit = counter[j * words + w];
                if ((k >> j) & 1) {
                    eq &= bit;
                } else {
                    ge |= eq & bit;
                    eq &= ~bit;
                }
            }
            out[w] = ge | eq;
        }
    }

    // counter <= k.
    void AtMost(const std::uint64_t* counter, int nbits, int k, std::uint64_t* out) const {
        if (k < 0) {
            for (int w = 0; w < words; ++w) out[w] = 0;
            return;
        }
        if (k >= (1 << nbits) - 1) {
            for (int w = 0; w < words; ++w) out[w] = ~0ULL;
            return;
        }
        AtLeast(counter, nbits, k + 1, out);
        for (int w = 0; w < words; ++w) out[w] = ~out[w];
    }

    // Adds a set into a bit-sliced counter that is wide enough never to overflow.
    template <int N>
    void AddN(std::uint64_t* __restrict counter, const std::uint64_t* __restrict set) const {
        for (int w = 0; w < words; ++w) {
            std::uint64_t carry = set[w];
            for (int j = 0; j < N; ++j) {
                std::uint64_t& c = counter[j * words + w];
                const std::uint64_t t = c & carry;
                c ^= carry;
                carry = t;
            }
        }
    }
    void Add(std::uint64_t* counter, int nbits, const std::uint64_t* set) const {
        switch (nbits) {
            case 0: break;
            case 1: AddN<1>(counter, set); break;
            case 2: AddN<2>(counter, set); break;
            case 3: AddN<3>(counter, set); break;
            case 4: AddN<4>(counter, set); break;
            case 5: AddN<5>(counter, set); break;
            case 6: AddN<6>(counter, set); break;
            default: AddN<7>(counter, set); break;
        }
    }

    // The suffixes that pass the filter test after a prefix with these scores. `scratch`
    // holds at least 20 x words values. A set that holds no suffix adds nothing, and one that
    // holds every suffix adds one to every count: only the sets in between are counted bit by
    // bit, and the limits are moved by what the full sets add.
    void PrefixPasses(const std::uint64_t* prefixScore, std::uint64_t* out, std::uint64_t* scratch) const {
        std::uint64_t* groupCount = scratch;             // 7 bits
        std::uint64_t* verified = scratch + 7 * words;   // 5 bits of verified groups
        std::uint64_t* a = scratch + 12 * words;
        std::uint64_t* b = scratch + 13 * words;
        const auto sizeWords = static_cast<std::size_t>(words);
        std::fill(verified, verified + 5 * words, 0);
        int verifiedEverywhere = 0, mixedGroups = 0;
        for (const Group& gr : groupList) {
            int full = 0, mixed = 0;
            const std::uint64_t* sets[InsiemeCondizioni::kMaxFilterColumns];
            for (int f : gr.filters) {
                const int score = std::min(static_cast<int>((prefixScore[f / 8] >> (8 * (f % 8))) & 0xFF), 14);
                const std::size_t at = static_cast<std::size_t>(f) * 15 + static_cast<std::size_t>(score);
                if (setKind[at] == kFull) ++full;
                else if (setKind[at] == kMixed) sets[mixed++] = &satSets[at * sizeWords];
            }
            const int nbits = static_cast<int>(std::bit_width(static_cast<unsigned>(mixed)));
            std::fill(groupCount, groupCount + nbits * words, 0);
            for (int i = 0; i < mixed; ++i) Add(groupCount, nbits, sets[i]);
            AtLeast(groupCount, nbits, gr.min - full, a);
            AtMost(groupCount, nbits, gr.max - full, b);
            bool all = true, none = true;
            for (int w = 0; w < words; ++w) {
                a[w] &= b[w];
                all = all && a[w] == ~0ULL;
                none = none && a[w] == 0;
            }
            if (all) {
                ++verifiedEverywhere;
            } else if (!none) {
                Add(verified, vbits, a);
                ++mixedGroups;
            }
        }
        const int nbits = mixedGroups ? vbits : 0;
        AtLeast(verified, nbits, vmin - verifiedEverywhere, a);
        AtMost(verified, nbits, vmax - verifiedEverywhere, b);
        for (int w = 0; w < words; ++w) out[w] = a[w] & b[w];
    }

    bool FilterPasses(const std::uint64_t* score) const {
        std::uint64_t sat[13];
        for (int w = 0; w < nw; ++w)
            sat[w] = ((score[w] | kHigh) - wmin[w]) & ((wmax[w] | kHigh) - score[w]) & kHigh;
        if (!maskPasses.empty()) {
            // One flag bit per byte, gathered into a mask of the satisfied columns.
            std::size_t mask = 0;
            for (int w = 0; w < nw; ++w)
                mask |= static_cast<std::size_t>(((sat[w] >> 7) * 0x0102040810204080ULL) >> 56) << (8 * w);
            return maskPasses[mask & (maskPasses.size() - 1)] != 0;  // unused bytes drop out
        }
        int v = 0;
        for (int g = 0; g < ng; ++g) {
            int n = 0;
            for (int w = 0; w < nw; ++w)
                n += static_cast<int>((((sat[w] & gmask[g][w]) >> 7) * 0x0101010101010101ULL) >> 56);
            v += (gmin[g] <= n) & (n <= gmax[g]);
        }
        return vmin <= v && v <= vmax;
    }
};

// Depth-first walk of the integral system calling leaf(digits, ordinal) for every column that
// passes the conditions, in enumeration order. A leaf with a `count` member is only counted.
template <class Leaf>
class Walker {
public:
    Walker(const Shape& sh, const Compiled& c, Leaf& leaf, Bar bar) : sh_(sh), c_(c), leaf_(leaf), bar_(bar) {}

    void Run() {
        if (sh_.total <= 0) return;
        if (c_.bits) {
            pass_.assign(static_cast<std::size_t>(c_.words), 0);
            scratch_.assign(static_cast<std::size_t>(20 * c_.words), 0);
        }
        State s{};
        s.last = 3;
        s.prob = 1.0;
        const int k = (c_.filters ? 8 : 0) | (c_.counts ? 4 : 0) | (c_.runs ? 2 : 0) | (c_.prob ? 1 : 0);
        switch (k) {
#define PNV_CASE(n) case n: Go<(n & 8) != 0, (n & 4) != 0, (n & 2) != 0, (n & 1) != 0, false>(0, s); break;
            PNV_CASE(0) PNV_CASE(1) PNV_CASE(2) PNV_CASE(3) PNV_CASE(4) PNV_CASE(5) PNV_CASE(6)
            PNV_CASE(7) PNV_CASE(8) PNV_CASE(9) PNV_CASE(10) PNV_CASE(11) PNV_CASE(12)
            PNV_CASE(13) PNV_CASE(14) PNV_CASE(15)
#undef PNV_CASE
        }
    }

private:
    struct State {
        std::uint32_t cnt;      // signs so far, packed
        std::uint32_t longest;  // longest runs so far, packed
        int run;
        int last;
        double prob;
        long long ord;
        std::uint64_t score[13];
    };

    // B: the filter test is read from the prefix's set of passing suffixes (pass_).
    template <bool F, bool C, bool R, bool P, bool B>
    void Go(int m, const State& s) {
        if constexpr (F) {
            if (c_.bits && m == c_.split) {
                c_.PrefixPasses(s.score, pass_.data(), scratch_.data());
                base_ = s.ord * sh_.stride[m];
                Go<false, C, R, P, true>(m, s);
                return;
            }
        }
        if (m == bar_.depth) bar_.At(s.ord * sh_.stride[m]);
        const int n = sh_.radix[m];
        // Next to the last match the leaves test everything anyway: no pruning there, which
        // would only cost mispredicted branches.
        const bool prune = m < kM - 2;
        for (int k = 0; k < n; ++k) {
            const int x = sh_.sign[m][k];
            State t;
            t.ord = s.ord * n + k;
            if constexpr (C) {
                t.cnt = s.cnt + (1u << (8 * x));
                // Too many of a sign already, or too few matches left for a minimum.
                if (prune && !c_.countRange.BelowTop(t.cnt)) continue;
                if (prune && !c_.countRange.ReachesBottom(t.cnt + c_.avail[m + 1])) continue;
            }
            if constexpr (R) {
                t.run = (s.last == x) ? s.run + 1 : 1;
                t.last = x;
                const std::uint32_t lx = Lane(s.longest, x);
                t.longest = t.run > static_cast<int>(lx) ? s.longest + ((t.run - lx) << (8 * x)) : s.longest;
                if (prune && !c_.runRange.BelowTop(t.longest)) continue;
            }
            if constexpr (P) {
                t.prob = s.prob * sh_.prob[m][k];
                if (prune && c_.pruneLow && t.prob < c_.lo) continue;
            }
            if constexpr (F) {
                const std::uint64_t* add = c_.inc[m][k];
                for (int w = 0; w < c_.nw; ++w) t.score[w] = s.score[w] + add[w];
            }
            digits_[m] = static_cast<unsigned char>(k);
            if (m + 1 == kM - 1)
                Last<F, C, R, P, B>(t);
            else
                Go<F, C, R, P, B>(m + 1, t);
        }
    }

    // The last match: each sign's column is tested without early exits, so that the outcome
    // does not cost a mispredicted branch per test.
    template <bool F, bool C, bool R, bool P, bool B>
    __attribute__((always_inline)) void Last(const State& s) {
        constexpr int m = kM - 1;
        const int n = sh_.radix[m];
        for (int k = 0; k < n; ++k) {
            const int x = sh_.sign[m][k];
            bool pass = true;
            if constexpr (C) pass &= c_.countRange.Holds(s.cnt + (1u << (8 * x)));
            if constexpr (R) {
                const int run = (s.last == x) ? s.run + 1 : 1;
                const std::uint32_t lx = Lane(s.longest, x);
                const std::uint32_t longest =
                    run > static_cast<int>(lx) ? s.longest + ((run - lx) << (8 * x)) : s.longest;
                pass &= c_.runRange.Holds(longest);
            }
            if constexpr (P) {
                const double p = s.prob * sh_.prob[m][k];
                pass &= (c_.lo <= p) & (p <= c_.hi);
            }
            if constexpr (F) {
                const std::uint64_t* add = c_.inc[m][k];
                if (c_.oneWord) {
                    // Up to eight filter columns: one word of scores, one table look-up.
                    const std::uint64_t sc = s.score[0] + add[0];
                    const std::uint64_t sat = ((sc | Compiled::kHigh) - c_.wmin[0]) &
                                              ((c_.wmax[0] | Compiled::kHigh) - sc) & Compiled::kHigh;
                    pass &= c_.oneWordPasses[((sat >> 7) * 0x0102040810204080ULL) >> 56] != 0;
                } else {
                    std::uint64_t sc[13];
                    for (int w = 0; w < c_.nw; ++w) sc[w] = s.score[w] + add[w];
                    pass &= c_.FilterPasses(sc);
                }
            }
            if constexpr (B) {
                const long long i = s.ord * n + k - base_;
                pass &= ((pass_[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1) != 0;
            }
            if constexpr (requires { leaf_.count; }) {
                leaf_.count += pass;
            } else if (pass) {
                digits_[m] = static_cast<unsigned char>(k);
                leaf_(digits_, s.ord * n + k);
            }
        }
    }

    const Shape& sh_;
    const Compiled& c_;
    Leaf& leaf_;
    Bar bar_;
    unsigned char digits_[kM] = {};
    std::vector<std::uint64_t> pass_, scratch_;
    long long base_ = 0;
};

template <class Leaf>
void Walk(const Shape& sh, const InsiemeCondizioni& cond, Leaf& leaf, platform::Progress* progress) {
    Compiled c(sh, cond);
    Walker<Leaf> w(sh, c, leaf, Bar{progress, ProgressDepth(sh)});
    w.Run();
}

// Columns at distance 1 of a built conditioned system, through the integral positions.
struct Neighbourhood {
    struct Var { int match; int radix; long long stride; };
    std::vector<Var> vars;
    std::vector<std::int32_t> colOf;     // integral position -> column, -1 when not in it
    std::vector<std::int32_t> position;  // column -> integral position
    std::vector<std::uint32_t> digits;   // column -> sign positions, 2 bits per variable match

    template <class F>
    void ForEach(std::int32_t c, F&& f) const {
        const long long i = position[c];
        const std::uint32_t dg = digits[c];
        for (std::size_t v = 0; v < vars.size(); ++v) {
            const int k = static_cast<int>((dg >> (2 * v)) & 3);
            for (int k2 = 0; k2 < vars[v].radix; ++k2) {
                if (k2 == k) continue;
                const std::int32_t b = colOf[static_cast<std::size_t>(i + (k2 - k) * vars[v].stride)];
                if (b >= 0) f(b);
            }
        }
    }
};

void ShowRemaining(platform::Progress& p, long long remaining) {
    p.setText(1, std::to_string(remaining));
}

// STANDARD: one pass in column order.
void ReduceStandard(const Neighbourhood& nb, std::vector<std::int16_t>& marks, platform::Progress& p) {
    long long remaining = static_cast<long long>(marks.size());
    const auto n = static_cast<std::int32_t>(marks.size());
    for (std::int32_t a = 0; a < n; ++a) {
        if (marks[a] != 0) continue;
        nb.ForEach(a, [&](std::int32_t b) {
            if (b > a && marks[b] == 0) {
                marks[b] = 2;
                --remaining;
            }
        });
        if ((a & 0xFFFF) == 0) ShowRemaining(p, remaining);
    }
    ShowRemaining(p, remaining);
}

// AVANZATO: greedy rounds; each takes the undecided column with the most undecided
// neighbours (the first in column order on a tie) as a centre and removes its neighbours.
// Degrees only go down as columns are decided, so the columns of the current top degree D
// only leave it: one forward scan per degree finds them in column order, and when none is
// left the top degree is D - 1.
void ReduceAdvanced(const Neighbourhood& nb, std::vector<std::int16_t>& marks, platform::Progress& p) {
    constexpr unsigned char kDecided = 0xFF;
    const auto n = static_cast<std::int32_t>(marks.size());
    long long remaining = n;
    int top = 0;
    // Undecided neighbours of each undecided column, or kDecided.
    std::vector<unsigned char> degree(n, 0);
    for (std::int32_t c = 0; c < n; ++c) {
        int d = 0;
        nb.ForEach(c, [&](std::int32_t) { ++d; });
        degree[c] = static_cast<unsigned char>(d);
        top = std::max(top, d);
    }
    std::int32_t scan = 0;
    long long rounds = 0;
    while (top > 0) {
        while (scan < n && degree[scan] != top) ++scan;
        if (scan == n) {
            --top;
            scan = 0;
            continue;
        }
        const std::int32_t c = scan;
        degree[c] = kDecided;
        marks[c] = 1;
        nb.ForEach(c, [&](std::int32_t b) {
            if (degree[b] == kDecided) return;
            degree[b] = kDecided;
            marks[b] = 2;
            --remaining;
            nb.ForEach(b, [&](std::int32_t x) {
                if (degree[x] != kDecided) --degree[x];
            });
        });
        if ((++rounds & 0x3FFF) == 0) ShowRemaining(p, remaining);
    }
    ShowRemaining(p, remaining);
}

}  // namespace

std::int32_t CSistemaRidotto::CountConditionedColumns(const Schedina& coupon,
                                                      const CCondizionamenti& conditions) {
    const Shape sh(coupon);
    auto progress = platform::newProgress();
    progress->setText(0, kCountText);
    progress->setRange(0, static_cast<int>(sh.total));
    progress->setStep(1);
    progress->show();
    struct CountLeaf {
        std::int64_t count = 0;
        void operator()(const unsigned char*, long long) { ++count; }
    } leaf;
    Walk(sh, conditions.cur, leaf, progress.get());
    const auto count = static_cast<std::int32_t>(leaf.count);
    progress->setPos(static_cast<int>(sh.total));
    progress->close();
    conditionedCount_ = count;
    countValid_ = 1;
    return count;
}

void CSistemaRidotto::BuildConditionedSystem(const Schedina& coupon, const CCondizionamenti& conditions,
                                             int, int) {
    const Shape sh(coupon);
    const std::int32_t n = CountConditionedColumns(coupon, conditions);
    Free();
    // Rows: the triples in coupon order, then the doubles.
    int rowOf[kM];
    int t = 0, d = 0;
    for (int m = 0; m < kM; ++m) {
        if (sh.radix[m] == 3) ++t;
        if (sh.radix[m] == 2) ++d;
    }
    for (int m = 0, ti = 0, di = 0; m < kM; ++m)
        rowOf[m] = sh.radix[m] == 3 ? ti++ : (sh.radix[m] == 2 ? t + di++ : -1);
    const bool reduce = n1Flag_ != 0;
    Neighbourhood nb;
    try {
        rows_.assign(t + d, std::vector<std::int16_t>(n));
        marks_.assign(n, 0);
        if (reduce) {
            for (int m = 0; m < kM; ++m)
                if (sh.radix[m] >= 2) nb.vars.push_back({m, sh.radix[m], sh.stride[m + 1]});
            nb.colOf.assign(static_cast<std::size_t>(sh.total), -1);
            nb.position.resize(n);
            nb.digits.resize(n);
        }
    } catch (const std::bad_alloc&) {
        Free();
        PoolsFatal(kMsgConditionedMemory);
    }
    errorLow_ = errorHigh_ = -2;
    triples_ = static_cast<std::int16_t>(t);
    doubles_ = static_cast<std::int16_t>(d);
    columns_ = n;
    conditionedCount_ = n;
    countValid_ = 1;

    {
        auto progress = platform::newProgress();
        progress->setText(0, kBuildText);
        progress->setRange(0, static_cast<int>(sh.total));
        progress->setStep(1);
        progress->show();
        std::int16_t code[kM][3];
        for (int m = 0; m < kM; ++m)
            for (int k = 0; k < sh.radix[m]; ++k) code[m][k] = static_cast<std::int16_t>(SignCodeOf("1X2"[sh.sign[m][k]]));
        std::int32_t k = 0;
        std::vector<std::int16_t>* rowPtr[kM];
        for (int m = 0; m < kM; ++m) rowPtr[m] = rowOf[m] >= 0 ? &rows_[rowOf[m]] : nullptr;
        auto leaf = [&](const unsigned char* dg, long long ordinal) {
            if (k >= n) return;  // the second walk sees the same columns as the count
            for (int m = 0; m < kM; ++m)
                if (rowPtr[m]) (*rowPtr[m])[k] = code[m][dg[m]];
            if (reduce) {
                std::uint32_t packed = 0;
                for (std::size_t v = 0; v < nb.vars.size(); ++v)
                    packed |= static_cast<std::uint32_t>(dg[nb.vars[v].match]) << (2 * v);
                nb.digits[k] = packed;
                nb.position[k] = static_cast<std::int32_t>(ordinal);
                nb.colOf[static_cast<std::size_t>(ordinal)] = k;
            }
            ++k;
        };
        Walk(sh, conditions.cur, leaf, progress.get());
        progress->setPos(static_cast<int>(sh.total));
        progress->close();
    }
    if (!reduce) return;

    const platform::Answer a = platform::prompt().ask(
        platform::Message{kMethodQuestion, "", platform::Icon::Question, platform::Buttons::YesNo});
    auto progress = platform::newProgress();
    progress->setText(0, kReduceText);
    ShowRemaining(*progress, n);
    progress->show();
    try {
        if (a == platform::Answer::Yes)
            ReduceAdvanced(nb, marks_, *progress);
        else
            ReduceStandard(nb, marks_, *progress);
    } catch (const std::bad_alloc&) {
        progress->close();
        Free();
        PoolsFatal(kMsgConditionedMemory);
    }
    nb = Neighbourhood();
    // Keep the columns not removed, in their order.
    std::int32_t kept = 0;
    for (std::int32_t c = 0; c < n; ++c) {
        if (marks_[c] == 2) continue;
        if (kept != c)
            for (auto& row : rows_) row[kept] = row[c];
        ++kept;
    }
    for (auto& row : rows_) {
        row.resize(kept);
        row.shrink_to_fit();
    }
    columns_ = kept;
    conditionedCount_ = kept;
    countValid_ = 1;
    progress->close();
}

void CSistemaRidotto::BuildConditioned(const Schedina& coupon, const CCondizionamenti& conditions,
                                       std::int32_t& columns, std::int32_t& n1Flag) {
    int t, d;
    coupon.CountTriplesDoubles(t, d);
    Build(coupon, conditions, t, d, -2, -2);
    columns = (t <= 0 && d <= 0) ? -1 : columns_;
    n1Flag = n1Flag_;
}

std::int32_t CSistemaRidotto::BuildConditionedColumns(const Schedina& coupon,
                                                      const CCondizionamenti& conditions) {
    std::int32_t c, f;
    BuildConditioned(coupon, conditions, c, f);
    return c;
}

std::int32_t CSistemaRidotto::CountOrBuildConditioned(const Schedina& coupon,
                                                      const CCondizionamenti& conditions) {
    if (n1Flag_) return BuildConditionedColumns(coupon, conditions);
    return CountConditionedColumns(coupon, conditions);
}

std::int32_t CSistemaRidotto::GetConditionedCount(const Schedina& coupon,
                                                  const CCondizionamenti& conditions,
                                                  std::int32_t& n1Flag) {
    const std::int32_t c = CountConditionedColumns(coupon, conditions);
    n1Flag = n1Flag_;
    return c;
}

void Schedina::ComputeProbabilityLimits(double& lowest, double& highest) const {
    const Shape sh(*this);
    lowest = 1.0;
    highest = 0.0;
    auto progress = platform::newProgress();
    progress->setText(0, kLimitsText);
    progress->setRange(0, static_cast<int>(sh.total));
    progress->setStep(1);
    progress->show();
    // Each column's probability is its prefix product times its last sign's probability.
    struct Limits {
        const Shape& sh;
        double& lo;
        double& hi;
        Bar bar;
        void Go(int m, double prefix, long long ord) {
            if (m == bar.depth) bar.At(ord * sh.stride[m]);
            for (int k = 0; k < sh.radix[m]; ++k) {
                const double p = prefix * sh.prob[m][k];
                if (m + 1 == kM) {
                    if (p < lo) lo = p;
                    if (p > hi) hi = p;
                } else {
                    Go(m + 1, p, ord * sh.radix[m] + k);
                }
            }
        }
    } limits{sh, lowest, highest, Bar{progress.get(), ProgressDepth(sh)}};
    if (sh.total > 0) limits.Go(0, 1.0, 0);
    progress->setPos(static_cast<int>(sh.total));
    progress->close();
}
