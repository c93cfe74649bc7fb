#include "platform/HttpClient.h"
#include "platform/Text.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string HttpResponseHead::header(std::string_view name) const
{
    std::size_t pos = rawHeaders.find('\n');  // skip the status line
    while (pos != std::string::npos && pos + 1 < rawHeaders.size()) {
        const std::size_t start = pos + 1;
        std::size_t end = rawHeaders.find('\n', start);
        std::string_view line(rawHeaders.data() + start,
                              (end == std::string::npos ? rawHeaders.size() : end) - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && platform::equalsNoCase(line.substr(0, colon), name)) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.remove_suffix(1);
            return std::string(value);
        }
        pos = end;
    }
    return {};
}

std::string HttpResponseHead::location() const
{
    // "Location: " at the start of a header line (not inside another
    // header's name or value, such as "X-Location: ").
    static constexpr std::string_view key = "\nLocation: ";
    const std::size_t at = rawHeaders.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    std::size_t end = rawHeaders.find('\n', start);
    if (end == std::string::npos)
        end = rawHeaders.size();
    std::string value = rawHeaders.substr(start, end - start);
    if (!value.empty() && value.back() == '\r')
        value.pop_back();
    return value;
}

std::ptrdiff_t HttpTransfer::read(char* buffer, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const std::ptrdiff_t n = readSome(buffer + got, size - got);
        if (n < 0)
            return got > 0 ? static_cast<std::ptrdiff_t>(got) : -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(got);
}

bool HttpPieceReader::next(std::string& piece, std::size_t maxChars)
{
    piece.clear();
    if (maxChars == 0 || failed_)
        return false;
    for (;;) {
        const std::size_t avail = buffer_.size() - start_;
        const std::size_t lf = buffer_.find('\n', start_);
        if (lf != std::string::npos && lf - start_ < maxChars) {
            piece.assign(buffer_, start_, lf - start_ + 1);
            start_ = lf + 1;
            return true;
        }
        if (avail >= maxChars || (end_ && avail > 0)) {
            const std::size_t n = avail < maxChars ? avail : maxChars;
            piece.assign(buffer_, start_, n);
            start_ += n;
            return true;
        }
        if (end_)
            return false;
        if (start_ > 0) {
            buffer_.erase(0, start_);
            start_ = 0;
        }
        char chunk[16384];
        const std::ptrdiff_t got = transfer_.readSome(chunk, sizeof chunk);
        if (got < 0) {
            failed_ = true;
            end_ = true;
            return false;
        }
        if (got == 0)
            end_ = true;
        else
            buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

HttpResult fetch(HttpClient& client, const HttpRequest& request, const HttpPieceSink& onPiece)
{
    HttpResult result;
    std::unique_ptr<HttpTransfer> t = client.open(request);
    result.head = t->head();
    if (t->error() != HttpError::None) {
        result.error = t->error();
        result.errorText = t->errorText();
        return result;
    }
    char chunk[16384];
    for (;;) {
        const std::ptrdiff_t got = t->readSome(chunk, sizeof chunk);
        if (got < 0) {
            result.error = t->error();
            result.errorText = t->errorText();
            return result;
        }
        if (got == 0)
            return result;
        if (!onPiece(std::string_view(chunk, static_cast<std::size_t>(got)))) {
            result.error = HttpError::Stopped;
            result.errorText = "transfer stopped by the reader";
            return result;
        }
    }
}

HttpResult fetchToString(HttpClient& client, const HttpRequest& request, std::string& body)
{
    body.clear();
    return fetch(client, request, [&body](std::string_view piece) {
        body.append(piece);
        return true;
    });
}

bool splitUrl(std::string_view url, UrlParts& parts)
{
    parts = UrlParts{};
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0)
        return false;
    for (char c : url.substr(0, sep))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    parts.scheme = lowerAscii(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    const std::size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    std::string_view object = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);  // user:password@ is not kept
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            port = after.substr(1);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return false;
    for (char c : host)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    parts.host = std::string(host);
    if (!port.empty()) {
        int p = 0;
        const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
        if (ec != std::errc() || ptr != port.data() + port.size() || p < 1 || p > 65535)
            return false;
        parts.port = p;
    } else if (parts.scheme == "http") {
        parts.port = 80;
    } else if (parts.scheme == "https") {
        parts.port = 443;
    } else if (parts.scheme == "ftp") {
        parts.port = 21;
    }
    if (const std::size_t hash = object.find('#'); hash != std::string_view::npos)
        object = object.substr(0, hash);
    parts.object = object.empty() ? std::string("/") : std::string(object);
    if (parts.object.front() == '?')
        parts.object = "/" + parts.object;
    return true;
}

}  // namespace platform
