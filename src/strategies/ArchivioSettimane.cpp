/*
 * Reads the exported weeks from text, and writes the index text back. All parsing goes through one
 * tokenizer that moves a position through the text and treats line ends like any other blank, so
 * records are delimited by their number of fields and not by lines. The loader reads the index
 * leniently, then takes each listed week file through a size check, the line parser and the league
 * filter. Parsing errors are reported by return values, and the loader answers them by skipping a
 * week or keeping what was read before.
 */
#include "strategies/ArchivioSettimane.h"

#include "leaguedata/AtomicFile.h"
#include "leaguedata/LeagueTables.h"
#include "strategies/StrategyText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// The range from tab to carriage return also holds line feed, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into `text`, which must outlive it, and leaves `pos` just after the token. A
// token is never empty, so callers may look at its first character.
std::optional<std::string_view> NextToken(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) return std::nullopt;
    const std::size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

std::optional<float> ParseFloat(std::string_view t) {
    float v = 0;
    const char* b = t.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (!t.empty() && t[0] == '+') ++b;
    auto r = std::from_chars(b, t.data() + t.size(), v);
    // The whole token must be consumed, so "1.5x" is refused; the finite test turns away "inf" and
    // "nan", which from_chars does parse.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long> ParseInt(std::string_view t) {
    long v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

bool ReadBounded(const std::filesystem::path& path, std::uintmax_t limit, std::string& out) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is checked before reading so that an oversized file is not pulled into memory.
    if (ec || size > limit) return false;
    return ReadWholeFile(path, out);
}

}  // namespace

void EventoSettimanale::Init() {
    result = '?';
    league = -1;
    home.clear();
    away.clear();
    odds.fill(0);
    probability.fill(0);
    equity.fill(0);
    dateText.clear();
}

std::optional<WeekDate> ParseWeekName(std::string_view name) {
    if (name.size() != 6) return std::nullopt;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    WeekDate d;
    // For example "050324" gives day 5, month 3, year 2024.
    d.day = (name[0] - '0') * 10 + (name[1] - '0');
    d.month = (name[2] - '0') * 10 + (name[3] - '0');
    d.year = 2000 + (name[4] - '0') * 10 + (name[5] - '0');
    if (d.day < 1 || d.day > 31 || d.month < 1 || d.month > 12) return std::nullopt;
    return d;
}

namespace {

// The names of an index; with `wholeCount` the index must list as many names as its count.
std::optional<std::vector<std::string>> ReadIndex(std::string_view text, bool wholeCount) {
    std::size_t pos = 0;
    const auto countToken = NextToken(text, pos);
    if (!countToken) return std::nullopt;
    const auto count = ParseInt(*countToken);
    if (!count || *count < 0 || *count > 100000) return std::nullopt;
    std::vector<std::string> names;
    for (long i = 0; i < *count; ++i) {
        const auto name = NextToken(text, pos);
        // A list that ends early is accepted only in the lenient mode, while a malformed name
        // refuses the whole index in both. Anything after the counted names is not read.
        if (!name && !wholeCount) break;
        if (!name || !ParseWeekName(*name)) return std::nullopt;
        names.emplace_back(*name);
    }
    return names;
}

}  // namespace

std::optional<std::vector<std::string>> ParseWeekIndex(std::string_view text) { return ReadIndex(text, true); }

std::optional<std::vector<std::string>> ListedWeeks(std::string_view text) { return ReadIndex(text, false); }

std::string WeekIndexText(const std::vector<std::string>& names) {
    // Two names give "2 \n050324 \n120324 \n"; the blank before each line end is part of the
    // format and is skipped on reading.
    std::string out = strategytext::Int(static_cast<long long>(names.size())) + " \n";
    for (const std::string& n : names) out += n + " \n";
    return out;
}

// After a return of -1, `pos` stands just behind the offending field, in the middle of a record,
// so reading on from there would shift every later field.
int ReadWeekLine(std::string_view text, std::size_t& pos, EventoSettimanale& event) {
    event.Init();
    int fields = 0;
    for (; fields < kWeekLineFields; ++fields) {
        const auto t = NextToken(text, pos);
        if (!t) return fields;
        if (t->size() > kMaxWeekToken) return -1;
        if (fields == 0) {
            // An unknown result is kept as '?' and does not damage the line, unlike a bad league
            // or number.
            event.result = (*t == "1" || *t == "X" || *t == "2" || *t == "-") ? (*t)[0] : '?';
        } else if (fields == 1) {
            if ((*t)[0] == '-') {
                event.league = -1;
            } else {
                const auto v = ParseInt(*t);
                if (!v || *v < 0 || *v >= kLeagueCount) return -1;
                event.league = static_cast<std::int32_t>(*v);
            }
        } else if (fields == 2) {
            event.home = *t;
        } else if (fields == 3) {
            event.away = *t;
        } else if (fields < 31) {
            const auto v = ParseFloat(*t);
            if (!v) return -1;
            const int k = fields - 4;  // position in the odds-file order
            const int p = EventValuePredictionAt(k);
            // The 27 values come in groups of nine: three odds, three probabilities, three
            // equities. For k = 13, 13 % 9 = 4 and 4 / 3 = 1, so it is a probability.
            switch ((k % 9) / 3) {
                case 0: event.odds[p] = *v; break;
                case 1: event.probability[p] = *v; break;
                default: event.equity[p] = *v; break;
            }
        } else {
            event.dateText = *t;
        }
    }
    return fields;
}

std::vector<EventoSettimanale> ParseWeekFile(std::string_view text) {
    std::vector<EventoSettimanale> events;
    std::size_t pos = 0;
    for (;;) {
        EventoSettimanale e;
        // A return of 0 at the end of the text, a short line and a damaged one all end the loop
        // here.
        if (ReadWeekLine(text, pos, e) != kWeekLineFields) return events;
        events.push_back(std::move(e));
    }
}

void LoadExportedWeeks(ArchivioSettimane& table, const std::filesystem::path& folder, int day,
                       int month, int year, std::string_view leagueMask) {
    table.Clear();
    std::string indexText;
    if (!ReadBounded(folder / kIndexFileName, kMaxIndexFileBytes, indexText)) return;
    const auto names = ListedWeeks(indexText);
    if (!names) return;
    const WeekDate start{day, month, year};
    for (const std::string& name : *names) {
        // Only weeks already kept count towards the limit; skipped ones do not use it up.
        if (table.WeekCount() >= kMaxArchivedWeeks) break;
        // The name can be dereferenced without a test because ListedWeeks returns only names that
        // parse.
        if (*ParseWeekName(name) < start) continue;
        std::string text;
        if (!ReadBounded(folder / (name + ".txt"), kMaxWeekFileBytes, text)) continue;
        SettimanaEsportata week;
        for (EventoSettimanale& e : ParseWeekFile(text)) {
            if (static_cast<int>(week.events.size()) >= kMaxWeekEvents) break;
            // The negative test must come first, as the cast would turn -1 into a huge index.
            // Events without a league are therefore dropped whatever the mask says.
            if (e.league < 0 || static_cast<std::size_t>(e.league) >= leagueMask.size()) continue;
            if (leagueMask[static_cast<std::size_t>(e.league)] == '0') continue;
            week.events.push_back(std::move(e));
        }
        if (!week.events.empty()) table.weeks.push_back(std::move(week));
    }
}
