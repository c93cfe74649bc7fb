#pragma once
// Archiving into a non-empty play archive: add the new play, or replace the newest one
// ("Aggiunta o Sostituzione statistiche").

#include <QDialog>

#include <cstdint>

#include "ui/common/CFumettoCtrl.h"

class QLabel;
class QPushButton;
class QRadioButton;

class CDialogAggiuntaSostituzioneStatistiche : public QDialog {
    Q_OBJECT
public:
    CDialogAggiuntaSostituzioneStatistiche(std::int64_t newestDate, QWidget* parent = nullptr);
    // 1 = add, 0 = replace; read after OK.
    int Choice() const { return choice_; }
    void OnOK();

private:
    void CreateControls(std::int64_t newestDate);
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    int choice_ = 1;
    QLabel* date_ = nullptr;
    QRadioButton* add_;
    QRadioButton* replace_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    CFumettoCtrl tips_;
};
