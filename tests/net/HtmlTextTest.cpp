// The tag stripper, the dash replacement, the token reader and the token numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HtmlText.h"

using namespace net;

TEST(StripHtmlTags, Cases)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"<b>Milan</b> 1.50", " Milan  1.50"},
        {"Citt\xE0 di Castello", "Citt di Castello"},  // bytes of 0x80 and above are dropped
        {"a &amp; b", "a &amp; b"},                     // entities stay
        {"<a href=\"x>y\">z", " y\">z"},                // the first '>' closes the tag
        {"", ""},
        {"<<>>", " >"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        bool inside = false;
        StripHtmlTags(s, inside);
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_FALSE(inside) << c.in;
    }
}

TEST(StripHtmlTags, TagAcrossPiecesAndPages)
{
    HtmlTagStripper page1;
    std::string a = "Milan <span class=", b = "\"x\">Inter";
    page1.Strip(a);
    page1.Strip(b);
    EXPECT_EQ(a, "Milan ");
    EXPECT_EQ(b, " Inter");

    // An unclosed '<' at the end of one page does not eat the start of the next page.
    HtmlTagStripper page2;
    std::string c = "Roma <unclosed";
    page2.Strip(c);
    EXPECT_TRUE(page2.InsideTag());
    HtmlTagStripper page3;
    std::string d = "Lazio 2.10";
    page3.Strip(d);
    EXPECT_EQ(d, "Lazio 2.10");
}

TEST(TokenReader, DashesLowerCaseAndLookahead)
{
    const std::string text = ReplaceDashes("Milan-Inter\t2.10\r\n-  X");
    TokenReader r(text);
    std::vector<std::pair<std::string, std::string>> seen;
    while (r.Advance()) seen.emplace_back(r.Current(), r.Lookahead());
    const std::vector<std::pair<std::string, std::string>> want = {
        {"milan", "+"}, {"+", "inter"}, {"inter", "2.10"}, {"2.10", "+"}, {"+", "x"}, {"x", ""}};
    EXPECT_EQ(seen, want);
}

TEST(TokenReader, ConsumeAndReplaceTheNextToken)
{
    TokenReader r("a b c d e");
    ASSERT_TRUE(r.Advance());
    r.ConsumeLookahead();  // "b" used up
    ASSERT_TRUE(r.Advance());
    EXPECT_EQ(r.Current(), "c");
    r.SetNextCurrent("c d");  // "d" used up, "e" is the lookahead
    EXPECT_EQ(r.Lookahead(), "e");
    ASSERT_TRUE(r.Advance());
    EXPECT_EQ(r.Current(), "c d");
    EXPECT_EQ(r.Lookahead(), "e");
    ASSERT_TRUE(r.Advance());
    EXPECT_EQ(r.Current(), "e");
    EXPECT_FALSE(r.Advance());
    EXPECT_FALSE(r.Advance());
}

TEST(TokenReader, LongTokenIsCut)
{
    const std::string text = std::string(kMaxTokenLength + 10, 'A') + " b";
    TokenReader r(text);
    ASSERT_TRUE(r.Advance());
    EXPECT_EQ(r.Current(), std::string(kMaxTokenLength, 'a'));
    ASSERT_TRUE(r.Advance());
    EXPECT_EQ(r.Current(), "b");
}

TEST(TokenNumbers, DecimalValueAndLeadingInt)
{
    struct D {
        const char* in;
        double v;
    } ds[] = {{"2.10", 2.10}, {"1,50", 1.0}, {"+", 0.0}, {"x", 0.0}, {".5", 0.5}, {"3.5)", 3.5},
              {"inf", 0.0},   {"nan", 0.0},  {"1e400", 0.0}, {"-2", -2.0}, {"", 0.0}, {"0x10", 0.0}};
    for (const auto& d : ds) EXPECT_DOUBLE_EQ(DecimalValue(d.in), d.v) << d.in;

    struct I {
        const char* in;
        int v;
        bool ok;
    } is[] = {{"12", 12, true},          {"  -7x", -7, true}, {"x1", 0, false},
              {"", 0, false},            {"+3", 3, true},     {"99999999999999", 2147483647, true},
              {"-99999999999999", -2147483647 - 1, true}};
    for (const auto& c : is) {
        int v = 123;
        EXPECT_EQ(ParseLeadingInt(c.in, v), c.ok) << c.in;
        EXPECT_EQ(v, c.v) << c.in;
    }
}
