#pragma once
// Context help.

#include <string>

namespace platform {

class Browser;

// First line of the message when the help cannot be shown; the help file's path follows.
inline constexpr const char* kHelpNotOpenedText =
    "Impossibile aprire la guida: non e' stato possibile avviare un browser.\nFile della guida:";

class Help {
public:
    virtual ~Help() = default;
    // Shows the help topic of a context id (0: the contents).
    virtual void show(unsigned contextId) = 0;
};

// Help made of the shipped guide, a folder of HTML pages: opens the page and anchor of the
// context id's topic (HelpTopics.h) in the browser, the start page for 0 or an id without a
// topic; when no browser can be started, a message names the page's file.
class BrowserHelp : public Help {
public:
    BrowserHelp(Browser& browser, std::string helpFolder);
    void show(unsigned contextId) override;

private:
    Browser& browser_;
    std::string helpFolder_;
};

}  // namespace platform
