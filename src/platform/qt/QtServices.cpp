#include "platform/qt/QtServices.h"

#include "platform/Services.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/qt/QtBrowser.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtHelpKey.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtProgressDialog.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtSound.h"

namespace platform {

struct QtServices::Parts {
    explicit Parts(const QtServicesOptions& o)
        : printer(QtPrintOptions{o.programFolder + "/" + kPrintoutFolderName, false}), sound(makeSound()), help(browser, o.helpFolder)
    {
    }
    QtPrompt prompt;
    QtPrintDevice printer;
    std::unique_ptr<Sound> sound;
    CurlHttpClient http;
    QtFileDialogs fileDialogs;
    QtBrowser browser;
    BrowserHelp help;
    QtHelpKey helpKey;
    SystemClock clock;
    QtProgressFactory progress;
};

QtServices::QtServices(const QtServicesOptions& options) : parts_(std::make_unique<Parts>(options))
{
    setPrompt(&parts_->prompt);
    setPrinter(&parts_->printer);
    setSound(parts_->sound.get());
    setHttp(&parts_->http);
    setFileDialogs(&parts_->fileDialogs);
    setBrowser(&parts_->browser);
    setHelp(&parts_->help);
    setAppClock(&parts_->clock);
    setProgressFactory(&parts_->progress);
}

QtServices::~QtServices() { resetServices(); }

}  // namespace platform
