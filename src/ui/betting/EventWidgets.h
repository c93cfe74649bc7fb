#pragma once
// Controls that the event windows (entering the odds of a league, adding an event, completing a
// downloaded one) build alike.

#include <QString>

#include <string>

class QGridLayout;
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
