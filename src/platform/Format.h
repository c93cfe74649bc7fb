#pragma once
// printf-style formatting into a std::string.
//
// The whole text is returned, however long: there is no buffer to size and
// nothing is cut. The format follows std::printf (a float argument is passed
// as a double, as with printf).

#include <cstdarg>
#include <string>

namespace platform {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
std::string FormatV(const char* format, std::va_list args);

// The system's local time now, written with std::strftime's `format` (a short fixed format: the
// text is at most 63 characters).
std::string FormatLocalTimeNow(const char* format);

}  // namespace platform
