// The conditioned system: counting, building and the N-1 reductions, and the probability
// limits of the integral system.
//
// The integral system is walked depth first in its enumeration order (match 0 outermost,
// each match's signs in the order of its sign text). Sign counts, runs, filter scores and the
// probability product are carried from one match to the next, so a column costs a few
// operations instead of four full tests; the probability of a column is the same left-to-
// right product of its 14 sign probabilities. Subtrees that no column can pass are skipped.
//
// Below a split point the filter, sign-count and run tests are taken as sets of the last
// matches' columns, 64 to a word, and a block or subtree of columns that the probability band
// holds (or drops) as a whole is counted without visiting its columns.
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

    // Whenever the filter, sign-count or run test applies, those tests are taken for 64
    // columns at a time. The matches from `split` on form the suffix (at most kMaxSuffix
    // columns, one bit each). For each filter column and each score a of the prefix, satSets
    // holds the set of suffixes that satisfy it (bit s of words [(f * 15 + a) * words ...]);
    // a prefix's satisfied sets are counted per group and the groups verified with bit-sliced
    // counters, which gives the suffixes whose whole column passes the filter test. The walk
    // goes on over the suffix only for the probability test (or to hand the columns on).
    static constexpr long long kMaxSuffix = 4096;
    bool bits = false;
    int split = 0;
    int words = 0;
    std::vector<std::uint64_t> satSets;
    // The sign-count and run tests the same way: per sign x, the suffixes that meet the
    // limits after a prefix with a signs x (countSets[(x * 15 + a) * words ...]), and after a
    // prefix whose longest run of x is L and whose last run of x is T
    // (runSets[((x * 15 + L) * 15 + T) * words ...]).
    bool bitFilters = false;
    std::vector<std::uint64_t> countSets, runSets;
    // The lowest and highest product of the suffix's probabilities: with a margin far above
    // the rounding of 14 products, a prefix whose whole block lies inside the probability
    // band (or outside it) needs no column-by-column test.
    double suffixMin = 0, suffixMax = 0;
    // Bounds of the product of the probabilities of matches m..13 (1 for m = 14).
    double minFrom[kM + 1] = {}, maxFrom[kM + 1] = {};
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
        if (filters || counts || runs) PrepareBits(sh, groupOf, gidx);
    }

    void PrepareBits(const Shape& sh, const int* groupOf, const int* gidx) {
        bits = true;
        split = 0;
        while (split < kM - 2 && sh.stride[split] > kMaxSuffix) ++split;
        const long long suffixes = sh.stride[split];
        words = static_cast<int>((suffixes + 63) / 64);
        const auto sizeWords = static_cast<std::size_t>(words);
        minFrom[kM] = maxFrom[kM] = 1.0;
        for (int m = kM - 1; m >= 0; --m) {
            double lo1 = 1.0, hi1 = 0.0;
            for (int k = 0; k < sh.radix[m]; ++k) {
                lo1 = std::min(lo1, sh.prob[m][k]);
                hi1 = std::max(hi1, sh.prob[m][k]);
            }
            minFrom[m] = minFrom[m + 1] * lo1;
            maxFrom[m] = maxFrom[m + 1] * hi1;
        }
        suffixMin = 1.0;
        suffixMax = 0.0;
        for (long long s = 0; s < suffixes; ++s) {
            long long rest = s;
            double p = 1.0;
            for (int m = kM - 1; m >= split; --m) {
                p *= sh.prob[m][rest % sh.radix[m]];
                rest /= sh.radix[m];
            }
            suffixMin = std::min(suffixMin, p);
            suffixMax = std::max(suffixMax, p);
        }
        if (counts || runs) {
            if (counts) countSets.assign(3 * 15 * sizeWords, 0);
            if (runs) runSets.assign(3 * 15 * 15 * sizeWords, 0);
            for (long long s = 0; s < suffixes; ++s) {
                int sc[3] = {}, longest[3] = {}, lead[3] = {};
                long long rest = s;
                int sign[kM];
                for (int m = kM - 1; m >= split; --m) {
                    sign[m] = sh.sign[m][rest % sh.radix[m]];
                    rest /= sh.radix[m];
                }
                int run = 0, last = -1;
                bool leading = true;
                for (int m = split; m < kM; ++m) {
                    const int x = sign[m];
                    ++sc[x];
                    run = x == last ? run + 1 : 1;
                    if (leading && last >= 0 && x != last) leading = false;
                    if (leading) lead[x] = run;
                    last = x;
                    longest[x] = std::max(longest[x], run);
                }
                const std::size_t wordAt = static_cast<std::size_t>(s / 64);
                const std::uint64_t bit = 1ULL << (s % 64);
                for (int x = 0; x < 3; ++x) {
                    if (counts) {
                        const int l = static_cast<int>(Lane(countRange.lo, x)), h = static_cast<int>(Lane(countRange.hi, x));
                        for (int a = 0; a < 15; ++a)
                            if (l <= a + sc[x] && a + sc[x] <= h)
                                countSets[(static_cast<std::size_t>(x) * 15 + static_cast<std::size_t>(a)) * sizeWords + wordAt] |= bit;
                    }
                    if (runs) {
                        const int l = static_cast<int>(Lane(runRange.lo, x)), h = static_cast<int>(Lane(runRange.hi, x));
                        for (int L = 0; L < 15; ++L)
                            for (int T = 0; T < 15; ++T) {
                                const int r = std::max({L, longest[x], T + lead[x]});
                                if (l <= r && r <= h)
                                    runSets[((static_cast<std::size_t>(x) * 15 + static_cast<std::size_t>(L)) * 15 +
                                             static_cast<std::size_t>(T)) * sizeWords + wordAt] |= bit;
                            }
                    }
                }
            }
        }
        bitFilters = filters;
        if (!bitFilters) return;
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

    // One word of lanes of a bit-sliced counter: counter >= k and counter <= k.
    template <int N>
    static std::uint64_t AtLeastWord(const std::uint64_t* c, int k) {
        if (k <= 0) return ~0ULL;
        if (k > (1 << N) - 1) return 0;
        std::uint64_t ge = 0, eq = ~0ULL;
        for (int j = N - 1; j >= 0; --j) {
            if ((k >> j) & 1) {
                eq &= c[j];
            } else {
                ge |= eq & c[j];
                eq &= ~c[j];
            }
        }
        return ge | eq;
    }
    template <int N>
    static std::uint64_t AtMostWord(const std::uint64_t* c, int k) {
        if (k < 0) return 0;
        if (k >= (1 << N) - 1) return ~0ULL;
        return ~AtLeastWord<N>(c, k + 1);
    }
    template <int N>
    static void AddWord(std::uint64_t* c, std::uint64_t carry) {
        for (int j = 0; j < N; ++j) {
            const std::uint64_t t = c[j] & carry;
            c[j] ^= carry;
            carry = t;
        }
    }
    // Word w of the lanes that verify a group: `mixed` sets counted, limits lo..hi.
    template <int N>
    static std::uint64_t GroupWord(const std::uint64_t* const* sets, int mixed, std::size_t w, int lo, int hi) {
        std::uint64_t c[N] = {};
        for (int i = 0; i < mixed; ++i) AddWord<N>(c, sets[i][w]);
        return AtLeastWord<N>(c, lo) & AtMostWord<N>(c, hi);
    }
    static std::uint64_t GroupWordAny(int nbits, const std::uint64_t* const* sets, int mixed, std::size_t w, int lo, int hi) {
        switch (nbits) {
            case 1: return GroupWord<1>(sets, mixed, w, lo, hi);
            case 2: return GroupWord<2>(sets, mixed, w, lo, hi);
            case 3: return GroupWord<3>(sets, mixed, w, lo, hi);
            case 4: return GroupWord<4>(sets, mixed, w, lo, hi);
            case 5: return GroupWord<5>(sets, mixed, w, lo, hi);
            case 6: return GroupWord<6>(sets, mixed, w, lo, hi);
            default: return GroupWord<7>(sets, mixed, w, lo, hi);
        }
    }

    // The suffixes that pass the filter test after a prefix with these scores. A set that
    // holds no suffix adds nothing, and one that holds every suffix adds one to every count:
    // only the sets in between are counted bit by bit, word by word, and the limits are moved
    // by what the full sets add; a group without such sets is verified everywhere or nowhere.
    void PrefixPasses(const std::uint64_t* prefixScore, std::uint64_t* out) const {
        const auto sizeWords = static_cast<std::size_t>(words);
        const std::uint64_t* sets[InsiemeCondizioni::kMaxFilterColumns];
        struct Part { int first, mixed, nbits, lo, hi; };
        Part parts[26];
        int np = 0, used = 0, verifiedEverywhere = 0;
        for (const Group& gr : groupList) {
            int full = 0, mixed = 0;
            for (int f : gr.filters) {
                const int score = std::min(static_cast<int>((prefixScore[f / 8] >> (8 * (f % 8))) & 0xFF), 14);
                const std::size_t at = static_cast<std::size_t>(f) * 15 + static_cast<std::size_t>(score);
                if (setKind[at] == kFull) ++full;
                else if (setKind[at] == kMixed) sets[used + mixed++] = &satSets[at * sizeWords];
            }
            if (mixed == 0) {
                verifiedEverywhere += gr.min <= full && full <= gr.max;
                continue;
            }
            parts[np++] = {used, mixed, static_cast<int>(std::bit_width(static_cast<unsigned>(mixed))), gr.min - full,
                           gr.max - full};
            used += mixed;
        }
        const int vlo = vmin - verifiedEverywhere, vhi = vmax - verifiedEverywhere;
        for (std::size_t w = 0; w < sizeWords; ++w) {
            std::uint64_t v[5] = {};
            for (int p = 0; p < np; ++p) {
                const Part& part = parts[p];
                AddWord<5>(v, GroupWordAny(part.nbits, sets + part.first, part.mixed, w, part.lo, part.hi));
            }
            out[w] = AtLeastWord<5>(v, vlo) & AtMostWord<5>(v, vhi);
        }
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
        if (m == bar_.depth) bar_.At(s.ord * sh_.stride[m]);
        if constexpr (!B) {
            if (c_.bits && m == c_.split) {
                Suffixes<F, C, R, P>(m, s);
                return;
            }
        }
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
                if constexpr (B && requires { leaf_.count; }) {
                    // A subtree wholly inside the band (or outside it) is counted at once.
                    if (prune && c_.pruneLow) {
                        constexpr double kMargin = 1e-12;
                        const double low = t.prob * c_.minFrom[m + 1] * (1.0 - kMargin);
                        const double high = t.prob * c_.maxFrom[m + 1] * (1.0 + kMargin);
                        if (high < c_.lo || low > c_.hi) continue;
                        if (c_.lo <= low && high <= c_.hi) {
                            leaf_.count += RangeCount(t.ord * sh_.stride[m + 1] - base_, sh_.stride[m + 1]);
                            continue;
                        }
                    }
                }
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

    // Suffixes in [first, first + n) that pass, from pass_.
    long long RangeCount(long long first, long long n) const {
        long long count = 0;
        long long i = first;
        const long long end = first + n;
        while (i < end) {
            const long long w = i >> 6, bit = i & 63;
            const long long take = std::min<long long>(64 - bit, end - i);
            std::uint64_t word = pass_[static_cast<std::size_t>(w)] >> bit;
            if (take < 64) word &= (1ULL << take) - 1;
            count += std::popcount(word);
            i += take;
        }
        return count;
    }

    // The suffixes after the prefix `s` (matches 0..m-1): the filter, sign-count and run tests
    // as one set; then the probability test on each column of the set, or, when only counting
    // without it, the size of the set.
    template <bool F, bool C, bool R, bool P>
    void Suffixes(int m, const State& s) {
        const int W = c_.words;
        const auto sizeWords = static_cast<std::size_t>(W);
        std::uint64_t* pass = pass_.data();
        if (F && c_.bitFilters)
            c_.PrefixPasses(s.score, pass);
        else
            std::fill(pass, pass + W, ~0ULL);
        if constexpr (C) {
            for (int x = 0; x < 3; ++x) {
                const std::uint64_t* set = &c_.countSets[(static_cast<std::size_t>(x) * 15 + Lane(s.cnt, x)) * sizeWords];
                for (int w = 0; w < W; ++w) pass[w] &= set[w];
            }
        }
        if constexpr (R) {
            for (int x = 0; x < 3; ++x) {
                const std::size_t L = Lane(s.longest, x), T = s.last == x ? static_cast<std::size_t>(s.run) : 0;
                const std::uint64_t* set = &c_.runSets[((static_cast<std::size_t>(x) * 15 + L) * 15 + T) * sizeWords];
                for (int w = 0; w < W; ++w) pass[w] &= set[w];
            }
        }
        const long long suffixes = sh_.stride[m];
        if (suffixes % 64) pass[W - 1] &= (1ULL << (suffixes % 64)) - 1;
        base_ = s.ord * suffixes;
        if constexpr (P) {
            if (c_.pruneLow) {
                constexpr double kMargin = 1e-12;
                const double low = s.prob * c_.suffixMin * (1.0 - kMargin);
                const double high = s.prob * c_.suffixMax * (1.0 + kMargin);
                if (high < c_.lo || low > c_.hi) return;  // no column of the block in the band
                if (c_.lo <= low && high <= c_.hi) {      // every column of the block in it
                    if constexpr (requires { leaf_.count; }) {
                        for (int w = 0; w < W; ++w) leaf_.count += std::popcount(pass[w]);
                    } else {
                        Go<false, false, false, false, true>(m, s);
                    }
                    return;
                }
            }
        }
        if constexpr (!P && requires { leaf_.count; }) {
            for (int w = 0; w < W; ++w) leaf_.count += std::popcount(pass[w]);
        } else {
            Go<false, false, false, P, true>(m, s);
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
    std::vector<std::uint64_t> pass_;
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
