#pragma once
// The analysis settings window (modeless, registered in g_paramsWindow): the form window, the
// importance weights and the home/away separation of the current league's current analysis,
// edited live, and the browsing and editing of a copy of the league's analysis archive.
//
// Every change is written at once into the league's current analysis and measured with the
// league's model; the window and the status bar show the figures. The rest of the program
// (pools system, betting data, other windows) follows only through "&Allinea", "&OK", or when
// the window puts its changes back ("Cancella", No at a league switch).

#include "ui/common/WindowRegistry.h"

#include "analysis/CArchivio.h"
#include "analysis/EstimateEngine.h"
#include "ui/analysis/AnalysisTexts.h"

#include <array>
#include <cstdint>
#include <string>

class CFumettoCtrl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

class CDialogImpostazioneParametri : public CDialogNonModale {
    Q_OBJECT
public:
    // Shown when a league's model cannot be fitted, and when the reset of its analysis fails.
    static constexpr const char* kLoadFailedText =
        "Impossibile calcolare le stime.\nIl File dei dati potrebbe essere corrotto.\nVerra' ora "
        "compiuto un tentativo per azzerare i dati errati";
    static constexpr const char* kResetFailedText =
        "Tentativo fallito.\nPer ovviare all'errore contatta l'autore del programma.";
    static constexpr const char* kNarrowLimitsText = "Restringere i Limiti dei Punteggi Totali. (Parametri Avanzati)";
    static constexpr const char* kInvalidLimitsText = "Limiti dei Punteggi Totali non validi. (Parametri Avanzati)";

    explicit CDialogImpostazioneParametri(QWidget* parent = nullptr);

    // Loads the current league into the window (asking first about the changes made to the
    // league it leaves): 0, or -1 when the league's model cannot be fitted even after the
    // reset of its analysis.
    int ChangeLeague();
    int Refresh() override { return ChangeLeague(); }

    // Makes `p` the working analysis and the league's current analysis, and shows it.
    void ApplyAnalysis(const analysis::AnalysisParameters& p);
    // Writes the working analysis (weights as the sliders show them) into the league's current
    // analysis and measures it.
    void ApplyWorkingAnalysis();
    // Brings the working limits and thresholds within the totals the form window allows.
    void ClampLimits();

    void OnHScroll();
    void OnMantieniSeparate();
    void OnPunteggiForzeLimiti();
    void OnAllinea();
    void OnArchivioPrecedente();
    void OnArchivioSuccessivo();
    void OnInserisci();
    void OnRecupera();
    void OnElimina();
    void OnConfronta();
    void OnNote();
    void OnPunteggiForzeLimitiArchivio();
    void accept() override;  // "&OK"
    void reject() override;  // "Cancella" and the close box

    // Read by the advanced parameters window while it is open over this one.
    QLabel* PrecisionLabel() const { return precision_; }
    QPushButton* AllineaButton() const { return allinea_; }
    analysis::AnalysisParameters& Aligned() { return aligned_; }

    int LeagueShown() const { return leagueShown_; }
    const analysis::AnalysisParameters& Working() const { return working_; }
    const analysis::AnalysisParameters& Loaded() const { return loaded_; }
    const CArchivio& ArchiveCopy() const { return archiveCopy_; }
    int ShownNumber() const { return shownNumber_; }
    // The figures of the last measurement of the working analysis.
    const MeasuredAnalysis& Figures() const { return figures_; }

private:
    struct AwayBackup {
        std::int16_t awayMin = -1, awayMax = 0;
        CPunteggiAvanzati advanced;
    };

    void CreateControls();
    void CreateAnalysisControls();
    void CreateArchiveControls();
    void LayOut();
    QVBoxLayout* LayOutAnalysis();
    void LayOutArchive();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void FillWeights(const analysis::AnalysisParameters& p, bool registerTips);
    void ShowFigures(bool twoBlanks);
    void UpdateAllinea();
    void Realign(bool markModified);
    void TakeBackup();
    void WriteStatusFromCopy();
    void FillArchive();
    void ShowArchived(const CAnalisi& a);
    void ShowArchiveEmpty();
    void ShowArchiveNumber();
    bool ArchiveCopyEdited() const;
    int SliderFormWindow() const;
    analysis::AnalysisParameters CurrentOfShown() const;

    CFumettoCtrl* tooltip_;
    int leagueShown_ = -1;
    analysis::AnalysisParameters aligned_, loaded_, working_;
    AwayBackup backup_;
    CArchivio archiveCopy_;
    int shownNumber_ = 0;
    MeasuredAnalysis figures_;
    bool filling_ = false;

    QSlider* formSlider_ = nullptr;
    QLabel* formValue_ = nullptr;
    QGroupBox* weightsBox_ = nullptr;
    std::array<QLabel*, 5> weightLabels_{};
    std::array<QSlider*, 5> weightSliders_{};
    std::array<QLabel*, 5> weightValues_{};
    QGroupBox* precisionBox_ = nullptr;
    QLabel* precision_ = nullptr;
    QGroupBox* advancedBox_ = nullptr;
    QCheckBox* separate_ = nullptr;
    QPushButton* punteggi_ = nullptr;
    // The archive section.
    QGroupBox* archiveBox_ = nullptr;
    QLabel* archNumber_ = nullptr;
    QLineEdit* archTitle_ = nullptr;
    QLabel* archForm_ = nullptr;
    QLabel* archWeights_ = nullptr;
    QLabel* archSeparate_ = nullptr;
    QLabel* archPrecision_ = nullptr;
    QLabel* archUsage_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* inserisci_ = nullptr;
    QPushButton* recupera_ = nullptr;
    QPushButton* elimina_ = nullptr;
    QPushButton* confronta_ = nullptr;
    QPushButton* note_ = nullptr;
    QPushButton* punteggiArchivio_ = nullptr;
    QPushButton* allinea_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancella_ = nullptr;
};
