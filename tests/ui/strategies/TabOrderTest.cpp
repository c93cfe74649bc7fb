// Tab moves through the strategy windows as they read: row by row, left to right.
#include "ViewerFixtures.h"

#include <QStringList>

#include <memory>

#include "strategies/Globals.h"
#include "ui/strategies/CDialogBookmakerData.h"
#include "ui/strategies/CDialogCreazioneGiocate.h"
#include "ui/strategies/CDialogSceltaEventi.h"

namespace {

// The named controls in the order Tab reaches them from the window (others left out).
QStringList TabOrder(QWidget* window, const QStringList& names) {
    // Walks Qt's focus chain without sending key presses. A name that is never met leaves the list
    // shorter, so the caller's comparison fails.
    QStringList order;
    QWidget* w = window;
    // The chain is a ring that normally leads back to the window; the cap of 500 steps ends the
    // walk if it does not.
    for (int i = 0; i < 500; ++i) {
        w = w->nextInFocusChain();
        if (w == window) break;
        if (names.contains(w->objectName()) && !order.contains(w->objectName())) order << w->objectName();
    }
    return order;
}

TEST_F(ViewerTest, TabFollowsTheRowsOfTheWindows) {
    // Two rules and two plays of one rule index each. The dialogs receive the address of this
    // local, not of the copy in g_strategies, so it has to outlive them.
    CStrategiaDesc s = MakeStrategy("Una", {OpenRule(1), OpenRule(2)}, {{0}, {1}});
    g_strategies = {s};
    // Factories rather than finished windows, so each one is built in its own pass and destroyed
    // before the next.
    const std::pair<std::function<std::unique_ptr<QWidget>()>, QStringList> cases[] = {
        {[&] { return std::make_unique<CDialogSceltaEventi>(&s); },
         {"comboCampionati", "comboTipo", "spinPosizione", "spinMinProb1", "spinMaxProb1", "spinMinProbX",
          "spinMaxProbX", "spinMinProb2", "spinMaxProb2", "spinMinEquita", "spinMaxEquita", "spinMinQuota",
          "spinMaxQuota", "spinMinDoppia", "checkDoppieCalcolate", "buttonInserisci", "buttonTogliUltimo",
          "buttonProsegui", "buttonCancella"}},
        {[&] { return std::make_unique<CDialogCreazioneGiocate>(&s); },
         {"buttonEventoPrecedente", "buttonEventoSuccessivo", "buttonAggiungi", "buttonTogli", "listGiocata",
          "buttonInserisciGiocata", "buttonTogliUltimaGiocata", "buttonProsegui", "buttonCancella"}},
        {[] { return std::make_unique<CDialogBookmakerData>(); },
         {"comboBookmaker", "dateInizio", "buttonOK", "buttonAnnulla"}},
    };
    for (const auto& [make, expected] : cases) {
        const std::unique_ptr<QWidget> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        // The expected list is also the filter: controls missing from it are ignored, whatever
        // their place.
        EXPECT_EQ(TabOrder(window.get(), expected), expected);
    }
}

}  // namespace
