// The analysis exchange: the upload body (keys in order, the repeated "fc", the encoded
// author), the best-analysis line and its reader with the checks of every value, and both
// steps against the local test server (the raw upload request, the reply in the log, the
// receive into the archive and the current analysis, ignored and damaged analyses).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ExchangeServer.h"
#include "TestServer.h"
#include "analysis/Fixtures.h"
#include "net/AnalysisExchange.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"

using namespace net;
using nettest::TestServer;

namespace {

// A complete analysis that the reader accepts. The fractions are sums of powers of two, such as
// 0.125 and 87.5, so writing them with six decimals and reading them back gives exactly the same
// floats. The weights beyond the form window of 3 are 0.
CAnalisi SampleAnalysis()
{
    CAnalisi a;
    a.formWindow = 3;
    a.weights = {120, 100, 80, 0, 0};
    a.homeTotalMin = -4;
    a.homeTotalMax = 3;
    a.awayTotalMin = -5;
    a.awayTotalMax = 2;
    a.advanced.homeStrongThreshold = -1.0f;
    a.advanced.minSeasonWeight = 0.5f;
    a.advanced.maxSeasonWeight = 1.25f;
    a.advanced.seasonsIncluded = 2;
    a.advanced.separateHomeAway = false;
    // Each score is different (-2, -1.75, -1.5 and so on), so a score written under the wrong key
    // is noticed.
    for (std::size_t i = 0; i < a.advanced.scores.size(); ++i) a.advanced.scores[i] = static_cast<float>(i) * 0.25f - 2.0f;
    a.precision1 = 0.25f;
    a.precisionX = 0.125f;
    a.precision2 = 0.5f;
    a.dataUsage = 87.5f;
    a.title = "Prova Autunno";
    return a;
}

// Splits a body at the ampersands without decoding it. The result is a list rather than a map,
// because the order of the keys matters and "fc" occurs twice in each group.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> f;
    std::size_t pos = 0;
    // The bound includes body.size(), so a body ending in an ampersand still yields a last, empty
    // field. After the real last field pos becomes size + 1 and the loop ends.
    while (pos <= body.size()) {
        std::size_t end = body.find('&', pos);
        if (end == std::string::npos) end = body.size();
        const std::string part = body.substr(pos, end - pos);
        const std::size_t eq = part.find('=');
        f.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
        pos = end + 1;
    }
    return f;
}

TEST(UploadBody, KeysInOrderWithTheRepeatedFc)
{
    const CAnalisi a = SampleAnalysis();
    const std::string body = BuildUploadBody({{0, a}, {4, a}}, "Mario Rossi");
    const auto f = Fields(body);
    // The keys of one analysis, 46 in number. With the leading "ai" and the closing "aut", two
    // analyses make 1 + 2 * 46 + 1 = 94 fields.
    const std::vector<std::string> group = {
        "ser", "gan", "ctsep", "p0",  "p1",  "p2",  "p3",  "p4",  "minc", "maxc", "mint", "maxt", "bcc", "acc",
        "bct", "act", "dc",    "fc",  "dt",  "ft",  "gvc", "nvc", "pvc",  "gpc",  "npc",  "ppc",  "psc", "nsc",
        "gsc", "gvt", "nvt",   "pvt", "gpt", "npt", "ppt", "pst", "nst",  "gst",  "camp", "fc",   "lc",  "r1",
        "rx",  "r2",  "rm",    "perc"};
    ASSERT_EQ(f.size(), 1 + 2 * group.size() + 1);
    EXPECT_EQ(f[0], (std::pair<std::string, std::string>{"ai", "2"}));
    // Field 0 is the count, so key k of group g stands at 1 + g * 46 + k; the second group begins
    // at 47.
    for (std::size_t g = 0; g < 2; ++g)
        for (std::size_t k = 0; k < group.size(); ++k) EXPECT_EQ(f[1 + g * group.size() + k].first, group[k]);
    EXPECT_EQ(f[1].second, "0");
    EXPECT_EQ(f[1 + group.size()].second, "4");
    EXPECT_EQ(f[2].second, "3");       // gan
    EXPECT_EQ(f[3].second, "0");       // ctsep: united
    EXPECT_EQ(f[4].second, "120");     // p0
    EXPECT_EQ(f[9].second, "-4");      // minc
    EXPECT_EQ(f[18].second, "-1.000000");  // the first fc: home strong threshold
    EXPECT_EQ(f[39].second, "2");      // camp
    EXPECT_EQ(f[40].second, "0.500000");   // the second fc: minimum season weight
    EXPECT_EQ(f[41].second, "1.250000");
    // The mean of the three precisions: (0.25 + 0.125 + 0.5) / 3 = 0.291667.
    EXPECT_EQ(f[45].second, "0.291667");   // rm
    EXPECT_EQ(f[46].second, "87.500000");  // perc
    // The space in the author's name is sent as it is, neither as a plus sign nor as %20.
    EXPECT_EQ(f.back(), (std::pair<std::string, std::string>{"aut", "Mario Rossi"}));
    // The scores by meaning: gvc is the home win against a strong team, gst the away loss
    // against a weak one.
    using P = CPunteggiAvanzati;
    EXPECT_EQ(std::stod(f[21].second), a.advanced.Score(P::kHome, P::kWin, P::kStrong));
    EXPECT_EQ(std::stod(f[27].second), a.advanced.Score(P::kHome, P::kLoss, P::kStrong));
    EXPECT_EQ(std::stod(f[38].second), a.advanced.Score(P::kAway, P::kLoss, P::kWeak));
}

TEST(UploadBody, NoAnalysisAndTheEncodedAuthor)
{
    // The characters with a meaning in a form body must be encoded: a bare ampersand in "A&B=C"
    // would end the author and begin a new field. Bytes above ASCII and line ends are encoded one
    // by one, so 0xF2 becomes %F2.
    const struct {
        const char* author;
        const char* tail;
    } cases[] = {
        {"Mario", "ai=0&aut=Mario"},
        {"", "ai=0&aut="},
        {"A&B=C", "ai=0&aut=A%26B%3DC"},
        {"100%+1", "ai=0&aut=100%25%2B1"},
        {"Nicol\xF2\r\n", "ai=0&aut=Nicol%F2%0D%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildUploadBody({}, c.author), c.tail) << c.author;
}

TEST(BestAnalysisText, TheLineWrittenIsReadBack)
{
    CAnalisi a = SampleAnalysis();
    const std::string line = BestAnalysisLine(7, a);
    // The search from position 0 tests the start of the line: the mark -2, the league, the form
    // window, the flag for separate home and away, the five weights and the two pairs of total
    // limits.
    EXPECT_EQ(line.rfind("-2 7 3 0 120 100 80 0 0 -4 3 -5 2 ", 0), 0u) << line;
    // The words of the line are separated by spaces, so the title is written without its own;
    // "ProvaAutunno" is 12 characters long.
    EXPECT_EQ(line.substr(line.size() - 12), "ProvaAutunno");
    // Spread over lines, with empty lines between.
    std::string file;
    // The line is cut every 40 characters wherever that falls, possibly inside a number. Joining
    // must therefore add nothing between the pieces, or one value would become two.
    for (std::size_t i = 0; i < line.size(); i += 40) file += line.substr(i, 40) + "\r\n\n";
    const BestAnalysisText t = ReadBestAnalysisText(JoinNonEmptyLines(file), 7, 10);
    ASSERT_EQ(t.kind, BestAnalysisText::Kind::Analysis) << t.error;
    EXPECT_EQ(t.league, 7);
    // The space lost in writing cannot come back, so the expected title is changed before the
    // comparison.
    a.title = "ProvaAutunno";
    EXPECT_EQ(t.analysis.Parameters(), a.Parameters());
    EXPECT_EQ(t.analysis.title, a.title);
    EXPECT_TRUE(t.analysis.description.empty());
}

TEST(BestAnalysisText, KindsAndBadValues)
{
    const std::string good = BestAnalysisLine(0, SampleAnalysis());
    // Returns the good line with one word exchanged. Word 0 is the mark -2, 1 the league, 4 the
    // first weight, 13 the first fractional value, 39 the seasons included and 42 the title. The
    // counting holds because the title is a single word; at() throws on an index past the end.
    auto replaced = [&good](std::size_t word, const std::string& v) {
        std::vector<std::string> w;
        std::size_t p = 0;
        while (p < good.size()) {
            std::size_t e = good.find(' ', p);
            if (e == std::string::npos) e = good.size();
            w.push_back(good.substr(p, e - p));
            p = e + 1;
        }
        w.at(word) = v;
        std::string s;
        for (const auto& x : w) s += (s.empty() ? "" : " ") + x;
        return s;
    };
    using K = BestAnalysisText::Kind;
    // Each invalid case changes one value of an otherwise good line, so the refusal can be traced
    // to that value. Home minimum 4 fails against the maximum of 3, and 1e300 is a readable number
    // that no float can hold. The title cases sit on both sides of the limit: 507 characters pass,
    // 508 do not. Texts with neither mark -1 nor -2 are Unknown rather than Invalid, a difference
    // on which the receive step depends.
    const struct {
        std::string text;
        K kind;
    } cases[] = {
        {good, K::Analysis},
        {"-1 Nessuna analisi disponibile", K::Message},
        {"-1", K::Message},
        {"", K::Unknown},
        {"Errore", K::Unknown},
        {"-3 1 2", K::Unknown},
        {"-2 0 3", K::Invalid},
        {replaced(1, "1"), K::Invalid},       // another league than the one asked for
        {replaced(1, "19"), K::Invalid},
        {replaced(2, "1"), K::Invalid},       // form window
        {replaced(2, "6"), K::Invalid},
        {replaced(4, "151"), K::Invalid},     // weight
        {replaced(4, "-1"), K::Invalid},
        {replaced(4, "0") , K::Analysis},
        {replaced(9, "4"), K::Invalid},       // home minimum above the maximum
        {replaced(13, "nan"), K::Invalid},
        {replaced(13, "1e300"), K::Invalid},
        {replaced(13, "x"), K::Invalid},
        {replaced(39, "0"), K::Invalid},      // seasons included
        {replaced(39, "11"), K::Invalid},     // more than the league's 10 seasons
        {replaced(40, "-0.5"), K::Invalid},
        {replaced(42, std::string(507, 't')), K::Analysis},
        {replaced(42, std::string(508, 't')), K::Invalid},
    };
    // League 0 is the one asked for and 10 the number of its seasons, which is why 11 seasons
    // included are refused.
    for (const auto& c : cases) EXPECT_EQ(ReadBestAnalysisText(c.text, 0, 10).kind, c.kind) << c.text.substr(0, 80);
    // The mark and the space after it are not part of the message shown to the user.
    EXPECT_EQ(ReadBestAnalysisText("-1 Nessuna analisi", 0).message, "Nessuna analisi");
    // All the weights inside the form window 0.
    std::string zero = replaced(4, "0");
    CAnalisi z = SampleAnalysis();
    // The window of 3 covers just the three zeros, and the two weights of 100 lie outside it, so
    // no match would count. Setting only the first weight to 0, as in the table, leaves 100 and 80
    // and is accepted.
    z.weights = {0, 0, 0, 100, 100};
    EXPECT_EQ(ReadBestAnalysisText(BestAnalysisLine(0, z), 0).kind, K::Invalid);
}

// ---- Against the local server ---------------------------------------------------------

class ExchangeTest : public ::testing::Test {
protected:
    // One server serves the whole suite. The handler runs for as long as the server does, so it
    // captures its analyses by value; references to these locals would dangle once this method
    // returns.
    static void SetUpTestSuite()
    {
        CAnalisi a = SampleAnalysis();
        a.formWindow = 2;
        a.weights = {100, 100, 0, 0, 0};
        a.homeTotalMin = -3;
        a.homeTotalMax = 0;
        a.awayTotalMin = -2;
        a.awayTotalMax = 2;
        a.advanced = CPunteggiAvanzati{};
        // Must not exceed the three seasons that SetUp gives to league 0, as the reader refuses an
        // analysis that includes more seasons than the league has.
        a.advanced.seasonsIncluded = 3;
        a.title = "Migliore";
        CAnalisi wrong = a;
        server_ = new TestServer([a, wrong](httplib::Server& s, const std::string&) {
            nettest::ExchangeRoutes(
                s,
                {{"A", BestAnalysisLine(0, a)},
                 {"B", "-1 Per la Serie B non ci sono analisi."},
                 {"IN", BestAnalysisLine(0, wrong)},  // league 0 in the file of Inghilterra
                 {"SP", "Pagina di errore"}},
                {});
        });
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        // The server and its request list outlive the single test; without this a test would count
        // the requests of the one before.
        server_->ClearRequests();
        std::vector<fixtures::Season> seasons;
        for (int i = 0; i < 3; ++i) seasons.push_back(fixtures::RoundRobin(8, "1X2112X1X21", i));
        fixtures::SetLeague(0, seasons);
        settings_.makerServer = server_->Base();
        // Returning true lets the step go on; false is how the caller asks it to stop.
        hooks_.log = [this](const std::string& l) {
            log_.push_back(l);
            return true;
        };
        hooks_.warn = [this](const std::string& w) { warnings_.push_back(w); };
        // Answers the offer to ignore an analysis at once from ignore_, so these tests do not wait
        // out the five seconds.
        hooks_.offerIgnore = [this] { return ignore_; };
    }

    fixtures::GlobalsGuard guard_;
    // Static because it is made once per suite, while the members below are new for each test.
    static TestServer* server_;
    platform::CurlHttpClient client_;
    NetSettings settings_;
    ExchangeHooks hooks_;
    std::vector<std::string> log_;
    std::vector<std::string> warnings_;
    bool ignore_ = false;
};
TestServer* ExchangeTest::server_ = nullptr;

TEST_F(ExchangeTest, UploadSendsTheBodyAsItIsAndLogsTheReply)
{
    // The author contains an ampersand, so this also shows that the encoded body is not encoded a
    // second time on its way out.
    const std::string body = BuildUploadBody({{0, SampleAnalysis()}}, "A&B");
    ASSERT_EQ(SendAnalyses(client_, settings_, body, 1, hooks_), StepEnd::Continue);
    const auto req = server_->Requests();
    ASSERT_EQ(req.size(), 1u);
    const std::string& r = req[0];
    // The request is compared as raw text because the exact header lines matter, not just their
    // meaning.
    EXPECT_EQ(r.rfind("POST /cgi-bin/AnalisiInvio7040.pl HTTP/1.1\r\n", 0), 0u) << r;
    EXPECT_NE(r.find("\r\nAccept: text/*\r\n"), std::string::npos);
    EXPECT_NE(r.find("\r\nUser-Agent: DudIdevive\r\n"), std::string::npos);
    // An HTTP client commonly adds a form content type to a POST by itself; here none may be sent.
    EXPECT_EQ(r.find("Content-Type"), std::string::npos);
    EXPECT_NE(r.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    // The body must be the last bytes of the request, unchanged and with nothing after it.
    EXPECT_EQ(r.substr(r.size() - body.size()), body);
    // The reply is logged line by line, the empty line included. The thanks come last, since the
    // count passed to SendAnalyses was 1.
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "Avvio sessione internet in corso...", "Sessione internet avviata.\r\r\n",
                        "Analisi ricevute: 2", "", "Arrivederci",
                        "Grazie per la tua partecipazione alla rete di ricercatori di Pronova 2004\r\r\nI dati che "
                        "hai inviato verranno presto analizzati."}));
}

TEST_F(ExchangeTest, UploadFailures)
{
    // No thanks without analyses.
    ASSERT_EQ(SendAnalyses(client_, settings_, "ai=0&aut=x", 0, hooks_), StepEnd::Continue);
    EXPECT_EQ(log_.back(), "Arrivederci");
    // An error page of the server.
    log_.clear();
    // The upload path is appended to the server's address, so a prefix is enough to reach a route
    // that answers with an error.
    NetSettings broken{server_->Base() + "/rotto", "", ""};
    EXPECT_EQ(SendAnalyses(client_, broken, "ai=0&aut=x", 0, hooks_), StepEnd::Failed);
    EXPECT_EQ(log_.back(), "Errore nella connessione con il server (cod.4)\r\r\n\r\r\nOPERAZIONE INTERROTTA.");
    // Nothing listens.
    log_.clear();
    // The port has no listener, so the connection is refused at once and the test needs no
    // timeout. The codes tell the cases apart: 4 for an error answer, 2 for an unreachable server,
    // 1 for an unusable address.
    NetSettings closed{"http://127.0.0.1:" + std::to_string(nettest::ClosedPort()), "", ""};
    EXPECT_EQ(SendAnalyses(client_, closed, "ai=0&aut=x", 0, hooks_), StepEnd::Failed);
    // Only the start and the end of the message are compared, as the detail in between can depend
    // on the system.
    EXPECT_EQ(log_.back().rfind("Errore nella connessione con il server (cod.2)\r\r\nImpossibile collegarsi a " +
                                    closed.makerServer + kUploadPath + ": il server non e' raggiungibile",
                                0),
              0u)
        << log_.back();
    EXPECT_TRUE(log_.back().ends_with(").\r\r\n\r\r\nOPERAZIONE INTERROTTA.")) << log_.back();
    // No address, and an address that is not plain HTTP (a bare host[:port] means HTTP).
    for (const char* address : {"", "ftp://nonsense"}) {
        log_.clear();
        EXPECT_EQ(SendAnalyses(client_, NetSettings{address, "", ""}, "ai=0&aut=x", 0, hooks_), StepEnd::Failed);
        EXPECT_NE(log_.back().find("OPERAZIONE INTERROTTA."), std::string::npos);
    }
    // The log is cleared on each pass, so this looks at the entry left by the ftp address alone.
    EXPECT_EQ(log_.back(), "Errore nella connessione con il server (cod.1)\r\r\n\r\r\nOPERAZIONE INTERROTTA.");
    // A stop found by a log line ends the step as stopped.
    hooks_.log = [](const std::string&) { return false; };
    EXPECT_EQ(SendAnalyses(client_, settings_, "ai=0&aut=x", 0, hooks_), StepEnd::Stopped);
}

TEST_F(ExchangeTest, ReceiveStoresIntoTheArchiveAndAsCurrent)
{
    // The parameters in force before the receive, kept to tell whether the current analysis was
    // really replaced.
    const auto before = LiveAnalysis(0);
    ReceiveOptions o;
    // League 0 has an analysis on the server and league 1 just a message, so one run passes
    // through both kinds of answer.
    o.leagues[0] = true;
    o.leagues[1] = true;
    ReceiveResult res;
    ASSERT_EQ(ReceiveBestAnalyses(client_, settings_, o, hooks_, res), StepEnd::Continue);
    EXPECT_TRUE(res.archivesChanged);
    EXPECT_TRUE(res.currentChanged);
    ASSERT_EQ(g_analysisArchives[0].GetCount(), 1);
    EXPECT_EQ(g_analysisArchives[0].analyses[0].title, "Migliore");
    EXPECT_TRUE(g_analysisArchives[0].analyses[0].description.empty());
    // The archive and the live settings must hold the same parameters, since both are filled from
    // the one received analysis.
    EXPECT_EQ(LiveAnalysis(0), g_analysisArchives[0].analyses[0].Parameters());
    EXPECT_NE(LiveAnalysis(0), before);
    // The title is offered before anything is stored. For Serie B the message of the server
    // appears without its leading -1.
    const std::vector<std::string> expected = {
        "\r\r\n\r\r\nRicezione analisi in corso...\r\r\n\r\r\n\r\r\n",
        "L'Analisi proposta per il Campionato di Serie A ha come titolo:\r\nMigliore\r\r\nSe non vuoi conservarla "
        "premi 'Ignora' entro 5 secondi.",
        "\r\r\n", "Per la Serie B non ci sono analisi.\r\r\n"};
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(warnings_.empty()) << warnings_[0];
    EXPECT_TRUE(g_analysisArchives[0].analyses[0].figuresValid);
    // The same analysis again: refused by the archive with its message, still made current.
    log_.clear();
    warnings_.clear();
    // The result is blanked so that its flags tell of the second run alone.
    res = {};
    o.leagues[1] = false;
    ASSERT_EQ(ReceiveBestAnalyses(client_, settings_, o, hooks_, res), StepEnd::Continue);
    EXPECT_FALSE(res.archivesChanged);
    // The two destinations are independent: a duplicate refused by the archive is still put into
    // force. The warning names the position of the analysis already stored, counted from 1.
    EXPECT_TRUE(res.currentChanged);
    EXPECT_EQ(g_analysisArchives[0].GetCount(), 1);
    ASSERT_FALSE(warnings_.empty());
    EXPECT_NE(warnings_[0].find("posizione numero 1"), std::string::npos) << warnings_[0];
}

TEST_F(ExchangeTest, ReceiveOnlyIntoTheArchiveKeepsTheCurrentAnalysis)
{
    const auto before = LiveAnalysis(0);
    ReceiveOptions o;
    o.leagues[0] = true;
    // Turned off here; the receive before this one relied on its default, which makes the analysis
    // current.
    o.storeAsCurrent = false;
    ReceiveResult res;
    ASSERT_EQ(ReceiveBestAnalyses(client_, settings_, o, hooks_, res), StepEnd::Continue);
    EXPECT_TRUE(res.archivesChanged);
    EXPECT_FALSE(res.currentChanged);
    EXPECT_EQ(LiveAnalysis(0), before);
    EXPECT_EQ(g_analysisArchives[0].GetCount(), 1);
}

TEST_F(ExchangeTest, IgnoredDamagedAndUnknownTexts)
{
    const auto before = LiveAnalysis(0);
    // Makes the hook answer yes to the offer, so the good analysis of league 0 is dropped.
    ignore_ = true;
    ReceiveOptions o;
    o.leagues[0] = true;   // ignored
    o.leagues[9] = true;   // Inghilterra's file names Serie A: refused, next league
    o.leagues[13] = true;  // Spagna: an error page's text ends the reading
    o.leagues[14] = true;  // never read
    ReceiveResult res;
    // Bad texts from the server do not fail the step: it still returns Continue, and the caller
    // learns of them from the log.
    ASSERT_EQ(ReceiveBestAnalyses(client_, settings_, o, hooks_, res), StepEnd::Continue);
    EXPECT_FALSE(res.archivesChanged);
    EXPECT_FALSE(res.currentChanged);
    EXPECT_EQ(LiveAnalysis(0), before);
    EXPECT_EQ(g_analysisArchives[0].GetCount(), 0);
    // Five entries: the opening, the offer, the ignored notice, the refusal for league 9 and the
    // closing error for league 13. A sixth would mean that league 14 was read after the reading
    // had ended.
    ASSERT_EQ(log_.size(), 5u);
    EXPECT_EQ(log_[2], "Analisi ignorata.\r\r\n");
    EXPECT_NE(log_[3].find("non e' valida (campionato diverso da quello richiesto)"), std::string::npos) << log_[3];
    EXPECT_EQ(log_[4], "Errore nella ricezione dei dati via internet.\r\r\nOperazione interrotta.");
}

TEST_F(ExchangeTest, TheFiveSecondsOnTheClockAndTheStopRequest)
{
    platform::testing::FakeClock clock;
    std::atomic<bool> stop{false};
    // Without this hook the step waits on the clock instead, which is the path under test.
    hooks_.offerIgnore = nullptr;
    hooks_.clock = &clock;
    hooks_.stopToClear = &stop;
    // Raises the stop request during the wait, as a user pressing the button within the five
    // seconds would. The fake clock records the sleep, so the wait can be checked by its length of
    // 5000.
    clock.onSleep([&stop](std::int64_t) { stop = true; });
    ReceiveOptions o;
    o.leagues[0] = true;
    ReceiveResult res;
    // In this wait the request means "ignore this analysis", not "stop". It must be cleared
    // afterwards, or the step would end as stopped at its next check.
    ASSERT_EQ(ReceiveBestAnalyses(client_, settings_, o, hooks_, res), StepEnd::Continue);
    EXPECT_EQ(clock.sleeps(), std::vector<std::int64_t>{5000});
    EXPECT_FALSE(stop.load());  // the request to ignore is used up
    EXPECT_EQ(log_.back(), "Analisi ignorata.\r\r\n");
    EXPECT_EQ(g_analysisArchives[0].GetCount(), 0);
}

TEST_F(ExchangeTest, ReceiveFailures)
{
    ReceiveOptions o;
    ReceiveResult res;
    // Nothing chosen: nothing logged.
    EXPECT_EQ(ReceiveBestAnalyses(client_, settings_, o, hooks_, res), StepEnd::Continue);
    EXPECT_TRUE(log_.empty());
    o.leagues[0] = true;
    NetSettings closed{"http://127.0.0.1:" + std::to_string(nettest::ClosedPort()), "", ""};
    // Unlike an unreadable text, a server that cannot be reached fails the whole step, and the
    // message names the full address tried.
    EXPECT_EQ(ReceiveBestAnalyses(client_, closed, o, hooks_, res), StepEnd::Failed);
    EXPECT_EQ(log_.back().rfind("Impossibile reperire le analisi richieste.\r\r\nImpossibile collegarsi a " +
                                    closed.makerServer + BestAnalysisPath(0),
                                0),
              0u)
        << log_.back();
    // Empty settings have no server address; the message says so instead of reporting a failed
    // connection.
    EXPECT_EQ(ReceiveBestAnalyses(client_, NetSettings{}, o, hooks_, res), StepEnd::Failed);
    EXPECT_NE(log_.back().find("non e' impostato"), std::string::npos);
}

}  // namespace
