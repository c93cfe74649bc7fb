#include "net/BookmakerList.h"

#include "net/HtmlText.h"

namespace net {

std::string NormaliseListName(std::string_view name)
{
    std::string out(name);
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '_')
            c = ' ';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // Latin-1 capitals
            c = static_cast<unsigned char>(c + 0x20);
        ch = static_cast<char>(c);
    }
    return out;
}

namespace {

class ListLines {
public:
    explicit ListLines(std::string_view text) : text_(text) {}
    // False at the end of the text or for a line that is too long (`tooLong` then set).
    bool Next(std::string& line, bool& tooLong)
    {
        tooLong = false;
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view l = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.size() > kMaxListLineLength) {
            tooLong = true;
            return false;
        }
        line.assign(l);
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool ParseListGroups(std::string_view text, std::size_t groupCount, std::size_t ownLineCount,
                     std::vector<TeamList>& groups, std::vector<std::string>& ownLines, std::string& error)
{
    const std::string damaged = "La lista delle squadre del bookmaker e' danneggiata.";
    if (text.size() > kMaxListFileBytes) {
        error = damaged;
        return false;
    }
    std::vector<TeamList> out;
    std::vector<std::string> own;
    ListLines lines(text);
    std::string line;
    bool tooLong = false;
    for (std::size_t group = 0; group < groupCount; ++group) {
        if (!lines.Next(line, tooLong)) {
            error = damaged;
            return false;
        }
        const int count = LeadingInt(line);
        if (count > kMaxListCount) {
            error = damaged;
            return false;
        }
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            if (!lines.Next(line, tooLong)) {
                error = damaged;
                return false;
            }
            if (names.size() < kMaxListNames) names.push_back(NormaliseListName(line));
        }
        out.emplace_back(std::move(names));
    }
    if (ownLineCount == kAllRemainingLines) {
        while (own.size() < kMaxListOwnLines && lines.Next(line, tooLong)) own.push_back(line);
        if (tooLong) {
            error = damaged;
            return false;
        }
    } else {
        for (std::size_t i = 0; i < ownLineCount; ++i) {
            if (!lines.Next(line, tooLong)) {
                error = damaged;
                return false;
            }
            own.push_back(line);
        }
    }
    groups = std::move(out);
    ownLines = std::move(own);
    return true;
}

bool ParseBookmakerList(std::string_view text, std::size_t ownLineCount, BookmakerTeams& teams,
                        std::vector<std::string>& ownLines, std::string& error)
{
    std::vector<TeamList> groups;
    if (!ParseListGroups(text, kLeagueCount, ownLineCount, groups, ownLines, error)) return false;
    for (std::size_t l = 0; l < kLeagueCount; ++l) teams.leagues[l] = std::move(groups[l]);
    return true;
}

void ExcludeLeagues(BookmakerTeams& teams, std::string_view includedLeagues)
{
    for (std::size_t l = 0; l < teams.leagues.size(); ++l)
        if (LeagueExcluded(includedLeagues, l)) teams.leagues[l].Clear();
}

bool LeagueExcluded(std::string_view includedLeagues, std::size_t league)
{
    return league >= includedLeagues.size() || includedLeagues[league] == '0';
}

TeamMatch FindTeam(TeamList& list, std::string_view token, std::string_view lookahead, int skipIndex)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == skipIndex || list.Used(i)) continue;
        const std::string& name = list.Name(i);
        if (name.empty()) continue;  // an empty name would be found in every token
        if (token.find(name) != std::string_view::npos) {
            list.Mark(i);
            return {static_cast<int>(i), false};
        }
        if (!token.empty() && !lookahead.empty() && name.find(' ') != std::string::npos &&
            name.find(token) != std::string::npos) {
            std::string two(token);
            two += ' ';
            two += lookahead;
            if (two.find(name) != std::string::npos) {
                list.Mark(i);
                return {static_cast<int>(i), true};
            }
        }
    }
    return {};
}

std::string SafePageFileName(std::string_view text, std::string_view extension)
{
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')' || c == '+';
        out += keep ? static_cast<char>(c) : '_';
        if (out.size() == 100) break;
    }
    // No ".." anywhere and no leading dot: a name never leaves its folder or hides itself.
    for (std::size_t p; (p = out.find("..")) != std::string::npos;) out.replace(p, 2, "_");
    if (!out.empty() && out.front() == '.') out.front() = '_';
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    if (out.empty()) out = "pagina";
    if (!extension.empty() && out.ends_with(extension)) return out;
    return out + std::string(extension);
}

}  // namespace net
