#pragma once
// Opens a page in the user's browser.

#include <string>

namespace platform {

class Browser {
public:
    virtual ~Browser() = default;
    // target: a URL with a scheme ("file:///...", "http://...") or a local
    // file path. False when nothing could be started.
    virtual bool open(const std::string& target) = 0;
};

// First line of the message when a document cannot be shown in a browser; its path follows.
inline constexpr const char* kDocumentNotOpenedText =
    "Impossibile aprire il documento: non e' stato possibile avviare un browser.\nFile del documento:";

// Opens a local file (at `fragment` when not empty) in `browser`. When nothing can be started
// the user is told so with `failureText` and the file's path (exclamation icon); false then.
bool openFileOrTell(Browser& browser, const std::string& path, const std::string& fragment,
                    const char* failureText);
// A document (a report) in the installed browser, the same way, with kDocumentNotOpenedText.
bool openDocument(const std::string& path);

// "file://" URL of a local path (made absolute), percent-encoded, with an
// optional fragment ("#...").
std::string fileUrl(const std::string& path, const std::string& fragment = {});

}  // namespace platform
