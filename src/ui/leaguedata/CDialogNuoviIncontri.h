#pragma once
// New results of the current league: the user composes played matches (home team, away team,
// sign) into a pending list; on OK they are appended to the league's matches and the rest of
// the program is brought up to date.

#include <QDialog>

#include <vector>

#include "leaguedata/Incontro.h"

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class CDialogNuoviIncontri : public QDialog {
    Q_OBJECT
public:
    explicit CDialogNuoviIncontri(QWidget* parent = nullptr);

    void OnSelchangeHome();
    void OnSelchangeAway();
    void UpdateTogliButton();
    void OnAggiungi();
    void OnTogli();
    void accept() override;  // OnOK
    void reject() override;  // OnCancel

    const std::vector<Incontro>& Pending() const { return pending_; }
    // The pending matches have been appended to the league (they are never appended twice).
    bool Committed() const { return committed_; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void UpdateOkAndAggiungi();

    int league_;
    std::vector<std::string> teams_;
    int home_ = -1;
    int away_ = -1;
    std::vector<Incontro> pending_;
    bool committed_ = false;

    QListWidget* homeList_ = nullptr;
    QListWidget* awayList_ = nullptr;
    QGroupBox* signs_ = nullptr;
    QRadioButton* sign1_ = nullptr;
    QRadioButton* signX_ = nullptr;
    QRadioButton* sign2_ = nullptr;
    QPushButton* aggiungi_ = nullptr;
    QListWidget* pendingList_ = nullptr;
    QPushButton* togli_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
