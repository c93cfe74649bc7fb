#pragma once
// Championship picker: the user moves leagues between the available list (left) and the chosen
// group (right). Mode 0: the leagues for odds entry (the betting manager's chosen flags, with
// the loading of a saved odds file); mode 1: the leagues to update from the data server;
// mode 2: the leagues among which analyses are compared and copied (at least two).

#include <QDialog>

#include <array>
#include <cstdint>

#include "leaguedata/LeagueTables.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class CDialogSelezioneCampionati : public QDialog {
    Q_OBJECT
public:
    CDialogSelezioneCampionati(int mode, QWidget* parent = nullptr);

    void OnAggiungi();
    void OnTogli();
    void OnSelchangeAvailable();
    void OnSelchangeChosen();
    void OnRadio();
    void OnCaricaQuote();
    // Loads the odds file `path` (the steps after the file has been chosen).
    void LoadOdds(const std::string& path);

    int Mode() const { return mode_; }
    // Modes 1 and 2: the chosen leagues.
    const std::array<std::int32_t, kLeagueCount>& ChosenFlags() const { return own_; }
    // Mode 2: 1 when the analyses at position 1 of the archives are to be taken.
    std::int32_t FirstArchivePosition() const { return firstArchivePosition_; }
    // Mode 0: an odds file has been loaded (the window has then closed with OK).
    std::int32_t OddsLoaded() const { return oddsLoaded_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;  // OnLButtonDown
    void keyPressEvent(QKeyEvent* event) override;      // F1: OnHelpInfo

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    std::array<std::int32_t, kLeagueCount>& Flags();
    void Refill(QListWidget* list, std::int32_t flag);
    void MoveSelected(QListWidget* from, QListWidget* to, std::int32_t flag, const char* none);
    void SelectionChanged(QListWidget* list, QPushButton* button, QListWidget* other, QPushButton* otherButton);
    void UpdateContinua();

    int mode_;
    std::array<std::int32_t, kLeagueCount> own_{};
    std::int32_t firstArchivePosition_ = 1;
    std::int32_t oddsLoaded_ = 0;

    QLabel* heading_ = nullptr;
    QListWidget* available_ = nullptr;
    QListWidget* chosen_ = nullptr;
    QPushButton* aggiungi_ = nullptr;
    QPushButton* togli_ = nullptr;
    QPushButton* caricaQuote_ = nullptr;
    QLabel* analysisLabel_ = nullptr;
    QRadioButton* firstPosition_ = nullptr;
    QRadioButton* currentAnalyses_ = nullptr;
    QLabel* picture202_ = nullptr;
    QLabel* picture145_ = nullptr;
    QPushButton* continua_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
