// Tests of the reduced-system tables: the shipped files, the verifier that
// checks them, and the constructions that make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CoverSearch.h"
#include "Derive.h"
#include "TableFormat.h"
#include "Verify.h"

using namespace tablegen;
namespace fs = std::filesystem;

namespace {

// Distance of two words, digit by digit: the independent slow version.
int distance(const Space& s, std::int64_t x, std::int64_t y)
{
    // Adds 0 or 1 per row: (1, 2, 0, 2) and (1, 0, 0, 2) are at distance 1.
    int n = 0;
    for (int r = 0; r < s.rows(); ++r) n += s.digit(x, r) != s.digit(y, r);
    return n;
}

// True when every word of a system with t triples and d doubles differs from some code word in at
// most one row, the coverage an N-1 table needs. Each word is compared with the code until a near
// one turns up, so the cost grows with system size times code size; the tests use it on small
// systems. An empty code gives false.
bool slowCovers(int t, int d, const std::vector<std::int64_t>& code)
{
    Space s(t, d);
    for (std::int64_t x = 0; x < s.size; ++x) {
        bool ok = false;
        for (std::int64_t c : code)
            if (distance(s, x, c) <= 1) {
                ok = true;
                break;
            }
        if (!ok) return false;
    }
    return true;
}

// A folder for one test, deleted with the object. Create it inside a running test: the name comes
// from current_test_info(), which is null outside one.
class TempDir {
public:
    TempDir()
    {
        path_ = fs::temp_directory_path() / ("pnv_tables_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The path repeats when the same test runs again with the same seed, so files left by an
        // aborted run are cleared first.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

void writeRaw(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode keeps each byte as it is. The header count fault below writes a byte of 10,
    // which text mode on Windows would turn into two bytes.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readRaw(const std::string& path)
{
    // A file that cannot be opened gives an empty vector and no error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The ternary Hamming code of length 4 (9 words, perfect): x3 = x0 + x1, x4 = x0 + 2 x1.
std::vector<std::int64_t> hamming4()
{
    // Two free digits fix the other two: a = 1 and b = 2 give (1, 2, 0, 2). A word covers itself
    // and 4 x 2 neighbours, so 9 words x 9 make 81 = 3^4 and no word is covered twice. That is why
    // removing a single word leaves gaps.
    Space s(4, 0);
    std::vector<std::int64_t> w;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            int v[4] = {a, b, (a + b) % 3, (a + 2 * b) % 3};
            std::int64_t x = 0;
            // Packs the four digits into one number with the place values of Space, the form in
            // which codes are passed around here.
            for (int r = 0; r < 4; ++r) x += v[r] * s.place[static_cast<std::size_t>(r)];
            w.push_back(x);
        }
    return w;
}

// Column count of the shipped N-1 table of (t, d); -1 (and a failure) when it cannot be read.
std::int64_t shippedColumns(int t, int d)
{
    Table table;
    unsigned header = 0;
    std::string error;
    // A band of -1, -1 marks an N-1 table, whose name has no band digits: 4 triples and 3 doubles
    // give 4t3d.PNV.
    std::string path = (fs::path(PNV_SHIPPED_TABLES) / tableFileName(TableId{t, d, -1, -1})).string();
    if (!readTable(path, table, header, error)) {
        // The failure has to be recorded here, because -1 would pass a caller's test of the form
        // columns <= limit.
        ADD_FAILURE() << path << ": " << error;
        return -1;
    }
    return static_cast<std::int64_t>(table.columns());
}

}  // namespace

TEST(ShippedTables, EveryTableIsPresentAndPassesTheVerifier)
{
    // The folder the program reads: the N-1 tables of data/tables and the built correction
    // tables, side by side.
    std::vector<std::string> faults;
    std::size_t files = 0;
    // The flag true also reports tables that are absent; the folder test below shows the
    // difference.
    bool ok = verifyTableFolders({PNV_STAGED_TABLES}, true, faults, &files);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_TRUE(ok);
    // 119 is the number of pairs of triples and doubles with 1 to 14 rows in all: 2 + 3 + ... +
    // 15.
    EXPECT_EQ(files, 119u + shippedCorrectionTables().size());
}

TEST(ShippedTables, LargeTablesStayWithinTheProgramsFixedSizes)
{
    struct Case { int t, d; std::size_t limit; };
    for (const Case& c : {Case{11, 3, 81654}, Case{12, 2, 118116}, Case{13, 1, 118098}, Case{14, 0, 177147}}) {
        Table table;
        unsigned header = 0;
        std::string error;
        std::string path = (fs::path(PNV_SHIPPED_TABLES) / tableFileName(TableId{c.t, c.d, -1, -1})).string();
        ASSERT_TRUE(readTable(path, table, header, error)) << path << ": " << error;
        EXPECT_LE(table.columns(), c.limit) << c.t << "t" << c.d << "d";
        // The header holds the column count modulo 65536, so 81654 columns are stored as 16118.
        // For tables this large the header alone does not give the size.
        EXPECT_EQ(header, table.columns() % 65536);
    }
}

TEST(ShippedTables, EveryCodeOfTheCodesFileCoversAndNoTableIsLargerThanItsBestCode)
{
    // The shipped N-1 tables are built from the codes file; a code added there
    // without rebuilding the tables leaves a table larger than its code.
    std::ifstream in(PNV_TABLE_CODES);
    ASSERT_TRUE(in) << PNV_TABLE_CODES;
    // Smallest code size found for each pair of triples and doubles; -1 means that the codes file
    // has none.
    std::vector<std::vector<std::int64_t>> best(kMaxRows + 1, std::vector<std::int64_t>(kMaxRows + 1, -1));
    std::string line;
    int lineNo = 0, codes = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // rfind with position 0 tests the prefix only, so lines that do not start with "matrix"
        // are skipped.
        if (line.rfind("matrix", 0) != 0) continue;
        MatrixCode mc;
        ASSERT_TRUE(parseMatrixCode(line, mc)) << "line " << lineNo;
        EXPECT_TRUE(coversGroup(mc)) << "line " << lineNo;
        std::int64_t& b = best[static_cast<std::size_t>(mc.t)][static_cast<std::size_t>(mc.d)];
        // Several lines may describe the same system, and the smallest code sets the limit for its
        // table.
        if (b < 0 || matrixCodeSize(mc) < b) b = matrixCodeSize(mc);
        ++codes;
    }
    // Without this, a file holding no matrix lines would pass with nothing checked.
    EXPECT_GT(codes, 0);
    for (int t = 0; t <= kMaxRows; ++t)
        for (int d = 0; t + d <= kMaxRows; ++d) {
            std::int64_t b = best[static_cast<std::size_t>(t)][static_cast<std::size_t>(d)];
            if (b < 0) continue;
            EXPECT_LE(shippedColumns(t, d), b) << t << "t" << d << "d";
        }
}

TEST(ShippedTables, NoTableIsLargerThanASmallerSystemsTableWithAFreeRow)
{
    // A free triple or double added to the table of the system one row smaller covers
    // the system, so a table left as it was when that neighbour shrank shows here.
    for (int n = 2; n <= kMaxRows; ++n)
        for (int t = 0; t <= n; ++t) {
            int d = n - t;
            std::int64_t own = shippedColumns(t, d);
            // A free triple repeats each column three times and a free double twice. If 4t0d has 9
            // columns, 5t0d may have at most 27 and 4t1d at most 18.
            if (t > 0) { EXPECT_LE(own, 3 * shippedColumns(t - 1, d)) << t << "t" << d << "d"; }
            if (d > 0) { EXPECT_LE(own, 2 * shippedColumns(t, d - 1)) << t << "t" << d << "d"; }
        }
}

TEST(TableNames, ParseAndFormat)
{
    struct Case { const char* name; bool ok; TableId id; };
    // The band is exactly two digits before the e, lowest then highest number of errors, so 15e
    // gives 1 and 5. Leading zeros in the row counts, a lower-case extension and a single band
    // digit are refused.
    const Case cases[] = {
        {"4t3d.PNV", true, {4, 3, -1, -1}},     {"4t3d15e.PNV", true, {4, 3, 1, 5}},
        {"14t0d.PNV", true, {14, 0, -1, -1}},   {"0t14d07e.PNV", true, {0, 14, 0, 7}},
        {"04t3d.PNV", false, {}},               {"4t3d.pnv", false, {}},
        {"4t3d1e.PNV", false, {}},              {"4t3d15f.PNV", false, {}},
        {"4x3d.PNV", false, {}},                {"t3d.PNV", false, {}},
    };
    for (const Case& c : cases) {
        TableId id;
        ASSERT_EQ(parseTableFileName(c.name, id), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(id.t, c.id.t) << c.name;
        EXPECT_EQ(id.d, c.id.d) << c.name;
        EXPECT_EQ(id.lo, c.id.lo) << c.name;
        EXPECT_EQ(id.hi, c.id.hi) << c.name;
        // Formatting must give back the same name, so an accepted name has one spelling.
        EXPECT_EQ(tableFileName(id), c.name);
    }
}

TEST(Verifier, AcceptsAGoodTableAndRejectsEachKindOfFault)
{
    TempDir dir;
    Space s(4, 0);
    Table good = tableFromWords(s, hamming4());
    ASSERT_TRUE(writeTable(dir.file("4t0d.PNV"), good));
    ASSERT_TRUE(verifyTableFile(dir.file("4t0d.PNV")).ok) << verifyTableFile(dir.file("4t0d.PNV")).error;
    std::vector<std::uint8_t> bytes = readRaw(dir.file("4t0d.PNV"));
    // Four header bytes, then one byte per row for each of the nine columns: 40 bytes. The edits
    // below rely on this layout: byte 0 is the low part of the column count, bytes 2 and 3 hold
    // triples and doubles, and byte 4 is the first cell.
    ASSERT_EQ(bytes.size(), 4u + 9u * 4u);

    struct Fault { const char* what; std::vector<std::uint8_t> bytes; };
    std::vector<Fault> faults;
    {
        auto b = bytes;  // one column short: a perfect code then misses words
        b.resize(b.size() - 4);
        // The count is lowered to match the eight columns left, so the header agrees with the size
        // and the lost coverage is what must be noticed.
        b[0] = 8;
        faults.push_back({"missing column", b});
    }
    {
        auto b = bytes;  // last column repeats the first
        // The size and the count stay right; the ninth column is now a copy of the first.
        std::copy(b.begin() + 4, b.begin() + 8, b.end() - 4);
        faults.push_back({"repeated column", b});
    }
    {
        auto b = bytes;
        b[4] = 0;
        faults.push_back({"cell 0", b});
    }
    {
        auto b = bytes;
        b[5] = 4;
        faults.push_back({"cell 4", b});
    }
    {
        auto b = bytes;
        // The count says 10 while nine columns follow.
        b[0] = 10;
        faults.push_back({"header count", b});
    }
    {
        auto b = bytes;
        // 41 bytes no longer divide into whole columns of four.
        b.push_back(1);
        faults.push_back({"partial column", b});
    }
    {
        auto b = bytes;
        // Still four rows in total, so the file size fits and the disagreement is with the 4t0d of
        // the name.
        b[2] = 3;  // 3 triples and 1 double: differs from the name
        b[3] = 1;
        faults.push_back({"header rows", b});
    }
    faults.push_back({"header only", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)});
    faults.push_back({"short header", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 3)});
    for (const Fault& f : faults) {
        // Each fault is written under the same name, because the verifier takes the expected
        // system from it.
        writeRaw(dir.file("4t0d.PNV"), f.bytes);
        EXPECT_FALSE(verifyTableFile(dir.file("4t0d.PNV")).ok) << f.what;
    }

    // A double row takes only 1 and 3.
    Space m(1, 1);
    ASSERT_TRUE(writeTable(dir.file("1t1d.PNV"), tableFromWords(m, {0, 2, 4})));
    EXPECT_TRUE(verifyTableFile(dir.file("1t1d.PNV")).ok);
    std::vector<std::uint8_t> b = readRaw(dir.file("1t1d.PNV"));
    // Byte 5 is the double row of the first column, after the triple row in byte 4.
    ASSERT_EQ(b[5], 1);
    b[5] = 2;
    writeRaw(dir.file("1t1d.PNV"), b);
    EXPECT_FALSE(verifyTableFile(dir.file("1t1d.PNV")).ok);
}

TEST(Verifier, CorrectionTablesMustHoldExactlyTheirBand)
{
    TempDir dir;
    Space s(2, 1);
    // Collects the words whose number of nonzero digits, their errors against the base column of
    // zeros, lies between lo and hi. For 2 triples and 1 double the 18 words split into 1, 5, 8
    // and 4 with 0 to 3 errors, so the band 1 to 2 has 13.
    auto band = [&](int lo, int hi) {
        std::vector<std::int64_t> w;
        for (std::int64_t x = 0; x < s.size; ++x) {
            int e = 0;
            for (int r = 0; r < s.rows(); ++r) e += s.digit(x, r) != 0;
            if (e >= lo && e <= hi) w.push_back(x);
        }
        return w;
    };
    std::vector<std::int64_t> w = band(1, 2);
    ASSERT_EQ(static_cast<std::int64_t>(w.size()), correctionColumns(TableId{2, 1, 1, 2}));
    ASSERT_TRUE(writeTable(dir.file("2t1d12e.PNV"), tableFromWords(s, w)));
    EXPECT_TRUE(verifyTableFile(dir.file("2t1d12e.PNV")).ok);

    auto shortBand = w;
    shortBand.pop_back();
    ASSERT_TRUE(writeTable(dir.file("2t1d12e.PNV"), tableFromWords(s, shortBand)));
    EXPECT_FALSE(verifyTableFile(dir.file("2t1d12e.PNV")).ok);

    auto withBase = w;
    // The count stays at 13, so the content of the columns must be checked as well as their
    // number.
    withBase.back() = 0;  // the base column has no error
    ASSERT_TRUE(writeTable(dir.file("2t1d12e.PNV"), tableFromWords(s, withBase)));
    EXPECT_FALSE(verifyTableFile(dir.file("2t1d12e.PNV")).ok);

    // A band wider than the system, and a band the program never asks for.
    ASSERT_TRUE(writeTable(dir.file("2t1d04e.PNV"), tableFromWords(s, band(0, 3))));
    EXPECT_FALSE(verifyTableFile(dir.file("2t1d04e.PNV")).ok);
    ASSERT_TRUE(writeTable(dir.file("2t1d56e.PNV"), tableFromWords(s, band(0, 3))));
    EXPECT_FALSE(verifyTableFile(dir.file("2t1d56e.PNV")).ok);
}

TEST(Verifier, FolderCheckReportsMissingAndStrayFiles)
{
    TempDir dir;
    ASSERT_TRUE(writeTable(dir.file("4t0d.PNV"), tableFromWords(Space(4, 0), hamming4())));
    ASSERT_TRUE(writeTable(dir.file("4t0d99e.PNV"), tableFromWords(Space(4, 0), hamming4())));
    std::vector<std::string> faults;
    EXPECT_FALSE(verifyTableFolders({dir.str()}, false, faults));
    // One fault and not more: with the flag false, the stray name is reported but the many absent
    // tables are not.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("4t0d99e.PNV"), std::string::npos);
    fs::remove(dir.file("4t0d99e.PNV"));
    // Cleared so that the search at the end looks at faults from the later calls.
    faults.clear();
    EXPECT_TRUE(verifyTableFolders({dir.str()}, false, faults));
    EXPECT_FALSE(verifyTableFolders({dir.str()}, true, faults));
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) { return f == "1t0d.PNV: missing"; }));
}

TEST(Constructions, CoverCheckAgreesWithTheSlowVersion)
{
    // A fixed seed gives the same random codes on every run, so a disagreement can be repeated.
    Rng rng(7);
    for (int t = 0; t <= 3; ++t)
        for (int d = 0; d <= 3; ++d) {
            if (t + d == 0) continue;
            Space s(t, d);
            for (int round = 0; round < 20; ++round) {
                std::vector<std::int64_t> code;
                // Each word enters the code with a chance of one in three. The two checks must
                // agree on the answer, whether or not such a code covers.
                for (std::int64_t x = 0; x < s.size; ++x)
                    if (rng.below(3) == 0) code.push_back(x);
                EXPECT_EQ(coversFullSystem(t, d, code), slowCovers(t, d, code)) << t << "t" << d << "d";
            }
        }
    // Tests the slow check itself on a code known to cover.
    EXPECT_TRUE(slowCovers(4, 0, hamming4()));
}

TEST(Constructions, MatrixCodesAndDerivationsKeepTheCoverage)
{
    // Search small matrix codes; every found code must cover its system, and so
    // must the codes derived from it.
    struct Case { int t, d, a, b; std::size_t maxWords; };
    for (const Case& c : {Case{4, 0, 2, 0, 9}, Case{3, 2, 3, 2, 16}, Case{2, 3, 2, 3, 12}, Case{3, 0, 3, 0, 5}, Case{3, 2, 2, 1, 18}}) {
        MatrixCode mc = searchMatrixCode(c.t, c.d, c.a, c.b, 5, 4, 20000, 3, 0);
        ASSERT_FALSE(mc.set.empty());
        ASSERT_TRUE(coversGroup(mc));
        std::vector<std::int64_t> words = expandMatrixCode(mc);
        EXPECT_EQ(static_cast<std::int64_t>(words.size()), matrixCodeSize(mc));
        EXPECT_LE(words.size(), c.maxWords) << c.t << "t" << c.d << "d";
        EXPECT_TRUE(slowCovers(c.t, c.d, words)) << c.t << "t" << c.d << "d";

        MatrixCode back;
        // Writing the code as a line and reading it back must lose neither the columns nor the
        // set, since the codes file stores such lines.
        ASSERT_TRUE(parseMatrixCode(formatMatrixCode(mc), back));
        EXPECT_EQ(back.columns, mc.columns);
        EXPECT_EQ(back.set, mc.set);

        Code code{c.t, c.d, words, ""};
        for (int row = 0; row < c.t + c.d; ++row) {
            // Deleting a row cannot increase the distance between two words, so a cover stays a
            // cover.
            Code p = puncture(code, row);
            EXPECT_TRUE(slowCovers(p.t, p.d, p.words)) << "row " << row << " deleted";
        }
        for (int row = 0; row < c.t; ++row)
            for (int lone = 0; lone < 3; ++lone) {
                Code m = tripleToDouble(code, row, lone);
                EXPECT_TRUE(slowCovers(m.t, m.d, m.words)) << "row " << row << " made double";
            }
        for (bool triple : {true, false}) {
            // The new row is free: every code word appears with each of its values, so the new row
            // adds no distance and the word count grows by 3 or 2.
            Code e = extend(code, triple);
            EXPECT_EQ(e.words.size(), words.size() * (triple ? 3 : 2));
            EXPECT_TRUE(slowCovers(e.t, e.d, e.words));
        }
    }
}

TEST(Constructions, SearchIsDeterministic)
{
    // Both calls take identical arguments; comparing the formatted lines compares the columns and
    // the set together.
    MatrixCode a = searchMatrixCode(5, 1, 3, 1, 42, 3, 30000, 3, 0, true);
    MatrixCode b = searchMatrixCode(5, 1, 3, 1, 42, 3, 30000, 3, 0, true);
    EXPECT_EQ(formatMatrixCode(a), formatMatrixCode(b));
}

TEST(Constructions, MatrixCodeLinesAreValidated)
{
    MatrixCode mc;
    // After t, d, a and b, H lists one group element per row, and S gives the size of the set and
    // its elements. Read in base 3, the columns 1, 3, 4, 5 and their doubles 2, 6, 8, 7 are the
    // eight nonzero elements of the group of nine, so the set {0} is enough to cover.
    EXPECT_TRUE(parseMatrixCode("matrix 4 0 2 0 H 1 3 4 5 S 1 0", mc));
    EXPECT_TRUE(coversGroup(mc));
    EXPECT_FALSE(parseMatrixCode("matrix 4 0 2 0 H 1 3 4 9 S 1 0", mc));   // column outside the group
    EXPECT_FALSE(parseMatrixCode("matrix 4 0 2 0 H 1 3 4 5 S 2 0", mc));   // fewer elements than stated
    EXPECT_FALSE(parseMatrixCode("matrix 1 1 1 1 H 2 2 S 1 0", mc));       // triple row mapped into Z2
    EXPECT_FALSE(parseMatrixCode("matrix 5 0 6 0 H 1 1 1 1 1 S 1 0", mc)); // group larger than the system
}

TEST(Constructions, ErrorCountsAgreeWithEnumeration)
{
    for (int t = 0; t <= 4; ++t)
        for (int d = 0; d <= 4; ++d) {
            Space s(t, d);
            // One counter for each number of errors from 0 to t + d. With no rows at all there is
            // one empty word, counted under 0.
            std::vector<std::int64_t> byErrors(static_cast<std::size_t>(t + d) + 1, 0);
            for (std::int64_t x = 0; x < s.size; ++x) {
                int e = 0;
                for (int r = 0; r < s.rows(); ++r) e += s.digit(x, r) != 0;
                ++byErrors[static_cast<std::size_t>(e)];
            }
            // For 2 triples and 1 double with w = 2, both triples wrong give 4 words and one
            // triple with the double gives 4 more, so 8.
            for (int w = 0; w <= t + d; ++w)
                EXPECT_EQ(columnsWithErrors(t, d, w), byErrors[static_cast<std::size_t>(w)]) << t << "t" << d << "d w" << w;
        }
}

TEST(Constructions, JointSearchAndFullSystemSearchGiveCovers)
{
    // Five cosets of a 6-dimensional subspace cover the ten-match system.
    MatrixCode ten = jointSearch(10, 0, 4, 0, 5, 1, 200000, 2);
    ASSERT_EQ(ten.set.size(), 5u);
    ASSERT_TRUE(coversGroup(ten));
    std::vector<std::int64_t> words = expandMatrixCode(ten);
    // Five cosets of 3^6 = 729 words each. The fast check is used next, since the slow one could
    // need 59049 x 3645, about 215 million, comparisons of words.
    EXPECT_EQ(words.size(), 3645u);
    EXPECT_TRUE(coversFullSystem(10, 0, words));

    // Starting from the full system of 2 triples and 2 doubles, the search
    // in the full system ends on a smaller cover.
    Space s(2, 2);
    // All 36 words are trivially a cover, so the search starts from a valid one and has to shrink
    // it to 8 or fewer.
    std::vector<std::int64_t> all;
    for (std::int64_t x = 0; x < s.size; ++x) all.push_back(x);
    MatrixCode better = improveInFullSystem(2, 2, all, 3, 20000, 3);
    ASSERT_FALSE(better.set.empty());
    EXPECT_LE(better.set.size(), 8u);
    std::vector<std::int64_t> w = expandMatrixCode(better);
    // In the full system each element of the set stands for a single word, so expanding it must
    // not change the count.
    EXPECT_EQ(w.size(), better.set.size());
    EXPECT_TRUE(slowCovers(2, 2, w));
}
