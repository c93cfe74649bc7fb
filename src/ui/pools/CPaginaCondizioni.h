#pragma once
// The part every page of the conditions sheet shares: the match grid, the full system's column
// count, the conditioned system's count as last counted ("-" after a change) and the
// "Condizionato Ridotto :" check box (the N-1 flag of the conditions). A page's widgets are
// made when the page first comes to the front in a showing of the sheet.

#include <QWidget>

#include <array>
#include <cstdint>

class CFumettoCtrl;
class CSheetCondizioni;
class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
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
    // A condition's on flag (1 or 0) follows the "Attiva :" / "Disattiva :" pair; a change
    // invalidates the count.
    void FollowOnOff(std::int32_t& flag, const QRadioButton* on, const QRadioButton* off);
    // The area for the page's own controls (beside the grid).
    QVBoxLayout* Body() const { return body_; }
    // The grid's rows, for pages that add a control beside each match.
    QWidget* GridBox() const { return gridBox_; }
    QGridLayout* GridLayout() const { return gridLayout_; }

    CSheetCondizioni* sheet_;
    CFumettoCtrl* tooltip_;

private:
    void CreateGrid();
    void CreateCounts();
    void LayOutShared();
    void FillGrid();

    bool initialised_ = false;
    bool modified_ = false;
    QLabel* integral_;
    QLabel* conditioned_;
    QCheckBox* reduced_;
    QVBoxLayout* body_;
    QWidget* gridBox_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    std::array<std::array<QLabel*, 3>, 14> grid_{};
};
