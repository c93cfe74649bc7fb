#pragma once
// Information on one event of a bet (modal): the league table of the event's league in the
// season in force, the season's matches of each of the two teams and the estimate of the
// pairing. The betting windows open it for a leg of a bet, the pools windows for a coupon
// match of a league.

#include <QDialog>

#include <array>
#include <vector>

#include "betting/Scommessa.h"
#include "leaguedata/Classifica.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class CDialogDatiEvento : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 11;
    // Caption modes: the betting windows' and the pools windows'.
    static constexpr int kBettingCaption = 0;
    static constexpr int kPoolsCaption = 1;

    CDialogDatiEvento(const PronosticoScommessa& leg, int captionMode, QWidget* parent = nullptr);

    // The table rows in their order (all teams of the league).
    const std::vector<RecordClassifica>& Table() const { return table_; }
    // The reference team: the home team of the last listed match of either team; -1 when
    // neither played in the season.
    int ReferenceTeam() const { return reference_; }
    // Text of one of the eleven table columns, one line per shown team.
    QString ColumnText(int column) const;
    QListWidget* HomeMatches() const { return homeList_; }
    QListWidget* AwayMatches() const { return awayList_; }
    // The three percentages as shown ("%.1f%%"), empty when the estimate cannot be made.
    QString ProbabilityText(int sign) const;

private:
    void CreateControls();
    void CreateTeamControls();
    void CreateEstimateControls();
    void LayOut();
    void LayOutTable();
    void LayOutEstimate();
    void InitialState();
    void Connect();
    // Shows the event: the title, the teams, and for a known league the season in force.
    void OnInitDialog();
    // The standings of the season in force and the two teams' matches of it.
    void ReadSeason();
    void FillLeagueTable();
    // The estimate of the pairing, or why there is none.
    void ShowEstimate();

    int captionMode_;
    PronosticoScommessa leg_;
    int reference_ = -1;
    std::vector<RecordClassifica> table_;
    std::array<QLabel*, kColumns> columns_{};
    std::array<QLabel*, 3> probabilities_{};
    QGroupBox* tableBox_ = nullptr;
    QGroupBox* probBox_ = nullptr;
    QListWidget* homeList_ = nullptr;
    QListWidget* awayList_ = nullptr;
    QLabel* homeName_ = nullptr;
    QLabel* awayName_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* ok_ = nullptr;
};
