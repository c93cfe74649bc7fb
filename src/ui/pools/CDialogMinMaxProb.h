/*
 * Declares a page that edits a lower and an upper limit through two spin boxes, with a pair of
 * radio buttons and labels for the texts that go with them. The accessors hand out the page's own
 * controls, while Lo and Hi return copies of the stored limits.
 */
#pragma once

#include "ui/pools/CPaginaCondizioni.h"

class QRadioButton;
class QSpinBox;

// The "Min/Max Prob." page: the band of column probabilities kept, in hundredths of the full system's range.
class CDialogMinMaxProb : public CPaginaCondizioni {
    Q_OBJECT
public:
    explicit CDialogMinMaxProb(CSheetCondizioni* sheet, QWidget* parent = nullptr);
    void OnInitDialog() override;

    QSpinBox* LowSpin() const { return low_; }
    QSpinBox* HighSpin() const { return high_; }
    QRadioButton* On() const { return on_; }
    QRadioButton* Off() const { return off_; }
    QLabel* LowestText() const { return lowestText_; }
    QLabel* HighestText() const { return highestText_; }
    QLabel* DroppedLow() const { return droppedLow_; }
    QLabel* DroppedHigh() const { return droppedHigh_; }
    QLabel* Explanation() const { return explanation_; }
    double Lo() const { return lo_; }
    double Hi() const { return hi_; }
    void OnRadio();
    void OnSpin();

private:
    void Positions(int& k1, int& k2) const;
    void ShowTexts(int k1, int k2);

    // The control pointers have no default value, so each must be assigned before its accessor is
    // used.
    QSpinBox* low_;
    QSpinBox* high_;
    QRadioButton* on_;
    QRadioButton* off_;
    QLabel* lowestText_;
    QLabel* highestText_;
    QLabel* droppedLow_;
    QLabel* droppedHigh_;
    QLabel* explanation_;
    double lo_ = 0.0, hi_ = 1.0;
    int k1_ = 0, k2_ = 100;
};
