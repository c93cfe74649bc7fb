#pragma once
// The statistics of the play just checked ("Tabulo 8 - Statistiche sulla giocata"), with its
// notes and the archiving into the play archive.

#include <QDialog>

#include "pools/CStatisticheToto.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/PlayFigures.h"

class QPushButton;

class CDialogStatisticheGiocata : public QDialog {
    Q_OBJECT
public:
    CDialogStatisticheGiocata(const CStatisticheToto& play, QWidget* parent = nullptr);
    void OnNote();
    void OnArchivia();
    const CStatisticheToto& Play() const { return play_; }

private:
    CStatisticheToto play_;
    PlayFigureLabels labels_;
    QPushButton* archivia_;
    QPushButton* note_;
    CFumettoCtrl tips_;
};
