#include "net/HtmlText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace net {

void StripHtmlTags(std::string& piece, bool& insideTag)
{
    std::size_t w = 0;
    for (std::size_t r = 0; r < piece.size(); ++r) {
        const unsigned char c = static_cast<unsigned char>(piece[r]);
        if (!insideTag) {
            if (c == '<')
                insideTag = true;
            else if (c < 0x80)
                piece[w++] = static_cast<char>(c);
        } else if (c == '>') {
            insideTag = false;
            piece[w++] = ' ';
        }
    }
    piece.resize(w);
}

std::string ReplaceDashes(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '-')
            out += " + ";
        else
            out += c;
    }
    return out;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

TokenReader::TokenReader(std::string_view text, bool lowerCase) : text_(text), lower_(lowerCase)
{
    lookahead_ = ReadToken();
}

std::string TokenReader::ReadToken()
{
    while (pos_ < text_.size() && IsTokenSpace(text_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsTokenSpace(text_[pos_])) ++pos_;
    std::string_view tok = text_.substr(start, pos_ - start);
    if (tok.size() > kMaxTokenLength) tok = tok.substr(0, kMaxTokenLength);
    return lower_ ? LowerAscii(tok) : std::string(tok);
}

bool TokenReader::Advance()
{
    if (hasPending_) {
        current_ = std::move(pending_);
        pending_.clear();
        hasPending_ = false;
    } else {
        current_ = std::move(lookahead_);
        lookahead_ = ReadToken();
    }
    return !current_.empty();
}

void TokenReader::ConsumeLookahead()
{
    lookahead_ = ReadToken();
}

void TokenReader::SetNextCurrent(std::string text)
{
    pending_ = std::move(text);
    hasPending_ = true;
    lookahead_ = ReadToken();
}

bool ContainsAny(std::string_view token, const std::vector<std::string>& texts)
{
    for (const auto& t : texts)
        if (!t.empty() && token.find(t) != std::string_view::npos) return true;
    return false;
}

double DecimalValue(std::string_view token)
{
    std::size_t i = 0;
    while (i < token.size() && IsTokenSpace(token[i])) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    // Only digits and a point may start the number (no "inf", "nan" or hexadecimal forms).
    if (i >= token.size() || !((token[i] >= '0' && token[i] <= '9') || token[i] == '.')) return 0.0;
    double value = 0.0;
    const auto res = std::from_chars(token.data() + i, token.data() + token.size(), value,
                                     std::chars_format::fixed | std::chars_format::scientific);
    if (res.ec != std::errc()) return 0.0;
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0.0;
    return negative ? -value : value;
}

bool ParseLeadingInt(std::string_view text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && IsTokenSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        value = 0;
        return false;
    }
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > (1LL << 32)) v = 1LL << 32;  // clamped below; keeps the loop in range
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
    value = static_cast<int>(v);
    return true;
}

int LeadingInt(std::string_view text)
{
    int v = 0;
    ParseLeadingInt(text, v);
    return v;
}

}  // namespace net
