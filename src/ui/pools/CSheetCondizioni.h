#pragma once
// The conditions sheet (modal, created once at start-up): five pages that edit the current
// conditions of the conditioned system in place, and "Applica", which counts the conditioned
// system of the current coupon. The system proposal window runs it and takes the edits back
// on Cancel.
//
// Every page shows the full system's column count, the conditioned system's count as last
// counted ("-" after a change) and the "Condizionato Ridotto :" check box (the N-1 flag of
// the conditions). A page's widgets are made when the page first comes to the front in a
// showing of the sheet.

#include <QDialog>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class CFumettoCtrl;
class CSheetCondizioni;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

// What every page of the sheet shares.
class CPaginaCondizioni : public QWidget {
    Q_OBJECT
public:
    CPaginaCondizioni(CSheetCondizioni* sheet, bool grid, QWidget* parent = nullptr);

    // Fills the page from the conditions and the coupon (the first time the page shows).
    virtual void OnInitDialog() = 0;
    // Refreshes the shared fields each time the page comes to the front.
    virtual void OnSetActive();

    bool Initialised() const { return initialised_; }
    void SetInitialised() { initialised_ = true; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified);

    QLabel* IntegralCount() const { return integral_; }
    QLabel* ConditionedCount() const { return conditioned_; }
    QCheckBox* ReducedBox() const { return reduced_; }
    CFumettoCtrl* ToolTips() const { return tooltip_; }
    // The match grid: home, away and signs of each match.
    QLabel* GridCell(int match, int column) const;

protected:
    // The shown count becomes "-", the coupon's count is dropped, "Applica" is enabled.
    void Invalidate();
    // Steps 5 to 8 of every page's opening: the counts, the check box, not modified.
    void InitShared();
    void ShowConditionedCount();
    void ShowReducedFlag();
    void OnReducedClicked();
    // The area for the page's own controls (beside the grid).
    QVBoxLayout* Body() const { return body_; }
    // The grid's rows, for pages that add a control beside each match.
    QWidget* GridBox() const { return gridBox_; }
    class QGridLayout* GridLayout() const { return gridLayout_; }

    CSheetCondizioni* sheet_;
    CFumettoCtrl* tooltip_;

private:
    void FillGrid();

    bool initialised_ = false;
    bool modified_ = false;
    QLabel* integral_;
    QLabel* conditioned_;
    QCheckBox* reduced_;
    QVBoxLayout* body_;
    QWidget* gridBox_ = nullptr;
    class QGridLayout* gridLayout_ = nullptr;
    std::array<std::array<QLabel*, 3>, 14> grid_{};
};

// Pages 216 and 217: the limits of the sign counts or of the longest runs of equal signs.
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

// Page 243: the band of column probabilities kept, in hundredths of the full system's range.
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

// Page 218: the filter columns, one shown at a time.
class CDialogColonneFiltro : public CPaginaCondizioni {
    Q_OBJECT
public:
    explicit CDialogColonneFiltro(CSheetCondizioni* sheet, QWidget* parent = nullptr);
    void OnInitDialog() override;

    int Shown() const { return shown_; }
    QComboBox* List(int match) const { return lists_[static_cast<std::size_t>(match)]; }
    QSpinBox* GroupSpin() const { return group_; }
    QSpinBox* MinSpin() const { return min_; }
    QSpinBox* MaxSpin() const { return max_; }
    QLabel* NumberText() const { return number_; }
    QLabel* GroupText() const { return groupText_; }
    QPushButton* CreateButton() const { return create_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* NextButton() const { return next_; }
    QRadioButton* On() const { return on_; }
    QRadioButton* Off() const { return off_; }

    void OnCrea();
    void OnElimina();
    void OnPrecedente();
    void OnSuccessiva();
    void OnRadio();
    void OnList();
    void OnSpin();

private:
    void ShowColumn(int n);
    void EnableEditing(bool on);
    void ShowEmpty();

    int shown_ = 1;
    std::array<QComboBox*, 14> lists_{};
    QSpinBox* group_;
    QSpinBox* min_;
    QSpinBox* max_;
    QLabel* number_;
    QLabel* groupText_;
    QPushButton* create_;
    QPushButton* delete_;
    QPushButton* previous_;
    QPushButton* next_;
    QRadioButton* on_;
    QRadioButton* off_;
};

// Page 219: how many filter columns of each group, and how many groups, must be verified.
class CDialogRaggruppamentoColonneFiltro : public CPaginaCondizioni {
    Q_OBJECT
public:
    explicit CDialogRaggruppamentoColonneFiltro(CSheetCondizioni* sheet, QWidget* parent = nullptr);
    void OnInitDialog() override;
    void OnSetActive() override;

    QSpinBox* Selector() const { return selector_; }
    QLabel* SelectorText() const { return selectorText_; }
    QSpinBox* GroupMin() const { return groupMin_; }
    QSpinBox* GroupMax() const { return groupMax_; }
    QSpinBox* VerifiedMin() const { return verifiedMin_; }
    QSpinBox* VerifiedMax() const { return verifiedMax_; }
    QLabel* GroupSentence() const { return groupSentence_; }
    QLabel* RangeSentence() const { return rangeSentence_; }

    void OnSelector();
    void OnLimit(int spin);

    // The two sentences, for the limits given.
    static QString GroupSentenceText(int m, int M, int c);
    static QString RangeSentenceText(int n, int N, int i);

private:
    void RefreshGroup();
    void RefreshRange();
    int SelectedGroup() const;

    QSpinBox* selector_;
    QLabel* selectorText_;
    QSpinBox* groupMin_;
    QSpinBox* groupMax_;
    QSpinBox* verifiedMin_;
    QSpinBox* verifiedMax_;
    QLabel* groupSentence_;
    QLabel* rangeSentence_;
};

class CSheetCondizioni : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPages = 5;

    explicit CSheetCondizioni(QWidget* parent = nullptr);

    // Shows the sheet modally over `over`; QDialog::Accepted or Rejected.
    int Run(QWidget* over);
    // Makes the pages afresh and brings the first to the front (what Run does before it
    // shows the sheet; tests call it to work on a sheet that is not shown modally).
    void Prepare();

    CPaginaCondizioni* Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* ApplyButton() const { return apply_; }
    void SetCurrentPage(int index);
    // "Applica": counts the conditioned system and shows the count on the page in front.
    void OnApplica();
    // A page changed a condition: "Applica" is enabled.
    void PageModified();

private:
    void OnCurrentChanged(int index);

    QTabWidget* tabs_;
    QPushButton* apply_;
    std::array<CPaginaCondizioni*, kPages> pages_{};
};
