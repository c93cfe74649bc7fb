#include "ui/common/MainWindowServices.h"

#include "ui/common/WindowRegistry.h"

namespace {
MainWindowServices* g_mainWindowServices = nullptr;
WindowChangePropagation g_windowPropagation;
}  // namespace

MainWindowServices* mainWindow() { return g_mainWindowServices; }

void setMainWindow(MainWindowServices* services) { g_mainWindowServices = services; }

QWidget* MainWindowWidget() { return g_mainWindowServices ? g_mainWindowServices->ParentWindow() : nullptr; }

void WindowChangePropagation::WriteStatusBar(int league) {
    if (g_mainWindowServices) g_mainWindowServices->WriteStatusBar(league);
}

void WindowChangePropagation::RefreshOpenWindows() { ::RefreshOpenWindows(); }

bool WindowChangePropagation::BetSelectionWindowOpen() const { return !g_betSelectionWindow.isNull(); }

void ConnectWindowsToChanges() {
    g_windowPropagation = WindowChangePropagation();  // a new main window starts with no notice given
    setChangePropagation(&g_windowPropagation);
}

void DisconnectWindowsFromChanges() { setChangePropagation(nullptr); }
