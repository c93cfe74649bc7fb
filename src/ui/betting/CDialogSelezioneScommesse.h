#pragma once
// "Quotix 5 - Selezione Scommesse": the modeless window in which the user chooses a prediction
// type, a bet type and the limits, runs the bet search and browses the bets found. It works on
// the current betting data g_scommessaMgr: the limits are written into it at once.
//
// The search runs in the window's CWorker on a copy of the betting data after the selection;
// the best bet so far and the progress come back through the worker's coalesced progress
// signal, and the bets found are committed into g_scommessaMgr when the worker has ended
// (also after a stop: the bets found until then are kept, as the window shows them).

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "betting/Scommessa.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"

class CComboSpunta;
class CFumettoCtrl;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// Opens the strategy viewer's bet-computation window (its parent given). The strategy windows
// build on the betting windows, so the program sets this when it registers its windows; empty,
// "S&trategie..." does nothing.
extern std::function<void(QWidget* parent)> g_openStrategyBetsWindow;

class CDialogSelezioneScommesse : public CDialogNonModale {
    Q_OBJECT
public:
    explicit CDialogSelezioneScommesse(QWidget* parent = nullptr);
    ~CDialogSelezioneScommesse() override;

    // 0, or -1 when the betting data hold no event.
    int Refresh() override;
    // "S&trategie..." follows the strategy list (while no search runs).
    void UpdateActions() override;
    void ResetResults();
    void ShowBet(const Scommessa& bet);
    void EndSearch(bool interrupted);

    void OnCalcola();
    void OnPrecedente();
    void OnSuccessiva();
    void OnInfoLeg(int row);  // the "i" button of leg row 0..5
    void OnCalcolata();
    void OnStampa();
    void OnSalvaQuote();
    void OnStrategie();
    void OnDoppieCalcolate();
    void OnBetType();
    void OnSelchangeTipoPronostico();
    void OnLeaguesChanged();
    void OnSpin(int index);

    bool Searching() const { return worker_.Running(); }
    int ShownBet() const { return shownBet_; }
    int BetType() const { return legs_; }
    CWorker& Worker() { return worker_; }

    // The eleven limit spins, in the order of the manager's limits: minimum and maximum of
    // '1', of 'X', of '2', minimum double-chance probability, minimum and maximum equity,
    // minimum and maximum odds.
    static constexpr int kSpinCount = 11;

public slots:
    void reject() override;  // OnCancel: refused while a search runs

private:
    struct SearchState {
        std::mutex mutex;
        Scommessa best;         // the best bet so far
        unsigned version = 0;   // grows with every new best bet
    };

    void CreateControls();
    void CreateSettingControls();
    void CreateLimitControls();
    void CreateSearchControls();
    void CreateBetControls();
    void LayOut();
    QGridLayout* SettingsLayout();
    QGridLayout* LimitsLayout();
    void LayOutBet();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void EnableLimitGroups(bool singleSigns);
    void UpdateBetTypeRadios(bool tickSingle);
    // After a change of the prediction type or of the computed double chances: the bet types
    // that enough quoted events allow (the single bet ticked when none is), and no results.
    void FollowQuotedEvents();
    int TickedBetType() const;  // 0 when none
    void ShowRows(int k);
    void ClearRows();
    void WriteSpinsFromManager();
    void SetSettingControlsEnabled(bool on);
    void ShowShownBet();
    void WriteCounter();
    float& Limit(int index);
    void OnProgress(int pos, int total);
    void OnFinished(bool stopped);

    CWorker worker_{this};
    std::shared_ptr<SearchState> search_;
    std::shared_ptr<class ScommessaMgr> searched_;
    unsigned shownVersion_ = 0;

    int legs_ = 1;
    int type_ = -1;
    int flag_ = 0;
    int shownBet_ = 0;
    bool firstRefresh_ = true;

    CFumettoCtrl* tips_ = nullptr;
    QComboBox* typeList_ = nullptr;
    CComboSpunta* leagues_ = nullptr;
    QGroupBox* betTypeGroup_ = nullptr;
    std::array<QRadioButton*, 6> betTypes_{};
    std::array<QSpinBox*, kSpinCount> spins_{};
    // The limit groups of '1', 'X', '2', double chance, equity and odds.
    std::array<QGroupBox*, 6> limitGroups_{};
    QCheckBox* doppie_ = nullptr;
    QLabel* doppieLabel_ = nullptr;
    QPushButton* calcola_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QGroupBox* betGroup_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* counter_ = nullptr;
    struct Row {
        QPushButton* info;
        QLabel* league;
        QLabel* home;
        QLabel* away;
        QLabel* prediction;
        QLabel* odds;
        QLabel* equity;
        QLabel* probability;
    };
    std::array<Row, 6> rows_{};
    QLabel* totalOdds_ = nullptr;
    QLabel* totalEquity_ = nullptr;
    QLabel* totalProbability_ = nullptr;
    QPushButton* calcolata_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* salvaQuote_ = nullptr;
    QPushButton* strategie_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The shown bet printed on one page ("&Stampa"), with the texts of its rows (league code, home,
// away, prediction, odds, equity, probability) and of its totals; `firstBetLegs` is the leg
// count of the first bet of the list. True when the document was printed.
bool PrintShownBet(int firstBetLegs, int legs, const std::array<std::array<std::string, 7>, 6>& rows,
                   const std::string& totalOdds, const std::string& totalEquity,
                   const std::string& totalProbability);
