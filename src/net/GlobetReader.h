#pragma once
// The GLOBET page reader: one page per league with the odds of 1, X, 2 and of the double
// chances, read after an optional login to GLOBET's customer area (some odds are shown only
// to registered customers). The page parser is a pure function; BuildEventsFileGlobet runs the
// whole download and gives the events-file text ("EventiG.txt", six-odds lines).

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/BookmakerList.h"
#include "net/PageFetch.h"
#include "net/SecretText.h"
#include "platform/HttpClient.h"

namespace net {

inline constexpr const char* kGlobetListPath = kBookmakerListPaths[kGlobet];
inline constexpr std::size_t kGlobetOwnLineCount = kBookmakerOwnLineCounts[kGlobet];
// Longest login form body sent.
inline constexpr std::size_t kMaxGlobetLoginBody = 499;

struct GlobetListValues {
    std::string baseAddress;
    std::array<std::string, kLeagueCount> pages;  // "---": no page
    std::string loginAddress;                     // must be https
    std::string loginFormHead;                    // sent before the login
    std::string loginFormMiddle;                  // sent between the login and the password
    std::string logoutAddress;
};

// The texts that mark a date token on a GLOBET page: a token containing one of them starts an
// event. The defaults are those of the seasons 2003-2005 ("/04", "/05"); pages of other
// years are read by giving other markers.
struct GlobetMarkers {
    std::vector<std::string> dates = {"/04", "/05"};
};

// The GLOBET list file: team lists and values; excluded leagues get no names.
bool ParseGlobetList(std::string_view text, std::string_view includedLeagues, BookmakerTeams& teams,
                     GlobetListValues& values, std::string& error);

struct GlobetPage {
    std::vector<std::string> lines;  // six-odds event lines
    std::vector<int> unmatched;      // home teams whose opponent was not recognised, page order
};
// Parses one league page (tags stripped, '-' replaced) with the team list of the league; the
// names found are marked in `teams`. An event still open at the end of the page is not written.
GlobetPage ParseLeagueOddsGlobet(std::string_view pageText, int league, TeamList& teams,
                                 const GlobetMarkers& markers = {});

// What the user typed in the conditional-access window, for one download.
struct GlobetCredentials {
    SecretText login;
    SecretText password;
    void Wipe()
    {
        login.Wipe();
        password.Wipe();
    }
};
// Shows the conditional-access window (on the interface thread, the worker waiting): true with
// the credentials filled when the user accepts, false when he declines.
using GlobetAccessPrompt = std::function<bool(GlobetCredentials&)>;

// Form text with every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string PercentEncode(std::string_view text);

// Posts head + encoded login + middle + encoded password to the login address over a verified
// secure connection; the login cookie stays in the download's cookie jar. 0 when the form was
// answered; -3 when the address does not split, is not https or the body would be longer than
// kMaxGlobetLoginBody (nothing is sent), -4 for status 401, another negative value for a failed
// transfer. The answer is dropped, the body wiped; nothing is logged or written.
int LoginGlobet(platform::HttpClient& client, const NetSettings& settings, const GlobetListValues& values,
                const GlobetCredentials& credentials, const DownloadControl& control);
// Requests the logout address; failures are ignored.
void LogoutGlobet(platform::HttpClient& client, const NetSettings& settings, const GlobetListValues& values,
                  const DownloadControl& control);

struct GlobetOptions {
    GlobetAccessPrompt askAccess;  // null: declined (only what GLOBET publishes freely)
    GlobetMarkers markers;
};

// Reads the GLOBET odds for the included leagues (19 characters '1'/'0'): `eventsText` gets
// the whole events file, also an error block when the download failed; the league pages are
// saved in `pageFolder`. 1, or -2 when it stopped on the stop flag (`eventsText` then empty,
// no logout sent).
int BuildEventsFileGlobet(platform::HttpClient& client, const NetSettings& settings, std::string_view includedLeagues,
                          const DownloadControl& control, const std::filesystem::path& pageFolder,
                          const GlobetOptions& options, std::string& eventsText);

}  // namespace net
