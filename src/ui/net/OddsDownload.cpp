// The odds download job: the common procedure of the page-reading bookmakers.
#include "ui/net/OddsDownload.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include "analysis/Globals.h"
#include "analysis/ProbabilityFloor.h"
#include "leaguedata/Globals.h"
#include "leaguedata/ProgramFolder.h"
#include "net/BetandwinReader.h"
#include "net/BetzoneReader.h"
#include "net/EurobetReader.h"
#include "net/GlobetReader.h"
#include "net/SnaiReader.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "ui/betting/CompletamentoEvento.h"
#include "ui/common/Worker.h"
#include "ui/net/CDialogAccessoCondizionato.h"

// Runs the download of one bookmaker's odds as a worker job, from the disclaimer to the optional
// saving of the odds file. The input is gathered beforehand from the global tables; the job then
// reads the bookmaker's pages into events, has incomplete ones completed through the user
// interface, estimates each kept event on its league's model and adds it to the result. One
// bookmaker goes league by league and keeps finished leagues on a stop; the others go through an
// events file that is written and read back, and a stop leaves their result empty. Fitted models
// and the "ignore all" answer last for the whole job.
ScommessaMgr g_downloadedOdds;
std::int32_t g_lastBookmakerIndex = -1;

net::NetSettings DownloadServerSettings() { return CurrentNetSettings(); }

// This range test must come before the bookmaker's number indexes the tables of bookmaker names
// and events file names.
bool BookmakerAvailable(int bookmaker) { return bookmaker >= 0 && bookmaker < net::kBookmakerCount; }

// Builds one character per league, in league order: leagues 0 and 2 chosen and 1 not gives a text
// starting with "101". The page readers take the choice in this form.
std::string IncludedLeagueText(const std::array<bool, kLeagueCount>& included)
{
    std::string text;
    for (bool on : included) text += on ? '1' : '0';
    return text;
}

// Team lists are taken for every league, because the readers need all the team counts, while the
// history and analysis are taken for chosen leagues only. An unchosen league keeps a null history,
// which EstimateAndStore tests before using it. The HTTP service and the clock are held as plain
// pointers and must outlive the job.
OddsDownloadInput OddsDownloadInput::FromGlobals(int bookmaker, const std::array<bool, kLeagueCount>& included)
{
    OddsDownloadInput in;
    in.bookmaker = bookmaker;
    in.included = included;
    in.settings = DownloadServerSettings();
    in.folder = ProgramFolderPath();
    in.http = &platform::http();
    in.clock = &platform::appClock();
    for (int l = 0; l < kLeagueCount; ++l) {
        in.teams[l] = g_leagueConfigs[l].GetCurrentTeams();
        if (!included[l]) continue;
        in.history[l] = std::make_shared<const analysis::LeagueSnapshot>(analysis::LeagueSnapshot::FromLeague(l));
        in.analyses[l] = LiveAnalysis(l);
    }
    return in;
}

namespace {

// Fields are zero-padded and the time uses h, m and s instead of colons, which Windows does not
// accept in file names: SavePrompt puts this text in the proposed name.
std::string DateTimeText(platform::Clock& clock)
{
    const platform::LocalDateTime t = clock.localNow();
    return platform::Format("%02d-%02d-%04d %02dh%02dm%02ds", t.day, t.month, t.year, t.hour, t.minute, t.second);
}

// A league's model on its private state, fitted on first use.
struct LeagueFit {
    // Unusable is remembered so that a league whose fit failed is neither fitted nor logged again
    // at its later rows.
    enum class State { NotFitted, Fitted, Unusable } state = State::NotFitted;
    std::unique_ptr<analysis::ModelState> model;
};

// The row of the window "Completamento Evento" and its answer put back into the event: true
// when the event is kept.
bool CompleteEvent(CWorker& worker, net::EventoScaricato& e, bool& ignoreAll)
{
    // Once the user has chosen to ignore all, later incomplete events are dropped without opening
    // the window.
    if (ignoreAll) return false;
    CompletamentoRequest request;
    request.league = static_cast<std::int16_t>(e.league);
    request.knownTeam = e.home;
    request.otherTeam = e.away;
    // The window's order: 1, X, 2, 1X, X2, 12.
    request.odds = {e.odds[0], e.odds[1], e.odds[2], e.odds[3], e.odds[5], e.odds[4]};
    const std::optional<CompletamentoResult> answer = AskCompletamentoEvento(worker, request);
    if (!answer) return false;  // stopped: the download ends as interrupted
    if (!answer->ok) {
        ignoreAll = answer->ignoreAll != 0;
        return false;
    }
    // An away team of -1 means that only one team was recognised, and it sits in `home` whichever
    // side it plays on. With home 7, chosen team 3 and the known team not at home, the event
    // becomes home 3, away 7. The known team must be moved to `away` before `home` is overwritten.
    if (e.away == -1) {
        if (answer->knownTeamAtHome) {
            e.away = answer->chosenTeam;
        } else {
            e.away = e.home;
            e.home = answer->chosenTeam;
        }
    }
    const auto& o = answer->odds;
    // The event keeps 12 at index 4 and X2 at index 5, the reverse of the window, so the same swap
    // of the last two odds is applied on the way back.
    e.odds = {o[0], o[1], o[2], o[3], o[5], o[4]};
    return true;
}

void SavePrompt(CWorker& worker, const OddsDownloadInput& in, const ScommessaMgr& odds)
{
    platform::FileDialogOptions options;
    options.title = "Quotix 5 - Salvataggio Quote";
    options.filter = "File di Quote (*.QUO)|*.QUO||";
    options.defaultExt = "QUO";
    options.fileName = std::string(net::kBookmakerNames[in.bookmaker]) + "-" + DateTimeText(*in.clock);
    options.mustExist = false;
    options.confirmOverwrite = true;
    // The dialog runs on the user-interface thread while the job waits. There are two levels of
    // optional: the outer one is empty when no answer came back, the inner one when the dialog
    // gave no file name. Either way nothing is written or logged.
    const auto chosen = worker.AskGui<std::optional<std::string>>(
        [options] { return platform::fileDialogs().saveFile(options); });
    if (!chosen || !*chosen) return;
    bool ok = false;
    if (std::FILE* f = std::fopen((**chosen).c_str(), "w")) {
        ok = odds.WriteOddsFile(f) == 0;
        // The file is closed first in the expression, so it is closed even after a failed write.
        // The close counts too, since buffered data may reach the disk only then.
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) return;
    // The file holds every league of the download: the message names those that have events.
    std::string leagues;
    std::array<bool, kLeagueCount> seen{};
    for (int i = 0; i < odds.eventCount && i < static_cast<int>(odds.events.size()); ++i) {
        const int l = odds.events[i].league;
        // Each league is named once, at its first event, however many events it has.
        if (!IsValidLeague(l) || seen[l]) continue;
        seen[l] = true;
        if (!leagues.empty()) leagues += ", ";
        leagues += g_leagueNames[l];
    }
    worker.Log(platform::Format("Impossibile creare il file delle quote del campionato di %s\r\r\n", leagues.c_str()));
}

bool Interrupted(CWorker& worker) { return worker.StopRequested(); }

// The incomplete events completed (or dropped) and the others kept, in order; `kept` counts
// them per league. False when a stop came meanwhile.
bool CompleteRows(CWorker& worker, std::vector<net::EventoScaricato>& events, bool& ignoreAll,
                  std::vector<net::EventoScaricato>& rows, std::array<int, kLeagueCount>& kept)
{
    for (net::EventoScaricato& e : events) {
        if (Interrupted(worker)) return false;
        // Complete events never reach the window, so they are kept even after "ignore all".
        if (e.Incomplete() && !CompleteEvent(worker, e, ignoreAll)) continue;
        // The event is moved from here, so its league is read back from the stored row and not
        // from `e`.
        rows.push_back(std::move(e));
        const int l = rows.back().league;
        // The caller may start a league at -1 to mark it as not chosen; its first row brings the
        // count to 0 and then to 1.
        if (kept[l] < 0) kept[l] = 0;
        ++kept[l];
    }
    // A stop during the last event's window leaves no further turn of the loop to notice it, so it
    // is tested once more here.
    return !Interrupted(worker);
}

// Estimates the kept rows on their leagues' models (fitted at a league's first row) and adds
// them to `odds`.
void EstimateAndStore(CWorker& worker, const OddsDownloadInput& in, const std::vector<net::EventoScaricato>& rows,
                      std::array<LeagueFit, kLeagueCount>& fits, ScommessaMgr& odds)
{
    // Gives an empty name for a team index outside the league's list.
    const auto name = [&in](int league, int team) -> std::string {
        const auto& t = in.teams[league];
        return team >= 0 && team < static_cast<int>(t.size()) ? t[team] : std::string();
    };
    for (const net::EventoScaricato& e : rows) {
        const int l = e.league;
        if (!IsValidLeague(l) || !in.included[l] || !in.history[l]) continue;
        LeagueFit& fit = fits[l];
        if (fit.state == LeagueFit::State::Unusable) continue;
        if (fit.state == LeagueFit::State::NotFitted) {
            // The model is sized from the league's snapshot, then prepared, scanned and fitted in
            // that order. It stays in `fits`, so later rows of the league go straight to the
            // estimate.
            fit.model = std::make_unique<analysis::ModelState>(in.history[l]->Capacity());
            analysis::Prepare(*fit.model, *in.history[l], in.analyses[l]);
            analysis::Scan(*fit.model, *in.history[l], in.analyses[l]);
            if (analysis::Fit(*fit.model, in.analyses[l]) != 0) {
                worker.Log(platform::Format("Impossibile calcolare le stime del campionato di %s\r\r\n", g_leagueNames[l]));
                fit.state = LeagueFit::State::Unusable;
                continue;
            }
            fit.state = LeagueFit::State::Fitted;
        }
        float p1 = 0, pX = 0, p2 = 0;
        // A failed estimate discards this match only; the league's model stays in use for the
        // following rows.
        if (analysis::EstimateMatch(*fit.model, in.analyses[l], e.home, e.away, p1, pX, p2) != 0) {
            worker.Log("Impossibile calcolare le stime per " + name(l, e.home) + "-" + name(l, e.away) +
                       "\r\r\nNon si e' ancora disputato il numero minimo di partite\r\r\n(pari alle Giornate "
                       "d'Analisi)\r\r\nIncontro scartato.");
            continue;
        }
        ApplyProbabilityFloor(p1, pX, p2);
        // Marked only when an event is about to be added, so a chosen league whose events were all
        // discarded is not marked here.
        odds.leagueChosen[l] = 1;
        odds.AddEvent(static_cast<std::int16_t>(l), name(l, e.home), name(l, e.away), e.odds[0], e.odds[1], e.odds[2],
                      e.odds[3], e.odds[4], e.odds[5], p1, pX, p2, e.date);
    }
}

// The page reader of a bookmaker of the common procedure: the events-file text.
int RunPageReader(CWorker& worker, const OddsDownloadInput& in, const net::DownloadControl& control,
                  const std::filesystem::path& pageFolder, std::string& eventsText)
{
    const std::string included = IncludedLeagueText(in.included);
    switch (in.bookmaker) {
    case net::kBetandwin:
        return net::BuildEventsFileBetandwin(*in.http, in.settings, included, control, pageFolder, eventsText);
    case net::kBetzone:
        return net::BuildEventsFileBetzone(*in.http, in.settings, included, control, pageFolder, eventsText);
    case net::kGlobet: {
        // The conditional-access window is asked of the user-interface thread.
        net::GlobetOptions options;
        options.askAccess = GlobetAccessPromptFor(worker);
        return net::BuildEventsFileGlobet(*in.http, in.settings, included, control, pageFolder, options, eventsText);
    }
    // Snai takes the default branch. Eurobet does not get here, because RunOddsDownload handles it
    // before calling this function.
    default:
        return net::BuildEventsFileSnai(*in.http, in.settings, included, control, pageFolder, eventsText);
    }
}

}  // namespace

// Every early end goes through `interrupted`, which leaves `completed` false, so a caller must
// look at that flag and not only at the odds. After a stop with Eurobet the flag is false while
// the odds may still hold the finished leagues.
void RunOddsDownload(CWorker& worker, const OddsDownloadInput& in, OddsDownloadResult& result)
{
    result = OddsDownloadResult{};
    // keep: EUROBET keeps the leagues it finished before the stop.
    const auto interrupted = [&](bool keep = false) {
        if (!keep) result.odds.Reset();
        result.completed = false;
        worker.Log(kInterruptedText);
    };
    // Tested before the bookmaker's number is used as an index below.
    if (!BookmakerAvailable(in.bookmaker) || !in.http || !in.clock) return interrupted();
    const std::string bookmaker = net::kBookmakerNames[in.bookmaker];

    platform::Message disclaimer;
    disclaimer.text = platform::Format(kDisclaimerFormat, bookmaker.c_str());
    disclaimer.icon = platform::Icon::Exclamation;
    disclaimer.buttons = platform::Buttons::OkCancel;
    // Declining the disclaimer ends the job as an interruption, before any folder is created or
    // page requested.
    if (worker.Ask(disclaimer) != platform::Answer::Ok) return interrupted();

    worker.Log("Attendere prego.\r\r\nE' in corso lo scaricamento e l'analisi delle quote via internet...");

    // The readers stop on the worker's own flag: every stop request reaches them and the
    // transfer in progress.
    net::CookieJar cookies;
    net::DownloadControl control;
    control.stop = &worker.StopFlag();
    control.log = [&worker](const std::string& line) { worker.Log(line); };
    control.progress = [&worker](int done, int total) { worker.ReportProgress(done, total); };
    control.clock = in.clock;
    control.cookies = &cookies;
    const std::filesystem::path pageFolder = in.folder / "HTML-QUOTE" / bookmaker;
    std::error_code ec;
    std::filesystem::create_directories(pageFolder, ec);
    const std::filesystem::path eventsPath = in.folder / net::kEventsFileNames[in.bookmaker];
    net::TeamCounts counts;
    for (int l = 0; l < kLeagueCount; ++l) counts[l] = static_cast<int>(in.teams[l].size());
    std::array<LeagueFit, kLeagueCount> fits;
    // Declared outside the league loop, so an "ignore all" given for one league also holds for the
    // next ones.
    bool ignoreAll = false;

    if (in.bookmaker == net::kEurobet) {
        // League by league, market by market; each league is estimated and stored as soon as
        // it is read.
        net::ClearPageFolder(pageFolder);
        for (int l = 0; l < kLeagueCount; ++l) {
            if (!in.included[l]) continue;
            if (Interrupted(worker)) return interrupted(true);
            std::vector<net::EventoScaricato> events;
            const int read = net::DownloadEurobetLeague(*in.http, in.settings, l, counts, control, pageFolder, events,
                                                        {}, eventsPath);
            if (read == -3) {
                worker.Log("Errore nell'apertura del file degli eventi!\r\n");
                return interrupted(true);
            }
            // The leagues stored in earlier turns are kept, but the events just read for this
            // league are dropped, as they have not been estimated yet.
            if (read == -2 || Interrupted(worker)) return interrupted(true);
            std::vector<net::EventoScaricato> rows;
            std::array<int, kLeagueCount> kept{};
            if (!CompleteRows(worker, events, ignoreAll, rows, kept)) return interrupted(true);
            worker.Log(platform::Format("Eventi trovati: %d", static_cast<int>(rows.size())));
            EstimateAndStore(worker, in, rows, fits, result.odds);
            // A league without a usable model has already been reported by EstimateAndStore, so
            // its closing line is skipped.
            if (fits[l].state == LeagueFit::State::Unusable) continue;
            worker.Log(platform::Format("Caricamento eventi del campionato di %s concluso\r\r\n", g_leagueNames[l]));
        }
        if (result.odds.eventCount > 0) SavePrompt(worker, in, result.odds);
        worker.Log(kConcludedText);
        worker.Log("");
        result.completed = true;
        return;
    }

    std::string eventsText;
    if (RunPageReader(worker, in, control, pageFolder, eventsText) == -2 || Interrupted(worker)) return interrupted();

    worker.Log("Analisi della pagina delle quote...");

    // The events file is written, then read back as the program reads every events file.
    {
        std::ofstream out(eventsPath, std::ios::binary | std::ios::trunc);
        out << eventsText;
        out.close();
        // Tested after the close, so that a failure while flushing is caught as well as one on
        // opening or writing.
        if (!out) {
            worker.Log("Errore nell'apertura del file degli eventi!\r\n");
            return interrupted();
        }
    }
    std::ifstream file(eventsPath, std::ios::binary);
    if (!file) {
        worker.Log("Errore nell'apertura del file degli eventi!\r\n");
        return interrupted();
    }
    net::EventsFileReading reading = net::ReadEventsFile(file, net::LayoutOfBookmaker(in.bookmaker), counts);
    file.close();
    for (const std::string& line : reading.log) worker.Log(line);

    std::array<int, kLeagueCount> kept{};
    // Chosen leagues start at 0 and the others at -1; the test for less than 1 below skips both
    // when no row was kept.
    for (int l = 0; l < kLeagueCount; ++l) kept[l] = in.included[l] ? 0 : -1;
    std::vector<net::EventoScaricato> rows;
    if (!CompleteRows(worker, reading.events, ignoreAll, rows, kept)) return interrupted();

    worker.Log(platform::Format("Totale eventi trovati: %d", static_cast<int>(rows.size())));
    for (int l = 0; l < kLeagueCount; ++l) {
        if (kept[l] < 1) continue;
        worker.Log(platform::Format("Eventi inclusi del campionato di %s: ", g_leagueNames[l]) + std::to_string(kept[l]));
    }
    EstimateAndStore(worker, in, rows, fits, result.odds);

    worker.Log("Caricamento eventi e quote concluso\r\r\n");
    if (result.odds.eventCount > 0) SavePrompt(worker, in, result.odds);
    worker.Log(kConcludedText);
    worker.Log("");
    // Reached even when no event was kept or the user cancelled the saving: completion concerns
    // the download, not the file.
    result.completed = true;
}
