#pragma once
// The figures of one archived play, as the play statistics dialog and the browse page of the
// statistics sheet show them: the same statics (object names "static1695" ... "static1719")
// in the same four groups.

#include <map>
#include <vector>

class CStatisticheToto;
class QLabel;
class QGroupBox;
class QLayout;
class QWidget;

using PlayFigureLabels = std::map<int, QLabel*>;

// One figure of a group: its value static's number and its caption.
struct PlayFigureRow {
    int id;
    const char* label;
};
// A group box of figures, caption beside value, in `columns` columns filled top to bottom.
QGroupBox* PlayFigureGroup(const char* title, const std::vector<PlayFigureRow>& rows, QWidget* parent,
                           PlayFigureLabels& labels, int columns = 1);

// Builds the groups into a layout owned by `parent`; `browsePage` names the reduction
// "Riduzione :" instead of "Tipo Riduzione :". The date line 1695 is made by the caller.
QLayout* BuildPlayFigures(QWidget* parent, bool browsePage, PlayFigureLabels& labels);
// Every figure of the play, numbers with "%d"; the date in 1695 when it is in `labels`.
void ShowPlayFigures(const CStatisticheToto& play, const PlayFigureLabels& labels);
// A value static: sunken frame, right-aligned text, with its object name.
QLabel* ValueLabel(int id, QWidget* parent, PlayFigureLabels& labels);
