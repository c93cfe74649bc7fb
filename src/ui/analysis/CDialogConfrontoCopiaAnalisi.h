#pragma once
// Cross-league compare and copy (modal): for the chosen leagues, the precision of each one's
// analysis (the first of its archive, or its current analysis) on the matches of each of the
// others; the analyses of two leagues side by side; and the copy of analyses from one league
// to another, carried out on OK (archive mode: inserted at position 1 of the target's archive;
// current mode: the target's new current analysis).

#include <QDialog>

#include "analysis/CAnalisi.h"
#include "analysis/CrossLeague.h"
#include "leaguedata/LeagueTables.h"

#include <array>
#include <cstdint>
#include <optional>

class CFumettoCtrl;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDialogConfrontoCopiaAnalisi : public QDialog {
    Q_OBJECT
public:
    CDialogConfrontoCopiaAnalisi(const std::array<std::int32_t, kLeagueCount>* chosen, int archiveMode,
                                 QWidget* parent = nullptr);

    // Measures the table behind a progress window with a working "&Interrompi": false when the
    // user stopped it (the window then has nothing to show).
    bool ComputePrecisionMatrix();
    // The table, then the controls (exec does both; it returns Rejected when stopped).
    bool InitDialog();
    int exec() override;

    void OnSelchangeCampionato();
    void OnSelchangePrecisione();
    void OnSelchangeAnalisiAggiunte();
    void OnCopia();
    void OnElimina();
    void OnPunteggiForzeLimiti();
    void OnNote();
    void OnConfrontaCon();
    void accept() override;  // OnOK

    int GetShownLeague() const;
    int GetSelectedTarget() const;
    const MatricePrecisioni& Matrix() const { return matrix_; }
    bool Requested(int source, int target) const {
        return requests_[static_cast<std::size_t>(source)][static_cast<std::size_t>(target)] != 0;
    }
    // The analysis that stands for `league` (none: an empty archive in archive mode).
    std::optional<CAnalisi> AnalysisOf(int league) const;

private:
    void CreateControls();
    void LayOut();
    QGroupBox* LayOutComparison();
    QGridLayout* LayOutLists();
    void InitialState();
    void Connect();

    void ClearSelections();

    const std::array<std::int32_t, kLeagueCount>* chosen_;
    int archiveMode_;
    int savedLeague_ = 0;
    std::array<std::array<std::int32_t, kLeagueCount>, kLeagueCount> requests_{};
    MatricePrecisioni matrix_;
    // The analyses as they were measured (taken before any copy).
    std::array<std::optional<CAnalisi>, kLeagueCount> analyses_{};
    CFumettoCtrl* tooltip_;
    QComboBox* leagues_;
    QLabel* heading_;
    QLabel* name_;
    QLineEdit* title_;
    QLabel* form_;
    QLabel* weights_;
    QLabel* separate_;
    QLabel* precision_;
    QLabel* usage_;
    QPushButton* punteggi_;
    QPushButton* note_;
    QPushButton* confronta_;
    QListWidget* precisions_;
    QPushButton* copia_;
    QListWidget* added_;
    QPushButton* elimina_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancella_ = nullptr;
};

// Picks the league whose analysis is compared with the source's (modal, "&Chiudi").
class CDialogSelezioneCampionato : public QDialog {
    Q_OBJECT
public:
    CDialogSelezioneCampionato(const std::array<std::int32_t, kLeagueCount>* chosen, int archiveMode, int source,
                               const analysis::AnalysisParameters& sourceAnalysis,
                               const CDialogConfrontoCopiaAnalisi* owner, QWidget* parent = nullptr);
    int GetChosenLeague() const;
    void OnSelchangeCampionato();

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    const std::array<std::int32_t, kLeagueCount>* chosen_;
    int archiveMode_;
    int source_;
    analysis::AnalysisParameters sourceAnalysis_;
    const CDialogConfrontoCopiaAnalisi* owner_;
    QLabel* first_ = nullptr;
    QLabel* which_ = nullptr;
    QLabel* sourceName_ = nullptr;
    QComboBox* leagues_ = nullptr;
    QPushButton* close_ = nullptr;
};
