#pragma once

#include "ui/pools/CPaginaCondizioni.h"

#include <array>
#include <cstdint>

class QRadioButton;
class QSpinBox;

// The pages of the limits of the sign counts ("Min/Max Segni") and of the longest runs of equal
// signs ("Consecutivita' Segni"): one page, two variants.
class CDialogLimitiSegni : public CPaginaCondizioni {
    Q_OBJECT
public:
    CDialogLimitiSegni(CSheetCondizioni* sheet, bool runs, QWidget* parent = nullptr);
    void OnInitDialog() override;

    // Spin of the minimum (false) or maximum (true) of sign 0 '1', 1 'X', 2 '2'.
    QSpinBox* Spin(int sign, bool maximum) const { return spins_[static_cast<std::size_t>(sign * 2 + (maximum ? 1 : 0))]; }
    QRadioButton* On() const { return on_; }
    QRadioButton* Off() const { return off_; }
    void OnRadio();
    void OnSpin();

private:
    bool ConditionOn() const;
    std::array<std::int16_t, 3>& Min() const;
    std::array<std::int16_t, 3>& Max() const;

    bool runs_;
    std::array<QSpinBox*, 6> spins_{};
    QRadioButton* on_;
    QRadioButton* off_;
};

class CDialogMinMaxSegni : public CDialogLimitiSegni {
    Q_OBJECT
public:
    explicit CDialogMinMaxSegni(CSheetCondizioni* sheet, QWidget* parent = nullptr)
        : CDialogLimitiSegni(sheet, false, parent) {}
};

class CDialogConsecutivitaSegni : public CDialogLimitiSegni {
    Q_OBJECT
public:
    explicit CDialogConsecutivitaSegni(CSheetCondizioni* sheet, QWidget* parent = nullptr)
        : CDialogLimitiSegni(sheet, true, parent) {}
};
