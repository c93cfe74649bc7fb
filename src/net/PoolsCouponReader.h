#pragma once
// The pools-coupon page reader: the schedule page named by the maker's list file gives the
// link of the next pools coupon (the first dated today or later), whose page is read into the
// pools-coupon page folder. The coupon page is kept, not parsed.

#include <filesystem>
#include <string>
#include <string_view>

#include "net/BookmakerList.h"
#include "net/PageFetch.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace net {

inline constexpr const char* kPoolsCouponListPath = "/Squadre/Schedine7040.txt";

struct PoolsCouponValues {
    std::string baseAddress;
    std::string schedulePage;
    std::string linkMarker;  // a coupon link starts with it
};

// The list file: 19 team lists (all leagues), then the three values. False with `error` when
// the file is damaged.
bool ParsePoolsCouponList(std::string_view text, BookmakerTeams& teams, PoolsCouponValues& values,
                          std::string& error);
// Reads the list file from the maker's server: 1, or 0 on failure (`error` says why).
int FetchPoolsCouponList(platform::HttpClient& client, const NetSettings& settings, const DownloadControl& control,
                         BookmakerTeams& teams, PoolsCouponValues& values, std::string& error);

// The schedule text as the link search reads it: "&nbsp;" a blank, the Italian month names
// their numbers with a blank on each side.
std::string PrepareCouponSchedule(std::string_view page);
// The coupon links are the tokens holding the marker, from the marker on and cut before the
// first '"' after it; each is followed by the day, month and year tokens.
// The link of the first coupon dated `today` or later; else the last link of the text (empty
// when there is none).
std::string ChooseCouponLink(std::string_view scheduleText, std::string_view marker,
                             const platform::LocalDateTime& today);

// Reads and saves the coupon page (file name made from the link): 1, or the negative
// page-request code.
int FetchPoolsCouponPage(platform::HttpClient& client, const NetSettings& settings, std::string_view link,
                         const DownloadControl& control, const std::filesystem::path& folder);

// Reads the schedule page, chooses the link, clears the folder's "*.htm" files and reads the
// coupon page; returns 1. When the schedule page fails, `message` gets the text to show the
// user (exclamation icon) and nothing else is done.
int ParsePoolsCouponPages(platform::HttpClient& client, const NetSettings& settings,
                          const PoolsCouponValues& values, const DownloadControl& control,
                          const std::filesystem::path& folder, std::string& message);

}  // namespace net
