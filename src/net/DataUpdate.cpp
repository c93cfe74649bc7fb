/*
 * Downloads a data update and applies it in separate steps. RunDataUpdate fetches the date, the
 * match files and the news as text and changes no league data. PrepareDataUpdate parses the chosen
 * leagues' files into a plan of copies, DescribePlan words its counts, and CommitDataUpdate moves
 * the copies into the league globals and starts the propagation. The steps run in that order,
 * since a commit empties the plan. Texts, flags, configurations and match lists all share the
 * league index.
 */
#include "net/DataUpdate.h"

#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "platform/Clock.h"
#include "propagation/ChangePropagation.h"

namespace net {

const char* const kUpdateServerUnsetText =
    "Spiacenti, l'indirizzo del server degli aggiornamenti non e' impostato: scriverlo nel campo dell'indirizzo "
    "prima di aggiornare i dati.";

namespace {

// The size test comes first so that the bytes at 2 and 5 exist. Digits are not looked at:
// "15/05/2004" passes, and so does "ab/cd/".
bool DateShape(std::string_view t)
{
    return t.size() >= 6 && t[2] == '/' && t[5] == '/';
}

bool Printable(std::string_view t)
{
    for (char ch : t) {
        // The cast keeps bytes from 0x80 up, such as Latin-1 letters, above the limit. As signed
        // chars they would be negative and count as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Cuts at the end only. A blank before "15/05/2004" stays, shifts the slashes by one and makes
// ReadUpdateDate refuse the text.
std::string Trimmed(std::string_view t)
{
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return std::string(t);
}

}  // namespace

std::optional<std::string> ReadUpdateDate(std::string_view text)
{
    // The bound is on the raw text, so trailing line ends count towards it.
    if (text.size() > kMaxUpdateDateBytes) return std::nullopt;
    std::string date = Trimmed(text);
    // The text has to be trimmed by now: a final line end lies below 0x20 and would fail
    // Printable.
    if (!DateShape(date) || !Printable(date)) return std::nullopt;
    return date;
}

// "15/05/2004", 0xB0, "Avviso", 0xB0, "coda" gives two items and drops "coda". A dated text
// without any 0xB0 gives an empty list, not nullopt.
std::optional<std::vector<std::string>> ReadNews(std::string_view text)
{
    if (text.size() > kMaxNewsBytes || !DateShape(text)) return std::nullopt;
    std::vector<std::string> items;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find(kNewsItemEnd, pos);
        if (end == std::string_view::npos) break;
        // Tested once a further end byte is found, so exactly kMaxNewsItems items pass and one
        // more refuses the whole text.
        if (items.size() == kMaxNewsItems) return std::nullopt;
        std::string item(text.substr(pos, end - pos));
        // Line ends inside an item are kept as "\n" only.
        std::string clean;
        for (char c : item)
            if (c != '\r' && c != '\0') clean += c;
        items.push_back(std::move(clean));
        // After a final 0xB0 this equals the text size; find then returns npos and the loop ends.
        pos = end + 1;
    }
    return items;
}

// With an empty file name the result is the address with its final slash, which is how Fetch and
// RunDataUpdate use it.
std::string UpdateFileUrl(std::string_view address, std::string_view fileName)
{
    std::string url(address);
    if (url.empty() || url.back() != '/') url += '/';
    return url + std::string(fileName);
}

DataUpdatePlan PrepareDataUpdate(const std::array<bool, kLeagueCount>& chosen,
                                 const std::array<std::string, kLeagueCount>& texts,
                                 const std::array<Config, kLeagueCount>& configs,
                                 const std::array<std::int32_t, kLeagueCount>& cutoffs,
                                 const std::array<ListaIncontri, kLeagueCount>& current)
{
    DataUpdatePlan plan;
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto i = static_cast<std::size_t>(l);
        if (!chosen[i]) continue;
        const std::string name = g_leagueNames[i];
        if (cutoffs[i] != -1) {
            // Drops the leagues read so far. If league 0 was read and league 3 has a cut-off, the
            // plan keeps the error alone and nothing of league 0 can be committed.
            plan.leagues.clear();
            plan.error = "ATTENZIONE!\nPer il campionato " + name +
                         " e' impostata un'ultima giornata d'analisi: toglierla prima di aggiornare i dati.\n"
                         "Nessun dato e' stato modificato.";
            return plan;
        }
        LeagueUpdate u;
        u.league = l;
        // Reads into the plan's own list, so a file that turns out unreadable halfway leaves the
        // current match list as it was.
        if (ReadMatches(texts[i], configs[i], u.matches) != 0) {
            plan.leagues.clear();
            plan.error = "ATTENZIONE!\nIl file d'aggiornamento del campionato " + name +
                         " non e' stato ricevuto in maniera corretta.\nNessun dato e' stato modificato.";
            return plan;
        }
        // Both counts are taken now because the commit replaces the old list and moves the new one
        // out of the plan.
        u.oldCount = static_cast<std::int32_t>(current[i].Size());
        u.newCount = static_cast<std::int32_t>(u.matches.Size());
        plan.leagues.push_back(std::move(u));
    }
    return plan;
}

DataUpdatePlan PrepareDataUpdate(const std::array<bool, kLeagueCount>& chosen,
                                 const std::array<std::string, kLeagueCount>& texts)
{
    return PrepareDataUpdate(chosen, texts, g_leagueConfigs, g_cutoffMatchCount, g_matchLists);
}

// To be called before CommitDataUpdate, which clears the leagues. A refused plan gives an empty
// text.
std::string DescribePlan(const DataUpdatePlan& plan)
{
    std::string s;
    for (const LeagueUpdate& u : plan.leagues) {
        s += std::string(g_leagueNames[static_cast<std::size_t>(u.league)]) + ": " + std::to_string(u.oldCount) +
             " partite prima, " + std::to_string(u.newCount) + " dopo l'aggiornamento\n";
    }
    return s;
}

void CommitDataUpdate(DataUpdatePlan& plan)
{
    if (!plan.Ok()) return;
    // All lists and counts are replaced before the first propagation, so work started for one
    // league finds the new data of the plan's other leagues too.
    for (LeagueUpdate& u : plan.leagues) {
        const auto i = static_cast<std::size_t>(u.league);
        g_matchLists[i] = std::move(u.matches);
        // The configuration keeps its own match count, which must follow the list just replaced.
        g_leagueConfigs[i].SetMatchCount(u.newCount);
    }
    g_dataModified = true;
    for (const LeagueUpdate& u : plan.leagues) changePropagation().LeagueDataChanged(u.league, kNewDataWarnings);
    // The match lists were moved out above. Clearing the plan keeps a second call from putting the
    // emptied lists into the globals.
    plan.leagues.clear();
}

namespace {

const char* const kRetryLater = "Si prega di riprovare piu' avanti. Grazie.";

void NotYetPresent(const DownloadControl& c)
{
    c.Log("Se la connessione ad Internet e' attiva e l'indirizzo e' corretto,");
    c.Log("e' possibile che l'aggiornamento non sia ancora presente.");
    c.Log(kRetryLater);
}

void StopLines(const DownloadControl& c)
{
    c.Log("-----");
    c.Log("Sessione Internet interrotta dall'Utente.");
}

enum class Got { Ok, Missing, Unreachable, ReadError, Stopped };

// GET of one file of the update server; a status other than 2xx is a missing file. A transfer
// that failed is Unreachable, with the reason in `error`.
Got Fetch(platform::HttpClient& client, const NetSettings& settings, std::string_view address, std::string_view name,
          const DownloadControl& control, std::string& text, std::string& error)
{
    NetSettings s = settings;
    // FetchListFile takes its server from the settings, so the update address is put into a local
    // copy and the caller's settings stay unchanged.
    s.makerServer = UpdateFileUrl(address, "");
    switch (FetchListFile(client, s, "/" + std::string(name), control, text, error)) {
    case ListFetch::Ok: return Got::Ok;
    case ListFetch::Stopped: return Got::Stopped;
    case ListFetch::NetworkError: return Got::Unreachable;
    case ListFetch::Unset: return Got::Missing;
    case ListFetch::Failed: break;
    }
    // The case is told apart by the error text itself. It must stay equal to the wording
    // FetchListFile uses, or a file that is too large is reported as missing.
    if (error == "file troppo grande") return Got::ReadError;
    return Got::Missing;
}

}  // namespace

DataUpdateRun RunDataUpdate(platform::HttpClient& client, const NetSettings& settings, std::string_view address,
                            const std::array<bool, kLeagueCount>& chosen, const DownloadControl& control)
{
    DataUpdateRun run;
    control.Log("Avvio sessione internet in corso...");
    if (address.empty()) {
        control.Log(kUpdateServerUnsetText);
        return run;
    }
    // The parts are not used further; splitting serves to refuse a malformed address before the
    // first request.
    platform::UrlParts parts;
    if (!platform::splitUrl(UpdateFileUrl(address, ""), parts)) {
        control.Log("Impossibile avviare sessione internet.");
        control.Log("Si prega di controllare le configurazioni per Internet.");
        return run;
    }
    control.Log("Sessione internet avviata.\r\r\n");

    // The update date.
    control.Log("Ricerca del File d'Inizializzazione...");
    std::string text, error;
    switch (Fetch(client, settings, address, kUpdateDateFile, control, text, error)) {
    case Got::Stopped: StopLines(control); return run;
    case Got::Missing: control.Log("Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione."); return run;
    case Got::Unreachable:
        control.Log("Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.");
        control.Log(error + ".");
        return run;
    // A date file that was too large gets no message of its own here; ReadUpdateDate judges
    // whatever text there is.
    case Got::ReadError:
    case Got::Ok: break;
    }
    const std::optional<std::string> date = ReadUpdateDate(text);
    if (!date) {
        control.Log("Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.");
        NotYetPresent(control);
        return run;
    }
    control.Log("\r\r\nE' disponibile l'Aggiornamento datato: " + *date +
                ".\r\r\nSe non si vuole proseguire, premere 'Interrompi' entro 10 secondi\r\r\n");
    // Stands in when the control brings no clock. It is declared in this scope because the
    // reference below may refer to it during the wait.
    platform::SystemClock systemClock;
    platform::Clock& clock = control.clock != nullptr ? *control.clock : systemClock;
    // The 10 seconds, in steps that let "Interrompi" end the wait at once.
    for (int waited = 0; waited < 10000 && !control.StopRequested(); waited += 250) clock.sleepFor(250);
    // Catches a stop made during the wait, the last step included, before any league file is
    // requested.
    if (control.StopRequested()) {
        StopLines(control);
        return run;
    }

    // The league files.
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto i = static_cast<std::size_t>(l);
        if (!chosen[i]) continue;
        control.Log(std::string("\r\r\nAGGIORNAMENTO: ") + g_leagueNames[i] + "\r\r\n");
        control.Log("Ricerca del File d'Aggiornamento...");
        std::string file;
        switch (Fetch(client, settings, address, std::string(g_matchFileNames[i]) + ".txt", control, file, error)) {
        case Got::Stopped: StopLines(control); return run;
        case Got::Missing:
            control.Log("Ricevuto un errore nel tentativo di reperire il File d'Aggiornamento.");
            NotYetPresent(control);
            return run;
        case Got::Unreachable:
            control.Log("Ricevuto un errore nel tentativo di reperire il File d'Aggiornamento.");
            control.Log(error + ".");
            return run;
        case Got::ReadError:
            control.Log("Ricevuto un errore nella lettura del File di Aggiornamento.");
            control.Log(kRetryLater);
            return run;
        case Got::Ok: break;
        }
        control.Log("File di Aggiornamento trovato.");
        control.Log("Avvio copia del File di Aggiornamento...");
        // Files copied before a later league fails stay in the run, so the caller has to look at
        // completed and not at the files.
        run.files[i] = std::move(file);
        control.Log("File di Aggiornamento copiato.");
        // Also tested after the last league: a stop at that point still leaves completed false.
        if (control.StopRequested()) {
            StopLines(control);
            return run;
        }
    }
    control.Log("\r\r\nAGGIORNAMENTO CONCLUSO.\r\r\n");
    // Set before the news is fetched, so the returns below, even the one for a stop, hand back a
    // completed run.
    run.completed = true;

    // The news: never a failure of the run.
    control.Log("Ricerca delle News...");
    std::string news;
    switch (Fetch(client, settings, address, kNewsFile, control, news, error)) {
    case Got::Stopped: StopLines(control); return run;
    case Got::Missing: control.Log("Il File delle News non e' presente."); return run;
    case Got::Unreachable:
        control.Log("Il File delle News non e' presente.");
        control.Log(error + ".");
        return run;
    case Got::ReadError:
        control.Log("Ricevuto un errore nella lettura del File delle News.");
        control.Log(kRetryLater);
        return run;
    case Got::Ok: break;
    }
    std::optional<std::vector<std::string>> items = ReadNews(news);
    if (!items) {
        control.Log("Il file delle News non e' presente.");
        return run;
    }
    // Logged before the move below, which empties the list.
    for (const std::string& item : *items) control.Log(item);
    run.news = std::move(*items);
    return run;
}

}  // namespace net
