#pragma once
// The single-match estimate window (modeless, registered in g_picchettiWindow): a home and an
// away team of the current league and the estimated percentages of '1', 'X' and '2' of that
// pairing from the league's current analysis; printing of the estimate; a click in the
// top-left corner explains how the two teams' totals are made up.

#include "ui/common/WindowRegistry.h"

#include <array>

class CFumettoCtrl;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class CDialogPronosticiIncontri : public CDialogNonModale {
    Q_OBJECT
public:
    static constexpr const char* kFitFailedText =
        "Impossibile calcolare le stime per la finestra dei pronostici.\nDiminuire le Giornate d'Analisi e/o "
        "modificare i valori dei Parametri Avanzati.\n\n(Premere F1 per maggiori informazioni)";
    static constexpr const char* kTooFewMatchesText =
        "Impossibile calcolare le probabilita' nella finestra dei pronostici!\nLe squadre visualizzate non hanno "
        "ancora disputato il numero minimo di partite\n(pari alle Giornate d'Analisi)\n\n(Premere F1 per maggiori "
        "informazioni)";

    explicit CDialogPronosticiIncontri(QWidget* parent = nullptr);

    // Fits the current league's model and shows its teams (or, for the league already shown
    // with unchanged data, recomputes the chosen pair): 0, or -1 when it cannot be fitted.
    int Refresh() override;
    void OnSelchangeHome();
    void OnSelchangeAway();
    void OnStampa();

    int HomeTeam() const { return home_; }
    int AwayTeam() const { return away_; }
    // The percentages shown ('1', 'X', '2'), valid while "&Stampa" is enabled.
    const std::array<float, 3>& Percentages() const { return percent_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void LayOutEstimates();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void Recompute();
    void ClearEstimate();

    CFumettoCtrl* tooltip_;
    int home_ = -1;
    int away_ = -1;
    int leagueShown_ = -1;
    std::array<float, 3> percent_{};
    QListWidget* homeList_;
    QListWidget* awayList_;
    QLabel* homeName_;
    QLabel* awayName_;
    QGroupBox* estimates_ = nullptr;
    std::array<QLabel*, 3> values_{};
    QPushButton* stampa_;
    QPushButton* ok_ = nullptr;
};
