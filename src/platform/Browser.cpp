#include "platform/Browser.h"

#include <filesystem>

#include "platform/Prompt.h"
#include "platform/Services.h"

namespace platform {

std::string fileUrl(const std::string& path, const std::string& fragment)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec)
        p = path;
    const std::string s = p.lexically_normal().generic_string();
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url.push_back(ch);
        } else {
            url.push_back('%');
            url.push_back(hex[c >> 4]);
            url.push_back(hex[c & 0x0F]);
        }
    }
    if (!fragment.empty())
        url += "#" + fragment;
    return url;
}

bool openFileOrTell(Browser& browser, const std::string& path, const std::string& fragment,
                    const char* failureText)
{
    if (browser.open(fileUrl(path, fragment)))
        return true;
    messageBox(std::string(failureText) + "\n" + path, Icon::Exclamation);
    return false;
}

bool openDocument(const std::string& path)
{
    return openFileOrTell(browser(), path, {}, kDocumentNotOpenedText);
}

}  // namespace platform
