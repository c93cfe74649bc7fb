#pragma once
// "Quotix - Visualizzazione Strategie": the strategy viewer. It shows the strategies of
// g_strategies one at a time (name, description, one event rule, one play) and holds the
// play state of the strategies on its own copy of the betting data. Four modes, fixed at
// construction:
//   0 view (modal): reads a yield file and shows each strategy's record in it; edits,
//     moves and deletes strategies, and opens their statistics;
//   1 bet computation (modeless, in g_strategyBetsWindow): computes the shown strategy's
//     real plays on the current betting data, in the window's worker;
//   2 yields (modal): shows every strategy's plays with their outcomes and its yield, and
//     saves the week into a yield file;
//   3 export (never shown): holds the events of a week being exported.
//
// The mode-1 computation runs on copies (the strategy, the betting data, its play state) and
// is committed when the worker ends; closing the window, or a reload of the betting data,
// stops the worker and waits for it first.

#include <QPointer>

#include <cstdio>
#include <memory>
#include <vector>

#include "betting/ScommessaMgr.h"
#include "strategies/CRendimento.h"
#include "strategies/StrategyBets.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"

class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CDialogVisualizzazioneStrategie : public CDialogNonModale {
    Q_OBJECT
public:
    enum Mode { kView = 0, kBets = 1, kYields = 2, kExport = 3 };

    // Help contexts of modes 0, 1 and 2.
    static constexpr unsigned kViewHelpId = 131311;
    static constexpr unsigned kBetsHelpId = 131313;
    static constexpr unsigned kYieldsHelpId = 131314;

    // Copies g_scommessaMgr into the working manager and sizes the play state by the
    // strategy list; then opens as its mode says (mode 0 asks for a yield file).
    CDialogVisualizzazioneStrategie(int mode, QWidget* parent = nullptr);
    ~CDialogVisualizzazioneStrategie() override;

    int Mode() const { return mode_; }

    // Mode 1: the refresh of the open windows reloads the betting data.
    int Refresh() override { return ReloadEvents(); }

    // Reads an open odds file into the working manager, every result '?': 0, or -1 when the
    // file is damaged (the manager is then as before; the caller reports nothing).
    int LoadOddsFile(std::FILE* stream);
    // Gives every event of the working manager its result from the league data, with the
    // progress window; 0, or -1 when the user stops at a result not found.
    int RecoverResults();
    // Mode 2 and the export: every strategy's plays and yield on the working manager's events
    // (results known or void), with the progress window; 0.
    int ComputeYields();
    // Mode 1: a fresh copy of the current betting data, every strategy back to not computed;
    // 0, or -1 (after its message) when there are no events. A running computation is stopped
    // first.
    int ReloadEvents();

    // Navigation and commands.
    void OnNextStrategy();
    void OnPreviousStrategy();
    void OnNextRule();
    void OnPreviousRule();
    void OnNextPlay();
    void OnPreviousPlay();
    void OnEliminaStrategia();
    void OnModificaEvento();
    void OnModificaDescrizione();
    void OnSpostaStrategia();
    void OnStatistiche();
    void OnDatiEvento();
    void OnSalvaRendimenti();
    void OnCalcola();

    // State, for the windows that open this one and for tests.
    const ScommessaMgr& WorkingManager() const { return work_; }
    ScommessaMgr& WorkingManager() { return work_; }
    const std::vector<StrategyPlayState>& PlayStates() const { return states_; }
    int CurrentStrategy() const { return strategy_; }
    int CurrentRule() const { return rule_; }
    int CurrentPlay() const { return play_; }
    bool YieldFileLoaded() const { return yieldFileLoaded_; }
    const CRendimento& YieldRecord() const { return record_; }
    bool Computing() const { return worker_.Running(); }
    CWorker& Worker() { return worker_; }
    // True while the statistics run (the not-realisable message is then not shown).
    bool Quiet() const { return quiet_; }

    // The controls, for tests.
    QLineEdit* NameField() const { return name_; }
    QPlainTextEdit* DescriptionField() const { return description_; }
    QLabel* RuleLetter() const { return letter_; }
    QLabel* TypeValue() const { return type_; }
    QLabel* LeaguesValue() const { return leagues_; }
    QLabel* PositionValue() const { return position_; }
    QLabel* EquityValue() const { return equity_; }
    QLabel* OddsValue() const { return odds_; }
    QLabel* ProbabilityValue(int sign) const { return probValues_[sign]; }
    QLabel* ProbabilityTitle(int sign) const { return probTitles_[sign]; }
    QLabel* DoubleChanceValue() const { return dcValue_; }
    QLabel* DoubleChanceTitle() const { return dcTitle_; }
    QLabel* PlayNumber() const { return playNumber_; }
    QListWidget* PlayList() const { return playList_; }
    QLabel* WeeksValue() const { return weeksValue_; }
    QLabel* WinningValue() const { return winningValue_; }
    QLabel* YieldValue() const { return yieldValue_; }
    QPushButton* CalcolaButton() const { return calcola_; }
    QProgressBar* Progress() const { return progress_; }
    QPushButton* InfoButton() const { return info_; }
    QPushButton* SalvaRendimentiButton() const { return salvaRendimenti_; }
    QPushButton* StatisticheButton() const { return statistiche_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* NextStrategyButton() const { return nextStrategy_; }
    QPushButton* PreviousStrategyButton() const { return previousStrategy_; }
    QPushButton* NextRuleButton() const { return nextRule_; }
    QPushButton* PreviousRuleButton() const { return previousRule_; }
    QPushButton* NextPlayButton() const { return nextPlay_; }
    QPushButton* PreviousPlayButton() const { return previousPlay_; }
    QPushButton* SpostaButton() const { return sposta_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void CreateControls();
    void CreateStrategyControls();
    void CreateRuleControls();
    void CreatePlayControls();
    void CreateRecordControls();
    void CreateCommandButtons();
    void LayOut();
    QLayout* StrategyHeadLayout();
    void LayOutRule();
    void LayOutPlay();
    QLayout* RecordRow();
    QLayout* CommandRow();
    void InitialState();
    void Connect();
    void LoadYieldFile();
    void ShowFirstStrategy();
    void ShowStrategyTexts();
    void ShowRule();
    void ShowPlay();
    void ShowStrategyYields();
    void ShowComputationState();  // mode 1: bar, "C&alcola..." and "i" of the shown strategy
    void RestoreNavigation();
    void DisableNavigation();
    void StrategyChanged();       // after the strategy index moved
    void ResizeStates();
    // The play state of a listed strategy (0 <= strategy < the list's size).
    StrategyPlayState& State(int strategy);
    void OnComputationFinished(bool stopped);
    int ComputeShownStrategy(const CStrategiaDesc& strategy, ScommessaMgr& week,
                             std::vector<PronosticoScommessa>& legs);
    void Close();                 // OK / Cancel of every mode

    int mode_;
    bool counted_;                // counted in g_openModelessCount (mode 1 only)
    ScommessaMgr work_;
    std::vector<StrategyPlayState> states_;
    CRendimento record_;
    bool yieldFileLoaded_ = false;
    bool quiet_ = false;
    int strategy_ = 0, rule_ = 0, play_ = 0;

    // The computation of mode 1.
    struct Computation;
    CWorker worker_{this};
    std::shared_ptr<Computation> computation_;

    QLineEdit* name_;
    QPlainTextEdit* description_;
    QLabel* letter_;
    QLabel* type_;
    QLabel* leagues_;
    QLabel* position_;
    QLabel* equity_;
    QLabel* odds_;
    QLabel* probTitles_[3];
    QLabel* probValues_[3];
    QLabel* dcTitle_;
    QLabel* dcValue_;
    QGroupBox* ruleBox_ = nullptr;
    QGroupBox* playBox_ = nullptr;
    QPushButton* previousRule_;
    QPushButton* nextRule_;
    QLabel* playNumber_;
    QListWidget* playList_;
    QPushButton* previousPlay_;
    QPushButton* nextPlay_;
    QPushButton* info_;
    QPushButton* previousStrategy_;
    QPushButton* nextStrategy_;
    QLabel* weeksTitle_;
    QLabel* weeksValue_;
    QLabel* winningTitle_;
    QLabel* winningValue_;
    QLabel* yieldTitle_;
    QLabel* yieldValue_;
    QPushButton* calcola_;
    QProgressBar* progress_;
    QPushButton* salvaRendimenti_;
    QPushButton* elimina_;
    QPushButton* modificaEvento_;
    QPushButton* modificaDescrizione_;
    QPushButton* sposta_;
    QPushButton* statistiche_;
    QPushButton* ok_;
};
