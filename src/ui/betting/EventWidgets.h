#pragma once
// Controls that the event windows (adding an event, completing a downloaded one) build alike.

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The team list (teamList) and beside it the "&Aggiungi  >>" (aggiungi) and "<<  &Togli" (togli)
// buttons, added to `body`.
void AddTeamPicker(QWidget* parent, QHBoxLayout* body, QListWidget*& teamList, QPushButton*& aggiungi,
                   QPushButton*& togli);

// The heading rows of the event grid ("INCONTRO", "QUOTE", the team captions) and the two
// read-only team fields (home, away) in row 2, columns 0 and 1.
void AddMatchFields(QWidget* parent, QGridLayout* grid, QLineEdit*& home, QLineEdit*& away);
