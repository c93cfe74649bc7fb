#pragma once
// The platform services the program is currently using.
//
// The frame installs the real implementations at start-up; until then (and in
// headless tests) each service is a safe no-op: the prompt answers the default
// button, printing and sound do nothing, HTTP fails with "no client", the
// dialogs are cancelled, the clock is the real one. Installation is a pointer
// exchange (thread-safe); the installed objects must outlive their use.
// Tests install doubles with ServicesGuard, which restores the previous ones.

#include <memory>

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Help.h"
#include "platform/HttpClient.h"
#include "platform/PrintDevice.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "platform/Sound.h"

namespace platform {

Prompt& prompt();
PrintDevice& printer();
Sound& sound();
HttpClient& http();
FileDialogs& fileDialogs();
Browser& browser();
Help& help();
Clock& appClock();
// A new progress window from the installed factory (never null).
std::unique_ptr<Progress> newProgress();

// nullptr puts back the no-op default.
void setPrompt(Prompt* p);
void setPrinter(PrintDevice* p);
void setSound(Sound* s);
void setHttp(HttpClient* h);
void setFileDialogs(FileDialogs* f);
void setBrowser(Browser* b);
void setHelp(Help* h);
void setAppClock(Clock* c);
void setProgressFactory(ProgressFactory* f);

// The prompt of the calling thread alone, ahead of the installed one (nullptr: none). A
// window's worker thread sets it, so that the questions of the engines it runs are asked
// through the worker and end at once when the job is stopped.
void setThreadPrompt(Prompt* p);

// Puts back every no-op default.
void resetServices();

// Saves the installed services and restores them on destruction.
class ServicesGuard {
public:
    ServicesGuard();
    ~ServicesGuard();
    ServicesGuard(const ServicesGuard&) = delete;
    ServicesGuard& operator=(const ServicesGuard&) = delete;

private:
    Prompt* prompt_;
    PrintDevice* printer_;
    Sound* sound_;
    HttpClient* http_;
    FileDialogs* fileDialogs_;
    Browser* browser_;
    Help* help_;
    Clock* clock_;
    ProgressFactory* progress_;
};

}  // namespace platform
