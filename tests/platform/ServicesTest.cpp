/*
 * Checks the services that the program reaches through global accessors such as prompt() and
 * appClock(), together with the doubles that replace them in tests. A test installs a double with
 * a setter under a ServicesGuard, calls the code through the accessor and then reads what the
 * double recorded. The scripted prompt and dialogs take queued answers in order and throw when
 * asked something the script does not cover, and the print double throws on calls out of order.
 * The rules for default buttons, stepping, file URLs and WAV headers are tested directly, without
 * a window or a device.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/HelpTopics.h"
#include "platform/Services.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/RecordingBrowser.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "platform/testing/RecordingProgress.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "platform/testing/ScriptedPrompt.h"
#include "platform/testing/SilentSound.h"

using namespace platform;
using namespace platform::testing;

TEST(Prompt, ButtonSetsDefaultsAndEscape)
{
    struct Case {
        Buttons buttons;
        int defaultButton;
        Answer expectedDefault;
        Answer expectedEscape;
    };
    // An index outside the set falls back to the first button: 5 with Ok gives Ok and -1 with
    // YesNoCancel gives Yes. Escape takes Cancel where the set has it, No for YesNo, and Ok when
    // that is the only button.
    const Case cases[] = {
        {Buttons::Ok, 0, Answer::Ok, Answer::Ok},
        {Buttons::Ok, 5, Answer::Ok, Answer::Ok},
        {Buttons::OkCancel, 0, Answer::Ok, Answer::Cancel},
        {Buttons::OkCancel, 1, Answer::Cancel, Answer::Cancel},
        {Buttons::YesNo, 0, Answer::Yes, Answer::No},
        {Buttons::YesNo, 1, Answer::No, Answer::No},
        {Buttons::YesNoCancel, 1, Answer::No, Answer::Cancel},
        {Buttons::YesNoCancel, 2, Answer::Cancel, Answer::Cancel},
        {Buttons::YesNoCancel, -1, Answer::Yes, Answer::Cancel},
        {Buttons::RetryCancel, 0, Answer::Retry, Answer::Cancel},
    };
    for (const Case& c : cases) {
        Message m;
        m.buttons = c.buttons;
        m.defaultButton = c.defaultButton;
        // The button set and index are printed on failure, since all rows share this line.
        EXPECT_EQ(defaultAnswer(m), c.expectedDefault) << static_cast<int>(c.buttons) << "/" << c.defaultButton;
        EXPECT_EQ(escapeAnswer(c.buttons), c.expectedEscape) << static_cast<int>(c.buttons);
    }
}

TEST(ScriptedPrompt, AnswersInOrderAndRecordsEveryMessage)
{
    ServicesGuard guard;
    ScriptedPrompt p;
    // Answers are used up in the order they are queued, one for each message.
    p.then(Answer::No).then(Answer::Yes);
    setPrompt(&p);

    // The shorthand goes through the installed prompt, so it takes the first answer just as a
    // direct ask() would.
    EXPECT_EQ(messageBox("Vuoi salvare le modifiche?", Icon::Question, Buttons::YesNoCancel, 500), Answer::No);
    Message m;
    m.text = "Vuoi uscire da Pronova 2004 ?";
    m.icon = Icon::Question;
    m.buttons = Buttons::YesNo;
    m.helpId = 500;
    EXPECT_EQ(prompt().ask(m), Answer::Yes);

    ASSERT_EQ(p.count(), 2u);
    EXPECT_EQ(p.texts(), (std::vector<std::string>{"Vuoi salvare le modifiche?", "Vuoi uscire da Pronova 2004 ?"}));
    const Message first = p.messages()[0];
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(first.helpId, 500u);
    // Both answers are used up, which is what makes the next message an unexpected one.
    EXPECT_EQ(p.pending(), 0u);

    // Nothing queued: the test fails loudly, naming the message.
    try {
        messageBox("Seleziona un Campionato.");
        FAIL() << "no exception";
    } catch (const UnexpectedPrompt& e) {
        EXPECT_NE(std::string(e.what()).find("Seleziona un Campionato."), std::string::npos);
    }
    // An answer the box does not offer is a script error too.
    p.then(Answer::Yes);
    EXPECT_THROW(messageBox("Prepara la stampante e poi premi 'OK'", Icon::Information, Buttons::OkCancel),
                 UnexpectedPrompt);

    // A default answers messages for which nothing is queued, so they no longer throw.
    p.setDefault(Answer::Ok);
    EXPECT_EQ(messageBox("x"), Answer::Ok);
    // Without a fixed default the prompt can instead answer with the default button of each
    // message: index 1 of YesNo is No.
    p.setDefault(std::nullopt);
    p.answerDefaultButton(true);
    m.defaultButton = 1;
    EXPECT_EQ(prompt().ask(m), Answer::No);
}

TEST(Services, DefaultsAreSafeAndGuardRestores)
{
    // Starts from the built-in services, whatever an earlier test installed.
    resetServices();
    Message m;
    m.buttons = Buttons::YesNoCancel;
    m.defaultButton = 2;
    // The built-in prompt shows nothing and answers with the default button, here index 2, Cancel.
    EXPECT_EQ(prompt().ask(m), Answer::Cancel);
    EXPECT_TRUE(printer().startDoc("x"));
    // Sound, file dialogs and browser report failure or no choice, while the printer above accepts
    // the document.
    EXPECT_FALSE(sound().play("uno.wav", PlayMode::Sync));
    EXPECT_FALSE(fileDialogs().openFile({}).has_value());
    EXPECT_FALSE(browser().open("file:///x.htm"));
    // The transport can be used even though nothing was opened: it reports an error, and reading
    // gives -1 rather than 0.
    auto t = http().open(HttpRequest{});
    EXPECT_NE(t->error(), HttpError::None);
    char buf[4];
    EXPECT_EQ(t->read(buf, sizeof buf), -1);
    auto progress = newProgress();
    ASSERT_TRUE(progress);
    EXPECT_FALSE(progress->cancelled());
    const std::int64_t a = appClock().nowMs();
    // Compared with "not less", as both readings may fall in the same millisecond.
    EXPECT_GE(appClock().nowMs(), a);

    FakeClock fake(1000);
    SilentSound silent;
    {
        ServicesGuard guard;
        setAppClock(&fake);
        setSound(&silent);
        EXPECT_EQ(appClock().nowMs(), 1000);
        {
            // Guards nest. This one remembers the fake clock installed above, not the built-in
            // one.
            ServicesGuard inner;
            setAppClock(nullptr);
            // Setting null takes the fake clock out, and the accessor still returns a usable
            // clock.
            EXPECT_NE(&appClock(), &fake);
        }
        // The end of the inner guard brings back the fake clock. The sound was not touched and
        // stays installed.
        EXPECT_EQ(&appClock(), &fake);
        EXPECT_EQ(&sound(), &silent);
    }
    EXPECT_NE(&appClock(), &fake);
    EXPECT_NE(&sound(), &silent);
}

TEST(Services, InstalledServiceIsSeenFromWorkerThreads)
{
    ServicesGuard guard;
    ScriptedPrompt p;
    // A default serves any number of messages in any order, which suits threads that run in no
    // fixed order.
    p.setDefault(Answer::Ok);
    setPrompt(&p);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([i] {
            for (int k = 0; k < 25; ++k)
                messageBox("riga " + std::to_string(i));
        });
    for (auto& w : workers)
        w.join();
    // 4 threads send 25 messages each. A total of 100 shows that none was lost when they were
    // recorded at the same time.
    EXPECT_EQ(p.count(), 100u);
}

// A document follows a strict order: startDoc, then startPage, texts and endPage for each page,
// then endDoc.
TEST(RecordingPrintDevice, RecordsPagesAndInjectsFailures)
{
    RecordingPrintDevice d;
    ASSERT_TRUE(d.startDoc("Pronova 2004"));
    ASSERT_TRUE(d.startPage());
    d.text(0, 0, "prima");
    d.text(75, 60, "seconda");
    ASSERT_TRUE(d.endPage());
    ASSERT_TRUE(d.startPage());
    d.text(0, 0, "                              (Continua...)");
    ASSERT_TRUE(d.endPage());
    ASSERT_TRUE(d.endDoc());
    const PrintedDoc& doc = d.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004");
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].texts, (std::vector<PrintedText>{{0, 0, "prima"}, {75, 60, "seconda"}}));
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(d.log().front(), "startDoc Pronova 2004");
    // The log counts every call from 0: startDoc, startPage, the first text and then this one.
    EXPECT_EQ(d.log()[3], "text 75 60 seconda");

    // Out of order calls are engine faults.
    EXPECT_THROW(d.text(0, 0, "fuori"), PrintMisuse);
    EXPECT_THROW(d.startPage(), PrintMisuse);
    EXPECT_THROW(d.endDoc(), PrintMisuse);

    d.clear();
    // Failures are counted by kind of call: the second endPage and the second startDoc fail,
    // whatever comes between them.
    d.failAt(PrintCall::EndPage, 2);
    d.failAt(PrintCall::StartDoc, 2);
    ASSERT_TRUE(d.startDoc("a"));
    d.startPage();
    EXPECT_TRUE(d.endPage());
    d.startPage();
    EXPECT_FALSE(d.endPage());
    d.abort();
    EXPECT_TRUE(d.lastDoc().aborted);
    EXPECT_FALSE(d.startDoc("b"));
    // A refused startDoc adds no document, so only the aborted one is listed.
    EXPECT_EQ(d.docs().size(), 1u);
}

TEST(RecordingProgress, StepsWrapAndCancelAfterSteps)
{
    // Landing exactly on the end keeps the end. Going past it wraps: 95 + 10 = 105, which is 5
    // beyond 100. An empty range leaves the position where it is.
    EXPECT_EQ(steppedPos(90, 10, 0, 100), 100);
    EXPECT_EQ(steppedPos(95, 10, 0, 100), 5);
    EXPECT_EQ(steppedPos(5, 1, 5, 5), 5);
    RecordingProgressFactory f;
    // Applies to the next progress that the factory makes, so it has to be set before create().
    f.cancelNextAfterSteps(3);
    {
        auto p = f.create();
        p->setRange(0, 10);
        p->setStep(1);
        p->setText(1, "Colonne: 1");
        // The third step sets the cancelled flag and the loop stops before a fourth, although it
        // allows five.
        for (int i = 0; i < 5 && !p->cancelled(); ++i)
            p->stepIt();
    }
    // The record belongs to the factory and can be read after the progress object itself is gone.
    ASSERT_EQ(f.made().size(), 1u);
    EXPECT_EQ(f.made()[0]->steps(), 3);
    EXPECT_EQ(f.made()[0]->pos(), 3);
    EXPECT_EQ(f.made()[0]->text(1), "Colonne: 1");
}

TEST(Doubles, ClockSoundBrowserHelpDialogs)
{
    FakeClock c(0);
    int hooked = 0;
    // The hook is given the length of each sleep, so a test can act while the code believes it is
    // waiting.
    c.onSleep([&](std::int64_t ms) { hooked += static_cast<int>(ms); });
    c.sleepFor(5000);
    c.sleepFor(1000);
    // Sleeping moves the fake time forward by 5000 and 1000 ms without any real wait.
    EXPECT_EQ(c.nowMs(), 6000);
    EXPECT_EQ(c.sleeps(), (std::vector<std::int64_t>{5000, 1000}));
    EXPECT_EQ(hooked, 6000);

    SilentSound s;
    EXPECT_FALSE(s.play("non-esiste.wav", PlayMode::Sync));
    // The sound is recorded although play() reported failure.
    EXPECT_EQ(s.played(), (std::vector<PlayedSound>{{"non-esiste.wav", PlayMode::Sync}}));

    // The help opens the page and anchor of the id's topic; the start page for 0 and for an id
    // without a topic.
    RecordingBrowser b;
    BrowserHelp h(b, "/opt/pronova/help");
    h.show(113);
    h.show(0);
    h.show(999999);
    // The expected page and anchor are taken from the topic table, so the test still holds if the
    // topic moves to another page.
    const HelpTopic* estimates = FindHelpTopic(113);
    ASSERT_NE(estimates, nullptr);
    EXPECT_EQ(b.opened(),
              (std::vector<std::string>{"file:///opt/pronova/help/" + std::string(estimates->page) + "#" + estimates->anchor,
                                        "file:///opt/pronova/help/index.html", "file:///opt/pronova/help/index.html"}));
    // No browser can be started: a message names the file, of the help or of a document.
    {
        ScriptedPrompt prompt;
        ServicesGuard guard;
        setPrompt(&prompt);
        // The help was given this browser directly, but openDocument() uses the installed one, so
        // it has to be set here as well.
        setBrowser(&b);
        b.setResult(false);
        // One answer for the failed help page and one for the failed document.
        prompt.then(Answer::Ok).then(Answer::Ok);
        h.show(0);
        EXPECT_FALSE(openDocument("/tmp/Statistiche.htm"));
        ASSERT_EQ(prompt.count(), 2u);
        EXPECT_EQ(prompt.messages()[0].text, std::string(kHelpNotOpenedText) + "\n/opt/pronova/help/index.html");
        EXPECT_EQ(prompt.messages()[1].text, std::string(kDocumentNotOpenedText) + "\n/tmp/Statistiche.htm");
        EXPECT_EQ(prompt.last().icon, Icon::Exclamation);
        b.setResult(true);
    }
    // The space becomes %20. The percent sign becomes %25, as it would otherwise be read as the
    // start of an escape.
    EXPECT_EQ(fileUrl("/tmp/a b/Statistiche%.htm"), "file:///tmp/a%20b/Statistiche%25.htm");
    // A relative path is made absolute first, so the URL still has the three slashes of a local
    // file.
    EXPECT_EQ(fileUrl("rel/x.htm").rfind("file:///", 0), 0u);

    ScriptedFileDialogs d;
    d.thenChoose("a.QUO").thenCancel();
    FileDialogOptions o;
    o.title = "Quotix 5 - Salvataggio Quote";
    EXPECT_EQ(d.saveFile(o), std::optional<std::string>("a.QUO"));
    EXPECT_EQ(d.openFile(o), std::nullopt);
    // Both queued answers are used up, so a third dialog throws.
    EXPECT_THROW(d.openFile(o), UnexpectedDialog);
    d.cancelByDefault(true);
    EXPECT_EQ(d.openFile(o), std::nullopt);
    // Four dialogs were asked for, and the one that threw is recorded too.
    ASSERT_EQ(d.asked().size(), 4u);
    EXPECT_TRUE(d.asked()[0].save);
    EXPECT_EQ(d.asked()[1].options.title, "Quotix 5 - Salvataggio Quote");
}

// The duration is the size of the data chunk divided by the bytes per second of the format chunk.
// Whatever prevents that calculation gives -1.
TEST(Sound, WavDurationFromTheHeader)
{
    const std::string dir = ::testing::TempDir();
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    };
    // Puts the lowest byte first, as WAV files need, whatever the byte order of the machine.
    auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    // The lengths are given explicitly because these literals contain zero bytes, where a plain C
    // string would end.
    auto fmt = [&](std::uint32_t byteRate) {
        return "fmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(byteRate) +
               std::string("\x02\x00\x10\x00", 4);
    };
    const std::string riff = "RIFF" + le32(0) + "WAVE";
    struct Case {
        std::string name, bytes;
        long ms;
    };
    // 8000 bytes at 16000 a second last 500 ms, and 32000 last 2000 ms. In odd.wav the chunk of 3
    // bytes is followed by a padding byte, which has to be skipped to find the next chunk; its
    // data chunk is only declared, so the size comes from the header. A byte rate of 0 must not be
    // divided by, and the huge chunk size must not wrap the reading position back into the file.
    const Case cases[] = {
        {"ok.wav", riff + fmt(16000) + "data" + le32(8000) + std::string(8000, '\0'), 500},
        {"odd.wav", riff + "LIST" + le32(3) + "abc" + std::string(1, '\0') + fmt(16000) + "data" + le32(32000), 2000},
        {"nofmt.wav", riff + "data" + le32(100), -1},
        {"zero.wav", riff + fmt(0) + "data" + le32(100), -1},
        {"short.wav", riff + "fmt " + le32(16) + "ab", -1},
        {"notriff.wav", "RIFX" + le32(0) + "WAVE", -1},
        {"empty.wav", "", -1},
        {"huge.wav", riff + "JUNK" + le32(0xFFFFFFF0u), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wavDurationMs(write(c.name, c.bytes)), c.ms) << c.name;
    // A file that cannot be opened gives the same -1 as a bad header.
    EXPECT_EQ(wavDurationMs(dir + "/manca.wav"), -1);
}
