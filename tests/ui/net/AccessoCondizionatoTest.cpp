// The conditional-access window: "&Accetto" only with both texts, what each button leaves
// behind, the prompt a download's worker asks through, and a picture of the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>

#include "common/Screenshot.h"
#include "ui/common/Worker.h"
#include "ui/net/CDialogAccessoCondizionato.h"

namespace {

// Finds a child widget by its object name, so the names in the window are part of what these tests
// depend on. EXPECT_NE records a wrong name and carries on, because the ASSERT form cannot be used
// in a function that returns a value.
template <class T>
T* Child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

}  // namespace

TEST(AccessoCondizionato, AcceptNeedsBothTexts)
{
    CDialogAccessoCondizionato d;
    auto* login = Child<QLineEdit>(d, "editLogin");
    auto* password = Child<QLineEdit>(d, "editPassword");
    auto* accept = Child<QPushButton>(d, "buttonAccetto");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    struct Step {
        const char* login;
        const char* password;
        bool enabled;
    };
    // The steps share one window, so each starts from the texts of the step before. The last one
    // goes from both texts filled to an empty password, which shows that the button is also
    // switched off again.
    for (const Step& s : {Step{"", "", false}, Step{"m", "", false}, Step{"", "p", false}, Step{"m", "p", true},
                          Step{"mario", "", false}}) {
        login->setText(QString::fromUtf8(s.login));
        password->setText(QString::fromUtf8(s.password));
        EXPECT_EQ(accept->isEnabled(), s.enabled) << s.login << "/" << s.password;
    }
}

TEST(AccessoCondizionato, AcceptHandsOverTheTextsAndKeepsNone)
{
    CDialogAccessoCondizionato d;
    auto* login = Child<QLineEdit>(d, "editLogin");
    auto* password = Child<QLineEdit>(d, "editPassword");
    login->setText(QStringLiteral("mario"));
    password->setText(QString::fromUtf8("pàss"));
    QTest::mouseClick(Child<QPushButton>(d, "buttonAccetto"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(login->text().isEmpty());
    EXPECT_TRUE(password->text().isEmpty());
    net::GlobetCredentials c;
    d.TakeCredentials(c);
    EXPECT_EQ(c.login.View(), "mario");
    // The a with grave accent is U+00E0, two bytes C3 A0 in UTF-8. A Latin-1 conversion would give
    // the single byte E0 and fail here.
    EXPECT_EQ(c.password.View(), "p\xc3\xa0ss");
    // Taken once only.
    net::GlobetCredentials again;
    // A fresh object is filled, so empty texts can only mean that the window had nothing left to
    // give.
    d.TakeCredentials(again);
    EXPECT_TRUE(again.login.Empty());
    EXPECT_TRUE(again.password.Empty());
}

TEST(AccessoCondizionato, DeclineLeavesNothing)
{
    CDialogAccessoCondizionato d;
    Child<QLineEdit>(d, "editLogin")->setText(QStringLiteral("mario"));
    Child<QLineEdit>(d, "editPassword")->setText(QStringLiteral("segreta"));
    QTest::mouseClick(Child<QPushButton>(d, "buttonNonAccetto"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Rejected is also the result of a dialog that nobody has closed, so the emptied field is what
    // shows that the click was handled.
    EXPECT_TRUE(Child<QLineEdit>(d, "editPassword")->text().isEmpty());
    net::GlobetCredentials c;
    d.TakeCredentials(c);
    EXPECT_TRUE(c.login.Empty());
    EXPECT_TRUE(c.password.Empty());
}

TEST(AccessoCondizionato, PromptOfAWorker)
{
    struct Case {
        bool accept;
        bool given;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        // Answer the window as soon as it shows.
        QTimer timer;
        // The timer repeats because the window appears at an unknown moment after the worker
        // starts; ticks before that find nothing and do no harm.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<CDialogAccessoCondizionato*>(w);
                if (d == nullptr || !d->isVisible()) continue;
                if (c.accept) {
                    d->findChild<QLineEdit*>(QStringLiteral("editLogin"))->setText(QStringLiteral("mario"));
                    d->findChild<QLineEdit*>(QStringLiteral("editPassword"))->setText(QStringLiteral("segreta"));
                    d->findChild<QPushButton*>(QStringLiteral("buttonAccetto"))->click();
                } else {
                    d->findChild<QPushButton*>(QStringLiteral("buttonNonAccetto"))->click();
                }
            }
        });
        timer.start();
        CWorker worker;
        // -1 means that the prompt has not returned, so a worker that ends without asking matches
        // neither expected value.
        std::atomic<int> result{-1};
        std::string login;
        worker.Start([&](CWorker& w) {
            net::GlobetCredentials cr;
            result = GlobetAccessPromptFor(w)(cr) ? 1 : 0;
            // The text is copied because cr ends with this lambda. The test reads the string only
            // once the worker has stopped running.
            login = std::string(cr.login.View());
        });
        // Waiting must keep processing events: the timer that answers the window fires from this
        // thread's event loop, so a plain blocking wait would leave the prompt unanswered.
        ASSERT_TRUE(QTest::qWaitFor([&worker] { return !worker.Running(); }, 60000));
        EXPECT_EQ(result.load(), c.given ? 1 : 0);
        EXPECT_EQ(login, c.given ? "mario" : "");
    }
}

TEST(AccessoCondizionato, Picture)
{
    CDialogAccessoCondizionato d;
    d.show();
    // The picture is taken only after the window is really on screen, so its layout has its final
    // size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QImage image = d.grab().toImage();
    EXPECT_GT(image.width(), image.height());
    if (const std::optional<QString> shots = ScreenshotFolder()) SaveScreenshot(&d, *shots, "CDialogAccessoCondizionato");
}
