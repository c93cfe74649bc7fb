#pragma once
// Text encodings at the edge of the program.
//
// The program's own texts are UTF-8; the names read from the league files are
// single-byte Latin-1. A text handed to the user interface (message, progress,
// printout) is taken as UTF-8 when it is valid UTF-8, else as Latin-1.

#include <string>
#include <string_view>

namespace platform {

bool isValidUtf8(std::string_view text);
std::string latin1ToUtf8(std::string_view text);
// Characters outside Latin-1 become '?'. Invalid UTF-8 is returned unchanged.
std::string utf8ToLatin1(std::string_view text);
// UTF-8 form of a display text (see above).
std::string displayUtf8(std::string_view text);
// Equal but for the case of ASCII letters (header names, file suffixes).
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
