// The modal-window watchers of the window tests: a watcher answers only a window of its own
// test, however the tests are ordered.
#include <gtest/gtest.h>

#include <QDialog>

#include <memory>

#include "common/WindowTestHelpers.h"

namespace {

// A watcher whose window did not open is dropped with its test: a window that opens later is
// not answered by it. The later window is closed by a watcher of its own after three of its
// polls, time for a watcher still alive (polling as often, and started earlier) to answer it.
TEST(ModalWatchers, AreDroppedAtTheEndOfTheirTest) {
    auto answeredByOld = std::make_shared<bool>(false);
    OnModal("later", [answeredByOld](QWidget* w) {
        *answeredByOld = true;
        static_cast<QDialog*>(w)->reject();
    });
    window_test_detail::DropTestWatchers();  // as when the test ends

    int polls = 0;
    const ModalWatch& closer = window_test_detail::Watch(
        [&polls](QWidget* w) { return w->objectName() == QStringLiteral("later") && ++polls == 3; },
        [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    QDialog later;
    later.setObjectName(QStringLiteral("later"));
    later.exec();
    EXPECT_TRUE(closer.Opened());
    EXPECT_FALSE(*answeredByOld);
}

// Opened() tells whether the watcher's window opened, so a test can assert that one did not.
TEST(ModalWatchers, TellWhetherTheirWindowOpened) {
    const ModalWatch& other = OnModal("other", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    const ModalWatch& shown = OnModal("shown", [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    QDialog d;
    d.setObjectName(QStringLiteral("shown"));
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_TRUE(shown.Opened());
    EXPECT_FALSE(other.Opened());
}

}  // namespace
