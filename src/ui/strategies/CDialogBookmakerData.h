#pragma once
// The choice of whose exported weeks to use and from which date (modal): the bookmaker list
// (the five bookmakers, then "ALTRO BOOKMAKER" for the exports of any other) and the start
// date, from 1 October 2000 to today. The caller reads the results after OK.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QDateEdit;

class CDialogBookmakerData : public QDialog {
    Q_OBJECT
public:
    explicit CDialogBookmakerData(QWidget* parent = nullptr);

    void OnOK();

    // 0..4 in the order of g_bookmakerNames, 5 for any other bookmaker.
    std::int32_t bookmaker = 0;
    std::int32_t day = 0, month = 0, year = 0;

private:
    void OnInitDialog();

    QDateEdit* date_;
    QComboBox* bookmakers_;
};
