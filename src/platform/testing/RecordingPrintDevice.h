#pragma once
// A PrintDevice for tests: records the documents, pages and texts; a call can
// be made to fail at its n-th occurrence. Calls out of order (text outside a
// page, a page outside a document) throw PrintMisuse.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/PrintDevice.h"

namespace platform::testing {

struct PrintMisuse : std::logic_error {
    using std::logic_error::logic_error;
};

struct PrintedText {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const PrintedText&) const = default;
};

struct PrintedPage {
    std::vector<PrintedText> texts;
};

struct PrintedDoc {
    std::string name;
    std::string subject;
    std::vector<PrintedPage> pages;
    bool ended = false;    // endDoc succeeded
    bool aborted = false;
};

enum class PrintCall { StartDoc, StartPage, Text, EndPage, EndDoc };

class RecordingPrintDevice : public PrintDevice {
public:
    using PrintDevice::startDoc;
    bool startDoc(const std::string& name, const std::string& subject) override;
    bool startPage() override;
    bool text(int x, int y, std::string_view text) override;
    bool endPage() override;
    bool endDoc() override;
    void abort() override;

    // The occurrence-th call (1-based, counted from construction or clear())
    // of that kind fails.
    void failAt(PrintCall call, int occurrence);
    void clear();

    const std::vector<PrintedDoc>& docs() const { return docs_; }
    // The last document (throws when none).
    const PrintedDoc& lastDoc() const;
    // Every call in order: "startDoc <name>", "startPage", "text <x> <y> <text>",
    // "endPage", "endDoc", "abort".
    const std::vector<std::string>& log() const { return log_; }

private:
    bool fails(PrintCall call);

    std::vector<PrintedDoc> docs_;
    std::vector<std::string> log_;
    int counts_[5] = {0, 0, 0, 0, 0};
    std::vector<std::pair<PrintCall, int>> failures_;
    bool inDoc_ = false;
    bool inPage_ = false;
};

}  // namespace platform::testing
