#pragma once
// The league-data windows: the functions that open each window from the main window's menus.
// The league table and the head-to-head window are registered in g_leagueTableWindow and
// g_headToHeadWindow (ui/common/WindowRegistry.h).

#include <QPointer>

#include "ui/leaguedata/CDialogClassifica.h"
#include "ui/leaguedata/CDialogConsiglioDelGiorno.h"
#include "ui/leaguedata/CDialogScontriDiretti.h"

class QWidget;

// The tip-of-the-day window, created once at start-up and kept until exit.
extern QPointer<CDialogConsiglioDelGiorno> g_tipOfDayDialog;

// "&Aggiornamenti" > "Nuovo &Campionato": new season of the current league. True when the
// league changed (the open windows have then been refreshed).
bool RunNuovoCampionato(QWidget* parent);
// "&Aggiornamenti" > "Nuovi &Incontri": new results of the current league. True when the
// league changed (the open windows have then been refreshed).
bool RunNuoviIncontri(QWidget* parent);
// "A&nalisi" > "Archivio &Storico": the historical archive and the cut-off of the current
// league. True when the cut-off changed.
bool RunArchivioStorico(QWidget* parent);
// "A&nalisi" > "&Classifica Campionato": opens the league table or recomputes the open one.
void ShowClassifica(QWidget* parent);
// "A&nalisi" > "Scontri &Diretti": opens the head-to-head window or refreshes the open one.
void ShowScontriDiretti(QWidget* parent);
// "&Help" > "&Info...": the About box.
void ShowInfo(QWidget* parent);
// The tip of the day: created at start-up with CreateTipOfDay; "&Help" > "&Consiglio" and the
// start-up timer (when TipOfDayAtStart answers true) show it with ShowTipOfDay.
void CreateTipOfDay(QWidget* parent);
bool TipOfDayAtStart();
void ShowTipOfDay();

