#pragma once
// The registry of the modeless windows: the kinds of window that stay open beside the main
// window, each at most once, each known through one pointer. RefreshOpenWindows asks every
// open window to recompute itself after a change of league data, of the current analysis or
// of the current league (the change flags of leaguedata/Globals.h say which), and closes a
// window that can no longer show anything.
//
// Every modeless window of the program derives from CDialogNonModale and is opened with
// OpenModelessWindow: there is no other way to make one.

#include <QDialog>
#include <QPointer>

#include <functional>

// Base of every modeless window. It counts itself in g_openModelessCount while it exists,
// deletes itself when closed, and clears its registry pointer (QPointer) when destroyed.
// It is a top-level window of its own that stays above its parent (the main window).
class CDialogNonModale : public QDialog {
    Q_OBJECT
public:
    explicit CDialogNonModale(QWidget* parent = nullptr);
    ~CDialogNonModale() override;

    // Recomputes the window for the present data: 0, or non-zero when it cannot show anything
    // any more (the caller then destroys the window).
    virtual int Refresh() = 0;
    // Applies the window's own enabling rules that read the program's state (strategies,
    // betting events, ...); called with the main window's rules after every change of state.
    virtual void UpdateActions() {}
};

// The registry (all null at start-up).
extern QPointer<CDialogNonModale> g_paramsWindow;          // analysis settings
extern QPointer<CDialogNonModale> g_picchettiWindow;       // single-match estimate
extern QPointer<CDialogNonModale> g_systemProposalWindow;  // pools system proposal
extern QPointer<CDialogNonModale> g_betSelectionWindow;    // bet selection
extern QPointer<CDialogNonModale> g_strategyBetsWindow;    // strategies' real plays
extern QPointer<CDialogNonModale> g_leagueTableWindow;     // league table
extern QPointer<CDialogNonModale> g_headToHeadWindow;      // head-to-head statistics

// Closes every registered window and clears the registry.
void ClearWindowRegistry();

// Refreshes the open windows that the change flags concern, closes those whose refresh
// fails, and clears the three flags.
void RefreshOpenWindows();

// Applies the enabling rules of every open window (UpdateActions).
void UpdateOpenWindowsActions();

// Opening rule of a modeless window: when `slot` is empty, `create` makes the window (with
// `parent` as its parent) and it is registered; then, also when it was open already, its
// Refresh runs; a non-zero result destroys it, otherwise it is shown and given the focus.
// Returns the window, or null when it was destroyed.
CDialogNonModale* OpenModelessWindow(QPointer<CDialogNonModale>& slot, QWidget* parent,
                                     const std::function<CDialogNonModale*(QWidget*)>& create);

// The same for a window class whose constructor takes the parent.
template <typename Window>
Window* OpenModelessWindow(QPointer<CDialogNonModale>& slot, QWidget* parent) {
    return qobject_cast<Window*>(
        OpenModelessWindow(slot, parent, [](QWidget* p) -> CDialogNonModale* { return new Window(p); }));
}

// Destroys the registered window at once: the pointer is null when this returns.
void DestroyModelessWindow(QPointer<CDialogNonModale>& slot);

// Shows a window normally and gives it the focus.
void BringWindowUp(QWidget* window);
