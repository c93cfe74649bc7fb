#include "net/EventsFile.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>

#include "net/HtmlText.h"

namespace net {

const std::array<const char*, kBookmakerCount> kBookmakerNames = {"BETANDWIN", "BETZONE", "EUROBET",
                                                                  "GLOBET", "SNAI"};
const std::array<const char*, kBookmakerCount> kEventsFileNames = {"EventiW.txt", "EventiB.txt", "EventiE.txt",
                                                                   "EventiG.txt", "EventiS.txt"};

EventLineLayout LayoutOfBookmaker(int bookmaker)
{
    switch (bookmaker) {
    case kBetandwin:
    case kGlobet: return EventLineLayout::SixOdds;
    case kEurobet: return EventLineLayout::Eurobet;
    default: return EventLineLayout::ThreeOdds;
    }
}

bool EventoScaricato::Incomplete() const
{
    if (away == -1) return true;
    for (float o : odds)
        if (o != 0.0f) return false;
    return true;
}

std::string FormatOdds(double value)
{
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return "0.000000";
    return std::string(buf, res.ptr);
}

namespace {

std::string DateToken(std::string_view date)
{
    // One token without blanks, as the reading side takes it.
    std::string out;
    for (char c : date) {
        if (IsTokenSpace(c) || c == '\0') break;
        out += c;
        if (out.size() == kMaxEventDateLength) break;
    }
    return out;
}

}  // namespace

std::string ThreeOddsLine(int league, int home, int away, double o1, double oX, double o2, std::string_view date)
{
    return "-2 " + std::to_string(league) + " " + std::to_string(home) + " " + std::to_string(away) + " " +
           FormatOdds(o1) + " " + FormatOdds(oX) + " " + FormatOdds(o2) + " " + DateToken(date) + "\n";
}

std::string SixOddsLine(int league, int home, int away, const std::array<double, 6>& odds, std::string_view date)
{
    std::string s = "-2 " + std::to_string(league) + " " + std::to_string(home) + " " + std::to_string(away);
    for (double o : odds) s += " " + FormatOdds(o);
    return s + " " + DateToken(date) + "\n";
}

std::string EurobetLine(int home, int away, double a, double b, double c, std::string_view date)
{
    return "-2 " + std::to_string(home) + " " + std::to_string(away) + " " + FormatOdds(a) + " " + FormatOdds(b) +
           " " + FormatOdds(c) + " " + DateToken(date) + "\n";
}

std::string ErrorBlock(std::string_view message)
{
    return "-1\n" + std::string(message) + "\n";
}

std::string Trailer(const std::array<std::vector<int>, kLeagueCount>& unmatchedHomeTeams)
{
    std::string s = " -3\n";
    for (const auto& row : unmatchedHomeTeams) {
        s += std::to_string(row.size()) + "\n";
        for (int t : row) s += std::to_string(t) + "\n";
    }
    return s + "\n";
}

std::string EurobetTrailer(const std::vector<int>& unmatched)
{
    std::string s = "-3\n" + std::to_string(unmatched.size()) + "\n";
    for (int t : unmatched) s += std::to_string(t) + "\n";
    return s;
}

namespace {

// Scanner over one line with the rules of the "%d", "%f" and "%s" conversions.
class LineScanner {
public:
    explicit LineScanner(std::string_view line) : line_(line) {}
    bool Int(int& v)
    {
        SkipSpace();
        std::size_t i = pos_;
        if (i < line_.size() && (line_[i] == '+' || line_[i] == '-')) ++i;
        std::size_t d = i;
        while (d < line_.size() && line_[d] >= '0' && line_[d] <= '9') ++d;
        if (d == i || d - i > 10) return false;
        long long x = 0;
        const char* first = line_.data() + i;
        if (std::from_chars(first, line_.data() + d, x).ec != std::errc()) return false;
        if (line_[pos_] == '-') x = -x;
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
        v = static_cast<int>(x);
        pos_ = d;
        return true;
    }
    bool Odds(float& v)
    {
        SkipSpace();
        std::size_t end = pos_;
        while (end < line_.size() && !IsTokenSpace(line_[end])) ++end;
        const std::string_view tok = line_.substr(pos_, end - pos_);
        if (tok.empty()) return false;
        double x = 0.0;
        const auto res = std::from_chars(tok.data(), tok.data() + tok.size(), x, std::chars_format::fixed);
        if (res.ec != std::errc() || res.ptr != tok.data() + tok.size()) return false;
        if (!std::isfinite(x) || x < 0.0 || x > std::numeric_limits<float>::max()) return false;
        v = static_cast<float>(x);
        pos_ = end;
        return true;
    }
    std::string Word()
    {
        SkipSpace();
        std::size_t end = pos_;
        while (end < line_.size() && !IsTokenSpace(line_[end])) ++end;
        std::string w(line_.substr(pos_, std::min(end - pos_, kMaxEventDateLength)));
        pos_ = end;
        return w;
    }

private:
    void SkipSpace()
    {
        while (pos_ < line_.size() && IsTokenSpace(line_[pos_])) ++pos_;
    }
    std::string_view line_;
    std::size_t pos_ = 0;
};

bool TeamInRange(int index, int count, bool mayBeMissing)
{
    if (mayBeMissing && index == -1) return true;
    if (index < 0) return false;
    return count < 0 || index < count;
}

bool ParseEventLine(std::string_view line, EventLineLayout layout, const TeamCounts& teams, int askedLeague,
                    bool doubleChance, EventoScaricato& ev)
{
    LineScanner sc(line);
    int code = 0;
    if (!sc.Int(code) || code != -2) return false;
    ev = EventoScaricato{};
    int league = askedLeague;
    if (layout != EventLineLayout::Eurobet && !sc.Int(league)) return false;
    if (!IsValidLeague(league)) return false;
    int home = 0, away = 0;
    if (!sc.Int(home) || !sc.Int(away)) return false;
    if (!TeamInRange(home, teams[league], false) || !TeamInRange(away, teams[league], true)) return false;
    ev.league = league;
    ev.home = home;
    ev.away = away;
    const int oddsCount = layout == EventLineLayout::SixOdds ? 6 : 3;
    const int first = layout == EventLineLayout::Eurobet && doubleChance ? 3 : 0;
    for (int i = 0; i < oddsCount; ++i)
        if (!sc.Odds(ev.odds[static_cast<std::size_t>(first + i)])) return false;
    ev.date = sc.Word();
    return true;
}

// Reads the next line (without its end) within the bounds; false at the end of the text.
class LineSource {
public:
    explicit LineSource(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line, bool& tooLong)
    {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        tooLong = line.size() > kMaxEventsLineLength;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

EventsFileReading ReadEventsText(std::string_view text, EventLineLayout layout, const TeamCounts& teams,
                                 int askedLeague, bool doubleChance)
{
    EventsFileReading out;
    if (text.size() > kMaxEventsFileBytes) text = text.substr(0, kMaxEventsFileBytes);
    LineSource src(text);
    std::string_view line;
    bool tooLong = false;
    while (src.Next(line, tooLong)) {
        if (line.empty()) continue;
        if (tooLong) {
            out.log.emplace_back(kUnreadableEventsText);
            break;
        }
        LineScanner sc(line);
        int code = 0;
        if (!sc.Int(code)) {
            out.log.emplace_back(kUnreadableEventsText);
            break;
        }
        if (code == -1) {
            std::string message;
            while (src.Next(line, tooLong)) message.append(line);
            out.log.push_back(std::move(message));
            break;
        }
        if (code == -3) break;  // the trailer: nothing of it is kept
        EventoScaricato ev;
        if (code != -2 || !ParseEventLine(line, layout, teams, askedLeague, doubleChance, ev)) {
            out.log.emplace_back(kUnreadableEventsText);
            break;
        }
        out.events.push_back(std::move(ev));
    }
    return out;
}

EventsFileReading ReadEventsFile(std::istream& in, EventLineLayout layout, const TeamCounts& teams,
                                 int askedLeague, bool doubleChance)
{
    std::string text;
    char buf[8192];
    while (text.size() < kMaxEventsFileBytes) {
        in.read(buf, sizeof buf);
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return ReadEventsText(text, layout, teams, askedLeague, doubleChance);
}

}  // namespace net
