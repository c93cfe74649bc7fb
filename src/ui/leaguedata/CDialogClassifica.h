#pragma once
// League table of the current league's season in force (modeless, registered in
// g_leagueTableWindow).

#include "ui/common/WindowRegistry.h"

#include <array>
#include <vector>

#include "leaguedata/Classifica.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

class CDialogClassifica : public CDialogNonModale {
    Q_OBJECT
public:
    static constexpr int kColumns = 11;

    explicit CDialogClassifica(QWidget* parent = nullptr);

    // Recomputes the table when the league or the match data changed: 0, or -1 when the season
    // holds no match (the caller then closes the window).
    int Compute();
    int Refresh() override { return Compute(); }
    void Show();
    void OnAltroGirone();

    int Group() const { return group_; }
    const std::vector<RecordClassifica>& Ordered() const { return ordered_; }
    // The text of one of the eleven columns, one line per shown team.
    QString ColumnText(int column) const;

private:
    void CreateControls();
    void CreateTableControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    int shownLeague_ = -1;
    int group_ = 0;
    std::vector<RecordClassifica> ordered_;
    QWidget* table_ = nullptr;
    std::array<QLabel*, kColumns> headers_{};
    std::array<QLabel*, kColumns> columns_{};
    QFrame* headerLine_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* altroGirone_ = nullptr;
    QPushButton* ok_ = nullptr;
};
