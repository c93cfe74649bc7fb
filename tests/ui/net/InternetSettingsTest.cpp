// The Internet settings: set in their window (reached from the odds-via-Internet window),
// checked, kept in the program folder and read again at the next start; refused values and a
// damaged file change nothing. Pictures of the odds window with each bookmaker and of the
// settings window go to PRONOVA_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/Screenshot.h"
#include "common/WindowTestHelpers.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "net/EventsFile.h"
#include "net/NetSettingsFile.h"
#include "platform/Services.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "platform/testing/ScriptedPrompt.h"
#include "ui/net/CDialogCaricamentoQuoteInternet.h"
#include "ui/net/CDialogImpostazioniInternet.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

// Checks that the global Internet settings, their window and the settings file stay in step. The
// fixture points PRONOVA_HOME at a folder of its own and scripts the message boxes and file
// dialogs, so no test waits for a user. InSettingsWindow opens the modal window through the odds
// window, runs a test's action in it and makes sure it closes again. The tests then compare the
// globals and the file's text, which change together on an accepted OK and stay as they were after
// a refusal. The last test only goes through the bookmakers of the odds window.
class InternetSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are globals of the process, so values from an earlier test are cleared
        // before anything reads them.
        ResetLeagueDataGlobals();
        ResetInternetSettings();
        folder_ = fs::path(::testing::TempDir()) / ("pnv-ui-settings-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("PRONOVA_HOME", folder_.c_str(), 1);
        caFile_ = folder_ / "autorita.pem";
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before it is used. This single line is enough for the window's OK; no whole certificate
        // is needed.
        std::ofstream(caFile_) << "-----BEGIN CERTIFICATE-----\n";
        platform::setPrompt(&prompt_);
        platform::setFileDialogs(&dialogs_);
    }
    void TearDown() override
    {
        // Cleared along with the folder, since g_httpsCaFile may still name the certificate file
        // that is about to be deleted.
        ResetInternetSettings();
        ResetLeagueDataGlobals();
        fs::remove_all(folder_);
    }
    std::string SettingsFile() const
    {
        // Returns the raw text, so the comparisons cover the file's exact wording and not just the
        // values read from it.
        std::string text;
        ReadWholeFile(folder_ / net::kNetSettingsFileName, text);
        return text;
    }
    // Opens the settings window from the odds window's button and runs `action` in it.
    void InSettingsWindow(const std::function<void(CDialogImpostazioniInternet*)>& action)
    {
        // A new odds window for every call: what the settings window shows comes from the
        // program's state, not from widgets of an earlier call.
        CDialogCaricamentoQuoteInternet window;
        bool ran = false;
        // Has to be registered before the click below, which doesn't return while the modal window
        // is open.
        OnNextModal([&](QWidget* w) {
            auto* d = qobject_cast<CDialogImpostazioniInternet*>(w);
            ASSERT_NE(d, nullptr);
            ran = true;
            action(d);
            // An action that was refused, or that only looked, leaves the window open; cancelling
            // it lets the click below return. After an accepted OK it is already hidden and is
            // left alone.
            if (d->isVisible()) Child<QPushButton>(d, "annulla")->click();
        });
        Child<QPushButton>(&window, "impostazioni")->click();
        // An assertion in the lambda leaves only the lambda, and a button that opened nothing
        // would run no checks at all. This turns both silent cases into a failure.
        EXPECT_TRUE(ran);
    }

    // Declared first and so destroyed last, after the scripted prompt and dialogs that SetUp
    // installed.
    platform::ServicesGuard guard_;
    platform::testing::ScriptedPrompt prompt_;
    platform::testing::ScriptedFileDialogs dialogs_;
    fs::path folder_;
    fs::path caFile_;
};

}  // namespace

TEST_F(InternetSettings, SetInTheirWindowKeptAndReadAtTheNextStart)
{
    const std::optional<QString> shots = ScreenshotFolder();
    InSettingsWindow([&](CDialogImpostazioniInternet* d) {
        // Empty at first: no address set, the system's authorities.
        EXPECT_TRUE(Child<QLineEdit>(d, "makerServer")->text().isEmpty());
        EXPECT_TRUE(Child<QLineEdit>(d, "caFile")->text().isEmpty());
        // The blanks around the address are there to be trimmed: " dati.esempio.it:8080 " is kept
        // as "dati.esempio.it:8080".
        Child<QLineEdit>(d, "makerServer")->setText(QStringLiteral(" dati.esempio.it:8080 "));
        Child<QLineEdit>(d, "snaiServer")->setText(QStringLiteral("http://quote.esempio.it/"));
        // The answer must be waiting before the browse button is clicked, because the file dialog
        // is asked during the click.
        dialogs_.thenChoose(caFile_.string());
        Child<QPushButton>(d, "sfoglia")->click();
        EXPECT_EQ(Child<QLineEdit>(d, "caFile")->text().toStdString(), caFile_.string());
        if (shots) SaveScreenshot(d, *shots, "CDialogImpostazioniInternet");
        Child<QPushButton>(d, "ok")->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(prompt_.count(), 0u);
    EXPECT_EQ(g_makerServerAddress, "dati.esempio.it:8080");
    EXPECT_EQ(g_snaiServerAddress, "http://quote.esempio.it");
    EXPECT_EQ(g_httpsCaFile, caFile_.string());
    // The file must equal the text the program makes from its current globals, which ties the two
    // together without repeating the format here.
    EXPECT_EQ(SettingsFile(), net::NetSettingsText(CurrentNetSettings()));
    EXPECT_FALSE(fs::exists(TemporaryTwin(folder_ / net::kNetSettingsFileName)));

    // The next start reads them back; the window shows them.
    ResetInternetSettings();
    std::string message;
    ASSERT_TRUE(LoadInternetSettings(folder_, message)) << message;
    EXPECT_EQ(g_makerServerAddress, "dati.esempio.it:8080");
    EXPECT_EQ(g_snaiServerAddress, "http://quote.esempio.it");
    EXPECT_EQ(g_httpsCaFile, caFile_.string());
    InSettingsWindow([](CDialogImpostazioniInternet* d) {
        EXPECT_EQ(Child<QLineEdit>(d, "makerServer")->text(), QStringLiteral("dati.esempio.it:8080"));
    });

    // Emptied again: the file says so, and a start without the file has none.
    InSettingsWindow([](CDialogImpostazioniInternet* d) {
        for (const char* name : {"makerServer", "snaiServer", "caFile"}) Child<QLineEdit>(d, name)->clear();
        Child<QPushButton>(d, "ok")->click();
    });
    // Emptying the fields does not delete the file: it is written again with the text of default
    // settings.
    EXPECT_EQ(SettingsFile(), net::NetSettingsText(net::NetSettings{}));
    // A leftover value makes the effect visible. A missing file is no error, and loading must then
    // clear the address and not keep it, unlike a damaged file, which leaves it alone.
    g_makerServerAddress = "resto.it";
    fs::remove(folder_ / net::kNetSettingsFileName);
    ASSERT_TRUE(LoadInternetSettings(folder_, message));
    EXPECT_TRUE(g_makerServerAddress.empty());
}

TEST_F(InternetSettings, RefusedValuesKeepTheWindowOpenAndChangeNothing)
{
    std::string stored;
    // Storing sets both the globals and the file, giving known values that every refusal below has
    // to leave in place.
    ASSERT_TRUE(StoreInternetSettings(net::NetSettings{"prima.it", "snai.it", ""}, stored)) << stored;
    const std::string before = SettingsFile();
    // One attempt: the three field values and the beginning of the message expected for them. Only
    // the beginning is compared, so the rest of the text may vary.
    struct Case {
        const char* maker;
        const char* snai;
        std::string ca;
        const char* message;
    };
    // Each row has exactly one bad value, so the message shows which check refused it; empty
    // fields are allowed. The bad values are a blank, a path, a port above 65535, an https address
    // for the odds server, a relative certificate name, a file that doesn't exist and a folder in
    // place of a file.
    const Case cases[] = {
        {"dati esempio.it", "", "", "L'indirizzo del server dei dati di Pronova non e' valido"},
        {"dati.it/Squadre", "", "", "L'indirizzo del server dei dati di Pronova non e' valido"},
        {"dati.it", "quote.it:70000", "", "L'indirizzo del server delle quote SNAI non e' valido"},
        {"dati.it", "https://quote.it", "", "L'indirizzo del server delle quote SNAI non e' valido"},
        {"dati.it", "", "autorita.pem", "Il nome del file dei certificati non e' valido"},
        {"dati.it", "", "/non/esiste.pem", "Il file dei certificati \"/non/esiste.pem\" non esiste"},
        {"dati.it", "", "/tmp", "Il file dei certificati \"/tmp\" non esiste o non e' un file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears the previous row's message, so the count of 1 below belongs to this row; then one
        // answer is queued for the one message box expected.
        prompt_.clear();
        prompt_.then(Answer::Ok);
        InSettingsWindow([&](CDialogImpostazioniInternet* d) {
            Child<QLineEdit>(d, "makerServer")->setText(QString::fromLatin1(c.maker));
            Child<QLineEdit>(d, "snaiServer")->setText(QString::fromLatin1(c.snai));
            Child<QLineEdit>(d, "caFile")->setText(QString::fromStdString(c.ca));
            Child<QPushButton>(d, "ok")->click();
            EXPECT_TRUE(d->isVisible());  // the user corrects the value or cancels
        });
        ASSERT_EQ(prompt_.count(), 1u);
        EXPECT_EQ(prompt_.last().text.rfind(c.message, 0), 0u) << prompt_.last().text;
        // Several rows carry the valid address "dati.it" beside a bad value. It must not be taken
        // over either: the settings are accepted as a whole or not at all.
        EXPECT_EQ(g_makerServerAddress, "prima.it");
        EXPECT_EQ(g_snaiServerAddress, "snai.it");
        EXPECT_EQ(SettingsFile(), before);
    }
}

TEST_F(InternetSettings, ADamagedFileAtStartChangesNothing)
{
    g_makerServerAddress = "attuale.it";
    // The texts are a repeated key, an unknown key, a control character in a value and a file one
    // byte over the size limit. The first three also hold a well-formed line, which must not be
    // applied on its own.
    for (const std::string& text : {std::string("ServerDati=dati.it\nServerDati=altro.it\n"),
                                    std::string("ServerDati=dati.it\nPorta=80\n"),
                                    std::string("ServerSnai=snai.it\r\nServerDati=a\x01.it\r\n"),
                                    std::string(net::kMaxNetSettingsFileBytes + 1, '#')}) {
        // Opening the stream replaces the text of the previous round, and binary mode writes the
        // line ends exactly as given.
        std::ofstream(folder_ / net::kNetSettingsFileName, std::ios::binary) << text;
        std::string message;
        EXPECT_FALSE(LoadInternetSettings(folder_, message));
        EXPECT_NE(message.find("impostazioni Internet \"Internet.cfg\""), std::string::npos) << message;
        EXPECT_NE(message.find("Le impostazioni non sono state caricate"), std::string::npos) << message;
        EXPECT_EQ(g_makerServerAddress, "attuale.it");
        // In the third text the line for this address comes before the bad one, so an empty value
        // here shows that nothing is stored while the file is still being read.
        EXPECT_TRUE(g_snaiServerAddress.empty());
    }
}

// The odds window with each bookmaker chosen, for looking at it.
TEST_F(InternetSettings, PicturesOfTheOddsWindowWithEachBookmaker)
{
    const std::optional<QString> shots = ScreenshotFolder();
    CDialogCaricamentoQuoteInternet window;
    auto* bookmaker = Child<QComboBox>(&window, "bookmaker");
    // The choice and button checks run for every bookmaker even when no picture folder is set;
    // only the pictures depend on it.
    for (int b = 0; b < net::kBookmakerCount; ++b) {
        bookmaker->setCurrentIndex(b);
        EXPECT_EQ(bookmaker->currentIndex(), b);
        EXPECT_TRUE(Child<QPushButton>(&window, "carica")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(&window, "impostazioni")->isEnabled());
        if (shots)
            SaveScreenshot(&window, *shots,
                           (std::string("CDialogCaricamentoQuoteInternet-") + net::kBookmakerNames[b]).c_str());
    }
    if (shots) {
        // The open list: every bookmaker can be chosen.
        window.show();
        bookmaker->showPopup();
        // Lets the list be laid out and painted before its picture is taken.
        QApplication::processEvents();
        // An open combo box list lives in a window of its own, so that window is captured and not
        // the odds window.
        SaveScreenshot(bookmaker->view()->window(), *shots, "CDialogCaricamentoQuoteInternet-scelta");
        bookmaker->hidePopup();
    }
}
