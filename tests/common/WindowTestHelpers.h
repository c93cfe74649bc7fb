#pragma once
// Helpers of the window tests on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Answers the next modal window that `matches` (from the event loop): `action` runs on it once.
// A watcher belongs to the test that made it: it is dropped when that test ends, whether its
// window opened or not, so that it can never answer a window of a later test. A test that
// expects a window not to open asserts it with Opened().
class ModalWatch {
public:
    ModalWatch(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action)
        : matches_(std::move(matches)), action_(std::move(action)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // Whether its window opened (and was answered).
    bool Opened() const { return opened_; }

private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !matches_(w)) return;
        timer_.stop();
        opened_ = true;
        action_(w);
    }

    std::function<bool(QWidget*)> matches_;
    std::function<void(QWidget*)> action_;
    QTimer timer_;
    bool opened_ = false;
};

namespace window_test_detail {

// The watchers of the running test, dropped when it ends.
inline std::vector<std::unique_ptr<ModalWatch>>& TestWatchers() {
    static std::vector<std::unique_ptr<ModalWatch>> watchers;
    return watchers;
}

// What the end of a test does to its watchers.
inline void DropTestWatchers() { TestWatchers().clear(); }

class DropWatchersAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { DropTestWatchers(); }
};

inline ModalWatch& Watch(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action) {
    static const bool installed = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new DropWatchersAtTestEnd);
        return true;
    }();
    (void)installed;
    auto& watchers = TestWatchers();
    watchers.push_back(std::make_unique<ModalWatch>(std::move(matches), std::move(action)));
    return *watchers.back();
}

}  // namespace window_test_detail

// Runs `action` on the next modal window whose object name is `objectName`.
inline ModalWatch& OnModal(const char* objectName, std::function<void(QWidget*)> action) {
    const QString name = QString::fromLatin1(objectName);
    return window_test_detail::Watch([name](QWidget* w) { return w->objectName() == name; }, std::move(action));
}

// Runs `action` on the next modal window that opens, whatever it is.
inline ModalWatch& OnNextModal(std::function<void(QWidget*)> action) {
    return window_test_detail::Watch([](QWidget*) { return true; }, std::move(action));
}

// Runs `action` on the next modal window of class T (visible, and whose title contains `title`).
template <typename T>
ModalWatch& OnModalOf(std::function<void(T*)> action, const QString& title = {}) {
    return window_test_detail::Watch(
        [title](QWidget* w) {
            auto* t = qobject_cast<T*>(w);
            return t && t->isVisible() && t->windowTitle().contains(title);
        },
        [action](QWidget* w) { action(static_cast<T*>(w)); });
}

// Handles events until `done` holds; false when it does not within `ms` milliseconds (the bound
// only keeps a broken worker from hanging the test run).
inline bool WaitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Finds a child by object name, failing the test when it is missing.
template <typename T>
T* Child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
