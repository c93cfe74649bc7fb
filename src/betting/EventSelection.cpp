// The event selection of the bet search (ScommessaMgr::SelectEvents) and the filters it
// shares with the evaluation of the candidates.

#include "betting/BetSearch.h"

#include <utility>
#include <vector>

int TypeSign(int type) {
    if (type >= 0 && type <= 3) return 0;
    if (type >= 4 && type <= 6) return 1;
    if (type >= 7 && type <= 10) return 2;
    return -1;
}

namespace {

bool LeagueIncluded(const ScommessaMgr& m, const EventoQuotato& e) {
    return IsValidLeague(e.league) && m.included[static_cast<std::size_t>(e.league)] != 0;
}

// The equity and odds tests of both filters on prediction index d. The equity limits are
// widened by half a percentage point each way (in double, as the limits are compared).
bool PassesEquityAndOdds(const ScommessaMgr& m, const EventoQuotato& e, int d) {
    const double equity = e.equity[d];
    return equity + 0.005 >= m.minEquity && equity - 0.005 <= m.maxEquity &&
           e.odds[d] >= m.minOdds && e.odds[d] <= m.maxOdds;
}

}  // namespace

bool PassesSingleSignFilter(const ScommessaMgr& m, const EventoQuotato& e, int sign,
                            bool leagueTest) {
    if (sign < 0 || sign > 2) return false;
    if (leagueTest && !LeagueIncluded(m, e)) return false;
    const float p1 = e.probability[0], pX = e.probability[1], p2 = e.probability[2];
    return p1 >= m.minProb1 && p1 <= m.maxProb1 && pX >= m.minProbX && pX <= m.maxProbX &&
           p2 >= m.minProb2 && p2 <= m.maxProb2 && PassesEquityAndOdds(m, e, sign);
}

bool PassesDoubleChanceFilter(const ScommessaMgr& m, const EventoQuotato& e, int prediction,
                              bool leagueTest) {
    if (prediction < 3 || prediction >= kPredictionCount) return false;
    if (leagueTest && !LeagueIncluded(m, e)) return false;
    return e.probability[prediction] >= m.minDoubleChanceProb &&
           PassesEquityAndOdds(m, e, prediction);
}

namespace {

struct Ranked {
    bool passes = false;
    float key = 0;  // 0 when the event fails
};

// The selection key of an event for a type, with the type's filter.
Ranked SelectionKey(const ScommessaMgr& m, const EventoQuotato& e, int type, int base) {
    Ranked r;
    if (type >= 0 && type <= 10) {
        const int s = TypeSign(type);
        if (!PassesSingleSignFilter(m, e, s, true)) return r;
        r.passes = true;
        switch (type) {
            case 0: r.key = e.probability[0] + e.probability[1]; break;
            case 7: r.key = e.probability[1] + e.probability[2]; break;
            case 1: case 4: case 8: r.key = e.probability[s]; break;
            case 2: case 5: case 9: r.key = e.equity[s]; break;
            default: r.key = e.odds[s]; break;
        }
        return r;
    }
    if (type < 11 || type > 13) return r;
    // The first passing double chance (1X, 12, X2 in this order) gives the key; a later one
    // replaces it only when strictly greater.
    for (int d = base; d < base + 3; ++d) {
        if (!PassesDoubleChanceFilter(m, e, d, true)) continue;
        const float v = type == 11 ? e.probability[d] : type == 12 ? e.equity[d] : e.odds[d];
        if (!r.passes || v > r.key) r.key = v;
        r.passes = true;
    }
    return r;
}

bool AllSignProbabilitiesZero(const EventoQuotato& e) {
    return e.probability[0] == 0.0f && e.probability[1] == 0.0f && e.probability[2] == 0.0f;
}

// The stop rule of the insertion: the new event (key `key`) goes before the listed event E.
bool StopsBefore(int type, float key, float keyOfE, const EventoQuotato& e) {
    if (type == 0 || type == 7) return keyOfE < key || (key == 0.0f && AllSignProbabilitiesZero(e));
    return keyOfE <= key;
}

}  // namespace

void ScommessaMgr::SelectEvents(int type, int computedFlag) {
    predictionType = type;
    computedDoubleChances = static_cast<std::int16_t>(computedFlag != 0 ? 1 : 0);
    const int base = computedFlag ? 6 : 3;

    std::vector<EventoQuotato> copies(kMaxEvents);
    copies.swap(events);  // events: 180 placeholders; copies: the slots as they were
    ClearBets();

    // The list being rebuilt: the passing events (ranked) first, then the failing ones. Each
    // event is inserted by the stop rule within its own part only, so a passing event whose
    // key is 0 cannot fall behind a failing one, nor a failing one go before a passing one.
    struct Listed {
        std::size_t slot;
        float key;
    };
    std::vector<Listed> listed;
    listed.reserve(kMaxEvents);
    std::size_t passing = 0;
    const int n = std::min(std::max(eventCount, 0), kMaxEvents);
    for (int i = 0; i < n; ++i) {
        const EventoQuotato& e = copies[static_cast<std::size_t>(i)];
        const Ranked r = SelectionKey(*this, e, type, base);
        std::size_t at = r.passes ? 0 : passing;
        const std::size_t end = r.passes ? passing : listed.size();
        while (at < end && !StopsBefore(type, r.key, listed[at].key, copies[listed[at].slot])) ++at;
        listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(at),
                      Listed{static_cast<std::size_t>(i), r.key});
        if (r.passes) ++passing;
    }
    for (std::size_t j = 0; j < listed.size(); ++j) events[j] = std::move(copies[listed[j].slot]);
    selectedEventCount = static_cast<std::int32_t>(passing);
}
