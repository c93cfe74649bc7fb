#pragma once
// The strategy commands of the main window's "&Scommesse" menu that run the strategy viewer:
// "&Visualizza Strategie", "Calcolo &Rendimenti" and "&Esporta Eventi e Risultati", and the
// opening of the viewer's bet-computation window from the bet-selection window.

class QWidget;

// The viewer in its view mode (modal).
void RunVisualizzaStrategie(QWidget* parent);
// An odds file of a played week: its results recovered, every strategy's plays and yield
// computed, the viewer in its yield mode (modal).
void RunCalcoloRendimenti(QWidget* parent);
// An odds file of a played week: its results recovered and the week written into a
// bookmaker's folder of the export folder, listed in date order in its "Settimane.txt".
void RunEsportaEventiERisultati(QWidget* parent);
// The bet-computation window: made and loaded with the current betting data when none is open
// (destroyed at once when there are no events), then brought to the front.
void OpenStrategyBetsWindow(QWidget* parent);
