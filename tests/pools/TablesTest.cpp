// Reduced-system tables: names, header and length rules, reading, the lister, and the signs
// a table system plays.

#include "PoolsTestSupport.h"

#include "leaguedata/ArchiveStream.h"
#include "pools/Globals.h"
#include "pools/PoolsFatal.h"

#include <cstdio>
#include <fstream>

namespace {

using Cols = std::vector<std::vector<std::uint8_t>>;

class TablesTest : public PoolsTest {
protected:
    // Expects the builder's error with its message; the builder itself shows nothing.
    template <class F>
    void ExpectFatal(F&& f, const char* text) {
        prompt_.clear();
        try {
            f();
            ADD_FAILURE() << "no error for " << text;
        } catch (const PoolsFatalError& e) {
            EXPECT_STREQ(e.what(), text);
        }
        EXPECT_EQ(prompt_.count(), 0u);
    }
};

TEST_F(TablesTest, FileNames) {
    EXPECT_EQ(ReducedSystemTableName(4, 3, -1, -1), "4t3d.PNV");
    EXPECT_EQ(ReducedSystemTableName(4, 3, 1, 5), "4t3d15e.PNV");
    EXPECT_EQ(ReducedSystemTableName(0, 14, 0, 7), "0t14d07e.PNV");
}

TEST_F(TablesTest, CellsOutsideTheMatrixAreEight) {
    CSistemaRidotto empty;
    EXPECT_EQ(empty.GetCell(0, 0), 8);
    CSistemaRidotto r;
    r.Assign(1, 1, -1, -1, {{1, 2, 3}, {1, 3, 1}}, 3);
    EXPECT_EQ(r.GetCell(1, 2), 1);
    EXPECT_EQ(r.GetCell(2, 0), 8);
    EXPECT_EQ(r.GetCell(0, 3), 8);
    EXPECT_EQ(r.GetCell(-1, 0), 8);
    EXPECT_EQ(r.GetCell(0, -1), 8);
}

TEST_F(TablesTest, ReadsATableAndReadsItOnlyOnce) {
    WriteTable(tableDir_ / "1t1d.PNV", 1, 1, {{1, 1}, {2, 3}, {3, 1}});
    Schedina coupon = CouponFromSigns({"1X2", "X1"});
    coupon.BuildReducedSystem(CCondizionamenti());
    const CSistemaRidotto& r = coupon.ReducedSystem();
    EXPECT_EQ(r.Columns(), 3);
    EXPECT_EQ(r.Rows(), (std::vector<std::vector<std::int16_t>>{{1, 2, 3}, {1, 3, 1}}));
    EXPECT_EQ(r.Marks(), (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_EQ(progress_.made().back()->text(0), "COMPOSIZIONE DEL SISTEMA RIDOTTO IN CORSO...");
    EXPECT_EQ(progress_.made().back()->upper(), 4);
    // The same table again: the file is not read again.
    WriteTable(tableDir_ / "1t1d.PNV", 1, 1, {{2, 3}});
    coupon.BuildReducedSystem(CCondizionamenti());
    EXPECT_EQ(coupon.ReducedSystem().Columns(), 3);
    // N-1 tables keep absolute triple codes; a double's 1 and 3 are its first and second sign.
    EXPECT_EQ(coupon.GetColumnSign(0, 0, 1), 2);
    EXPECT_EQ(coupon.GetColumnSign(0, 1, 0), 3);
    EXPECT_EQ(coupon.GetColumnSign(0, 1, 1), 1);
    EXPECT_EQ(coupon.GetColumnSign(0, 2, 0), 1);  // fixed match
    EXPECT_EQ(coupon.GetColumnSign(0, 0, 3), 8);  // past the last column
    EXPECT_EQ(coupon.GetColumnSign(1, 0, 0), 8);
}

TEST_F(TablesTest, CorrectionTablesCountTriplesFromTheSignText) {
    // Base column = every first sign; cells 1 first sign, 3 second, 2 third.
    WriteTable(tableDir_ / "1t1d01e.PNV", 1, 1, {{1, 1}, {3, 1}, {2, 1}, {1, 3}});
    Schedina coupon = CouponFromSigns({"X21", "2X"});
    coupon.SetReductionChoice(0, 1);
    coupon.BuildReducedSystem(CCondizionamenti());
    ASSERT_EQ(coupon.ReducedSystem().Columns(), 4);
    const int triple[4] = {3, 2, 1, 3};
    const int dbl[4] = {2, 2, 2, 3};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(coupon.GetColumnSign(0, 0, c), triple[c]) << c;
        EXPECT_EQ(coupon.GetColumnSign(0, 1, c), dbl[c]) << c;
    }
}

TEST_F(TablesTest, SizeFunction) {
    Schedina coupon;
    CCondizionamenti c;
    CSistemaRidotto r;
    std::int32_t cols, flag;
    // Nothing to play with several signs: -1 without any file.
    EXPECT_EQ(r.GetColumnCount(-1, 0, 0, -1, cols, flag, true, coupon, c), -1);
    EXPECT_EQ(prompt_.count(), 0u);
    WriteTable(tableDir_ / "2t0d.PNV", 2, 0, Cols(3, {1, 1}));
    EXPECT_EQ(r.GetColumnCount(-1, 2, 0, -1, cols, flag, true, coupon, c), 3);
    WriteTable(tableDir_ / "0t2d.PNV", 0, 2, {});
    EXPECT_EQ(r.GetColumnCount(-1, 0, 2, -1, cols, flag, true, coupon, c), -1);  // header count 0
    // Tables too large for the header: the real count comes from the file length.
    WriteTable(tableDir_ / "11t3d.PNV", 11, 3, Cols(81654, std::vector<std::uint8_t>(14, 1)));
    EXPECT_EQ(r.GetColumnCount(-1, 11, 3, -1, cols, flag, true, coupon, c), 81654);
    WriteTable(tableDir_ / "11t3d.PNV", 11, 3, Cols(70000, std::vector<std::uint8_t>(14, 1)));
    EXPECT_EQ(r.GetColumnCount(-1, 11, 3, -1, cols, flag, true, coupon, c), 70000);
    WriteTable(tableDir_ / "11t3d04e.PNV", 11, 3, Cols(5, std::vector<std::uint8_t>(14, 1)));
    EXPECT_EQ(r.GetColumnCount(0, 11, 3, 4, cols, flag, true, coupon, c), 5);
    // And the reader loads all of a large table.
    Schedina big = CouponFromSigns({"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                    "1X2", "1X2", "1X", "1X", "1X"});
    big.BuildReducedSystem(c);
    EXPECT_EQ(big.ReducedSystem().Columns(), 70000);
    EXPECT_EQ(big.ReducedSystem().GetCell(13, 69999), 1);
}

TEST_F(TablesTest, BadTablesAreFatal) {
    Schedina coupon = CouponFromSigns({"1X2", "1X"});
    auto build = [&] {
        CSistemaRidotto r;
        r.Build(coupon, CCondizionamenti(), 1, 1, -1, -1);
    };
    auto size = [&] {
        CSistemaRidotto r;
        std::int32_t cols, flag;
        r.GetColumnCount(-1, 1, 1, -1, cols, flag, true, coupon, CCondizionamenti());
    };
    ExpectFatal(build, kMsgTableOpen);
    ExpectFatal(size, kMsgTableOpen);
    const auto path = tableDir_ / "1t1d.PNV";
    struct Case { const char* what; int t, d; Cols cols; int header; };
    const Case cases[] = {
        {"header names other sizes", 2, 0, {{1, 1}}, -1},
        {"body shorter than the header says", 1, 1, {{1, 1}}, 2},
        {"body longer than the header says", 1, 1, {{1, 1}, {1, 3}}, 1},
        {"cell outside 1..3", 1, 1, {{1, 4}}, -1},
        {"cell 0", 1, 1, {{0, 1}}, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        WriteTable(path, k.t, k.d, k.cols, k.header);
        ExpectFatal(build, kMsgTableRead);
        if (std::string(k.what).find("cell") == std::string::npos) ExpectFatal(size, kMsgTableRead);
    }
    // A file shorter than its header.
    { std::ofstream(path, std::ios::binary) << 'x'; }
    ExpectFatal(build, kMsgTableRead);
    ExpectFatal(size, kMsgTableRead);
    // More than 14 rows.
    WriteTable(tableDir_ / "10t5d.PNV", 10, 5, Cols(1, std::vector<std::uint8_t>(15, 1)));
    ExpectFatal([&] {
        CSistemaRidotto r;
        std::int32_t cols, flag;
        r.GetColumnCount(-1, 10, 5, -1, cols, flag, true, coupon, CCondizionamenti());
    }, kMsgTableRead);
}

TEST_F(TablesTest, CouponReportsABadTableAndGoesOn) {
    const auto table = tableDir_ / "1t1d.PNV";
    auto stored = [](Schedina& s) {
        ArchiveStream ar;
        s.Serialize(ar);
        return ar.Bytes();
    };
    struct Case {
        const char* what;
        bool damaged;  // else missing
        int call;      // 0 build, 1 system sizes, 2 N-1 sizes, 3 reduced count
    };
    const Case cases[] = {
        {"build, table missing", false, 0},       {"build, table damaged", true, 0},
        {"system sizes, table missing", false, 1}, {"system sizes, header damaged", true, 1},
        {"N-1 sizes, table missing", false, 2},   {"reduced count, table missing", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(table);
        if (c.damaged) WriteTable(table, 1, 1, {{1, 4}}, c.call == 1 ? 2 : -1);
        Schedina coupon = CouponFromSigns({"1X2", "1X"});
        const auto before = stored(coupon);
        prompt_.clear();
        prompt_.then(platform::Answer::Ok);
        std::int32_t integral = 0, reduced = 0;
        bool ok = true;
        EXPECT_NO_THROW({
            switch (c.call) {
                case 0: ok = coupon.BuildReducedSystem(CCondizionamenti()); break;
                case 1: ok = coupon.GetSystemSizes(integral, reduced, CCondizionamenti()); break;
                case 2: ok = coupon.GetIntegralAndReducedSizes(integral, reduced, CCondizionamenti()); break;
                case 3: ok = coupon.GetReducedColumnCount(CCondizionamenti()) >= 0; break;
            }
        });
        EXPECT_FALSE(ok);
        if (c.call == 1 || c.call == 2) {
            EXPECT_EQ(integral, 6);
            EXPECT_EQ(reduced, -1);
        }
        ASSERT_EQ(prompt_.count(), 1u);
        EXPECT_EQ(prompt_.last().text, c.damaged ? kMsgTableRead : kMsgTableOpen);
        EXPECT_EQ(prompt_.last().icon, platform::Icon::Exclamation);
        // The reduction is unavailable, the coupon as it was.
        EXPECT_LE(coupon.ReducedSystem().Columns(), 0);
        EXPECT_EQ(coupon.ReducedSystem().GetCell(0, 0), 8);
        EXPECT_EQ(coupon.GetColumnSign(0, 0, 0), 8);
        EXPECT_EQ(stored(coupon), before);
        // With a sound table the same coupon builds its system.
        WriteTable(table, 1, 1, {{1, 1}, {2, 3}, {3, 2}});
        prompt_.clear();
        EXPECT_TRUE(coupon.BuildReducedSystem(CCondizionamenti()));
        EXPECT_EQ(coupon.ReducedSystem().Columns(), 3);
        EXPECT_EQ(prompt_.count(), 0u);
    }

    // A damaged correction table: the list is empty and says so.
    Schedina coupon = CouponFromSigns({"1X2", "1X"});
    WriteTable(tableDir_ / "1t1d02e.PNV", 1, 1, {{1, 1}});
    { std::ofstream(tableDir_ / "1t1d01e.PNV", std::ios::binary) << 'x'; }
    prompt_.clear();
    prompt_.then(platform::Answer::Ok);
    CorrectionTableList list;
    EXPECT_FALSE(coupon.ListCorrectionSystems(list));
    EXPECT_EQ(list.count, 0);
    ASSERT_EQ(prompt_.count(), 1u);
    EXPECT_EQ(prompt_.last().text, kMsgTableRead);
}

TEST_F(TablesTest, ListsTheCorrectionTablesInSearchOrder) {
    CorrectionTableList list;
    ListCorrectionSystemFiles(3, 2, list);
    EXPECT_EQ(list.count, 0);
    WriteTable(tableDir_ / "3t2d47e.PNV", 3, 2, Cols(2, {1, 1, 1, 1, 1}));
    WriteTable(tableDir_ / "3t2d02e.PNV", 3, 2, Cols(7, {1, 1, 1, 1, 1}));
    WriteTable(tableDir_ / "3t2d13e.PNV", 3, 2, Cols(4, {1, 1, 1, 1, 1}));
    WriteTable(tableDir_ / "3t2d58e.PNV", 3, 2, Cols(1, {1, 1, 1, 1, 1}));  // beyond the search
    ListCorrectionSystemFiles(3, 2, list);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ((std::vector<int>{list.lowest[0], list.lowest[1], list.lowest[2]}), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ((std::vector<int>{list.highest[0], list.highest[1], list.highest[2]}), (std::vector<int>{2, 3, 7}));
    EXPECT_EQ((std::vector<int>{list.columns[0], list.columns[1], list.columns[2]}), (std::vector<int>{7, 4, 2}));
    // A correction file too short for its header is a read error.
    { std::ofstream(tableDir_ / "3t2d01e.PNV", std::ios::binary) << 'x'; }
    ExpectFatal([&] { ListCorrectionSystemFiles(3, 2, list); }, kMsgTableRead);
}

TEST_F(TablesTest, CachedConditionedCountStaysApartFromATablesColumns) {
    WriteTable(tableDir_ / "0t2d.PNV", 0, 2, {{1, 1}, {3, 3}});
    Schedina coupon = CouponFromSigns({"1X", "X2"});
    CCondizionamenti c;
    coupon.BuildReducedSystem(c);
    coupon.InvalidateConditionedSize();  // the conditions sheet after a change
    EXPECT_EQ(coupon.ReducedSystem().Columns(), 2);
    EXPECT_EQ(coupon.GetColumnSign(0, 1, 1), 2);
    EXPECT_EQ(coupon.GetReducedColumnCount(c), 2);
    EXPECT_EQ(coupon.GetCouponCount(c), 1);
    coupon.SetConditionedSize(3, 0);
    EXPECT_EQ(coupon.ReducedSystem().Columns(), 2);
    std::int32_t cols, flag;
    coupon.GetConditionedSize(cols, flag, false, c);
    EXPECT_EQ(cols, 3);
    // Copies carry the matrix and the cached count.
    const CSistemaRidotto copy = coupon.ReducedSystem();
    EXPECT_EQ(copy, coupon.ReducedSystem());
}

TEST_F(TablesTest, ShippedTablesLoad) {
    // Every table that comes with the program reads as a system of its own sizes.
    const std::filesystem::path dir = std::filesystem::path(PNV_SOURCE_DIR) / "data" / "tables";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shipped tables";
    g_reducedSystemTableFolder = dir;
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        int t, d, i = -1, j = -1, used = 0;
        if (std::sscanf(name.c_str(), "%dt%dd%n", &t, &d, &used) != 2) continue;
        const std::string rest = name.substr(static_cast<std::size_t>(used));
        if (rest != ".PNV") {
            // Correction tables: one digit for each error bound.
            if (rest.size() != 7 || rest.substr(2) != "e.PNV") continue;
            i = rest[0] - '0';
            j = rest[1] - '0';
        }
        SCOPED_TRACE(name);
        std::vector<std::string> signs;
        for (int m = 0; m < t; ++m) signs.push_back("1X2");
        for (int m = 0; m < d; ++m) signs.push_back("1X");
        Schedina coupon = CouponFromSigns(signs);
        coupon.SetReductionChoice(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j));
        std::int32_t integral = 0, size = 0;
        coupon.GetSystemSizes(integral, size, CCondizionamenti());
        coupon.BuildReducedSystem(CCondizionamenti());
        const CSistemaRidotto& r = coupon.ReducedSystem();
        EXPECT_EQ(r.Columns(), size);
        EXPECT_GT(r.Columns(), 0);
        EXPECT_LE(r.Columns(), integral);
        EXPECT_EQ(r.RowCount(), t + d);
        ++read;
    }
    EXPECT_GE(read, 119);
    EXPECT_EQ(prompt_.count(), 0u);
}

}  // namespace
