#pragma once
// "Quotix 5 - Aggiunta Evento": appends one betting event of any league to g_scommessaMgr. The
// window chooses the league, rebuilds that league's model (on the league itself: the current
// league is not switched) and estimates the match before appending it.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CFumettoCtrl;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDialogAggiuntaEvento : public QDialog {
    Q_OBJECT
public:
    explicit CDialogAggiuntaEvento(QWidget* parent = nullptr);

    void OnLeagueChange();
    void OnAggiungi();
    void OnTogli();
    void OnOK();

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();
    void SetOddsWritable(bool on);

    CFumettoCtrl* tips_ = nullptr;
    QComboBox* leagueList_ = nullptr;
    QListWidget* teamList_ = nullptr;
    QLineEdit* home_ = nullptr;
    QLineEdit* away_ = nullptr;
    std::array<QLineEdit*, 6> odds_{};
    QPushButton* aggiungi_ = nullptr;
    QPushButton* togli_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancella_ = nullptr;

    int league_ = -1;
    std::vector<std::string> teams_;
    int homeIndex_ = -1;
    int awayIndex_ = -1;
    int step_ = 1;  // 1: the home team comes next, 2: the away team, 3: both chosen
};
