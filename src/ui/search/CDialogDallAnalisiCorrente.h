#pragma once
// The first page of the parameter-search sheet, "Dall'Analisi Corrente": the weight search
// and the advanced-parameter search of the current league, run in a worker on private
// copies, stopped and saved into the league's saved search, reloaded and resumed; the
// browser of the ten analyses found and the browser of the league's archive.
//
// The page keeps its search model (kind, settings, where a stopped search stands, the found
// lists); the progress bar only shows it.

#include "analysis/CAnalisi.h"
#include "analysis/EstimateEngine.h"
#include "search/AdvancedSearch.h"
#include "search/CDumpRicerca.h"
#include "search/WeightSearch.h"
#include "ui/common/Worker.h"

#include <QWidget>

#include <array>
#include <memory>
#include <mutex>

class CFumettoCtrl;
class CSheetRicercheMiglioriAnalisi;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CDialogDallAnalisiCorrente : public QWidget {
    Q_OBJECT
public:
    explicit CDialogDallAnalisiCorrente(CSheetRicercheMiglioriAnalisi* sheet);
    ~CDialogDallAnalisiCorrente() override;

    // Each opening of the sheet.
    void OnInitDialog();
    void OnSetActive();
    // False while a search runs (the page cannot be left).
    bool OnKillActive();
    // The sheet's OK and Cancel.
    void OnOK();
    void OnCancel();

    bool Running() const { return worker_.Running(); }
    CWorker& Worker() { return worker_; }

    // The search model.
    struct Model {
        int league = 0;
        analysis::AnalysisParameters copy;  // the analysis the page treats as current
        int kind = 0;                       // 1 weight search, 0 advanced search
        int step = 5;
        int width = 50;
        int minDataUsage = 70;
        bool resume = false;                // the next search resumes the reloaded one
        bool completed = false;             // a search ran to its end
        int resumeValue = 0;                // where a stopped weight search resumes
        int restartValue = 0;
        std::array<AnalisiTrovataPercentuali, kFoundAnalysisCount> foundPercentages{};
        std::array<AnalisiTrovataParametri, kFoundAnalysisCount> foundParameters{};
        int shownFound = 0;
        int archivePosition = 0;
    };
    const Model& SearchModel() const { return model_; }

private:
    struct Progress {
        std::mutex mutex;
        search::SearchProgress figures;
    };
    struct Outcome {
        search::RunEnd end = search::RunEnd::Stopped;
        search::WeightSearchState weights;
        search::AdvancedSearchState advanced;
    };

    void CreateControls();
    void CreateFoundControls();
    void CreateArchiveControls();
    void CreateEngineControls();
    void LayOut();
    void LayOutFoundGroup();
    void LayOutArchiveGroup();
    void LayOutEngineGroup();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    // The radios: OnSceltaMotore asks before dropping the found analyses listed.
    void OnSceltaMotore(bool weights);
    void OnTipoRicerca(bool weights);
    // No found analysis is listed any more: the precision shown and the browser's buttons go.
    void DropFoundAnalyses();
    bool FoundAnalysesListed() const;
    // "&Ricarica Ultima Ricerca" is offered while the league holds a saved search.
    void EnableRicarica();
    void OnSpinChanged(QSpinBox* spin);
    void OnCerca();
    void StartSearch();
    void OnSearchFinished(bool stopped);
    void SaveSearch();
    void SetRunning(bool running);
    void EnableArchiveButtons();
    void ShowFigures();
    void ResetProgress();
    void OnRicaricaUltimaRicerca();

    void OnTrovataPrecedente();
    void OnTrovataSuccessiva();
    bool HoldsFound(int index) const;
    void ApplyFound(int index, analysis::AnalysisParameters& p) const;
    void ShowFoundPrecision();
    void OnInserisci();
    void OnElimina();
    void OnRecupera();
    void OnArchivioPrecedente();
    void OnArchivioSuccessivo();
    void ShowFirstArchivedAnalysis();
    void ShowArchived(const CAnalisi& a);
    void EmptyArchiveDisplay();
    bool ArchiveHolds() const;
    void OnNote();
    void OnPunteggiForzeLimitiArchivio();
    void OnConfronta();

    // Makes the copy the league's live analysis; with `fit`, fits and returns the result.
    int ApplyCopy(bool fit);
    void WriteArchivePane();

    CSheetRicercheMiglioriAnalisi* sheet_;
    CFumettoCtrl* tips_;
    Model model_;
    CWorker worker_{this};
    std::shared_ptr<Progress> progress_;
    std::shared_ptr<Outcome> outcome_;
    bool archiveNextState_ = false, archivePrevState_ = false;

    QGroupBox* foundBox_ = nullptr;
    QGroupBox* archiveBox_ = nullptr;
    QGroupBox* engineBox_ = nullptr;
    QPushButton* cerca_;
    QProgressBar* bar_;
    QLabel* figures_;
    QLabel* foundText_;
    QPushButton* foundPrev_;
    QPushButton* foundNext_;
    QPushButton* inserisci_;
    QPushButton* confronta_;
    QLabel* position_;
    QLabel* days_;
    QLabel* weights_;
    QLabel* precision_;
    QLabel* usage_;
    QLabel* separate_;
    QLineEdit* title_;
    QPushButton* archPrev_;
    QPushButton* archNext_;
    QPushButton* recupera_;
    QPushButton* elimina_;
    QPushButton* note_;
    QPushButton* punteggi_;
    QRadioButton* weightRadio_;
    QRadioButton* advancedRadio_;
    QSpinBox* stepSpin_;
    QSpinBox* widthSpin_;
    QSpinBox* usageSpin_;
    QLabel* stepLabel_;
    QLabel* widthLabel_;
    QLabel* usageLabel_;
    QLabel* usageText_;
    QCheckBox* fullCpu_;
    QPushButton* ricarica_;
};
