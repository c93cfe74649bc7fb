#pragma once
// The base-system settings (modal): the sign threshold, the fixed threshold and the '2'
// bonus of the current coupon, in whole percents. OK stores them (and moves every p2 by the
// change of the bonus); the caller then proposes the base system again.

#include <QDialog>

#include <array>

class CFumettoCtrl;
class QLabel;
class QSpinBox;

class CDialogParametriSistemaBase : public QDialog {
    Q_OBJECT
public:
    enum Value { kSignThreshold, kFixedThreshold, kTwoBonus, kValues };

    explicit CDialogParametriSistemaBase(QWidget* parent = nullptr);

    QSpinBox* Spin(int value) const { return spins_[static_cast<std::size_t>(value)]; }
    QLabel* Shown(int value) const { return shown_[static_cast<std::size_t>(value)]; }
    CFumettoCtrl* ToolTips() const { return tooltip_; }
    void accept() override;

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void OnVScroll(int value);

    CFumettoCtrl* tooltip_ = nullptr;
    std::array<QSpinBox*, kValues> spins_{};
    std::array<QLabel*, kValues> shown_{};
    std::array<float, kValues> values_{};
};
