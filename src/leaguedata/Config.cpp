#include "leaguedata/Config.h"

#include "leaguedata/ArchiveStream.h"
#include "leaguedata/Globals.h"
#include "leaguedata/TextScanner.h"

namespace {
const std::vector<std::string> kNoTeams;
}  // namespace

bool IsValidTeamName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(kMaxTeamNameLength)) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F) return false;
    }
    return true;
}

void Config::GetWeights(std::int16_t& w0, std::int16_t& w1, std::int16_t& w2, std::int16_t& w3,
                        std::int16_t& w4) const {
    w0 = weights_[0]; w1 = weights_[1]; w2 = weights_[2]; w3 = weights_[3]; w4 = weights_[4];
}

void Config::SetWeights(std::int16_t w0, std::int16_t w1, std::int16_t w2, std::int16_t w3,
                        std::int16_t w4) {
    weights_ = {w0, w1, w2, w3, w4};
}

const StagioneSquadre* Config::CutoffSeason() const {
    if (!IsValidLeague(leagueIndex_) || g_cutoffMatchCount[leagueIndex_] == -1) return nullptr;
    const std::int32_t s = g_cutoffSeason[leagueIndex_];
    if (s < 1 || s > static_cast<std::int32_t>(seasons_.size())) return nullptr;
    return &seasons_[static_cast<std::size_t>(s - 1)];
}

std::int32_t Config::GetMatchCount() const {
    if (IsValidLeague(leagueIndex_) && g_cutoffMatchCount[leagueIndex_] != -1) {
        return g_cutoffMatchCount[leagueIndex_];
    }
    return matchCount_;
}

std::int16_t Config::GetSeasonCount() const {
    if (IsValidLeague(leagueIndex_) && g_cutoffMatchCount[leagueIndex_] != -1) {
        return static_cast<std::int16_t>(g_cutoffSeason[leagueIndex_]);
    }
    return RawSeasonCount();
}

std::int16_t Config::GetCurrentTeamCount() const {
    return static_cast<std::int16_t>(GetCurrentTeams().size());
}

const std::vector<std::string>& Config::GetCurrentTeams() const {
    if (const StagioneSquadre* s = CutoffSeason()) return s->names;
    return seasons_.empty() ? kNoTeams : seasons_.back().names;
}

void Config::AddSeason(std::vector<std::string> names) {
    seasons_.push_back(StagioneSquadre{std::move(names)});
}

int Config::ReadTeams(std::string_view text) {
    const std::int32_t capacity = IsValidLeague(leagueIndex_) ? g_maxTeams[leagueIndex_] : 0;
    TextScanner in(text);
    const auto seasonCount = in.Integer(-32768, kMaxStoredSeasons);
    if (!seasonCount) return -1;
    std::vector<StagioneSquadre> seasons;
    for (std::int32_t s = 0; s < *seasonCount; ++s) {
        const auto teamCount = in.Integer(0, capacity);
        if (!teamCount) return -1;
        StagioneSquadre season;
        season.names.reserve(static_cast<std::size_t>(*teamCount));
        for (std::int32_t t = 0; t < *teamCount; ++t) {
            const auto name = in.Word(kMaxTeamNameLength);
            if (!name || !IsValidTeamName(*name)) return -1;
            season.names.emplace_back(*name);
        }
        seasons.push_back(std::move(season));
    }
    seasons_ = std::move(seasons);
    return 0;
}

std::string Config::WriteTeams() const {
    std::string out = std::to_string(seasons_.size()) + " ";
    for (const StagioneSquadre& s : seasons_) {
        out += std::to_string(s.names.size());
        out += " \n";
        for (const std::string& n : s.names) {
            out += n;
            out += " \n";
        }
    }
    return out;
}

void Config::Serialize(ArchiveStream& ar) {
    ar.io(analysisDays_);
    for (std::int16_t& w : weights_) ar.io(w);
}
