#pragma once
// The application: prepares the program's folder (seeded from the shipped data on the first
// start) and works in it as its current folder, creates the main window (which runs the
// start-up) and shows it maximised, and answers the desktop's question whether the session
// may end.

#include <QObject>

#include <filesystem>
#include <memory>

class CPnvMain;
class QLockFile;
class QSessionManager;

// The lock file that keeps a second copy of the program off the same program folder.
inline constexpr const char* kLockFileName = "Pronova.lock";
// Start of the message of a second start on a folder in use; the folder and the advice follow.
inline constexpr const char* kAlreadyRunningText = "Pronova 2004 e' gia' in esecuzione sulla cartella";
// Start of the message of a lock file that cannot be created (a full disk, a folder that
// cannot be written); the file, the folder and the system's reason follow.
inline constexpr const char* kLockFileErrorText = "Impossibile creare il file di blocco";

class CPnvApp : public QObject {
    Q_OBJECT
public:
    // Needs the QApplication to exist.
    CPnvApp();
    ~CPnvApp() override;

    // False when the program must end (the reason has been shown to the user): among others
    // when another copy of the program works on the same folder. A save that was cut short
    // after it was decided is finished, and the temporary files of one cut short before are
    // removed, before the data are read.
    bool InitInstance();
    // Ends the program's run: destroys the main window, which writes the support file.
    void ExitInstance();

    CPnvMain* MainFrame() const { return main_.get(); }
    const std::filesystem::path& Folder() const { return folder_; }

    // The program: InitInstance, then the event loop. Returns the exit code.
    int Run();

private:
    void OnCommitDataRequest(QSessionManager& manager);

    std::filesystem::path folder_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<CPnvMain> main_;
};
