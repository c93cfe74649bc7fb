#pragma once
// The reduced-system viewer ("Tabulo 8 - Sistema Ridotto"): the reduced system of the coupon's
// reduction choice, one paper coupon (4 or 8 columns of 14 signs) at a time, with paging, the
// columns-per-coupon choice and the controls of the dictation.

#include <QDialog>

#include <array>
#include <cstdint>

#include "ui/common/CFumettoCtrl.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CDialogSistemaRidotto : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;

    // Builds the current coupon's reduced system for its reduction choice.
    explicit CDialogSistemaRidotto(QWidget* parent = nullptr);

    void OnAvanti();
    void OnIndietro();
    void OnColumnsPerCoupon();

    int CouponShown() const { return coupon_; }
    QLabel* Cell(int match, int column) const {
        return cells_[static_cast<std::size_t>(match)][static_cast<std::size_t>(column)];
    }

private:
    int ColumnsPerCoupon() const;
    void ShowCoupon(int k);
    void ShowNumber();

    int coupon_ = 1;
    std::int32_t columns_ = 0;
    std::array<std::array<QLabel*, kColumns>, 14> cells_{};
    QLabel* number_;
    QLabel* total_;
    QLabel* labelColumns_;
    QRadioButton* four_;
    QRadioButton* eight_;
    QSpinBox* speed_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* detta_;
    QPushButton* pausa_;
    QPushButton* stop_;
    QPushButton* ok_;
    CFumettoCtrl tips_;
};

// Totocalcio > Sistema Ridotto: shows the current coupon's reduced system.
void RunSistemaRidotto(QWidget* parent);
