#include <gtest/gtest.h>

#include "platform/FileDialogs.h"
#include "platform/Format.h"
#include "platform/Text.h"

using namespace platform;

TEST(Text, Utf8ValidityAndLatin1)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"Attualmente \xC3\xA8 aperta", true},          // è
        {"Attualmente \xE8 aperta", false},              // è in Latin-1
        {"M\xFCnchen", false},                           // ü in Latin-1
        {"\xE2\x82\xAC", true},                          // €
        {"\xE2\x82", false},                             // cut short
        {"\xC0\xAF", false},                             // overlong
        {"\xED\xA0\x80", false},                         // surrogate
        {"\xF4\x90\x80\x80", false},                     // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;

    std::string all;
    for (int i = 1; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    const std::string u = latin1ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(u));
    EXPECT_EQ(utf8ToLatin1(u), all);
    EXPECT_EQ(utf8ToLatin1("\xE2\x82\xAC 1"), "? 1");
    EXPECT_EQ(displayUtf8("M\xFCnchen"), "M\xC3\xBCnchen");
    EXPECT_EQ(displayUtf8("pi\xC3\xB9"), "pi\xC3\xB9");
}

TEST(Text, FormatGivesTheWholeText)
{
    EXPECT_EQ(Format("%s", ""), "");
    EXPECT_EQ(Format("%+.2f / %+d / %.0f%% / %02d:%02d / %lld", 0.5, -3, 12.5f * 4, 7, 5, 1LL << 40),
              "+0.50 / -3 / 50% / 07:05 / 1099511627776");
    // Far longer than any fixed buffer the program ever had: nothing is cut.
    const std::string name(5000, 'x');
    const std::string text = Format("Campionato di %s (%d)", name.c_str(), 42);
    EXPECT_EQ(text, "Campionato di " + name + " (42)");
}

TEST(Text, LocalTimeNowInTheProgramsShapes)
{
    const auto shape = [](std::string text) {  // every digit written as 9
        for (char& c : text) c = (c >= '0' && c <= '9') ? '9' : c;
        return text;
    };
    EXPECT_EQ(shape(FormatLocalTimeNow("(%d/%m/%Y)")), "(99/99/9999)");
    EXPECT_EQ(shape(FormatLocalTimeNow("%d/%m/%Y - %H : %M : %S")), "99/99/9999 - 99 : 99 : 99");
    EXPECT_EQ(shape(FormatLocalTimeNow("%d%m%y")), "999999");
    // A text that does not fit is empty, never a cut or unwritten buffer.
    EXPECT_EQ(FormatLocalTimeNow(std::string(70, 'x').c_str()), "");
}

TEST(FileFilter, ProgramFiltersBecomeQtFilters)
{
    struct Case {
        std::string filter;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"File di Quote (*.QUO)|*.QUO||", {"File di Quote (*.QUO *.quo)"}},
        {"File di Rendimento (*.REN)|*.REN||", {"File di Rendimento (*.REN *.ren)"}},
        {"File di Testo (*.txt)|*.txt||", {"File di Testo (*.txt *.TXT)"}},
        {"Pagine|*.htm;*.html|Tutti i file (*.*)|*.*||", {"Pagine (*.htm *.HTM *.html *.HTML)", "Tutti i file (*.*)"}},
        {"", {}},
        {"Solo descrizione||", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter;
    const auto parsed = parseFileFilter("A|*.a; *.b||ignored|*.c");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].patterns, (std::vector<std::string>{"*.a", "*.b"}));
}
