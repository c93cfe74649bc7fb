#include "platform/Services.h"

#include <atomic>

namespace platform {

namespace {

class DefaultPrompt : public Prompt {
public:
    Answer ask(const Message& m) override { return defaultAnswer(m); }
};

class NullPrintDevice : public PrintDevice {
public:
    using PrintDevice::startDoc;
    bool startDoc(const std::string&, const std::string&) override { return true; }
    bool startPage() override { return true; }
    bool text(int, int, std::string_view) override { return true; }
    bool endPage() override { return true; }
    bool endDoc() override { return true; }
    void abort() override {}
};

class NullSound : public Sound {
public:
    bool play(const std::string&, PlayMode) override { return false; }
    bool hasOutput() override { return false; }
};

class FailedTransfer : public HttpTransfer {
public:
    const HttpResponseHead& head() const override { return head_; }
    HttpError error() const override { return HttpError::Connect; }
    const std::string& errorText() const override { return text_; }
    std::ptrdiff_t readSome(char*, std::size_t) override { return -1; }

private:
    HttpResponseHead head_;
    std::string text_ = "no HTTP client installed";
};

class NullHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpTransfer> open(const HttpRequest&) override
    {
        return std::make_unique<FailedTransfer>();
    }
};

class CancelledFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogOptions&) override { return std::nullopt; }
};

class NullBrowser : public Browser {
public:
    bool open(const std::string&) override { return false; }
};

class NullHelp : public Help {
public:
    void show(unsigned) override {}
};

class NullProgress : public Progress {
public:
    void setCaption(const std::string&) override {}
    void setText(int, const std::string&) override {}
    void setRange(int lower, int upper) override
    {
        lower_ = lower;
        upper_ = upper;
        pos_ = lower;
    }
    void setPos(int pos) override { pos_ = pos; }
    void setStep(int step) override { step_ = step; }
    void stepIt() override { pos_ = steppedPos(pos_, step_, lower_, upper_); }
    int pos() const override { return pos_; }
    bool cancelled() const override { return false; }
    void show() override {}
    void close() override {}

private:
    int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 10;
};

class NullProgressFactory : public ProgressFactory {
public:
    std::unique_ptr<Progress> create() override { return std::make_unique<NullProgress>(); }
};

DefaultPrompt g_defaultPrompt;
NullPrintDevice g_nullPrinter;
NullSound g_nullSound;
NullHttpClient g_nullHttp;
CancelledFileDialogs g_nullDialogs;
NullBrowser g_nullBrowser;
NullHelp g_nullHelp;
SystemClock g_systemClock;
NullProgressFactory g_nullProgress;

std::atomic<Prompt*> g_prompt{nullptr};
thread_local Prompt* t_threadPrompt = nullptr;
std::atomic<PrintDevice*> g_printer{nullptr};
std::atomic<Sound*> g_sound{nullptr};
std::atomic<HttpClient*> g_http{nullptr};
std::atomic<FileDialogs*> g_fileDialogs{nullptr};
std::atomic<Browser*> g_browser{nullptr};
std::atomic<Help*> g_help{nullptr};
std::atomic<Clock*> g_clock{nullptr};
std::atomic<ProgressFactory*> g_progress{nullptr};

template <class T>
T& current(const std::atomic<T*>& slot, T& fallback)
{
    T* p = slot.load(std::memory_order_acquire);
    return p ? *p : fallback;
}

}  // namespace

Prompt& prompt() { return t_threadPrompt ? *t_threadPrompt : current<Prompt>(g_prompt, g_defaultPrompt); }
PrintDevice& printer() { return current<PrintDevice>(g_printer, g_nullPrinter); }
Sound& sound() { return current<Sound>(g_sound, g_nullSound); }
HttpClient& http() { return current<HttpClient>(g_http, g_nullHttp); }
FileDialogs& fileDialogs() { return current<FileDialogs>(g_fileDialogs, g_nullDialogs); }
Browser& browser() { return current<Browser>(g_browser, g_nullBrowser); }
Help& help() { return current<Help>(g_help, g_nullHelp); }
Clock& appClock() { return current<Clock>(g_clock, g_systemClock); }

std::unique_ptr<Progress> newProgress()
{
    std::unique_ptr<Progress> p = current<ProgressFactory>(g_progress, g_nullProgress).create();
    return p ? std::move(p) : g_nullProgress.create();
}

void setPrompt(Prompt* p) { g_prompt.store(p, std::memory_order_release); }
void setThreadPrompt(Prompt* p) { t_threadPrompt = p; }
void setPrinter(PrintDevice* p) { g_printer.store(p, std::memory_order_release); }
void setSound(Sound* s) { g_sound.store(s, std::memory_order_release); }
void setHttp(HttpClient* h) { g_http.store(h, std::memory_order_release); }
void setFileDialogs(FileDialogs* f) { g_fileDialogs.store(f, std::memory_order_release); }
void setBrowser(Browser* b) { g_browser.store(b, std::memory_order_release); }
void setHelp(Help* h) { g_help.store(h, std::memory_order_release); }
void setAppClock(Clock* c) { g_clock.store(c, std::memory_order_release); }
void setProgressFactory(ProgressFactory* f) { g_progress.store(f, std::memory_order_release); }

void resetServices()
{
    setPrompt(nullptr);
    setPrinter(nullptr);
    setSound(nullptr);
    setHttp(nullptr);
    setFileDialogs(nullptr);
    setBrowser(nullptr);
    setHelp(nullptr);
    setAppClock(nullptr);
    setProgressFactory(nullptr);
}

ServicesGuard::ServicesGuard()
    : prompt_(g_prompt.load()),
      printer_(g_printer.load()),
      sound_(g_sound.load()),
      http_(g_http.load()),
      fileDialogs_(g_fileDialogs.load()),
      browser_(g_browser.load()),
      help_(g_help.load()),
      clock_(g_clock.load()),
      progress_(g_progress.load())
{
}

ServicesGuard::~ServicesGuard()
{
    setPrompt(prompt_);
    setPrinter(printer_);
    setSound(sound_);
    setHttp(http_);
    setFileDialogs(fileDialogs_);
    setBrowser(browser_);
    setHelp(help_);
    setAppClock(clock_);
    setProgressFactory(progress_);
}

}  // namespace platform
