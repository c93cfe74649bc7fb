#include "platform/Help.h"

#include "platform/Browser.h"
#include "platform/HelpTopics.h"

namespace platform {

BrowserHelp::BrowserHelp(Browser& browser, std::string helpFolder)
    : browser_(browser), helpFolder_(std::move(helpFolder))
{
}

void BrowserHelp::show(unsigned contextId)
{
    const HelpTopic* topic = contextId == 0 ? nullptr : FindHelpTopic(contextId);
    const std::string page = helpFolder_ + "/" + (topic ? topic->page : kHelpStartPage);
    openFileOrTell(browser_, page, topic ? topic->anchor : std::string(), kHelpNotOpenedText);
}

}  // namespace platform
