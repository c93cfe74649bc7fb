#pragma once
// Controls that the betting windows build alike: the event windows (entering the odds of a
// league, adding an event, completing a downloaded one) and the rows of a bet's legs.

#include <QString>

#include <array>
#include <string>

class CFumettoCtrl;
class QGridLayout;
class QHBoxLayout;
class QLabel;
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
// The tips of the six odds fields named `names` (kOddsNames or another order of them): "Inserire
// la quota per il segno '1'" .. "per il risultato 'X2'", each followed by " " and `where` when
// given.
void AddOddsTips(CFumettoCtrl* tips, const std::array<QLineEdit*, 6>& fields, const char* const (&names)[6],
                 const std::string& where = std::string());
// The default "&OK" button (ok).
QPushButton* CreateOkButton(QWidget* parent);

// The two heading rows of an event grid: `matches` over the team columns 0 and 1, "QUOTE" over
// the odds columns 2 to 7, then the team captions and the odds names.
void LayOutEventHeadings(QWidget* parent, QGridLayout* grid, const char* matches);

// The fields of the one event of a window: the two team fields (home, away) and the six odds
// fields (odds0 .. odds5).
void CreateEventFields(QWidget* parent, QLineEdit*& home, QLineEdit*& away, std::array<QLineEdit*, 6>& odds);
// Their grid: the heading rows ("INCONTRO"), then in row 2 the team fields and odds field o in
// column 2 + columns[o].
void LayOutEventFields(QWidget* parent, QGridLayout* grid, QLineEdit* home, QLineEdit* away,
                       const std::array<QLineEdit*, 6>& odds, const int (&columns)[6]);

// The object name numbers ("label%1") of the cells of the six leg rows of a bet: league code,
// home team, away team, prediction.
inline constexpr int kLegLeagueIds[6] = {1035, 1036, 1037, 1038, 1039, 1040};
inline constexpr int kLegHomeIds[6] = {1150, 1170, 1172, 1174, 1176, 1178};
inline constexpr int kLegAwayIds[6] = {1169, 1171, 1173, 1175, 1177, 1179};
inline constexpr int kLegPredictionIds[6] = {1029, 1030, 1031, 1032, 1033, 1034};

// A framed cell that shows a value ("label<id>"), at least `width` wide.
QLabel* CreateValueCell(int id, int width, QWidget* parent);
