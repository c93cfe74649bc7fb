#pragma once
// The pools windows: the commands that open them from the main window's Totocalcio menu, the
// conditions sheet created at start-up, the prediction text the proposal window hands to the
// prediction choice, and the estimate source the windows re-estimate the coupon with.

#include <QPointer>

#include <string>

class CSheetCondizioni;
class EstimateSource;
class QWidget;

// The conditions sheet, created once at start-up and kept until the program ends.
extern QPointer<CSheetCondizioni> g_conditionsSheet;
// The signs of one coupon match handed to and taken back from the prediction choice (at
// most three characters).
extern std::string g_selectedPrediction;

// Creates the conditions sheet (once; later calls do nothing).
void CreateConditionsSheet(QWidget* parent);
// Destroys it (program end, tests).
void DestroyConditionsSheet();

// "&Totocalcio" > "Sistema &Integrale": opens the system proposal window, or refreshes the
// open one and brings it up.
void ShowSistemaIntegrale(QWidget* parent);
// "&Totocalcio" > "&Nuova Schedina": the new coupon's dialogs, then the proposal window.
// True when a new coupon was made.
bool RunNuovaSchedina(QWidget* parent);

// Where the pools windows take the estimates of the coupon matches from: the leagues' models
// unless a test installs another source (nullptr puts the leagues' back).
EstimateSource& PoolsEstimateSource();
void SetPoolsEstimateSource(EstimateSource* source);

// The N-1 flag of the conditioned system: the conditions hold it; the coupon's reduced
// system keeps a copy for the builder, written here together with it.
void SetConditionedN1Flag(int flag);
// Brings the coupon's copy of the flag in line with the conditions.
void SyncConditionedN1Flag();
