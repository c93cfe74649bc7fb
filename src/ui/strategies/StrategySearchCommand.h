#pragma once
// "&Scommesse" > "&Ricerca Strategie": the three steps of the strategy search on one search
// state, each opened when the previous one ended with "Avanti >>".

#include <filesystem>

class QWidget;

// The steps run modally over `parent`; the weeks are read from, and the report written to,
// `exportFolder` ("QUOTE-ESPORTATE" of the program's folder when empty).
void RunRicercaStrategie(QWidget* parent, const std::filesystem::path& exportFolder = {});
