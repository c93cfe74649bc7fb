#pragma once
// "Quotix 5 - Completamento Evento": completes one downloaded event that cannot be used as it
// is. With otherTeam -1 the opponent of the recognised team was not recognised: the user picks
// it, says whether the known team plays at home, and checks or types the odds; with otherTeam
// a team index both teams are known but no odds were found: the user types them. The window
// touches no betting data: its results are in its members.
//
// The odds download runs in a worker thread, and a window can only be shown by the
// user-interface thread: the worker asks with AskCompletamentoEvento, which runs the window
// there and waits for its answer.

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFumettoCtrl;
class CWorker;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CompletamentoEvento : public QDialog {
    Q_OBJECT
public:
    explicit CompletamentoEvento(QWidget* parent = nullptr);

    // In (set before exec).
    std::int16_t league = -1;
    std::int32_t knownTeam = -1;
    std::int32_t otherTeam = -1;
    // In and out, in the order 1, X, 2, 1X, X2, 12 (X2 before 12); 0 = no odds.
    std::array<float, 6> odds{};
    // Out.
    std::uint8_t ignoreAll = 0;
    std::int32_t chosenTeam = -1;
    std::uint8_t knownTeamAtHome = 1;

    int exec() override;  // OnInitDialog, then the modal loop

    void OnAggiungi();
    void OnTogli();
    void OnTeamListSelChange();
    void OnHomeAway();
    void OnOK();
    void OnIgnoraTutti();

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void Connect();
    // The starting state, from the event passed in (before the window is shown).
    void InitDialog();
    QLineEdit* OpponentField() const;

    CFumettoCtrl* tips_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* teamLabel_ = nullptr;
    QLineEdit* home_ = nullptr;
    QLineEdit* away_ = nullptr;
    std::array<QLineEdit*, 6> oddsFields_{};
    QListWidget* teamList_ = nullptr;
    QPushButton* aggiungi_ = nullptr;
    QPushButton* togli_ = nullptr;
    QRadioButton* atHome_ = nullptr;
    QRadioButton* away2_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* ignora_ = nullptr;
    QPushButton* ignoraTutti_ = nullptr;
    std::vector<std::string> teams_;
    std::string knownName_;
    std::string opponentName_;
};

// What the worker passes and gets back.
struct CompletamentoRequest {
    std::int16_t league = -1;
    std::int32_t knownTeam = -1;
    std::int32_t otherTeam = -1;
    std::array<float, 6> odds{};  // 1, X, 2, 1X, X2, 12
};
struct CompletamentoResult {
    bool ok = false;
    std::uint8_t ignoreAll = 0;
    std::int32_t chosenTeam = -1;
    std::uint8_t knownTeamAtHome = 1;
    std::array<float, 6> odds{};
};

// From a worker's job: shows the window on the user-interface thread and waits for it.
// Nothing when the job was stopped before the answer came.
std::optional<CompletamentoResult> AskCompletamentoEvento(CWorker& worker, const CompletamentoRequest& request);
