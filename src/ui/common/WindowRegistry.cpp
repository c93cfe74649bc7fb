#include "ui/common/WindowRegistry.h"

#include "leaguedata/Globals.h"
#include "ui/common/MainWindowServices.h"

QPointer<CDialogNonModale> g_paramsWindow;
QPointer<CDialogNonModale> g_picchettiWindow;
QPointer<CDialogNonModale> g_systemProposalWindow;
QPointer<CDialogNonModale> g_betSelectionWindow;
QPointer<CDialogNonModale> g_strategyBetsWindow;
QPointer<CDialogNonModale> g_leagueTableWindow;
QPointer<CDialogNonModale> g_headToHeadWindow;

// Without a parent of its own a modeless window takes the main window: a top-level window
// with a parent stays above it when the user clicks the (maximised) main window.
CDialogNonModale::CDialogNonModale(QWidget* parent) : QDialog(parent ? parent : MainWindowWidget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    ++g_openModelessCount;
}

CDialogNonModale::~CDialogNonModale() { --g_openModelessCount; }

namespace {

QPointer<CDialogNonModale>* const kRegistry[] = {
    &g_paramsWindow,      &g_picchettiWindow,   &g_systemProposalWindow, &g_betSelectionWindow,
    &g_strategyBetsWindow, &g_leagueTableWindow, &g_headToHeadWindow,
};

void RefreshOne(QPointer<CDialogNonModale>& slot, bool concerned) {
    if (!slot || !concerned) return;
    if (slot->Refresh() != 0) DestroyModelessWindow(slot);
}

}  // namespace

void DestroyModelessWindow(QPointer<CDialogNonModale>& slot) {
    if (CDialogNonModale* w = slot.data()) {
        slot.clear();
        delete w;
    }
}

void ClearWindowRegistry() {
    for (QPointer<CDialogNonModale>* slot : kRegistry) DestroyModelessWindow(*slot);
}

void RefreshOpenWindows() {
    const bool matches = g_matchesChanged, analysis = g_analysisChanged, league = g_leagueSwitched;
    // The analysis settings window made the analysis change itself and is already up to date.
    RefreshOne(g_paramsWindow, !analysis);
    RefreshOne(g_leagueTableWindow, matches || league);
    RefreshOne(g_headToHeadWindow, matches || league);
    RefreshOne(g_picchettiWindow, true);
    RefreshOne(g_systemProposalWindow, matches || analysis);
    RefreshOne(g_betSelectionWindow, matches || analysis);
    RefreshOne(g_strategyBetsWindow, matches || analysis);
    g_matchesChanged = g_analysisChanged = g_leagueSwitched = false;
}

void UpdateOpenWindowsActions() {
    for (QPointer<CDialogNonModale>* slot : kRegistry) {
        if (*slot) (*slot)->UpdateActions();
    }
}

void BringWindowUp(QWidget* window) {
    if (!window) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}

CDialogNonModale* OpenModelessWindow(QPointer<CDialogNonModale>& slot, QWidget* parent,
                                     const std::function<CDialogNonModale*(QWidget*)>& create) {
    if (!slot) {
        CDialogNonModale* w = create ? create(parent) : nullptr;
        if (!w) return nullptr;
        slot = w;
    }
    if (slot->Refresh() != 0) {
        DestroyModelessWindow(slot);
        return nullptr;
    }
    BringWindowUp(slot.data());
    return slot.data();
}
