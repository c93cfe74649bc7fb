#include "pools/CStatisticheToto.h"

#include "leaguedata/ArchiveStream.h"
#include "platform/Format.h"

#include <ctime>

namespace {

// Latest moment a play can carry: the end of year 9999.
constexpr std::int64_t kLatestDate = 253402300799LL;

void Require(bool ok, const char* what) {
    if (!ok) throw ArchiveException(std::string("play statistics: ") + what);
}

bool IsPoints(std::int16_t v) { return v >= 0 && v <= 14; }

bool IsPlayableReduction(std::int16_t low, std::int16_t high) {
    if (low == high && (low == -1 || low == -2)) return true;
    return low >= 0 && low < high && high <= 14;
}

}  // namespace

int CStatisticheToto::Differs(const CStatisticheToto& o) const {
    const bool same =
        excluded == o.excluded && date == o.date && notes == o.notes && results == o.results &&
        playedTriples == o.playedTriples && playedDoubles == o.playedDoubles &&
        playedIntegralPoints == o.playedIntegralPoints && playedBasePoints == o.playedBasePoints &&
        reductionLow == o.reductionLow && reductionHigh == o.reductionHigh &&
        reducedColumns == o.reducedColumns && conditions.Differs(o.conditions) == 0 &&
        userPredictions == o.userPredictions && interventions == o.interventions &&
        reducedPoints == o.reducedPoints && proposedTriples == o.proposedTriples &&
        proposedDoubles == o.proposedDoubles && proposedIntegralPoints == o.proposedIntegralPoints &&
        proposedBasePoints == o.proposedBasePoints && neededFixedToDouble == o.neededFixedToDouble &&
        neededDoubleToTriple == o.neededDoubleToTriple;
    return same ? 0 : 1;
}

void CStatisticheToto::Serialize(ArchiveStream& ar) {
    if (ar.IsStoring()) {
        CStatisticheToto& r = *this;
        ar.Write(r.date);
        for (std::string& s : r.results) ar.WriteString(s);
        ar.io(r.playedTriples).io(r.playedDoubles).io(r.playedIntegralPoints).io(r.playedBasePoints);
        ar.io(r.reductionLow).io(r.reductionHigh);
        ar.io(r.userPredictions);
        for (std::int16_t& v : r.interventions) ar.io(v);
        ar.io(r.reducedPoints).io(r.proposedTriples).io(r.proposedDoubles);
        ar.io(r.proposedIntegralPoints).io(r.proposedBasePoints);
        ar.io(r.neededFixedToDouble).io(r.neededDoubleToTriple);
        ar.io(r.reducedColumns).io(r.excluded);
        ar.WriteString(r.notes);
        r.conditions.Serialize(ar);
        return;
    }
    // Reading fills a copy, so that a refused record changes nothing.
    CStatisticheToto r = *this;
    r.date = ar.Read<std::int64_t>();
    Require(r.date >= 0 && r.date <= kLatestDate, "date");
    for (std::string& s : r.results) {
        s = ar.ReadString(1);
        Require(s == "1" || s == "X" || s == "2", "result");
    }
    ar.io(r.playedTriples).io(r.playedDoubles).io(r.playedIntegralPoints).io(r.playedBasePoints);
    ar.io(r.reductionLow).io(r.reductionHigh);
    Require(IsPoints(r.playedTriples) && IsPoints(r.playedDoubles) &&
                r.playedTriples + r.playedDoubles <= 14,
            "played system");
    Require(IsPoints(r.playedIntegralPoints) && IsPoints(r.playedBasePoints), "played points");
    Require(IsPlayableReduction(r.reductionLow, r.reductionHigh), "reduction");
    ar.io(r.userPredictions);
    Require(IsPoints(r.userPredictions), "user predictions");
    for (std::int16_t& v : r.interventions) {
        ar.io(v);
        Require(v >= 0, "interventions");
    }
    ar.io(r.reducedPoints).io(r.proposedTriples).io(r.proposedDoubles);
    ar.io(r.proposedIntegralPoints).io(r.proposedBasePoints);
    ar.io(r.neededFixedToDouble).io(r.neededDoubleToTriple);
    Require(IsPoints(r.reducedPoints), "reduced points");
    Require(IsPoints(r.proposedTriples) && IsPoints(r.proposedDoubles) &&
                r.proposedTriples + r.proposedDoubles <= 14,
            "proposed system");
    Require(IsPoints(r.proposedIntegralPoints) && IsPoints(r.proposedBasePoints), "proposed points");
    Require(IsPoints(r.neededFixedToDouble) && IsPoints(r.neededDoubleToTriple), "needed interventions");
    ar.io(r.reducedColumns).io(r.excluded);
    Require(r.reducedColumns >= -1, "reduced columns");
    Require(r.excluded == 0 || r.excluded == 1, "excluded flag");
    r.notes = ar.ReadString(kMaxNotesLength);
    r.conditions.Serialize(ar);  // always the current layout: the archive has no version
    *this = std::move(r);
}

std::string CStatisticheToto::ReductionName() const {
    if (reductionLow == -1) return "Ridotto (N-1)";
    if (reductionLow == -2) return conditions.cur.reduceN1 ? "Condiz.Ridotto" : "Condizionato";
    return platform::Format("A Correzione di %d-%d Errori", reductionLow, reductionHigh);
}

std::string FormatPlayDate(std::int64_t seconds) {
    if (seconds < 0 || seconds > kLatestDate) return "-";
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "-";
    return platform::Format("%02d/%02d/%04d (%02d:%02d:%02d)", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                            tm.tm_hour, tm.tm_min, tm.tm_sec);
}
