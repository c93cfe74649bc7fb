#pragma once
// The betting manager: the week's betting events (at most 180), the settings of the last event
// selection, per-league bookkeeping, and the bet list (at most 540 bets) of the bet search.
// Values: a copy owns everything it holds. g_scommessaMgr (betting/Globals.h) is the current
// one; windows and workers use copies and assign them back.

#include "betting/EventoQuotato.h"
#include "betting/Scommessa.h"
#include "betting/TipoPronostico.h"
#include "leaguedata/LeagueTables.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class ArchiveStream;

inline constexpr int kMaxBets = 540;

class ScommessaMgr {
public:
    ScommessaMgr();
    // A copy keeps events, limits, flag, bets and the per-league arrays, but has a
    // selected-event count of 0: a selection must be made again before a new search.
    ScommessaMgr(const ScommessaMgr& other);
    ScommessaMgr& operator=(const ScommessaMgr& other);
    // Moving keeps everything, the selection included; the source is left in the
    // constructed state (180 placeholder events, 540 empty bets), never without its slots.
    ScommessaMgr(ScommessaMgr&& other);
    ScommessaMgr& operator=(ScommessaMgr&& other);
    void Swap(ScommessaMgr& other) noexcept;

    // Back to exactly the constructed state.
    void Reset();
    // Every bet empty, bet count 0, selected-event count 0; events and limits untouched.
    void ClearBets();

    // Appends an event from the bookmaker's six odds (0 = not quoted) and the estimated
    // probabilities of its match (the caller has applied the probability floor); derives the
    // quoted and best double chances and the equities, marks the league chosen and included
    // and records its match count. Ignored when 180 events are held or the league is not
    // 0..18. Names longer than 15 characters are cut; an empty date text stores "-".
    void AddEvent(std::int16_t league, std::string_view home, std::string_view away, float odds1,
                  float oddsX, float odds2, float odds1X, float odds12, float oddsX2, float p1,
                  float pX, float p2, std::string_view dateText = {});
    // Appends an event whose 27 values are given (9 odds, 9 probabilities, 9 equities, each by
    // prediction index); date "-", result '?'. Ignored when 180 events are held or the league
    // is not 0..18.
    void AddEventRecord(std::int16_t league, std::int32_t matchCount, std::string_view home,
                        std::string_view away, const std::array<float, kEventValueCount>& values);

    // Re-estimates every held event with `estimator`, finding names in `currentTeams(league)`.
    // 0, or -1 at the first event that cannot be estimated (events estimated before it keep
    // their new values). Empties the bet list on success.
    int EstimateEvents(const std::function<const std::vector<std::string>&(int)>& currentTeams,
                       const MatchEstimator& estimator);
    // After the current analyses or the league data changed: refits every league's model (on
    // its own league; g_currentLeague is not touched) and re-estimates every event, emptying
    // the bet list. A league whose model cannot be fitted fails the recomputation only when
    // it holds events. On failure shows kRecomputeBetsFailedText (exclamation icon), resets
    // the manager, sets g_dataModified and returns -1; 0 on success.
    int RecomputeEstimates();

    // The 180 slots in ascending order of event number, empty slots last.
    void SortEventsByNumber();
    // With type -1 the event count; otherwise the held events with at least one non-zero
    // odds in the type's sign group.
    std::int32_t CountQuotedEvents(int type, int computedFlag) const;
    // Number of leading non-empty bets; also stored as the bet count.
    std::int32_t CountBets();
    // Legs of the first bet whose odds are not 0, counted from leg 0 (0 for an empty list).
    int GetLegCount() const;

    // The event selection for a prediction type: stores type and flag, empties the bet list,
    // reorders the events so that those passing the type's filters come first, ranked by the
    // type's key, and counts them into the selected-event count. A passing event is never
    // placed after a failing one, whatever its key (a key of 0 included), so the search
    // combines only events that passed. An invalid type passes no event.
    void SelectEvents(int type, int computedFlag);

    // The printout of the whole bet list with the settings it was found with, followed by the
    // estimate precision of every league (each league's model is refitted on its own league
    // for it). On the installed printer; nothing is printed when no document can be started.
    // True when the whole document was printed.
    bool PrintBets();

    // The record inside "Cfg.PNV". Loading resets the manager first; the included-league
    // block is present only from format 'n' on (older: included = chosen != 0). Counts and
    // indexes out of range throw ArchiveException. The one-argument form uses g_cfgVersion.
    void Serialize(ArchiveStream& ar);
    void Serialize(ArchiveStream& ar, char formatLetter);

    // The odds file "*.QUO". Writing: 0, or -1 with no stream or a write error. Reading: 0, or
    // -1 when the text is short or damaged; on -1 the manager is left exactly as it was.
    // The text forms use '.' for decimals whatever the locale.
    std::string OddsFileText() const;
    int WriteOddsFile(std::FILE* stream) const;
    int ReadOddsFile(std::string_view text);
    int ReadOddsFile(std::FILE* stream);

    friend bool operator==(const ScommessaMgr&, const ScommessaMgr&) = default;

    std::int32_t eventCount = 0;
    std::int32_t selectedEventCount = 0;
    TipoPronostico predictionType = 0;
    // Selection limits: probabilities are fractions, equities ratios, odds decimal odds.
    float minProb1 = 0, minProbX = 0, minProb2 = 0;
    float maxProb1 = 0, maxProbX = 0, maxProb2 = 0;
    float minEquity = 0, maxEquity = 0;
    float minOdds = 0, maxOdds = 0;
    float minDoubleChanceProb = 0;
    std::int16_t computedDoubleChances = 0;
    std::array<std::uint8_t, kLeagueCount> included{};
    std::vector<EventoQuotato> events;  // always 180 slots
    std::int32_t betCount = 0;
    std::vector<Scommessa> bets;        // always 540 entries
    std::array<std::int32_t, kLeagueCount> leagueChosen{};
    std::array<std::int32_t, kLeagueCount> leagueMatchCount{};

private:
    // The next free event slot, cleared and filled with the league, its match count and the
    // names; marks the league chosen and included. Null when 180 events are held or the
    // league is not 0..18.
    EventoQuotato* NewEvent(std::int16_t league, std::int32_t matchCount, std::string_view home,
                            std::string_view away);
};

// Shown when the re-estimation after a change of the analyses fails.
inline constexpr const char* kRecomputeBetsFailedText =
    "Impossibile ricalcolare le Scommesse Sportive con la nuova Analisi Corrente.\n"
    "Gli eventi inseriti vengono quindi cancellati";
