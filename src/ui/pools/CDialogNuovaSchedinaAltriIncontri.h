#pragma once
// New coupon, free matches (modal): the user types the two team names and their last results
// (as many as Serie A's form window), and each match is estimated with Serie A's data as it
// goes into the next free row of the current coupon.

#include <QDialog>

#include <array>

class CFumettoCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDialogNuovaSchedinaAltriIncontri : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResultRows = 5;

    explicit CDialogNuovaSchedinaAltriIncontri(QWidget* parent = nullptr);

    void OnAggiungi();
    void OnTogli();
    void OnSchedina();

    QLineEdit* HomeName() const { return home_; }
    QLineEdit* AwayName() const { return away_; }
    // Radio of row r (0..4): home V, P, S = 0, 1, 2; away V, P, S = 3, 4, 5.
    QRadioButton* Radio(int row, int which) const { return radios_[static_cast<std::size_t>(row)][static_cast<std::size_t>(which)]; }
    QLabel* Counter() const { return counter_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* CouponButton() const { return coupon_; }
    int CurrentRow() const { return current_; }
    int ResultRows() const { return rows_; }
    CFumettoCtrl* ToolTips() const { return tooltip_; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void ResetRadios();
    void EnableEntry(bool on);
    void ShowCounter();

    CFumettoCtrl* tooltip_ = nullptr;
    QLineEdit* home_;
    QLineEdit* away_;
    std::array<QLabel*, kResultRows> labels_{};
    std::array<std::array<QRadioButton*, 6>, kResultRows> radios_{};
    QLabel* counter_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* coupon_;
    QPushButton* cancel_ = nullptr;
    int current_ = 0;
    int first_ = 0;
    int rows_ = 5;
};
