#include "platform/testing/RecordingPrintDevice.h"

namespace platform::testing {

bool RecordingPrintDevice::fails(PrintCall call)
{
    const int n = ++counts_[static_cast<int>(call)];
    for (const auto& [c, k] : failures_)
        if (c == call && k == n)
            return true;
    return false;
}

bool RecordingPrintDevice::startDoc(const std::string& name, const std::string& subject)
{
    if (inDoc_)
        throw PrintMisuse("startDoc inside a document");
    log_.push_back("startDoc " + name);
    if (fails(PrintCall::StartDoc))
        return false;
    docs_.push_back(PrintedDoc{name, subject, {}, false, false});
    inDoc_ = true;
    return true;
}

bool RecordingPrintDevice::startPage()
{
    if (!inDoc_ || inPage_)
        throw PrintMisuse(inDoc_ ? "startPage inside a page" : "startPage outside a document");
    log_.push_back("startPage");
    if (fails(PrintCall::StartPage))
        return false;
    docs_.back().pages.emplace_back();
    inPage_ = true;
    return true;
}

bool RecordingPrintDevice::text(int x, int y, std::string_view text)
{
    if (!inPage_)
        throw PrintMisuse("text outside a page: " + std::string(text));
    log_.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
    if (fails(PrintCall::Text))
        return false;
    docs_.back().pages.back().texts.push_back(PrintedText{x, y, std::string(text)});
    return true;
}

bool RecordingPrintDevice::endPage()
{
    if (!inPage_)
        throw PrintMisuse("endPage outside a page");
    log_.push_back("endPage");
    inPage_ = false;
    return !fails(PrintCall::EndPage);
}

bool RecordingPrintDevice::endDoc()
{
    if (!inDoc_ || inPage_)
        throw PrintMisuse(inDoc_ ? "endDoc inside a page" : "endDoc outside a document");
    log_.push_back("endDoc");
    inDoc_ = false;
    if (fails(PrintCall::EndDoc))
        return false;
    docs_.back().ended = true;
    return true;
}

void RecordingPrintDevice::abort()
{
    log_.push_back("abort");
    if (inDoc_)
        docs_.back().aborted = true;
    inDoc_ = false;
    inPage_ = false;
}

void RecordingPrintDevice::failAt(PrintCall call, int occurrence)
{
    failures_.emplace_back(call, occurrence);
}

void RecordingPrintDevice::clear()
{
    docs_.clear();
    log_.clear();
    failures_.clear();
    for (int& c : counts_)
        c = 0;
    inDoc_ = inPage_ = false;
}

const PrintedDoc& RecordingPrintDevice::lastDoc() const
{
    if (docs_.empty())
        throw PrintMisuse("nothing was printed");
    return docs_.back();
}

}  // namespace platform::testing
