// The worker helper: reports arrive in order on the user-interface thread, questions are asked
// there and end at once on a stop, a window cannot close while its job runs, and exit stops
// every job.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/testing/ScriptedPrompt.h"
#include "ui/common/Worker.h"

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Message;

namespace {

using Clock = std::chrono::steady_clock;
// Bounded waits only keep a broken worker from hanging the test run.
constexpr auto kHang = std::chrono::seconds(20);

// Handles events until `done` holds; false when it never does.
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kHang;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Waits on the calling thread without handling events.
bool SpinUntil(const std::atomic<bool>& flag) {
    const auto deadline = Clock::now() + kHang;
    while (!flag.load()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// What a worker's signals delivered, recorded on the user-interface thread.
struct Received {
    explicit Received(CWorker& worker) {
        QObject::connect(&worker, &CWorker::progress, &worker,
                         [this](int pos, int total) { progress.emplace_back(pos, total); });
        QObject::connect(&worker, &CWorker::logLines, &worker, [this](const std::vector<std::string>& batch) {
            lines.insert(lines.end(), batch.begin(), batch.end());
        });
        QObject::connect(&worker, &CWorker::finished, &worker, [this](bool stopped) { finished.push_back(stopped); });
    }
    std::vector<std::pair<int, int>> progress;
    std::vector<std::string> lines;
    std::vector<bool> finished;
};

// A job that works until it is told to stop (bounded, so that a lost stop fails instead of
// hanging). `started` is raised after its first report.
CWorker::Job UntilStopped(std::shared_ptr<std::atomic<bool>> started = std::make_shared<std::atomic<bool>>()) {
    return [started](CWorker& w) {
        for (int i = 0; i < 20000; ++i) {
            if (w.StopRequested()) return;
            w.ReportProgress(i, 0);
            started->store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        w.Log("never stopped");
    };
}

// A window with a worker: closing it stops and joins the job first.
class WorkerWindow : public QDialog {
public:
    WorkerWindow() {
        startButton = new QPushButton(QStringLiteral("&Calcola"), this);
        worker.SetStopButton(startButton);
    }
    void reject() override {
        worker.StopAndJoin();
        QDialog::reject();
    }
    CWorker worker{this};
    QPushButton* startButton;
};

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setPrompt(&prompt); }
    platform::ServicesGuard guard_;
    platform::testing::ScriptedPrompt prompt;
};

TEST_F(WorkerTest, ReportsAndQuestionsReachTheInterfaceInOrder) {
    constexpr int kLines = 1000;
    constexpr int kSteps = 1000000;
    CWorker worker;
    Received got(worker);
    prompt.then(Answer::Yes).then(Answer::Ok);
    auto linesBeforeQuestion = std::make_shared<std::optional<std::size_t>>();
    ASSERT_TRUE(worker.Start([&got, linesBeforeQuestion](CWorker& w) {
        for (int i = 0; i < kLines; ++i) w.Log("riga " + std::to_string(i));
        for (int p = 0; p <= kSteps; ++p) w.ReportProgress(p, kSteps);
        // Runs on the interface thread: the lines logged so far have arrived.
        *linesBeforeQuestion = w.AskGui<std::size_t>([&got] { return got.lines.size(); });
        const Answer a = w.Ask({"Continuare?", {}, Icon::Question, Buttons::YesNo});
        w.Log(a == Answer::Yes ? "sì" : "no");
        // An engine's message box is asked on the interface thread as well.
        w.Log(platform::messageBox("Dati aggiornati.", Icon::Information) == Answer::Ok ? "ok" : "?");
        w.Log("fine");
    }));
    EXPECT_TRUE(worker.Running());
    ASSERT_TRUE(WaitFor([&] { return !got.finished.empty(); }));

    EXPECT_EQ(got.finished, std::vector<bool>{false});
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(worker.Failure());
    std::vector<std::string> expected;
    for (int i = 0; i < kLines; ++i) expected.push_back("riga " + std::to_string(i));
    expected.push_back("sì");
    expected.push_back("ok");
    expected.push_back("fine");
    EXPECT_EQ(got.lines, expected);
    EXPECT_EQ(*linesBeforeQuestion, std::optional<std::size_t>(kLines));
    EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"Continuare?", "Dati aggiornati."}));
    // Coalesced: a handful of deliveries, rising, the last one the final position.
    ASSERT_FALSE(got.progress.empty());
    EXPECT_LT(got.progress.size(), static_cast<std::size_t>(kSteps / 100));
    EXPECT_EQ(got.progress.back(), std::make_pair(kSteps, kSteps));
    for (std::size_t i = 1; i < got.progress.size(); ++i) EXPECT_LT(got.progress[i - 1].first, got.progress[i].first);
}

TEST_F(WorkerTest, AStopRequestEndsTheJob) {
    CWorker worker;
    Received got(worker);
    auto started = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(worker.Start(UntilStopped(started)));
    ASSERT_TRUE(WaitFor([&] { return started->load(); }));
    worker.RequestStop();
    EXPECT_TRUE(worker.StopRequested());
    ASSERT_TRUE(WaitFor([&] { return !got.finished.empty(); }));
    EXPECT_EQ(got.finished, std::vector<bool>{true});
    EXPECT_TRUE(got.lines.empty());
}

TEST_F(WorkerTest, StartingTwiceIsRefusedWhileTheJobRuns) {
    WorkerWindow window;
    Received got(window.worker);
    auto secondRan = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(window.worker.Start(UntilStopped()));
    EXPECT_FALSE(window.worker.Start([secondRan](CWorker&) { secondRan->store(true); }));
    EXPECT_EQ(window.startButton->text(), QStringLiteral("&Interrompi"));

    window.worker.StopAndJoin();
    EXPECT_FALSE(window.worker.Running());
    EXPECT_EQ(got.finished, std::vector<bool>{true});
    EXPECT_EQ(window.startButton->text(), QStringLiteral("&Calcola"));

    // Once it has ended, the worker takes a new job, whose stop flag starts clear.
    ASSERT_TRUE(window.worker.Start([](CWorker& w) { w.Log(w.StopRequested() ? "fermato" : "avviato"); }));
    ASSERT_TRUE(WaitFor([&] { return got.finished.size() == 2; }));
    EXPECT_EQ(got.finished[1], false);
    EXPECT_EQ(got.lines, std::vector<std::string>{"avviato"});
    EXPECT_FALSE(secondRan->load());
}

TEST_F(WorkerTest, ClosingTheWindowStopsAndJoinsTheJob) {
    WorkerWindow window;
    window.show();
    Received got(window.worker);
    auto started = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(window.worker.Start(UntilStopped(started)));
    ASSERT_TRUE(WaitFor([&] { return started->load(); }));
    window.close();
    // The close returns once the job has ended and finished has been delivered.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.worker.Running());
    EXPECT_EQ(got.finished, std::vector<bool>{true});
    EXPECT_TRUE(got.lines.empty());
}

// A question the job waits for when the window closes ends at once, with the answer of a box
// closed without pressing a button, and is never shown.
TEST_F(WorkerTest, ClosingWhileTheJobWaitsForAnAnswer) {
    const struct {
        Buttons buttons;
        Answer cancel;
    } cases[] = {
        {Buttons::Ok, Answer::Ok},
        {Buttons::OkCancel, Answer::Cancel},
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::RetryCancel, Answer::Cancel},
    };
    prompt.setDefault(Answer::Yes);  // would be a wrong answer for most sets: must not be asked
    for (const auto& c : cases) {
        for (const bool byEngine : {false, true}) {
            SCOPED_TRACE(static_cast<int>(c.buttons));
            SCOPED_TRACE(byEngine ? "asked by an engine" : "asked by the job");
            WorkerWindow window;
            window.show();
            Received got(window.worker);
            auto asking = std::make_shared<std::atomic<bool>>(false);
            auto answer = std::make_shared<std::optional<Answer>>();
            ASSERT_TRUE(window.worker.Start([asking, answer, buttons = c.buttons, byEngine](CWorker& w) {
                asking->store(true);
                *answer = byEngine ? platform::messageBox("Sovrascrivere?", Icon::Question, buttons)
                                   : w.Ask({"Sovrascrivere?", {}, Icon::Question, buttons});
            }));
            // No event is handled before the close: the question has not reached the interface.
            ASSERT_TRUE(SpinUntil(*asking));
            window.close();
            EXPECT_FALSE(window.worker.Running());
            EXPECT_EQ(got.finished, std::vector<bool>{true});
            EXPECT_EQ(*answer, std::optional<Answer>(c.cancel));
            QCoreApplication::processEvents();
            EXPECT_EQ(prompt.count(), 0u);
        }
    }
}

// The window goes away while its job's question is open on the screen: the job gives up the
// question at once and ends, and the answer given afterwards goes nowhere.
TEST_F(WorkerTest, TheWindowGoesAwayWhileAQuestionIsOpen) {
    enum class Way { Close, Destroy };
    for (const Way way : {Way::Close, Way::Destroy}) {
        SCOPED_TRACE(way == Way::Close ? "close" : "destroy");
        QPointer<WorkerWindow> window = new WorkerWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        auto got = std::make_shared<Received>(window->worker);
        auto jobAnswer = std::make_shared<std::optional<std::optional<int>>>();
        bool questionOpened = false;
        std::vector<bool> finishedSeenInQuestion;
        ASSERT_TRUE(window->worker.Start([&, jobAnswer, way](CWorker& w) {
            // The question: runs on the interface thread, like a modal dialog whose loop lets
            // the window close or be destroyed meanwhile.
            *jobAnswer = w.AskGui<int>([&, way] {
                questionOpened = true;
                if (way == Way::Close)
                    window->close();
                else
                    delete window.data();
                finishedSeenInQuestion = got->finished;
                return 42;
            });
        }));
        ASSERT_TRUE(WaitFor([&] { return questionOpened; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        ASSERT_TRUE(jobAnswer->has_value());  // the job got back from its question
        EXPECT_EQ(**jobAnswer, std::nullopt);
        // Closed: finished arrives during the close. Destroyed: nothing reaches the window.
        EXPECT_EQ(finishedSeenInQuestion, way == Way::Close ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(WorkerTest, StopAllWorkersStopsAndJoinsEveryJob) {
    WorkerWindow busy1, busy2, asking, idle;
    Received got1(busy1.worker), got2(busy2.worker), gotAsking(asking.worker), gotIdle(idle.worker);
    auto answer = std::make_shared<std::optional<Answer>>();
    auto asked = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(busy1.worker.Start(UntilStopped()));
    ASSERT_TRUE(busy2.worker.Start(UntilStopped()));
    ASSERT_TRUE(asking.worker.Start([answer, asked](CWorker& w) {
        asked->store(true);
        *answer = w.Ask({"Continuare?", {}, Icon::Question, Buttons::YesNo});
    }));
    ASSERT_TRUE(SpinUntil(*asked));
    EXPECT_TRUE(AnyWorkerRunning());

    StopAllWorkers();
    EXPECT_FALSE(AnyWorkerRunning());
    for (Received* got : {&got1, &got2, &gotAsking}) {
        EXPECT_EQ(got->finished, std::vector<bool>{true});
        EXPECT_TRUE(got->lines.empty());
    }
    EXPECT_TRUE(gotIdle.finished.empty());
    EXPECT_EQ(*answer, std::optional<Answer>(Answer::No));
    EXPECT_EQ(prompt.count(), 0u);
}

// A job's engines stop on the worker's own flag, or on a flag of the window's own that every
// stop raises: the program's exit reaches both, not only the worker's StopRequested.
TEST_F(WorkerTest, TheExitRaisesTheFlagsTheEnginesLookAt) {
    WorkerWindow own, linked;
    std::atomic<bool> windowFlag{false};
    linked.worker.AlsoRaiseOnStop(&windowFlag);
    // The engines see only their flag, as a transfer's cancel flag.
    const auto engine = [](const std::atomic<bool>* flag, std::shared_ptr<std::atomic<bool>> started) {
        started->store(true);
        for (int i = 0; i < 20000 && !flag->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto started1 = std::make_shared<std::atomic<bool>>(false), started2 = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(own.worker.Start([engine, started1](CWorker& w) { engine(&w.StopFlag(), started1); }));
    ASSERT_TRUE(linked.worker.Start([engine, started2, &windowFlag](CWorker&) { engine(&windowFlag, started2); }));
    ASSERT_TRUE(SpinUntil(*started1));
    ASSERT_TRUE(SpinUntil(*started2));
    const auto t0 = std::chrono::steady_clock::now();
    StopAllWorkers();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_FALSE(AnyWorkerRunning());
    EXPECT_TRUE(windowFlag.load());
}

TEST_F(WorkerTest, AnExceptionEscapingTheJobIsKeptForTheWindow) {
    CWorker worker;
    Received got(worker);
    // No answer scripted: the prompt throws on the interface thread, the job gets the throw.
    ASSERT_TRUE(worker.Start([](CWorker& w) { w.Ask({"Continuare?", {}, Icon::Question, Buttons::YesNo}); }));
    ASSERT_TRUE(WaitFor([&] { return !got.finished.empty(); }));
    EXPECT_EQ(got.finished, std::vector<bool>{false});
    ASSERT_TRUE(worker.Failure());
    EXPECT_THROW(std::rethrow_exception(worker.Failure()), platform::testing::UnexpectedPrompt);

    ASSERT_TRUE(worker.Start([](CWorker&) {}));
    ASSERT_TRUE(WaitFor([&] { return got.finished.size() == 2; }));
    EXPECT_FALSE(worker.Failure());
}

}  // namespace
