#pragma once
// Per-league record: the team lists of every stored season and the form window and importance
// weights of the league's current analysis. The season lists come from the league's team file;
// only the form window and the weights are stored in the configuration file.

#include "leaguedata/LeagueTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ArchiveStream;

// One season's team list; a team is identified by its 0-based position in it.
struct StagioneSquadre {
    std::vector<std::string> names;

    std::int16_t Count() const { return static_cast<std::int16_t>(names.size()); }
    friend bool operator==(const StagioneSquadre&, const StagioneSquadre&) = default;
};

class Config {
public:
    static constexpr std::array<std::int16_t, 5> kDefaultWeights = {100, 100, 0, 0, 0};
    static constexpr std::int16_t kDefaultAnalysisDays = 2;
    // More seasons than any league can have played; a larger count is a damaged file.
    static constexpr std::int32_t kMaxStoredSeasons = 1000;

    Config() = default;
    explicit Config(std::int16_t league) : leagueIndex_(league) {}

    std::int16_t LeagueIndex() const { return leagueIndex_; }
    void SetLeagueIndex(std::int16_t league) { leagueIndex_ = league; }

    // Form window: how many of each team's last matches the current analysis uses.
    std::int16_t GetAnalysisDays() const { return analysisDays_; }
    int SetAnalysisDays(std::int16_t days) { analysisDays_ = days; return 0; }

    void GetWeights(std::int16_t& w0, std::int16_t& w1, std::int16_t& w2, std::int16_t& w3,
                    std::int16_t& w4) const;
    void SetWeights(std::int16_t w0, std::int16_t w1, std::int16_t w2, std::int16_t w3,
                    std::int16_t w4);
    const std::array<std::int16_t, 5>& Weights() const { return weights_; }

    // Raw count of match-list records, season separators included.
    void SetMatchCount(std::int32_t n) { matchCount_ = n; }
    std::int32_t RawMatchCount() const { return matchCount_; }
    // Raw number of stored seasons.
    std::int16_t RawSeasonCount() const { return static_cast<std::int16_t>(seasons_.size()); }
    const std::vector<StagioneSquadre>& Seasons() const { return seasons_; }

    // The cut-off-aware accessors every analysis and window uses. With a cut-off set for the
    // league, they describe the history up to the cut-off.
    // Position of the last used record with a cut-off, else the raw match count.
    std::int32_t GetMatchCount() const;
    std::int16_t GetSeasonCount() const;
    std::int16_t GetCurrentTeamCount() const;
    const std::vector<std::string>& GetCurrentTeams() const;

    // Appends a season with the given team list, which becomes the current one.
    // The caller appends the season separator to the match list and counts it.
    void AddSeason(std::vector<std::string> names);

    // Team file text: parses it into the season table; -1 (and nothing changed) on bad input.
    int ReadTeams(std::string_view text);
    // Team file text of every stored season.
    std::string WriteTeams() const;

    // Form window and the five weights, form window first.
    void Serialize(ArchiveStream& ar);

    // Replaces the season table (used by tools that build league files).
    void SetSeasons(std::vector<StagioneSquadre> seasons) { seasons_ = std::move(seasons); }

private:
    const StagioneSquadre* CutoffSeason() const;

    std::int16_t leagueIndex_ = 0;
    std::vector<StagioneSquadre> seasons_;
    std::array<std::int16_t, 5> weights_ = kDefaultWeights;
    std::int16_t analysisDays_ = kDefaultAnalysisDays;
    std::int32_t matchCount_ = 0;
};

// Checks a team name: 1 to 15 printable characters without blanks.
bool IsValidTeamName(std::string_view name);
