#pragma once
// The printouts of the analyses, on the installed platform::PrintDevice with the page rules of
// platform::Paginator: the advanced-parameter block shared by both, the current analysis of a
// league, and a league's analysis archive. Positions are printer units (1/300 inch).

#include "analysis/CArchivio.h"
#include "analysis/CPunteggiAvanzati.h"

#include <string>

namespace platform {
class Paginator;
class PrintDevice;
}

// Prints the block of `a` below y (the y of the line above its first line), left edge x, on
// a page that is open. Returns the y of its last line, or -1 when a page break failed (the
// document has been aborted; the caller stops).
int PrintAdvancedScores(platform::Paginator& page, int y, const CPunteggiAvanzati& a, int x);

// "Pronova 2004 - <league>. Stampa Analisi Corrente": the league's current analysis with the
// precision and data usage measured now (on a model of its own: the league's model, the
// current league and the status bar are left as they are). False when nothing or not all
// was printed.
bool PrintCurrentAnalysis(int league);
bool PrintCurrentAnalysis(int league, platform::PrintDevice& device);

// "Pronova 2004 - Stampa Archivio": every analysis of the archive with its stored figures
// ("-" for figures that could not be measured).
bool PrintAnalysisArchive(const CArchivio& archive);
bool PrintAnalysisArchive(const CArchivio& archive, platform::PrintDevice& device);

// "(%d/%m/%Y)" of today.
std::string PrintDate();
