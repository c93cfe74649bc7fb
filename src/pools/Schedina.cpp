#include "pools/Schedina.h"

#include "leaguedata/ArchiveStream.h"
#include "leaguedata/Globals.h"
#include "platform/Services.h"
#include "pools/CCondizionamenti.h"
#include "pools/EstimateSource.h"
#include "pools/Globals.h"
#include "pools/PoolsFatal.h"

#include <set>

namespace {

constexpr const char* kRecomputeFailed =
    "Impossibile ricalcolare il Sistema Totocalcio con la nuova Analisi Corrente.\nIl Sistema "
    "viene quindi cancellato";

int SignOf(char c) { return c == '1' ? 0 : (c == 'X' ? 1 : 2); }

}  // namespace

int SignCodeOf(char sign) {
    switch (sign) {
        case '1': return 1;
        case '2': return 2;
        case 'X': return 3;
        default: return 8;
    }
}

const char* SignCodeText(int code) {
    static const char* const t[] = {"", "1", "2", "X", "1X", "X2", "12", "1X2"};
    return code >= 1 && code <= 7 ? t[code] : "";
}

const char* SignCodeSoundFile(int code) {
    static const char* const t[] = {"",           "uno.wav",    "due.wav",    "ics.wav",
                                    "unoics.wav", "icsdue.wav", "unodue.wav", "unoicsdue.wav"};
    return code >= 1 && code <= 7 ? t[code] : "";
}

void Schedina::Reset() {
    for (auto& m : matches_) m.Clear();
    reductionLow_ = reductionHigh_ = -1;
    proposalFlag_ = 1;
    counters_.fill(0);
}

void Schedina::SaveBackup() {
    backup_ = Backup{matches_, proposalFlag_, reduced_, reductionLow_, reductionHigh_, counters_,
                     signThreshold_, fixedThreshold_, twoBonus_, columnsPerCoupon_};
}

void Schedina::RestoreBackup() {
    if (!backup_) return;
    const Backup& b = *backup_;
    matches_ = b.matches;
    proposalFlag_ = b.proposalFlag;
    reduced_ = b.reduced;
    reductionLow_ = b.reductionLow;
    reductionHigh_ = b.reductionHigh;
    counters_ = b.counters;
    signThreshold_ = b.signThreshold;
    fixedThreshold_ = b.fixedThreshold;
    twoBonus_ = b.twoBonus;
    columnsPerCoupon_ = b.columnsPerCoupon;
}

void Schedina::SetLeagueMatch(int match, std::int16_t league, const std::string& home,
                              const std::string& away, float p1, float pX, float p2) {
    matches_[match].SetLeagueMatch(league, home, away, p1, pX, p2, Settings());
}

int Schedina::SetFreeMatch(int match, const std::string& home, const std::string& away,
                           const std::array<char, 10>& letters, EstimateSource& source) {
    return matches_[match].SetFreeMatch(home, away, letters, source, Settings());
}

int Schedina::SetUserPrediction(int match, const std::string& text) {
    if (matches_[match].SetUserPrediction(text) != 0) return -1;
    proposalFlag_ = 0;
    return 0;
}

void Schedina::CountTriplesDoubles(int& triples, int& doubles) const {
    triples = doubles = 0;
    for (const auto& m : matches_) {
        const auto n = m.GetSigns().size();
        if (n == 3) ++triples;
        if (n == 2) ++doubles;
    }
}

int Schedina::CountSignOne() const { int n = 0; for (const auto& m : matches_) n += m.HasSignOne(); return n; }
int Schedina::CountSignX() const { int n = 0; for (const auto& m : matches_) n += m.HasSignX(); return n; }
int Schedina::CountSignTwo() const { int n = 0; for (const auto& m : matches_) n += m.HasSignTwo(); return n; }
int Schedina::CountFixed() const { int n = 0; for (const auto& m : matches_) n += m.IsFixed(); return n; }
int Schedina::CountDoubles() const { int n = 0; for (const auto& m : matches_) n += m.IsDouble(); return n; }
int Schedina::CountTriples() const { int n = 0; for (const auto& m : matches_) n += m.IsTriple(); return n; }
int Schedina::CountUserPredictions() const {
    int n = 0;
    for (const auto& m : matches_) n += m.HasUserPrediction();
    return n;
}

int Schedina::FirstUnestimatedMatch() const {
    for (int i = 0; i < kMatches; ++i)
        if (matches_[i].GetP1() < 0) return i;
    return kMatches;
}

std::int64_t Schedina::IntegralSize() const {
    std::int64_t n = 1;
    for (const auto& m : matches_) n *= static_cast<std::int64_t>(m.GetSigns().size());
    return n;
}

template <class F>
bool Schedina::ReductionStep(F&& step) {
    try {
        step();
        return true;
    } catch (const PoolsFatalError& e) {
        // Nothing later reads a half-built system; the coupon keeps its matches and settings.
        reduced_.Free();
        platform::messageBox(e.what(), platform::Icon::Exclamation);
        return false;
    }
}

bool Schedina::SizesWithErrors(int errorLow, int errorHigh, std::int32_t& integral, std::int32_t& reduced,
                               const CCondizionamenti& conditions) {
    int t, d;
    CountTriplesDoubles(t, d);
    integral = static_cast<std::int32_t>(IntegralSize());
    std::int32_t f;
    if (ReductionStep([&] {
            reduced_.GetColumnCount(errorLow, t, d, errorHigh, reduced, f, true, *this, conditions);
        }))
        return true;
    reduced = -1;
    return false;
}

bool Schedina::GetIntegralAndReducedSizes(std::int32_t& integral, std::int32_t& reduced,
                                          const CCondizionamenti& conditions) {
    return SizesWithErrors(-1, -1, integral, reduced, conditions);
}

bool Schedina::GetSystemSizes(std::int32_t& integral, std::int32_t& reduced,
                              const CCondizionamenti& conditions) {
    return SizesWithErrors(reductionLow_, reductionHigh_, integral, reduced, conditions);
}

bool Schedina::GetConditionedSize(std::int32_t& columns, std::int32_t& n1Flag, bool compute,
                                  const CCondizionamenti& conditions) {
    int t, d;
    CountTriplesDoubles(t, d);
    if (ReductionStep([&] {
            reduced_.GetColumnCount(-2, t, d, -2, columns, n1Flag, compute, *this, conditions);
        }))
        return true;
    columns = -1;
    n1Flag = reduced_.N1Flag();
    return false;
}

std::int32_t Schedina::GetReducedColumnCount(const CCondizionamenti& conditions) {
    if (reduced_.IsConditioned()) return reduced_.Columns();
    int t, d;
    CountTriplesDoubles(t, d);
    std::int32_t c = -1, f;
    if (!ReductionStep([&] {
            reduced_.GetColumnCount(reduced_.ErrorLow(), t, d, reduced_.ErrorHigh(), c, f, true,
                                    *this, conditions);
        }))
        return -1;
    return c;
}

std::int32_t Schedina::GetCouponCount(const CCondizionamenti& conditions) {
    const std::int32_t n = GetReducedColumnCount(conditions);
    const std::int32_t per = columnsPerCoupon_ > 0 ? columnsPerCoupon_ : 4;
    const std::int32_t q = n / per;
    if (q <= 0) return 1;
    return n % per != 0 ? q + 1 : q;
}

std::int32_t Schedina::CountConditionedColumns(const CCondizionamenti& conditions) {
    std::int32_t n = -1;
    if (reduced_.N1Flag()) {
        int t, d;
        CountTriplesDoubles(t, d);
        if (t <= 0 && d <= 0) return -1;
        if (!ReductionStep([&] { reduced_.Build(*this, conditions, t, d, -2, -2); })) return -1;
        return reduced_.Columns();
    }
    if (!ReductionStep([&] { n = reduced_.CountConditionedColumns(*this, conditions); })) return -1;
    return n;
}

bool Schedina::SetColumnsPerCoupon(std::int32_t n) {
    if (n == columnsPerCoupon_) return false;
    columnsPerCoupon_ = n;
    g_dataModified = true;
    return true;
}

bool Schedina::BuildReducedSystem(const CCondizionamenti& conditions) {
    int t, d;
    CountTriplesDoubles(t, d);
    return ReductionStep([&] { reduced_.Build(*this, conditions, t, d, reductionLow_, reductionHigh_); });
}

bool Schedina::ListCorrectionSystems(CorrectionTableList& list) const {
    int t, d;
    CountTriplesDoubles(t, d);
    try {
        ListCorrectionSystemFiles(t, d, list);
        return true;
    } catch (const PoolsFatalError& e) {
        // Only headers were read: the reduced system itself is untouched.
        list = CorrectionTableList();
        platform::messageBox(e.what(), platform::Icon::Exclamation);
        return false;
    }
}

int Schedina::GetColumnSign(int coupon, int match, int column) const {
    if (match < 0 || match >= kMatches) return 8;
    const std::string s = matches_[match].GetSigns();
    if (s.size() == 1) return SignCodeOf(s[0]);
    if (s.size() < 2 || s.size() > 3) return 8;
    int t = 0, d = 0, rank = 0;
    for (int m = 0; m < kMatches; ++m) {
        const auto n = matches_[m].GetSigns().size();
        if (m < match && n == s.size()) ++rank;
        if (n == 3) ++t;
        if (n == 2) ++d;
    }
    const int row = s.size() == 3 ? rank : t + rank;
    const long long col = static_cast<long long>(coupon) * columnsPerCoupon_ + column;
    if (col < 0 || col > 0x7FFFFFFF) return 8;
    const int v = reduced_.GetCell(row, static_cast<int>(col));
    if (v == 8) return 8;
    const bool conditioned = reduced_.IsConditioned();
    const bool n1 = reduced_.ErrorLow() == -1 && reduced_.ErrorHigh() == -1;
    if (s.size() == 3) {
        if (conditioned || n1) return v;
        // Correction tables count a triple from its sign text: 1 first, 3 second, 2 third.
        switch (v) {
            case 1: return SignCodeOf(s[0]);
            case 3: return SignCodeOf(s[1]);
            case 2: return SignCodeOf(s[2]);
            default: return 8;
        }
    }
    if (conditioned) return v;
    if (v == 1) return SignCodeOf(s[0]);
    if (v == 3) return SignCodeOf(s[1]);
    return 8;
}

double Schedina::ColumnProbability(const char* signs) const {
    double p = 1.0;
    for (int m = 0; m < kMatches; ++m) p *= static_cast<double>(matches_[m].GetP(SignOf(signs[m])));
    return p;
}

void Schedina::Done(int counter, InterventionResult& r, int a, int b) {
    r.match = {a, b};
    r.signs = {matches_[a].GetSigns(), b >= 0 ? matches_[b].GetSigns() : std::string()};
    ++counters_[counter];
    proposalFlag_ = 0;
}

int Schedina::PickMatch(bool (Partita::*eligible)() const, char (Partita::*sign)(double&) const, bool mostProbable,
                        char& picked) const {
    int best = -1;
    double bp = 0;
    picked = '0';
    for (int i = 0; i < kMatches; ++i) {
        if (!(matches_[i].*eligible)()) continue;
        double p;
        const char s = (matches_[i].*sign)(p);
        if (s != '0' && (best < 0 || (mostProbable ? p >= bp : p < bp))) {
            best = i;
            bp = p;
            picked = s;
        }
    }
    return best;
}

int Schedina::AddStrongestMissing(bool (Partita::*eligible)() const, int counter,
                                  InterventionResult& r) {
    // The eligible match whose strongest missing sign is the most probable (the later match
    // on a tie) gets that sign.
    char s;
    const int best = PickMatch(eligible, &Partita::StrongestMissingSign, true, s);
    if (best < 0 || matches_[best].AddSign(SignOf(s)) != 0) return -1;
    Done(counter, r, best, best);
    return 0;
}

int Schedina::RemoveWeakest(bool (Partita::*eligible)() const, int counter,
                            InterventionResult& r) {
    // The eligible match whose weakest sign is the least probable (the earlier match on a
    // tie) loses that sign.
    char s;
    const int best = PickMatch(eligible, &Partita::WeakestSign, false, s);
    if (best < 0 || matches_[best].RemoveSign(SignOf(s)) != 0) return -1;
    Done(counter, r, best, best);
    return 0;
}

int Schedina::FixedToDouble(InterventionResult& r) { return AddStrongestMissing(&Partita::IsFixed, 0, r); }
int Schedina::DoubleToTriple(InterventionResult& r) { return AddStrongestMissing(&Partita::IsDouble, 1, r); }
int Schedina::TripleToDouble(InterventionResult& r) { return RemoveWeakest(&Partita::IsTriple, 2, r); }
int Schedina::DoubleToFixed(InterventionResult& r) { return RemoveWeakest(&Partita::IsDouble, 3, r); }

int Schedina::Increase(int s, InterventionResult& r) {
    int c = -1;
    for (int i = 0; i < kMatches; ++i) {
        const Partita& m = matches_[i];
        if (m.HasUserPrediction() || m.SlotCount() == 0 || m.HasSign(s)) continue;
        if (c < 0 || m.GetP(s) >= matches_[c].GetP(s)) c = i;
    }
    if (c < 0 || matches_[c].AddSign(s) != 0) return -1;
    const int size = matches_[c].SlotCount();
    int victim = -1, victimSign = -1;
    for (int i = 0; i < kMatches; ++i) {
        const Partita& m = matches_[i];
        if (m.HasUserPrediction() || m.SlotCount() != size) continue;
        for (int x = 0; x < 3; ++x) {
            if (x == s || !m.HasSign(x)) continue;
            if (victim < 0 || m.GetP(x) < matches_[victim].GetP(victimSign)) { victim = i; victimSign = x; }
        }
    }
    if (victim < 0 || matches_[victim].RemoveSign(victimSign) != 0) {
        matches_[c].RemoveSign(s);
        return -1;
    }
    Done(4 + s, r, c, victim);
    return 0;
}

int Schedina::Decrease(int s, InterventionResult& r) {
    // The more probable of the two other signs of a match (the later sign on a tie).
    auto otherBest = [&](const Partita& m) {
        int best = -1;
        for (int x = 0; x < 3; ++x)
            if (x != s && (best < 0 || m.GetP(x) >= m.GetP(best))) best = x;
        return best;
    };
    int e = -1;
    for (int i = 0; i < kMatches; ++i) {
        const Partita& m = matches_[i];
        if (m.HasUserPrediction() || !m.HasSign(s)) continue;
        if (e < 0 || m.GetP(s) < matches_[e].GetP(s)) e = i;
    }
    if (e < 0) return -1;
    Partita& me = matches_[e];
    if (me.SlotCount() == 1) {
        const int o = otherBest(me);
        if (me.AddSign(o) != 0) return -1;
        if (me.RemoveSign(s) != 0) {
            me.RemoveSign(o);
            return -1;
        }
        Done(7 + s, r, e, e);
        return 0;
    }
    if (me.RemoveSign(s) != 0) return -1;
    const int size = me.SlotCount();
    int cand = -1, candSign = -1;
    for (int i = 0; i < kMatches; ++i) {
        const Partita& m = matches_[i];
        if (m.HasUserPrediction() || m.SlotCount() != size) continue;
        if (size == 2 && i == e) continue;
        for (int x = 0; x < 3; ++x) {
            if (x == s || m.HasSign(x)) continue;
            if (cand < 0 || m.GetP(x) >= matches_[cand].GetP(candSign)) { cand = i; candSign = x; }
        }
    }
    if (cand >= 0) {
        if (matches_[cand].AddSign(candSign) != 0) {
            me.AddSign(s);
            return -1;
        }
        Done(7 + s, r, e, cand);
        return 0;
    }
    int f = -1;
    for (int i = 0; i < kMatches; ++i) {
        const Partita& m = matches_[i];
        if (!m.IsFixed() || !m.HasSign(s)) continue;
        if (f < 0 || m.GetP(s) < matches_[f].GetP(s)) f = i;
    }
    if (f < 0) {
        me.AddSign(s);
        return -1;
    }
    Partita& mf = matches_[f];
    const int o = otherBest(mf);
    if (mf.AddSign(o) != 0) {
        me.AddSign(s);
        return -1;
    }
    if (mf.RemoveSign(s) != 0) {
        mf.RemoveSign(o);
        me.AddSign(s);
        return -1;
    }
    if (me.AddSign(s) != 0) {
        mf.AddSign(s);
        mf.RemoveSign(o);
        me.AddSign(s);
        return -1;
    }
    Done(7 + s, r, f, f);
    return 0;
}

void Schedina::SetTwoBonus(float bonus) {
    for (auto& m : matches_) m.ChangeTwoBonus(twoBonus_, bonus);
    twoBonus_ = bonus;
}

int Schedina::Recompute(EstimateSource& source, bool reestimate, bool clearUserPredictions,
                        CCondizionamenti& conditions) {
    if (reestimate) {
        const int remembered = g_currentLeague;
        std::set<int> leagues;
        for (const auto& m : matches_) leagues.insert(m.League() >= 0 ? m.League() : 0);
        bool ok = true;
        for (int l : leagues) {
            g_currentLeague = static_cast<std::int16_t>(l);
            if (source.RebuildModel(l) != 0) { ok = false; break; }
        }
        if (ok)
            for (auto& m : matches_)
                if (m.Estimate(source, twoBonus_) != 0) { ok = false; break; }
        g_currentLeague = static_cast<std::int16_t>(remembered);
        source.RebuildModel(remembered);
        if (!ok) {
            platform::messageBox(kRecomputeFailed, platform::Icon::Exclamation);
            Reset();
            conditions.Reset();
            g_poolsSystemCleared = 1;
            g_dataModified = true;
            return -1;
        }
    }
    proposalFlag_ = 1;
    for (auto& m : matches_) {
        m.ChooseSigns(clearUserPredictions, Settings());
        if (!clearUserPredictions && m.HasUserPrediction()) proposalFlag_ = 0;
    }
    counters_.fill(0);
    return 0;
}

void Schedina::Serialize(ArchiveStream& ar) {
    const int count = (ar.IsLoading() && g_cfgVersion <= 'n') ? 13 : kMatches;
    if (ar.IsStoring()) {
        ar.Write<std::int16_t>(g_poolsSystemCleared);
        for (auto& m : matches_) m.Serialize(ar);
        ar.Write<std::int16_t>(proposalFlag_);
        ar.Write<std::int16_t>(reductionLow_);
        ar.Write<std::int16_t>(reductionHigh_);
        for (auto c : counters_) ar.Write<std::int32_t>(c);
        ar.Write<float>(signThreshold_);
        ar.Write<float>(fixedThreshold_);
        ar.Write<float>(twoBonus_);
        ar.Write<std::int32_t>(columnsPerCoupon_);
        return;
    }
    // Read into a copy so that a damaged record leaves the coupon as it was.
    Schedina s = *this;
    const auto cleared = ar.Read<std::int16_t>();
    s.matches_[13] = Partita();
    for (int i = 0; i < count; ++i) s.matches_[i].Serialize(ar);
    s.proposalFlag_ = ar.Read<std::int16_t>();
    s.reductionLow_ = ar.Read<std::int16_t>();
    s.reductionHigh_ = ar.Read<std::int16_t>();
    for (auto& c : s.counters_) c = ar.Read<std::int32_t>();
    s.signThreshold_ = ar.Read<float>();
    s.fixedThreshold_ = ar.Read<float>();
    s.twoBonus_ = ar.Read<float>();
    s.columnsPerCoupon_ = g_cfgVersion >= 'o' ? ar.Read<std::int32_t>() : 4;
    // A reduction choice is -1/-1, -2/-2 or a correction range 0 <= i < j.
    const bool choiceOk = (s.reductionLow_ == -1 && s.reductionHigh_ == -1) ||
                          (s.reductionLow_ == -2 && s.reductionHigh_ == -2) ||
                          (s.reductionLow_ >= 0 && s.reductionLow_ < s.reductionHigh_ && s.reductionHigh_ <= 14);
    if (!choiceOk) throw ArchiveException("coupon: bad reduction choice");
    if (s.columnsPerCoupon_ != 4 && s.columnsPerCoupon_ != 8)
        throw ArchiveException("coupon: bad columns per coupon");
    *this = std::move(s);
    g_poolsSystemCleared = cleared;
}
