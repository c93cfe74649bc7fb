#pragma once
// The Internet settings file: the addresses of the maker's data server and of SNAI's web host,
// and the file of trusted authorities for the secure requests. A small text file of the
// program's folder, one "key=value" a line:
//
//     # Pronova - impostazioni Internet
//     ServerDati=dati.example.it:8080
//     ServerSnai=
//     FileCertificati=
//
// Every key at most once, no other key; '#' lines and empty lines are skipped; "\r\n" is
// tolerated. A missing file or key is an empty setting. The file is bounded and every value is
// checked; a damaged file is refused whole. It is written whole, through a temporary file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "net/PageFetch.h"

namespace net {

inline constexpr const char* kNetSettingsFileName = "Internet.cfg";
inline constexpr const char* kMakerServerKey = "ServerDati";
inline constexpr const char* kSnaiServerKey = "ServerSnai";
inline constexpr const char* kCaFileKey = "FileCertificati";

inline constexpr std::size_t kMaxNetSettingsFileBytes = 16 * 1024;
inline constexpr std::size_t kMaxServerAddressLength = 255;
inline constexpr std::size_t kMaxCaFileLength = 1024;

// A server address as the user writes it: host[:port], optionally after "http://", with
// nothing else (no path, no blanks, no control characters), at most kMaxServerAddressLength
// characters; the host is letters, digits, '.', '-' and '_', the port 1 to 65535. Empty is
// allowed (not set). `normalized` gets the address without a trailing '/'. False with an
// Italian `error` naming `what` ("del server dei dati") otherwise.
bool CheckServerAddress(std::string_view text, std::string_view what, std::string& normalized, std::string& error);
// The name of a CA file: at most kMaxCaFileLength characters, no control characters, an
// absolute path; empty is allowed (the system's authorities).
bool CheckCaFileName(std::string_view text, std::string& error);
// The CA file itself: a regular file that can be read (a FIFO or a device there would block
// every secure request). Empty is allowed. Looked at without blocking.
bool CheckCaFile(const std::string& name, std::string& error);
// The three settings checked together (the first fault found is reported).
bool CheckNetSettings(const NetSettings& settings, NetSettings& normalized, std::string& error);

// Reads a settings text; false with an Italian `error` (and `out` untouched) when the text is
// damaged.
bool ParseNetSettingsText(std::string_view text, NetSettings& out, std::string& error);
// The text of the file.
std::string NetSettingsText(const NetSettings& settings);

enum class NetSettingsLoad { Missing, Loaded, CaFileRefused, Damaged };
// Reads the file: Missing (out untouched) when it does not exist, Damaged with an Italian
// `error` (out untouched) when it cannot be read or is damaged. CaFileRefused: the settings are
// read but the CA file they name fails CheckCaFile; `out` gets them without it (the system's
// authorities) and `error` says so.
NetSettingsLoad LoadNetSettingsFile(const std::filesystem::path& file, NetSettings& out, std::string& error);
// Writes the file atomically; false when it cannot be written.
bool SaveNetSettingsFile(const std::filesystem::path& file, const NetSettings& settings);

}  // namespace net
