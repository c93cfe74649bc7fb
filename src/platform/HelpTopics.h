#pragma once
// The topics of the user guide: which page and anchor each help context id opens, and which
// window (or sheet page) opens which id with F1. The guide is a folder of HTML pages, one per
// part of the program; this table is the one place that ties the program to it.

#include <span>
#include <string_view>

namespace platform {

// The guide's start page (contents), in the guide's folder.
inline constexpr const char* kHelpStartPage = "index.html";

struct HelpTopic {
    unsigned id;
    // Class of the window or sheet page whose F1 opens this topic; nullptr when only a message
    // box or another window's mode opens it.
    const char* window;
    const char* page;    // page of the guide, relative to its folder
    const char* anchor;  // the topic's anchor on that page
    // The window picks its topic itself from its mode (its own F1 handling); the application's
    // F1 key leaves such a window alone.
    bool windowChooses = false;
};

std::span<const HelpTopic> HelpTopics();
// The topic of a context id; nullptr when the guide has none.
const HelpTopic* FindHelpTopic(unsigned id);
// The topic the F1 key opens in a window of this class; nullptr when none does.
const HelpTopic* WindowHelpTopic(std::string_view windowClass);

}  // namespace platform
