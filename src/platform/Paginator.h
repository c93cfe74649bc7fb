#pragma once
// The page rules every printout follows, on a PrintDevice.
//
// A printout starts its document (Start), prints its fixed header lines at
// their places (Text), then its running lines, each placed by the line rule
// (Line): y advances by the line's step (60, or 120 where a gap precedes the
// line); when the new y exceeds the last line y (2820), "(Continua...)" goes
// on the page being left, the page is ended, a new one is started and the line
// is printed at the top of the new page (y = 0). A printout whose header is to
// be repeated names it (RepeatHeader): every continued page then starts with
// those lines and its first line goes below them. At the end, Finish ends the
// last page and the document.
//
// Failure: a document that cannot be started is dropped (nothing printed, no
// abort, Start returns false). When a page cannot be started or ended, the
// document is aborted and every later call does nothing and returns false,
// Finish included; so a printout can stop at the first false, or print on
// and look at Finish alone. Nothing is ever reported as printed that was not.
//
// Use:
//   platform::Paginator page(device);
//   if (!page.Start("Pronova 2004 - Stampa ...")) return false;
//   page.Text(0, 0, title);                 // fixed places of the header
//   page.RepeatHeader({{0, 0, title}}, 120);  // on every continued page, lines from y 120
//   page.SetY(880);                         // y of the line above the first running line
//   for (...) if (!page.Line(60, 0, text)) return false;
//   return page.Finish();
//
// Variants of the rules seen in the printouts, through PageRules and the
// per-line continuation offset:
//   - "(Continua...)" where the line would have stood: offset 0 (the default);
//     60 units below it: Line(step, x, text, 60).
//   - a block that breaks only before it starts, at y >= 1920, going on at
//     y = 120 (coupon listings): PageRules{1919, 120}, then Break() before
//     each block and Text at y() for its lines.

#include <string>
#include <string_view>
#include <vector>

#include "platform/PrintDevice.h"

namespace platform {

// "(Continua...)" with its 30 leading blanks, at x = 0.
inline constexpr std::string_view kContinuationText = "                              (Continua...)";

// A text at a fixed place of a page.
struct PageText {
    int x = 0;
    int y = 0;
    std::string text;
};

struct PageRules {
    int lastLineY = 2820;  // a line whose y exceeds this goes to the next page
    int topY = 0;          // y of the first line on a continued page
};

class Paginator {
public:
    explicit Paginator(PrintDevice& device, PageRules rules = {});
    Paginator(const Paginator&) = delete;
    Paginator& operator=(const Paginator&) = delete;
    // A document still open when the paginator goes (a printout that stopped
    // without Finish) is aborted.
    ~Paginator();

    // Starts the document (with its subject, see PrintDevice::startDoc) and its
    // first page; y is set to 0. False when the
    // document cannot be started (dropped, nothing else called on the device)
    // or its first page cannot be started (the document is aborted).
    bool Start(const std::string& docName, const std::string& subject = {});

    // Prints at a fixed place of the current page, without any page rule and
    // without moving y. False when not printing (not started, aborted,
    // finished) or when the device refuses the text; a refused text does not
    // stop the document.
    bool Text(int x, int y, std::string_view text);

    // The header of the continued pages: `lines` are printed at the top of each
    // page after the first, and the line that broke the page goes at `firstLineY`
    // (in place of the rules' topY).
    void RepeatHeader(std::vector<PageText> lines, int firstLineY);

    // The line rule: y += step; when y > lastLineY: "(Continua...)" at
    // (0, y + continuationOffset), a new page with its header, y = topY; then the text at
    // (x, y). False when the page break failed (the document is aborted and
    // the text is not printed) or when not printing; a text the device
    // refuses does not stop the document, as for Text.
    bool Line(int step, int x, std::string_view text, int continuationOffset = 0);

    // The rule without a line: y += step and the page break when y exceeds
    // lastLineY; the caller then prints at y(). False as for Line.
    bool Advance(int step, int continuationOffset = 0);
    // Breaks the page when the current y already exceeds lastLineY.
    bool Break(int continuationOffset = 0) { return Advance(0, continuationOffset); }

    // Ends the last page and the document. When ending the page fails the
    // document is aborted. True only when the whole document was printed.
    bool Finish();

    // Drops the document (the device's abort); later calls return false.
    void Abort();

    int y() const { return y_; }
    void SetY(int y) { y_ = y; }
    int page() const { return page_; }  // 1 for the first page, 0 before Start
    bool printing() const { return state_ == State::Printing; }
    // True once the document was aborted or its start refused.
    bool failed() const { return state_ == State::Failed; }

private:
    enum class State { Idle, Printing, Finished, Failed };

    bool NewPage(int continuationOffset);

    PrintDevice& device_;
    PageRules rules_;
    std::vector<PageText> header_;
    State state_ = State::Idle;
    int y_ = 0;
    int page_ = 0;
};

}  // namespace platform
