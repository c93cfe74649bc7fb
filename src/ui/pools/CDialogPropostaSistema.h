#pragma once
// The system proposal window (modeless, registered in g_systemProposalWindow): the current
// coupon's 14 matches with their estimates and signs, the ten edits of the proposed system,
// the predictions fixed by hand, the return to the base system and its settings, the
// conditions, and the choice of the reduction with the column counts of every system.

#include "ui/common/WindowRegistry.h"

#include <array>
#include <cstdint>
#include <vector>

class CFumettoCtrl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct InterventionResult;

class CDialogPropostaSistema : public CDialogNonModale {
    Q_OBJECT
public:
    static constexpr int kRows = 14;
    // The ten edits in the order of the coupon's intervention counters.
    enum Edit {
        kFissaDoppia, kDoppiaTripla, kTriplaDoppia, kDoppiaFissa, kAumentaUno, kAumentaX,
        kAumentaDue, kDiminuisciUno, kDiminuisciX, kDiminuisciDue, kEdits
    };
    // One error-correcting reduction the tables offer for the coupon.
    struct Correction {
        std::int16_t low, high;
        std::int32_t columns;
    };

    explicit CDialogPropostaSistema(QWidget* parent = nullptr);

    // Fills the rows and redraws: 0, or -1 when there is no pools system. Every call after
    // the first re-estimates the coupon and chooses its signs again.
    int RefreshMatches();
    int Refresh() override { return RefreshMatches(); }
    // Enabling of the edits, the column counts and the reduction choice.
    void RedrawSystem();

    void OnEdit(int edit);
    void ChoosePrediction(int row);
    void ShowMatchInfo(int row);
    void OnSistemaIniziale();
    void OnImpostazioni();
    void OnCondizioni();
    void OnSceltaRidotto();
    void OnSpin(int position);

    QPushButton* EditButton(int edit) const { return edits_[static_cast<std::size_t>(edit)]; }
    QLabel* SignsCell(int row) const { return signs_[static_cast<std::size_t>(row)]; }
    QLabel* PercentCell(int row, int sign) const { return percent_[static_cast<std::size_t>(sign)][static_cast<std::size_t>(row)]; }
    QCheckBox* PredictionBox(int row) const { return check_[static_cast<std::size_t>(row)]; }
    QPushButton* InfoButton(int row) const { return info_[static_cast<std::size_t>(row)]; }
    QSpinBox* CorrectionSpin() const { return spin_; }
    QRadioButton* RadioN1() const { return radioN1_; }
    QRadioButton* RadioCorrection() const { return radioCorr_; }
    QRadioButton* RadioConditioned() const { return radioCond_; }
    QLabel* IntegralCount() const { return integral_; }
    QLabel* N1Count() const { return n1Count_; }
    QLabel* CorrectionRange() const { return range_; }
    QLabel* CorrectionCount() const { return corrCount_; }
    QLabel* ConditionedCount() const { return condCount_; }
    const std::vector<Correction>& Corrections() const { return corrections_; }
    bool Modified() const { return modified_ != 0; }
    CFumettoCtrl* ToolTips() const { return tooltip_; }

    void done(int result) override;

private:
    void CreateControls();
    void CreateCouponControls();
    void CreateEditControls();
    void CreateReductionControls();
    void LayOut();
    void LayOutCoupon();
    void LayOutEdits();
    void LayOutReduction();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void EnableEdits();
    void RedrawCorrections();
    void ListCorrections();
    void ShowNoCorrection();
    void RedrawIntegralAndN1();
    void RedrawConditioned();
    void ChooseWhenNoneIsChosen();
    void FillRow(int row, bool names);
    void AfterChange();
    void CheckOnly(QRadioButton* radio);
    void ShowCorrection(int position);

    CFumettoCtrl* tooltip_ = nullptr;
    QGroupBox* coupon_ = nullptr;
    std::array<QLabel*, kRows> home_{}, away_{}, signs_{};
    std::array<std::array<QLabel*, kRows>, 3> percent_{};
    std::array<QCheckBox*, kRows> check_{};
    std::array<QPushButton*, kRows> info_{};
    QGroupBox* sizeBox_ = nullptr;
    QGroupBox* mixBox_ = nullptr;
    std::array<QPushButton*, kEdits> edits_{};
    QPushButton* sistemaIniziale_;
    QPushButton* impostazioni_;
    QPushButton* condizioni_;
    QGroupBox* choiceBox_ = nullptr;
    QLabel* integral_;
    QRadioButton* radioN1_;
    QLabel* labelN1_;
    QLabel* labelN1Cols_;
    QLabel* n1Count_;
    QRadioButton* radioCorr_;
    QLabel* labelCorr_;
    QSpinBox* spin_;
    QLabel* range_;
    QLabel* labelCorrCols_;
    QLabel* corrCount_;
    QRadioButton* radioCond_;
    QLabel* labelCond_;
    QLabel* labelCondCols_;
    QLabel* condCount_;
    QPushButton* ok_ = nullptr;

    bool firstRefresh_ = true;
    std::int16_t modified_ = 0;
    std::int16_t userFixedRows_ = 0;
    // Every range the tables offer (up to 25).
    std::vector<Correction> corrections_;
    std::int16_t choiceLow_ = -1, choiceHigh_ = -1;  // the choice at the last refresh
    bool closing_ = false;
};
