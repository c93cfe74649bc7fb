/*
 * Declares a window that keeps one computed result and a position inside it, so that browsing and
 * printing need no new computation. Team names, selected rows and result all refer to
 * shownLeague_, and Refresh replaces them together.
 */
#pragma once
// Head-to-head statistics of two teams of the current league (modeless, registered in
// g_headToHeadWindow), with their printout.

#include "ui/common/WindowRegistry.h"

#include <array>
#include <string>
#include <vector>

#include "leaguedata/ScontriDiretti.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class CDialogScontriDiretti : public CDialogNonModale {
    Q_OBJECT
public:
    explicit CDialogScontriDiretti(QWidget* parent = nullptr);

    // Refills the team lists when the league or the match data changed; always 0.
    int Refresh() override;
    void Reset();
    // Expects two different selected teams; the selection slots ensure this.
    void Compute();
    void Show();
    void OnSelchangeHome();
    void OnSelchangeAway();
    void OnPrecedente();
    void OnSuccessivo();
    void OnStampa();

    const StatisticheScontri& Statistics() const { return stats_; }
    int SequencePosition() const { return position_; }

private:
    void CreateControls();
    void CreateStatisticsControls();
    void CreateSequenceControls();
    void LayOut();
    void LayOutStatistics();
    void LayOutSequence();
    void TooltipsAndTabOrder();
    void Connect();

    void ShowEntry();

    // -1 until the first Refresh.
    int shownLeague_ = -1;
    std::vector<std::string> teams_;
    // Rows of the two lists and also indexes into teams_; -1 while no team is selected.
    int home_ = -1;
    int away_ = -1;
    StatisticheScontri stats_;
    // Index into stats_.sequence, or -1 when there is no entry to show.
    int position_ = -1;

    QListWidget* homeList_ = nullptr;
    QListWidget* awayList_ = nullptr;
    QGroupBox* statsBox_ = nullptr;
    std::array<QLabel*, 7> numberCaptions_{};
    std::array<QLabel*, 7> numbers_{};
    std::array<QLabel*, 3> signLines_{};
    QLabel* firstLeg_ = nullptr;
    QGroupBox* sequenceBox_ = nullptr;
    QLabel* season_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* ok_ = nullptr;
};
