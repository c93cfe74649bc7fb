// The data update: the readers of "lastagg.txt" and of the news, the league files checked as a
// whole against the season lists (a damaged file changes nothing), the commit through the
// change propagation, and the whole run against the local update host.
#include <gtest/gtest.h>

#include "ExchangeServer.h"
#include "TestServer.h"
#include "analysis/Fixtures.h"
#include "leaguedata/LeagueFiles.h"
#include "net/DataUpdate.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"
#include "propagation/ChangePropagation.h"

using namespace net;
using nettest::TestServer;

namespace {

const std::string kEnd(1, kNewsItemEnd);

TEST(UpdateDate, ShapeAndBounds)
{
    const struct {
        std::string text;
        std::optional<std::string> date;
    } cases[] = {
        {"15/05/2004", "15/05/2004"},
        {"15/05/2004\r\n", "15/05/2004"},
        {"01/01/05 ore 12", "01/01/05 ore 12"},
        {"15-05-2004", std::nullopt},
        {"1/5/2004", std::nullopt},
        {"15/05", std::nullopt},
        {"", std::nullopt},
        {"15/05/2004\x1b[2J", std::nullopt},
        {"15/05/2004" + std::string(91, ' '), std::nullopt},  // above 100 bytes
        {"<html>404</html>", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadUpdateDate(c.text), c.date) << c.text;
}

TEST(News, ItemsDateFirstAndTheTrailingTextLeftOut)
{
    using V = std::vector<std::string>;
    const struct {
        std::string text;
        std::optional<V> items;
    } cases[] = {
        {"15/05/2004" + kEnd + "Prima notizia" + kEnd + "Seconda\r\nriga" + kEnd + "coda", V{"15/05/2004", "Prima notizia", "Seconda\nriga"}},
        {"15/05/2004" + kEnd + "Sola" + kEnd, V{"15/05/2004", "Sola"}},
        {"15/05/2004 senza voci", V{}},
        {"15/0", std::nullopt},
        {"Notizie" + kEnd, std::nullopt},
        {"15/05/2004" + std::string(kMaxNewsBytes, 'x'), std::nullopt},
        {"15/05/2004" + [] {
             std::string s;
             for (std::size_t i = 0; i <= kMaxNewsItems; ++i) s += kEnd;
             return s;
         }(),
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadNews(c.text), c.items) << c.text.substr(0, 40);
}

TEST(UpdateUrl, TheAddressIsAPrefix)
{
    EXPECT_EQ(UpdateFileUrl("http://h/agg/", "lastagg.txt"), "http://h/agg/lastagg.txt");
    EXPECT_EQ(UpdateFileUrl("http://h/agg", "lastagg.txt"), "http://h/agg/lastagg.txt");
}

// Records the steps of the change propagation.
class Recording : public ChangePropagation {
public:
    void ClearPoolsSystem(const std::string& w) override { calls.push_back("pools:" + w); }
    void ClearBettingData(const std::string& w) override { calls.push_back("betting:" + w); }
    void RecomputeArchive(int l) override { calls.push_back("archive " + std::to_string(l)); }
    FitOutcome FitModel(int l) override
    {
        calls.push_back("fit " + std::to_string(l));
        return FitOutcome::Fitted;
    }
    void RecomputePoolsSystem() override {}
    void RecomputeBettingData() override {}
    void WriteStatusBar(int) override {}
    void RefreshOpenWindows() override { calls.push_back("refresh"); }
    std::vector<std::string> calls;
};

class UpdatePlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures::SetLeague(0, {fixtures::RoundRobin(4, "1X2"), fixtures::RoundRobin(4, "21X")});
        fixtures::SetLeague(4, {fixtures::RoundRobin(6, "1X2")});
        setChangePropagation(&rec_);
        chosen_[0] = chosen_[4] = true;
        // Serie A one match longer, Austria rewritten.
        ListaIncontri a = g_matchLists[0];
        a.Append(Incontro{1, 2, 'X'});
        texts_[0] = WriteMatches(a);
        texts_[4] = WriteMatches(g_matchLists[4]);
    }
    void TearDown() override { setChangePropagation(nullptr); }

    // The league globals as they stand.
    std::string Snapshot() const
    {
        std::string s;
        for (int l = 0; l < kLeagueCount; ++l)
            s += WriteMatches(g_matchLists[static_cast<std::size_t>(l)]) + "|" +
                 std::to_string(g_leagueConfigs[static_cast<std::size_t>(l)].RawMatchCount()) + "\n";
        return s;
    }

    fixtures::GlobalsGuard guard_;
    Recording rec_;
    std::array<bool, kLeagueCount> chosen_{};
    std::array<std::string, kLeagueCount> texts_;
};

TEST_F(UpdatePlanTest, AGoodPlanShowsTheCountsAndCommitsThroughThePropagation)
{
    const std::size_t oldA = g_matchLists[0].Size();
    const std::string before = Snapshot();
    DataUpdatePlan plan = PrepareDataUpdate(chosen_, texts_);
    ASSERT_TRUE(plan.Ok()) << plan.error;
    EXPECT_EQ(Snapshot(), before);  // nothing changed before the commit
    EXPECT_EQ(DescribePlan(plan), "Serie A: " + std::to_string(oldA) + " partite prima, " + std::to_string(oldA + 1) +
                                      " dopo l'aggiornamento\nAustria: 31 partite prima, 31 dopo l'aggiornamento\n");
    g_dataModified = false;
    CommitDataUpdate(plan);
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(g_matchLists[0].Size(), oldA + 1);
    EXPECT_EQ(g_leagueConfigs[0].RawMatchCount(), static_cast<std::int32_t>(oldA + 1));
    EXPECT_EQ(WriteMatches(g_matchLists[0]), texts_[0]);
    const std::vector<std::string> expected = {
        std::string("pools:") + kNewDataWarnings.pools, std::string("betting:") + kNewDataWarnings.betting,
        "archive 0", "fit 0", "refresh",
        std::string("pools:") + kNewDataWarnings.pools, std::string("betting:") + kNewDataWarnings.betting,
        "archive 4", "fit 4", "refresh"};
    EXPECT_EQ(rec_.calls, expected);
}

TEST_F(UpdatePlanTest, CountZeroEmptiesTheLeague)
{
    chosen_[4] = false;
    texts_[0] = "0\n";
    DataUpdatePlan plan = PrepareDataUpdate(chosen_, texts_);
    ASSERT_TRUE(plan.Ok());
    CommitDataUpdate(plan);
    EXPECT_TRUE(g_matchLists[0].Empty());
    EXPECT_EQ(g_leagueConfigs[0].RawMatchCount(), 0);
}

TEST_F(UpdatePlanTest, ADamagedFileChangesNothing)
{
    const struct {
        const char* what;
        std::string austria;
    } cases[] = {
        {"no count", "abc"},
        {"short", "5 -1 -1 0 0 1 1 "},
        {"team outside the season list", "2 -1 -1 0 0 6 1 "},
        {"bad sign", "2 -1 -1 0 0 1 Y "},
        {"record before the first season", "1 0 1 1 "},
        {"season without a team list", "2 -1 -1 0 -1 -1 0 "},
        {"an error page", "<html>404</html>"},
        {"count beyond the text", "99999 -1 -1 0"},
    };
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        texts_[4] = c.austria;
        DataUpdatePlan plan = PrepareDataUpdate(chosen_, texts_);
        EXPECT_FALSE(plan.Ok()) << c.what;
        EXPECT_TRUE(plan.leagues.empty()) << c.what;
        EXPECT_NE(plan.error.find("Austria"), std::string::npos) << plan.error;
        CommitDataUpdate(plan);
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    EXPECT_TRUE(rec_.calls.empty());
}

TEST_F(UpdatePlanTest, ALeagueWithACutOffIsRefused)
{
    g_cutoffMatchCount[4] = 5;
    g_cutoffSeason[4] = 1;
    const DataUpdatePlan plan = PrepareDataUpdate(chosen_, texts_);
    EXPECT_FALSE(plan.Ok());
    EXPECT_NE(plan.error.find("Austria"), std::string::npos);
    g_cutoffMatchCount[4] = -1;
}

// ---- The run against the local update host ---------------------------------------------

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

const std::string kSerieA = "7 -1 -1 0 0 1 1 2 3 X 1 0 2 -1 -1 0 3 2 1 0 1 X\n" + Repeat(" ", 200);
const std::string kAustria = "3 -1 -1 0 1 0 2 0 1 1\n";
const std::string kNews = "15/05/2004" + kEnd + "Nuova versione" + kEnd + "Dati aggiornati" + kEnd + "coda";

class UpdateRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        nettest::UpdateHosts hosts = {
            {"buono",
             {{"lastagg.txt", "15/05/2004\n"}, {"giornata.PNV.txt", kSerieA}, {"giornaAU.PNV.txt", kAustria},
              {"news8050.txt", kNews}}},
            {"senzacoda",
             {{"lastagg.txt", "15/05/2004"}, {"giornata.PNV.txt", kSerieA}, {"news8050.txt", "01/06/04" + kEnd + "Una" + kEnd}}},
            {"datarotta", {{"lastagg.txt", "maggio 2004"}, {"giornata.PNV.txt", kSerieA}}},
            {"senzafile", {{"lastagg.txt", "15/05/2004"}, {"giornata.PNV.txt", kSerieA}}},
        };
        server_ = new TestServer([hosts](httplib::Server& s, const std::string&) { nettest::ExchangeRoutes(s, {}, hosts); });
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        server_->ClearRequests();
        control_.stop = &stop_;
        control_.clock = &clock_;
        control_.log = [this](const std::string& l) { log_.push_back(l); };
        chosen_[0] = chosen_[4] = true;
    }
    DataUpdateRun Run(const std::string& folder)
    {
        return RunDataUpdate(client_, NetSettings{}, server_->Base() + "/" + folder + "/", chosen_, control_);
    }
    bool Logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }

    static TestServer* server_;
    platform::CurlHttpClient client_;
    platform::testing::FakeClock clock_;
    std::atomic<bool> stop_{false};
    DownloadControl control_;
    std::vector<std::string> log_;
    std::array<bool, kLeagueCount> chosen_{};
};
TestServer* UpdateRunTest::server_ = nullptr;

TEST_F(UpdateRunTest, ACompleteRun)
{
    const DataUpdateRun run = Run("buono");
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(run.files[0], kSerieA);
    EXPECT_EQ(run.files[4], kAustria);
    EXPECT_TRUE(run.files[1].empty());
    EXPECT_EQ(run.news, (std::vector<std::string>{"15/05/2004", "Nuova versione", "Dati aggiornati"}));
    std::int64_t waited = 0;
    for (auto ms : clock_.sleeps()) waited += ms;
    EXPECT_EQ(waited, 10000);
    EXPECT_TRUE(Logged("\r\r\nE' disponibile l'Aggiornamento datato: 15/05/2004.\r\r\nSe non si vuole proseguire, "
                       "premere 'Interrompi' entro 10 secondi\r\r\n"));
    EXPECT_TRUE(Logged("\r\r\nAGGIORNAMENTO: Austria\r\r\n"));
    EXPECT_TRUE(Logged("\r\r\nAGGIORNAMENTO CONCLUSO.\r\r\n"));
    EXPECT_EQ(log_.back(), "Dati aggiornati");
    // Requested in order: the date, Serie A, Austria, the news.
    const auto req = server_->Requests();
    ASSERT_EQ(req.size(), 4u);
    EXPECT_EQ(req[1].rfind("GET /buono/giornata.PNV.txt HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(req[2].rfind("GET /buono/giornaAU.PNV.txt HTTP/1.1\r\n", 0), 0u);
}

TEST_F(UpdateRunTest, NewsWithoutATrailingText)
{
    chosen_[4] = false;
    const DataUpdateRun run = Run("senzacoda");
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(run.news, (std::vector<std::string>{"01/06/04", "Una"}));
}

TEST_F(UpdateRunTest, ABadDateEndsTheRunBeforeAnyFile)
{
    const DataUpdateRun run = Run("datarotta");
    EXPECT_FALSE(run.completed);
    EXPECT_TRUE(run.files[0].empty());
    EXPECT_EQ(log_.back(), "Si prega di riprovare piu' avanti. Grazie.");
    EXPECT_TRUE(Logged("e' possibile che l'aggiornamento non sia ancora presente."));
    EXPECT_TRUE(clock_.sleeps().empty());
}

TEST_F(UpdateRunTest, AMissingLeagueFileOrNewsFile)
{
    DataUpdateRun run = Run("senzafile");
    EXPECT_FALSE(run.completed);
    EXPECT_TRUE(Logged("Ricevuto un errore nel tentativo di reperire il File d'Aggiornamento."));
    // Without Austria the run completes without news.
    log_.clear();
    chosen_[4] = false;
    run = Run("senzafile");
    EXPECT_TRUE(run.completed);
    EXPECT_TRUE(run.news.empty());
    EXPECT_EQ(log_.back(), "Il File delle News non e' presente.");
    // A folder the host does not have.
    log_.clear();
    run = Run("nessuno");
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(log_.back(), "Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.");
}

TEST_F(UpdateRunTest, InterruptedDuringTheTenSeconds)
{
    clock_.onSleep([this](std::int64_t) {
        if (clock_.sleeps().size() == 3) stop_ = true;
    });
    const DataUpdateRun run = Run("buono");
    EXPECT_FALSE(run.completed);
    EXPECT_TRUE(run.files[0].empty());
    EXPECT_EQ(log_.back(), "Sessione Internet interrotta dall'Utente.");
    EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(UpdateRunTest, NoAddress)
{
    const DataUpdateRun run = RunDataUpdate(client_, NetSettings{}, "", chosen_, control_);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(log_.back(), kUpdateServerUnsetText);
}

TEST_F(UpdateRunTest, AnUnreachableAddressIsNamed)
{
    const std::string address = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/pnv/";
    const DataUpdateRun run = RunDataUpdate(client_, NetSettings{}, address, chosen_, control_);
    EXPECT_FALSE(run.completed);
    ASSERT_GE(log_.size(), 2u);
    EXPECT_EQ(log_[log_.size() - 2], "Ricevuto un errore nel tentativo di reperire il File d'Inizializzazione.");
    EXPECT_EQ(log_.back().rfind("Impossibile collegarsi a " + address +
                                    "lastagg.txt: il server non e' raggiungibile o rifiuta la connessione (",
                                0),
              0u)
        << log_.back();
    EXPECT_TRUE(clock_.sleeps().empty());
}

// The received files applied end to end: the run, then the plan on the fixture's leagues.
TEST_F(UpdateRunTest, TheReceivedFilesApplyAllOrNothing)
{
    fixtures::GlobalsGuard guard;
    fixtures::SetLeague(0, {fixtures::RoundRobin(4, "1X2"), fixtures::RoundRobin(4, "1X2")});
    fixtures::SetLeague(4, {fixtures::RoundRobin(2, "1")});
    Recording rec;
    setChangePropagation(&rec);
    DataUpdateRun run = Run("buono");
    ASSERT_TRUE(run.completed);
    DataUpdatePlan plan = PrepareDataUpdate(chosen_, run.files);
    ASSERT_TRUE(plan.Ok()) << plan.error;
    CommitDataUpdate(plan);
    EXPECT_EQ(g_matchLists[0].Size(), 7u);
    EXPECT_EQ(g_matchLists[4].Size(), 3u);
    // Austria with one team only: its file names team 1, and nothing changes.
    fixtures::SetLeague(4, {{1, {}}});
    const std::size_t a = g_matchLists[0].Size();
    run.files[0] = "0";
    plan = PrepareDataUpdate(chosen_, run.files);
    EXPECT_FALSE(plan.Ok());
    CommitDataUpdate(plan);
    EXPECT_EQ(g_matchLists[0].Size(), a);
    setChangePropagation(nullptr);
}

}  // namespace
