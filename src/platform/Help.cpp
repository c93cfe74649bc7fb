#include "platform/Help.h"

#include "platform/Browser.h"
#include "platform/Prompt.h"

namespace platform {

BrowserHelp::BrowserHelp(Browser& browser, std::string helpPage)
    : browser_(browser), helpPage_(std::move(helpPage))
{
}

void BrowserHelp::show(unsigned contextId)
{
    if (browser_.open(fileUrl(helpPage_, contextId == 0 ? std::string() : std::to_string(contextId))))
        return;
    // No browser could be started: the user is told where the help is.
    messageBox(std::string(kHelpNotOpenedText) + "\n" + helpPage_, Icon::Exclamation);
}

}  // namespace platform
