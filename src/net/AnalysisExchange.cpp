#include "net/AnalysisExchange.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "analysis/CArchivio.h"
#include "analysis/Globals.h"
#include "net/BookmakerList.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "propagation/LeagueEstimates.h"

namespace net {

const char* const kExchangeServerUnsetText =
    "Spiacenti, l'indirizzo del server dei dati di Pronova non e' impostato: scriverlo nel campo \"Indirizzo del "
    "server:\" prima di inviare o ricevere analisi.";

namespace {

using P = CPunteggiAvanzati;

// The nine result scores of one side in the exchange's order: win, draw, loss, each against a
// strong, a medium and a weak team.
int ScoreSlot(int i, P::Side side)
{
    const auto result = static_cast<P::Result>(i / 3);
    const auto strength = static_cast<P::Strength>(i % 3);
    return P::ScoreIndex(side, result, strength);
}

std::string Fixed(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    if (r.ec != std::errc()) return "0.000000";
    return std::string(buf, r.ptr);
}

// The reals of the advanced parameters in the exchange's order (bcc .. ft, then the 18 scores).
std::vector<float> AdvancedReals(const P& a)
{
    std::vector<float> v = {a.homeBottomAdjustment, a.homeTopAdjustment,  a.awayBottomAdjustment,
                            a.awayTopAdjustment,    a.homeWeakThreshold,  a.homeStrongThreshold,
                            a.awayWeakThreshold,    a.awayStrongThreshold};
    for (P::Side side : {P::kHome, P::kAway})
        for (int i = 0; i < 9; ++i) v.push_back(a.scores[static_cast<std::size_t>(ScoreSlot(i, side))]);
    return v;
}

void SetAdvancedReals(P& a, const std::vector<double>& v)
{
    a.homeBottomAdjustment = static_cast<float>(v[0]);
    a.homeTopAdjustment = static_cast<float>(v[1]);
    a.awayBottomAdjustment = static_cast<float>(v[2]);
    a.awayTopAdjustment = static_cast<float>(v[3]);
    a.homeWeakThreshold = static_cast<float>(v[4]);
    a.homeStrongThreshold = static_cast<float>(v[5]);
    a.awayWeakThreshold = static_cast<float>(v[6]);
    a.awayStrongThreshold = static_cast<float>(v[7]);
    std::size_t k = 8;
    for (P::Side side : {P::kHome, P::kAway})
        for (int i = 0; i < 9; ++i) a.scores[static_cast<std::size_t>(ScoreSlot(i, side))] = static_cast<float>(v[k++]);
}

constexpr const char* kRealKeys[] = {"bcc", "acc", "bct", "act", "dc",  "fc",  "dt",  "ft",  "gvc",
                                     "nvc", "pvc", "gpc", "npc", "ppc", "psc", "nsc", "gsc", "gvt",
                                     "nvt", "pvt", "gpt", "npt", "ppt", "pst", "nst", "gst"};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The blank-separated words of a text, at most `limit` of them.
std::vector<std::string_view> Words(std::string_view text, std::size_t limit)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size() && words.size() < limit) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool ToInt(std::string_view w, int& v)
{
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    return r.ec == std::errc() && r.ptr == w.data() + w.size();
}

bool ToReal(std::string_view w, double& v)
{
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(v);
}

// Bounds of the received values.
constexpr int kMaxWeight = 150;
constexpr int kMaxLimit = 1000;
constexpr double kMaxReal = 1000.0;
constexpr double kMaxSeasonWeight = 100.0;
constexpr int kMaxSeasons = 1000;

bool Log(const ExchangeHooks& h, const std::string& line)
{
    return h.log ? h.log(line) : true;
}

std::string LeagueName(int league)
{
    return g_leagueNames[static_cast<std::size_t>(league)];
}

bool StopRequested(const ExchangeHooks& h)
{
    return h.stop != nullptr && h.stop->load();
}

}  // namespace

std::string BestAnalysisPath(int league)
{
    return std::string("/Squadre/AnalisiRicezione") + g_leagueCodes[static_cast<std::size_t>(league)] + "7040.txt";
}

std::string BestAnalysisFileName(int league)
{
    return std::string("AnalisiRicezione") + g_leagueCodes[static_cast<std::size_t>(league)] + "7040.txt";
}

std::string EncodeAuthor(std::string_view author)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : author) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&' || c == '=' || c == '%' || c == '+' || c < 0x20 || c == 0x7F || c >= 0x80) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string BuildUploadBody(const std::vector<UploadItem>& items, std::string_view author)
{
    std::string s = "ai=" + std::to_string(items.size());
    auto key = [&s](const char* k, const std::string& v) {
        s += '&';
        s += k;
        s += '=';
        s += v;
    };
    for (const UploadItem& it : items) {
        const CAnalisi& a = it.analysis;
        const P& adv = a.advanced;
        key("ser", std::to_string(it.league));
        key("gan", std::to_string(a.formWindow));
        key("ctsep", adv.separateHomeAway ? "1" : "0");
        for (int i = 0; i < 5; ++i) key(("p" + std::to_string(i)).c_str(), std::to_string(a.weights[static_cast<std::size_t>(i)]));
        key("minc", std::to_string(a.homeTotalMin));
        key("maxc", std::to_string(a.homeTotalMax));
        key("mint", std::to_string(a.awayTotalMin));
        key("maxt", std::to_string(a.awayTotalMax));
        const std::vector<float> reals = AdvancedReals(adv);
        for (std::size_t i = 0; i < reals.size(); ++i) key(kRealKeys[i], Fixed(reals[i]));
        key("camp", std::to_string(adv.seasonsIncluded));
        // The server reads "fc" twice: the home strong threshold above, the minimum season
        // weight here.
        key("fc", Fixed(adv.minSeasonWeight));
        key("lc", Fixed(adv.maxSeasonWeight));
        key("r1", Fixed(a.precision1));
        key("rx", Fixed(a.precisionX));
        key("r2", Fixed(a.precision2));
        key("rm", Fixed((a.precision1 + a.precisionX + a.precision2) / 3.0f));
        key("perc", Fixed(a.dataUsage));
    }
    s += "&aut=";
    s += EncodeAuthor(author);
    return s;
}

std::string BestAnalysisLine(int league, const CAnalisi& a)
{
    std::string s = "-2 " + std::to_string(league) + " ";
    auto i = [&s](int v) { s += std::to_string(v) + " "; };
    auto f = [&s](double v) { s += Fixed(v) + " "; };
    i(a.formWindow);
    i(a.advanced.separateHomeAway ? 1 : 0);
    for (auto w : a.weights) i(w);
    i(a.homeTotalMin);
    i(a.homeTotalMax);
    i(a.awayTotalMin);
    i(a.awayTotalMax);
    for (float v : AdvancedReals(a.advanced)) f(v);
    i(a.advanced.seasonsIncluded);
    f(a.advanced.minSeasonWeight);
    f(a.advanced.maxSeasonWeight);
    for (char c : a.title)
        if (!IsSpace(c)) s += c;
    return s;
}

std::string JoinNonEmptyLines(std::string_view fileText)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < fileText.size()) {
        std::size_t end = fileText.find('\n', pos);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += line;
        pos = end + 1;
    }
    return out;
}

BestAnalysisText ReadBestAnalysisText(std::string_view text, int requestedLeague, int seasonCount)
{
    BestAnalysisText r;
    const std::vector<std::string_view> w = Words(text, 43);
    int kind = 0;
    if (w.empty() || !ToInt(w[0], kind) || (kind != -1 && kind != -2)) {
        r.kind = BestAnalysisText::Kind::Unknown;
        return r;
    }
    if (kind == -1) {
        r.kind = BestAnalysisText::Kind::Message;
        // The text after "-1 ".
        std::string_view m = text.size() > 3 ? text.substr(3) : std::string_view{};
        if (m.size() > kMaxMessageLength) m = m.substr(0, kMaxMessageLength);
        r.message = std::string(m);
        return r;
    }
    r.kind = BestAnalysisText::Kind::Invalid;
    if (w.size() < 43) {
        r.error = "dati incompleti";
        return r;
    }
    int ints[13];
    for (int k = 0; k < 13; ++k)
        if (!ToInt(w[static_cast<std::size_t>(k)], ints[k])) {
            r.error = "valore non leggibile";
            return r;
        }
    std::vector<double> reals(26);
    for (std::size_t k = 0; k < 26; ++k)
        if (!ToReal(w[13 + k], reals[k]) || std::fabs(reals[k]) > kMaxReal) {
            r.error = "valore non leggibile";
            return r;
        }
    int seasons = 0;
    double minW = 0, maxW = 0;
    if (!ToInt(w[39], seasons) || !ToReal(w[40], minW) || !ToReal(w[41], maxW)) {
        r.error = "valore non leggibile";
        return r;
    }
    const std::string_view title = w[42];
    r.league = ints[1];
    if (r.league != requestedLeague) {
        r.error = "campionato diverso da quello richiesto";
        return r;
    }
    const int form = ints[2];
    if (form < analysis::kMinFormWindow || form > analysis::kMaxFormWindow) {
        r.error = "giornate d'analisi fuori dai limiti";
        return r;
    }
    int inWindow = 0;
    for (int k = 0; k < 5; ++k) {
        const int v = ints[4 + k];
        if (v < 0 || v > kMaxWeight) {
            r.error = "percentuali d'importanza fuori dai limiti";
            return r;
        }
        if (k < form) inWindow += v;
    }
    if (inWindow == 0) {
        r.error = "percentuali d'importanza tutte nulle";
        return r;
    }
    for (int k = 9; k < 13; ++k)
        if (ints[k] < -kMaxLimit || ints[k] > kMaxLimit) {
            r.error = "limiti fuori dai valori ammessi";
            return r;
        }
    if (ints[9] > ints[10] || ints[11] > ints[12]) {
        r.error = "limiti fuori dai valori ammessi";
        return r;
    }
    const int maxSeasons = seasonCount > 0 ? seasonCount : kMaxSeasons;
    if (seasons < 1 || seasons > maxSeasons) {
        r.error = "numero di campionati fuori dai limiti";
        return r;
    }
    if (minW < 0 || minW > kMaxSeasonWeight || maxW < 0 || maxW > kMaxSeasonWeight) {
        r.error = "pesi delle stagioni fuori dai limiti";
        return r;
    }
    if (title.size() > kMaxTitleLength) {
        r.error = "titolo troppo lungo";
        return r;
    }
    CAnalisi& a = r.analysis;
    a.formWindow = static_cast<std::int16_t>(form);
    a.advanced.separateHomeAway = ints[3] == 1;
    for (int k = 0; k < 5; ++k) a.weights[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(ints[4 + k]);
    a.homeTotalMin = static_cast<std::int16_t>(ints[9]);
    a.homeTotalMax = static_cast<std::int16_t>(ints[10]);
    a.awayTotalMin = static_cast<std::int16_t>(ints[11]);
    a.awayTotalMax = static_cast<std::int16_t>(ints[12]);
    SetAdvancedReals(a.advanced, reals);
    a.advanced.seasonsIncluded = seasons;
    a.advanced.minSeasonWeight = static_cast<float>(minW);
    a.advanced.maxSeasonWeight = static_cast<float>(maxW);
    a.title = std::string(title);
    r.kind = BestAnalysisText::Kind::Analysis;
    return r;
}

namespace {

constexpr const char* kFailTail = "\r\r\n\r\r\nOPERAZIONE INTERROTTA.";

// The failure line of an exchange, with the transfer's reason when one failed.
std::string Cod(int n, const std::string& reason = {})
{
    return "Errore nella connessione con il server (cod." + std::to_string(n) + ")" +
           (reason.empty() ? std::string() : "\r\r\n" + reason + ".") + kFailTail;
}

}  // namespace

StepEnd SendAnalyses(platform::HttpClient& client, const NetSettings& settings, const std::string& body,
                     int count, const ExchangeHooks& hooks)
{
    if (!Log(hooks, "Avvio sessione internet in corso...")) return StepEnd::Stopped;
    if (settings.makerServer.empty()) {
        Log(hooks, std::string(kExchangeServerUnsetText) + kFailTail);
        return StepEnd::Failed;
    }
    PageRequest req;
    req.url = JoinServer(settings.makerServer, kUploadPath);
    platform::UrlParts parts;
    if (!platform::splitUrl(req.url, parts) || parts.scheme != "http") {
        Log(hooks, Cod(1));
        return StepEnd::Failed;
    }
    if (!Log(hooks, "Sessione internet avviata.\r\r\n")) return StepEnd::Stopped;
    req.method = "POST";
    req.headers = {"Accept: text/*", kExchangeUserAgent};
    req.body = body;
    req.followRedirect = false;
    DownloadControl control;
    control.stop = hooks.stop;
    const PageResponse resp = RequestBookmakerPage(client, settings, req, control);
    if (resp.status == PageStatus::Stopped) return Log(hooks, Cod(4)) ? StepEnd::Failed : StepEnd::Stopped;
    if (resp.status != PageStatus::Ok) {
        // No reply arrived: the connection or the sending failed.
        Log(hooks, Cod(resp.httpStatus == 0 ? 2 : 4, resp.errorText));
        return StepEnd::Failed;
    }
    if (resp.httpStatus < 200 || resp.httpStatus > 299) {
        // An error page of the server is not its reply to the analyses.
        Log(hooks, Cod(4));
        return StepEnd::Failed;
    }
    const std::string reply = resp.Raw();
    std::size_t pos = 0;
    bool stopped = false;
    while (pos < reply.size()) {
        std::size_t end = reply.find('\n', pos);
        if (end == std::string::npos) end = reply.size();
        std::string line = reply.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // While a stop is requested the reply is read to its end without being shown.
        if (!stopped && !Log(hooks, line)) stopped = true;
        pos = end + 1;
    }
    if (stopped) return StepEnd::Stopped;
    if (count > 0 &&
        !Log(hooks, "Grazie per la tua partecipazione alla rete di ricercatori di Pronova 2004\r\r\nI dati che hai "
                    "inviato verranno presto analizzati."))
        return StepEnd::Stopped;
    return StepEnd::Continue;
}

StoreOutcome StoreReceivedAnalysis(int league, CAnalisi analysis, bool asCurrent, bool atFirstPosition,
                                   const ExchangeHooks& hooks)
{
    StoreOutcome out;
    const analysis::AnalysisParameters saved = LiveAnalysis(league);
    CAnalisi::ApplyAndMeasure(static_cast<std::int16_t>(league), analysis);
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(league)];
    if (atFirstPosition) {
        const std::int32_t found = archive.FindAnalysis(analysis);
        if (found != 0) {
            if (hooks.warn) {
                const std::string buf = platform::Format(CArchivio::kAlreadyArchivedText, static_cast<int>(found));
                hooks.warn(buf);
            }
        } else {
            archive.position = 0;
            out.inserted = archive.Insert(analysis, analysis.title, 0) == 1;
        }
    }
    if (asCurrent) {
        out.madeCurrent = true;
        SetLiveAnalysis(league, analysis.Parameters());
        if (FitLeague(league) != 0) {
            out.fitFailed = true;
            if (hooks.warn) hooks.warn(kReceivedFitFailedText);
        }
    } else {
        SetLiveAnalysis(league, saved);
        FitLeague(league);
    }
    return out;
}

StepEnd ReceiveBestAnalyses(platform::HttpClient& client, const NetSettings& settings,
                            const ReceiveOptions& options, const ExchangeHooks& hooks, ReceiveResult& result)
{
    bool any = false;
    for (bool b : options.leagues) any = any || b;
    if (!any) return StepEnd::Continue;
    if (!Log(hooks, "\r\r\n\r\r\nRicezione analisi in corso...\r\r\n\r\r\n\r\r\n")) return StepEnd::Stopped;
    const bool fromFiles = !options.fromFolder.empty();
    if (!fromFiles && settings.makerServer.empty()) {
        Log(hooks, std::string(kExchangeServerUnsetText) + kFailTail);
        return StepEnd::Failed;
    }
    // Fetch phase.
    std::array<std::string, kLeagueCount> texts;
    DownloadControl control;
    control.stop = hooks.stop;
    for (int l = 0; l < kLeagueCount; ++l) {
        if (!options.leagues[static_cast<std::size_t>(l)]) continue;
        std::string fileText;
        if (fromFiles) {
            const std::string name = options.fromFolder + "/" + BestAnalysisFileName(l);
            std::ifstream in(name, std::ios::binary);
            if (!in) {
                if (!Log(hooks, "Impossibile aprire il file " + BestAnalysisFileName(l) + "\r\r\n")) return StepEnd::Stopped;
                continue;
            }
            char buf[4096];
            while (in.read(buf, sizeof buf) || in.gcount() > 0) {
                fileText.append(buf, static_cast<std::size_t>(in.gcount()));
                if (fileText.size() > kMaxListFileBytes) break;
            }
            if (fileText.size() > kMaxListFileBytes) fileText.clear();
        } else {
            std::string error;
            const ListFetch f = FetchListFile(client, settings, BestAnalysisPath(l), control, fileText, error);
            if (f == ListFetch::Stopped) {
                if (!Log(hooks, "Impossibile reperire le analisi richieste.\r\r\n")) return StepEnd::Stopped;
                return StepEnd::Failed;
            }
            if (f != ListFetch::Ok) {
                // A missing file (or an error page) leaves the league's text empty; a failed
                // connection ends the exchange, with its reason.
                if (f == ListFetch::NetworkError) {
                    Log(hooks, "Impossibile reperire le analisi richieste.\r\r\n" + error + ".\r\r\n");
                    return StepEnd::Failed;
                }
                if (error.rfind("stato HTTP", 0) != 0) {
                    Log(hooks, "Impossibile reperire le analisi richieste.\r\r\n");
                    return StepEnd::Failed;
                }
                fileText.clear();
            }
        }
        texts[static_cast<std::size_t>(l)] = JoinNonEmptyLines(fileText);
    }
    // Reading phase.
    for (int l = 0; l < kLeagueCount; ++l) {
        if (!options.leagues[static_cast<std::size_t>(l)]) continue;
        const int seasons = g_leagueConfigs[static_cast<std::size_t>(l)].GetSeasonCount();
        const BestAnalysisText t = ReadBestAnalysisText(texts[static_cast<std::size_t>(l)], l, seasons);
        switch (t.kind) {
        case BestAnalysisText::Kind::Message:
            if (!Log(hooks, t.message + "\r\r\n")) return StepEnd::Stopped;
            break;
        case BestAnalysisText::Kind::Invalid:
            if (!Log(hooks, "L'Analisi ricevuta per il Campionato di " + LeagueName(l) + " non e' valida (" + t.error +
                                ") e non viene conservata.\r\r\n"))
                return StepEnd::Stopped;
            break;
        case BestAnalysisText::Kind::Unknown:
            if (!Log(hooks, "Errore nella ricezione dei dati via internet.\r\r\nOperazione interrotta."))
                return StepEnd::Stopped;
            return StepEnd::Continue;
        case BestAnalysisText::Kind::Analysis: {
            if (!Log(hooks, "L'Analisi proposta per il Campionato di " + LeagueName(t.league) + " ha come titolo:\r\n" +
                                t.analysis.title + "\r\r\nSe non vuoi conservarla premi 'Ignora' entro 5 secondi."))
                return StepEnd::Stopped;
            bool ignored = false;
            if (hooks.offerIgnore) {
                ignored = hooks.offerIgnore();
            } else {
                if (hooks.clock != nullptr) hooks.clock->sleepFor(5000);
                if (hooks.stopToClear != nullptr) ignored = hooks.stopToClear->exchange(false);
                else ignored = StopRequested(hooks);
            }
            if (ignored) {
                if (!Log(hooks, "Analisi ignorata.\r\r\n")) return StepEnd::Stopped;
                break;
            }
            if (!Log(hooks, "\r\r\n")) return StepEnd::Stopped;
            const StoreOutcome s = hooks.store ? hooks.store(t.league, t.analysis)
                                               : StoreReceivedAnalysis(t.league, t.analysis, options.storeAsCurrent,
                                                                       options.storeAtFirstPosition, hooks);
            result.archivesChanged = result.archivesChanged || s.inserted;
            result.currentChanged = result.currentChanged || s.madeCurrent;
            break;
        }
        }
    }
    return StepEnd::Continue;
}

}  // namespace net
