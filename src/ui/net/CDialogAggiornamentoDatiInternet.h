#pragma once
// The data-update window: the user checks the update server's address and presses "&Aggiorna";
// a worker fetches the update date, waits 10 seconds (the user may still interrupt), copies the
// chosen leagues' files and the news. "&OK" checks every copied file against the season lists
// and, after showing the old and new match counts, replaces the leagues' matches all together;
// "&Cancella" drops what was copied.

#include <QDialog>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "leaguedata/LeagueTables.h"
#include "net/DataUpdate.h"
#include "ui/common/Worker.h"

class CFumettoCtrl;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDialogAggiornamentoDatiInternet : public QDialog {
    Q_OBJECT
public:
    CDialogAggiornamentoDatiInternet(const std::array<std::int32_t, kLeagueCount>& chosen, QWidget* parent = nullptr);

    void OnAggiorna();
    void OnSalvaNews();
    void OnOK();
    const std::string& NewsText() const { return newsText_; }
    bool Running() const { return worker_.Running(); }

    void accept() override;
    void reject() override;

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void AppendLog(const std::string& line);
    void OnRunFinished(bool stopped);

    std::array<bool, kLeagueCount> chosen_{};
    std::shared_ptr<net::DataUpdateRun> run_;
    std::string newsText_;
    CWorker worker_{this};

    CFumettoCtrl* tips_ = nullptr;
    QLineEdit* address_;
    QPlainTextEdit* log_;
    QPushButton* cancella_;
    QPushButton* ok_;
    QPushButton* aggiorna_;
    QPushButton* salvaNews_;
};

// "&Aggiornamenti > &Via Internet": the league picker in its data-update mode, then the window;
// true when the league data were updated.
bool RunAggiornamentoViaInternet(QWidget* parent);
