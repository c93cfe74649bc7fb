#pragma once

#include "ui/pools/CPaginaCondizioni.h"

#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The "Colonne Filtro" page: the filter columns, one shown at a time.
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
    void CreateControls();
    void LayOut();
    void Connect();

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
