#include "net/PageFetch.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "net/BookmakerList.h"
#include "net/HtmlText.h"
#include "net/SecretText.h"
#include "platform/Text.h"

namespace net {

const char* const kMakerServerUnsetText =
    "Spiacenti, l'indirizzo del server dei dati di Pronova non e' impostato: impostarlo con il pulsante "
    "\"Impostazioni...\" prima di scaricare le quote.";
const char* const kSnaiServerUnsetText =
    "Spiacenti, l'indirizzo del server delle quote SNAI non e' impostato: impostarlo con il pulsante "
    "\"Impostazioni...\" prima di scaricare le quote.";

std::string PageResponse::Raw() const
{
    std::string s;
    for (const auto& p : pieces) s += p;
    return s;
}

std::string PageResponse::Stripped() const
{
    HtmlTagStripper stripper;
    std::string s;
    for (std::string p : pieces) {
        stripper.Strip(p);
        s += p;
    }
    return s;
}

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A cookie's name is a token, its value visible characters without blanks, quotes, commas,
// semicolons and backslashes: nothing a server sends can add a line to our requests.
bool CookieNameOk(std::string_view name)
{
    if (name.empty()) return false;
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || std::string_view("()<>@,;:\\\"/[]?={}").find(ch) != std::string_view::npos)
            return false;
    }
    return true;
}

bool CookieValueOk(std::string_view value)
{
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == ',' || c == ';' || c == '\\') return false;
    }
    return true;
}

}  // namespace

void CookieJar::Store(std::string_view host, std::string_view raw)
{
    std::size_t pos = 0;
    while (pos < raw.size()) {
        std::size_t end = raw.find('\n', pos);
        if (end == std::string_view::npos) end = raw.size();
        std::string_view line = raw.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !platform::equalsNoCase(Trim(line.substr(0, colon)), "Set-Cookie")) continue;
        std::string_view value = Trim(line.substr(colon + 1));
        if (value.size() > kMaxCookieLength) continue;
        const std::size_t semi = value.find(';');
        const std::string_view pair = value.substr(0, semi);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string name(Trim(pair.substr(0, eq)));
        const std::string val(Trim(pair.substr(eq + 1)));
        if (!CookieNameOk(name) || !CookieValueOk(val)) continue;
        bool removed = val.empty();
        for (std::string_view rest = semi == std::string_view::npos ? std::string_view() : value.substr(semi + 1);
             !rest.empty();) {
            const std::size_t s2 = rest.find(';');
            const std::string_view attr = Trim(rest.substr(0, s2));
            const std::size_t e2 = attr.find('=');
            if (e2 != std::string_view::npos && platform::equalsNoCase(Trim(attr.substr(0, e2)), "Max-Age") &&
                Trim(attr.substr(e2 + 1)).starts_with('0'))
                removed = true;
            rest = s2 == std::string_view::npos ? std::string_view() : rest.substr(s2 + 1);
        }
        auto it = std::find_if(cookies_.begin(), cookies_.end(),
                               [&](const Cookie& c) { return c.host == host && c.name == name; });
        if (removed) {
            if (it != cookies_.end()) cookies_.erase(it);
        } else if (it != cookies_.end()) {
            it->value = val;
        } else if (cookies_.size() < kMaxCookies) {
            cookies_.push_back({std::string(host), name, val});
        }
    }
}

std::string CookieJar::HeaderFor(std::string_view host) const
{
    std::string h;
    for (const auto& c : cookies_) {
        if (c.host != host) continue;
        h += h.empty() ? "Cookie: " : "; ";
        h += c.name + "=" + c.value;
    }
    return h;
}

namespace {

// "5 minuti", "1 secondo", "300 millisecondi".
std::string DurationText(long ms)
{
    const auto count = [](long n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (ms > 0 && ms % 60000 == 0) return count(ms / 60000, "minuto", "minuti");
    if (ms > 0 && ms % 1000 == 0) return count(ms / 1000, "secondo", "secondi");
    return count(ms, "millisecondo", "millisecondi");
}

}  // namespace

platform::HttpRequest TransferRequest(const NetSettings& settings, std::string url, const DownloadControl& control)
{
    platform::HttpRequest h;
    h.url = std::move(url);
    h.cancel = control.stop;
    h.caFile = settings.caFile;
    h.totalTimeoutMs = control.limits.totalMs;
    h.minBytesPerSecond = control.limits.minBytesPerSecond;
    h.rateWindowMs = control.limits.rateWindowMs;
    return h;
}

std::string TransferFailureText(const platform::HttpRequest& request, platform::HttpError error,
                                std::string_view detail)
{
    using platform::HttpError;
    const std::string& url = request.url;
    std::string text;
    bool withDetail = true;
    switch (error) {
    case HttpError::BadUrl: text = "Indirizzo non valido: " + url; break;
    case HttpError::Resolve: text = "Impossibile collegarsi a " + url + ": server non trovato"; break;
    case HttpError::Connect:
        text = "Impossibile collegarsi a " + url + ": il server non e' raggiungibile o rifiuta la connessione";
        break;
    case HttpError::Tls: text = "Connessione sicura con " + url + " non riuscita"; break;
    case HttpError::Timeout: text = "Nessuna risposta in tempo da " + url; break;
    case HttpError::TooLong:
        text = "Trasferimento da " + url + " interrotto: dura piu' di " + DurationText(request.totalTimeoutMs);
        withDetail = false;
        break;
    case HttpError::TooSlow:
        text = "Trasferimento da " + url + " interrotto: il server invia meno di " +
               std::to_string(request.minBytesPerSecond) + " byte al secondo";
        withDetail = false;
        break;
    case HttpError::Cancelled:
    case HttpError::Stopped: text = "Trasferimento da " + url + " interrotto"; break;
    case HttpError::None:
    case HttpError::Transfer: text = "Errore nel trasferimento da " + url; break;
    }
    if (withDetail && !detail.empty()) text += " (" + std::string(detail) + ")";
    // One line, whatever the library wrote.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

namespace {

platform::HttpRequest ToHttp(const NetSettings& settings, const PageRequest& rq, std::string_view url,
                             const DownloadControl& control)
{
    platform::HttpRequest h = TransferRequest(settings, std::string(url), control);
    h.method = rq.method;
    h.headers = rq.headers;
    h.body = rq.body;
    platform::UrlParts parts;
    if (control.cookies != nullptr && platform::splitUrl(url, parts)) {
        const std::string cookie = control.cookies->HeaderFor(parts.host);
        if (!cookie.empty()) h.headers.push_back(cookie);
    }
    return h;
}

void KeepCookies(const platform::HttpTransfer& t, std::string_view url, const DownloadControl& control)
{
    platform::UrlParts parts;
    if (control.cookies != nullptr && platform::splitUrl(url, parts)) control.cookies->Store(parts.host, t.head().rawHeaders);
}

PageResponse Failure(PageStatus status, int httpStatus = 0, std::string text = {})
{
    PageResponse r;
    r.status = status;
    r.httpStatus = httpStatus;
    r.errorText = std::move(text);
    return r;
}

PageResponse TransferFailure(const platform::HttpRequest& request, const platform::HttpTransfer& t,
                             const DownloadControl& control)
{
    if (control.StopRequested() || t.error() == platform::HttpError::Cancelled) return Failure(PageStatus::Stopped);
    return Failure(PageStatus::NetworkError, t.head().status, TransferFailureText(request, t.error(), t.errorText()));
}

}  // namespace

PageResponse RequestBookmakerPage(platform::HttpClient& client, const NetSettings& settings,
                                  const PageRequest& request, const DownloadControl& control)
{
    platform::UrlParts parts;
    if (!platform::splitUrl(request.url, parts)) return Failure(PageStatus::BadAddress);
    if (control.StopRequested()) return Failure(PageStatus::Stopped);

    platform::HttpRequest first = ToHttp(settings, request, request.url, control);
    std::unique_ptr<platform::HttpTransfer> t = client.open(first);
    if (request.secretBody) WipeText(first.body);
    if (request.checkPoint && control.StopRequested()) return Failure(PageStatus::Stopped);
    if (t->error() != platform::HttpError::None) return TransferFailure(first, *t, control);
    KeepCookies(*t, request.url, control);
    int status = t->head().status;
    if (status == 401) return Failure(PageStatus::Unauthorized, status);
    if (request.followRedirect && (status == 301 || status == 302 || status == 303)) {
        // One redirection, followed by hand, to plain HTTP only.
        if (t->head().rawHeaders.find("Location: ") == std::string::npos) return Failure(PageStatus::NoLocation, status);
        const std::string target = t->head().location();
        t.reset();
        platform::UrlParts to;
        if (!platform::splitUrl(target, to)) return Failure(PageStatus::BadRedirect, status);
        if (to.scheme != "http") return Failure(PageStatus::NotHttp, status);
        platform::HttpRequest second = ToHttp(settings, request, target, control);
        t = client.open(second);
        if (request.secretBody) WipeText(second.body);
        if (request.checkPoint && control.StopRequested()) return Failure(PageStatus::Stopped);
        if (t->error() != platform::HttpError::None) return TransferFailure(second, *t, control);
        first = std::move(second);
        KeepCookies(*t, target, control);
        status = t->head().status;
        if (status != 200) return Failure(PageStatus::RedirectFailed, status);
    }

    PageResponse r;
    r.httpStatus = status;
    platform::HttpPieceReader reader(*t);
    std::string piece;
    std::size_t total = 0;
    while (reader.next(piece, kPieceChars)) {
        total += piece.size();
        if (total > kMaxPageBytes) return Failure(PageStatus::NetworkError, status, "pagina troppo grande");
        r.pieces.push_back(piece);
    }
    if (reader.failed()) return TransferFailure(first, *t, control);
    r.status = PageStatus::Ok;
    return r;
}

std::string WritingFormBlock(const PageResponse& r)
{
    const std::string base = std::string("-1\n") + kServiceDownText;
    switch (r.status) {
    case PageStatus::BadAddress: return base + " (3)\n";
    case PageStatus::Unauthorized: return base + " (4)\n";
    case PageStatus::NoLocation: return base + " (5)\n";
    case PageStatus::BadRedirect: return base + " (6)\n";
    case PageStatus::NotHttp: return base + " (7)\n";
    case PageStatus::RedirectFailed: return base + " [" + std::to_string(r.httpStatus) + "]\n";
    case PageStatus::NetworkError: return base + " [" + r.errorText + "]\n";
    case PageStatus::Ok:
    case PageStatus::Stopped: break;
    }
    return {};
}

int ResultFormCode(const PageResponse& r)
{
    switch (r.status) {
    case PageStatus::Ok: return 0;
    case PageStatus::BadAddress: return -3;
    case PageStatus::Unauthorized: return -4;
    case PageStatus::NoLocation: return -5;
    case PageStatus::BadRedirect: return -6;
    case PageStatus::NotHttp: return -7;
    case PageStatus::RedirectFailed: return r.httpStatus > 0 ? -r.httpStatus : -1;
    case PageStatus::NetworkError: return -1;
    case PageStatus::Stopped: return -2;
    }
    return -1;
}

std::string JoinServer(std::string_view server, std::string_view path)
{
    while (!server.empty() && server.back() == '/') server.remove_suffix(1);
    // The settings name a server as host[:port]; plain HTTP is then meant.
    const std::string scheme = server.find("://") == std::string_view::npos ? "http://" : "";
    return scheme + std::string(server) + std::string(path);
}

ListFetch FetchListFile(platform::HttpClient& client, const NetSettings& settings, std::string_view path,
                        const DownloadControl& control, std::string& text, std::string& error)
{
    text.clear();
    if (settings.makerServer.empty()) {
        error = kMakerServerUnsetText;
        return ListFetch::Unset;
    }
    const platform::HttpRequest h = TransferRequest(settings, JoinServer(settings.makerServer, path), control);
    platform::UrlParts parts;
    if (!platform::splitUrl(h.url, parts)) {
        error = TransferFailureText(h, platform::HttpError::BadUrl, {});
        return ListFetch::NetworkError;
    }
    std::unique_ptr<platform::HttpTransfer> t = client.open(h);
    if (control.StopRequested()) return ListFetch::Stopped;
    if (t->error() != platform::HttpError::None) {
        error = TransferFailureText(h, t->error(), t->errorText());
        return ListFetch::NetworkError;
    }
    const int status = t->head().status;
    if (status < 200 || status > 299) {
        // An error page is not a list file.
        error = "stato HTTP " + std::to_string(status);
        return ListFetch::Failed;
    }
    char buf[8192];
    for (;;) {
        const std::ptrdiff_t n = t->readSome(buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (control.StopRequested()) return ListFetch::Stopped;
            error = TransferFailureText(h, t->error(), t->errorText());
            text.clear();
            return ListFetch::NetworkError;
        }
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > kMaxListFileBytes) {
            error = "file troppo grande";
            text.clear();
            return ListFetch::Failed;
        }
    }
    return ListFetch::Ok;
}

bool SavePage(const std::filesystem::path& folder, std::string_view name, const std::vector<std::string>& pieces)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder / SafePageFileName(name), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& p : pieces) out.write(p.data(), static_cast<std::streamsize>(p.size()));
    return static_cast<bool>(out);
}

void ClearPageFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        std::error_code e2;
        if (p.extension() == ".htm" && it->is_regular_file(e2)) std::filesystem::remove(p, e2);
    }
}

}  // namespace net
