// The play statistics archive: its byte layout, the newest-first order, the add/replace rules
// with the excluded count, and the refusal of damaged files.

#include "PoolsTestSupport.h"

#include "leaguedata/ArchiveStream.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/FailingWrites.h"
#include "pools/CListaGiocateToto.h"

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

class PlayArchiveTest : public PoolsTest {
protected:
    void SetUp() override {
        PoolsTest::SetUp();
        prompt_.setDefault(platform::Answer::Ok);
    }
    std::filesystem::path File() const { return tableDir_ / kPlayArchiveFileName; }
    Bytes FileBytes() const {
        Bytes b;
        ReadWholeFile(File(), b);
        return b;
    }
    void WriteBytes(const Bytes& b) const { ASSERT_TRUE(WriteFileAtomically(File(), b)); }
};

// A little-endian writer of its own, to spell out the expected layout.
struct Le {
    Bytes b;
    template <class T> Le& v(T x) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(x) >> (8 * i)));
        return *this;
    }
    Le& s(const std::string& t) {
        b.push_back(static_cast<std::uint8_t>(t.size()));
        b.insert(b.end(), t.begin(), t.end());
        return *this;
    }
};

CStatisticheToto SamplePlay(int seed) {
    CStatisticheToto p;
    p.date = 1100000000 + seed;
    p.notes = "giocata " + std::to_string(seed);
    static const char* const r = "1X2";
    for (int m = 0; m < 14; ++m) p.results[m] = std::string(1, r[(m + seed) % 3]);
    p.playedTriples = 2;
    p.playedDoubles = static_cast<std::int16_t>(3 + seed % 3);
    p.playedIntegralPoints = 12;
    p.playedBasePoints = 9;
    p.reductionLow = 1;
    p.reductionHigh = 3;
    p.reducedColumns = 81 + seed;
    p.userPredictions = 1;
    for (int i = 0; i < 10; ++i) p.interventions[i] = static_cast<std::int16_t>(i + seed);
    p.reducedPoints = 11;
    p.proposedTriples = 1;
    p.proposedDoubles = 4;
    p.proposedIntegralPoints = 10;
    p.proposedBasePoints = 8;
    p.neededFixedToDouble = 2;
    p.neededDoubleToTriple = 1;
    p.conditions.cur.signCountOn = 1;
    p.conditions.cur.minSigns = {3, 2, 1};
    p.conditions.cur.filterCount = 1;
    p.conditions.cur.filters[0].active = 1;
    p.conditions.cur.filters[0].group = 'B';
    p.conditions.cur.filters[0].SetAllowed(13, "X2");
    p.conditions.cur.groupColumnCount[1] = 1;
    return p;
}

TEST_F(PlayArchiveTest, GoldenBytesOfOnePlay) {
    CListaGiocateToto list;
    CStatisticheToto p = SamplePlay(0);
    p.excluded = 1;
    list.AppendPlay(p, File());
    Le e;
    e.v<std::int32_t>(1).v<std::int32_t>(1);
    e.v<std::int64_t>(1100000000);
    for (int m = 0; m < 14; ++m) e.s(std::string(1, "1X2"[m % 3]));
    for (std::int16_t x : {2, 3, 12, 9, 1, 3}) e.v(x);
    e.v<std::int16_t>(1);
    for (int i = 0; i < 10; ++i) e.v<std::int16_t>(static_cast<std::int16_t>(i));
    for (std::int16_t x : {11, 1, 4, 10, 8, 2, 1}) e.v(x);
    e.v<std::int32_t>(81).v<std::int32_t>(1).s("giocata 0");
    ArchiveStream cond;
    p.conditions.Serialize(cond);
    e.b.insert(e.b.end(), cond.Bytes().begin(), cond.Bytes().end());
    EXPECT_EQ(FileBytes(), e.b);
    EXPECT_EQ(cond.Bytes().size(), 378u + 65u);
}

TEST_F(PlayArchiveTest, RoundTripKeepsEveryFieldAndTheBytes) {
    CListaGiocateToto list;
    for (int i = 0; i < 3; ++i) list.AppendPlay(SamplePlay(i), File());
    ASSERT_TRUE(list.SetExcluded(2, true));
    EXPECT_FALSE(list.SetExcluded(2, true));
    list.Play(0).notes = std::string(300, 'n');  // a notes text with the long length prefix
    ASSERT_EQ(list.Save(File()), 0);
    const Bytes written = FileBytes();

    CListaGiocateToto back;
    ASSERT_EQ(back.Load(File()), 0);
    EXPECT_EQ(back.Differs(list), 0);
    EXPECT_EQ(back.ExcludedCount(), 1);
    EXPECT_EQ(back.Play(0).Differs(list.Play(0)), 0);
    ASSERT_EQ(back.Save(File()), 0);
    EXPECT_EQ(FileBytes(), written);
    // Every field takes part in the comparison.
    const std::vector<std::function<void(CStatisticheToto&)>> changes = {
        [](CStatisticheToto& p) { p.notes += "."; },
        [](CStatisticheToto& p) { p.results[13] = "1"; },
        [](CStatisticheToto& p) { p.conditions.cur.filters[0].SetAllowed(13, "1"); },
        [](CStatisticheToto& p) { p.interventions[9] += 1; },
        [](CStatisticheToto& p) { p.neededDoubleToTriple += 1; },
        [](CStatisticheToto& p) { p.reducedColumns += 1; },
        [](CStatisticheToto& p) { p.date += 1; },
        [](CStatisticheToto& p) { p.excluded ^= 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        CStatisticheToto c = back.Play(2);
        changes[i](c);
        EXPECT_EQ(c.Differs(back.Play(2)), 1) << i;
    }
}

TEST_F(PlayArchiveTest, NewestFirstAndReplacingTheNewest) {
    CListaGiocateToto list;
    ASSERT_EQ(list.Load(File()), 0);  // missing file: empty, no message
    EXPECT_EQ(prompt_.count(), 0u);
    int asked = 0;
    auto add = [&](std::int64_t) { ++asked; return CListaGiocateToto::ArchiveChoice::Add; };
    EXPECT_EQ(list.ArchivePlay(SamplePlay(1), add, File()), 0);  // A: no question
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(list.ArchivePlay(SamplePlay(2), add, File()), 0);  // B
    EXPECT_EQ(list.ArchivePlay(SamplePlay(3), add, File()), 0);  // C
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(prompt_.last().text, kMsgPlayArchived);
    CListaGiocateToto back;
    ASSERT_EQ(back.Load(File()), 0);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Play(0).date, SamplePlay(3).date);
    EXPECT_EQ(back.Play(2).date, SamplePlay(1).date);

    // Replacing an excluded newest play with an included one lowers the excluded count.
    ASSERT_TRUE(back.SetExcluded(0, true));
    ASSERT_EQ(back.Save(File()), 0);
    std::int64_t shownDate = 0;
    auto replace = [&](std::int64_t d) { shownDate = d; return CListaGiocateToto::ArchiveChoice::Replace; };
    EXPECT_EQ(back.ArchivePlay(SamplePlay(4), replace, File()), 0);
    EXPECT_EQ(shownDate, SamplePlay(3).date);
    EXPECT_EQ(prompt_.last().text, kMsgPlayReplaced);
    CListaGiocateToto again;
    ASSERT_EQ(again.Load(File()), 0);
    EXPECT_EQ(again.Count(), 3);
    EXPECT_EQ(again.ExcludedCount(), 0);
    EXPECT_EQ(again.Play(0).date, SamplePlay(4).date);
    // Cancel changes nothing.
    const Bytes before = FileBytes();
    EXPECT_EQ(again.ArchivePlay(SamplePlay(5), [](std::int64_t) {
        return CListaGiocateToto::ArchiveChoice::Cancel; }, File()), 1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(again.Count(), 3);
}

TEST_F(PlayArchiveTest, FailedSaveReportsAndLeavesTheFile) {
    CListaGiocateToto list;
    list.AppendPlay(SamplePlay(1), File());
    const Bytes before = FileBytes();
    prompt_.clear();
    SetFailingWriteForTesting(1);
    EXPECT_EQ(list.AppendPlay(SamplePlay(2), File()), -1);
    SetFailingWriteForTesting(0);
    ASSERT_EQ(prompt_.count(), 1u);  // the error, not the success
    EXPECT_EQ(prompt_.last().text, kMsgPlayArchiveWrite);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(list.Count(), 2);  // memory keeps the change
}

// Offsets inside the file of one SamplePlay(0) record.
constexpr std::size_t kHead = 8, kDate = kHead, kResults = kDate + 8, kShorts = kResults + 28,
                      kMore = kShorts + 12, kColumns = kMore + 36, kFlag = kColumns + 4,
                      kNotes = kFlag + 4, kConditions = kNotes + 1 + 9;

TEST_F(PlayArchiveTest, DamagedFilesAreRefusedAndChangeNothing) {
    CListaGiocateToto one;
    one.AppendPlay(SamplePlay(0), File());
    const Bytes good = FileBytes();
    ASSERT_EQ(good.size(), kConditions + 378 + 65);
    auto set16 = [](Bytes& b, std::size_t at, std::int16_t v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    };
    auto set32 = [](Bytes& b, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    auto set64 = [](Bytes& b, std::size_t at, std::uint64_t v) {
        for (int i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    constexpr std::size_t kProbabilityLimits = 3 * 4 + 3 * 4 + 12 * 2;  // within the conditions
    constexpr std::uint64_t kNaN = 0x7FF8000000000000u, kInfinity = 0x7FF0000000000000u;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"empty file", [](Bytes& b) { b.clear(); }},
        {"cut inside the counts", [](Bytes& b) { b.resize(6); }},
        {"cut inside the record", [](Bytes& b) { b.resize(kColumns + 2); }},
        {"cut inside the conditions", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"a byte after the last play", [](Bytes& b) { b.push_back(0); }},
        {"negative count", [&](Bytes& b) { set32(b, 0, -1); }},
        {"count beyond the bytes", [&](Bytes& b) { set32(b, 0, 2); }},
        {"huge count", [&](Bytes& b) { set32(b, 0, 0x7FFFFFFF); }},
        {"excluded count above the count", [&](Bytes& b) { set32(b, 4, 2); }},
        {"excluded count without an excluded play", [&](Bytes& b) { set32(b, 4, 1); }},
        {"negative date", [](Bytes& b) { b[kDate + 7] = 0x80; }},
        {"result not a sign", [](Bytes& b) { b[kResults + 1] = 'Y'; }},
        {"result of two characters", [](Bytes& b) { b[kResults] = 2; }},
        {"result length beyond the file", [](Bytes& b) { b[kResults] = 0xFF; }},
        {"15 triples", [&](Bytes& b) { set16(b, kShorts, 15); }},
        {"triples and doubles above 14", [&](Bytes& b) { set16(b, kShorts, 10); set16(b, kShorts + 2, 10); }},
        {"integral points 15", [&](Bytes& b) { set16(b, kShorts + 4, 15); }},
        {"base points -1", [&](Bytes& b) { set16(b, kShorts + 6, -1); }},
        {"reduction 3-2", [&](Bytes& b) { set16(b, kShorts + 8, 3); set16(b, kShorts + 10, 2); }},
        {"reduction -1/-2", [&](Bytes& b) { set16(b, kShorts + 8, -1); set16(b, kShorts + 10, -2); }},
        {"negative intervention", [&](Bytes& b) { set16(b, kMore + 2, -3); }},
        {"reduced points 20", [&](Bytes& b) { set16(b, kMore + 22, 20); }},
        {"needed interventions 15", [&](Bytes& b) { set16(b, kMore + 34, 15); }},
        {"reduced columns -2", [&](Bytes& b) { set32(b, kColumns, -2); }},
        {"excluded flag 2", [&](Bytes& b) { set32(b, kFlag, 2); }},
        {"notes longer than the file", [](Bytes& b) { b[kNotes] = 200; }},
        {"conditions with 101 filter columns", [&](Bytes& b) { set16(b, kConditions + kProbabilityLimits + 16, 101); }},
        {"lowest probability not a number", [&](Bytes& b) { set64(b, kConditions + kProbabilityLimits, kNaN); }},
        {"highest probability infinite", [&](Bytes& b) { set64(b, kConditions + kProbabilityLimits + 8, kInfinity); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.damage(bad);
        WriteBytes(bad);
        CListaGiocateToto list;
        list.AppendPlay(SamplePlay(7), tableDir_ / "other.PNV");
        const CListaGiocateToto before = list;
        prompt_.clear();
        EXPECT_EQ(list.Load(File()), -1) << c.what;
        EXPECT_EQ(list.Differs(before), 0) << c.what;
        ASSERT_EQ(prompt_.count(), 1u) << c.what;
        EXPECT_EQ(prompt_.last().text, kMsgPlayArchiveRead) << c.what;
        EXPECT_EQ(prompt_.last().icon, platform::Icon::Exclamation) << c.what;
        EXPECT_EQ(FileBytes(), bad) << c.what;
    }
}

// Random damage never crashes the reader: each file is either refused with the archive
// unchanged, or read into an archive that stores back to the same bytes.
TEST_F(PlayArchiveTest, RandomDamageIsRefusedOrReadWhole) {
    CListaGiocateToto list;
    for (int i = 0; i < 2; ++i) list.AppendPlay(SamplePlay(i), File());
    const Bytes good = FileBytes();
    std::mt19937 rng(1234);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        Bytes bad = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const auto at = rng() % bad.size();
            switch (rng() % 3) {
                case 0: bad[at] = static_cast<std::uint8_t>(rng()); break;
                case 1: bad.resize(at); break;
                default: bad.insert(bad.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng())); break;
            }
            if (bad.empty()) break;
        }
        ArchiveStream in(bad);
        CListaGiocateToto read = list;
        try {
            read.Serialize(in);
        } catch (const ArchiveException&) {
            ++refused;
            EXPECT_EQ(read.Differs(list), 0);
            continue;
        }
        ArchiveStream out;
        read.Serialize(out);
        EXPECT_EQ(out.Bytes(), bad);
    }
    EXPECT_GT(refused, 0);
}

TEST_F(PlayArchiveTest, ReductionNamesAndDates) {
    struct Case { std::int16_t low, high; std::int32_t n1; const char* name; };
    const Case cases[] = {
        {-1, -1, 0, "Ridotto (N-1)"},
        {-2, -2, 1, "Condiz.Ridotto"},
        {-2, -2, 0, "Condizionato"},
        {0, 3, 0, "A Correzione di 0-3 Errori"},
    };
    for (const Case& c : cases) {
        CStatisticheToto p;
        p.reductionLow = c.low;
        p.reductionHigh = c.high;
        p.conditions.cur.reduceN1 = c.n1;
        EXPECT_EQ(p.ReductionName(), c.name);
    }
    const char* tz = std::getenv("TZ");
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(FormatPlayDate(1100000000), "09/11/2004 (11:33:20)");
    EXPECT_EQ(FormatPlayDate(-5), "-");
    if (tz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
