#include "frame/CPnvApp.h"

#include "configfile/ConfigFile.h"
#include "frame/CPnvMain.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/ProgramFolder.h"
#include "leaguedata/SupportFiles.h"
#include "net/NetSettingsFile.h"
#include "platform/Services.h"
#include "ui/common/Worker.h"
#include "ui/net/CDialogImpostazioniInternet.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QSessionManager>

#include <system_error>

namespace fs = std::filesystem;

namespace {
// The files the program saves in its folder (each through a temporary twin).
std::vector<std::string> SavedFileNames() {
    std::vector<std::string> names{kConfigFileName, kStrategyFileName, kConfigBackupFileName,
                                   kSupportFileName, kPlacementFileName, net::kNetSettingsFileName};
    for (int l = 0; l < kLeagueCount; ++l) {
        names.emplace_back(g_teamFileNames[l]);
        names.emplace_back(g_matchFileNames[l]);
    }
    return names;
}
}  // namespace

CPnvApp::CPnvApp() {
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CPnvApp::OnCommitDataRequest,
            Qt::DirectConnection);
}

CPnvApp::~CPnvApp() {
    ExitInstance();
    lock_.reset();
}

bool CPnvApp::InitInstance() {
    std::string error;
    const fs::path folder = ProgramFolderPath();
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), error)) {
        platform::messageBox(error, platform::Icon::Exclamation);
        return false;
    }
    std::error_code ec;
    folder_ = fs::absolute(folder, ec);
    if (ec) folder_ = folder;
    fs::current_path(folder_, ec);
    if (ec) {
        platform::messageBox("Impossibile accedere alla cartella '" + folder_.string() + "'.",
                             platform::Icon::Exclamation);
        return false;
    }
    // One copy of the program per folder: a second one would overwrite the first one's saves.
    lock_ = std::make_unique<QLockFile>(QString::fromStdString((folder_ / kLockFileName).string()));
    lock_->setStaleLockTime(0);  // held as long as the program runs; a dead owner's lock is stale
    if (!lock_->tryLock(0)) {
        lock_.reset();
        platform::messageBox(std::string(kAlreadyRunningText) + " \"" + folder_.string() +
                                 "\".\nChiudere l'altra copia del programma prima di avviarne una nuova.",
                             platform::Icon::Exclamation);
        return false;
    }
    RemoveStaleTemporaries(folder_, SavedFileNames());
    // The Internet settings: a damaged file is reported and leaves them empty.
    if (std::string message; !LoadInternetSettings(folder_, message))
        platform::messageBox(message, platform::Icon::Exclamation);
    main_ = std::make_unique<CPnvMain>(folder_);
    if (!main_->InitOk()) {
        main_.reset();
        return false;
    }
    // The normal size is the whole work area, so that the window fills the screen also where
    // no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) main_->setGeometry(screen->availableGeometry());
    main_->showMaximized();
    main_->FinishSplash();
    return true;
}

void CPnvApp::ExitInstance() {
    // Every job is stopped and joined before the windows that own them go away, whichever way
    // the program ends (the main window's close, the end of the session).
    StopAllWorkers();
    main_.reset();
}

int CPnvApp::Run() {
    if (!InitInstance()) return 1;
    QApplication::setQuitOnLastWindowClosed(true);
    const int code = QApplication::exec();
    ExitInstance();
    return code;
}

void CPnvApp::OnCommitDataRequest(QSessionManager& manager) {
    if (!main_ || !main_->InitOk()) return;
    if (!manager.allowsInteraction()) {
        // No questions possible: keep the user's changes.
        if (main_->SaveAll() != 0) manager.cancel();
        return;
    }
    const bool mayEnd = main_->OnQueryEndSession();
    manager.release();
    if (!mayEnd) manager.cancel();
}
