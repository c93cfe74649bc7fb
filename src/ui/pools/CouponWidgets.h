#pragma once
// Controls that the coupon windows (reduced system, coupon check, coupon printing) build alike.

class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;

// Row m + 1 of a coupon grid: the match number (column 0) and the home and away team of match m
// of the current coupon (columns 1 and 2, object names "home<m>" and "away<m>").
void AddCouponMatchRow(QGridLayout* grid, int m, QWidget* parent);

// "Colonne per schedina :" (labelColonne) and its choice 4 (radio1910) or 8 (radio1911), the two
// radio buttons in one group.
void ColumnsPerCouponChoice(QWidget* parent, QLabel*& label, QRadioButton*& four, QRadioButton*& eight);
