#pragma once
// The second page of the parameter-search sheet, "Negli Archivi": the leagues whose archives
// the archive search improves, its weight width, the run with its log, and the browser of
// any league's archive with the changed analyses marked against the starting ones.
//
// The search runs in a worker on copies of the archives and snapshots of the leagues; the
// changed archives are committed here when it ends or is stopped.

#include "analysis/CArchivio.h"
#include "analysis/EstimateEngine.h"
#include "leaguedata/LeagueTables.h"
#include "search/ArchiveImprovement.h"
#include "ui/common/Worker.h"

#include <QWidget>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

class CFumettoCtrl;
class CSheetRicercheMiglioriAnalisi;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class CDialogNegliArchivi : public QWidget {
    Q_OBJECT
public:
    explicit CDialogNegliArchivi(CSheetRicercheMiglioriAnalisi* sheet);
    ~CDialogNegliArchivi() override;

    void OnInitDialog();
    void OnSetActive();
    bool OnKillActive();
    void OnOK();
    void OnCancel();

    bool Running() const { return worker_.Running(); }
    CWorker& Worker() { return worker_; }
    const std::array<bool, kLeagueCount>& Included() const { return included_; }
    void Include(int league);
    int Width() const { return width_; }

private:
    struct Shared {
        std::mutex mutex;
        search::ArchiveProgress where;
        bool hasWhere = false;
    };
    struct Outcome {
        std::vector<search::ArchiveLeague> leagues;
    };

    void CreateControls();
    void CreateLeagueChoiceControls();
    void CreateRunControls();
    void CreateEngineControls();
    void CreateArchiveControls();
    void LayOut();
    QGridLayout* LeagueChoiceLayout();
    void LayOutRunBox();
    void LayOutArchiveGroup();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void TakeSnapshots();
    void RebuildLists();
    // A league chosen in one list clears the choice in the other.
    void OnExcludedSelectionChanged();
    void OnIncludedSelectionChanged();
    void OnAggiungi();
    void OnTogli();
    // The league chosen in `from` goes to the included (`include`) or the excluded list; with no
    // league chosen, `noChoiceText` is shown.
    void MoveChosenLeague(QListWidget* from, bool include, const char* noChoiceText);
    void OnCerca();
    void OnFinished(bool stopped);
    void SetRunView();
    void AppendLog(const std::vector<std::string>& lines);
    void ShowWhere();
    void ShowArchivedAnalysis();
    void ShowAnalysis(const CAnalisi& a);
    void EmptyDisplay();
    void RestoreOpeningLeague();
    void OnPrecedente();
    void OnSuccessivo();
    void OnElimina();
    void OnIgnora();
    void OnNote();
    void OnPunteggiForzeLimiti();
    void OnModifiche();
    int ChosenLeague() const;

    CSheetRicercheMiglioriAnalisi* sheet_;
    CFumettoCtrl* tips_;
    CWorker worker_{this};
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Outcome> outcome_;
    std::array<bool, kLeagueCount> included_{};
    std::array<CArchivio, kLeagueCount> starting_;
    std::array<analysis::AnalysisParameters, kLeagueCount> snapshot_;
    int openingLeague_ = 0;
    int shownPosition_ = 0;
    int width_ = 10;
    bool activated_ = false;  // the page came to the front in this showing

    QListWidget* excluded_;
    QListWidget* includedList_;
    QPushButton* aggiungi_;
    QPushButton* togli_;
    QLabel* excludedLabel_;
    QLabel* includedLabel_;
    QSpinBox* widthSpin_;
    QLabel* widthLabel_;
    QPushButton* cerca_;
    QProgressBar* bar_;
    QWidget* runBox_;
    QLabel* runLeague_;
    QLabel* runPosition_;
    QLabel* runPhase_;
    QPlainTextEdit* log_;
    QGroupBox* archiveBox_ = nullptr;
    QComboBox* league_;
    QLabel* position_;
    QLabel* days_;
    QLabel* weights_;
    QLabel* separate_;
    QLabel* precision_;
    QLabel* usage_;
    QLineEdit* title_;
    QPushButton* prev_;
    QPushButton* next_;
    QPushButton* punteggi_;
    QPushButton* note_;
    QPushButton* elimina_;
    QPushButton* modifiche_;
    QPushButton* ignora_;
    QLabel* originalLabel_;
    QLabel* original_;
};
