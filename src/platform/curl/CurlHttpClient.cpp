#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpError mapError(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::BadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Resolve;
    case CURLE_COULDNT_CONNECT: return HttpError::Connect;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED: return HttpError::Tls;
    default: return HttpError::Transfer;
    }
}

bool hasHeader(const std::vector<std::string>& headers, std::string_view name)
{
    for (const std::string& h : headers) {
        if (h.size() <= name.size() || h[name.size()] != ':')
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(h[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return true;
    }
    return false;
}

class CurlTransfer : public HttpTransfer {
public:
    explicit CurlTransfer(const HttpRequest& request);
    ~CurlTransfer() override;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    const HttpResponseHead& head() const override { return head_; }
    HttpError error() const override { return error_; }
    const std::string& errorText() const override { return errorText_; }
    std::ptrdiff_t readSome(char* buffer, std::size_t size) override;

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    void fail(HttpError e, std::string text);
    // The whole-transfer limit and the minimum rate, looked at while the transfer is driven.
    void checkLimits();
    void received(std::size_t n)
    {
        if (received_ == 0 && n > 0)
            windowStart_ = Clock::now();
        received_ += n;
    }
    // Runs the transfer until body bytes are waiting, the head is complete
    // (untilHead) or the transfer has ended.
    void drive(bool untilHead);
    bool cancelRequested() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    curl_slist* headers_ = nullptr;
    const std::atomic<bool>* cancel_ = nullptr;
    char errbuf_[CURL_ERROR_SIZE] = {};

    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
    long totalLimitMs_ = 0;
    long minBytesPerSecond_ = 0;
    long rateWindowMs_ = 0;
    std::size_t received_ = 0;               // bytes of the response so far (head and body)
    Clock::time_point windowStart_;          // the current span of the minimum rate
    std::size_t windowStartBytes_ = 0;

    HttpResponseHead head_;
    HttpError error_ = HttpError::None;
    std::string errorText_;
    std::string body_;          // the body sent (libcurl reads it from here), wiped at the end
    std::string pending_;       // body bytes received and not yet read
    std::size_t pendingStart_ = 0;
    bool headDone_ = false;
    bool done_ = false;
};

CurlTransfer::CurlTransfer(const HttpRequest& request)
    : cancel_(request.cancel),
      totalLimitMs_(request.totalTimeoutMs),
      minBytesPerSecond_(request.minBytesPerSecond),
      rateWindowMs_(request.rateWindowMs > 0 ? request.rateWindowMs : 1000)
{
    UrlParts parts;
    if (!splitUrl(request.url, parts) || (parts.scheme != "http" && parts.scheme != "https")) {
        fail(HttpError::BadUrl, "unsupported or malformed address: " + request.url);
        return;
    }
    if (request.method != "GET" && request.method != "POST") {
        fail(HttpError::BadUrl, "unsupported method: " + request.method);
        return;
    }
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    if (!easy_ || !multi_) {
        fail(HttpError::Transfer, "cannot create a transfer");
        return;
    }
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errbuf_);
    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Certificates are always verified; a test CA can be given, never skipped.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty() && parts.scheme == "https") {
        // Only a regular file: a FIFO or a device there would block the transfer where no
        // cancel reaches it.
        struct stat st {};
        if (::stat(request.caFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            fail(HttpError::Tls, "the CA file is not a regular file: " + request.caFile);
            return;
        }
        curl_easy_setopt(easy_, CURLOPT_CAINFO, request.caFile.c_str());
    }
    if (request.connectTimeoutMs > 0)
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    if (request.stallTimeoutMs > 0) {
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, (request.stallTimeoutMs + 999) / 1000);
    }
    // The proxy comes from the environment (libcurl's own behaviour).

    for (const std::string& h : request.headers)
        headers_ = curl_slist_append(headers_, h.c_str());
    if (request.method == "POST") {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        // The transfer keeps the only copy of the body and overwrites it when it ends: a body
        // may hold a password.
        body_ = request.body;
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
        // Only the caller's headers: no content type of libcurl's choosing and
        // no "Expect: 100-continue" round.
        if (!hasHeader(request.headers, "Content-Type"))
            headers_ = curl_slist_append(headers_, "Content-Type:");
        if (!hasHeader(request.headers, "Expect"))
            headers_ = curl_slist_append(headers_, "Expect:");
    }
    if (headers_)
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);

    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);

    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
        fail(HttpError::Transfer, "cannot start the transfer");
        return;
    }
    drive(true);
}

CurlTransfer::~CurlTransfer()
{
    if (multi_ && easy_)
        curl_multi_remove_handle(multi_, easy_);
    if (easy_)
        curl_easy_cleanup(easy_);
    if (multi_)
        curl_multi_cleanup(multi_);
    curl_slist_free_all(headers_);
    volatile char* p = body_.data();
    for (std::size_t i = 0; i < body_.size(); ++i) p[i] = '\0';
}

void CurlTransfer::fail(HttpError e, std::string text)
{
    if (error_ == HttpError::None) {
        error_ = e;
        errorText_ = std::move(text);
    }
    done_ = true;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    const size_t n = size * count;
    t->received(n);
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (after an interim 1xx one): its head starts here.
        t->head_.rawHeaders.clear();
        t->head_.status = 0;
        const size_t sp = line.find(' ');
        if (sp != std::string_view::npos) {
            int status = 0;
            for (size_t i = sp + 1; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
                status = status * 10 + (line[i] - '0');
            t->head_.status = status;
        }
    }
    t->head_.rawHeaders.append(line);
    if ((line == "\r\n" || line == "\n") && t->head_.status >= 200)
        t->headDone_ = true;
    return n;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    const size_t n = size * count;
    t->received(n);
    if (t->pendingStart_ > 0 && t->pendingStart_ == t->pending_.size()) {
        t->pending_.clear();
        t->pendingStart_ = 0;
    }
    t->pending_.append(data, n);
    t->headDone_ = true;
    return n;
}

int CurlTransfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<CurlTransfer*>(self)->cancelRequested() ? 1 : 0;
}

void CurlTransfer::checkLimits()
{
    const Clock::time_point now = Clock::now();
    using std::chrono::milliseconds;
    if (totalLimitMs_ > 0 && now - start_ >= milliseconds(totalLimitMs_)) {
        fail(HttpError::TooLong, "the transfer lasted longer than " + std::to_string(totalLimitMs_) + " ms");
        return;
    }
    if (minBytesPerSecond_ <= 0 || received_ == 0 || now - windowStart_ < milliseconds(rateWindowMs_))
        return;
    const double wanted = static_cast<double>(minBytesPerSecond_) * static_cast<double>(rateWindowMs_) / 1000.0;
    if (static_cast<double>(received_ - windowStartBytes_) < wanted) {
        fail(HttpError::TooSlow, "fewer than " + std::to_string(minBytesPerSecond_) + " bytes a second");
        return;
    }
    windowStart_ = now;
    windowStartBytes_ = received_;
}

void CurlTransfer::drive(bool untilHead)
{
    while (!done_) {
        if (untilHead ? headDone_ : pendingStart_ < pending_.size())
            return;
        if (cancelRequested()) {
            fail(HttpError::Cancelled, "transfer cancelled");
            return;
        }
        int running = 0;
        const CURLMcode mc = curl_multi_perform(multi_, &running);
        if (mc != CURLM_OK) {
            fail(HttpError::Transfer, curl_multi_strerror(mc));
            return;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            const CURLcode code = msg->data.result;
            if (code != CURLE_OK)
                fail(mapError(code), errbuf_[0] ? std::string(errbuf_) : std::string(curl_easy_strerror(code)));
            done_ = true;
        }
        if (done_ || running == 0) {
            done_ = true;
            break;
        }
        checkLimits();
        if (done_)
            return;
        if (untilHead ? headDone_ : pendingStart_ < pending_.size())
            return;
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    }
    if (error_ == HttpError::None && head_.status == 0) {
        long code = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
        head_.status = static_cast<int>(code);
    }
}

std::ptrdiff_t CurlTransfer::readSome(char* buffer, std::size_t size)
{
    if (size == 0)
        return 0;
    if (pendingStart_ == pending_.size()) {
        if (error_ != HttpError::None)
            return -1;
        drive(false);
    }
    const std::size_t avail = pending_.size() - pendingStart_;
    if (avail == 0)
        return error_ != HttpError::None ? -1 : 0;
    const std::size_t n = avail < size ? avail : size;
    std::memcpy(buffer, pending_.data() + pendingStart_, n);
    pendingStart_ += n;
    return static_cast<std::ptrdiff_t>(n);
}

}  // namespace

CurlHttpClient::CurlHttpClient() { initCurlOnce(); }

std::unique_ptr<HttpTransfer> CurlHttpClient::open(const HttpRequest& request)
{
    initCurlOnce();
    return std::make_unique<CurlTransfer>(request);
}

}  // namespace platform
