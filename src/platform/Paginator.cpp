#include "platform/Paginator.h"

#include <utility>

namespace platform {

Paginator::Paginator(PrintDevice& device, PageRules rules) : device_(device), rules_(rules) {}

Paginator::~Paginator()
{
    if (state_ == State::Printing)
        device_.abort();
}

bool Paginator::Start(const std::string& docName, const std::string& subject)
{
    if (state_ != State::Idle)
        return false;
    if (!device_.startDoc(docName, subject)) {
        state_ = State::Failed;
        return false;
    }
    if (!device_.startPage()) {
        device_.abort();
        state_ = State::Failed;
        return false;
    }
    state_ = State::Printing;
    page_ = 1;
    y_ = 0;
    return true;
}

bool Paginator::Text(int x, int y, std::string_view text)
{
    if (state_ != State::Printing)
        return false;
    return device_.text(x, y, text);
}

bool Paginator::NewPage(int continuationOffset)
{
    device_.text(0, y_ + continuationOffset, kContinuationText);
    if (!device_.endPage() || !device_.startPage()) {
        Abort();
        return false;
    }
    ++page_;
    y_ = rules_.topY;
    for (const PageText& t : header_)
        device_.text(t.x, t.y, t.text);
    return true;
}

void Paginator::RepeatHeader(std::vector<PageText> lines, int firstLineY)
{
    header_ = std::move(lines);
    rules_.topY = firstLineY;
}

bool Paginator::Advance(int step, int continuationOffset)
{
    if (state_ != State::Printing)
        return false;
    y_ += step;
    if (y_ > rules_.lastLineY)
        return NewPage(continuationOffset);
    return true;
}

bool Paginator::Line(int step, int x, std::string_view text, int continuationOffset)
{
    if (!Advance(step, continuationOffset))
        return false;
    device_.text(x, y_, text);
    return true;
}

bool Paginator::Finish()
{
    if (state_ != State::Printing)
        return false;
    if (!device_.endPage()) {
        Abort();
        return false;
    }
    // A document that cannot be ended is closed by the device all the same;
    // it is reported as not printed.
    const bool ended = device_.endDoc();
    state_ = ended ? State::Finished : State::Failed;
    return ended;
}

void Paginator::Abort()
{
    if (state_ == State::Printing)
        device_.abort();
    state_ = State::Failed;
}

}  // namespace platform
