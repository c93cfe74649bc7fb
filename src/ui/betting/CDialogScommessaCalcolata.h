#pragma once
// "Quotix 5 - Scommessa Calcolata": for a bet with computed double chances, the plays that
// replace each computed double chance by single bets on its two signs, with the share of the
// total stake that goes on each play.

#include <QDialog>

#include <string>
#include <vector>

class CFumettoCtrl;
class QLabel;
class QPushButton;

class CDialogScommessaCalcolata : public QDialog {
    Q_OBJECT
public:
    // `legs` of the bet at 0-based `betPosition` of g_scommessaMgr's bet list.
    CDialogScommessaCalcolata(int legs, int betPosition, QWidget* parent = nullptr);

    void ShowPlay();
    void OnSuccessiva();
    void OnPrecedente();

    int PlayCount() const { return playCount_; }
    int ShownPlay() const { return shownPlay_; }
    // Play i (0-based): one character per leg, '1', 'X' or '2' on a computed leg, '-' else.
    const std::string& PlayText(int i) const { return plays_[static_cast<std::size_t>(i)]; }
    float PlayShare(int i) const { return shares_[static_cast<std::size_t>(i)]; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();
    // The plays of the bet (every choice of sign on its computed legs) and their shares.
    void ComputePlays();

    int legs_;
    int betPosition_;
    int shownPlay_ = 1;
    int playCount_ = 1;
    std::vector<std::string> plays_;
    std::vector<float> shares_;

    CFumettoCtrl* tips_ = nullptr;
    struct Row {
        QLabel* league;
        QLabel* home;
        QLabel* away;
        QLabel* sign;
    };
    Row rows_[6]{};
    QLabel* share_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
};
