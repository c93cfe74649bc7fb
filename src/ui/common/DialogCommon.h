#pragma once
// Small helpers shared by the league-data windows.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

class QPlainTextEdit;

#include <initializer_list>
#include <string>

#include "platform/Prompt.h"

class QDialog;
class QHBoxLayout;

// Text encoding at the window boundary. Strings that come from the data files or are built by
// the engines around them (team and league names, titles, descriptions, texts with a name in
// them) are single-byte Latin-1, as the files hold them: FromLatin1 is the one conversion of
// such a string into a QString, and ToLatin1 the way back for what the user types. The
// program's own literal texts in the windows are UTF-8 (QString::fromUtf8, QStringLiteral).
inline QString FromLatin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
// Latin-1 form of a typed text; characters outside Latin-1 become '?'.
std::string ToLatin1(const QString& s);

// A message box with the exclamation icon (the form of every warning of these windows).
platform::Answer Warn(const std::string& text);
platform::Answer Inform(const std::string& text);

// A push button that is not a default button, with its object name for tests.
QPushButton* Button(const char* text, const char* name, QWidget* parent);
// The "&OK" button of a window, its default button; object name "buttonOK".
QPushButton* OkButton(QWidget* parent);
// The "&OK" (default, accepts) and "&Cancella" (rejects) buttons of a dialog, right-aligned in a
// row; object names "buttonOK" and "buttonCancella".
QHBoxLayout* OkCancelRow(QDialog* dialog);
// Row of the first selected item of a list, -1 when none is selected.
int SelectedRow(QListWidget* list);

// Tab order along `widgets`, in the order given (the controls of a row before the next row's).
void SetTabChain(std::initializer_list<QWidget*> widgets);

// A label in the bold form of the window's font (headings and captions).
QLabel* BoldLabel(const QString& text, QWidget* parent);

// An empty label named `name`, for a value the window writes into it.
QLabel* NamedLabel(const char* name, QWidget* parent);

// The small picture the windows show beside their controls ("progress", "caricafile",
// "splash"); an empty label when the picture is not built in.
QLabel* PictureLabel(const char* name, QWidget* parent);
QPixmap Picture(const char* name);

// Appends one line of a long job's log (a Latin-1 text whose line ends are "\r\r\n") to a
// read-only log control, and scrolls to it.
void AppendLogLine(QPlainTextEdit* log, const std::string& line);
