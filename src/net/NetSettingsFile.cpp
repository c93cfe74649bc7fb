#include "net/NetSettingsFile.h"

#include <charconv>
#include <system_error>

#include "leaguedata/AtomicFile.h"
#include "platform/ReadFile.h"

namespace net {

namespace {

bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

bool HasControlChar(std::string_view text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

bool CheckServerAddress(std::string_view text, std::string_view what, std::string& normalized, std::string& error)
{
    const std::string bad = "L'indirizzo " + std::string(what) +
                            " non e' valido: scrivere il nome del server, eventualmente seguito da ':' e dal "
                            "numero della porta (per esempio dati.esempio.it:8080), senza spazi.";
    if (text.empty()) {
        normalized.clear();
        return true;
    }
    if (text.size() > kMaxServerAddressLength) {
        error = bad;
        return false;
    }
    std::string_view rest = text;
    std::string scheme;
    if (StartsWithNoCase(rest, "http://")) {
        scheme = "http://";
        rest.remove_prefix(7);
    }
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const std::size_t colon = rest.find(':');
    const std::string_view host = rest.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') {
        error = bad;
        return false;
    }
    for (char c : host)
        if (!IsHostChar(c)) {
            error = bad;
            return false;
        }
    if (colon != std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        int value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (port.empty() || port.size() > 5 || ec != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535 || port.front() == '+') {
            error = bad;
            return false;
        }
    }
    normalized = scheme + std::string(rest);
    return true;
}

bool CheckCaFileName(std::string_view text, std::string& error)
{
    if (text.empty()) return true;
    if (text.size() > kMaxCaFileLength || HasControlChar(text) || text.front() != '/') {
        error = "Il nome del file dei certificati non e' valido: indicare il percorso completo del file "
                "(per esempio /etc/ssl/certs/ca-certificates.crt), al massimo " +
                std::to_string(kMaxCaFileLength) + " caratteri.";
        return false;
    }
    return true;
}

bool CheckCaFile(const std::string& name, std::string& error)
{
    if (!CheckCaFileName(name, error)) return false;
    if (name.empty() || platform::OpenRegularFile(name)) return true;
    error = "Il file dei certificati \"" + name + "\" non esiste o non e' un file leggibile.";
    return false;
}

bool CheckNetSettings(const NetSettings& settings, NetSettings& normalized, std::string& error)
{
    NetSettings n;
    if (!CheckServerAddress(settings.makerServer, "del server dei dati di Pronova", n.makerServer, error)) return false;
    if (!CheckServerAddress(settings.snaiServer, "del server delle quote SNAI", n.snaiServer, error)) return false;
    if (!CheckCaFileName(settings.caFile, error)) return false;
    n.caFile = settings.caFile;
    normalized = std::move(n);
    return true;
}

bool ParseNetSettingsText(std::string_view text, NetSettings& out, std::string& error)
{
    const auto damaged = [&error](std::size_t line, const std::string& why) {
        error = std::string("Il file delle impostazioni Internet \"") + kNetSettingsFileName +
                "\" e' danneggiato (riga " + std::to_string(line) + ": " + why +
                ").\nLe impostazioni non sono state caricate: reimpostarle dalla finestra \"Impostazioni "
                "Internet\".";
        return false;
    };
    if (text.size() > kMaxNetSettingsFileBytes) return damaged(1, "file troppo grande");
    NetSettings read;
    bool seen[3] = {false, false, false};
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        if (HasControlChar(trimmed)) return damaged(lineNumber, "caratteri non ammessi");
        const std::size_t eq = trimmed.find('=');
        if (eq == std::string::npos) return damaged(lineNumber, "manca il segno '='");
        const std::string key = Trim(std::string_view(trimmed).substr(0, eq));
        const std::string value = Trim(std::string_view(trimmed).substr(eq + 1));
        int index = -1;
        if (key == kMakerServerKey) index = 0;
        else if (key == kSnaiServerKey) index = 1;
        else if (key == kCaFileKey) index = 2;
        if (index < 0) return damaged(lineNumber, "voce sconosciuta");
        if (seen[index]) return damaged(lineNumber, "voce ripetuta");
        seen[index] = true;
        std::string why;
        bool ok = true;
        if (index == 0) ok = CheckServerAddress(value, "del server dei dati di Pronova", read.makerServer, why);
        if (index == 1) ok = CheckServerAddress(value, "del server delle quote SNAI", read.snaiServer, why);
        if (index == 2) {
            ok = CheckCaFileName(value, why);
            read.caFile = value;
        }
        if (!ok) return damaged(lineNumber, "valore non valido");
    }
    out = std::move(read);
    return true;
}

std::string NetSettingsText(const NetSettings& settings)
{
    return std::string("# Pronova - impostazioni Internet\n") + kMakerServerKey + "=" + settings.makerServer + "\n" +
           kSnaiServerKey + "=" + settings.snaiServer + "\n" + kCaFileKey + "=" + settings.caFile + "\n";
}

NetSettingsLoad LoadNetSettingsFile(const std::filesystem::path& file, NetSettings& out, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
        return NetSettingsLoad::Missing;
    const auto size = std::filesystem::file_size(file, ec);
    std::string text;
    if (ec || size > kMaxNetSettingsFileBytes || !ReadWholeFile(file, text)) {
        error = std::string("Impossibile leggere il file delle impostazioni Internet \"") + kNetSettingsFileName +
                "\" (file danneggiato o troppo grande).\nLe impostazioni non sono state caricate: reimpostarle "
                "dalla finestra \"Impostazioni Internet\".";
        return NetSettingsLoad::Damaged;
    }
    NetSettings read;
    if (!ParseNetSettingsText(text, read, error)) return NetSettingsLoad::Damaged;
    std::string why;
    if (!CheckCaFile(read.caFile, why)) {
        error = why + "\nLe richieste sicure useranno i certificati del sistema finche' il file non viene indicato di "
                      "nuovo nella finestra \"Impostazioni Internet\".";
        read.caFile.clear();
        out = std::move(read);
        return NetSettingsLoad::CaFileRefused;
    }
    out = std::move(read);
    return NetSettingsLoad::Loaded;
}

bool SaveNetSettingsFile(const std::filesystem::path& file, const NetSettings& settings)
{
    return WriteFileAtomically(file, NetSettingsText(settings));
}

}  // namespace net
