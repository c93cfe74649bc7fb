#pragma once
// The worker helper: one background job (a std::thread) owned by the window that shows its
// progress. Every long computation that runs beside the user interface (bets, strategy and
// parameter searches, downloads, the data update, the analysis exchange, dictation) runs in a
// CWorker.
//
// Threads. The CWorker object lives on the user-interface thread, as a member (or child) of its
// window. The job runs on its own thread and never touches a widget or the live globals: it
// computes on private copies, reports through the worker (ReportProgress, Log), asks the user
// through the worker (Ask, AskGui), and checks StopRequested() often. Its signals are always
// emitted on the user-interface thread.
//
//   - progress(pos, total): coalesced; at most one delivery every 50 ms carries the latest
//     position, so a job may report every step of a million without flooding the event loop.
//   - logLines(lines): every line logged, in order, batched; none is lost. The lines logged
//     before a question are delivered before the question is asked, and everything pending is
//     delivered before finished.
//   - finished(stopped): once per job, after the thread has been joined; `stopped` tells whether
//     a stop had been requested. Running() is already false here, so the slot may start a new job.
//
// Results are committed on the user-interface thread, in the finished slot: the job leaves them
// in storage that only the slot reads (the join orders the write before the read):
//
//     // In the window:  CWorker worker_{this};  std::shared_ptr<Result> result_;
//     connect(&worker_, &CWorker::progress, bar, [bar](int pos, int total) { ... });
//     connect(&worker_, &CWorker::logLines, this, &Window::AppendLines);
//     connect(&worker_, &CWorker::finished, this, [this](bool stopped) {
//         if (!stopped) Commit(*result_);   // globals, propagation, Refresh ...
//     });
//     worker_.SetStopButton(startButton);
//     // The start button: a second click while the job runs stops it.
//     if (worker_.Running()) { worker_.RequestStop(); return; }
//     result_ = std::make_shared<Result>();
//     worker_.Start([input = CopyOfInputs(), result = result_](CWorker& w) {
//         for (...) {
//             if (w.StopRequested()) return;
//             w.ReportProgress(i, n);
//         }
//         if (w.Ask(question) != Answer::Yes) return;   // a platform::Message
//         *result = ...;
//     });
//
// Closing. A window cannot close while its worker runs: its closeEvent and reject (a QDialog's
// close button and Escape both end in reject) call StopAndJoin() first, which requests the stop
// and waits for the job to end while the event loop keeps running (without user input), so that
// the job's last reports are delivered and nothing the job waits for is held up. A question
// pending at that moment ends at once with its cancel answer and is never shown. The destructor does the same
// without emitting any signal (the window is already half destroyed then), so a window should
// not rely on it.
//
// Exit. Every CWorker is in a process-wide list; StopAllWorkers() stops and joins them all (the
// frame calls it on its exit path before the windows are destroyed).
//
// Questions of the engines. On the job's thread platform::prompt() asks through the worker, so
// an engine's platform::messageBox behaves like Ask: asked on the interface thread, ended at
// once by a stop.

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Prompt.h"

class QAbstractButton;
class QTimer;

class CWorker : public QObject {
    Q_OBJECT
public:
    // The job: runs on the worker thread and receives its worker.
    using Job = std::function<void(CWorker&)>;

    // Text of the start button while the job runs.
    static constexpr const char* kStopButtonText = "&Interrompi";

    explicit CWorker(QObject* parent = nullptr);
    ~CWorker() override;  // stops and joins a running job, emitting nothing
    CWorker(const CWorker&) = delete;
    CWorker& operator=(const CWorker&) = delete;

    // --- user-interface thread ---

    // Starts the job on a new thread. Refused (false, nothing started) while a job runs, i.e.
    // until its finished has been emitted.
    bool Start(Job job);
    // Requests the stop and waits for the job to end, keeping the event loop running without
    // user input; then joins and emits finished. Returns at once when no job runs.
    void StopAndJoin();
    // While a job runs, `button` reads "&Interrompi"; its own text comes back at the end.
    // Null: no button.
    void SetStopButton(QAbstractButton* button);
    // The exception that escaped the last job (null when it ended normally). The program's
    // engines report failures in their results: an escaped exception is a fault, and the
    // window rethrows or reports it in its finished slot.
    std::exception_ptr Failure() const { return failure_; }

    // --- any thread ---

    // From Start until finished is emitted.
    bool Running() const { return running_.load(); }
    // Asks the job to stop; a question it is waiting for ends at once with its cancel answer.
    void RequestStop();
    bool StopRequested() const;
    // The running job's stop flag, raised by every stop request (the window's, the close's,
    // StopAllWorkers at exit). A job hands it to the engines it runs (a transfer's cancel
    // flag, a reader's stop flag) so that they end at once too. Valid while the job runs.
    const std::atomic<bool>& StopFlag() const { return shared_->stop; }
    // Every stop request from now on also raises `flag`, a stop flag of the window's own that
    // the engines of its jobs look at (null: none). The flag must outlive the worker's jobs.
    void AlsoRaiseOnStop(std::atomic<bool>* flag) { alsoStop_ = flag; }

    // --- the job (worker thread) ---

    // The latest position wins; delivered through progress(pos, total).
    void ReportProgress(int pos, int total);
    // One line, delivered through logLines in order.
    void Log(std::string line);
    // Runs `question` on the user-interface thread (a message box, a modal dialog ...) and
    // waits for its result. Nothing, at once, when a stop is requested before the answer
    // comes; a question not yet shown is then never shown, and an answer given later is
    // dropped. An exception thrown by `question` is rethrown here.
    template <typename T>
    std::optional<T> AskGui(std::function<T()> question);
    // A message box through the installed platform::prompt(). With a stop requested: the
    // answer of a box closed without pressing a button (Cancel, No for a Yes/No box; see
    // escapeAnswer). On the job's thread platform::prompt() itself asks through here, so the
    // questions of the engines a job runs behave the same way.
    platform::Answer Ask(const platform::Message& message);

signals:
    void progress(int pos, int total);
    void logLines(const std::vector<std::string>& lines);
    void finished(bool stopped);

private:
    // State shared with the questions posted to the user-interface thread, which may outlive
    // the worker's wait (a question answered after a stop).
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::atomic<bool> stop{false};  // this job's stop request (set under the mutex)
        bool ended = false;             // the job function has returned
    };

    bool RunOnGui(std::function<void()> call);  // false: stopped before the call ended
    void PostDelivery();                         // worker: makes sure a delivery is on its way
    void OnDeliveryPosted();                     // UI: throttles, then Deliver
    void Deliver();                              // UI: emits the pending progress and lines
    void Reap(unsigned generation);              // UI: joins, delivers, emits finished
    void WaitForJobEnd(unsigned generation);     // UI: events flow until the job has returned

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    unsigned generation_ = 0;
    std::exception_ptr failure_;
    std::exception_ptr jobFailure_;  // written by the job's thread before it ends

    // Pending reports (worker -> user interface).
    std::mutex reportMutex_;
    std::vector<std::string> lines_;
    int pos_ = 0, total_ = 0;
    bool progressDirty_ = false;
    std::atomic<bool> deliveryPosted_{false};
    QTimer* throttle_;
    std::chrono::steady_clock::time_point lastDelivery_{};

    QPointer<QAbstractButton> stopButton_;
    QString buttonText_;
    std::atomic<std::atomic<bool>*> alsoStop_{nullptr};
};

// Stops and joins every worker of the program (user-interface thread). The frame calls it on
// exit before the windows are destroyed.
void StopAllWorkers();
// Whether any worker runs a job.
bool AnyWorkerRunning();

// For tests: `gate` is called on a job's thread each time the job polls StopRequested(),
// reports its progress or logs a line (null: none), so that a test can hold a job at a known
// point, e.g. until a stop is requested (read `StopFlag()` there, not StopRequested()). It
// must be safe to call from several threads at once. JobGateForTesting sets one for its scope.
void SetJobGateForTesting(std::function<void(const CWorker&)> gate);
class JobGateForTesting {
public:
    explicit JobGateForTesting(std::function<void(const CWorker&)> gate) { SetJobGateForTesting(std::move(gate)); }
    ~JobGateForTesting() { SetJobGateForTesting(nullptr); }
    JobGateForTesting(const JobGateForTesting&) = delete;
    JobGateForTesting& operator=(const JobGateForTesting&) = delete;
};

template <typename T>
std::optional<T> CWorker::AskGui(std::function<T()> question) {
    auto answer = std::make_shared<std::optional<T>>();
    if (!RunOnGui([answer, question = std::move(question)] { *answer = question(); })) return std::nullopt;
    return std::move(*answer);
}
