#pragma once
// Controls that the coupon windows (reduced system, coupon check, coupon printing) build alike.

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// A sunken, centred value field, as wide as the text `widest`.
QLabel* ValueCell(const QString& name, QWidget* parent, const QString& widest);

// Row m + 1 of a coupon grid: the match number (column 0) and the home and away team of match m
// of the current coupon (columns 1 and 2, object names "home<m>" and "away<m>").
void AddCouponMatchRow(QGridLayout* grid, int m, QWidget* parent);

// "Colonne per schedina :" and its choice of 4 or 8 columns a paper coupon, the two radio
// buttons in one group.
struct CouponColumnsChoice {
    QLabel* label = nullptr;
    QRadioButton* four = nullptr;
    QRadioButton* eight = nullptr;

    // The label and the two buttons, under their object names.
    void Create(QWidget* parent, const char* labelName = "labelColonne", const char* fourName = "radio1910",
                const char* eightName = "radio1911");
    // The label, 4 and 8 from the left of a row.
    QHBoxLayout* Row() const;
    // Checks the current coupon's columns per paper coupon.
    void ShowCurrentCoupon() const;
    // The two buttons, then the label.
    void SetEnabled(bool on) const;
    int Columns() const;
};

// Turns the paper coupon `shown` (1 .. count) one on (step 1) or one back (step -1), and
// enables "previous" and "next" for where it lands; false, and nothing changed, at the end.
bool TurnCoupon(int& shown, int step, int count, QPushButton* previous, QPushButton* next);

// "previous" and "next" side by side.
QHBoxLayout* CouponPagingRow(QPushButton* previous, QPushButton* next);
