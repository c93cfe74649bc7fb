#pragma once
// Controls that the betting windows build alike: the event windows (entering the odds of a
// league, adding an event, completing a downloaded one) and the rows of a bet's legs.

#include <QString>

#include <string>

class QGridLayout;
class QLabel;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The odds of an event in the order the windows show them.
inline constexpr const char* kOddsNames[6] = {"1", "X", "2", "1X", "12", "X2"};

// The team list (teamList) and its "&Aggiungi  >>" (aggiungi) and "<<  &Togli" (togli) buttons.
void CreateTeamPicker(QWidget* parent, QListWidget*& teamList, QPushButton*& aggiungi, QPushButton*& togli);
// The team list and beside it its two buttons, added to `body`.
void LayOutTeamPicker(QHBoxLayout* body, QListWidget* teamList, QPushButton* aggiungi, QPushButton* togli);

// A read-only field that shows a team chosen from the list.
QLineEdit* CreateTeamField(const QString& name, QWidget* parent);
// A field for typed odds.
QLineEdit* CreateOddsField(const QString& name, QWidget* parent);
// The tip of the field of the odds `odds` (one of kOddsNames): "Inserire la quota per il segno
// '1'" .. "per il risultato 'X2'".
std::string OddsTip(const char* odds);
// The default "&OK" button (ok).
QPushButton* CreateOkButton(QWidget* parent);

// The two heading rows of an event grid: `matches` over the team columns 0 and 1, "QUOTE" over
// the odds columns 2 to 7, then the team captions and the odds names.
void LayOutEventHeadings(QWidget* parent, QGridLayout* grid, const char* matches);

// The object name numbers ("label%1") of the cells of the six leg rows of a bet: league code,
// home team, away team, prediction.
inline constexpr int kLegLeagueIds[6] = {1035, 1036, 1037, 1038, 1039, 1040};
inline constexpr int kLegHomeIds[6] = {1150, 1170, 1172, 1174, 1176, 1178};
inline constexpr int kLegAwayIds[6] = {1169, 1171, 1173, 1175, 1177, 1179};
inline constexpr int kLegPredictionIds[6] = {1029, 1030, 1031, 1032, 1033, 1034};

// A framed cell that shows a value ("label<id>"), at least `width` wide.
QLabel* CreateValueCell(int id, int width, QWidget* parent);
