// The parameter-search sheet on a shipped league: a weight search run to its end, a search
// stopped, saved, reloaded and resumed, the archive search, discarding a change; and the
// command around the sheet (copies restored on Cancel, recomputations after OK).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "propagation/LeagueEstimates.h"
#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "platform/Services.h"
#include "platform/testing/ScriptedPrompt.h"
#include "propagation/ChangePropagation.h"
#include "search/ChunkRunner.h"
#include "search/Globals.h"
#include "common/Screenshot.h"
#include "search/SearchCommon.h"
#include "search/WeightSearch.h"
#include "ui/search/CDialogDallAnalisiCorrente.h"
#include "ui/search/CDialogNegliArchivi.h"
#include "ui/search/CSheetRicercheMiglioriAnalisi.h"
#include "ui/search/Globals.h"

namespace {

using AP = analysis::AnalysisParameters;
constexpr int kLeague = kSvizzera;

class Recording : public ChangePropagation {
public:
    void RecomputePoolsSystem() override { calls.push_back("pools"); }
    void RecomputeBettingData() override { calls.push_back("betting"); }
    FitOutcome FitModel(int league) override {
        calls.push_back("fit " + std::to_string(league));
        return FitOutcome::Fitted;
    }
    void WriteStatusBar(int league) override { calls.push_back("status " + std::to_string(league)); }
    void RefreshOpenWindows() override { calls.push_back("refresh"); }
    int Count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
    std::vector<std::string> calls;
};

AP Analysis(int n) {
    AP p;
    p.formWindow = static_cast<std::int16_t>(n);
    p.weights = {0, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) p.weights[static_cast<std::size_t>(i)] = 100;
    p.homeTotalMin = static_cast<std::int16_t>(-n);
    p.homeTotalMax = 0;
    p.awayTotalMin = static_cast<std::int16_t>(-n / 2);
    p.awayTotalMax = static_cast<std::int16_t>(n / 2 + 1);
    return p;
}

class SearchWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLeagueDataGlobals();
        ResetAnalysisGlobals();
        ResetSearchGlobals();
        platform::setPrompt(&prompt);
        setChangePropagation(&rec);
        search::SetSearchThreadCap(4);
        for (int l : {static_cast<int>(kSerieA), kLeague})
            ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, l, g_leagueConfigs[static_cast<std::size_t>(l)],
                                      g_matchLists[static_cast<std::size_t>(l)]),
                      0);
        SetLiveAnalysis(kLeague, Analysis(3));
        SetLiveAnalysis(kSerieA, Analysis(2));
        g_currentLeague = kLeague;
        g_dataModified = false;
        g_analysisChanged = false;
    }
    void TearDown() override {
        DestroyParamSearchSheet();
        setChangePropagation(nullptr);
        ResetSearchGlobals();
        ResetAnalysisGlobals();
        ResetLeagueDataGlobals();
    }
    template <typename T>
    static T* Child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static bool WaitDone(CWorker& w) { return QTest::qWaitFor([&] { return !w.Running(); }, 120000); }
    static void Picture(QWidget* w, const char* name) {
        if (auto dir = ScreenshotFolder()) SaveScreenshot(w, *dir, name);
    }

    platform::testing::ScriptedPrompt prompt;
    Recording rec;
    platform::ServicesGuard services;
};

// The engine's own list for the page's settings.
search::WeightSearchState EngineRun(const AP& start, int step, int width) {
    const auto snapshot = analysis::LeagueSnapshot::FromLeague(kLeague);
    const search::WeightGrid grid(start.formWindow, step, width, start.weights);
    analysis::ModelState m(snapshot.Capacity());
    const search::Measured h = search::MeasureCandidate(m, snapshot, start);
    search::WeightSearchState s = search::NewWeightSearch(grid, h.fitted ? h.precision : -1.0f);
    search::RunOptions o;
    o.threads = 2;
    search::RunWeightSearch(snapshot, start, grid, s, o);
    return s;
}

TEST_F(SearchWindows, OpeningState) {
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    auto* page = sheet.CurrentPage();
    EXPECT_TRUE(Child<QRadioButton>(page, "advancedSearch")->isChecked());
    EXPECT_EQ(Child<QSpinBox>(page, "width")->value(), 50);
    EXPECT_EQ(Child<QSpinBox>(page, "step")->value(), 5);
    EXPECT_EQ(Child<QLabel>(page, "minDataUsageText")->text(), QStringLiteral("70%"));
    EXPECT_FALSE(sheet.OkButton()->isEnabled());
    EXPECT_EQ(Child<QLabel>(page, "archivePosition")->text(), QStringLiteral("-"));
    // Step 7 gives width 70, step 10 the whole range.
    Child<QRadioButton>(page, "weightSearch")->click();
    // No search was ever saved: nothing to reload.
    EXPECT_FALSE(Child<QPushButton>(page, "ricarica")->isEnabled());
    Child<QSpinBox>(page, "step")->setValue(7);
    EXPECT_EQ(Child<QSpinBox>(page, "width")->value(), 70);
    Child<QSpinBox>(page, "step")->setValue(10);
    EXPECT_EQ(Child<QSpinBox>(page, "width")->value(), 100);
    // The archive page: every league excluded, width 10.
    auto* archives = sheet.ArchivesPage();
    EXPECT_EQ(Child<QListWidget>(archives, "excluded")->count(), kLeagueCount);
    EXPECT_EQ(Child<QListWidget>(archives, "included")->count(), 0);
    EXPECT_EQ(Child<QSpinBox>(archives, "width")->value(), 10);
    sheet.resize(1000, 640);
    sheet.show();
    Picture(&sheet, "search-sheet-open");
}

TEST_F(SearchWindows, WeightSearchRunsToItsEndWithTheEnginesList) {
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    sheet.resize(1000, 640);
    sheet.show();
    auto* page = sheet.CurrentPage();
    Child<QRadioButton>(page, "weightSearch")->click();
    Child<QSpinBox>(page, "step")->setValue(2);  // width 20: the near search
    auto* cerca = Child<QPushButton>(page, "cerca");
    cerca->click();
    EXPECT_TRUE(page->Running());
    EXPECT_FALSE(sheet.OkButton()->isEnabled());
    EXPECT_FALSE(sheet.Tabs()->isTabEnabled(1));
    ASSERT_TRUE(WaitDone(page->Worker()));
    Picture(&sheet, "search-weights-done");
    const auto expected = EngineRun(Analysis(3), 2, 20);
    EXPECT_EQ(page->SearchModel().foundPercentages, expected.found);
    EXPECT_TRUE(page->SearchModel().completed);
    EXPECT_TRUE(sheet.OkButton()->isEnabled());
    if (expected.found[0].percentages[0] != 0) {
        // The best weights are the league's live ones until the page applies its copy again.
        EXPECT_EQ(LiveAnalysis(kLeague).weights, expected.found[0].percentages);
        EXPECT_TRUE(Child<QLabel>(page, "foundPrecision")->text().contains(QStringLiteral("('1' = ")));
        EXPECT_TRUE(Child<QPushButton>(page, "inserisci")->isEnabled());
        // Insert it into the empty archive: position 1 of 1.
        Child<QPushButton>(page, "inserisci")->click();
        EXPECT_EQ(g_analysisArchives[kLeague].GetCount(), 1);
        EXPECT_EQ(Child<QLabel>(page, "archivePosition")->text(), QStringLiteral("1 DI 1"));
        EXPECT_EQ(LiveAnalysis(kLeague), Analysis(3));
    } else {
        EXPECT_NE(prompt.count(), 0u);
    }
}

TEST_F(SearchWindows, StoppedSearchIsSavedReloadedAndResumedToTheSameList) {
    SetLiveAnalysis(kLeague, Analysis(4));
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    auto* page = sheet.CurrentPage();
    Child<QRadioButton>(page, "weightSearch")->click();
    Child<QSpinBox>(page, "step")->setValue(2);
    Child<QSpinBox>(page, "width")->setValue(40);
    auto* cerca = Child<QPushButton>(page, "cerca");
    // The search is held at its 20th look at the stop request (a few candidates in) until it is
    // stopped, so it surely runs when it is stopped.
    std::atomic<int> polls{0};
    std::optional<JobGateForTesting> gate;
    gate.emplace([&polls](const CWorker& w) {
        if (++polls < 20) return;
        while (!w.StopFlag().load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    cerca->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls.load() >= 20; }, 60000));
    ASSERT_TRUE(page->Running());
    prompt.then(platform::Answer::Yes);
    cerca->click();  // "Desideri interrompere la Ricerca in corso, ..." Yes
    ASSERT_FALSE(page->Running());
    gate.reset();
    const CDumpRicerca& saved = g_savedSearches[kLeague];
    EXPECT_EQ(saved.searchKind, 1);
    EXPECT_EQ(saved.step, 2);
    EXPECT_EQ(saved.width, 40);
    EXPECT_TRUE(search::IsResumableSearch(saved));
    EXPECT_TRUE(g_dataModified);
    EXPECT_TRUE(sheet.OkButton()->isEnabled());
    // Reload and resume.
    Child<QPushButton>(page, "ricarica")->click();
    EXPECT_TRUE(page->SearchModel().resume);
    cerca->click();
    ASSERT_TRUE(WaitDone(page->Worker()));
    EXPECT_EQ(page->SearchModel().foundPercentages, EngineRun(Analysis(4), 2, 40).found);
}

TEST_F(SearchWindows, PicturesDuringAndAfterASearch) {
    if (!std::getenv("PRONOVA_SCREENSHOT_DIR")) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    SetLiveAnalysis(kLeague, Analysis(4));
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    sheet.resize(1000, 640);
    sheet.show();
    auto* page = sheet.CurrentPage();
    Child<QRadioButton>(page, "weightSearch")->click();
    Child<QSpinBox>(page, "step")->setValue(1);
    Child<QSpinBox>(page, "width")->setValue(100);
    auto* cerca = Child<QPushButton>(page, "cerca");
    auto figuresShown = [page] { return !page->findChild<QLabel*>(QStringLiteral("figures"))->text().isEmpty(); };
    cerca->click();
    EXPECT_TRUE(QTest::qWaitFor(figuresShown, 60000));
    Picture(&sheet, "search-weights-running");
    prompt.then(platform::Answer::Yes);
    cerca->click();
    Picture(&sheet, "search-weights-stopped");
    if (Child<QPushButton>(page, "inserisci")->isEnabled()) prompt.then(platform::Answer::Yes);  // drop the list
    Child<QRadioButton>(page, "advancedSearch")->click();
    cerca->click();
    EXPECT_TRUE(QTest::qWaitFor(figuresShown, 60000));
    Picture(&sheet, "search-advanced-running");
    prompt.then(platform::Answer::Ok);  // nothing better, possibly
    ASSERT_TRUE(WaitDone(page->Worker()));
    Picture(&sheet, "search-advanced-done");
}

TEST_F(SearchWindows, DamagedSavedSearchIsNotReloaded) {
    CDumpRicerca& r = g_savedSearches[kLeague];
    r.searchKind = 1;
    r.analysisDays = 3;
    r.step = 0;  // would never advance
    r.width = 100;
    r.resumeValue = 10;
    CreateParamSearchSheet(nullptr);
    g_paramSearchSheet->Initialise();
    auto* page = g_paramSearchSheet->CurrentPage();
    prompt.then(platform::Answer::Ok);
    Child<QPushButton>(page, "ricarica")->click();
    ASSERT_EQ(prompt.count(), 1u);
    EXPECT_EQ(prompt.last().text,
              "L'ultima ricerca salvata per questo campionato e' danneggiata e non puo' essere ricaricata.");
    EXPECT_FALSE(page->SearchModel().resume);
    EXPECT_EQ(page->SearchModel().kind, 0);
}

// Step 3 on a window of 20 (90 to 110): the last pass is at 108, and the step does not divide
// the window.
TEST_F(SearchWindows, AFinishedSearchConfirmedWithOkReloadsWithItsList) {
    const auto expected = EngineRun(Analysis(3), 3, 20);
    ASSERT_NE(expected.found[0].percentages[0], 0) << "the case finds nothing better";
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    auto* page = sheet.CurrentPage();
    Child<QRadioButton>(page, "weightSearch")->click();
    Child<QSpinBox>(page, "step")->setValue(3);
    Child<QSpinBox>(page, "width")->setValue(20);
    Child<QPushButton>(page, "cerca")->click();
    ASSERT_TRUE(WaitDone(page->Worker()));
    ASSERT_TRUE(sheet.OkButton()->isEnabled());
    sheet.accept();
    const CDumpRicerca& saved = g_savedSearches[kLeague];
    EXPECT_EQ(saved.resumeValue, 108);
    EXPECT_EQ(saved.foundPercentages, expected.found);

    // The next opening reloads it with its list.
    sheet.Initialise();
    page = sheet.CurrentPage();
    auto* ricarica = Child<QPushButton>(page, "ricarica");
    ASSERT_TRUE(ricarica->isEnabled());
    ricarica->click();
    EXPECT_EQ(prompt.count(), 0u);
    EXPECT_TRUE(page->SearchModel().resume);
    EXPECT_EQ(page->SearchModel().foundPercentages, expected.found);
    EXPECT_TRUE(Child<QRadioButton>(page, "weightSearch")->isChecked());
    auto* inserisci = Child<QPushButton>(page, "inserisci");
    EXPECT_TRUE(inserisci->isEnabled());

    // The other engine asks before dropping the list: No keeps it, Yes drops it.
    auto* advanced = Child<QRadioButton>(page, "advancedSearch");
    prompt.then(platform::Answer::No);
    advanced->click();
    ASSERT_EQ(prompt.count(), 1u);
    EXPECT_EQ(prompt.last().buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(Child<QRadioButton>(page, "weightSearch")->isChecked());
    EXPECT_EQ(page->SearchModel().kind, 1);
    EXPECT_TRUE(page->SearchModel().resume);
    EXPECT_TRUE(inserisci->isEnabled());
    prompt.then(platform::Answer::Yes);
    advanced->click();
    EXPECT_EQ(prompt.count(), 2u);
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_EQ(page->SearchModel().kind, 0);
    EXPECT_FALSE(inserisci->isEnabled());
    // Nothing listed any more: back to the weights without a question.
    Child<QRadioButton>(page, "weightSearch")->click();
    EXPECT_EQ(prompt.count(), 2u);
}

TEST_F(SearchWindows, ArchiveSearchImprovesTheIncludedArchive) {
    CAnalisi a;
    a.SetParameters(Analysis(2));
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kLeague, a), 0);
    g_analysisArchives[kLeague].Insert(a, "Partenza", 0);
    SetLiveAnalysis(kLeague, Analysis(3));
    const CArchivio before = g_analysisArchives[kLeague];
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    sheet.resize(1000, 640);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(1);
    auto* page = sheet.ArchivesPage();
    auto* excluded = Child<QListWidget>(page, "excluded");
    excluded->setCurrentRow(kLeague);
    Child<QPushButton>(page, "aggiungi")->click();
    ASSERT_EQ(Child<QListWidget>(page, "included")->count(), 1);
    Child<QPushButton>(page, "cerca")->click();
    EXPECT_TRUE(page->Running());
    auto* log = Child<QPlainTextEdit>(page, "log");
    EXPECT_TRUE(QTest::qWaitFor([log] { return !log->toPlainText().isEmpty(); }, 60000));
    Picture(&sheet, "search-archives-running");
    ASSERT_TRUE(WaitDone(page->Worker()));
    Picture(&sheet, "search-archives-done");
    const CArchivio& after = g_analysisArchives[kLeague];
    ASSERT_EQ(after.GetCount(), 1);
    EXPECT_NE(after, before);
    EXPECT_TRUE(Child<QPlainTextEdit>(page, "log")->toPlainText().contains(
        QStringLiteral("Analisi n. 1 del campionato di Svizzera")));
    EXPECT_TRUE(sheet.OkButton()->isEnabled());
    // The live analysis of the league current at the opening is back, and the other page's
    // minimum data usage is untouched.
    EXPECT_EQ(LiveAnalysis(kLeague), Analysis(3));
    EXPECT_EQ(sheet.CurrentPage()->SearchModel().minDataUsage, 70);
}

TEST_F(SearchWindows, DiscardingAChangeEqualToAnotherAnalysisKeepsTheChange) {
    CArchivio& archive = g_analysisArchives[kLeague];
    CAnalisi start, other;
    start.SetParameters(Analysis(2));
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kLeague, start), 0);
    archive.Insert(start, "Partenza", 0);
    SetLiveAnalysis(kLeague, Analysis(3));
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    sheet.Tabs()->setCurrentIndex(1);  // the starting archives are taken here
    // The search changed analysis 1, and analysis 2 equals its starting analysis.
    CAnalisi changed = start;
    changed.weights = {110, 90, 0, 0, 0};
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kLeague, changed), 0);
    archive.analyses[0] = changed;
    archive.analyses.push_back(start);
    auto* page = sheet.ArchivesPage();
    auto* league = page->findChild<QComboBox*>(QStringLiteral("league"));
    league->setCurrentIndex(kLeague);
    ASSERT_TRUE(Child<QPushButton>(page, "ignora")->isEnabled());
    prompt.then(platform::Answer::Yes).then(platform::Answer::Ok);
    Child<QPushButton>(page, "ignora")->click();
    ASSERT_EQ(archive.GetCount(), 2);
    EXPECT_EQ(archive.analyses[0].weights, changed.weights);
    EXPECT_NE(prompt.last().text.find("posizione numero 2"), std::string::npos);
}

TEST_F(SearchWindows, ArchiveButtonsOpenTheAnalysisWindows) {
    CAnalisi a;
    a.SetParameters(Analysis(2));
    ASSERT_EQ(CAnalisi::ApplyAndMeasure(kLeague, a), 0);
    g_analysisArchives[kLeague].Insert(a, "Partenza", 0);
    g_analysisArchives[kLeague].analyses[0].description = "Note";
    SetLiveAnalysis(kLeague, Analysis(3));
    CreateParamSearchSheet(nullptr);
    CSheetRicercheMiglioriAnalisi& sheet = *g_paramSearchSheet;
    sheet.Initialise();
    auto* page = sheet.CurrentPage();
    std::vector<QString> opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened, &sheet] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == &sheet) return;
        opened.push_back(w->objectName());
        w->close();  // closed without OK
    });
    closer.start(20);
    for (const char* button : {"note", "punteggi"}) {
        auto* b = Child<QPushButton>(page, button);
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QStringLiteral("CDialogDescrizioneAnalisi"));
    EXPECT_EQ(opened[1], QStringLiteral("CDialogParametriAvanzati"));
    // A cancelled description leaves the texts; the live analysis is the page's copy again.
    EXPECT_EQ(g_analysisArchives[kLeague].analyses[0].title, "Partenza");
    EXPECT_EQ(g_analysisArchives[kLeague].analyses[0].description, "Note");
    EXPECT_EQ(LiveAnalysis(kLeague), Analysis(3));
    // The archive page shows the same analysis with its notes (read only).
    sheet.Tabs()->setCurrentIndex(1);
    auto* archives = sheet.ArchivesPage();
    archives->findChild<QComboBox*>(QStringLiteral("league"))->setCurrentIndex(kLeague);
    Child<QPushButton>(archives, "note")->click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], QStringLiteral("CDialogDescrizioneAnalisi"));
    EXPECT_FALSE(Child<QPushButton>(archives, "modifiche")->isEnabled());
}

// ------------------------------------------------------------------ the command

TEST_F(SearchWindows, OkWithTwoLeaguesChangedRecomputesTwiceAndRefreshesOnce) {
    const bool ok = RunRicercaParametri(nullptr, [] {
        AP a = LiveAnalysis(kSerieA);
        a.weights = {120, 80, 0, 0, 0};
        SetLiveAnalysis(kSerieA, a);
        AP b = LiveAnalysis(kLeague);
        b.homeTotalMin = -2;
        SetLiveAnalysis(kLeague, b);
        g_currentLeague = kSerieA;
        return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(rec.Count("pools"), 2);
    EXPECT_EQ(rec.Count("betting"), 2);
    EXPECT_EQ(rec.Count("refresh"), 1);
    EXPECT_EQ(rec.Count("fit " + std::to_string(kLeague)), 1);
    EXPECT_EQ(g_currentLeague, kLeague);
    EXPECT_TRUE(g_dataModified);
    EXPECT_TRUE(g_analysisChanged);
}

TEST_F(SearchWindows, OkWithOnlyAnArchiveChangedMarksTheDataOnly) {
    RunRicercaParametri(nullptr, [] {
        CAnalisi a;
        a.SetParameters(LiveAnalysis(kSerieA));
        g_analysisArchives[kSerieA].Insert(a, "Nuova", 0);
        return true;
    });
    EXPECT_EQ(rec.Count("pools"), 0);
    EXPECT_EQ(rec.Count("refresh"), 0);
    EXPECT_TRUE(g_dataModified);
    EXPECT_FALSE(g_analysisChanged);
}

TEST_F(SearchWindows, CancelPutsEveryLeagueBack) {
    CAnalisi kept;
    kept.SetParameters(Analysis(2));
    g_analysisArchives[kLeague].Insert(kept, "Tenuta", 0);
    const CArchivio archive = g_analysisArchives[kLeague];
    const AP a = LiveAnalysis(kSerieA), b = LiveAnalysis(kLeague);
    const bool ok = RunRicercaParametri(nullptr, [] {
        AP x = LiveAnalysis(kSerieA);
        x.formWindow = 4;
        x.advanced.homeTopAdjustment = 0.75f;
        SetLiveAnalysis(kSerieA, x);
        g_analysisArchives[kLeague].RemoveCurrent();
        g_currentLeague = kSerieA;
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(LiveAnalysis(kSerieA), a);
    EXPECT_EQ(LiveAnalysis(kLeague), b);
    EXPECT_EQ(g_analysisArchives[kLeague], archive);
    EXPECT_FALSE(g_dataModified);
    EXPECT_EQ(rec.Count("pools"), 0);
    EXPECT_EQ(rec.Count("refresh"), 0);
}

// A league without estimates yet opens nothing, and says so calmly: no sign of damaged data.
TEST_F(SearchWindows, ALeagueWithoutEstimatesOpensNothing) {
    g_currentLeague = kSerieC1;  // shipped without results
    prompt.then(platform::Answer::Ok);
    bool ran = false;
    EXPECT_FALSE(RunRicercaParametri(nullptr, [&] {
        ran = true;
        return true;
    }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{std::string("Serie C1. ") + kNoDataMessageText});
}

}  // namespace
