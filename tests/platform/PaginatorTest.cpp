#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Paginator.h"
#include "platform/testing/RecordingPrintDevice.h"

using namespace platform;
using namespace platform::testing;

namespace {

std::string Cont(int y) { return "text 0 " + std::to_string(y) + " " + std::string(kContinuationText); }
std::string At(int y, const std::string& t) { return "text 0 " + std::to_string(y) + " " + t; }

struct Step {
    int step;
    std::string text;
    int continuationOffset = 0;
};

struct Case {
    const char* name;
    PageRules rules;
    int startY;
    std::vector<Step> lines;
    std::vector<std::pair<PrintCall, int>> failures;
    std::string lineResults;  // 'T'/'F' per line
    bool started;
    bool finished;
    std::vector<std::string> log;
};

}  // namespace

TEST(Paginator, LineRuleAndFailures)
{
    const std::string doc = "startDoc Doc";
    const Case cases[] = {
        {"a line exactly at 2820 stays on the page", {}, 2760, {{60, "a"}}, {}, "T", true, true,
         {doc, "startPage", At(2820, "a"), "endPage", "endDoc"}},
        {"a line past 2820 goes to the top of a new page", {}, 2820, {{60, "a"}}, {}, "T", true, true,
         {doc, "startPage", Cont(2880), "endPage", "startPage", At(0, "a"), "endPage", "endDoc"}},
        {"a gap step breaks where a line step would not", {}, 2700, {{60, "a"}, {120, "b"}}, {}, "TT",
         true, true,
         {doc, "startPage", At(2760, "a"), Cont(2880), "endPage", "startPage", At(0, "b"), "endPage",
          "endDoc"}},
        {"continuation 60 below the line's place", {}, 2820, {{60, "a", 60}}, {}, "T", true, true,
         {doc, "startPage", Cont(2940), "endPage", "startPage", At(0, "a"), "endPage", "endDoc"}},
        {"several pages, headers not repeated", {120, 0}, 0,
         {{60, "1"}, {60, "2"}, {60, "3"}, {60, "4"}, {60, "5"}, {60, "6"}, {60, "7"}}, {}, "TTTTTTT",
         true, true,
         {doc, "startPage", At(60, "1"), At(120, "2"), Cont(180), "endPage", "startPage", At(0, "3"),
          At(60, "4"), At(120, "5"), Cont(180), "endPage", "startPage", At(0, "6"), At(60, "7"),
          "endPage", "endDoc"}},
        {"a new page starting lower", {1919, 120}, 1860, {{60, "a"}, {60, "b"}}, {}, "TT", true, true,
         {doc, "startPage", Cont(1920), "endPage", "startPage", At(120, "a"), At(180, "b"), "endPage",
          "endDoc"}},
        {"page end refused mid-way: aborted, nothing more", {120, 0}, 60, {{60, "a"}, {60, "b"}, {60, "c"}},
         {{PrintCall::EndPage, 1}}, "TFF", true, false,
         {doc, "startPage", At(120, "a"), Cont(180), "endPage", "abort"}},
        {"new page refused mid-way: aborted", {}, 2820, {{60, "a"}, {60, "b"}}, {{PrintCall::StartPage, 2}},
         "FF", true, false, {doc, "startPage", Cont(2880), "endPage", "startPage", "abort"}},
        {"document refused: nothing printed, no abort", {}, 0, {{60, "a"}}, {{PrintCall::StartDoc, 1}}, "F",
         false, false, {doc}},
        {"first page refused: aborted", {}, 0, {{60, "a"}}, {{PrintCall::StartPage, 1}}, "F", false, false,
         {doc, "startPage", "abort"}},
        {"last page end refused: aborted, not printed", {}, 0, {{60, "a"}}, {{PrintCall::EndPage, 1}}, "T",
         true, false, {doc, "startPage", At(60, "a"), "endPage", "abort"}},
        {"document end refused: not printed", {}, 0, {{60, "a"}}, {{PrintCall::EndDoc, 1}}, "T", true, false,
         {doc, "startPage", At(60, "a"), "endPage", "endDoc"}},
        {"a refused text does not stop the document", {}, 0, {{60, "a"}, {60, "b"}}, {{PrintCall::Text, 1}},
         "TT", true, true, {doc, "startPage", At(60, "a"), At(120, "b"), "endPage", "endDoc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrintDevice device;
        for (const auto& [call, n] : c.failures)
            device.failAt(call, n);
        Paginator page(device, c.rules);
        EXPECT_EQ(page.Start("Doc"), c.started);
        page.SetY(c.startY);
        std::string results;
        for (const Step& s : c.lines)
            results += page.Line(s.step, 0, s.text, s.continuationOffset) ? 'T' : 'F';
        EXPECT_EQ(results, c.lineResults);
        EXPECT_EQ(page.Finish(), c.finished);
        EXPECT_FALSE(page.printing());
        EXPECT_EQ(page.failed(), !c.finished);
        EXPECT_EQ(device.log(), c.log);
        // Nothing reaches the device once the document is over.
        EXPECT_FALSE(page.Line(60, 0, "late"));
        EXPECT_FALSE(page.Text(0, 0, "late"));
        EXPECT_FALSE(page.Finish());
        EXPECT_EQ(device.log(), c.log);
    }
}

TEST(Paginator, FixedPlacesBreakAndPageCount)
{
    RecordingPrintDevice device;
    Paginator page(device);
    EXPECT_EQ(page.page(), 0);
    ASSERT_TRUE(page.Start("Doc"));
    EXPECT_EQ(page.page(), 1);
    EXPECT_TRUE(page.Text(500, 3000, "fixed"));  // no page rule on fixed places
    EXPECT_EQ(page.y(), 0);
    page.SetY(2821);
    EXPECT_TRUE(page.Break());
    EXPECT_EQ(page.page(), 2);
    EXPECT_EQ(page.y(), 0);
    EXPECT_TRUE(page.Break());  // y 0: no break
    EXPECT_TRUE(page.Advance(120));
    EXPECT_EQ(page.y(), 120);
    EXPECT_EQ(page.page(), 2);
    ASSERT_TRUE(page.Finish());
    const PrintedDoc& d = device.lastDoc();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].texts.back(), (PrintedText{0, 2821, std::string(kContinuationText)}));
    EXPECT_TRUE(d.pages[1].texts.empty());
    EXPECT_TRUE(d.ended);
}

TEST(Paginator, StoppedPrintoutAbortsItsDocument)
{
    RecordingPrintDevice device;
    {
        Paginator page(device);
        ASSERT_TRUE(page.Start("Doc"));
        page.Line(60, 0, "a");
    }
    EXPECT_TRUE(device.lastDoc().aborted);
    EXPECT_EQ(device.log().back(), "abort");

    RecordingPrintDevice explicitAbort;
    {
        Paginator page(explicitAbort);
        ASSERT_TRUE(page.Start("Doc"));
        page.Abort();
        EXPECT_TRUE(page.failed());
        EXPECT_FALSE(page.Line(60, 0, "a"));
    }
    EXPECT_EQ(explicitAbort.log(), (std::vector<std::string>{"startDoc Doc", "startPage", "abort"}));
}

TEST(Paginator, ContinuedPagesRepeatTheHeader)
{
    RecordingPrintDevice device;
    Paginator page(device, PageRules{180, 0});
    ASSERT_TRUE(page.Start("Doc", "Serie A"));
    page.Text(0, 0, "Titolo");
    page.Text(0, 40, "Squadre");
    page.RepeatHeader({{0, 0, "Titolo"}, {0, 40, "Squadre"}}, 120);
    page.SetY(60);
    for (const char* t : {"1", "2", "3", "4", "5"})
        ASSERT_TRUE(page.Line(60, 0, t));
    ASSERT_TRUE(page.Finish());
    EXPECT_EQ(device.lastDoc().subject, "Serie A");
    EXPECT_EQ(device.log(),
              (std::vector<std::string>{"startDoc Doc", "startPage", At(0, "Titolo"), At(40, "Squadre"),
                                        At(120, "1"), At(180, "2"), Cont(240), "endPage", "startPage",
                                        At(0, "Titolo"), At(40, "Squadre"), At(120, "3"), At(180, "4"),
                                        Cont(240), "endPage", "startPage", At(0, "Titolo"), At(40, "Squadre"),
                                        At(120, "5"), "endPage", "endDoc"}));
}
