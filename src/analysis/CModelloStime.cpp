#include "analysis/CModelloStime.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Services.h"

namespace {

std::size_t Index(std::int16_t league) { return static_cast<std::size_t>(league); }

}  // namespace

CModelloStime::CModelloStime(std::int16_t league)
    : league_(league), state_(IsValidLeague(league) ? g_maxTeams[Index(league)] : 0) {
    if (!IsValidLeague(league_)) return;
    RefreshSnapshot();
    Prepare();
}

void CModelloStime::RefreshSnapshot() {
    if (!IsValidLeague(league_)) return;
    const auto l = Index(league_);
    if (!snapshot_.Matches(g_leagueConfigs[l], g_matchLists[l], state_.capacity, g_cutoffMatchCount[l],
                           g_cutoffSeason[l])) {
        snapshot_ = analysis::LeagueSnapshot::Build(g_leagueConfigs[l], g_matchLists[l], state_.capacity,
                                                    g_cutoffMatchCount[l], g_cutoffSeason[l]);
    }
}

void CModelloStime::Prepare() {
    if (!IsValidLeague(league_)) return;
    RefreshSnapshot();
    prepared_ = LiveAnalysis(league_);
    analysis::Prepare(state_, snapshot_, prepared_);
}

void CModelloStime::ScanMatches() {
    if (!IsValidLeague(league_)) return;
    RefreshSnapshot();
    analysis::Scan(state_, snapshot_, LiveAnalysis(league_));
}

int CModelloStime::FitPlanes() {
    if (!IsValidLeague(league_)) return -1;
    return analysis::Fit(state_, LiveAnalysis(league_));
}

int CModelloStime::EstimateMatch(std::int16_t home, std::int16_t away, float& p1, float& pX,
                                 float& p2) const {
    if (!IsValidLeague(league_)) return -1;
    return analysis::EstimateMatch(state_, LiveAnalysis(league_), home, away, p1, pX, p2);
}

int CModelloStime::ComputeHomeForm(std::int16_t team, float& total) const {
    if (!IsValidLeague(league_)) return -1;
    return analysis::ComputeHomeForm(state_, LiveAnalysis(league_), team, total);
}

int CModelloStime::ComputeAwayForm(std::int16_t team, float& total) const {
    if (!IsValidLeague(league_)) return -1;
    return analysis::ComputeAwayForm(state_, LiveAnalysis(league_), team, total);
}

int CModelloStime::GetTableClasses(std::int16_t home, std::int16_t away, std::int16_t& homeClass,
                                   std::int16_t& awayClass) const {
    int h = 1, a = 1;
    analysis::GetTableClasses(state_, home, away, h, a);
    homeClass = static_cast<std::int16_t>(h);
    awayClass = static_cast<std::int16_t>(a);
    return 0;
}

float CModelloStime::ComputeDataUsage() {
    if (!IsValidLeague(league_)) return 0.0f;
    RefreshSnapshot();
    prepared_ = LiveAnalysis(league_);
    return analysis::ComputeDataUsage(state_, snapshot_, prepared_);
}

int CModelloStime::ResetAnalysis() {
    if (!IsValidLeague(league_)) return -1;
    SetLiveAnalysis(league_, analysis::AnalysisParameters());
    Prepare();
    ScanMatches();
    return FitPlanes();
}

float CModelloStime::OverallPrecision() const {
    return (state_.adjustedR2[0] + state_.adjustedR2[1] + state_.adjustedR2[2]) / 3.0f * 100.0f;
}

std::string CModelloStime::ExplainTotalsText(std::int16_t home, std::int16_t away) const {
    if (!IsValidLeague(league_)) return {};
    const analysis::AnalysisParameters p = LiveAnalysis(league_);
    const auto& w = p.weights;
    std::string text = platform::Format("P1=%d, P2=%d, P3=%d, P4=%d, P5=%d\n", w[0], w[1], w[2], w[3], w[4]);

    const auto& m = state_;
    const int n = m.formWindow;
    if (!m.usable || home < 0 || home >= m.capacity || away < 0 || away >= m.capacity) return text;
    const bool separate = p.advanced.separateHomeAway;
    const auto& dw = m.homeWindows[static_cast<std::size_t>(home)];
    const auto& ew = separate ? m.awayWindows[static_cast<std::size_t>(away)] : m.homeWindows[static_cast<std::size_t>(away)];
    int dp = m.homeRing[static_cast<std::size_t>(home)];
    int ep = separate ? m.awayRing[static_cast<std::size_t>(away)] : m.homeRing[static_cast<std::size_t>(away)];
    float c = 0.0f, t = 0.0f;
    for (int g = 1; g <= n; ++g) {
        dp = dp == 0 ? n - 1 : dp - 1;
        const float ds = dw[static_cast<std::size_t>(dp)];
        if (ds == analysis::kEmptySlot) {
            c = 0.0f;
            text += platform::Format("G=%d, - ", g);
        } else {
            const float v = static_cast<float>(w[static_cast<std::size_t>(g - 1)]) * ds;
            c = c + v;
            text += platform::Format("G=%d, C=%.2f (%.2f) ", g, static_cast<double>(ds), static_cast<double>(v));
        }
        ep = ep == 0 ? n - 1 : ep - 1;
        const float es = ew[static_cast<std::size_t>(ep)];
        if (es == analysis::kEmptySlot) {
            t = 0.0f;
            text += "-\n";
        } else {
            const float v = static_cast<float>(w[static_cast<std::size_t>(g - 1)]) * es;
            t = t + v;
            text += platform::Format("T=%.2f (%.2f)\n", static_cast<double>(es), static_cast<double>(v));
        }
    }
    text += platform::Format("C=%.2f, T=%.2f", static_cast<double>(c), static_cast<double>(t));
    return text;
}

void CModelloStime::ExplainTotals(std::int16_t home, std::int16_t away) const {
    platform::Message msg;
    msg.text = ExplainTotalsText(home, away);
    msg.icon = platform::Icon::None;
    msg.buttons = platform::Buttons::Ok;
    platform::prompt().ask(msg);
}

void CModelloStime::ShowGridDump(int orderFlag) const {
    for (const DumpBox& box : BuildGridDump(orderFlag)) {
        platform::Message msg;
        msg.text = box.text;
        msg.icon = box.exclamation ? platform::Icon::Exclamation : platform::Icon::None;
        msg.buttons = platform::Buttons::Ok;
        platform::prompt().ask(msg);
    }
}
