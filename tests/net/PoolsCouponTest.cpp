// The pools-coupon page reader: the list file, the choice of the next coupon link on the
// schedule page, and the coupon page saved under a safe name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestServer.h"
#include "net/PoolsCouponReader.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/testing/FakeClock.h"

using namespace net;
namespace fs = std::filesystem;

namespace {

platform::LocalDateTime Day(int y, int m, int d)
{
    platform::LocalDateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

const char* const kSchedule =
    "<html><body>\n"
    "<p><a href=\"/schedina/c10.htm\">Concorso</a> 7&nbsp;marzo&nbsp;2004</p>\n"
    "<p><a href=\"/schedina/c11.htm\">Concorso</a> 14 marzo 2004</p>\n"
    "<p><a href=\"/schedina/c12.htm\">Concorso</a> 21 03 2004</p>\n"
    "</body></html>\n";

}  // namespace

TEST(PoolsCoupon, MonthNamesAndBlanks)
{
    EXPECT_EQ(PrepareCouponSchedule("1&nbsp;ottobre&nbsp;2004 dicembre"), "1  10  2004  12 ");
}

TEST(PoolsCoupon, ChoosesTheNextCoupon)
{
    const std::string text = PrepareCouponSchedule(kSchedule);
    struct Case {
        platform::LocalDateTime today;
        const char* link;
    } cases[] = {
        {Day(2004, 3, 1), "href=\"/schedina/c10.htm"},
        {Day(2004, 3, 7), "href=\"/schedina/c10.htm"},
        {Day(2004, 3, 8), "href=\"/schedina/c11.htm"},
        {Day(2004, 3, 21), "href=\"/schedina/c12.htm"},
        {Day(2005, 1, 1), "href=\"/schedina/c12.htm"},  // all in the past: the last link
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseCouponLink(text, "href=\"/schedina", c.today), c.link) << c.today.day << "/" << c.today.month;
    EXPECT_EQ(ChooseCouponLink(text, "/schedina", Day(2004, 3, 8)), "/schedina/c11.htm");
    EXPECT_EQ(ChooseCouponLink("niente", "/schedina", Day(2004, 3, 8)), "");
}

TEST(PoolsCoupon, ListFile)
{
    std::string list;
    for (int l = 0; l < kLeagueCount; ++l) list += l == 0 ? "1\nMilan\n" : "0\n";
    list += "http://127.0.0.1:9\n/calendario.htm\n/schedina\n";
    BookmakerTeams teams;
    PoolsCouponValues v;
    std::string error;
    ASSERT_TRUE(ParsePoolsCouponList(list, teams, v, error)) << error;
    EXPECT_EQ(v.baseAddress, "http://127.0.0.1:9");
    EXPECT_EQ(v.schedulePage, "/calendario.htm");
    EXPECT_EQ(v.linkMarker, "/schedina");
    EXPECT_EQ(teams.leagues[0].Name(0), "milan");
    EXPECT_FALSE(ParsePoolsCouponList(list.substr(0, list.size() - 10), teams, v, error));
}

TEST(PoolsCoupon, ReadsTheChosenCouponPageIntoItsFolder)
{
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    nettest::TestServer server([](httplib::Server& s, const std::string& base) {
        s.Get("/calendario.htm", [base](const httplib::Request&, httplib::Response& rs) {
            std::string page = kSchedule;
            // The links of the page are full addresses on this server.
            for (std::size_t p; (p = page.find("\"/schedina")) != std::string::npos;)
                page.replace(p, 1, "\"" + base);
            rs.set_content(page, "text/html");
        });
        s.Get("/schedina/c11.htm", [](const httplib::Request&, httplib::Response& rs) {
            rs.set_content("<html>Concorso 11: Milan-Inter</html>\n", "text/html");
        });
    });
    const fs::path folder = fs::path(testing::TempDir()) / "pnv-net-totocalcio";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "vecchia.htm") << "x";
    std::ofstream(folder / "note.txt") << "x";

    PoolsCouponValues v{server.Base(), "/calendario.htm", server.Base() + "/schedina"};
    platform::testing::FakeClock clock;
    clock.setLocalNow(Day(2004, 3, 8));
    DownloadControl control;
    control.clock = &clock;
    platform::CurlHttpClient client;
    std::string message;
    EXPECT_EQ(ParsePoolsCouponPages(client, NetSettings{}, v, control, folder, message), 1);
    EXPECT_EQ(message, "");

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    const std::string saved = "http___127.0.0.1_" + std::to_string(server.Port()) + "_schedina_c11.htm";
    EXPECT_EQ(files, (std::vector<std::string>{saved, "note.txt"}));
    std::ifstream in(folder / saved);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "<html>Concorso 11: Milan-Inter</html>\n");

    // A schedule page that cannot be read gives the message and touches nothing.
    EXPECT_EQ(ParsePoolsCouponPages(client, NetSettings{}, PoolsCouponValues{"nonsense", "", ""}, control, folder, message), 1);
    EXPECT_EQ(message, "Spiacenti, il servizio attualmente non e' attivo (1)");
    fs::remove_all(folder);
}
