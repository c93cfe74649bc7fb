#include "common/HandBytes.h"
#include "leaguedata/ArchiveStream.h"
#include "strategies/CRendimento.h"
#include "strategies/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

ScommessaMgr OneEventWeek() {
    ScommessaMgr m;
    AddHandEvent(m, 3, "Parma", "LongTeamName1234567", 2.0f, 3.2f, 3.6f, 0.5f, 0.3f, 0.2f, 'X');
    m.leagueMatchCount[3] = 120;
    return m;
}

// The bytes of a file of one strategy (number 7, two weeks) and one week of one event,
// written by hand in the documented layout.
std::vector<std::uint8_t> HandFile(const ScommessaMgr& week) {
    Bytes b;
    b.put<std::int32_t>(1).put<std::int32_t>(7).put<std::int32_t>(2);
    b.put<std::int32_t>(1).put<float>(0.25f).put<std::int32_t>(-1).put<float>(0.25f);
    b.put<std::int32_t>(1).put<std::int32_t>(1);
    for (int l = 0; l < 19; ++l) b.put<std::int32_t>(l == 3 ? 120 : 0);
    const EventoQuotato& e = week.events[0];
    b.put<std::int16_t>(3).str("Parma").str("LongTeamName123");
    for (int k = 0; k < 27; ++k) b.put<float>(e.ValueInFileOrder(k));
    b.put<char>('X');
    return b.b;
}

CRendimento HandRecord(const ScommessaMgr& week) {
    CRendimento r;
    r.strategies.push_back({7, {1, -1}, {0.25f, 0.25f}});
    r.weeks.push_back(YieldWeekFromManager(week));
    return r;
}

TEST(CRendimento, StoresTheDocumentedBytesAndLoadsThemBack) {
    const ScommessaMgr week = OneEventWeek();
    const CRendimento r = HandRecord(week);
    ArchiveStream out;
    r.Store(out);
    EXPECT_EQ(out.Bytes(), HandFile(week));
    EXPECT_EQ(r.weeks[0].events[0].away, "LongTeamName123");  // cut to 15 characters

    ArchiveStream in(out.Bytes());
    CRendimento back;
    back.Serialize(in);
    EXPECT_EQ(back, r);
    EXPECT_TRUE(in.AtEnd());
}

TEST(CRendimento, RefusesDamagedFilesAndStaysUnchanged) {
    const std::vector<std::uint8_t> good = HandFile(OneEventWeek());
    const std::size_t weekAt = 4 + 4 + 4 + 16;  // the saved-week count
    const std::size_t eventAt = weekAt + 4 + 4 + 76;
    const std::size_t resultAt = good.size() - 1;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto i32 = [](std::int32_t v) { return Bytes().put(v).b; };
    const std::vector<Case> cases = {
        {"negative strategy count", Patched(good, 0, i32(-1))},
        {"strategy count beyond the file", Patched(good, 0, i32(1000000))},
        {"week count beyond the file", Patched(good, 8, i32(500000000))},
        {"negative week count", Patched(good, 8, i32(-3))},
        {"outcome 2", Patched(good, 12, i32(2))},
        {"saved-week count beyond the file", Patched(good, weekAt, i32(90000))},
        {"event count 181", Patched(good, weekAt + 4, i32(181))},
        {"negative league match count", Patched(good, weekAt + 8, i32(-5))},
        {"league 19", Patched(good, eventAt, Bytes().put<std::int16_t>(19).b)},
        {"league -2", Patched(good, eventAt, Bytes().put<std::int16_t>(-2).b)},
        {"result 'Q'", Patched(good, resultAt, {'Q'})},
        {"NaN yield", Patched(good, 16, Bytes().put<float>(std::nanf("")).b)},
        {"short file", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"name longer than the file", Patched(good, eventAt + 2, {200})},
    };
    for (const Case& c : cases) {
        CRendimento r = HandRecord(OneEventWeek());
        const CRendimento before = r;
        ArchiveStream in(c.bytes);
        EXPECT_THROW(r.Serialize(in), ArchiveException) << c.what;
        EXPECT_EQ(r, before) << c.what;
    }
}

TEST(CRendimento, LoadFileLeavesTheRecordOnAMissingOrDamagedFile) {
    TempFolder dir;
    CRendimento r = HandRecord(OneEventWeek());
    const CRendimento before = r;
    EXPECT_FALSE(r.LoadFile(dir.path() / "missing.REN"));
    WriteText(dir.path() / "bad.REN", "\x05\x00\x00\x00");
    EXPECT_FALSE(r.LoadFile(dir.path() / "bad.REN"));
    EXPECT_EQ(r, before);
}

// Weekly yields +0.10, -1.00, +0.50 are stored as running totals 0.10, -0.90, -0.40.
TEST(YieldSaving, AppendsRunningTotalsAndReplacesTheLastWeek) {
    TempFolder dir;
    const auto path = dir.path() / "prova.REN";
    const ScommessaMgr week = OneEventWeek();
    ASSERT_TRUE(SaveYieldWeek(path, YieldSaveMode::NewFile, {{5, 1, 1, 0.10f}}, week).ok);
    const auto appended = SaveYieldWeek(path, YieldSaveMode::Append, {{5, 1, 0, -1.0f}}, week);
    EXPECT_EQ(appended.message, kYieldFileAppendedText);
    ASSERT_TRUE(SaveYieldWeek(path, YieldSaveMode::Append, {{5, 1, 1, 0.5f}}, week).ok);

    CRendimento r;
    ASSERT_TRUE(r.LoadFile(path));
    ASSERT_EQ(r.strategies.size(), 1u);
    EXPECT_EQ(r.strategies[0].outcomes, (std::vector<std::int32_t>{1, 0, 1}));
    ASSERT_EQ(r.strategies[0].yields.size(), 3u);
    EXPECT_FLOAT_EQ(r.strategies[0].yields[1], -0.9f);
    EXPECT_FLOAT_EQ(r.strategies[0].yields[2], -0.4f);
    EXPECT_EQ(r.weeks.size(), 3u);
    const StrategyYieldSummary sum = SummariseStrategy(r, 5);
    EXPECT_EQ(sum.AnalysedText(), "3");
    EXPECT_EQ(sum.ShareText(), "66.7%");
    EXPECT_EQ(sum.TotalText(), "-40.0%");

    // Replacing the last week adds the new yield to the total before it.
    const auto replaced = SaveYieldWeek(path, YieldSaveMode::ReplaceLast, {{5, -1, 0, 0.0f}}, week);
    EXPECT_EQ(replaced.message, kYieldFileReplacedText);
    ASSERT_TRUE(r.LoadFile(path));
    EXPECT_EQ(r.strategies[0].outcomes, (std::vector<std::int32_t>{1, 0, -1}));
    EXPECT_FLOAT_EQ(r.strategies[0].yields[2], -0.9f);  // not realisable: the previous total
    EXPECT_EQ(r.weeks.size(), 3u);
    EXPECT_EQ(SummariseStrategy(r, 5).AnalysedText(), "2");
}

TEST(YieldSaving, DropsDeletedStrategiesAndStartsNewOnesWithOneWeek) {
    CRendimento loaded;
    loaded.strategies = {{1, {1, 1}, {0.5f, 1.0f}}, {2, {0, 0}, {-1.0f, -2.0f}}};
    loaded.weeks.resize(2);
    const ScommessaMgr week = OneEventWeek();
    // Strategy 2 was deleted; 9 is new (or an edited rule gave it a new number).
    const CRendimento r = BuildYieldRecord(loaded, YieldSaveMode::Append, {{1, 1, 0, -1.0f}, {9, 1, 1, 0.3f}}, week);
    ASSERT_EQ(r.strategies.size(), 2u);
    EXPECT_EQ(r.strategies[0].number, 1);
    EXPECT_EQ(r.strategies[0].yields, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(r.strategies[1].number, 9);
    EXPECT_EQ(r.strategies[1].outcomes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(r.weeks.size(), 3u);
    EXPECT_EQ(r.weeks[2], YieldWeekFromManager(week));
    EXPECT_EQ(SummariseStrategy(r, 2).TotalText(), "-");

    // Replacing on a file of one week gives one week holding the new events.
    CRendimento one;
    one.strategies = {{1, {1}, {0.5f}}};
    one.weeks.resize(1);
    const CRendimento replaced = BuildYieldRecord(one, YieldSaveMode::ReplaceLast, {{1, 1, 1, 0.2f}}, week);
    EXPECT_EQ(replaced.weeks.size(), 1u);
    EXPECT_EQ(replaced.weeks[0], YieldWeekFromManager(week));
    EXPECT_EQ(replaced.strategies[0].yields, (std::vector<float>{0.2f}));
}

TEST(YieldSaving, ReplacingInAFileWithoutWeeksAddsTheWeek) {
    CRendimento empty;
    empty.strategies = {{1, {}, {}}};
    const CRendimento r = BuildYieldRecord(empty, YieldSaveMode::ReplaceLast, {{1, 1, 1, 0.2f}}, OneEventWeek());
    EXPECT_EQ(r.weeks.size(), 1u);
    EXPECT_EQ(r.strategies[0].yields, (std::vector<float>{0.2f}));
}

TEST(YieldSaving, ADamagedExistingFileIsLeftAsItWas) {
    TempFolder dir;
    const auto path = dir.path() / "rotto.REN";
    WriteText(path, "garbage!");
    const auto res = SaveYieldWeek(path, YieldSaveMode::Append, {{1, 1, 1, 0.2f}}, OneEventWeek());
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.message, kYieldFileOpenErrorText);
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    char buf[32];
    text.assign(buf, std::fread(buf, 1, sizeof buf, f));
    std::fclose(f);
    EXPECT_EQ(text, "garbage!");
}

TEST(YieldSummary, NoAnalysedWeekShowsZeroShare) {
    CRendimento r;
    r.strategies = {{4, {-1, -1}, {0.0f, 0.0f}}};
    const StrategyYieldSummary s = SummariseStrategy(r, 4);
    EXPECT_EQ(s.AnalysedText(), "0");
    EXPECT_EQ(s.ShareText(), "0.0%");
    EXPECT_EQ(s.TotalText(), "+0.0%");
}

}  // namespace
