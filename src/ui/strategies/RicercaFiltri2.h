#pragma once
// Step 2 of the strategy search: "Avvia Ricerca" runs the search in a worker and shows its log,
// the league and the sign it is working on; pressed again ("Interrompi") it asks whether to
// stop the search, and stops it. "Avanti >>" is enabled once the search has finished. A click
// in the window's top-left corner (both coordinates 0..8) opens the single search, which
// replaces the next run's sweep by one evaluation with typed limits.
//
// The search runs at normal priority and can always be stopped: "Utilizzo Processore al 100%"
// gives it every core, otherwise it uses half of them. Closing the window while the search
// runs stops it and waits for it first.

#include <QDialog>

#include <filesystem>
#include <memory>
#include <string>

#include "strategies/RicercaStrategie.h"
#include "ui/common/Worker.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class RicercaFiltri2 : public QDialog {
    Q_OBJECT
public:
    // `exportFolder`: the folder "QUOTE-ESPORTATE" (the bookmakers' folders are inside).
    RicercaFiltri2(CRicercaStrategie* search, std::filesystem::path exportFolder, QWidget* parent = nullptr);

    // "Avvia Ricerca" / "Interrompi".
    void OnAvviaRicerca();
    // The hidden corner's dialog: OK makes the next run a single search with its limits,
    // Annulla a sweep again.
    void OpenSingleSearch();
    bool Running() const { return worker_.Running(); }
    CWorker& Worker() { return worker_; }
    // Threads of a run: every core with the full-processor box ticked, else half of them.
    static unsigned SearchThreads(bool fullProcessor);

    void accept() override;
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct RunState {
        explicit RunState(const CRicercaStrategie& s) : search(s) {}
        CRicercaStrategie search;
        CRicercaStrategie::Outcome outcome = CRicercaStrategie::Outcome::Stopped;
    };
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    void AppendLog(const std::string& text);
    void OnRunFinished(bool stopped);
    void StopRun();

    CRicercaStrategie* search_;
    std::filesystem::path exportFolder_;
    std::shared_ptr<RunState> run_;
    CWorker worker_{this};

    QPushButton* avvia_;
    QCheckBox* fullProcessor_;
    QPushButton* annulla_;
    QPushButton* avanti_;
    QPlainTextEdit* log_;
    QLabel* league_;
    QLabel* sign_;
};
