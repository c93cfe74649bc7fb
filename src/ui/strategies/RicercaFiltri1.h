#pragma once
// Step 1 of the strategy search: the settings. The user picks the bookmaker, the start date,
// the signs, the rankings, how many events of a week are kept, the minimum percentages of
// useful and of winning weeks, the preference and the leagues; "Avanti >>" writes them into
// the shared search state and ends the window with OK.

#include <QDialog>

#include <array>

#include "strategies/RicercaStrategie.h"

class CComboSpunta;
class CFumettoCtrl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Title of the three steps.
inline constexpr const char* kStrategySearchTitle =
    "Quotix - Ricerca Strategie con maggior rendimento o frequenza di sortita";

class RicercaFiltri1 : public QDialog {
    Q_OBJECT
public:
    explicit RicercaFiltri1(CRicercaStrategie* search, QWidget* parent = nullptr);

    // The settings the controls hold now.
    SearchSettings Settings() const;
    CFumettoCtrl* Tips() const { return tips_; }

    void accept() override;

private:
    void CreateControls();
    void CreateSettingControls();
    void CreateWinningControls();
    void LayOut();
    QGridLayout* LayOutSettings();
    void LayOutWinning();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void OnSignOrRankingChanged();
    void OnEventsChanged();
    void OnLeaguesChanged();
    void UpdateAvanti();

    CRicercaStrategie* search_;
    CFumettoCtrl* tips_;
    QComboBox* bookmaker_;
    QDateEdit* startDate_;
    std::array<QCheckBox*, 3> signs_{};
    QCheckBox* rankProbability_;
    QCheckBox* rankEquity_;
    QCheckBox* rankOdds_;
    QComboBox* events_;
    QComboBox* usefulWeeks_;
    struct FormRow {
        QLabel* label;
        QComboBox* list;
        QLabel* percent;
    };
    QGroupBox* winning_;
    std::array<FormRow, kFormCount> forms_{};
    QRadioButton* preferYield_;
    QRadioButton* preferFrequency_;
    CComboSpunta* leagues_;
    QRadioButton* separateYes_;
    QRadioButton* separateNo_;
    QPushButton* avanti_;
    QPushButton* annulla_;
};
