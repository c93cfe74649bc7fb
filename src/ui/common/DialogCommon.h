#pragma once
// Small helpers shared by the league-data windows.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include <string>

#include "platform/Prompt.h"

// Team names are single-byte Latin-1 texts; the program's own texts are UTF-8.
inline QString FromLatin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// Latin-1 form of a typed text; characters outside Latin-1 become '?'.
std::string ToLatin1(const QString& s);

// A message box with the exclamation icon (the form of every warning of these windows).
platform::Answer Warn(const std::string& text);
platform::Answer Inform(const std::string& text);

// A push button that is not a default button, with its object name for tests.
QPushButton* Button(const char* text, const char* name, QWidget* parent);
// Row of the first selected item of a list, -1 when none is selected.
int SelectedRow(QListWidget* list);

// The small picture the windows show beside their controls ("progress", "caricafile",
// "splash"); an empty label when the picture is not built in.
QLabel* PictureLabel(const char* name, QWidget* parent);
QPixmap Picture(const char* name);
