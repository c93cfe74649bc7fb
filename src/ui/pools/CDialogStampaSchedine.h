#pragma once
// Printing the system on the paper pools coupons ("Stampa Schedine Sistema Ridotto", or
// "Stampa Schedina Sistema Integrale" in integral mode): margins, spacings and mark adjusted to
// the paper with a test page, one coupon or all of them, with a working Cancel.

#include <QDialog>

#include <atomic>
#include <cstdint>

#include "pools/StampaSistemi.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/CouponWidgets.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Raised by "&Cancella", polled while a job of the window prints; cleared when a window opens.
extern std::atomic<bool> g_printAborted;

class CDialogStampaSchedine : public QDialog {
    Q_OBJECT
public:
    enum Mode { Integral = 0, Reduced = 1 };

    // Builds the coupon's reduced system (in both modes).
    CDialogStampaSchedine(QWidget* parent, int mode);

    void OnProva();
    void OnSingola();
    void OnTutte();
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

    // The settings shown in the spins.
    CouponPrintSettings Shown() const;
    EsitoStampa LastOutcome() const { return last_; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    template <class Job>
    void PrintWith(bool storeColumns, Job job);
    int ColumnsPerCoupon() const;
    std::int32_t Columns() const;
    void ShowMark();

    int mode_;
    bool built_ = false;
    std::int32_t couponCount_ = 1;
    EsitoStampa last_ = EsitoStampa::NotStarted;

    QSpinBox* coupon_;
    QSpinBox* top_;
    QSpinBox* left_;
    QSpinBox* sign_;
    QSpinBox* match_;
    QSpinBox* column_;
    QSpinBox* markCode_;
    QLabel* mark_;
    CouponColumnsChoice perCoupon_;
    QPushButton* tutte_;
    QPushButton* singola_;
    QPushButton* prova_;
    QPushButton* ok_;
    QPushButton* cancel_;
    CFumettoCtrl tips_;
};

// The print manager's items "Schedina Sistema Integrale" (mode 0) and "Schedine Sistema
// Ridotto" (mode 1).
void RunStampaSchedine(QWidget* parent, int mode);
