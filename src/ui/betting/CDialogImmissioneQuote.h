#pragma once
// The odds entry of one league ("Quotix 5 - %s. Immissione Quote"): pairs of teams taken from
// the league's current team list, each with the bookmaker's odds for 1, X, 2, 1X, 12 and X2,
// ten rows a page. Every complete row is estimated on the league's model (fitted by the caller)
// and appended to g_scommessaMgr; a page is sent all or nothing.
//
// Modify mode ("Quotix 5 - %s. Modifica Quote"): the league's events of a previous betting
// state are shown ten at a time with their odds and dates; the user changes the odds or ticks
// "Elimina", and the kept events are appended to the (emptied) current manager. A previous
// event whose team is no longer in the league's team list cannot be estimated: its page is
// refused until the event is ticked for elimination.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CFumettoCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ScommessaMgr;

class CDialogImmissioneQuote : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    // `previous`: the previous betting state (modify mode), or null (entry mode); not owned.
    CDialogImmissioneQuote(int league, const ScommessaMgr* previous, QWidget* parent = nullptr);

    void OnAggiungi();
    void OnTogli();
    void OnTeamListDblClk();
    void OnInserisciEProsegui();
    void OnContinua();

    bool Inserted() const { return inserted_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;  // F1: OnHelpInfo

private:
    struct Row {
        QLineEdit* home;
        QLineEdit* away;
        std::array<QLineEdit*, 6> odds;
        QCheckBox* elimina;
        QLabel* date;
        int homeIndex = -1;
        int awayIndex = -1;
        std::string dateText = "-";
    };

    void CreateControls();
    void CreateRows();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    // The start of each mode: the league's team list to pick from, or the first page of the
    // previous events.
    void StartEntry();
    void StartModify();
    void Connect();

    bool SendPage();
    void ClearPage();
    // Modify mode: fills the page from the league's previous events after the first `skip`;
    // true when another one follows the last row shown.
    bool FillFromPrevious(int skip);
    int FindTeam(const std::string& name) const;
    void SetRowWritable(Row& row, bool on);

    int league_;
    const ScommessaMgr* previous_;
    std::vector<std::string> teams_;
    std::array<Row, kRows> rows_{};
    bool inserted_ = false;
    int nextSlot_ = 1;   // 1: a home team comes next, 2: an away team
    int homesPlaced_ = 0;
    int completeRows_ = 0;
    int consumed_ = 0;   // modify mode: previous events handled by earlier pages

    CFumettoCtrl* tips_ = nullptr;
    QLabel* title_ = nullptr;
    QListWidget* teamList_ = nullptr;
    QPushButton* aggiungi_ = nullptr;
    QPushButton* togli_ = nullptr;
    QPushButton* inserisci_ = nullptr;
    QPushButton* continua_ = nullptr;
    QPushButton* cancella_ = nullptr;
    QLabel* eliminaTitle_ = nullptr;
    QLabel* dateTitle_ = nullptr;
};

// The ordinal of a row in the odds fields' tips: "nel primo incontro" .. "nel decimo incontro"
// ("nell'ottavo incontro" for the eighth).
std::string RowOrdinalText(int row);
