#pragma once
// Printing at fixed device units.
//
// The printouts place every line at a fixed (x, y) in units of 1/300 inch from
// the top-left corner of the printable area, y growing downwards, the text
// cell's top at y, in the printer's default font. One document at a time:
// startDoc, then startPage / text ... / endPage per page, then endDoc; abort
// drops the document.

#include <string>
#include <string_view>

namespace platform {

inline constexpr int kPrintUnitsPerInch = 300;

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // False when no document can be started (the printout is then dropped). `subject` is
    // what the printout is about (a league's name), or empty; a document kept as a file is
    // named after its name and its subject.
    virtual bool startDoc(const std::string& name, const std::string& subject) = 0;
    bool startDoc(const std::string& name) { return startDoc(name, std::string()); }
    virtual bool startPage() = 0;
    // Text is UTF-8, or Latin-1 when it is not valid UTF-8 (see Text.h).
    virtual bool text(int x, int y, std::string_view text) = 0;
    virtual bool endPage() = 0;
    virtual bool endDoc() = 0;
    virtual void abort() = 0;
};

}  // namespace platform
