#pragma once
// The small settings files: "Cfg2.PNV" (five text lines of support data) and "Pos.PNV" (the
// main window's placement), and the named settings store over the support values.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class ArchiveStream;

inline constexpr const char* kSupportFileName = "Cfg2.PNV";
inline constexpr const char* kPlacementFileName = "Pos.PNV";
// "Pos.PNV" is one placement record. "Cfg2.PNV" holds four short values and the author name;
// a longer file is treated as a missing one (it is optional).
inline constexpr std::uintmax_t kPlacementFileBytes = 44;
inline constexpr std::uintmax_t kMaxSupportFileBytes = 64 * 1024;

// The main window's placement, in the field order of "Pos.PNV" (44 bytes).
struct WindowPlacement {
    std::int32_t length = 44;
    std::int32_t flags = 0;
    std::int32_t showCmd = 0;
    std::int32_t minX = 0, minY = 0;
    std::int32_t maxX = 0, maxY = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    void Serialize(ArchiveStream& ar);
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// "Cfg2.PNV" text from the support globals, and back. Reading a text with missing lines gives
// empty texts (and 0 for the numbers) for them.
std::string WriteSupportText();
void ReadSupportText(std::string_view text);

// Reads "Cfg2.PNV" from the folder into the support globals; a missing (or too long) file
// leaves the defaults.
void LoadSupportFile(const std::filesystem::path& folder);
// Writes it; false when it cannot be written (the previous file then stays).
bool SaveSupportFile(const std::filesystem::path& folder);

// Reads "Pos.PNV" into g_windowPlacement; false (and the placement unchanged) when the file is
// missing, short, longer than one record or holds an implausible length field.
bool LoadPlacementFile(const std::filesystem::path& folder);
bool SavePlacementFile(const std::filesystem::path& folder);

// Named settings: "IndexSuggerimento" (tip index), "SuggerimentoStart" (show tips, "SI"/"NO"),
// "AU" (author name). Keys compare exactly; the section word is not used. 1 when the key is
// known, else 0.
int GetSetting(std::string_view key, std::string_view section, std::string& out);
int SetSetting(std::string_view value, std::string_view key, std::string_view section);
int GetSettingInt(std::string_view section, std::string_view key, std::int32_t& out);
int SetSettingInt(std::string_view section, std::string_view key, std::int32_t value);

// Decimal value of the leading digits of a text, as the support file reads its numbers
// (optional blanks and sign, then digits; anything else gives 0).
std::int32_t DecimalPrefix(std::string_view text);
