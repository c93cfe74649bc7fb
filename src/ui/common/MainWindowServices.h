#pragma once
// What a window asks of the main window: its status bar, the recomputation of the current
// league, the menus' enabling rules, and the window that parents every other one. The main
// window implements it and installs itself at start-up; without a main window (window tests)
// the calls do nothing and windows have no parent.
//
// WindowChangePropagation is the propagation of changes (propagation/ChangePropagation.h)
// with its window steps done: the main window's status bar, the refresh of the open modeless
// windows, and whether the bet-selection window is open.

#include <string>

#include "propagation/ChangePropagation.h"

class QWidget;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // The main window: parent of every window, so that they stay above it.
    virtual QWidget* ParentWindow() = 0;
    // Rewrites panes 1 and 2 for the league, whose model has just been fitted.
    virtual void WriteStatusBar(int league) = 0;
    // Writes the text of one status-bar pane (1 or 2).
    virtual void SetStatusText(int pane, const std::string& text) = 0;
    // Prepares, scans and fits the current league; then the status bar and the open windows.
    virtual void RecomputeCurrentLeague() = 0;
    // Applies the enabling rules of the menus and toolbars after a change of state.
    virtual void UpdateActions() = 0;
};

// The installed main window, or null.
MainWindowServices* mainWindow();
void setMainWindow(MainWindowServices* services);
// The main window as a parent (null without one).
QWidget* MainWindowWidget();

class WindowChangePropagation : public ChangePropagation {
public:
    void WriteStatusBar(int league) override;
    void RefreshOpenWindows() override;
    bool BetSelectionWindowOpen() const override;
};

// Installs the windows' propagation of changes (done once at start-up), and takes it back.
void ConnectWindowsToChanges();
void DisconnectWindowsFromChanges();
