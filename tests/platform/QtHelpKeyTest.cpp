// The F1 key of the program's windows: the topic of the window or sheet page with the focus,
// ahead of any application shortcut on the same key; windows that pick their topic themselves
// and windows without a topic are left alone.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <string>

#include "platform/Services.h"
#include "platform/qt/QtHelpKey.h"
#include "platform/testing/RecordingBrowser.h"

using namespace platform;

namespace {

// Topics by Qt class: a dialog, a sheet page (QFrame) and a window that picks its own topic.
const std::map<std::string, HelpTopic> kTopics = {
    {"QDialog", {1, "QDialog", "a.html", "dialogo"}},
    {"QFrame", {2, "QFrame", "a.html", "pagina"}},
    {"QMainWindow", {3, "QMainWindow", "a.html", "finestra", true}},
};

const HelpTopic* Lookup(std::string_view cls)
{
    const auto it = kTopics.find(std::string(cls));
    return it == kTopics.end() ? nullptr : &it->second;
}

// Counts the F1 key presses that reach a widget.
struct KeyCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) ++presses;
        return false;
    }
};

}  // namespace

TEST(QtHelpKey, OpensTheTopicOfTheWindowOrPageWithTheFocus)
{
    ServicesGuard guard;
    platform::testing::RecordingHelp recorded;
    setHelp(&recorded);
    QtHelpKey key(Lookup);

    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    auto* page = new QFrame;
    auto* pageField = new QLineEdit(page);
    auto* plain = new QWidget;
    tabs->addTab(page, "pagina");
    tabs->addTab(plain, "altra");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(tabs);
    dialog.show();

    // An application shortcut on F1 (the main window's help command) does not take the key
    // from a window with a topic.
    QWidget other;
    int shortcutFired = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F1), &other, [&] { ++shortcutFired; }, Qt::ApplicationShortcut);
    other.show();

    QTest::keyClick(field, Qt::Key_F1);                   // the dialog's own control
    QTest::keyClick(pageField, Qt::Key_F1);               // a control of the page in front
    QTest::keyClick(tabs->tabBar(), Qt::Key_F1);          // the tab of that page
    tabs->setCurrentIndex(1);
    QTest::keyClick(tabs->tabBar(), Qt::Key_F1);          // a page without topic: the dialog's
    QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);  // Shift+F1 is not help
    EXPECT_EQ(recorded.shown(), (std::vector<unsigned>{1, 2, 2, 1}));
    EXPECT_EQ(shortcutFired, 0);
    EXPECT_EQ(key.TopicAt(pageField)->id, 2u);
    EXPECT_EQ(key.TopicAt(&other), nullptr);

    // A window without a topic keeps the application's F1.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_EQ(shortcutFired, 1);
    EXPECT_EQ(recorded.shown().size(), 4u);

    // A window that picks its topic from its mode gets the key itself.
    QMainWindow chooser;
    auto* chooserField = new QLineEdit(&chooser);
    chooser.setCentralWidget(chooserField);
    KeyCounter counter;
    chooser.installEventFilter(&counter);
    chooserField->installEventFilter(&counter);
    chooser.show();
    QTest::keyClick(chooserField, Qt::Key_F1);
    EXPECT_EQ(recorded.shown().size(), 4u);
    EXPECT_GE(counter.presses, 1);
}
