#pragma once
// Page text for the page readers: the tag stripper, the dash replacement, the token reader
// with its lookahead, and the number conversions the readers apply to tokens.
//
// Pages are outside input: every routine here is bounded by the size of the text it gets and
// keeps no state between pages.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// Longest token a reader looks at; the rest of a longer run of characters is skipped.
inline constexpr std::size_t kMaxTokenLength = 4096;

// Removes the HTML markup from one piece of page text in place. Outside a tag '<' opens a tag
// and is dropped, a byte of 0x80 or above is dropped, any other byte is kept; inside a tag '>'
// closes it and becomes one blank, any other byte is dropped. Character entities stay.
// `insideTag` carries the state from one piece of a page to the next.
void StripHtmlTags(std::string& piece, bool& insideTag);

// The stripper of one page: its inside-tag state starts outside a tag, so an unclosed '<' on
// one page never reaches the next one.
class HtmlTagStripper {
public:
    void Strip(std::string& piece) { StripHtmlTags(piece, insideTag_); }
    bool InsideTag() const { return insideTag_; }

private:
    bool insideTag_ = false;
};

// Every '-' becomes " + ", so that "Milan-Inter" gives the tokens "milan", "+", "inter" and
// a missing odds value shown as '-' becomes the token "+".
std::string ReplaceDashes(std::string_view text);

// Lower case of the C library in the "C" locale (ASCII letters only).
std::string LowerAscii(std::string_view text);

// White space as the "%s" conversion skips it: blank, \t, \n, \v, \f, \r.
inline bool IsTokenSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Visits the tokens of a text from its start, keeping the current token and the next one
// (the lookahead). With lowerCase both are lower-cased before they are looked at.
class TokenReader {
public:
    explicit TokenReader(std::string_view text, bool lowerCase = true);
    // Moves to the next token; false at the end of the text (the current token is then empty).
    bool Advance();
    const std::string& Current() const { return current_; }
    const std::string& Lookahead() const { return lookahead_; }
    // The lookahead is used up: the token after it becomes the lookahead, and so the next
    // current token.
    void ConsumeLookahead();
    // The next current token is `text` instead of the lookahead, which is used up (the token
    // after it becomes the lookahead).
    void SetNextCurrent(std::string text);

private:
    std::string ReadToken();

    std::string_view text_;
    std::size_t pos_ = 0;
    bool lower_;
    std::string current_;
    std::string lookahead_;
    std::string pending_;
    bool hasPending_ = false;
};

// True when the token contains one of the texts (empty texts never match).
bool ContainsAny(std::string_view token, const std::vector<std::string>& texts);

// The decimal value at the start of a token, as the C library's decimal conversion reads it
// (optional sign, digits, point, exponent); 0 when the token does not start with a number or
// the value is not finite as a 32-bit float.
double DecimalValue(std::string_view token);

// The integer value of the leading decimal digits (after blanks and an optional sign), as
// atoi reads it; 0 when there are none. Values beyond the 32-bit range are clamped to it.
int LeadingInt(std::string_view text);
// Like LeadingInt, but false when the text does not start with a number.
bool ParseLeadingInt(std::string_view text, int& value);

}  // namespace net
