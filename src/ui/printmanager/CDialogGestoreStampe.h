#pragma once
// "Pronova 2004 - Gestore Stampe": the one place from which the user prints. It offers the
// current analysis and the analysis archive of a league, the pools system on paper coupons
// (integral or reduced), the listings of the integral and of the reduced system, and the
// ranking of the selected bets, each only when there is something to print; "&Stampa" prints
// the ticked items in a fixed order, asking before each one to prepare the printer. The
// printing itself is done by the printers of the parts that own the data.

#include <QDialog>

#include <string>

class CFumettoCtrl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

class CDialogGestoreStampe : public QDialog {
    Q_OBJECT
public:
    explicit CDialogGestoreStampe(QWidget* parent = nullptr);

    void OnStampa();
    void OnAnalisiCorrente();
    void OnArchivio();
    void UpdateStampaButton();

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    CFumettoCtrl* tips_;
    QGroupBox* currentBox_ = nullptr;
    QGroupBox* archivesBox_ = nullptr;
    QGroupBox* poolsBox_ = nullptr;
    QGroupBox* betsBox_ = nullptr;
    QCheckBox* analisi_;       // 1620
    QComboBox* analisiLeague_; // 1621
    QCheckBox* archivio_;      // 1622
    QComboBox* archivioLeague_;// 1623
    QCheckBox* tabIntegrale_;  // 1515
    QCheckBox* tabRidotto_;    // 1521
    QCheckBox* schIntegrale_;  // 1516
    QCheckBox* schRidotto_;    // 1517
    QCheckBox* scommesse_;     // 1519
    QPushButton* stampa_;      // 1518
    QPushButton* cancella_ = nullptr;
};

// The caption of the bets item for a prediction type ("Classifica ..."; type 13 for any
// other value).
std::string BetsRankingCaption(int type);
