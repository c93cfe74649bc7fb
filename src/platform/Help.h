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

// Help made of one shipped HTML page with an anchor per context id: opens
// "<helpPage>#<id>" in the browser; when no browser can be started, a message names the
// help file.
class BrowserHelp : public Help {
public:
    BrowserHelp(Browser& browser, std::string helpPage);
    void show(unsigned contextId) override;

private:
    Browser& browser_;
    std::string helpPage_;
};

}  // namespace platform
