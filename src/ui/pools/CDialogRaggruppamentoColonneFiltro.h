#pragma once

#include "ui/pools/CPaginaCondizioni.h"

#include <QString>

class QSpinBox;

// The "Raggruppamento Colonne Filtro" page: how many filter columns of each group, and how many groups, must be verified.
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
