#include "frame/CPnvApp.h"

#include "configfile/ConfigFile.h"
#include "frame/CPnvMain.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/ProgramFolder.h"
#include "leaguedata/SupportFiles.h"
#include "net/NetSettingsFile.h"
#include "pools/CListaGiocateToto.h"
#include "strategies/ArchivioSettimane.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "ui/common/Worker.h"
#include "ui/net/CDialogImpostazioniInternet.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QSessionManager>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The files the program saves in its folder (each through a temporary twin).
std::vector<std::string> SavedFileNames() {
    std::vector<std::string> names{kConfigFileName,   kStrategyFileName,  kConfigBackupFileName,
                                   kSupportFileName,  kPlacementFileName, net::kNetSettingsFileName,
                                   kPlayArchiveFileName};
    for (int l = 0; l < kLeagueCount; ++l) {
        names.emplace_back(g_teamFileNames[l]);
        names.emplace_back(g_matchFileNames[l]);
    }
    return names;
}

bool EndsWithNoCase(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() && platform::equalsNoCase(name.substr(name.size() - suffix.size()), suffix);
}

// The yield files the user keeps in the program's folder.
bool IsYieldFile(std::string_view name) { return EndsWithNoCase(name, ".ren"); }

// The files of an export folder: the index and the week files ("GGMMAA.txt").
bool IsExportFile(std::string_view name) {
    if (name == kIndexFileName) return true;
    return name.size() == 10 && EndsWithNoCase(name, ".txt") &&
           std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
}

// Every save cut short in the program's folder and in its export folders: one that had been
// decided is finished, the temporaries of one that had not are removed.
void FinishInterruptedSaves(const fs::path& folder) {
    if (FinishInterruptedCommit(folder) >= 0) RemoveStaleTemporaries(folder, SavedFileNames());
    RemoveStaleTemporaries(folder, &IsYieldFile);
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder / kExportFolderName, ec)) {
        if (e.is_directory(ec) && FinishInterruptedCommit(e.path()) >= 0)
            RemoveStaleTemporaries(e.path(), &IsExportFile);
    }
}

// Why no file can be created in `folder`: the system's error of creating, writing and
// flushing a small file there, or 0 when that works.
int FileCreationError(const fs::path& folder) {
    std::string name = (folder / kLockFileName).string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return errno;
    const char bytes[64] = {};
    int error = 0;
    if (::write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes)) error = errno != 0 ? errno : ENOSPC;
    else if (::fsync(fd) != 0) error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    return error;
}

std::string LockFileErrorMessage(const fs::path& folder, QLockFile::LockError lockError) {
    int error = FileCreationError(folder);
    if (error == 0) error = lockError == QLockFile::PermissionError ? EACCES : EIO;
    return std::string(kLockFileErrorText) + " \"" + kLockFileName + "\" nella cartella \"" + folder.string() +
           "\":\n" + std::strerror(error) + ".\nPronova 2004 non puo' essere avviato.";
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
        const QLockFile::LockError why = lock_->error();
        lock_.reset();
        if (why == QLockFile::LockFailedError) {
            platform::messageBox(std::string(kAlreadyRunningText) + " \"" + folder_.string() +
                                     "\".\nChiudere l'altra copia del programma prima di avviarne una nuova.",
                                 platform::Icon::Exclamation);
        } else {
            platform::messageBox(LockFileErrorMessage(folder_, why), platform::Icon::Exclamation);
        }
        return false;
    }
    FinishInterruptedSaves(folder_);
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
