#pragma once
// Archiving into a non-empty play archive: add the new play, or replace the newest one
// ("Aggiunta o Sostituzione statistiche").

#include <QDialog>

#include <cstdint>

#include "ui/common/CFumettoCtrl.h"

class QRadioButton;

class CDialogAggiuntaSostituzioneStatistiche : public QDialog {
    Q_OBJECT
public:
    CDialogAggiuntaSostituzioneStatistiche(std::int64_t newestDate, QWidget* parent = nullptr);
    // 1 = add, 0 = replace; read after OK.
    int Choice() const { return choice_; }
    void OnOK();

private:
    int choice_ = 1;
    QRadioButton* add_;
    QRadioButton* replace_;
    CFumettoCtrl tips_;
};
