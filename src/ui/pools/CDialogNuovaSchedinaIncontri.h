#pragma once
// New coupon, one league's matches (modal): the user takes teams from the league's team list
// into the coupon's free rows, home team then away team, and moves on to the next league or
// back to the previous one. Leaving estimates the new rows with the league's model and writes
// them into the current coupon.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CFumettoCtrl;
class QLineEdit;
class QListWidget;
class QPushButton;
class QLabel;

class CDialogNuovaSchedinaIncontri : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 14;

    CDialogNuovaSchedinaIncontri(int league, QWidget* parent = nullptr);

    void OnAggiungi();
    void OnTogli();
    void OnAvanti();
    void OnIndietro();

    // 1 when the dialog was closed by the previous-league button.
    int BackFlag() const { return back_; }
    int League() const { return league_; }
    QListWidget* List() const { return list_; }
    QLineEdit* HomeCell(int row) const { return homeCells_[static_cast<std::size_t>(row)]; }
    QLineEdit* AwayCell(int row) const { return awayCells_[static_cast<std::size_t>(row)]; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* PreviousButton() const { return previous_; }
    QLabel* Title() const { return title_; }
    CFumettoCtrl* ToolTips() const { return tooltip_; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void ShowLeague();
    void FillTeamsAndRows();
    void SetNextText();
    void Leave();

    int league_;
    CFumettoCtrl* tooltip_ = nullptr;
    std::array<QLineEdit*, kRows> homeCells_{}, awayCells_{};
    std::array<int, kRows> homeTeams_{}, awayTeams_{};
    int back_ = 0;
    bool hasPrevious_ = false;  // an earlier league with matches to go back to
    int nextSide_ = 1;
    int homeRow_ = 0, awayRow_ = 0, firstRow_ = 0;
    std::vector<std::string> teams_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* cancel_ = nullptr;
    QLabel* title_;
};
