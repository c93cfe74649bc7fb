#include "strategies/RicercaStrategie.h"

#include "leaguedata/AtomicFile.h"
#include "leaguedata/LeagueTables.h"
#include "strategies/StrategyStatistics.h"
#include "strategies/ReportStyle.h"
#include "strategies/StrategyText.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

using strategytext::Fixed;
using strategytext::Int;
using strategytext::SignedFixed;

const std::array<TipoGiocata, kFormCount> g_formsOfPlay = {{
    {"Singola n.1", 1},
    {"Multipla da 2", 2},
    {"Multipla da 3", 3},
    {"Multipla da 4", 4},
    {"Multipla da 5", 5},
    {"Multipla da 6", 6},
    {"1 su 2", 2},
    {"2 su 3", 3},
    {"2 su 4", 4},
    {"3 su 4", 4},
    {"4 su 5 in 3 terzine", 5},
    {"1a fissa più 2 su 3", 4},
}};

const std::array<const char*, kRankingCount> g_rankingNames = {"PROBABILITA'", "MIN.PROB.'2'", "EQUITA'", "QUOTE"};

void MigliorStrategia::Reset() {
    wins = playable = run = longestRun = 0;
    net = 0;
    bestNet = 0;
    bestWins = bestPlayable = bestLongestRun = 0;
    bestLimits.fill(0);
}

SearchResults NewSearchResults(const std::array<int, kFormCount>& minWinningPercent) {
    SearchResults r;
    for (auto& ranking : r) {
        for (int f = 0; f < kFormCount; ++f) {
            ranking[f].name = g_formsOfPlay[f].name;
            ranking[f].eventsPerPlay = g_formsOfPlay[f].events;
            ranking[f].minWinningPercent = minWinningPercent[f];
            ranking[f].Reset();
        }
    }
    return r;
}

void ResetResults(SearchResults& r) {
    for (auto& ranking : r) {
        for (MigliorStrategia& m : ranking) m.Reset();
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// The grid. Every loop runs on a float counter changed by 0.05 (the step is added in double
// and the sum stored as float, as a compound assignment on a float does) and compared with a
// bound halfway between steps.

float Step(float v, double d) { return static_cast<float>(static_cast<double>(v) + d); }

struct EquityPair {
    float minEq, maxEq;
    bool firstOfMin;  // the first maximum of its minimum (logs the minimum)
    bool lastOfMin;   // the last maximum of its minimum
};

struct Grid {
    std::vector<float> minEqs;                 // the 11 minima
    std::vector<EquityPair> equityPairs;       // in sweep order
    std::vector<float> minOdds;                // the 41 minima
    std::vector<std::vector<float>> maxOdds;   // per minimum, its maxima
    std::vector<std::array<float, 3>> probPoints;  // outer, middle, inner values in order
};

Grid MakeGrid(int sign, int oddsMinima = 41, int firstOddsMinimum = 0) {
    Grid g;
    static const float kLowMin[5] = {0.0f, 0.245f, 0.495f, 0.745f, 0.845f};
    static const float kHighMax[4] = {1.255f, 1.505f, 1.755f, 2.005f};
    int low = 0;
    for (float c = 0.645f; c < 1.146; c = Step(c, 0.05)) {
        const float minEq = c < 0.89 ? kLowMin[std::min(low++, 4)] : c;
        g.minEqs.push_back(minEq);
        int high = 0;
        std::vector<EquityPair> pairs;
        for (float m = 1.005f; m < 1.356; m = Step(m, 0.05)) {
            const float maxEq = m < 1.2 ? m : kHighMax[std::min(high++, 3)];
            if (!(maxEq > static_cast<double>(minEq) + 0.011)) continue;
            pairs.push_back({minEq, maxEq, pairs.empty(), false});
        }
        if (!pairs.empty()) pairs.back().lastOfMin = true;
        g.equityPairs.insert(g.equityPairs.end(), pairs.begin(), pairs.end());
        if (pairs.empty()) g.equityPairs.push_back({minEq, 0, true, true});  // logs only
    }
    int minimum = 0;
    for (float lo = 1.00f; lo < 3.01 && static_cast<int>(g.minOdds.size()) < oddsMinima; lo = Step(lo, 0.05)) {
        if (minimum++ < firstOddsMinimum) continue;
        g.minOdds.push_back(lo);
        std::vector<float> highs;
        for (float hi = lo; hi < 4.01; hi = Step(hi, 0.05)) highs.push_back(hi);
        g.maxOdds.push_back(std::move(highs));
    }
    if (sign == 0) {
        for (float a = 0.45f; a < 0.66; a = Step(a, 0.05))
            for (float b = 0.35f; b > 0.19; b = Step(b, -0.05))
                for (float c = b; c > 0.14; c = Step(c, -0.05)) g.probPoints.push_back({a, b, c});
    } else if (sign == 1) {
        for (float a = 0.25f; a < 0.46; a = Step(a, 0.05))
            for (float b = 0.50f; b > 0.29; b = Step(b, -0.05))
                for (float c = 0.30f; c > 0.19; c = Step(c, -0.05)) g.probPoints.push_back({a, b, c});
    } else {
        for (float a = 0.20f; a < 0.41; a = Step(a, 0.05))
            for (float b = 0.45f; b > 0.24; b = Step(b, -0.05))
                for (float c = 0.45f; c > 0.24; c = Step(c, -0.05)) g.probPoints.push_back({a, b, c});
    }
    return g;
}

// The six probability limits of a sign at a grid point of its three loops.
void SetProbabilityLimits(int sign, const std::array<float, 3>& p, SearchLimits& l) {
    if (sign == 0) {
        l[kMaxP1] = 1; l[kMinPX] = 0; l[kMinP2] = 0;
        l[kMinP1] = p[0]; l[kMaxPX] = p[1]; l[kMaxP2] = p[2];
    } else if (sign == 1) {
        l[kMaxPX] = 1; l[kMinP1] = 0; l[kMinP2] = 0;
        l[kMinPX] = p[0]; l[kMaxP1] = p[1]; l[kMaxP2] = p[2];
    } else {
        l[kMaxP2] = 1; l[kMinP1] = 0; l[kMinPX] = 0;
        l[kMinP2] = p[0]; l[kMaxP1] = p[1]; l[kMaxPX] = p[2];
    }
}

void FixSignLimits(int sign, SearchLimits& l) {
    if (sign == 0) { l[kMaxP1] = 1; l[kMinPX] = 0; l[kMinP2] = 0; }
    else if (sign == 1) { l[kMaxPX] = 1; l[kMinP1] = 0; l[kMinP2] = 0; }
    else { l[kMaxP2] = 1; l[kMinP1] = 0; l[kMinPX] = 0; }
}

bool Evaluated(const SweepSettings& s, int ranking) {
    return s.rankings[ranking] && (s.sign == 0 || ranking != 1);
}

std::string Pct0(double v) { return SignedFixed(v, 0) + "%"; }

std::string MinEqLog(float minEq) {
    return "Ricerche con equita' min: " + Pct0((static_cast<double>(minEq) - 0.996) * 100) + "...\r\r\n";
}
std::string MaxEqLog(float minEq, float maxEq) {
    return "Ricerche con equita' max: " + Pct0((static_cast<double>(maxEq) - 1.004) * 100) + " (con min: " +
           Pct0((static_cast<double>(minEq) - 0.996) * 100) + ")...\r\r\n";
}
std::string MinEqDoneLog(float minEq) {
    return "Concluse tutte le ricerche con equita' min: " + Pct0((static_cast<double>(minEq) - 0.996) * 100) +
           ".\r\r\n\r\r\n";
}
constexpr const char* kStartLog = "Inizio ricerca. Attendere prego...\r\r\n\r\r\n";

// ---------------------------------------------------------------------------------------------
// One event seen from the searched sign.

struct SignEvent {
    float p[3];
    float q, o;   // equity and odds of the sign
    float v;      // its return: the odds when the sign came out, 1 when void, 0 otherwise
    bool isVoid;
};

std::vector<std::vector<SignEvent>> SignWeeks(const ArchivioSettimane& weeks, int sign) {
    static const char kSigns[3] = {'1', 'X', '2'};
    std::vector<std::vector<SignEvent>> out;
    out.reserve(weeks.weeks.size());
    for (const SettimanaEsportata& w : weeks.weeks) {
        std::vector<SignEvent> evs;
        evs.reserve(w.events.size());
        for (const EventoSettimanale& e : w.events) {
            SignEvent se;
            for (int k = 0; k < 3; ++k) se.p[k] = e.probability[k];
            se.q = e.equity[sign];
            se.o = e.odds[sign];
            se.isVoid = e.result == '-';
            se.v = e.result == kSigns[sign] ? e.odds[sign] : se.isVoid ? 1.0f : 0.0f;
            evs.push_back(se);
        }
        out.push_back(std::move(evs));
    }
    return out;
}

bool Passes(const SignEvent& e, int sign, const SearchLimits& l) {
    static const int kMin[3] = {kMinP1, kMinPX, kMinP2};
    static const int kMax[3] = {kMaxP1, kMaxPX, kMaxP2};
    if (!(e.p[sign] >= l[kMin[sign]])) return false;
    for (int t = 0; t < 3; ++t) {
        if (t != sign && !(e.p[t] <= l[kMax[t]])) return false;
    }
    if (!(e.q >= l[kMinEq] && e.q < l[kMaxEq])) return false;
    return static_cast<double>(e.o) + 0.001 > l[kMinOdds] && static_cast<double>(e.o) - 0.001 < l[kMaxOdds];
}

// True when a ranks strictly before b under the ranking.
bool RanksBefore(int ranking, int sign, const SignEvent& a, const SignEvent& b) {
    switch (ranking) {
        case 0: return a.p[sign] > b.p[sign];
        case 1: return a.p[2] < b.p[2];
        case 2: return a.q > b.q;
        default: return a.o > b.o;
    }
}

// ---------------------------------------------------------------------------------------------
// Scoring of the forms on one ranking's lists: `values(w, m)` gives the return of the m-th
// ranked event of week w, or a negative value past the end of the list; `isVoid` likewise.

struct FormStats {
    std::int32_t wins = 0, playable = 0, run = 0, longestRun = 0;
    float net = 0;
};
using AllForms = std::array<FormStats, kFormCount>;

void CountWeek(FormStats& f, float net, bool won) {
    ++f.playable;
    f.net += net;
    if (won) {
        ++f.wins;
        f.run = 0;
    } else {
        ++f.run;
        f.longestRun = std::max(f.longestRun, f.run);
    }
}

float PairsNet(const float* v, std::initializer_list<std::array<int, 2>> pairs) {
    float net = 0;
    for (const auto& p : pairs) net += v[p[0]] * v[p[1]] - 1.0f;
    return net;
}
float TriplesNet(const float* v, std::initializer_list<std::array<int, 3>> triples) {
    float net = 0;
    for (const auto& t : triples) net += v[t[0]] * v[t[1]] * v[t[2]] - 1.0f;
    return net;
}

void ScoreWeek(AllForms& forms, const float* v, int n, bool firstVoid) {
    const std::array<FormWeek, kFormCount> week = PlayWeek(v, n, firstVoid);
    for (int f = 0; f < kFormCount; ++f) {
        if (week[f].counted) CountWeek(forms[f], week[f].net, week[f].won);
    }
}

// Keeping the best, one form: whether the current evaluation replaces the best one.
bool Accepts(const MigliorStrategia& best, const FormStats& cur, bool preferYield, int loadedWeeks,
             int minUseful) {
    bool candidate;
    if (preferYield) {
        candidate = cur.net > best.bestNet;
    } else {
        candidate = best.bestPlayable == 0 ||
                    (cur.playable > 0 && static_cast<float>(cur.wins) / static_cast<float>(cur.playable) >
                                             static_cast<float>(best.bestWins) / static_cast<float>(best.bestPlayable));
    }
    if (!candidate || cur.playable <= 0 || loadedWeeks <= 0) return false;
    if (!(static_cast<float>(cur.playable) / static_cast<float>(loadedWeeks) * 100.0f >= static_cast<float>(minUseful)))
        return false;
    return static_cast<float>(cur.wins) / static_cast<float>(cur.playable) * 100.0f >=
           static_cast<float>(best.minWinningPercent);
}

void TakeAsBest(MigliorStrategia& m, const FormStats& cur, const SearchLimits& limits) {
    m.bestNet = cur.net;
    m.bestWins = cur.wins;
    m.bestPlayable = cur.playable;
    m.bestLongestRun = cur.longestRun;
    m.bestLimits = limits;
}

void SetCurrent(MigliorStrategia& m, const FormStats& cur) {
    m.wins = cur.wins;
    m.playable = cur.playable;
    m.run = cur.run;
    m.longestRun = cur.longestRun;
    m.net = cur.net;
}

void KeepBest(std::array<MigliorStrategia, kFormCount>& forms, const AllForms& cur, const SearchLimits& limits,
              const SweepSettings& s, int loadedWeeks) {
    for (int f = 0; f < kFormCount; ++f) {
        SetCurrent(forms[f], cur[f]);
        if (Accepts(forms[f], cur[f], s.preferYield, loadedWeeks, s.minUsefulPercent)) {
            TakeAsBest(forms[f], cur[f], limits);
        }
    }
}

// The reference ranking of every week at one point, and its scoring.
struct ReferenceState {
    std::vector<std::vector<SignEvent>> weeks;
    std::vector<std::array<int, kMaxConsidered>> lists;  // per week, file indices, -1 = empty
};

void RankWeeks(ReferenceState& st, int ranking, int sign, int k, const SearchLimits& l) {
    st.lists.assign(st.weeks.size(), {-1, -1, -1, -1, -1, -1});
    for (std::size_t w = 0; w < st.weeks.size(); ++w) {
        auto& list = st.lists[w];
        const auto& evs = st.weeks[w];
        int count = 0;
        for (int e = 0; e < static_cast<int>(evs.size()); ++e) {
            if (!Passes(evs[e], sign, l)) continue;
            int at = 0;
            while (at < count && !RanksBefore(ranking, sign, evs[e], evs[list[at]])) ++at;
            if (at >= k) continue;
            for (int j = std::min(count, k - 1); j > at; --j) list[j] = list[j - 1];
            list[at] = e;
            count = std::min(count + 1, k);
        }
    }
}

AllForms ScoreReference(const ReferenceState& st, int k) {
    AllForms forms;
    for (std::size_t w = 0; w < st.weeks.size(); ++w) {
        float v[kMaxConsidered];
        int n = 0;
        while (n < k && st.lists[w][n] >= 0) {
            v[n] = st.weeks[w][st.lists[w][n]].v;
            ++n;
        }
        ScoreWeek(forms, v, n, n > 0 && st.weeks[w][st.lists[w][0]].isVoid);
    }
    return forms;
}

void Log(const std::function<void(const std::string&)>& log, const std::string& text) {
    if (log) log(text);
}

}  // namespace

std::array<FormWeek, kFormCount> PlayWeek(const float* v, int n, bool firstVoid) {
    std::array<FormWeek, kFormCount> w{};
    auto put = [&](int f, float net, bool won) { w[f] = {true, net, won}; };
    if (n >= 1 && !firstVoid) put(0, v[0] - 1.0f, v[0] > 0);
    float product = n >= 1 ? v[0] : 0.0f;
    for (int m = 2; m <= n && m <= kMaxConsidered; ++m) {
        product *= v[m - 1];
        put(m - 1, product - 1.0f, product > 0);  // Multipla da m
        float net = 0;
        switch (m) {
            case 2:
                net = (v[0] - 1.0f) + (v[1] - 1.0f);
                put(6, net, net > 0);
                break;
            case 3:
                net = PairsNet(v, {{0, 1}, {0, 2}, {1, 2}});
                put(7, net, net > 0);
                break;
            case 4:
                net = PairsNet(v, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}});
                put(8, net, net > 0);
                net = TriplesNet(v, {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}});
                put(9, net, net > 0);
                net = TriplesNet(v, {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}});
                put(11, net, net > 0);
                break;
            case 5:
                net = TriplesNet(v, {{0, 1, 3}, {0, 3, 4}, {1, 2, 4}});
                put(10, net, net > 0);
                break;
            default: break;
        }
    }
    return w;
}

std::int64_t SweepPointCount(int sign) {
    const Grid g = MakeGrid(sign);
    std::int64_t odds = 0;
    for (const auto& m : g.maxOdds) odds += static_cast<std::int64_t>(m.size());
    std::int64_t eq = 0;
    for (const EquityPair& p : g.equityPairs) eq += p.maxEq > 0 ? 1 : 0;
    return eq * odds * static_cast<std::int64_t>(g.probPoints.size());
}

bool ReferenceSweep(const ArchivioSettimane& weeks, const SweepSettings& s, SearchResults& results,
                    const StopFlag* stop, const std::function<void(const std::string&)>& log) {
    const Grid g = MakeGrid(s.sign, s.oddsMinima, s.firstOddsMinimum);
    ReferenceState st;
    st.weeks = SignWeeks(weeks, s.sign);
    const int loaded = weeks.WeekCount();
    const int k = std::clamp(s.eventsConsidered, 1, kMaxConsidered);
    Log(log, kStartLog);
    SearchLimits l{};
    for (const EquityPair& pair : g.equityPairs) {
        if (pair.firstOfMin) Log(log, MinEqLog(pair.minEq));
        if (pair.maxEq > 0) {
            l[kMinEq] = pair.minEq;
            l[kMaxEq] = pair.maxEq;
            Log(log, MaxEqLog(pair.minEq, pair.maxEq));
            for (std::size_t io = 0; io < g.minOdds.size(); ++io) {
                l[kMinOdds] = g.minOdds[io];
                for (float hi : g.maxOdds[io]) {
                    l[kMaxOdds] = hi;
                    for (const auto& p : g.probPoints) {
                        SetProbabilityLimits(s.sign, p, l);
                        for (int r = 0; r < kRankingCount; ++r) {
                            if (!Evaluated(s, r)) continue;
                            RankWeeks(st, r, s.sign, k, l);
                            KeepBest(results[r], ScoreReference(st, k), l, s, loaded);
                        }
                    }
                }
            }
            if (stop && stop->load()) return false;
        }
        if (pair.lastOfMin) Log(log, MinEqDoneLog(pair.minEq));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The fast sweep.

namespace {

using Word = std::uint64_t;

// Per ranking and week: the events in ranking order (a stable sort, as the insertion keeps
// file order among equal keys), their returns, and masks of the events passing each limit
// value, bit i standing for the i-th event in ranking order.
struct FastData {
    int sign = 0;
    int words = 1;
    std::size_t weekCount = 0;
    std::vector<int> rankings;  // the evaluated rankings
    // [ranking slot][week][i]
    std::vector<std::vector<std::vector<float>>> v;
    std::vector<std::vector<std::vector<std::uint8_t>>> isVoid;
    // masks, flattened: [value][ranking slot][week][word]
    std::vector<Word> minEq, maxEq, minOdds, maxOdds, prob;
    std::vector<std::size_t> maxOddsStart;  // first maxOdds value of each minimum
    std::size_t Index(std::size_t value, std::size_t slot, std::size_t week) const {
        return ((value * rankings.size() + slot) * weekCount + week) * static_cast<std::size_t>(words);
    }
};

// Runs body(i) for i in 0..count-1 on `threads` threads (the caller's among them).
template <typename Body>
void ParallelFor(std::size_t count, unsigned threads, const Body& body) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < count; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

// The masks of every limit value; a stop asked meanwhile leaves them unfinished (the caller
// looks at the flag before using them).
FastData Prepare(const ArchivioSettimane& table, const SweepSettings& s, const Grid& g, unsigned threads,
                 const StopFlag* stop) {
    FastData d;
    d.sign = s.sign;
    for (int r = 0; r < kRankingCount; ++r) {
        if (Evaluated(s, r)) d.rankings.push_back(r);
    }
    const auto weeks = SignWeeks(table, s.sign);
    d.weekCount = weeks.size();
    std::size_t most = 1;
    for (const auto& w : weeks) most = std::max(most, w.size());
    d.words = static_cast<int>((most + 63) / 64);
    const std::size_t slots = d.rankings.size();
    std::vector<std::vector<std::vector<int>>> order(slots, std::vector<std::vector<int>>(d.weekCount));
    d.v.assign(slots, std::vector<std::vector<float>>(d.weekCount));
    d.isVoid.assign(slots, std::vector<std::vector<std::uint8_t>>(d.weekCount));
    for (std::size_t r = 0; r < slots; ++r) {
        for (std::size_t w = 0; w < d.weekCount; ++w) {
            auto& o = order[r][w];
            o.resize(weeks[w].size());
            for (std::size_t i = 0; i < o.size(); ++i) o[i] = static_cast<int>(i);
            std::stable_sort(o.begin(), o.end(), [&](int a, int b) {
                return RanksBefore(d.rankings[r], s.sign, weeks[w][a], weeks[w][b]);
            });
            for (int e : o) {
                d.v[r][w].push_back(weeks[w][e].v);
                d.isVoid[r][w].push_back(weeks[w][e].isVoid ? 1 : 0);
            }
        }
    }
    auto build = [&](std::vector<Word>& out, std::size_t values, const auto& test) {
        out.assign(values * slots * d.weekCount * static_cast<std::size_t>(d.words), 0);
        ParallelFor(values, threads, [&](std::size_t val) {
            if (stop && stop->load(std::memory_order_relaxed)) return;
            for (std::size_t r = 0; r < slots; ++r)
                for (std::size_t w = 0; w < d.weekCount; ++w) {
                    Word* m = &out[d.Index(val, r, w)];
                    const auto& o = order[r][w];
                    for (std::size_t i = 0; i < o.size(); ++i) {
                        if (test(val, weeks[w][static_cast<std::size_t>(o[i])])) m[i / 64] |= Word(1) << (i % 64);
                    }
                }
        });
    };
    std::vector<float> maxEqs;
    for (const EquityPair& p : g.equityPairs) {
        if (p.maxEq > 0 && std::find(maxEqs.begin(), maxEqs.end(), p.maxEq) == maxEqs.end()) maxEqs.push_back(p.maxEq);
    }
    build(d.minEq, g.minEqs.size(), [&](std::size_t i, const SignEvent& e) { return e.q >= g.minEqs[i]; });
    build(d.maxEq, maxEqs.size(), [&](std::size_t i, const SignEvent& e) { return e.q < maxEqs[i]; });
    build(d.minOdds, g.minOdds.size(), [&](std::size_t i, const SignEvent& e) {
        return static_cast<double>(e.o) + 0.001 > g.minOdds[i];
    });
    std::vector<float> highs;
    for (const auto& chain : g.maxOdds) {
        d.maxOddsStart.push_back(highs.size());
        highs.insert(highs.end(), chain.begin(), chain.end());
    }
    build(d.maxOdds, highs.size(), [&](std::size_t i, const SignEvent& e) {
        return static_cast<double>(e.o) - 0.001 < highs[i];
    });
    build(d.prob, g.probPoints.size(), [&](std::size_t i, const SignEvent& e) {
        SearchLimits l{};
        SetProbabilityLimits(s.sign, g.probPoints[i], l);
        l[kMinEq] = -1e30f;
        l[kMaxEq] = 1e30f;
        l[kMinOdds] = -1e30f;
        l[kMaxOdds] = 1e30f;
        return Passes(e, s.sign, l);
    });
    return d;
}

// The best of each evaluated ranking and form over one block of the grid.
struct BlockResult {
    std::vector<std::array<MigliorStrategia, kFormCount>> best;  // per ranking slot
    bool done = false;
    bool stopped = false;
};

// One block of the grid: an equity pair and an odds minimum, with the odds maxima whose
// passing events are met there for the first time in grid order (the others are skipped:
// every probability point of theirs gives the lists of an earlier point, which a later point
// never beats under the strictly-greater rule).
struct Block {
    std::size_t pair;        // index into the equity pairs
    std::size_t minOdds;
    std::size_t minEqValue;  // index of the pair's minimum among the minimum-equity masks
    std::size_t maxEqValue;  // and of its maximum among the maximum-equity masks
    std::vector<std::uint16_t> highs;  // indices into the minimum's odds maxima, ascending
};

// One week of one ranked list as the forms score it: per form its net return (0 when the
// week does not count for the form), whether it counts and whether it won.
struct WeekScore {
    float net[kFormCount];
    std::uint8_t counted[kFormCount];
    std::uint8_t won[kFormCount];
};

WeekScore ScoreList(const float* v, int n, bool firstVoid) {
    const std::array<FormWeek, kFormCount> week = PlayWeek(v, n, firstVoid);
    WeekScore s;
    for (int f = 0; f < kFormCount; ++f) {
        s.net[f] = week[f].counted ? week[f].net : 0.0f;
        s.counted[f] = week[f].counted ? 1 : 0;
        s.won[f] = week[f].counted && week[f].won ? 1 : 0;
    }
    return s;
}

// The forms' totals over the weeks in week order. A week that does not count adds +0 to the
// net, which leaves a float sum started at +0 unchanged, so the totals are those of adding
// the counted weeks only.
struct Totals {
    float net[kFormCount];
    std::int32_t playable[kFormCount];
    std::int32_t wins[kFormCount];
};

Totals SumWeeks(const WeekScore* ws, std::size_t weeks) {
    Totals t{};
    for (std::size_t w = 0; w < weeks; ++w) {
        const WeekScore& s = ws[w];
        for (int f = 0; f < kFormCount; ++f) t.net[f] += s.net[f];
        for (int f = 0; f < kFormCount; ++f) t.playable[f] += s.counted[f];
        for (int f = 0; f < kFormCount; ++f) t.wins[f] += s.won[f];
    }
    return t;
}

// The longest run of counted weeks without a win of one form.
std::int32_t LongestRun(const WeekScore* ws, std::size_t weeks, int f) {
    std::int32_t run = 0, longest = 0;
    for (std::size_t w = 0; w < weeks; ++w) {
        if (!ws[w].counted[f]) continue;
        if (ws[w].won[f]) {
            run = 0;
        } else {
            longest = std::max(longest, ++run);
        }
    }
    return longest;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb53ca3e49b35ULL;
    h ^= h >> 33;
    return h;
}

// The events of every week passing the equity and odds limits of a block at one odds maximum,
// as masks in the order of the first evaluated ranking (one set of events has one mask).
void PassingOddsEvents(const FastData& d, const Block& b, std::size_t high, std::vector<Word>& out) {
    const std::size_t words = static_cast<std::size_t>(d.words);
    const std::size_t hv = d.maxOddsStart[b.minOdds] + high;
    out.resize(d.weekCount * words);
    for (std::size_t w = 0; w < d.weekCount; ++w) {
        const Word* a = &d.minEq[d.Index(b.minEqValue, 0, w)];
        const Word* c = &d.maxEq[d.Index(b.maxEqValue, 0, w)];
        const Word* e = &d.minOdds[d.Index(b.minOdds, 0, w)];
        const Word* f = &d.maxOdds[d.Index(hv, 0, w)];
        for (std::size_t x = 0; x < words; ++x) out[w * words + x] = a[x] & c[x] & e[x] & f[x];
    }
}

std::uint64_t SetKey(const std::vector<Word>& mask) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) key += Mix(mask[i] ^ (0x9e3779b97f4a7c15ULL * (i + 1)));
    return key;
}

// The blocks of the sweep in grid order, each with the odds maxima to evaluate: those whose
// passing events (before the probability limits) no earlier odds pair of the grid had. The
// sets are told apart by a key and every repeat found by key is checked event by event; if a
// check ever fails (two sets with one key) the blocks are planned again one set at a time.
// Returns false when stopped.
bool PlanBlocks(const FastData& d, const Grid& g, std::vector<Block>& blocks, const StopFlag* stop,
                unsigned threads) {
    std::vector<float> maxEqs;
    for (const EquityPair& p : g.equityPairs) {
        if (p.maxEq > 0 && std::find(maxEqs.begin(), maxEqs.end(), p.maxEq) == maxEqs.end()) maxEqs.push_back(p.maxEq);
    }
    for (std::size_t p = 0; p < g.equityPairs.size(); ++p) {
        const EquityPair& pair = g.equityPairs[p];
        if (pair.maxEq <= 0) continue;
        const auto ie = static_cast<std::size_t>(std::find(g.minEqs.begin(), g.minEqs.end(), pair.minEq) - g.minEqs.begin());
        const auto je = static_cast<std::size_t>(std::find(maxEqs.begin(), maxEqs.end(), pair.maxEq) - maxEqs.begin());
        for (std::size_t o = 0; o < g.minOdds.size(); ++o) blocks.push_back({p, o, ie, je, {}});
    }
    if (d.rankings.empty()) return !(stop && stop->load());
    // The key of every odds pair's set.
    std::vector<std::vector<std::uint64_t>> keys(blocks.size());
    std::atomic<bool> stopped{false};
    ParallelFor(blocks.size(), threads, [&](std::size_t b) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            stopped = true;
            return;
        }
        const Block& block = blocks[b];
        const std::size_t words = static_cast<std::size_t>(d.words);
        std::vector<Word> m1(d.weekCount * words), mask(m1.size());
        for (std::size_t w = 0; w < d.weekCount; ++w) {
            const Word* a = &d.minEq[d.Index(block.minEqValue, 0, w)];
            const Word* c = &d.maxEq[d.Index(block.maxEqValue, 0, w)];
            const Word* e = &d.minOdds[d.Index(block.minOdds, 0, w)];
            for (std::size_t x = 0; x < words; ++x) m1[w * words + x] = a[x] & c[x] & e[x];
        }
        keys[b].resize(g.maxOdds[block.minOdds].size());
        for (std::size_t h = 0; h < keys[b].size(); ++h) {
            const Word* f = d.maxOdds.data() + d.Index(d.maxOddsStart[block.minOdds] + h, 0, 0);
            for (std::size_t i = 0; i < m1.size(); ++i) mask[i] = m1[i] & f[i];
            keys[b][h] = SetKey(mask);
        }
    });
    if (stopped) return false;
    // The first odds pair of every key, in grid order; the later ones repeat it.
    struct At {
        std::uint32_t block;
        std::uint16_t high;
    };
    std::unordered_map<std::uint64_t, At> firstOf;
    struct Repeat {
        std::uint16_t high;
        At first;
    };
    std::vector<std::vector<Repeat>> repeats(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::size_t h = 0; h < keys[b].size(); ++h) {
            const auto [it, fresh] = firstOf.try_emplace(keys[b][h], At{static_cast<std::uint32_t>(b), static_cast<std::uint16_t>(h)});
            if (fresh) {
                blocks[b].highs.push_back(static_cast<std::uint16_t>(h));
            } else {
                repeats[b].push_back({static_cast<std::uint16_t>(h), it->second});
            }
        }
    }
    // Every repeat checked against its first set.
    std::atomic<bool> clash{false};
    ParallelFor(blocks.size(), threads, [&](std::size_t b) {
        std::vector<Word> mask, other;
        for (const Repeat& r : repeats[b]) {
            if (clash.load(std::memory_order_relaxed)) return;
            PassingOddsEvents(d, blocks[b], r.high, mask);
            PassingOddsEvents(d, blocks[r.first.block], r.first.high, other);
            if (mask != other) clash = true;
        }
    });
    if (!clash) return !(stop && stop->load());
    // Two sets met under one key: one set at a time, each compared with the earlier ones.
    std::unordered_multimap<std::uint64_t, At> seen;
    std::vector<Word> mask, other;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        blocks[b].highs.clear();
        for (std::size_t h = 0; h < keys[b].size(); ++h) {
            PassingOddsEvents(d, blocks[b], h, mask);
            bool repeated = false;
            const auto range = seen.equal_range(keys[b][h]);
            for (auto it = range.first; it != range.second && !repeated; ++it) {
                PassingOddsEvents(d, blocks[it->second.block], it->second.high, other);
                repeated = other == mask;
            }
            if (repeated) continue;
            seen.emplace(keys[b][h], At{static_cast<std::uint32_t>(b), static_cast<std::uint16_t>(h)});
            blocks[b].highs.push_back(static_cast<std::uint16_t>(h));
        }
    }
    return true;
}

// What one worker keeps between blocks (sized once).
struct Workspace {
    std::vector<Word> m1, m2, previousM2;
    std::vector<std::uint64_t> lists;   // [probability point][ranking slot][week], packed
    std::vector<WeekScore> scores;      // the same entries' week scores
    std::vector<std::vector<std::uint64_t>> previous;  // per slot, the last scored lists
    std::vector<std::uint8_t> changed;  // [slot][week]
    std::vector<std::uint8_t> differs;  // [probability point][slot]
};

void RunBlock(const FastData& d, const Grid& g, const Block& b, const SweepSettings& s, int loaded,
              const SearchResults& names, BlockResult& out, const StopFlag* stop, Workspace& ws) {
    const std::size_t slots = d.rankings.size();
    const std::size_t weeks = d.weekCount;
    const std::size_t points = g.probPoints.size();
    const int k = std::clamp(s.eventsConsidered, 1, kMaxConsidered);
    const std::size_t words = static_cast<std::size_t>(d.words);
    out.best.resize(slots);
    for (std::size_t r = 0; r < slots; ++r) {
        out.best[r] = names[static_cast<std::size_t>(d.rankings[r])];
        for (MigliorStrategia& m : out.best[r]) m.Reset();
    }
    if (stop && stop->load(std::memory_order_relaxed)) {
        out.stopped = true;
        return;
    }
    if (b.highs.empty()) return;
    const EquityPair& pair = g.equityPairs[b.pair];

    ws.m1.resize(slots * weeks * words);
    ws.m2.resize(ws.m1.size());
    for (std::size_t r = 0; r < slots; ++r)
        for (std::size_t w = 0; w < weeks; ++w)
            for (std::size_t x = 0; x < words; ++x) {
                const std::size_t at = (r * weeks + w) * words + x;
                ws.m1[at] = d.minEq[d.Index(b.minEqValue, r, w) + x] & d.maxEq[d.Index(b.maxEqValue, r, w) + x] &
                            d.minOdds[d.Index(b.minOdds, r, w) + x];
            }
    // Per probability point, ranking and week, the week's list packed one position + 1 per
    // byte (0 past its end; positions are below 200); all ones before any list was made.
    ws.lists.assign(points * slots * weeks, ~std::uint64_t(0));
    ws.scores.resize(ws.lists.size());
    ws.previous.assign(slots, std::vector<std::uint64_t>(weeks, ~std::uint64_t(0)));
    ws.changed.assign(slots * weeks, 1);
    ws.differs.assign(points * slots, 1);
    SearchLimits l{};
    l[kMinEq] = pair.minEq;
    l[kMaxEq] = pair.maxEq;
    l[kMinOdds] = g.minOdds[b.minOdds];
    const auto& highs = g.maxOdds[b.minOdds];
    bool first = true;
    for (const std::uint16_t h : b.highs) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            out.stopped = true;
            return;
        }
        l[kMaxOdds] = highs[h];
        const std::size_t hv = d.maxOddsStart[b.minOdds] + h;
        for (std::size_t r = 0; r < slots; ++r)
            for (std::size_t w = 0; w < weeks; ++w)
                for (std::size_t x = 0; x < words; ++x) {
                    const std::size_t at = (r * weeks + w) * words + x;
                    ws.m2[at] = ws.m1[at] & d.maxOdds[d.Index(hv, r, w) + x];
                }
        // The weeks whose passing events changed since the last evaluated maximum.
        for (std::size_t r = 0; r < slots; ++r)
            for (std::size_t w = 0; w < weeks; ++w) {
                const std::size_t at = (r * weeks + w) * words;
                ws.changed[r * weeks + w] =
                    first || !std::equal(&ws.m2[at], &ws.m2[at] + words, &ws.previousM2[at]) ? 1 : 0;
            }
        ws.previousM2 = ws.m2;
        // New lists of the changed weeks only, with their week scores; a probability point and
        // ranking whose lists all stay as they were scores as it scored before.
        std::fill(ws.differs.begin(), ws.differs.end(), static_cast<std::uint8_t>(first ? 1 : 0));
        first = false;
        for (std::size_t r = 0; r < slots; ++r) {
            for (std::size_t w = 0; w < weeks; ++w) {
                if (!ws.changed[r * weeks + w]) continue;
                const Word* a = &ws.m2[(r * weeks + w) * words];
                const float* values = d.v[r][w].data();
                const std::uint8_t* voids = d.isVoid[r][w].data();
                for (std::size_t pp = 0; pp < points; ++pp) {
                    std::uint64_t list = 0;
                    int n = 0;
                    float v[kMaxConsidered];
                    std::size_t top = 0;
                    const Word* p = &d.prob[d.Index(pp, r, w)];
                    for (std::size_t x = 0; x < words && n < k; ++x) {
                        Word m = a[x] & p[x];
                        while (m && n < k) {
                            const auto pos = x * 64 + static_cast<std::size_t>(__builtin_ctzll(m));
                            if (n == 0) top = pos;
                            v[n] = values[pos];
                            list |= static_cast<std::uint64_t>(pos + 1) << (8 * n++);
                            m &= m - 1;
                        }
                    }
                    const std::size_t at = (pp * slots + r) * weeks + w;
                    if (ws.lists[at] != list) {
                        ws.lists[at] = list;
                        ws.scores[at] = ScoreList(v, n, n > 0 && voids[top]);
                        ws.differs[pp * slots + r] = 1;
                    }
                }
            }
        }
        for (std::size_t pp = 0; pp < points; ++pp) {
            bool limitsSet = false;
            for (std::size_t r = 0; r < slots; ++r) {
                if (!ws.differs[pp * slots + r]) continue;
                const std::uint64_t* lists = ws.lists.data() + (pp * slots + r) * weeks;
                // Lists equal to the last scored point's score as they scored there.
                if (std::equal(lists, lists + weeks, ws.previous[r].begin())) continue;
                std::copy(lists, lists + weeks, ws.previous[r].begin());
                const WeekScore* scores = ws.scores.data() + (pp * slots + r) * weeks;
                const Totals t = SumWeeks(scores, weeks);
                for (int f = 0; f < kFormCount; ++f) {
                    FormStats cur;
                    cur.net = t.net[f];
                    cur.playable = t.playable[f];
                    cur.wins = t.wins[f];
                    if (!Accepts(out.best[r][f], cur, s.preferYield, loaded, s.minUsefulPercent)) continue;
                    if (!limitsSet) {
                        SetProbabilityLimits(s.sign, g.probPoints[pp], l);
                        limitsSet = true;
                    }
                    cur.longestRun = LongestRun(scores, weeks, f);
                    TakeAsBest(out.best[r][f], cur, l);
                }
            }
        }
    }
}

// Merges a block's best into the results: the block's best replaces the kept one only when
// strictly better, which keeps the first point with the best value.
void Merge(std::array<MigliorStrategia, kFormCount>& kept, const std::array<MigliorStrategia, kFormCount>& block,
           bool preferYield) {
    for (int f = 0; f < kFormCount; ++f) {
        const MigliorStrategia& b = block[f];
        MigliorStrategia& k = kept[f];
        if (b.bestPlayable == 0) continue;  // nothing accepted in the block
        bool better;
        if (preferYield) {
            better = b.bestNet > k.bestNet;
        } else {
            better = k.bestPlayable == 0 ||
                     static_cast<float>(b.bestWins) / static_cast<float>(b.bestPlayable) >
                         static_cast<float>(k.bestWins) / static_cast<float>(k.bestPlayable);
        }
        if (better) {
            k.bestNet = b.bestNet;
            k.bestWins = b.bestWins;
            k.bestPlayable = b.bestPlayable;
            k.bestLongestRun = b.bestLongestRun;
            k.bestLimits = b.bestLimits;
        }
    }
}

}  // namespace

bool FastSweep(const ArchivioSettimane& weeks, const SweepSettings& s, SearchResults& results,
               const StopFlag* stop, const std::function<void(const std::string&)>& log, unsigned threads) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const Grid g = MakeGrid(s.sign, s.oddsMinima, s.firstOddsMinimum);
    const FastData d = Prepare(weeks, s, g, threads, stop);
    const int loaded = weeks.WeekCount();
    Log(log, kStartLog);
    if (stop && stop->load()) return false;
    std::vector<Block> blocks;
    if (!PlanBlocks(d, g, blocks, stop, threads)) return false;
    std::vector<BlockResult> done(blocks.size());
    const SearchResults names = results;  // the workers read names and minima from this copy
    std::mutex mu;
    std::condition_variable cv;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> quit{false};
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(blocks.size(), 1)));
    auto work = [&] {
        Workspace ws;
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= blocks.size() || quit.load()) return;
            BlockResult r;
            RunBlock(d, g, blocks[i], s, loaded, names, r, stop, ws);
            {
                std::lock_guard<std::mutex> lock(mu);
                r.done = true;
                done[i] = std::move(r);
            }
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    // With one thread the caller does the work itself before merging.
    if (threads <= 1) work();

    bool stopped = false;
    std::size_t b = 0;
    for (std::size_t p = 0; p < g.equityPairs.size() && !stopped; ++p) {
        const EquityPair& pair = g.equityPairs[p];
        if (pair.firstOfMin) Log(log, MinEqLog(pair.minEq));
        if (pair.maxEq > 0) {
            Log(log, MaxEqLog(pair.minEq, pair.maxEq));
            for (std::size_t o = 0; o < g.minOdds.size(); ++o, ++b) {
                BlockResult r;
                {
                    std::unique_lock<std::mutex> lock(mu);
                    cv.wait(lock, [&] { return done[b].done; });
                    r = std::move(done[b]);
                    done[b].done = true;
                }
                if (r.stopped) {
                    stopped = true;
                    break;
                }
                for (std::size_t slot = 0; slot < d.rankings.size(); ++slot) {
                    Merge(results[static_cast<std::size_t>(d.rankings[slot])], r.best[slot], s.preferYield);
                }
            }
            if (!stopped && stop && stop->load()) stopped = true;
        }
        if (!stopped && pair.lastOfMin) Log(log, MinEqDoneLog(pair.minEq));
    }
    quit = true;
    for (std::thread& t : pool) t.join();
    return !stopped;
}

SearchLimits SingleSearchLimits(float minP1, float maxPX, float maxP2, float minEq, float maxEq, float minOdds,
                                float maxOdds) {
    SearchLimits l{};
    l[kMinP1] = minP1 / 100.0f;
    l[kMaxP1] = 1;
    l[kMinPX] = 0;
    l[kMaxPX] = maxPX / 100.0f;
    l[kMinP2] = 0;
    l[kMaxP2] = maxP2 / 100.0f;
    l[kMinEq] = static_cast<float>(minEq / 100.0f + 0.995);
    l[kMaxEq] = static_cast<float>(maxEq / 100.0f + 1.005);
    l[kMinOdds] = minOdds;
    l[kMaxOdds] = maxOdds;
    return l;
}

void SingleSearch(const ArchivioSettimane& weeks, const SweepSettings& s, const SearchLimits& typed,
                  SearchResults& results) {
    SearchLimits l = typed;
    FixSignLimits(s.sign, l);
    ReferenceState st;
    st.weeks = SignWeeks(weeks, s.sign);
    const int k = std::clamp(s.eventsConsidered, 1, kMaxConsidered);
    for (int r = 0; r < kRankingCount; ++r) {
        if (!s.rankings[r]) continue;
        RankWeeks(st, r, s.sign, k, l);
        const AllForms forms = ScoreReference(st, k);
        for (int f = 0; f < kFormCount; ++f) {
            SetCurrent(results[r][f], forms[f]);
            TakeAsBest(results[r][f], forms[f], l);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The report.

namespace {

std::string Cell(const char* cls, const std::string& text) {
    return std::string("<td class=") + cls + ">" + text + "</td>";
}

std::string ResultRow(const MigliorStrategia& m, const char* label, int loadedWeeks) {
    std::string row = "<tr>";
    const bool positive = m.bestNet > 0;
    const char* ner = positive ? "TESTONER" : "TESTONER0";
    const char* ver = positive ? "TESTOVER" : "TESTOVER0";
    auto ratio = [](float a, float b) { return b == 0 ? 0.0f : a / b * 100.0f; };
    row += Cell(ner, m.name + " " + label);
    if (positive) {
        row += Cell(ner, Fixed(ratio(m.bestNet, static_cast<float>(m.bestPlayable)), 1) + "%");
        row += Cell(ner, Int(m.bestLongestRun));
        row += Cell(ner, Int(m.bestWins));
        row += Cell(ner, Int(m.bestPlayable));
        row += Cell(ner, Fixed(ratio(static_cast<float>(m.bestWins), static_cast<float>(m.bestPlayable)), 1) + "%");
        row += Cell(ner, Fixed(ratio(static_cast<float>(m.bestPlayable), static_cast<float>(loadedWeeks)), 1) + "%");
        for (int i = kMinP1; i <= kMaxP2; ++i) row += Cell(ver, Fixed(m.bestLimits[i] * 100.0f, 0) + "%");
        const float minEq = m.bestLimits[kMinEq], maxEq = m.bestLimits[kMaxEq];
        row += Cell(ver, SignedFixed(minEq == 0 ? -100.0 : (static_cast<double>(minEq) - 0.995) * 100, 0) + "%");
        row += Cell(ver, SignedFixed(maxEq == 2.0f ? 100.0 : (static_cast<double>(maxEq) - 1.005) * 100, 0) + "%");
        row += Cell(ver, Fixed(m.bestLimits[kMinOdds], 2));
        row += Cell(ver, Fixed(m.bestLimits[kMaxOdds], 2));
    } else {
        for (const char* z : {"0.0%", "0", "0", "0", "0.0%", "0.0%"}) row += Cell(ner, z);
        for (int i = 0; i < 6; ++i) row += Cell(ver, "0%");
        row += Cell(ver, "+0%") + Cell(ver, "+0%") + Cell(ver, "0.00") + Cell(ver, "0.00");
    }
    return row + "</tr>\n";
}

}  // namespace

std::string SearchReportHead(int bookmaker, int startDay, int startMonth, int startYear, const SearchDate& today) {
    std::string h = report::ReportHead() + "<h2>Pronova 2004<br>\nAnalisi strategie con eventi del bookmaker ";
    h += BookmakerShownName(bookmaker);
    h += "<br>\nPeriodo di analisi: " + Int(startDay) + "/" + Int(startMonth) + "/" + Int(startYear) + " - " +
         Int(today.day) + "/" + Int(today.month) + "/" + Int(today.year) + "</h2>\n";
    return h;
}

std::string SearchReportTable(int sign, int loadedWeeks, const SweepSettings& s, const std::string& leagueMask,
                              const SearchResults& results) {
    static const char kHeadingSigns[3] = {'1', 'x', '2'};
    std::string t = std::string("<p class=TITOLO>PRONOSTICI: Segni '") + kHeadingSigns[sign] + "'";
    t += " - Settimane disponibili: " + Int(loadedWeeks) + " - Min.settimane valide: " + Int(s.minUsefulPercent) +
         "%<br>\nCampionati Inclusi: ";
    for (int l = 0; l < kLeagueCount && l < static_cast<int>(leagueMask.size()); ++l) {
        if (leagueMask[static_cast<std::size_t>(l)] != '0') t += std::string(g_leagueCodes[static_cast<std::size_t>(l)]) + " ";
    }
    t += "</p>\n<table>";
    for (int r : {0, 2, 3}) {
        if (!s.rankings[r]) continue;
        t += "<tr>";
        t += std::string("<td class=INTROS>Ordinamento:<br>") + g_rankingNames[r] + "</td>";
        for (const char* h : {"Rendimento", "Max<br>Ritardo", "Settimane<br>Vincenti", "Settimane<br>Totali",
                              "%<br>Settimane<br>Vincenti", "%<br>Settimane<br>Giocabili"}) {
            t += std::string("<td class=INTROS>") + h + "</td>\n";
        }
        for (const char* h : {"Min.<br>Prob.'1'", "Max.<br>Prob.'1'", "Min.<br>Prob.'X'", "Max.<br>Prob.'X'",
                              "Min.<br>Prob.'2'", "Max.<br>Prob.'2'", "Min.<br>Equità", "Max.<br>Equità",
                              "Min.<br>Quota", "Max.<br>Quota"}) {
            t += std::string("<td class=INTVER>") + h + "</td>\n";
        }
        t += "</tr>\n";
        for (int f = 0; f < kFormCount; ++f) {
            if (g_formsOfPlay[f].events > s.eventsConsidered) continue;
            const MigliorStrategia* m = &results[r][f];
            const char* label = r == 2 ? "Max.E" : r == 3 ? "Max.Q" : "Max.P";
            if (r == 0 && sign == 0 && s.rankings[1] && results[1][f].bestNet > results[0][f].bestNet) {
                m = &results[1][f];
                label = "Min.P2";
            }
            t += ResultRow(*m, label, loadedWeeks);
        }
        t += "<tr></tr>\n";
    }
    t += "</table><p>\n";
    return t;
}

std::filesystem::path CRicercaStrategie::ReportPath(const std::filesystem::path& exportFolder,
                                                    const SearchDate& now) const {
    return exportFolder / ("RicercaStrategie-" + BookmakerFolderName(settings_.bookmaker) + "-" + Int(now.day) + "-" +
                           Int(now.month) + "-" + Int(now.year) + "-" + Int(now.hour) + "." + Int(now.minute) + ".htm");
}

CRicercaStrategie::Outcome CRicercaStrategie::Run(const std::filesystem::path& exportFolder, const SearchDate& now,
                                                  const SearchDisplay& display, const StopFlag* stop,
                                                  unsigned threads) {
    const SearchSettings& st = settings_;
    report_ = ReportPath(exportFolder, now);
    const std::filesystem::path folder = exportFolder / BookmakerFolderName(st.bookmaker);
    auto weeks = std::make_unique<ArchivioSettimane>();
    LoadExportedWeeks(*weeks, folder, st.startDay, st.startMonth, st.startYear, st.leagueMask);
    if (weeks->WeekCount() == 0) return Outcome::NoWeeks;
    std::string report = SearchReportHead(st.bookmaker, st.startDay, st.startMonth, st.startYear, now);
    if (!WriteFileAtomically(report_, report)) return Outcome::ReportNotWritten;
    auto log = [&](const std::string& text) { if (display.log) display.log(text); };

    std::vector<std::string> masks;
    if (st.keepLeaguesSeparate) {
        for (int l = 0; l < kLeagueCount && l < static_cast<int>(st.leagueMask.size()); ++l) {
            if (st.leagueMask[static_cast<std::size_t>(l)] != '1') continue;
            std::string m(kLeagueCount, '0');
            m[static_cast<std::size_t>(l)] = '1';
            masks.push_back(m);
        }
    } else {
        masks.push_back(st.leagueMask);
    }
    SearchResults results = NewSearchResults(st.minWinningPercent);
    for (const std::string& mask : masks) {
        if (st.keepLeaguesSeparate) {
            const auto l = static_cast<std::size_t>(mask.find('1'));
            if (display.league) display.league(g_leagueNames[l]);
            log(std::string("RICERCA SUL CAMPIONATO DI ") + g_leagueNames[l] + "...\r\r\n\r\r\n");
        } else if (display.league) {
            display.league("Tutti i campionati selezionati");
        }
        ResetResults(results);
        LoadExportedWeeks(*weeks, folder, st.startDay, st.startMonth, st.startYear, mask);
        for (int sign = 0; sign < 3; ++sign) {
            if (!st.signs[static_cast<std::size_t>(sign)]) continue;
            if (sign > 0) ResetResults(results);
            static const char* kSignLabel[3] = {"1", "X", "2"};
            if (display.sign) display.sign(kSignLabel[sign]);
            log(std::string("Ricerca sui pronostici '") + kSignLabel[sign] + "'...\r\r\n\r\r\n");
            SweepSettings s;
            s.sign = sign;
            s.rankings = st.rankings;
            s.eventsConsidered = st.eventsConsidered;
            s.minUsefulPercent = st.minUsefulPercent;
            s.preferYield = st.preferYield;
            if (st.single) {
                if (mask.find('1') != std::string::npos) SingleSearch(*weeks, s, st.singleLimits, results);
            } else if (!FastSweep(*weeks, s, results, stop, log, threads)) {
                return Outcome::Stopped;
            }
            report += SearchReportTable(sign, weeks->WeekCount(), s, mask, results);
            if (!WriteFileAtomically(report_, report)) return Outcome::ReportNotWritten;
            log(std::string("Ricerca sui pronostici '") + kSignLabel[sign] + "' conclusa.\r\r\n\r\r\n\r\r\n\r\r\n");
        }
    }
    report += kSearchReportTail;
    if (!WriteFileAtomically(report_, report)) return Outcome::ReportNotWritten;
    return Outcome::Finished;
}
