#pragma once
// The statistics of one listed strategy over the exported weeks of one bookmaker (modal):
// bookmaker, start date, weeks available, playable and winning weeks, average yield and the
// longest run of playable weeks without a win. "&Salva in file html" appends the strategy's
// description and these figures to the day's report in "QUOTE-ESPORTATE".

#include <QDialog>

#include <array>
#include <cstdint>

#include "strategies/StrategyStatistics.h"

class QLabel;
class QPushButton;

class CDialogStatisticheStrategia : public QDialog {
    Q_OBJECT
public:
    // `strategyIndex` is the strategy's place in g_strategies.
    CDialogStatisticheStrategia(int bookmaker, SimpleDate start, int strategyIndex,
                                const StrategyStatistics& statistics, QWidget* parent = nullptr);

    // The seven value labels, in row order.
    const std::array<QLabel*, 7>& ValueLabels() const { return values_; }

    void OnSalvaHtml();

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    std::int32_t bookmaker_;
    SimpleDate start_;
    std::int32_t strategyIndex_;
    StrategyStatistics statistics_;
    std::array<QLabel*, 7> values_{};
    QPushButton* ok_ = nullptr;
    QPushButton* save_ = nullptr;
};
