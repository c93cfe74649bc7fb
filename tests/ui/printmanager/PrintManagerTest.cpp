// The print manager: which items it offers, and the order of its questions and printouts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "analysis/Globals.h"
#include "common/Screenshot.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "platform/Services.h"
#include "platform/testing/RecordingPrintDevice.h"
#include "platform/testing/ScriptedPrompt.h"
#include "pools/Globals.h"
#include "ui/printmanager/CDialogGestoreStampe.h"

namespace {

using platform::Answer;

class PrintManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLeagueDataGlobals();
        ResetAnalysisGlobals();
        ResetPoolsGlobals();
        ResetBettingGlobals();
        platform::setPrompt(&prompt);
        platform::setPrinter(&printer);
        ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, 0, g_leagueConfigs[0], g_matchLists[0]), 0);
    }
    void TearDown() override {
        ResetLeagueDataGlobals();
        ResetAnalysisGlobals();
        ResetPoolsGlobals();
        ResetBettingGlobals();
    }
    template <typename T>
    static T* Child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    platform::testing::ScriptedPrompt prompt;
    platform::testing::RecordingPrintDevice printer;
    platform::ServicesGuard guard_;
};

TEST_F(PrintManagerTest, OffersOnlyWhatThereIsToPrint) {
    ASSERT_EQ(g_poolsSystemCleared, 1);
    {
        CDialogGestoreStampe w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pronova 2004 - Gestore Stampe"));
        for (const char* pools : {"check1515", "check1521", "check1516", "check1517", "check1519"}) {
            EXPECT_FALSE(Child<QCheckBox>(&w, pools)->isEnabled()) << pools;
        }
        EXPECT_TRUE(Child<QCheckBox>(&w, "check1620")->isEnabled());
        EXPECT_FALSE(Child<QComboBox>(&w, "list1621")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&w, "button1518")->isEnabled());
        w.adjustSize();
        if (auto dir = ScreenshotFolder()) SaveScreenshot(&w, *dir, "gestore_stampe");
    }
    struct Case {
        int type;
        const char* caption;
    };
    const Case cases[] = {
        {7, "Classifica Segni '2' con minore probabilità del segno '1'"},
        {3, "Classifica Segni '1' con maggiore quota"},
        {13, "Classifica Double Chance ( 1X - 12 - X2 ) con maggiore quota"},
        {-1, "Classifica Double Chance ( 1X - 12 - X2 ) con maggiore quota"},
    };
    g_scommessaMgr.AddEvent(0, "A", "B", 2.0f, 3.0f, 4.0f, 0, 0, 0, 0.5f, 0.3f, 0.2f);
    for (const Case& c : cases) {
        g_scommessaMgr.predictionType = c.type;
        CDialogGestoreStampe w;
        auto* bets = Child<QCheckBox>(&w, "check1519");
        EXPECT_TRUE(bets->isEnabled());
        EXPECT_EQ(bets->text(), QString::fromUtf8(c.caption));
    }
}

TEST_F(PrintManagerTest, TickingTogglesStampaAndTheLeagueLists) {
    CDialogGestoreStampe w;
    auto* box = Child<QCheckBox>(&w, "check1620");
    auto* list = Child<QComboBox>(&w, "list1621");
    auto* stampa = Child<QPushButton>(&w, "button1518");
    box->click();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(stampa->isEnabled());
    box->click();
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(stampa->isEnabled());
}

// Items in their fixed order, each after its question; a Cancel skips that item only.
TEST_F(PrintManagerTest, PrintsTheTickedItemsInOrderAskingBeforeEach) {
    g_scommessaMgr.AddEvent(0, "A", "B", 2.0f, 3.0f, 4.0f, 0, 0, 0, 0.5f, 0.3f, 0.2f);
    CDialogGestoreStampe w;
    Child<QCheckBox>(&w, "check1519")->click();
    Child<QCheckBox>(&w, "check1622")->click();
    Child<QCheckBox>(&w, "check1620")->click();
    prompt.then(Answer::Cancel).then(Answer::Ok).then(Answer::Ok);
    Child<QPushButton>(&w, "button1518")->click();
    const std::vector<std::string> asked = prompt.texts();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "Serie A. Prepara la stampante per l'Analisi Corrente e poi premi 'OK'");
    EXPECT_EQ(asked[1], "Serie A. Prepara la stampante per l'Archivio Analisi e poi premi 'OK'");
    EXPECT_EQ(asked[2], "Prepara la stampante per le Scommesse e poi premi 'OK'");
    ASSERT_EQ(printer.docs().size(), 2u);
    EXPECT_EQ(printer.docs()[0].name, "Pronova 2004 - Stampa Archivio");
    EXPECT_EQ(printer.docs()[1].name, "Pronova 2004 - Stampa Scommesse Sportive");

    // Everything again with OK: the current analysis comes first.
    prompt.clear();
    printer.clear();
    prompt.then(Answer::Ok).then(Answer::Ok).then(Answer::Ok);
    Child<QPushButton>(&w, "button1518")->click();
    ASSERT_EQ(printer.docs().size(), 3u);
    EXPECT_NE(printer.docs()[0].name.find("Stampa Analisi Corrente"), std::string::npos);
}

TEST_F(PrintManagerTest, ATickedAnalysisWithoutALeagueStopsThePrinting) {
    g_scommessaMgr.AddEvent(0, "A", "B", 2.0f, 3.0f, 4.0f, 0, 0, 0, 0.5f, 0.3f, 0.2f);
    CDialogGestoreStampe w;
    Child<QCheckBox>(&w, "check1620")->click();
    Child<QComboBox>(&w, "list1621")->setCurrentIndex(-1);
    Child<QCheckBox>(&w, "check1519")->click();
    prompt.then(Answer::Ok);
    Child<QPushButton>(&w, "button1518")->click();
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Seleziona un Campionato."});
    EXPECT_TRUE(printer.docs().empty());
}

}  // namespace

#include "pools/Schedina.h"

namespace {

TEST_F(PrintManagerTest, APoolsSystemWithoutReductionOffersTheIntegralItemsOnly) {
    for (int m = 0; m < 14; ++m) {
        g_currentCoupon.SetLeagueMatch(m, 0, "C", "O", 0.5f, 0.3f, 0.2f);
        g_currentCoupon.SetUserPrediction(m, "1");
    }
    g_poolsSystemCleared = 0;
    std::int32_t integral = 0, reduced = 0;
    g_currentCoupon.GetSystemSizes(integral, reduced, g_currentConditions);
    ASSERT_EQ(reduced, -1);  // singles only: nothing to reduce
    CDialogGestoreStampe w;
    EXPECT_TRUE(Child<QCheckBox>(&w, "check1515")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(&w, "check1516")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(&w, "check1521")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(&w, "check1517")->isEnabled());
    // The integral listing, after its question.
    Child<QCheckBox>(&w, "check1515")->click();
    prompt.then(Answer::Ok);
    Child<QPushButton>(&w, "button1518")->click();
    EXPECT_EQ(prompt.last().text, "Prepara la stampante per il Tabulato Sistema Integrale e poi premi 'OK'");
    ASSERT_EQ(printer.docs().size(), 1u);
    EXPECT_EQ(printer.docs()[0].name, "Pronova 2004 - Stampa Tabulato Sistema Integrale");
}

}  // namespace
