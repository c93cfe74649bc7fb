#pragma once
// The advanced parameters of one analysis with its four total-score limits (modal). In the
// edit mode (0) 32 spin buttons change them, and every change is applied at once to the
// current league's live analysis and measured; OK leaves the edited values in the caller's,
// Cancel the values at entry. Any other mode only shows the values it was given.
//
// Hidden areas in the top-left corner: the model's diagnostic dump (by home total, by away
// total) and the table of the score sequences of the form window.

#include <QDialog>

#include "analysis/EstimateEngine.h"

#include <array>
#include <string>
#include <vector>

class CDialogImpostazioneParametri;
class CFumettoCtrl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CDialogParametriAvanzati : public QDialog {
    Q_OBJECT
public:
    // What each spin button sets.
    enum class Kind {
        Score, HomeMin, HomeMax, AwayMin, AwayMax, HomeStrong, HomeWeak, AwayStrong, AwayWeak,
        Seasons, SeasonWeights, HomeTop, HomeBottom, AwayTop, AwayBottom,
    };
    struct Spin {
        int id;        // control id (the spin button's objectName is "spin<id>", its label "label<id>")
        int labelId;
        Kind kind;
        int score;     // index in CPunteggiAvanzati::scores for Kind::Score
        const char* tip;
        QSpinBox* spin = nullptr;
        QLabel* label = nullptr;
    };

    // `values` are the caller's (form window, weights, limits, advanced parameters); in the
    // edit mode they receive the edited values on OK and the values at entry on Cancel.
    // `settings`: the analysis settings window the dialog runs over (its precision text and
    // "&Allinea" follow), or null.
    CDialogParametriAvanzati(int mode, analysis::AnalysisParameters* values, CDialogImpostazioneParametri* settings,
                             QWidget* parent = nullptr);

    // Fills the controls and measures the working values (exec does it first).
    void InitDialog();
    int exec() override;
    void accept() override;
    void reject() override;

    void OnVScroll(int spinIndex);
    // Range checks of the home and of the away side: false when a side's scores all give the
    // same total (the message is shown and "&OK" disabled).
    bool UpdateHomeRanges();
    bool UpdateAwayRanges();
    void RecomputePrecision();
    void OnAllinea();

    const analysis::AnalysisParameters& Working() const { return working_; }
    const std::vector<Spin>& Spins() const { return spins_; }
    QSpinBox* SpinOf(int id) const;
    // The value label with id `id` (or the label of spin `id`).
    QLabel* LabelOf(int id) const;
    // The text of the score-sequence box for the working scores.
    std::string ScoreSequencesText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    float ValueOf(const Spin& s) const;
    int PositionOf(const Spin& s) const;
    void SetFromPosition(const Spin& s, int position);
    QString LabelText(const Spin& s) const;
    void ShowSpin(const Spin& s);          // position and label from the working value
    void ShowSpinById(int id);
    void SetRanges();
    void SetSeasonPeriod();
    void ClampSide(int side);
    // The range check of `side`, then of the other side; when both pass, the limits of `side`
    // are brought within its totals.
    bool CheckSidesThenClamp(int side);
    void SideBounds(int side, int& lo, int& hi) const;
    void ShowFailure(const std::string& text);
    void UpdateAllinea();
    void ShowDump(const std::string& text);

    void CreateControls();
    void LayOut();
    QWidget* SpinCell(int id);
    QGroupBox* ScoreGroup(const char* title, int firstId);
    QGroupBox* SideGroup(const char* title, const char* first, const char* second, const std::array<int, 4>& ids);
    QGroupBox* SeasonsGroup();
    void InitialState();
    void Connect();
    // The steps of InitDialog.
    void ClampLimitsToScores();
    void BringOntoSpins();
    void ShowControlsOfMode();

    int mode_;
    analysis::AnalysisParameters* values_;
    CDialogImpostazioneParametri* settings_;
    analysis::AnalysisParameters saved_;
    analysis::AnalysisParameters working_;
    CFumettoCtrl* tooltip_;
    std::vector<Spin> spins_;
    bool filling_ = false;
    QLabel* minWeight_ = nullptr;   // 1488
    QLabel* period_ = nullptr;      // 1494
    QLabel* precision_ = nullptr;   // 1029
    QGroupBox* precisionBox_ = nullptr;
    QCheckBox* together_ = nullptr; // 1738
    QLabel* togetherLabel_ = nullptr;
    std::vector<QWidget*> awayRows_;
    std::vector<QWidget*> homeRowLabels_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancella_ = nullptr;
    QPushButton* allinea_ = nullptr;
};
