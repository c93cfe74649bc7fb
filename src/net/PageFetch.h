#pragma once
// Page fetching for the page readers, on platform::HttpClient: the list files from the maker's
// data server, and the page request with its one redirection followed by hand.
//
// Nothing here shows anything or ends anything: results come back as values, the log lines go
// to the caller's log function, and a stop is requested through the caller's atomic flag
// (raising it also cancels the transfer in progress).

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace net {

// The limits of every transfer of the downloads. No working server comes near them: the files
// and pages are at most a few hundred kilobytes, which even a slow line brings in seconds.
// A server that sends a body a few bytes at a time, or endlessly, is cut off with its own
// message instead of holding the download for ever.
struct TransferLimits {
    long totalMs = 5 * 60 * 1000;  // a whole transfer, the largest page (4 MB) at 14 KB/s
    long minBytesPerSecond = 256;  // averaged over each span of rateWindowMs
    long rateWindowMs = 60 * 1000;
};

// The servers of the downloads, as host[:port] or "http://host[:port]" (no path). Empty until
// the user sets them; a download with an empty address ends with the texts below.
struct NetSettings {
    std::string makerServer;  // the maker's data server (bookmaker list files)
    std::string snaiServer;   // SNAI's web host (the odds servlet)
    // Trusted authorities (PEM file) for every secure request of the program; empty: the
    // system's store. Certificates are always verified.
    std::string caFile;
};
extern const char* const kMakerServerUnsetText;
extern const char* const kSnaiServerUnsetText;

// The cookies of one download, kept in memory only: what the servers set with "Set-Cookie: "
// is sent back to the same host ("Cookie: " header) for the rest of the download. Host-only,
// path and expiry attributes ignored but for a removal (empty value or "Max-Age=0"); at most
// kMaxCookies cookies of at most kMaxCookieLength characters. A name that is not a token or a
// value with control characters, blanks, quotes, commas, semicolons or backslashes is not kept,
// so that no server can add lines to the requests. Used by one thread at a time.
class CookieJar {
public:
    static constexpr std::size_t kMaxCookies = 50;
    static constexpr std::size_t kMaxCookieLength = 4096;
    void Store(std::string_view host, std::string_view rawHeaders);
    // "Cookie: a=1; b=2", or empty when the host has none.
    std::string HeaderFor(std::string_view host) const;
    bool Empty() const { return cookies_.empty(); }

private:
    struct Cookie {
        std::string host, name, value;
    };
    std::vector<Cookie> cookies_;
};

// What a reader gets from the worker that calls it.
struct DownloadControl {
    const std::atomic<bool>* stop = nullptr;            // raised: stop at the next check point
    std::function<void(const std::string&)> log;        // one log line per call
    std::function<void(int done, int total)> progress;  // optional
    platform::Clock* clock = nullptr;                   // today's date; the system clock when null
    CookieJar* cookies = nullptr;                       // the download's cookies; none when null
    TransferLimits limits;                              // the program's (tests give smaller ones)

    bool StopRequested() const { return stop != nullptr && stop->load(); }
    void Log(const std::string& line) const
    {
        if (log) log(line);
    }
    void Progress(int done, int total) const
    {
        if (progress) progress(done, total);
    }
};

// Bounds of what is read from the network.
inline constexpr std::size_t kMaxPageBytes = 4u << 20;
inline constexpr std::size_t kPieceChars = 1023;

enum class PageStatus {
    Ok,              // the page was read (whatever the first request's status)
    BadAddress,      // code 3: the page address does not split
    Unauthorized,    // code 4: status 401
    NoLocation,      // code 5: a redirection without "Location: "
    BadRedirect,     // code 6: the redirection address does not split
    NotHttp,         // code 7: redirected to anything but plain HTTP
    RedirectFailed,  // the redirected request answered a status other than 200
    NetworkError,    // the transfer failed (errorText says why)
    Stopped,         // the stop flag was raised
};

// The one place where a transfer of the downloads gets its settings: the address, the trusted
// authorities of `settings`, the stop flag of `control` (which cancels the transfer) and its
// limits.
platform::HttpRequest TransferRequest(const NetSettings& settings, std::string url, const DownloadControl& control);

// What the user reads of a failed transfer of `request`: what went wrong, with the address and
// the library's own words ("Impossibile collegarsi a http://host:81/file.txt: il server non e'
// raggiungibile o rifiuta la connessione (...)"). One line.
std::string TransferFailureText(const platform::HttpRequest& request, platform::HttpError error,
                                std::string_view detail);

struct PageRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::string> headers = {"Accept: text/*", "User-Agent: Quote"};
    std::string body;
    bool followRedirect = true;  // one redirection (301, 302, 303) to plain HTTP
    bool checkPoint = false;     // look at the stop flag once each request is sent
    // The body holds a secret (a password): the request's own copy of it is wiped once sent.
    bool secretBody = false;
};

struct PageResponse {
    PageStatus status = PageStatus::NetworkError;
    int httpStatus = 0;                 // of the request whose body was read (or that failed)
    std::string errorText;              // NetworkError: TransferFailureText, or why the body was refused
    std::vector<std::string> pieces;    // the body as received, in pieces of at most 1023 characters
    std::string Raw() const;            // the pieces joined
    // The pieces through one page's tag stripper, joined.
    std::string Stripped() const;
};

// The page request, with the transfer settings of `settings`. The body is read in pieces ending
// at a line feed or after 1023 characters; a body above kMaxPageBytes is a NetworkError.
PageResponse RequestBookmakerPage(platform::HttpClient& client, const NetSettings& settings,
                                  const PageRequest& request, const DownloadControl& control);

// The writing form of a failure: the error block for the events file
// ("-1\nSpiacenti, il servizio attualmente non e' attivo (3)\n" ..., "[%d]" with the status of
// a failed redirected request, "[message]" for a network failure); empty for Ok and Stopped.
std::string WritingFormBlock(const PageResponse& response);
// The result form: -3 .. -7 for codes 3 to 7, minus the status of a failed redirected request,
// -1 for a network failure, -2 when stopped, 0 for Ok.
int ResultFormCode(const PageResponse& response);

inline constexpr const char* kServiceDownText = "Spiacenti, il servizio attualmente non e' attivo";

enum class ListFetch { Ok, Unset, Failed, NetworkError, Stopped };
// GETs a list file (`path` such as "/Squadre/SqS7040.txt") from the maker's server into `text`.
// Any status but 2xx, or a file above the list-file bound, is Failed; a transfer that failed
// is NetworkError, with its TransferFailureText in `error`; an empty server address is Unset.
ListFetch FetchListFile(platform::HttpClient& client, const NetSettings& settings, std::string_view path,
                        const DownloadControl& control, std::string& text, std::string& error);

// "http://host[:port]" + path, the address's trailing '/' dropped; a server given as
// host[:port] gets "http://".
std::string JoinServer(std::string_view server, std::string_view path);

// Saved pages. Writes `pieces` as received into folder / SafePageFileName(name) (created or
// truncated; the folder is created when missing); false when it cannot be written.
bool SavePage(const std::filesystem::path& folder, std::string_view name, const std::vector<std::string>& pieces);
// Deletes every "*.htm" file of the folder; a file that cannot be deleted is skipped.
void ClearPageFolder(const std::filesystem::path& folder);

}  // namespace net
