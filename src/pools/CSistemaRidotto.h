#pragma once
// A reduced pools system: a matrix of sign codes with one row per variable match (first the
// triples, then the doubles, in coupon order) and one column per system column; built from a
// table file (N-1 reduction or reduction with error correction) or by the conditioned builder.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Schedina;
class CCondizionamenti;

class CSistemaRidotto {
public:
    // The four N-1 systems whose size does not fit the 16-bit table header.
    static constexpr std::int32_t kFixedN1Sizes[4] = {81654, 118116, 118098, 177147};

    CSistemaRidotto() = default;

    // Releases the matrix and the marks and returns to the empty values; the N-1 flag and the
    // cached conditioned count stay.
    void Free();

    // Stored value, or 8 when there are no rows or the row/column is outside the matrix.
    int GetCell(int row, int column) const;

    // Size function: columns of the system (lo, t, d, hi) without building it, or -1.
    // Conditioned system (-2/-2): the cached count when it is valid or `compute` is false;
    // otherwise counts (or, with the N-1 flag, builds and reduces) with the coupon and
    // conditions given. Table systems: the column count of the table file.
    int GetColumnCount(int errorLow, int triples, int doubles, int errorHigh,
                       std::int32_t& columns, std::int32_t& n1Flag, bool compute,
                       const Schedina& coupon, const CCondizionamenti& conditions);
    // Size function for this record's own error range.
    int GetSize(int triples, int doubles, const Schedina& coupon,
                const CCondizionamenti& conditions);

    // The cached conditioned count, kept apart from the matrix's own column count.
    void InvalidateCount() { conditionedCount_ = -1; countValid_ = 0; }
    void SetCount(std::int32_t columns, std::int32_t n1Flag) {
        conditionedCount_ = columns; n1Flag_ = n1Flag; countValid_ = 1;
    }
    std::int32_t ConditionedCount() const { return conditionedCount_; }
    std::int32_t CountValid() const { return countValid_; }
    std::int32_t N1Flag() const { return n1Flag_; }
    void SetN1Flag(std::int32_t flag) { n1Flag_ = flag; }

    // Builds the system: -1/-1 the N-1 table, -2/-2 the conditioned system, other values
    // the correction table of that error range. Table errors and exhausted memory throw
    // PoolsFatalError (PoolsFatal.h) with the matrix freed; Schedina reports them.
    void Build(const Schedina& coupon, const CCondizionamenti& conditions, int triples,
               int doubles, int errorLow, int errorHigh);
    // Counts the conditioned system (matrix untouched), caches and returns the count.
    std::int32_t CountConditionedColumns(const Schedina& coupon,
                                         const CCondizionamenti& conditions);
    // Counts t and d on the coupon and builds the conditioned system.
    void BuildConditioned(const Schedina& coupon, const CCondizionamenti& conditions,
                          std::int32_t& columns, std::int32_t& n1Flag);
    std::int32_t BuildConditionedColumns(const Schedina& coupon,
                                         const CCondizionamenti& conditions);
    // Builds when the N-1 flag is set, otherwise only counts.
    std::int32_t CountOrBuildConditioned(const Schedina& coupon,
                                         const CCondizionamenti& conditions);
    std::int32_t GetConditionedCount(const Schedina& coupon, const CCondizionamenti& conditions,
                                     std::int32_t& n1Flag);

    std::int16_t Triples() const { return triples_; }
    std::int16_t Doubles() const { return doubles_; }
    std::int16_t ErrorLow() const { return errorLow_; }
    std::int16_t ErrorHigh() const { return errorHigh_; }
    std::int32_t Columns() const { return columns_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<std::vector<std::int16_t>>& Rows() const { return rows_; }
    // Marks of the last N-1 reduction, one per column of the unreduced system:
    // 0 kept in a pass, 1 kept as a centre, 2 removed.
    const std::vector<std::int16_t>& Marks() const { return marks_; }
    bool IsConditioned() const { return errorLow_ == -2 && errorHigh_ == -2; }

    friend bool operator==(const CSistemaRidotto&, const CSistemaRidotto&) = default;

    // Fills the record directly (used by tools and tests): sizes, range and matrix.
    void Assign(std::int16_t triples, std::int16_t doubles, std::int16_t errorLow,
                std::int16_t errorHigh, std::vector<std::vector<std::int16_t>> rows,
                std::int32_t columns);

private:
    void ReadTable(int triples, int doubles, int errorLow, int errorHigh);
    void BuildConditionedSystem(const Schedina& coupon, const CCondizionamenti& conditions,
                                int triples, int doubles);

    std::int16_t triples_ = -1;
    std::int16_t doubles_ = -1;
    std::int16_t errorLow_ = -1;
    std::int16_t errorHigh_ = -1;
    std::int32_t columns_ = -1;
    std::vector<std::vector<std::int16_t>> rows_;
    std::vector<std::int16_t> marks_;
    std::int32_t n1Flag_ = 0;
    std::int32_t countValid_ = 0;
    std::int32_t conditionedCount_ = -1;
};

// File name of a table: "%dt%dd.PNV" (N-1, errors -1/-1) or "%dt%dd%d%de.PNV".
std::string ReducedSystemTableName(int triples, int doubles, int errorLow, int errorHigh);
// Where the table of that name is read from: g_reducedSystemTableFolder when set, else the
// program's current folder when it holds it, else the shipped data's "tables" folder.
std::filesystem::path ReducedSystemTablePath(const std::string& name);

// Header and real column count of a table file. The real count comes from the file length
// when the 16-bit header holds it modulo 65536. Returns 0 when the file opened and is a
// consistent table of `triples` and `doubles`, 1 when it cannot be opened, -1 when it is not
// (short file, wrong sizes, length disagreeing with the header, t + d above 14).
int ReadTableHeader(const std::filesystem::path& path, int triples, int doubles,
                    std::int32_t& columns);

// The correction tables available for t triples and d doubles, errors i = 0..4, j = i+1..7.
struct CorrectionTableList {
    int count = 0;
    std::array<std::int16_t, 25> lowest{};
    std::array<std::int16_t, 25> highest{};
    std::array<std::int32_t, 25> columns{};
};
void ListCorrectionSystemFiles(int triples, int doubles, CorrectionTableList& list);
