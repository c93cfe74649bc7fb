#pragma once
// The bet search: every combination of k of the selected events (k = 1 for singles, 2..6 for
// multiples) and every assignment of a sign index to its k legs, evaluated against the
// manager's limits; the 540 best candidates stay in the manager's bet list, sorted by the bet
// key of the prediction type. ScommessaMgr::SelectEvents must have run first: the search
// combines only the first selected-event-count slots, which are the events that passed.
//
// Two forms give the same bet list, bet for bet:
//   - SearchBetsLiteral enumerates every combination and sign vector and evaluates each with
//     EvaluateCombination, which scans the bet list from its end and shifts whole bets; it is
//     the reference the fast form is checked against;
//   - SearchBets precomputes per event and sign whether the leg passes and its values, skips
//     every extension of a prefix with a failing leg, rejects a candidate at the tail of a full
//     list in one comparison, inserts by binary search into a compact list and builds the
//     bets only at the end. The candidates are taken in the same order and every product is
//     formed in the same order, so ties fall exactly as in the literal form.
//
// No Qt, no globals: both work on the manager they are given (a worker's private copy).

#include "betting/ScommessaMgr.h"

#include <cstdint>

// Multiples combine only the 20 best-ranked selected events; singles use all of them.
inline constexpr int kMaxMultipleEvents = 20;
// A candidate must rank within the first 539 places of the bet list to enter it.
inline constexpr int kBetRankLimit = 539;

struct BetSearchSettings {
    int legs = 1;                 // bet type k, 1..6
    TipoPronostico type = 0;      // 0..13
    int computedFlag = 0;         // types 11..13: 1 = best double chances (6..8), 0 = quoted
};

// What the search tells its caller while it runs. Every call comes from the searching thread.
class BetSearchObserver {
public:
    virtual ~BetSearchObserver() = default;
    // Looked at for every candidate (literal form) or every combination (fast form); true
    // ends the search at once, leaving the bets found so far.
    virtual bool StopRequested() { return false; }
    // `done` of `total` combinations handled.
    virtual void Progress(std::uint32_t done, std::uint32_t total) { (void)done; (void)total; }
    // A candidate entered the bet list at the first place.
    virtual void NewBest(const Scommessa& best) { (void)best; }
};

// The sign a single-sign type bets on: 0 for types 0-3, 1 for 4-6, 2 for 7-10; -1 for the
// double-chance types.
int TypeSign(int type);

// The filters of the selection and of the evaluation, with the manager's limits (all
// comparisons inclusive; the equity limits widened by 0.005 each way). The evaluation leaves
// out the league test.
bool PassesSingleSignFilter(const ScommessaMgr& m, const EventoQuotato& e, int sign,
                            bool leagueTest);
bool PassesDoubleChanceFilter(const ScommessaMgr& m, const EventoQuotato& e, int prediction,
                              bool leagueTest);

// Number of events the search combines for k legs.
int BetSearchEventCount(const ScommessaMgr& m, int legs);
// C(n, k) as the progress bar counts it: n x (n - 1) x ... x (n - k + 1) / k! in unsigned
// 32-bit arithmetic, 0 when n < k.
std::uint32_t BetCombinationCount(int n, int k);

// The evaluation of one candidate on the manager's bet list: the events at `positions` with
// the sign indexes `signs` (the first settings.legs of each). 1 when the candidate entered the
// list at the first place, else 0 (rejected, or entered further down).
int EvaluateCombination(ScommessaMgr& m, const BetSearchSettings& settings,
                        const int positions[kMaxLegs], const int signs[kMaxLegs]);

// The searches: the bet list is emptied first and holds the bets found at the end (bet count
// set). Return 1 when a stop ended the search, 0 when it ran to its end.
int SearchBetsLiteral(ScommessaMgr& m, const BetSearchSettings& settings,
                      BetSearchObserver* observer = nullptr);
int SearchBets(ScommessaMgr& m, const BetSearchSettings& settings,
               BetSearchObserver* observer = nullptr);
