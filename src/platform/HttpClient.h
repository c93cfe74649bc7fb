#pragma once
// HTTP client for the Internet transfers (worker threads).
//
// One request per transfer, over HTTP/1.1. Redirections are never followed:
// the caller reads the status and the raw "Location: " header and decides.
// The proxy comes from the environment (http_proxy, https_proxy, no_proxy).
// Secure connections verify the server's certificate against the system's
// trusted authorities (or the given CA file); verification cannot be turned
// off.
//
// Two ways to read a body: pull (open() a transfer, read() it in pieces, as
// the page readers do line by line), or push (fetch() with a callback that gets
// every piece and may stop the transfer).

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;                   // "http://host[:port]/path" or "https://..."
    std::string method = "GET";        // "GET" or "POST"
    // Added header lines, "Name: value" each (no line ends). A header already
    // in the list replaces the client's own one of the same name.
    std::vector<std::string> headers;
    std::string body;                  // sent with POST
    long connectTimeoutMs = 30000;
    // The transfer fails when no byte arrives for this long (0: never).
    long stallTimeoutMs = 60000;
    // The whole transfer, from the request to the body's last byte, fails (TooLong) when it
    // lasts longer (0: no limit).
    long totalTimeoutMs = 0;
    // The transfer fails (TooSlow) when a span of rateWindowMs, counted from the response's
    // first byte, brings fewer than minBytesPerSecond bytes a second (0: no minimum).
    long minBytesPerSecond = 0;
    long rateWindowMs = 60000;
    // Trusted authorities for https in a PEM file; empty: the system's store. A name that is
    // not a regular file fails the secure request at once (error Tls).
    std::string caFile;
    // Raised by another thread to stop the transfer (error Cancelled).
    const std::atomic<bool>* cancel = nullptr;
};

enum class HttpError {
    None,
    BadUrl,        // the address does not split into scheme, host, port and path
    Resolve,       // host or proxy not found
    Connect,       // connection refused or failed
    Tls,           // secure connection failed (certificate not verified ...)
    Timeout,       // no connection or no byte in time
    TooLong,       // the whole transfer lasted longer than totalTimeoutMs
    TooSlow,       // the body came slower than minBytesPerSecond
    Cancelled,     // the cancel flag was raised
    Stopped,       // the body callback asked to stop
    Transfer,      // any other failure while sending or receiving
};

struct HttpResponseHead {
    int status = 0;            // 0 when no response arrived
    // The response's header block as received: status line and header lines,
    // each ended by "\r\n" as the server sent it, closed by the empty line.
    std::string rawHeaders;
    // The value of the first header of that name (case-insensitive), without
    // the line end; empty when absent.
    std::string header(std::string_view name) const;
    // The text following "Location: " (exactly so, at the start of a header
    // line) in the raw headers up to the next line feed, a trailing carriage
    // return removed; empty when absent.
    std::string location() const;
};

// One request in progress (pull form). Not thread-safe: one thread uses it.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
    // After open(): the response head, or the failure that prevented it.
    virtual const HttpResponseHead& head() const = 0;
    virtual HttpError error() const = 0;
    virtual const std::string& errorText() const = 0;   // the library's message (English)
    // Reads up to size bytes of the body as soon as some have arrived: the
    // count read (at least 1), 0 at the end of the body, -1 on failure (see
    // error()).
    virtual std::ptrdiff_t readSome(char* buffer, std::size_t size) = 0;
    // Reads size bytes, fewer only at the end of the body or before a failure
    // (like reading a file): the count read, 0 at the end, -1 on failure.
    std::ptrdiff_t read(char* buffer, std::size_t size);
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends the request and waits for the response head. Never null: a failure
    // is reported by the transfer's error(). Thread-safe.
    virtual std::unique_ptr<HttpTransfer> open(const HttpRequest& request) = 0;
};

// Reads a transfer's body in pieces that end at a line feed (kept) or when
// maxChars characters are read, the way text pages are read line by line.
class HttpPieceReader {
public:
    explicit HttpPieceReader(HttpTransfer& transfer) : transfer_(transfer) {}
    // False at the end of the body or on failure (see failed()).
    bool next(std::string& piece, std::size_t maxChars);
    bool failed() const { return failed_; }

private:
    HttpTransfer& transfer_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool end_ = false;
    bool failed_ = false;
};

struct HttpResult {
    HttpError error = HttpError::None;
    std::string errorText;
    HttpResponseHead head;
    bool ok() const { return error == HttpError::None; }
};

// Push form: every piece of the body goes to onPiece in order; onPiece returns
// false to stop (error Stopped). Pieces have no fixed size.
using HttpPieceSink = std::function<bool(std::string_view piece)>;
HttpResult fetch(HttpClient& client, const HttpRequest& request, const HttpPieceSink& onPiece);
// The whole body into a string.
HttpResult fetchToString(HttpClient& client, const HttpRequest& request, std::string& body);

// "http://host:port/path?query" split into its parts; false when the address
// does not split (no scheme "://", empty host, bad port).
struct UrlParts {
    std::string scheme;   // lower case: "http", "https", ...
    std::string host;
    int port = 0;         // the scheme's default when absent (80, 443)
    std::string object;   // path and query, "/" when empty
};
bool splitUrl(std::string_view url, UrlParts& parts);

}  // namespace platform
