#pragma once
// The statistics of the archived plays ("Tabulo 8 - Statistiche sulle giocate al Totocalcio"):
// a sheet with the aggregate statistics page and the page that browses every play, over the
// play archive it loads when the command runs.

#include <QDialog>
#include <QWidget>

#include "pools/CListaGiocateToto.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/PlayFigures.h"

#include <array>

class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;

// Page "Statistiche Aggregate": averages, best and worst values over the included plays.
class CDialogStatisticheAggregate : public QWidget {
    Q_OBJECT
public:
    CDialogStatisticheAggregate(const CListaGiocateToto& archive, QWidget* parent = nullptr);
    void ComputeAverages();
    void OnSetActive() { ComputeAverages(); }

private:
    void CreateControls();
    void LayOut();

    const CListaGiocateToto& archive_;
    PlayFigureLabels labels_;
    QLabel* heading_ = nullptr;
    QGroupBox* played_ = nullptr;
    QGroupBox* proposed_ = nullptr;
    QGroupBox* needed_ = nullptr;
    QGroupBox* average_ = nullptr;
};

// Page "Tutte le Giocate": one play at a time, newest first, with notes and exclusion.
class CDialogTutteLeGiocate : public QWidget {
    Q_OBJECT
public:
    CDialogTutteLeGiocate(CListaGiocateToto& archive, QWidget* parent = nullptr);
    void ShowPlay();
    void OnPrecedente();
    void OnSuccessiva();
    void OnNote();
    void OnEscludi();
    // The sheet's OK: saves the archive when a play was changed.
    void OnOK();
    int Position() const { return position_; }
    bool Modified() const { return modified_ != 0; }

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    CListaGiocateToto& archive_;
    int position_ = 0;
    int modified_ = 0;
    PlayFigureLabels labels_;
    QLabel* date_ = nullptr;
    QGroupBox* resultsBox_ = nullptr;
    QLayout* figures_ = nullptr;
    std::array<QLabel*, 14> results_{};
    QLabel* positionText_;
    QPushButton* note_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* exclude_;
    CFumettoCtrl tips_;
};

class CSheetStatisticheGiocate : public QDialog {
    Q_OBJECT
public:
    explicit CSheetStatisticheGiocate(QWidget* parent = nullptr);
    CListaGiocateToto& Archive() { return archive_; }
    CDialogStatisticheAggregate* AggregatePage() const { return aggregate_; }
    CDialogTutteLeGiocate* BrowsePage() const { return browse_; }
    QTabWidget* Tabs() const { return tabs_; }
    void OnOK();

private:
    CListaGiocateToto archive_;
    QTabWidget* tabs_;
    CDialogStatisticheAggregate* aggregate_;
    CDialogTutteLeGiocate* browse_;
    bool browseShown_ = false;
};

// Totocalcio > Statistiche Totocalcio: loads the archive and runs the sheet (nothing after a
// read error, which the load has reported).
void RunStatisticheTotocalcio(QWidget* parent);
