#pragma once
// The main window of Pronova 2004. Its constructor performs the whole start-up: support
// file, league tables, splash, menu, the 19 leagues' files and the configuration, the 19
// estimate models, toolbars and status bar, the current league's estimates, the timer that
// restores the saved placement, the betting recomputation, the long-lived sheets and the
// download and export folders. When a step up to the building of the models fails, InitOk()
// stays false and the program ends without showing the window.
//
// Every command of the menu and of the two toolbars is a QAction (objectName in
// FrameCommands.cpp); updateActions() applies the enabling and check rules after every
// change of state.

#include <QMainWindow>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class CPnvStatusBar;
class QAction;
class QActionGroup;
class QSplashScreen;
class QToolBar;
struct WindowPlacement;

// Start-up failure texts.
inline constexpr const char* kInitCorruptFileText = "Errore nell'inizializzazione.\nFile corrotto!";
inline constexpr const char* kInitCorruptFilesText = "Errore nell'inizializzazione.\nFile corrotti!";
// The start-up failure text for a file that is missing, damaged or not a regular file: the
// text above and a line naming the file and its folder (just the text for an empty path).
std::string StartupFileErrorText(const std::filesystem::path& file);
inline constexpr const char* kCannotGoOnText =
    "ATTENZIONE!\nUn errore impedisce di proseguire.\nUscire da Pronova 2004 SENZA salvare i dati, "
    "e riavviare il programma!";
inline constexpr const char* kStartFitFailedText =
    "Impossibile calcolare le stime.\nIl File dei dati potrebbe essere corrotto.\nVerra' ora "
    "compiuto un tentativo per azzerare i dati errati";
inline constexpr const char* kStartResetFailedText =
    "Tentativo fallito.\nPer ovviare all'errore contatta l'autore del programma.";
// Placement file texts.
inline constexpr const char* kPlacementOpenErrorText =
    "Errore nell'apertura del file della posizione d'apertura della finestra principale di Pronova.";
inline constexpr const char* kPlacementReadErrorText =
    "Errore nella lettura del file della posizione d'apertura della finestra principale di Pronova.";
// Saving and exit texts.
inline constexpr const char* kSaveQuestionText = "Vuoi salvare le modifiche?";
inline constexpr const char* kSaveBeforeExitText =
    "Vuoi salvare le modifiche, prima di uscire da Pronova 2004 ?";
inline constexpr const char* kExitQuestionText = "Vuoi uscire da Pronova 2004 ?";
inline constexpr const char* kSaveFailedText = "Errore nel salvataggio.\nImpossibile salvare le modifiche!";
// The failure text of a save: the text above and what became of the files (every previous
// file kept, or the save to be finished at the next start), naming the file at fault.
std::string SaveFailedMessage(int result, const std::filesystem::path& failedFile);
// Start-up questions when a file is damaged or missing (Yes starts from the copy named; the
// damaged file is kept beside it as "<name>.danneggiato").
std::string ConfigBackupQuestion();
std::string ShippedLeagueQuestion(int league, const std::filesystem::path& file);
// Asked after a failed save on the way out: the changes would be lost (default: stay).
inline constexpr const char* kLeaveAfterFailedSaveText =
    "Le modifiche non sono state salvate e andranno perse.\nVuoi uscire comunque da Pronova 2004 ?";
inline constexpr const char* kSupportFileErrorText =
    "Errore nell'apertura del file per salvare i dati di supporto !";
inline constexpr unsigned kSaveExitHelpId = 500;
inline constexpr unsigned kEstimateHelpId = 113;
inline constexpr unsigned kMainWindowHelpId = 131173;
inline constexpr const char* kMainWindowTitle = "Pronova 2004 - Tabulo 8 - Quotix 5";

class CPnvMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up on the data of `folder` (the program's working folder).
    explicit CPnvMain(const std::filesystem::path& folder);
    ~CPnvMain() override;

    bool InitOk() const { return m_initOk; }
    const std::filesystem::path& Folder() const { return folder_; }

    QAction* Action(int commandId) const;
    QToolBar* LeagueToolBar() const { return leagueToolBar_; }
    QToolBar* CommandToolBar() const { return commandToolBar_; }
    CPnvStatusBar* StatusBar() const { return statusBar_; }

    // Applies the enabling and check rules to every command.
    void updateActions();

    // Runs a command as its menu item or toolbar button does.
    void OnCommand(int commandId);

    // League switch (the 19 league commands).
    void OnFileLeague(int league);
    // Prepare, scan and fit the current league; then the status bar and the open windows.
    void RecomputeCurrentLeague();

    // Saving: 0, or -1 (or -2: finished at the next start) on any failure (no message; the
    // message SaveFailedMessage gives for it is kept in lastSaveFailure_).
    int SaveAll();
    // Save-all with every league's cut-off lifted, the wait cursor and the failure message;
    // true when it succeeded.
    bool SaveWithCutoffsLifted();
    void OnFileSalvaModifiche();
    // The exit sequence (File > Esci and closing the window): true when the program may end;
    // Pos.PNV has been written then (or its failure reported).
    bool ExitSequence();
    // The desktop asks whether the session may end: true lets it end.
    bool OnQueryEndSession();

    // Hides the splash picture (after the window has been shown).
    void FinishSplash();
    // Redraws the splash picture after a loading step.
    void RedrawSplash();

    // The one-shot start-up timer: tip of the day and the saved placement.
    void OnTimer();

    // The window's placement as "Pos.PNV" keeps it, and back.
    WindowPlacement CurrentPlacement() const;
    // A damaged placement (sizes not positive, values out of range, a window off every
    // screen) is ignored.
    void ApplyPlacement(const WindowPlacement& placement);
    static bool PlacementIsUsable(const WindowPlacement& placement);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Startup();
    // The start-up's offers for a damaged file: true when the copy was put in its place.
    bool OfferConfigBackup();
    bool OfferShippedLeague(int league, const std::filesystem::path& file);
    bool LoadPictures();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateFolders();
    // Refusal while a conflicting modeless window is open; true when the command may go on.
    bool PassesRefusalTest(int commandId);

    std::filesystem::path folder_;
    // The file being read while the start-up loads the configuration (named by the message
    // of an error the loaders did not catch).
    std::filesystem::path readingFile_;
    std::string lastSaveFailure_;
    bool m_initOk = false;
    bool closing_ = false;
    bool tipDialogExists_ = false;
    QPixmap* logo_ = nullptr;
    std::unique_ptr<QPixmap> logoPixmap_;
    std::unique_ptr<QPixmap> backgroundPixmap_;
    std::unique_ptr<QSplashScreen> splash_;
    std::map<int, QAction*> actions_;
    QActionGroup* leagueGroup_ = nullptr;
    QToolBar* leagueToolBar_ = nullptr;
    QToolBar* commandToolBar_ = nullptr;
    CPnvStatusBar* statusBar_ = nullptr;
};

// The main window while it exists (null otherwise).
extern CPnvMain* g_mainFrame;
