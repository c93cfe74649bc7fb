// The Qt message box, progress window, file dialogs, browser and sound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <thread>

#include "common/WindowTestHelpers.h"
#include "platform/Services.h"
#include "platform/qt/QtBrowser.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtProgressDialog.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtSound.h"
#include "platform/testing/RecordingBrowser.h"
#include "platform/testing/SilentSound.h"

using namespace platform;

namespace {

// Runs act on the next modal window as soon as it shows.
void onNextModal(std::function<void(QWidget*)> act)
{
    // Must be called before the call that opens the window, since that call does not return until
    // the window is closed.
    OnNextModal(std::move(act));
}

// Compares the whole caption and returns null if no button has it.
QPushButton* buttonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// What a message box showed, copied while it is open so that the checks can run after ask() has
// returned.
struct SeenBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// A window that is not a message box gives an empty SeenBox, so the comparisons that follow fail
// instead of reading through a null pointer.
SeenBox look(QWidget* w)
{
    SeenBox s;
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box)
        return s;
    s.text = box->text();
    s.title = box->windowTitle();
    s.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        s.buttons << b->text();
    // The order of the buttons on screen depends on the platform's style, so they are sorted to
    // compare them as a set.
    s.buttons.sort();
    if (box->defaultButton())
        s.defaultButton = box->defaultButton()->text();
    return s;
}

}  // namespace

// Each box is driven from inside its own modal loop: the handler notes what is shown and then
// presses a key or button, which lets ask() return.
TEST(QtPrompt, ShowsTheMessageAndReturnsTheButtonPressed)
{
    ServicesGuard guard;
    platform::testing::RecordingHelp recordedHelp;
    setHelp(&recordedHelp);
    QtPrompt prompt;

    Message m;
    m.text = "Vuoi salvare le modifiche, prima di uscire da Pronova 2004 ?";
    m.icon = Icon::Question;
    m.buttons = Buttons::YesNoCancel;
    m.helpId = 500;
    SeenBox seen;
    // The click comes last because it closes the box. F1 before it must open the help and leave
    // the box open.
    onNextModal([&](QWidget* w) {
        seen = look(w);
        QTest::keyClick(w, Qt::Key_F1);
        buttonWithText(qobject_cast<QMessageBox*>(w), "No")->click();
    });
    EXPECT_EQ(prompt.ask(m), Answer::No);
    EXPECT_EQ(seen.text, QString::fromStdString(m.text));
    // The message sets no caption, so the title is the default one.
    EXPECT_EQ(seen.title, "Pronova 2004");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    // In sorted order, not in screen order.
    EXPECT_EQ(seen.buttons, (QStringList{"Annulla", "No", "S\u00ec"}));
    // The message names no default button, so the first of the set, Yes, is taken.
    EXPECT_EQ(seen.defaultButton, "S\u00ec");
    // The F1 press reached the help service with the helpId of the message.
    EXPECT_EQ(recordedHelp.shown(), (std::vector<unsigned>{500}));

    // Escape answers Cancel; a Latin-1 text and an empty caption are shown as such.
    Message e;
    e.text = "Errore nell'inizializzazione.\nFile corrotto! M\xFCnchen";
    e.caption = "";
    e.icon = Icon::Exclamation;
    e.buttons = Buttons::OkCancel;
    // The index counts from 0 within the button set: 1 in OkCancel is Cancel.
    e.defaultButton = 1;
    onNextModal([&](QWidget* w) {
        seen = look(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(prompt.ask(e), Answer::Cancel);
    EXPECT_EQ(seen.text, QString::fromUtf8("Errore nell'inizializzazione.\nFile corrotto! M\u00fcnchen"));
    EXPECT_EQ(seen.title, "");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.defaultButton, "Annulla");
}

// Widgets may be used only on the user-interface thread, so ask() called on a worker has to show
// the box there and hand the answer back.
TEST(QtPrompt, WorkerAsksThroughTheUserInterfaceThread)
{
    QtPrompt prompt;
    Message m;
    m.text = "Se non vuoi conservarla premi 'Ignora'";
    m.buttons = Buttons::RetryCancel;
    std::thread::id shownOn;
    onNextModal([&](QWidget* w) {
        shownOn = std::this_thread::get_id();
        buttonWithText(qobject_cast<QMessageBox*>(w), "Riprova")->click();
    });
    // Set after the answer is stored, so the loop below ends only once ask() has returned on the
    // worker.
    std::atomic<bool> done{false};
    Answer answer = Answer::Cancel;
    std::thread worker([&] {
        answer = prompt.ask(m);
        done = true;
    });
    // This thread has to keep handling events while the worker waits. Joining at once would block
    // both, as the box could then never be shown.
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(answer, Answer::Retry);
    // The test body runs on the user-interface thread, so equal ids mean that the box was shown
    // there.
    EXPECT_EQ(shownOn, std::this_thread::get_id());
}

// The work talks only to the Progress object. The dialog copies that state into its widgets,
// either on its timer or when sync() is called.
TEST(QtProgressDialog, StateReachesTheWidgetsAndClosingCancels)
{
    QtProgressDialog dialog;
    Progress& p = dialog.progress();
    p.setCaption("Pronova 2004 - Calcolo");
    p.setText(0, "Calcolo del sistema in corso...");
    p.setText(1, "Colonne: 12");
    p.setRange(0, 1000);
    p.setStep(7);
    // 100 steps of 7 make 700, still inside the range of 1000, so the position does not wrap.
    for (int i = 0; i < 100; ++i)
        p.stepIt();
    p.show();
    // Copies the state at once, so the checks below need not wait for the timer.
    dialog.sync();
    EXPECT_EQ(dialog.windowTitle(), "Pronova 2004 - Calcolo");
    EXPECT_EQ(dialog.findChild<QLabel*>("progressText1")->text(), "Calcolo del sistema in corso...");
    EXPECT_EQ(dialog.findChild<QLabel*>("progressText2")->text(), "Colonne: 12");
    EXPECT_EQ(dialog.findChild<QProgressBar*>("progressBar")->value(), 700);
    EXPECT_EQ(dialog.findChild<QProgressBar*>("progressBar")->maximum(), 1000);
    EXPECT_TRUE(dialog.isVisible());

    // From a worker: only state changes; the window follows on the timer.
    std::thread([&p] { p.setPos(900); }).join();
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");
    // The thread has already been joined, so the position is set and only the widget lags. The
    // long limit is for slow machines: the wait ends as soon as the bar shows 900.
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() == 900; }, 60000));

    EXPECT_FALSE(p.cancelled());
    // Escape does not stop the work. It sets the cancelled flag, which the work has to look at.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(p.cancelled());

    dialog.setStopButtonText("&Interrompi");
    auto* stop = dialog.findChild<QPushButton*>("progressStop");
    // Asked relative to the dialog, so the answer does not depend on whether the dialog itself is
    // still on screen after Escape.
    EXPECT_TRUE(stop->isVisibleTo(&dialog));

    QtProgressFactory factory;
    auto made = factory.create();
    made->setRange(0, 10);
    made->setStep(4);
    made->stepIt();
    made->stepIt();
    made->stepIt();
    // Steps of 4 give 4, 8 and then 12, which is 2 beyond the end at 10.
    EXPECT_EQ(made->pos(), 2);  // past the end the bar starts over
    EXPECT_FALSE(made->cancelled());
}

TEST(QtFileDialogs, FiltersTitleAndChosenFile)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("quote.QUO"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file is enough, as the dialog only needs an existing one to choose.
    f.close();

    QtFileDialogs dialogs;
    FileDialogOptions o;
    o.title = "Quotix 5 - Caricamento Quote";
    // Label and pattern are separated by a bar and the list ends with two.
    o.filter = "File di Quote (*.QUO)|*.QUO||";
    o.defaultExt = "QUO";
    o.fileName = "*.QUO";
    o.directory = dir.path().toStdString();
    QStringList filters;
    QString title;
    // Starts as the opposite of the expected value, so the check also proves that the handler ran.
    bool save = true;
    onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d);
        filters = d->nameFilters();
        title = d->windowTitle();
        save = d->acceptMode() == QFileDialog::AcceptSave;
        d->selectFile(dir.filePath("quote.QUO"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_EQ(dialogs.openFile(o), std::optional<std::string>(dir.filePath("quote.QUO").toStdString()));
    // The lower-case pattern is added to the one given, so files match in either case where file
    // names are case-sensitive.
    EXPECT_EQ(filters, QStringList{"File di Quote (*.QUO *.quo)"});
    EXPECT_EQ(title, "Quotix 5 - Caricamento Quote");
    EXPECT_FALSE(save);

    // Save: the default extension is added to a bare name; cancel gives nothing.
    o.title = "Quotix 5 - Salvataggio Quote";
    o.fileName = dir.filePath("nuove").toStdString();
    onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d);
        save = d->acceptMode() == QFileDialog::AcceptSave;
        QMetaObject::invokeMethod(d, "accept");
    });
    // "nuove" has no extension, so defaultExt turns it into "nuove.QUO".
    EXPECT_EQ(dialogs.saveFile(o), std::optional<std::string>(dir.filePath("nuove.QUO").toStdString()));
    EXPECT_TRUE(save);
    onNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(dialogs.saveFile(o), std::nullopt);
}

// Receives the addresses that would otherwise go to the desktop. QDesktopServices calls the slot
// by name, so the class needs Q_OBJECT and the moc include at the end of the file.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(QtBrowser, LocalFilesAndUrlsReachTheDesktop)
{
    UrlCatcher catcher;
    // Handlers are registered per scheme for the whole process. While they are in place no real
    // browser is started.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    QtBrowser browser;
    EXPECT_TRUE(browser.open("QUOTE-ESPORTATE/StatisticheStrategie-SNAI-1-2-2004.htm"));
    EXPECT_TRUE(browser.open(fileUrl("/opt/pronova/help/index.html", "113")));
    EXPECT_TRUE(browser.open("http://127.0.0.1/x"));
    // Removed before the assertion below, which may leave the test early, so that later tests do
    // not find handlers of this one.
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("http");
    ASSERT_EQ(catcher.urls.size(), 3);
    // A relative path is made absolute from the current folder.
    EXPECT_EQ(catcher.urls[0].toLocalFile(),
              QDir::current().absoluteFilePath("QUOTE-ESPORTATE/StatisticheStrategie-SNAI-1-2-2004.htm"));
    EXPECT_EQ(catcher.urls[1].toLocalFile(), "/opt/pronova/help/index.html");
    // The anchor travels as the fragment of the URL and does not become part of the file path.
    EXPECT_EQ(catcher.urls[1].fragment(), "113");
    EXPECT_EQ(catcher.urls[2].toString(), "http://127.0.0.1/x");
}

// makeSound() must give a QtSound exactly when the machine has an audio output, so the test holds
// both with and without one.
TEST(QtSound, SilentWithoutAudioOutputAndMissingFilesPlayNothing)
{
    std::unique_ptr<Sound> s = makeSound();
    const bool silent = dynamic_cast<QtSound*>(s.get()) == nullptr;
    EXPECT_EQ(silent, QMediaDevices::audioOutputs().isEmpty());
    QtSound qt;
    EXPECT_FALSE(qt.play("non-esiste.wav", PlayMode::Sync));
    EXPECT_FALSE(s->play("non-esiste.wav", PlayMode::Async));
}

// Writes a small WAV file by hand and times its playback, first on the user-interface thread and
// then from a worker.
TEST(QtSound, SynchronousPlayReturnsAtTheEndOfTheSound)
{
    // 0.2 s of silence, 8 kHz mono 16-bit.
    QTemporaryDir dir;
    const QString wav = dir.filePath("uno.wav");
    {
        // The inner block closes the file, so all bytes are on disk before it is played.
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8000 samples a second for 0.2 s are 1600 samples. At two bytes each they take 3200
        // bytes.
        const quint32 samples = 1600, data = samples * 2;
        auto u32 = [&f](quint32 v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&f](quint16 v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF");
        // The RIFF size counts what follows this field: 36 bytes of headers and the 3200 of sound.
        u32(36 + data);
        f.write("WAVEfmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        // Bytes per second: 8000 samples of 2 bytes.
        u32(16000);
        u16(2);
        u16(16);
        f.write("data");
        u32(data);
        f.write(QByteArray(static_cast<int>(data), '\0'));
    }
    QtSound qt;
    QElapsedTimer t;
    t.start();
    const bool played = qt.play(wav.toStdString(), PlayMode::Sync);
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_FALSE(played);  // no device: it fails at once, it does not hang
        EXPECT_LT(t.elapsed(), 1000);
    } else {
        EXPECT_TRUE(played);
        // The sound lasts 200 ms. The lower limit leaves room for timer and device tolerance while
        // still catching a call that returns at once.
        EXPECT_GE(t.elapsed(), 150);
    }
    // From a worker thread, while the user-interface thread runs its loop.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        qt.play(wav.toStdString(), PlayMode::Sync);
        done = true;
    });
    t.restart();
    // The event loop has to run here while the worker is playing. The limit of 20 s keeps a
    // playback that never ends from holding up the test for good.
    while (!done && t.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(done);
    worker.join();
}

#include "QtWidgetsTest.moc"
