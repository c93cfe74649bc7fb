#include "pools/CSistemaRidotto.h"

#include "leaguedata/ProgramFolder.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "pools/Globals.h"
#include "pools/PoolsFatal.h"
#include "pools/Schedina.h"

#include "platform/ReadFile.h"

#include <cstdio>
#include <new>

namespace {

constexpr const char* kTableText = "COMPOSIZIONE DEL SISTEMA RIDOTTO IN CORSO...";

bool IsN1(int lo, int hi) { return lo == -1 && hi == -1; }

}  // namespace

std::string ReducedSystemTableName(int triples, int doubles, int errorLow, int errorHigh) {
    if (IsN1(errorLow, errorHigh)) return platform::Format("%dt%dd.PNV", triples, doubles);
    return platform::Format("%dt%dd%d%de.PNV", triples, doubles, errorLow, errorHigh);
}

std::filesystem::path ReducedSystemTablePath(const std::string& name) {
    if (!g_reducedSystemTableFolder.empty()) return g_reducedSystemTableFolder / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) return name;
    return ShippedDataFolder() / "tables" / name;
}

int ReadTableHeader(const std::filesystem::path& path, int triples, int doubles,
                    std::int32_t& columns) {
    columns = -1;
    const platform::ReadFileHandle in = platform::OpenRegularFile(path);
    if (!in) return 1;
    unsigned char h[4];
    if (std::fread(h, 1, 4, in.get()) != 4) return -1;
    if (::fseeko(in.get(), 0, SEEK_END) != 0) return -1;
    const auto end = static_cast<long long>(::ftello(in.get()));
    if (end < 4) return -1;
    const long long body = end - 4;
    const int n16 = h[0] | (h[1] << 8);
    const int t = static_cast<signed char>(h[2]);
    const int d = static_cast<signed char>(h[3]);
    if (t != triples || d != doubles || t < 0 || d < 0 || t + d > 14 || t + d == 0) return -1;
    const int rows = t + d;
    if (body == static_cast<long long>(n16) * rows) {
        columns = n16;
        return 0;
    }
    // A table too large for the 16-bit header keeps its count modulo 65536 there.
    if (body % rows == 0) {
        const long long n = body / rows;
        if (n > 65535 && n <= 3 * 1594323LL && (n & 0xFFFF) == n16) {
            columns = static_cast<std::int32_t>(n);
            return 0;
        }
    }
    return -1;
}

void ListCorrectionSystemFiles(int triples, int doubles, CorrectionTableList& list) {
    list = CorrectionTableList();
    for (int i = 0; i <= 4; ++i) {
        for (int j = i + 1; j <= 7; ++j) {
            std::int32_t n = -1;
            const int r = ReadTableHeader(ReducedSystemTablePath(ReducedSystemTableName(triples, doubles, i, j)),
                                          triples, doubles, n);
            if (r == 1) continue;
            if (r != 0) PoolsFatal(kMsgTableRead);
            list.lowest[list.count] = static_cast<std::int16_t>(i);
            list.highest[list.count] = static_cast<std::int16_t>(j);
            list.columns[list.count] = n;
            ++list.count;
        }
    }
}

void CSistemaRidotto::Free() {
    rows_.clear();
    rows_.shrink_to_fit();
    marks_.clear();
    marks_.shrink_to_fit();
    triples_ = doubles_ = errorLow_ = errorHigh_ = -1;
    columns_ = -1;
}

void CSistemaRidotto::Assign(std::int16_t triples, std::int16_t doubles, std::int16_t errorLow,
                             std::int16_t errorHigh, std::vector<std::vector<std::int16_t>> rows,
                             std::int32_t columns) {
    triples_ = triples;
    doubles_ = doubles;
    errorLow_ = errorLow;
    errorHigh_ = errorHigh;
    rows_ = std::move(rows);
    columns_ = columns;
    marks_.assign(columns > 0 ? columns : 0, 0);
}

int CSistemaRidotto::GetCell(int row, int column) const {
    if (rows_.empty() || row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
        column >= columns_ || column >= static_cast<int>(rows_[row].size()))
        return 8;
    return rows_[row][column];
}

int CSistemaRidotto::GetColumnCount(int errorLow, int triples, int doubles, int errorHigh,
                                    std::int32_t& columns, std::int32_t& n1Flag, bool compute,
                                    const Schedina& coupon, const CCondizionamenti& conditions) {
    if (triples <= 0 && doubles <= 0) {
        columns = -1;
        n1Flag = n1Flag_;
        return -1;
    }
    if (errorLow == -2 && errorHigh == -2) {
        if (countValid_ || !compute) {
            columns = conditionedCount_;
        } else if (n1Flag_) {
            std::int32_t f;
            BuildConditioned(coupon, conditions, columns, f);
        } else {
            columns = CountConditionedColumns(coupon, conditions);
        }
        n1Flag = n1Flag_;
        return columns;
    }
    std::int32_t n = -1;
    const int r = ReadTableHeader(
        ReducedSystemTablePath(ReducedSystemTableName(triples, doubles, errorLow, errorHigh)), triples,
        doubles, n);
    if (r == 1) PoolsFatal(kMsgTableOpen);
    if (r != 0) PoolsFatal(kMsgTableRead);
    columns = n > 0 ? n : -1;
    n1Flag = n1Flag_;
    return columns;
}

int CSistemaRidotto::GetSize(int triples, int doubles, const Schedina& coupon,
                             const CCondizionamenti& conditions) {
    std::int32_t c, f;
    return GetColumnCount(errorLow_, triples, doubles, errorHigh_, c, f, true, coupon, conditions);
}

void CSistemaRidotto::Build(const Schedina& coupon, const CCondizionamenti& conditions, int triples,
                            int doubles, int errorLow, int errorHigh) {
    const bool conditioned = errorLow == -2 && errorHigh == -2;
    if (!conditioned && !IsConditioned() && triples_ == triples && doubles_ == doubles &&
        errorLow_ == errorLow && errorHigh_ == errorHigh)
        return;
    if (triples <= 0 && doubles <= 0) return;
    if (conditioned)
        BuildConditionedSystem(coupon, conditions, triples, doubles);
    else
        ReadTable(triples, doubles, errorLow, errorHigh);
}

void CSistemaRidotto::ReadTable(int triples, int doubles, int errorLow, int errorHigh) {
    Free();
    const auto path = ReducedSystemTablePath(ReducedSystemTableName(triples, doubles, errorLow, errorHigh));
    std::int32_t n = -1;
    const int r = ReadTableHeader(path, triples, doubles, n);
    if (r == 1) PoolsFatal(kMsgTableOpen);
    if (r != 0) PoolsFatal(kMsgTableRead);
    platform::ReadFileHandle in = platform::OpenRegularFile(path);
    if (!in) PoolsFatal(kMsgTableOpen);
    const int rows = triples + doubles;
    std::vector<unsigned char> body;
    try {
        body.resize(static_cast<std::size_t>(n) * rows);
        rows_.assign(rows, std::vector<std::int16_t>(n));
        marks_.assign(n, 0);
    } catch (const std::bad_alloc&) {
        rows_.clear();
        marks_.clear();
        PoolsFatal(kMsgTableMemory);
    }
    if (::fseeko(in.get(), 4, SEEK_SET) != 0 || std::fread(body.data(), 1, body.size(), in.get()) != body.size()) {
        Free();
        PoolsFatal(kMsgTableRead);
    }
    auto progress = platform::newProgress();
    progress->setText(0, kTableText);
    progress->setRange(0, n + 1);
    progress->setStep(1);
    progress->show();
    const unsigned char* p = body.data();
    for (std::int32_t c = 0; c < n; ++c) {
        if ((c & 0xFFFF) == 0) progress->setPos(c);
        for (int k = 0; k < rows; ++k, ++p) {
            if (*p < 1 || *p > 3) {
                progress->close();
                Free();
                PoolsFatal(kMsgTableRead);
            }
            rows_[k][c] = *p;
        }
    }
    progress->setPos(n);
    progress->close();
    in.reset();
    triples_ = static_cast<std::int16_t>(triples);
    doubles_ = static_cast<std::int16_t>(doubles);
    errorLow_ = static_cast<std::int16_t>(errorLow);
    errorHigh_ = static_cast<std::int16_t>(errorHigh);
    columns_ = n;
}
