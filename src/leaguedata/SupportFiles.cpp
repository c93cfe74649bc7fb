#include "leaguedata/SupportFiles.h"

#include "leaguedata/ArchiveStream.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"

#include <vector>

void WindowPlacement::Serialize(ArchiveStream& ar) {
    for (std::int32_t* v : {&length, &flags, &showCmd, &minX, &minY, &maxX, &maxY, &left, &top,
                            &right, &bottom}) {
        ar.io(*v);
    }
}

std::int32_t DecimalPrefix(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    std::int64_t v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        v = v * 10 + (text[p++] - '0');
        if (v > INT32_MAX) v = INT32_MAX;
    }
    return static_cast<std::int32_t>(negative ? -v : v);
}

std::string WriteSupportText() {
    return std::to_string(g_nextStrategyId) + "\n" + std::to_string(g_tipIndex) + "\n" +
           g_showTipsAtStart + "\n" + g_authorName + "\n" + std::to_string(g_saveCount) + "\n";
}

void ReadSupportText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < 5) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Every carriage return before the line end goes: a value that kept one would not read
        // back the same once written.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    lines.resize(5);
    g_nextStrategyId = DecimalPrefix(lines[0]);
    g_tipIndex = DecimalPrefix(lines[1]);
    g_showTipsAtStart = lines[2];
    g_authorName = lines[3];
    g_saveCount = DecimalPrefix(lines[4]);
}

void LoadSupportFile(const std::filesystem::path& folder) {
    std::string text;
    if (ReadWholeFile(folder / kSupportFileName, text, kMaxSupportFileBytes)) ReadSupportText(text);
}

bool SaveSupportFile(const std::filesystem::path& folder) {
    return WriteFileAtomically(folder / kSupportFileName, WriteSupportText());
}

bool LoadPlacementFile(const std::filesystem::path& folder) {
    try {
        ArchiveStream ar = ArchiveStream::OpenForLoading(folder / kPlacementFileName, kPlacementFileBytes);
        WindowPlacement p;
        p.Serialize(ar);
        if (p.length != 44) return false;
        g_windowPlacement = p;
        return true;
    } catch (const std::exception&) {  // short or unreadable
        return false;
    }
}

bool SavePlacementFile(const std::filesystem::path& folder) {
    try {
        ArchiveStream ar;
        g_windowPlacement.Serialize(ar);
        ar.SaveTo(folder / kPlacementFileName);
        return true;
    } catch (const ArchiveException&) {
        return false;
    }
}

int GetSetting(std::string_view key, std::string_view /*section*/, std::string& out) {
    if (key == "IndexSuggerimento") {
        out = std::to_string(g_tipIndex);
    } else if (key == "SuggerimentoStart") {
        out = g_showTipsAtStart;
    } else if (key == "AU") {
        out = g_authorName;
    } else {
        return 0;
    }
    return 1;
}

int SetSetting(std::string_view value, std::string_view key, std::string_view /*section*/) {
    if (key == "IndexSuggerimento") {
        g_tipIndex = DecimalPrefix(value);
    } else if (key == "SuggerimentoStart") {
        g_showTipsAtStart = std::string(value);
    } else if (key == "AU") {
        g_authorName = std::string(value);
    } else {
        return 0;
    }
    return 1;
}

int GetSettingInt(std::string_view section, std::string_view key, std::int32_t& out) {
    std::string text;
    if (!GetSetting(key, section, text)) return 0;
    out = DecimalPrefix(text);
    return 1;
}

int SetSettingInt(std::string_view section, std::string_view key, std::int32_t value) {
    return SetSetting(std::to_string(value), key, section);
}
