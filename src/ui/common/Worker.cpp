#include "ui/common/Worker.h"

#include "platform/Services.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kDeliveryInterval{50};
// While the user-interface thread waits for a job to end, it handles its events in slices.
constexpr std::chrono::milliseconds kWaitSlice{10};

// The live workers (user-interface thread; the mutex keeps the list sound anyway).
std::mutex g_workersMutex;
std::vector<CWorker*> g_workers;

bool OnGuiThread(const QObject* object) { return QThread::currentThread() == object->thread(); }

// The tests' gate (see SetJobGateForTesting); the flag keeps the jobs' polls cheap without one.
std::atomic<bool> g_gateSet{false};
std::mutex g_gateMutex;
std::shared_ptr<const std::function<void(const CWorker&)>> g_gate;

void PassGate(const CWorker& worker) {
    if (!g_gateSet.load(std::memory_order_acquire) || OnGuiThread(&worker)) return;
    std::shared_ptr<const std::function<void(const CWorker&)>> gate;
    {
        std::lock_guard lock(g_gateMutex);
        gate = g_gate;
    }
    if (gate) (*gate)(worker);
}

// On the job's thread, platform::prompt() asks through the worker.
class JobPrompt : public platform::Prompt {
public:
    explicit JobPrompt(CWorker& worker) : worker_(worker) { platform::setThreadPrompt(this); }
    ~JobPrompt() override { platform::setThreadPrompt(nullptr); }
    JobPrompt(const JobPrompt&) = delete;
    JobPrompt& operator=(const JobPrompt&) = delete;
    platform::Answer ask(const platform::Message& message) override { return worker_.Ask(message); }

private:
    CWorker& worker_;
};

}  // namespace

CWorker::CWorker(QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), throttle_(new QTimer(this)) {
    throttle_->setSingleShot(true);
    connect(throttle_, &QTimer::timeout, this, &CWorker::Deliver);
    std::lock_guard lock(g_workersMutex);
    g_workers.push_back(this);
}

CWorker::~CWorker() {
    {
        std::lock_guard lock(g_workersMutex);
        g_workers.erase(std::remove(g_workers.begin(), g_workers.end(), this), g_workers.end());
    }
    if (!thread_.joinable()) return;
    // The window that owns the worker is being destroyed: nothing may reach its slots.
    blockSignals(true);
    RequestStop();
    WaitForJobEnd(generation_);
    if (thread_.joinable()) thread_.join();  // unless the job's end was handled meanwhile
}

bool CWorker::Start(Job job) {
    if (running_.load() || !job) return false;
    if (thread_.joinable()) thread_.join();  // a job whose end is still on its way
    ++generation_;
    shared_ = std::make_shared<Shared>();
    failure_ = nullptr;
    jobFailure_ = nullptr;
    {
        std::lock_guard lock(reportMutex_);
        lines_.clear();
        progressDirty_ = false;
    }
    running_.store(true);
    if (stopButton_) {
        buttonText_ = stopButton_->text();
        stopButton_->setText(QString::fromUtf8(kStopButtonText));
    }
    const unsigned generation = generation_;
    std::shared_ptr<Shared> shared = shared_;
    thread_ = std::thread([this, generation, shared, job = std::move(job)] {
        try {
            const JobPrompt questions(*this);
            job(*this);
        } catch (...) {
            jobFailure_ = std::current_exception();
        }
        // Posted before `ended` is set: once it is set, the destructor may go on.
        QMetaObject::invokeMethod(this, [this, generation] { Reap(generation); }, Qt::QueuedConnection);
        {
            std::lock_guard lock(shared->mutex);
            shared->ended = true;
        }
        shared->changed.notify_all();
    });
    return true;
}

void CWorker::RequestStop() {
    if (std::atomic<bool>* also = alsoStop_.load()) also->store(true);
    const std::shared_ptr<Shared> shared = shared_;
    {
        std::lock_guard lock(shared->mutex);
        shared->stop = true;
    }
    shared->changed.notify_all();
}

bool CWorker::StopRequested() const {
    PassGate(*this);
    return shared_->stop.load();
}

void CWorker::StopAndJoin() {
    if (!running_.load()) return;
    const unsigned generation = generation_;
    RequestStop();
    WaitForJobEnd(generation);
    // The job's end may have been handled while the events flowed.
    Reap(generation);
}

void CWorker::WaitForJobEnd(unsigned generation) {
    const std::shared_ptr<Shared> shared = shared_;
    while (generation == generation_) {
        {
            std::unique_lock lock(shared->mutex);
            if (shared->changed.wait_for(lock, kWaitSlice, [&] { return shared->ended; })) return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void CWorker::SetStopButton(QAbstractButton* button) {
    if (stopButton_ && running_.load()) stopButton_->setText(buttonText_);
    stopButton_ = button;
    if (stopButton_ && running_.load()) {
        buttonText_ = stopButton_->text();
        stopButton_->setText(QString::fromUtf8(kStopButtonText));
    }
}

void CWorker::Reap(unsigned generation) {
    if (generation != generation_ || !running_.load()) return;
    thread_.join();
    failure_ = jobFailure_;
    throttle_->stop();
    Deliver();
    running_.store(false);
    if (stopButton_) stopButton_->setText(buttonText_);
    emit finished(shared_->stop.load());
}

void CWorker::ReportProgress(int pos, int total) {
    PassGate(*this);
    {
        std::lock_guard lock(reportMutex_);
        pos_ = pos;
        total_ = total;
        progressDirty_ = true;
    }
    PostDelivery();
}

void CWorker::Log(std::string line) {
    PassGate(*this);
    {
        std::lock_guard lock(reportMutex_);
        lines_.push_back(std::move(line));
    }
    PostDelivery();
}

void CWorker::PostDelivery() {
    if (deliveryPosted_.exchange(true)) return;
    QMetaObject::invokeMethod(this, [this] { OnDeliveryPosted(); }, Qt::QueuedConnection);
}

void CWorker::OnDeliveryPosted() {
    const auto since = std::chrono::steady_clock::now() - lastDelivery_;
    if (since >= kDeliveryInterval) {
        Deliver();
        return;
    }
    // Too soon after the last one: the timer delivers what has piled up by then. Until it
    // does, deliveryPosted_ stays set and the job posts nothing more.
    if (!throttle_->isActive())
        throttle_->start(std::chrono::duration_cast<std::chrono::milliseconds>(kDeliveryInterval - since) +
                         std::chrono::milliseconds(1));
}

void CWorker::Deliver() {
    // Cleared first: what the job reports from now on posts a new delivery.
    deliveryPosted_.store(false);
    std::vector<std::string> lines;
    int pos = 0, total = 0;
    bool progressDirty;
    {
        std::lock_guard lock(reportMutex_);
        lines.swap(lines_);
        pos = pos_;
        total = total_;
        progressDirty = progressDirty_;
        progressDirty_ = false;
    }
    lastDelivery_ = std::chrono::steady_clock::now();
    if (progressDirty) emit progress(pos, total);
    if (!lines.empty()) emit logLines(lines);
}

bool CWorker::RunOnGui(std::function<void()> call) {
    if (OnGuiThread(this)) {
        call();
        return true;
    }
    struct Pending {
        bool done = false;
        std::exception_ptr failure;
    };
    if (!QCoreApplication::instance()) return false;
    const std::shared_ptr<Shared> shared = shared_;
    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard lock(shared->mutex);
        if (shared->stop) return false;
    }
    // Runs on the user-interface thread, posted to the application rather than to the worker:
    // the worker (and its window) may be destroyed while a modal question is open, so after
    // `call` only the shared state is touched.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = QPointer<CWorker>(this), shared, pending, call = std::move(call)] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->stop) return;  // the job no longer waits: never show the question
            }
            if (self) self->Deliver();  // what the job logged before asking comes first
            std::exception_ptr failure;
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(shared->mutex);
                pending->done = true;
                pending->failure = failure;
            }
            shared->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return pending->done || shared->stop; });
    if (!pending->done) return false;
    if (pending->failure) std::rethrow_exception(pending->failure);
    return true;
}

platform::Answer CWorker::Ask(const platform::Message& message) {
    return AskGui<platform::Answer>([message] { return platform::prompt().ask(message); })
        .value_or(platform::escapeAnswer(message.buttons));
}

void StopAllWorkers() {
    std::vector<QPointer<CWorker>> workers;
    {
        std::lock_guard lock(g_workersMutex);
        workers.assign(g_workers.begin(), g_workers.end());
    }
    // Every job is asked first, so that they wind down together.
    for (const QPointer<CWorker>& w : workers)
        if (w && w->Running()) w->RequestStop();
    // Handling events while waiting may destroy a window and its worker: hence the QPointers.
    for (const QPointer<CWorker>& w : workers)
        if (w) w->StopAndJoin();
}

bool AnyWorkerRunning() {
    std::lock_guard lock(g_workersMutex);
    return std::any_of(g_workers.begin(), g_workers.end(), [](const CWorker* w) { return w->Running(); });
}

void SetJobGateForTesting(std::function<void(const CWorker&)> gate) {
    std::lock_guard lock(g_gateMutex);
    g_gate = gate ? std::make_shared<const std::function<void(const CWorker&)>>(std::move(gate)) : nullptr;
    g_gateSet.store(g_gate != nullptr, std::memory_order_release);
}
