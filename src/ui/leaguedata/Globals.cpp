#include "ui/leaguedata/Globals.h"

#include "leaguedata/Globals.h"
#include "ui/leaguedata/CDialogArchivioStorico.h"
#include "ui/leaguedata/CDialogClassifica.h"
#include "ui/leaguedata/CDialogConsiglioDelGiorno.h"
#include "ui/leaguedata/CDialogInfo.h"
#include "ui/leaguedata/CDialogNuoviIncontri.h"
#include "ui/leaguedata/CDialogNuovoCampionato.h"
#include "ui/leaguedata/CDialogScontriDiretti.h"
#include "propagation/ChangePropagation.h"

QPointer<CDialogConsiglioDelGiorno> g_tipOfDayDialog;

bool RunNuovoCampionato(QWidget* parent) {
    CDialogNuovoCampionato dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunNuoviIncontri(QWidget* parent) {
    const int league = g_currentLeague;
    const std::int32_t before = g_leagueConfigs[league].GetMatchCount();
    CDialogNuoviIncontri dialog(parent);
    const int result = dialog.exec();
    return result == QDialog::Accepted && g_leagueConfigs[league].GetMatchCount() != before;
}

bool RunArchivioStorico(QWidget* parent) {
    const int league = g_currentLeague;
    const std::int32_t oldCount = g_cutoffMatchCount[league];
    const std::int32_t oldSeason = g_cutoffSeason[league];
    // While the window is open every season and every match is shown.
    g_cutoffMatchCount[league] = -1;
    g_cutoffSeason[league] = -1;
    CDialogArchivioStorico dialog(parent);
    dialog.exec();
    if (!dialog.CutoffChanged()) {
        g_cutoffMatchCount[league] = oldCount;
        g_cutoffSeason[league] = oldSeason;
        return false;
    }
    g_cutoffMatchCount[league] = dialog.NewCutoffMatchCount();
    g_cutoffSeason[league] = dialog.NewCutoffSeason();
    changePropagation().LeagueDataChanged(league, kCutoffWarnings);
    return true;
}

void ShowClassifica(QWidget* parent) { OpenModelessWindow<CDialogClassifica>(g_leagueTableWindow, parent); }

void ShowScontriDiretti(QWidget* parent) {
    OpenModelessWindow<CDialogScontriDiretti>(g_headToHeadWindow, parent);
}

void ShowInfo(QWidget* parent) {
    CDialogInfo dialog(parent);
    dialog.exec();
}

void CreateTipOfDay(QWidget* parent) {
    if (!g_tipOfDayDialog) g_tipOfDayDialog = new CDialogConsiglioDelGiorno(parent);
}

bool TipOfDayAtStart() { return CDialogConsiglioDelGiorno::ShouldShowAtStart(); }

void ShowTipOfDay() {
    if (g_tipOfDayDialog) g_tipOfDayDialog->Run();
}

