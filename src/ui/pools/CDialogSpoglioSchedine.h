#pragma once
// The coupon check ("Tabulo 8 - Spoglio Schedine"): the user enters the results of the 14
// matches of the current coupon; "&Calcola" counts what the integral system won and checks
// every column of the reduced system, shown coupon by coupon with each column's score and its
// wrong signs marked; "&Statistiche" makes the record of the play and shows it for archiving.

#include <QDialog>

#include <array>

#include "pools/SpoglioSchedine.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/CouponWidgets.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CDialogSpoglioSchedine : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;

    // Builds the current coupon's reduced system for its reduction choice.
    explicit CDialogSpoglioSchedine(QWidget* parent = nullptr);

    void OnSelchangeResult();
    void OnCalcola();
    void OnAvanti();
    void OnIndietro();
    void OnStatistiche();

    RisultatiSchedina Results() const;
    int CouponShown() const { return couponShown_; }
    const EsitoSistemaIntegrale& Integral() const { return integral_; }
    const EsitoSistemaRidotto& Reduced() const { return reduced_; }

    QComboBox* ResultList(int match) const { return results_[static_cast<std::size_t>(match)]; }
    QLabel* SignField(int match, int column) const {
        return signs_[static_cast<std::size_t>(match)][static_cast<std::size_t>(column)];
    }

private:
    void CreateControls();
    void CreateCouponControls();
    void CreateOutcomeControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    int ColumnsPerCoupon() const;
    // One paper coupon on (1) or back (-1).
    void TurnTo(int step);
    void ClearSignFields();
    void ShowCoupon(int k);

    bool built_ = false;
    int couponShown_ = 1;
    std::int32_t reducedColumns_ = 0;
    EsitoSistemaIntegrale integral_;
    EsitoSistemaRidotto reduced_;

    std::array<QComboBox*, 14> results_{};
    std::array<std::array<QLabel*, kColumns>, 14> signs_{};
    std::array<QLabel*, kColumns> scores_{};
    QGroupBox* integralBox_ = nullptr;
    QGroupBox* reducedBox_ = nullptr;
    QLabel* integralText_;
    QLabel* couponNumber_;
    QLabel* count14_;
    QLabel* count13_;
    QLabel* count12_;
    QLabel* best_;
    QLabel* labelCoupon_;
    QLabel* labelScores_;
    QLabel* label14_;
    QLabel* label13_;
    QLabel* label12_;
    QLabel* labelBest_;
    CouponColumnsChoice perCoupon_;
    QPushButton* calcola_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* statistiche_;
    QPushButton* ok_;
    CFumettoCtrl tips_;
};

// Totocalcio > Spoglio Schedine: runs the check on the current coupon.
void RunSpoglioSchedine(QWidget* parent);
