#pragma once
// "Quotix 5 - Caricamento Quote via Internet": the user picks the bookmaker and the leagues,
// starts the download of their events and odds (run by the window's worker), can stop it and
// follows its log. OK makes the downloaded events the current betting data.
//
// Closing the window while a download runs stops the download and waits for it first.

#include <QDialog>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "leaguedata/LeagueTables.h"
#include "ui/common/Worker.h"

class CFumettoCtrl;
class QComboBox;
class QGridLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct OddsDownloadResult;

class CDialogCaricamentoQuoteInternet : public QDialog {
    Q_OBJECT
public:
    explicit CDialogCaricamentoQuoteInternet(QWidget* parent = nullptr);
    ~CDialogCaricamentoQuoteInternet() override;

    void OnSelchangeBookmaker();
    void OnSelchangeCampionatiInclusi();
    void OnSelchangeCampionatiEsclusi();
    void OnTogli();
    void OnAggiungi();
    void OnCarica();
    void OnOK();
    // "&Impostazioni...": the Internet settings window (not while a download runs).
    void OnImpostazioni();
    // Appends `text` and "\r\r\n" to the log.
    void AppendLog(const std::string& text);

    // The log as written (every entry ended by "\r\r\n").
    const std::string& LogText() const { return log_; }
    bool Idle() const { return !worker_.Running(); }
    const std::array<bool, kLeagueCount>& IncludedLeagues() const { return included_; }
    CWorker& Worker() { return worker_; }

    void reject() override;  // stops a running download and waits for it, then closes

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    QGridLayout* LeagueListsLayout();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void RefillLists();
    void SetRunning(bool running);
    void OnFinished(bool stopped);
    void SaveTestFile();

    CFumettoCtrl* tips_ = nullptr;
    QComboBox* bookmaker_;
    QListWidget* excluded_;
    QListWidget* included_list_;
    QPushButton* aggiungi_;
    QPushButton* togli_;
    QPushButton* carica_;
    QPlainTextEdit* logView_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QPushButton* impostazioni_;
    std::array<bool, kLeagueCount> included_{};
    std::string log_;
    std::shared_ptr<OddsDownloadResult> result_;
    CWorker worker_{this};
};

// The main window's "Via &Internet" of "&Scommesse": runs the window modally on a copy of the
// current betting data, which comes back unless the window ends with OK.
void RunCaricamentoQuoteInternet(QWidget* parent);
