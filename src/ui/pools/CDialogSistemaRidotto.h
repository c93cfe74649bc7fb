#pragma once
// The reduced-system viewer ("Tabulo 8 - Sistema Ridotto"): the reduced system of the coupon's
// reduction choice, one paper coupon (4 or 8 columns of 14 signs) at a time, with paging, the
// columns-per-coupon choice and the controls of the dictation. While the dictation runs, the
// column being read and the sign being spoken are highlighted; without an audio output the
// user is told that the signs are only shown.

#include <QDialog>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "ui/common/CFumettoCtrl.h"
#include "ui/common/Worker.h"
#include "ui/pools/CouponWidgets.h"

class Dettatura;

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
    // Dictation of the coupon shown, in the window's worker.
    void OnDetta();
    void OnPausa();
    void OnStop();
    // Closing (OK, Escape, the close button) stops a running dictation and waits for it.
    void reject() override;
    void accept() override;

    bool Dictating() const { return worker_.Running(); }
    CWorker& Worker() { return worker_; }

    int CouponShown() const { return coupon_; }
    QLabel* Cell(int match, int column) const {
        return cells_[static_cast<std::size_t>(match)][static_cast<std::size_t>(column)];
    }
    // The column and match of the sign being read, -1 -1 when none is.
    std::pair<int, int> SignBeingRead() const { return reading_; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    int ColumnsPerCoupon() const;
    // One paper coupon on (1) or back (-1).
    void TurnTo(int step);
    void ShowCoupon(int k);
    void ShowNumber();
    void OnDictationFinished(bool stopped);
    void SetIdleControls();
    // Highlights the sign of `column` and `match` and its column (-1 -1: none).
    void ShowSignBeingRead(int column, int match);

    bool built_ = false;
    int coupon_ = 1;
    std::int32_t columns_ = 0;
    std::array<std::array<QLabel*, kColumns>, 14> cells_{};
    std::array<QLabel*, kColumns> headers_{};
    std::pair<int, int> reading_{-1, -1};
    QLabel* number_;
    QLabel* total_;
    CouponColumnsChoice perCoupon_;
    QSpinBox* speed_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* detta_;
    QPushButton* pausa_;
    QPushButton* stop_;
    QPushButton* ok_;
    CFumettoCtrl tips_;
    // The pause between signs as the dictation reads it (the job never reads the spin).
    std::shared_ptr<std::atomic<int>> speed_value_ = std::make_shared<std::atomic<int>>(5);
    std::shared_ptr<Dettatura> dictation_;
    std::shared_ptr<std::atomic<bool>> completed_;
    CWorker worker_{this};
};

// Totocalcio > Sistema Ridotto: shows the current coupon's reduced system.
void RunSistemaRidotto(QWidget* parent);
