/*
 * Drives one background search from the window: a single button starts the run or offers to stop
 * it, while log text and the two labels follow its progress. A run works on a copy of the shared
 * search state held in a RunState that the window and the job own together. OnRunFinished then
 * reads the outcome, decides which buttons become usable, and copies the result back to the shared
 * state if the search finished. That hand-over must come before accept, because the next step
 * reads the report's name from the shared state.
 */
#include "ui/strategies/RicercaFiltri2.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

#include "platform/Services.h"
#include "strategies/StrategyStatistics.h"
#include "ui/common/DialogCommon.h"
#include "ui/strategies/CDialogRicercaUnica.h"
#include "ui/strategies/RicercaFiltri1.h"

namespace {

// One button carries both captions: OnAvviaRicerca switches it to the second when a run starts,
// and OnRunFinished puts the first back however the run ended.
constexpr const char* kAvviaText = "Avvia Ricerca";
constexpr const char* kInterrompiText = "Interrompi";
// The hidden square of the single search: client coordinates 0..8 both ways.
constexpr int kHiddenCorner = 8;

QLabel* Bold(const char* text, QWidget* parent) { return BoldLabel(QString::fromUtf8(text), parent); }

// A search with no exported week to read: where the weeks were looked for, and how they get there.
std::string NoWeeksText(const std::filesystem::path& exportFolder, const SearchSettings& s) {
    // The bookmaker's own folder is named in the message, so the user sees the exact place that
    // was searched. The start date is written without padding: day 5, month 9, year 2020 reads
    // "5/9/2020".
    const std::filesystem::path folder = exportFolder / BookmakerFolderName(s.bookmaker);
    return "Non c'è nessuna settimana su cui cercare: la cartella\n" + folder.string() +
           "\nnon contiene settimane esportate dal " + std::to_string(s.startDay) + "/" + std::to_string(s.startMonth) +
           "/" + std::to_string(s.startYear) + " in poi con eventi dei campionati scelti.\n\n"
           "Le settimane si esportano una alla volta, a risultati noti, con \"Scommesse > Esporta Eventi e "
           "Risultati\": si apre il file di quote della settimana e si salva il file GGMMAA.txt (la data degli "
           "eventi) nella cartella del bookmaker dentro " + exportFolder.string() + ".";
}

}  // namespace

// The search object stays the caller's and must outlive the window. The order of the four calls
// matters: the control pointers have no value until CreateControls has run, and the later steps
// use them.
RicercaFiltri2::RicercaFiltri2(CRicercaStrategie* search, std::filesystem::path exportFolder, QWidget* parent)
    : QDialog(parent), search_(search), exportFolder_(std::move(exportFolder)) {
    setWindowTitle(QString::fromUtf8(kStrategySearchTitle));
    setObjectName(QStringLiteral("RicercaFiltri2"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void RicercaFiltri2::CreateControls() {
    avvia_ = Button(kAvviaText, "avvia", this);
    avvia_->setMinimumWidth(120);
    fullProcessor_ = new QCheckBox(this);
    fullProcessor_->setObjectName(QStringLiteral("fullProcessor"));

    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
    // A permanent scroll bar keeps the text width constant, so lines do not wrap again when the
    // log outgrows the box.
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setMinimumSize(520, 280);

    // The dash stands for nothing analysed yet; OnAvviaRicerca puts it back before a new run.
    league_ = new QLabel(QStringLiteral("-"), this);
    league_->setObjectName(QStringLiteral("league"));
    league_->setMinimumWidth(200);
    sign_ = new QLabel(QStringLiteral("-"), this);
    sign_->setObjectName(QStringLiteral("sign"));
    sign_->setMinimumWidth(30);

    annulla_ = Button("Annulla", "annulla", this);
    avanti_ = Button("Avanti >>", "avanti", this);
}

void RicercaFiltri2::LayOut() {
    auto* heading = Bold("PASSO 2 : RICERCA STRATEGIE PER LE SCOMMESSE", this);
    heading->setAlignment(Qt::AlignCenter);

    auto* fullLabel = new QLabel(QStringLiteral("Utilizzo Processore al 100% :"), this);
    fullLabel->setBuddy(fullProcessor_);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(avvia_);
    startRow->addSpacing(24);
    startRow->addWidget(fullLabel);
    startRow->addWidget(fullProcessor_);
    startRow->addStretch(1);

    auto* logBox = new QGroupBox(QStringLiteral("STATO DI AVANZAMENTO DELLA RICERCA :"), this);
    auto* lb = new QVBoxLayout(logBox);
    lb->addWidget(log_);

    auto* labels = new QHBoxLayout;
    labels->addWidget(Bold("CAMPIONATO ANALIZZATO :", this));
    labels->addWidget(league_);
    labels->addStretch(1);
    labels->addWidget(Bold("PRONOSTICO ANALIZZATO :", this));
    labels->addWidget(sign_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(annulla_);
    buttons->addWidget(avanti_);

    // The margins keep the hidden corner free of controls.
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(14, 14, 14, 14);
    all->setSpacing(12);
    all->addWidget(heading);
    all->addLayout(startRow);
    // The stretch factor gives the extra height of an enlarged window to the log.
    all->addWidget(logBox, 1);
    all->addLayout(labels);
    all->addLayout(buttons);
}

// "Avanti >>" waits for a finished search.
void RicercaFiltri2::InitialState() { avanti_->setEnabled(false); }

void RicercaFiltri2::Connect() {
    connect(avvia_, &QPushButton::clicked, this, &RicercaFiltri2::OnAvviaRicerca);
    connect(annulla_, &QPushButton::clicked, this, &RicercaFiltri2::reject);
    connect(avanti_, &QPushButton::clicked, this, &RicercaFiltri2::accept);
    // The worker delivers log text in batches; the pieces are appended in the order they have in
    // the batch.
    connect(&worker_, &CWorker::logLines, this, [this](const std::vector<std::string>& lines) {
        for (const std::string& l : lines) AppendLog(l);
    });
    connect(&worker_, &CWorker::finished, this, &RicercaFiltri2::OnRunFinished);
}

// The standard library may report 0 cores when it cannot tell, so the count is raised to at least
// 1. With 8 cores the result is 8 or 4; with 1 core the half would be 0 and is raised to 1 too.
unsigned RicercaFiltri2::SearchThreads(bool fullProcessor) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return fullProcessor ? cores : std::max(1u, cores / 2);
}

void RicercaFiltri2::AppendLog(const std::string& text) {
    // The engine's texts carry their own line ends ("\r\r\n"); the control shows each as one.
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Near the end of the text compare looks at fewer than three characters and simply does
        // not match. On a match i moves by 2 here and by 1 in the loop, past the whole sequence.
        // Other '\r' characters are dropped, so "a\r\r\nb\r\n" becomes "a\nb\n".
        if (text.compare(i, 3, "\r\r\n") == 0) {
            shown += '\n';
            i += 2;
        } else if (text[i] != '\r') {
            shown += text[i];
        }
    }
    // The cursor goes to the end first because the user may have clicked elsewhere in the log.
    // insertPlainText adds no line break of its own, so a text without one is continued by the
    // next.
    log_->moveCursor(QTextCursor::End);
    log_->insertPlainText(FromLatin1(shown));
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void RicercaFiltri2::OnAvviaRicerca() {
    if (worker_.Running()) {
        platform::Message m;
        m.text = "Desideri interrompere la Ricerca in corso ?";
        m.icon = platform::Icon::Exclamation;
        m.buttons = platform::Buttons::YesNo;
        if (platform::prompt().ask(m) != platform::Answer::Yes) return;
        if (!worker_.Running()) return;  // it ended while the question was open
        avvia_->setEnabled(false);
        StopRun();
        return;
    }
    // The run gets its own copy of the search, so a stopped or failed run leaves the shared state
    // as it was and a retry starts from the same settings.
    run_ = std::make_shared<RunState>(*search_);
    log_->clear();
    league_->setText(QStringLiteral("-"));
    sign_->setText(QStringLiteral("-"));
    avanti_->setEnabled(false);
    // During a run "Annulla" is off, but Esc and the close box still reach reject, which stops the
    // search.
    annulla_->setEnabled(false);
    fullProcessor_->setEnabled(false);
    avvia_->setText(QString::fromLatin1(kInterrompiText));

    // The time and the thread count are read here, before the start, so the job touches neither
    // the clock service nor the check box.
    const platform::LocalDateTime t = platform::appClock().localNow();
    const SearchDate now{t.day, t.month, t.year, t.hour, t.minute};
    const unsigned threads = SearchThreads(fullProcessor_->isChecked());
    // The labels are set on the window's thread, in the order the search names them.
    auto post = [this](QLabel* label) {
        // The returned function may be called from a search thread. It converts the text there and
        // queues the label change to the window, without waiting for it to be shown.
        return [this, label](const std::string& text) {
            QMetaObject::invokeMethod(this, [label, shown = FromLatin1(text)] { label->setText(shown); },
                                      Qt::QueuedConnection);
        };
    };
    SearchDisplay display;
    display.league = post(league_);
    display.sign = post(sign_);
    // The search runs on the worker's own stop flag: the window's Stop, its closing and the
    // program's exit all end it at once.
    const bool started = worker_.Start([run = run_, folder = exportFolder_, now, threads, display](CWorker& w) mutable {
        // The log function needs the worker that runs the job, so it is set inside the job, on the
        // job's own copy of display.
        display.log = [&w](const std::string& text) { w.Log(text); };
        // If Run throws, the outcome keeps its initial value, Stopped.
        run->outcome = run->search.Run(folder, now, display, &w.StopFlag(), threads);
    });
    // When the worker does not start, the end handling is called directly, so the caption and
    // buttons changed above do not stay in their running state.
    if (!started) OnRunFinished(true);
}

// Blocks the window's thread until the worker has ended.
void RicercaFiltri2::StopRun() { worker_.StopAndJoin(); }

void RicercaFiltri2::OnRunFinished(bool) {
    avvia_->setText(QString::fromLatin1(kAvviaText));
    // A failure outranks the outcome: the branches that look at a specific outcome require that
    // there was none.
    const bool failed = worker_.Failure() != nullptr;
    const CRicercaStrategie::Outcome outcome = run_ ? run_->outcome : CRicercaStrategie::Outcome::Stopped;
    if (!failed && outcome == CRicercaStrategie::Outcome::Finished) {
        // The report's name goes on to step 3.
        *search_ = run_->search;
        avvia_->setEnabled(false);
        annulla_->setEnabled(true);
        avanti_->setEnabled(true);
    } else if (!failed && (outcome == CRicercaStrategie::Outcome::ReportNotWritten ||
                           outcome == CRicercaStrategie::Outcome::NoWeeks)) {
        // Nothing to show: the user may try again, or leave.
        if (outcome == CRicercaStrategie::Outcome::NoWeeks)
            Inform(NoWeeksText(exportFolder_, search_->Settings()));
        else
            Warn("Errore nella scrittura del file HTML del risultato della ricerca:\n" +
                 run_->search.ReportFile().string());
        // This is the one ending that allows another run from the same window, so the processor
        // choice is opened again as well.
        avvia_->setEnabled(true);
        fullProcessor_->setEnabled(true);
        annulla_->setEnabled(true);
        avanti_->setEnabled(false);
    } else {
        if (failed) Warn("Errore durante la ricerca delle strategie: la ricerca e' stata interrotta.");
        // Stopped: the report keeps the tables written so far; only "Annulla" is left.
        avvia_->setEnabled(false);
        annulla_->setEnabled(true);
        avanti_->setEnabled(false);
    }
    // Releases the window's share of the run. The job holds its own pointer, so the state lives as
    // long as the job still needs it.
    run_.reset();
}

void RicercaFiltri2::OpenSingleSearch() {
    CDialogRicercaUnica dialog(this);
    // Starting from the current settings keeps the choices of step 1; the single-search flag
    // changes, and the limits when the dialog is confirmed. A run already started has its own copy
    // and is not affected.
    SearchSettings s = search_->Settings();
    if (dialog.exec() == QDialog::Accepted) {
        s.single = true;
        s.singleLimits = dialog.Limits();
    } else {
        s.single = false;
    }
    *search_ = CRicercaStrategie(s);
}

// Both limits are inclusive: a left click at (8, 8) opens the dialog, one at (9, 0) goes to the
// base class. The layout margin of 14 leaves this square uncovered.
void RicercaFiltri2::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && p.x() >= 0 && p.x() <= kHiddenCorner && p.y() >= 0 &&
        p.y() <= kHiddenCorner) {
        OpenSingleSearch();
        return;
    }
    QDialog::mousePressEvent(event);
}

void RicercaFiltri2::accept() {
    // Guards calls that do not come from the button: the window cannot end with OK before a search
    // has finished.
    if (worker_.Running() || !avanti_->isEnabled()) return;
    QDialog::accept();
}

void RicercaFiltri2::reject() {
    // Esc, the close box or "Annulla": a running search is stopped and waited for first.
    if (worker_.Running()) StopRun();
    QDialog::reject();
}
