#include "Verify.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace tablegen {

std::int64_t correctionColumns(const TableId& id)
{
    std::int64_t n = 0;
    for (int w = id.lo; w <= id.hi; ++w) n += columnsWithErrors(id.t, id.d, w);
    return n;
}

std::vector<TableId> shippedCorrectionTables()
{
    std::vector<TableId> ids;
    for (int n = 1; n <= kMaxRows; ++n)
        for (int t = 0; t <= n; ++t)
            for (int i = 0; i <= 4; ++i)
                for (int j = i + 1; j <= 7 && j <= n; ++j) {
                    TableId id{t, n - t, i, j};
                    if (correctionColumns(id) <= 65535) ids.push_back(id);
                }
    return ids;
}

static bool validId(const TableId& id)
{
    if (id.t < 0 || id.d < 0 || id.t + id.d < 1 || id.t + id.d > kMaxRows) return false;
    if (!id.isCorrection()) return id.lo == -1 && id.hi == -1;
    return id.lo <= 4 && id.hi > id.lo && id.hi <= 7 && id.hi <= id.t + id.d;
}

VerifyResult verifyTableFile(const std::string& path)
{
    VerifyResult res;
    std::string name = std::filesystem::path(path).filename().string();
    TableId id;
    if (!parseTableFileName(name, id) || !validId(id)) {
        res.error = "not the name of a table";
        return res;
    }
    Table table;
    unsigned header = 0;
    if (!readTable(path, table, header, res.error)) return res;
    if (table.t != id.t || table.d != id.d) {
        res.error = "header row counts differ from the name";
        return res;
    }
    std::size_t n = table.columns();
    res.columns = n;
    if (n == 0) {
        res.error = "no columns";
        return res;
    }
    if ((n & 0xFFFF) != header) {
        res.error = "header count " + std::to_string(header) + " does not match " + std::to_string(n) + " columns";
        return res;
    }
    std::int64_t limit = id.isCorrection() ? 65535 : maxN1Columns(id.t, id.d);
    if (static_cast<std::int64_t>(n) > limit) {
        res.error = "more than " + std::to_string(limit) + " columns";
        return res;
    }
    Space s(id.t, id.d);
    std::vector<std::uint64_t> present(static_cast<std::size_t>((s.size + 63) / 64), 0);
    std::vector<std::int64_t> words(n);
    int rows = s.rows();
    for (std::size_t c = 0; c < n; ++c) {
        std::int64_t w = 0;
        int errors = 0;
        for (int r = 0; r < rows; ++r) {
            int dg = cellToDigit(table.cells[c * static_cast<std::size_t>(rows) + static_cast<std::size_t>(r)], r < id.t);
            if (dg < 0) {
                res.error = "column " + std::to_string(c) + " row " + std::to_string(r) + ": invalid cell";
                return res;
            }
            errors += dg != 0;
            w += dg * s.place[static_cast<std::size_t>(r)];
        }
        if (id.isCorrection() && (errors < id.lo || errors > id.hi)) {
            res.error = "column " + std::to_string(c) + " has " + std::to_string(errors) + " errors";
            return res;
        }
        std::uint64_t& bit = present[static_cast<std::size_t>(w >> 6)];
        std::uint64_t mask = std::uint64_t{1} << (w & 63);
        if (bit & mask) {
            res.error = "column " + std::to_string(c) + " repeats an earlier column";
            return res;
        }
        bit |= mask;
        words[c] = w;
    }
    if (id.isCorrection()) {
        // Distinct columns all inside the band: the table is the whole band
        // exactly when it has as many columns as the band.
        std::int64_t want = correctionColumns(id);
        if (static_cast<std::int64_t>(n) != want) {
            res.error = "holds " + std::to_string(n) + " of the " + std::to_string(want) + " columns of its band";
            return res;
        }
    } else {
        std::vector<std::uint64_t> covered = present;
        for (std::int64_t w : words)
            for (int r = 0; r < rows; ++r) {
                int dg = s.digit(w, r);
                for (int v = 0; v < s.radix(r); ++v) {
                    if (v == dg) continue;
                    std::int64_t x = w + (v - dg) * s.place[static_cast<std::size_t>(r)];
                    covered[static_cast<std::size_t>(x >> 6)] |= std::uint64_t{1} << (x & 63);
                }
            }
        for (std::int64_t x = 0; x < s.size; ++x)
            if (!(covered[static_cast<std::size_t>(x >> 6)] >> (x & 63) & 1)) {
                res.error = "system column " + std::to_string(x) + " is not within one change of the table";
                return res;
            }
    }
    res.ok = true;
    return res;
}

bool verifyTableFolders(const std::vector<std::string>& folders, bool complete, std::vector<std::string>& faults,
                        std::size_t* filesChecked)
{
    namespace fs = std::filesystem;
    std::size_t before = faults.size();
    std::set<std::string> found;
    std::size_t files = 0;
    for (const std::string& folder : folders) {
        std::error_code ec;
        std::vector<std::string> names;
        try {
            for (const auto& entry : fs::directory_iterator(folder, ec))
                if (entry.path().extension() == ".PNV") names.push_back(entry.path().filename().string());
        } catch (const fs::filesystem_error&) {
            ec = std::make_error_code(std::errc::io_error);
        }
        if (ec) {
            faults.push_back(folder + ": cannot list the folder");
            continue;
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            VerifyResult r = verifyTableFile((fs::path(folder) / name).string());
            if (!r.ok) faults.push_back(name + ": " + r.error);
            if (!found.insert(name).second) faults.push_back(name + ": in more than one folder");
            ++files;
        }
    }
    if (filesChecked) *filesChecked = files;
    if (complete) {
        std::set<std::string> expected;
        for (int n = 1; n <= kMaxRows; ++n)
            for (int t = 0; t <= n; ++t) expected.insert(tableFileName(TableId{t, n - t, -1, -1}));
        for (const TableId& id : shippedCorrectionTables()) expected.insert(tableFileName(id));
        for (const std::string& name : expected)
            if (!found.count(name)) faults.push_back(name + ": missing");
        for (const std::string& name : found)
            if (!expected.count(name)) faults.push_back(name + ": not a table the program ships");
    }
    return faults.size() == before;
}

}  // namespace tablegen
