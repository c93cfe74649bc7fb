#include "analysis/CArchivio.h"

#include "analysis/Globals.h"
#include "leaguedata/ArchiveStream.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Services.h"

namespace {

// Smallest stored analysis: ten 16-bit values, two empty strings, the advanced parameters.
constexpr std::size_t kMinAnalysisBytes = 20 + 2 + CPunteggiAvanzati::kSerializedSize;

void CopyOut(const CAnalisi& from, CAnalisi& out) {
    std::string description = std::move(out.description);
    out = from;
    out.description = std::move(description);
}

}  // namespace

bool CArchivio::GetCurrent(CAnalisi& out) const {
    if (position < 0 || position >= GetCount()) return false;
    CopyOut(analyses[static_cast<std::size_t>(position)], out);
    return true;
}

bool CArchivio::GetFirst(CAnalisi& out) {
    if (analyses.empty()) return false;
    position = 0;
    return GetCurrent(out);
}

bool CArchivio::GetPrevious(CAnalisi& out) {
    if (position <= 0 || position > GetCount()) return false;
    --position;
    return GetCurrent(out);
}

bool CArchivio::GetNext(CAnalisi& out) {
    if (position < -1 || position >= GetCount() - 1) return false;
    ++position;
    return GetCurrent(out);
}

bool CArchivio::GetCurrentTexts(std::string& title, std::string& description) const {
    if (position < 0 || position >= GetCount()) return false;
    const CAnalisi& a = analyses[static_cast<std::size_t>(position)];
    title = a.title;
    description = a.description;
    return true;
}

int CArchivio::Insert(const CAnalisi& values, const std::string& title, int reportFlag) {
    for (std::size_t k = 0; k < analyses.size(); ++k) {
        if (SameParametersAndFigures(analyses[k], values)) {
            if (reportFlag == 1) {
                platform::Message msg;
                msg.text = platform::Format(kAlreadyArchivedText, static_cast<int>(k + 1));
                msg.icon = platform::Icon::Information;
                msg.buttons = platform::Buttons::Ok;
                platform::prompt().ask(msg);
            }
            return 0;
        }
    }
    if (position < 0) position = 0;
    if (position > GetCount()) position = static_cast<std::int16_t>(GetCount());
    CAnalisi a = values;
    a.title = title;
    a.description.clear();
    analyses.insert(analyses.begin() + position, std::move(a));
    return 1;
}

void CArchivio::RemoveCurrent() {
    const std::int32_t count = GetCount();
    if (count <= 1) {
        analyses.clear();
        position = 0;
        return;
    }
    if (position < 0 || position >= count) return;
    analyses.erase(analyses.begin() + position);
    if (position == count - 1) position = static_cast<std::int16_t>(count - 2);
}

std::int32_t CArchivio::FindAnalysis(const CAnalisi& values) const {
    for (std::size_t k = 0; k < analyses.size(); ++k) {
        if (SameParametersAndFigures(analyses[k], values)) return static_cast<std::int32_t>(k + 1);
    }
    return 0;
}

int CArchivio::RecomputePrecisions(bool report) {
    if (!IsValidLeague(league)) return -1;
    const analysis::AnalysisParameters saved = LiveAnalysis(league);
    for (CAnalisi& a : analyses) CAnalisi::ApplyAndMeasure(league, a);
    SetLiveAnalysis(league, saved);

    // The league's own model, whichever league is current.
    CModelloStime& model = LeagueModel(league);
    model.Prepare();
    model.ScanMatches();
    int fit = model.FitPlanes();
    // A league without any match (a championship not yet played) cannot be fitted: that is no
    // sign of damaged data.
    if (fit != 0 && model.Snapshot().HasMatches() && !report) {
        fit = model.ResetAnalysis();
    } else if (fit != 0 && model.Snapshot().HasMatches()) {
        platform::Message msg;
        msg.text = kRecomputeFailedText;
        msg.icon = platform::Icon::Exclamation;
        msg.helpId = kEstimateHelpId;
        platform::prompt().ask(msg);
        fit = model.ResetAnalysis();
        if (fit != 0) {
            msg.text = kResetFailedText;
            platform::prompt().ask(msg);
        }
    }
    return fit;
}

void CArchivio::Serialize(ArchiveStream& ar) {
    if (ar.IsLoading()) {
        const auto count = ar.Read<std::int32_t>();
        if (count > 0 && static_cast<std::size_t>(count) > ar.Remaining() / kMinAnalysisBytes) {
            throw ArchiveException("analysis archive: count larger than the data");
        }
        std::vector<CAnalisi> loaded(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (CAnalisi& a : loaded) a.Serialize(ar);
        analyses = std::move(loaded);
        position = 0;
    } else {
        ar.Write<std::int32_t>(GetCount());
        for (CAnalisi& a : analyses) a.Serialize(ar);
    }
}
