// The yield file "*.REN" (ArchiveStream encoding, no gaps):
//   int32 S; S x (int32 number; int32 G; G x (int32 outcome, float32 yield));
//   int32 W; W x (int32 n; 19 x int32 league match count;
//                 n x (int16 league; string home; string away; 27 x float32; 1 byte result)).

#include "strategies/CRendimento.h"

#include "leaguedata/ArchiveStream.h"
#include "strategies/StrategyText.h"

#include <algorithm>
#include <cmath>

namespace {

// Applied both when storing and when loading, so a record in memory may hold longer names than its
// saved copy.
constexpr std::size_t kNameLength = 15;
// Longest name accepted in a file before it is cut to 15 characters.
constexpr std::size_t kMaxStoredName = 255;
// One int32 outcome and one float32 yield.
constexpr std::size_t kOutcomeBytes = 8;
// The event count and one match count per league: 4 + 4 x 19 = 80 bytes, the least a stored week
// can take.
constexpr std::size_t kWeekHeadBytes = 4 + 4 * kLeagueCount;
// league, two empty strings, 27 values, result.
constexpr std::size_t kMinEventBytes = 2 + 1 + 1 + 4 * kEventValueCount + 1;

// The exception ends the whole load or save; LoadFile and SaveFile turn it into false.
void Check(bool ok, const char* what) {
    if (!ok) throw ArchiveException(std::string("yield file: ") + what);
}

bool IsStoredResult(char c) { return c == '1' || c == 'X' || c == '2' || c == '-' || c == '?'; }

std::string Cut(const std::string& s) { return s.size() > kNameLength ? s.substr(0, kNameLength) : s; }

}  // namespace

// Writes the fields in exactly the order Serialize reads them. The format has no tags, so a change
// to one must be made in the other.
void CRendimento::Store(ArchiveStream& ar) const {
    {
        Check(strategies.size() <= INT32_MAX && weeks.size() <= INT32_MAX, "too many records");
        ar.Write(static_cast<std::int32_t>(strategies.size()));
        for (const RendimentoStrategia& s : strategies) {
            // A single count is written for both lists and the loop indexes both by it, so they
            // must have the same length.
            Check(s.outcomes.size() == s.yields.size(), "outcomes and yields differ");
            ar.Write(s.number);
            ar.Write(static_cast<std::int32_t>(s.outcomes.size()));
            for (std::size_t g = 0; g < s.outcomes.size(); ++g) {
                ar.Write(s.outcomes[g]);
                ar.Write(s.yields[g]);
            }
        }
        ar.Write(static_cast<std::int32_t>(weeks.size()));
        for (const SettimanaRendimento& w : weeks) {
            ar.Write(static_cast<std::int32_t>(w.events.size()));
            for (std::int32_t c : w.leagueMatchCount) ar.Write(c);
            for (const EventoQuotato& e : w.events) {
                ar.Write(e.league);
                ar.WriteString(Cut(e.home));
                ar.WriteString(Cut(e.away));
                for (int k = 0; k < kEventValueCount; ++k) ar.Write(e.ValueInFileOrder(k));
                ar.Write(e.result);
            }
        }
    }
}

// Loading fills a local record and moves it into this one only at the very end, so an exception
// halfway leaves the current contents as they were.
void CRendimento::Serialize(ArchiveStream& ar) {
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    CRendimento r;
    const std::int32_t s = ar.Read<std::int32_t>();
    // A strategy takes at least 8 bytes, its number and its week count. A claimed count of 1000
    // with fewer than 8000 bytes left is refused before the resize can allocate for it.
    Check(s >= 0 && static_cast<std::size_t>(s) <= ar.Remaining() / 8, "strategy count");
    r.strategies.resize(static_cast<std::size_t>(s));
    for (RendimentoStrategia& st : r.strategies) {
        st.number = ar.Read<std::int32_t>();
        const std::int32_t g = ar.Read<std::int32_t>();
        // The same bound for the weeks of one strategy, taken from the bytes still left at this
        // point.
        Check(g >= 0 && static_cast<std::size_t>(g) <= ar.Remaining() / kOutcomeBytes, "week count");
        st.outcomes.resize(static_cast<std::size_t>(g));
        st.yields.resize(static_cast<std::size_t>(g));
        for (std::int32_t i = 0; i < g; ++i) {
            const std::int32_t o = ar.Read<std::int32_t>();
            Check(o >= -1 && o <= 1, "outcome");
            const float y = ar.Read<float>();
            Check(std::isfinite(y), "yield");
            st.outcomes[static_cast<std::size_t>(i)] = o;
            st.yields[static_cast<std::size_t>(i)] = y;
        }
    }
    const std::int32_t w = ar.Read<std::int32_t>();
    Check(w >= 0 && static_cast<std::size_t>(w) <= ar.Remaining() / kWeekHeadBytes, "saved week count");
    r.weeks.resize(static_cast<std::size_t>(w));
    for (SettimanaRendimento& week : r.weeks) {
        const std::int32_t n = ar.Read<std::int32_t>();
        // The upper limit is tested at once, but the size test has to wait until the league counts
        // have been read.
        Check(n >= 0 && n <= kMaxEvents, "event count");
        for (std::int32_t& c : week.leagueMatchCount) {
            c = ar.Read<std::int32_t>();
            Check(c >= 0, "league match count");
        }
        // Only now do the remaining bytes start with the events. Each takes at least 2 + 1 + 1 +
        // 108 + 1 = 113 bytes, so 10 events need 1130.
        Check(static_cast<std::size_t>(n) <= ar.Remaining() / kMinEventBytes, "event count");
        week.events.resize(static_cast<std::size_t>(n));
        for (EventoQuotato& e : week.events) {
            e.league = ar.Read<std::int16_t>();
            Check(e.league >= -1 && e.league < kLeagueCount, "league");
            // A stored name of up to 255 characters is accepted and then shortened, so longer
            // names in a file do not make it unreadable.
            e.home = Cut(ar.ReadString(kMaxStoredName));
            e.away = Cut(ar.ReadString(kMaxStoredName));
            for (int k = 0; k < kEventValueCount; ++k) {
                const float v = ar.Read<float>();
                Check(std::isfinite(v), "event value");
                e.SetValueInFileOrder(k, v);
            }
            e.result = ar.Read<char>();
            Check(IsStoredResult(e.result), "result");
        }
    }
    *this = std::move(r);
}

// On false the record keeps its former contents, because Serialize replaces them only after a
// complete read.
bool CRendimento::LoadFile(const std::filesystem::path& path) {
    try {
        ArchiveStream ar = ArchiveStream::OpenForLoading(path);
        Serialize(ar);
        return true;
    } catch (const std::exception&) {  // damaged, or too little memory for what it claims
        return false;
    }
}

bool CRendimento::SaveFile(const std::filesystem::path& path) const {
    try {
        ArchiveStream ar;
        // The record is encoded completely before the path is used, so a failed check in Store
        // leaves an existing file alone.
        Store(ar);
        ar.SaveTo(path);
        return true;
    } catch (const ArchiveException&) {
        return false;
    }
}

SettimanaRendimento YieldWeekFromManager(const ScommessaMgr& week) {
    SettimanaRendimento w;
    w.leagueMatchCount = week.leagueMatchCount;
    // The manager's count is clamped before it is used as a loop bound: a negative one gives no
    // events, a larger one stops at kMaxEvents.
    const std::int32_t n = std::clamp(week.eventCount, 0, kMaxEvents);
    w.events.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const EventoQuotato& src = week.events[static_cast<std::size_t>(i)];
        EventoQuotato e;
        e.league = src.league;
        // Names are cut here as well, so the new week already looks as it will after saving and
        // loading.
        e.home = Cut(src.home);
        e.away = Cut(src.away);
        e.odds = src.odds;
        e.probability = src.probability;
        e.equity = src.equity;
        e.result = src.result;
        w.events.push_back(std::move(e));
    }
    return w;
}

namespace {

std::int32_t OutcomeOf(const StrategyWeekYield& s) {
    // The -1 result is tested first and overrides `won`; of the others, anything but won == 1
    // counts as lost.
    if (s.result == -1) return kWeekNotRealisable;
    return s.won == 1 ? kWeekWon : kWeekLost;
}

}  // namespace

// The result holds exactly the strategies of `list`, in that order, each with its stored history
// when the mode keeps one. A strategy that is new to the file starts with this week alone, so its
// history can be shorter than the list of saved weeks.
CRendimento BuildYieldRecord(const CRendimento& loaded, YieldSaveMode mode,
                             const std::vector<StrategyWeekYield>& list,
                             const ScommessaMgr& week) {
    CRendimento r;
    r.strategies.reserve(list.size());
    for (const StrategyWeekYield& s : list) {
        RendimentoStrategia st;
        st.number = s.number;
        const RendimentoStrategia* old = nullptr;
        if (mode != YieldSaveMode::NewFile) {
            for (const RendimentoStrategia& o : loaded.strategies) {
                // The first record with the number is used, as in SummariseStrategy.
                if (o.number == s.number) { old = &o; break; }
            }
        }
        // The 1-based place the new week takes; the g - 1 weeks before it are copied. With 3
        // stored weeks, appending gives g = 4 and keeps 3, replacing gives g = 3 and keeps 2.
        std::size_t g = 1;
        if (old) {
            const std::size_t stored = old->outcomes.size();
            // Replacing the last week of a strategy that has none adds it as its first.
            g = mode == YieldSaveMode::Append ? stored + 1 : std::max<std::size_t>(stored, 1);
            st.outcomes.assign(old->outcomes.begin(), old->outcomes.begin() + static_cast<std::ptrdiff_t>(g - 1));
            st.yields.assign(old->yields.begin(), old->yields.begin() + static_cast<std::ptrdiff_t>(g - 1));
        }
        st.outcomes.push_back(OutcomeOf(s));
        // Yields are running totals. After 0.10 and 0.25, appending a week of 0.05 stores 0.30;
        // replacing the last week drops the 0.25 first and stores 0.15.
        st.yields.push_back(st.yields.empty() ? s.yield : s.yield + st.yields.back());
        r.strategies.push_back(std::move(st));
    }
    if (mode != YieldSaveMode::NewFile) {
        std::size_t w = loaded.weeks.size();
        // The same rule for the saved weeks: appending keeps them all, replacing drops the last,
        // and an empty list simply gains its first.
        w = mode == YieldSaveMode::Append ? w + 1 : std::max<std::size_t>(w, 1);
        r.weeks.assign(loaded.weeks.begin(), loaded.weeks.begin() + static_cast<std::ptrdiff_t>(w - 1));
    }
    r.weeks.push_back(YieldWeekFromManager(week));
    return r;
}

std::string StrategyYieldSummary::AnalysedText() const {
    return found ? strategytext::Int(weeksAnalysed) : "-";
}

std::string StrategyYieldSummary::ShareText() const {
    if (!found) return "-";
    // A strategy can be present with no week won or lost, and the division below would then be by
    // zero.
    if (weeksAnalysed == 0) return "0.0%";
    // For 3 weeks won out of 8 this gives 37.5.
    const float share = static_cast<float>(weeksWon) * 100.0f / static_cast<float>(weeksAnalysed);
    return strategytext::Fixed(share, 1) + "%";
}

std::string StrategyYieldSummary::TotalText() const {
    if (!found) return "-";
    // The total is kept as a fraction, so 0.125 is shown as 12.5 percent.
    return strategytext::SignedFixed(totalYield * 100.0f, 1) + "%";
}

StrategyYieldSummary SummariseStrategy(const CRendimento& record, std::int32_t number) {
    StrategyYieldSummary sum;
    for (const RendimentoStrategia& s : record.strategies) {
        if (s.number != number) continue;
        sum.found = true;
        for (std::int32_t o : s.outcomes) {
            // Weeks that could not be realised are left out of the share: one won, one lost and
            // one not realisable give 2 analysed and 1 won, or 50%.
            if (o == kWeekLost || o == kWeekWon) ++sum.weeksAnalysed;
            if (o == kWeekWon) ++sum.weeksWon;
        }
        // The last yield already is the sum over all weeks, so nothing is added up here.
        sum.totalYield = s.yields.empty() ? 0.0f : s.yields.back();
        break;
    }
    return sum;
}

YieldSaveResult SaveYieldWeek(const std::filesystem::path& path, YieldSaveMode mode,
                              const std::vector<StrategyWeekYield>& list, const ScommessaMgr& week) {
    CRendimento loaded;
    // A new file is made without reading what is at the path. In the other modes a failed load
    // returns before anything is written, so an unreadable file is not replaced.
    if (mode != YieldSaveMode::NewFile && !loaded.LoadFile(path)) {
        return {false, kYieldFileOpenErrorText};
    }
    const CRendimento record = BuildYieldRecord(loaded, mode, list, week);
    if (!record.SaveFile(path)) {
        // In the modes that extend an existing file, a failed write gives the same message as a
        // failed load.
        return {false, mode == YieldSaveMode::NewFile ? kYieldFileCreateErrorText : kYieldFileOpenErrorText};
    }
    switch (mode) {
        case YieldSaveMode::NewFile: return {true, kYieldFileCreatedText};
        case YieldSaveMode::Append: return {true, kYieldFileAppendedText};
        // Leaves the switch for the return below it, which gives the replaced text.
        case YieldSaveMode::ReplaceLast: break;
    }
    return {true, kYieldFileReplacedText};
}
