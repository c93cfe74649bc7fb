#pragma once
// The analysis exchange sheet: "Invio Analisi" (the analyses chosen from the leagues' archives
// and the author), "Ricezione Analisi" (the leagues whose best analysis is wanted and where it
// goes) and "Connessione al Server" (the button that starts and interrupts the exchange, and
// its log). The exchange runs in a worker; the received analyses are stored on the window's
// thread. OK is enabled only after a completed exchange.

#include <QDialog>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "leaguedata/LeagueTables.h"
#include "net/AnalysisExchange.h"
#include "ui/common/Worker.h"
#include "ui/net/CDialogImpostazioniInternet.h"

class CFumettoCtrl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class CGestioneArchiviAnalisi;


class CDialogInvioAnalisi : public QWidget {
    Q_OBJECT
public:
    explicit CDialogInvioAnalisi(CGestioneArchiviAnalisi* sheet);
    void OnSelchangeCampionato();
    void OnPrecedente();
    void OnSuccessiva();
    void OnAggiungi();
    void OnTogli();
    void OnNote();
    void OnPunteggiForzeLimiti();
    // The archives changed since the choices were made: every choice is dropped.
    void OnSetActive();
    void Rebuild();
    // The chosen analyses, league order then archive order.
    std::vector<net::UploadItem> Chosen() const;
    std::string Author() const;

private:
    void CreateControls();
    void LayOut();
    QGroupBox* ArchiveGroup();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void Display(const CAnalisi& a);

    CGestioneArchiviAnalisi* sheet_;
    std::array<std::vector<std::int32_t>, kLeagueCount> selection_;
    int shown_ = 0;
    QComboBox* league_;
    QLabel* position_;
    QLabel* formWindow_;
    QLabel* weights_;
    QLabel* precision_;
    QLabel* usage_;
    QLabel* separate_;
    QLineEdit* title_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* note_;
    QPushButton* punteggi_;
    QPushButton* aggiungi_;
    QPushButton* togli_;
    QListWidget* chosen_;
    QLineEdit* author_;
};

class CDialogRicezioneAnalisi : public QWidget {
    Q_OBJECT
public:
    explicit CDialogRicezioneAnalisi(CGestioneArchiviAnalisi* sheet);
    void OnAggiungi();
    void OnTogli();
    void OnSetActive();
    std::array<std::int32_t, kLeagueCount> flags{};

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    void Refill();
    CGestioneArchiviAnalisi* sheet_;
    QCheckBox* asCurrent_ = nullptr;
    QCheckBox* atFirst_ = nullptr;
    QListWidget* excluded_;
    QListWidget* included_;
    QPushButton* aggiungi_;
    QPushButton* togli_;
};

class CDialogConnessioneServer : public QWidget {
    Q_OBJECT
public:
    explicit CDialogConnessioneServer(CGestioneArchiviAnalisi* sheet);
    void OnConnessione();
    bool Busy() const { return worker_.Running(); }
    void StopAndWait();
    bool currentChanged = false;
    bool archivesChanged = false;
    bool fromFiles = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Outcome {
        net::StepEnd end = net::StepEnd::Continue;
        net::ReceiveResult received;
    };
    void AppendLog(const std::string& line);
    void OnFinished(bool stopped);
    void WriteTestFiles();

    CGestioneArchiviAnalisi* sheet_;
    // The job's flags live longer than the worker, which stops and joins the job when it goes.
    std::atomic<bool> stop_{false};
    std::atomic<bool> deciding_{false};
    std::atomic<bool> ignore_{false};
    CWorker worker_{this};
    std::shared_ptr<Outcome> outcome_;
    QPushButton* connessione_;
    QLineEdit* address_;
    QPlainTextEdit* log_;
};

class CGestioneArchiviAnalisi : public QDialog {
    Q_OBJECT
public:
    explicit CGestioneArchiviAnalisi(QWidget* parent = nullptr);

    bool storeAsCurrent = true;
    bool storeAtFirstPosition = true;

    CDialogInvioAnalisi* invio() const { return invio_; }
    CDialogRicezioneAnalisi* ricezione() const { return ricezione_; }
    CDialogConnessioneServer* connessione() const { return connessione_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // While the exchange runs the other pages cannot be shown.
    void LockPages(bool locked);

    void reject() override;

private:
    QTabWidget* tabs_;
    CDialogInvioAnalisi* invio_;
    CDialogRicezioneAnalisi* ricezione_;
    CDialogConnessioneServer* connessione_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// "A&nalisi > &Gestione Archivi via Internet": the current league fitted first; the leagues'
// analyses and archives copied, kept after OK (with the recomputations the new current analyses
// bring), put back after any other end.
void RunGestioneArchiviViaInternet(QWidget* parent);
