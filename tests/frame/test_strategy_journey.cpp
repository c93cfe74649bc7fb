// The strategy commands of the Scommesse menu used one after the other, as a user would, on a
// copy of the shipped data: three played weeks of Serie A have their odds loaded and saved as
// odds files (the analyses cut off before each week, as when the odds were entered), a strategy
// is made with the wizard and computed on the week's events from the bet-selection window,
// its yields are computed on the saved odds file, saved and shown by the viewer; the three weeks
// are exported, and the exports are what the strategy statistics and the strategy search read.
// What one step writes is checked where the next step reads it.

#include "FrameTestSupport.h"
#include "common/WindowTestHelpers.h"

#include "betting/Globals.h"
#include "betting/ScommessaMgr.h"
#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/FrameRegistration.h"
#include "leaguedata/Globals.h"
#include "platform/testing/RecordingBrowser.h"
#include "platform/testing/ScriptedFileDialogs.h"
#include "strategies/CRendimento.h"
#include "strategies/Globals.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using platform::Answer;
using Viewer = CDialogVisualizzazioneStrategie;
using namespace frame;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Click(QWidget* w, const char* button) {
    if (auto* b = Child<QPushButton>(w, button)) b->click();
}

// The viewer shows the last strategy of the list (the one just made).
void ShowLastStrategy(Viewer* v) {
    while (v->NextStrategyButton()->isEnabled()) v->NextStrategyButton()->click();
}

// A played week of Serie A: its matches are records [first, first + count) of the league's list.
struct Week {
    std::string name;  // GGMMAA of its export
    std::size_t first = 0;
    std::vector<std::string> homes, aways;
    std::vector<char> signs;
    fs::path odds;  // the odds file saved from the bet-selection window
};

// One event of an exported week, as its line reads.
struct ExportedEvent {
    char result = '?';
    std::string home, away;
    float odds1 = 0, prob1 = 0;
};

std::vector<ExportedEvent> ReadWeekFile(const fs::path& p) {
    std::vector<ExportedEvent> out;
    std::istringstream in(Read(p));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        ExportedEvent e;
        std::string result, league, date;
        float v[27];
        words >> result >> league >> e.home >> e.away;
        for (float& x : v) words >> x;
        words >> date;
        if (!words) continue;
        e.result = result.size() == 1 ? result[0] : '?';
        e.odds1 = v[0];
        e.prob1 = v[3];
        out.push_back(e);
    }
    return out;
}

class StrategyJourney : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProgramWindows();
        frameExtensions().tipOfDayAtStart = [] { return false; };
        platform::setFileDialogs(&dialogs);
        platform::setBrowser(&browser);
        ASSERT_TRUE(app.InitInstance());
        main = app.MainFrame();
    }
    void TearDown() override {
        DestroyModelessWindow(g_strategyBetsWindow);
        DestroyModelessWindow(g_betSelectionWindow);
        platform::setFileDialogs(nullptr);
        platform::setBrowser(nullptr);
        UnregisterProgramWindows();
    }
    void Trigger(int id) {
        QAction* a = main->Action(id);
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }

    // The week's odds as they were before it was played: the analyses cut off at the match
    // before the week, the odds file of the bookmaker loaded in "Immissione Quote", the odds
    // confirmed, and the bet-selection window open on them. `inBetSelection` runs there; then
    // the odds are saved ("Salva Quote") and the window closed.
    void EnterWeekOdds(Week& week, const std::function<void(QWidget*)>& inBetSelection) {
        g_cutoffMatchCount[0] = static_cast<std::int32_t>(week.first) - 1;
        g_cutoffSeason[0] = g_leagueConfigs[0].RawSeasonCount();
        ScommessaMgr bookmaker;
        for (std::size_t i = 0; i < week.homes.size(); ++i) {
            const float o1 = 1.40f + 0.35f * static_cast<float>(i);
            bookmaker.AddEvent(0, week.homes[i], week.aways[i], o1, 3.30f, 7.0f - o1, 0, 0, 0, 0.4f, 0.3f, 0.3f);
        }
        const fs::path bookmakerFile = box.Home() / ("bookmaker-" + week.name + ".QUO");
        std::ofstream(bookmakerFile, std::ios::binary) << bookmaker.OddsFileText();
        week.odds = box.Home() / ("settimana-" + week.name + ".QUO");

        dialogs.thenChoose(bookmakerFile.string());
        OnModal("CDialogSelezioneCampionati", [](QWidget* w) {
            OnModal("CDialogImmissioneQuote", [](QWidget* w2) { Click(w2, "continua"); });
            Click(w, "buttonCaricaQuote");
        });
        box.Prompt().then(Answer::No);  // no event to add
        Trigger(ID_SCOMMESSE_IMMISSIONEQUOTE);
        ASSERT_FALSE(g_betSelectionWindow.isNull());
        ASSERT_EQ(g_scommessaMgr.eventCount, static_cast<std::int32_t>(week.homes.size()));
        // Entered with the analyses of the cut-off: the results are looked for from there.
        EXPECT_EQ(g_scommessaMgr.leagueMatchCount[0], g_cutoffMatchCount[0]);
        QWidget* selection = g_betSelectionWindow.data();
        inBetSelection(selection);
        dialogs.thenChoose(week.odds.string());
        Click(selection, "button3");
        ASSERT_TRUE(fs::exists(week.odds));
        Click(selection, "button1");
        DestroyModelessWindow(g_betSelectionWindow);
        // The week is played: its results are part of the analyses.
        g_cutoffMatchCount[0] = -1;
        g_cutoffSeason[0] = -1;
    }

    // "Esporta Eventi e Risultati" of a week's odds file into the SNAI folder.
    void ExportWeek(const Week& week) {
        dialogs.thenChoose(week.odds.string()).thenChoose((snai / (week.name + ".txt")).string());
        const std::size_t asked = box.Prompt().count();
        Trigger(ID_SCOMMESSE_ESPORTAEVENTI);
        EXPECT_EQ(box.Prompt().count(), asked);  // every result found, nothing to report
    }

    FrameSandbox box;
    platform::testing::ScriptedFileDialogs dialogs;
    platform::testing::RecordingBrowser browser;
    CPnvApp app;
    CPnvMain* main = nullptr;
    fs::path exports, snai;
};

TEST_F(StrategyJourney, FromTheWeeksOddsToTheStrategySearch) {
    exports = box.Home() / "QUOTE-ESPORTATE";
    snai = exports / "SNAI";
    // The start made the export folders, each with its empty index.
    ASSERT_EQ(Read(snai / "Settimane.txt"), "0");

    // Three played weeks of five matches: the last fifteen of the shipped Serie A.
    const auto records = g_matchLists[0].Records();
    const auto& teams = g_leagueConfigs[0].Seasons().back().names;
    ASSERT_GE(records.size(), 20u);
    std::vector<Week> weeks(3);
    const char* names[3] = {"210925", "140925", "070925"};  // newest first
    for (std::size_t w = 0; w < 3; ++w) {
        weeks[w].name = names[w];
        weeks[w].first = records.size() - 5 * (w + 1);
        for (std::size_t r = weeks[w].first; r < weeks[w].first + 5; ++r) {
            ASSERT_FALSE(records[r].IsSeparator());
            weeks[w].homes.push_back(teams[static_cast<std::size_t>(records[r].home)]);
            weeks[w].aways.push_back(teams[static_cast<std::size_t>(records[r].away)]);
            weeks[w].signs.push_back(records[r].sign);
        }
    }

    // "Crea Strategia": one rule, the home win of second highest probability in any league with
    // the widest limits, played as a single bet (on these weeks it wins twice and loses once).
    const std::size_t before = g_strategies.size();
    OnModal("CDialogSceltaEventi", [](QWidget* w) {
        Child<QComboBox>(w, "comboTipo")->setCurrentIndex(1);
        Child<QSpinBox>(w, "spinPosizione")->setValue(2);
        Child<QSpinBox>(w, "spinMinProb1")->setValue(0);
        Child<QSpinBox>(w, "spinMaxProbX")->setValue(100);
        Child<QSpinBox>(w, "spinMaxProb2")->setValue(100);
        Child<QSpinBox>(w, "spinMinEquita")->setValue(0);
        Child<QSpinBox>(w, "spinMaxQuota")->setValue(995);
        Click(w, "buttonInserisci");
        OnModal("CDialogCreazioneGiocate", [](QWidget* w2) {
            Click(w2, "buttonAggiungi");
            Click(w2, "buttonInserisciGiocata");
            OnModal("CDialogNomeDescrizioneStrategia", [](QWidget* w3) {
                Child<QLineEdit>(w3, "editNome")->setText(QStringLiteral("Favorita"));
                Click(w3, "buttonOK");
            });
            Click(w2, "buttonProsegui");
        });
        Click(w, "buttonProsegui");
    });
    Trigger(ID_SCOMMESSE_CREASTRATEGIA);
    ASSERT_EQ(g_strategies.size(), before + 1);
    main->updateActions();

    // The newest week: its real plays from the bet-selection window ("S&trategie...").
    std::string pickedLeg;
    EnterWeekOdds(weeks[0], [&](QWidget* selection) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Child<QPushButton>(selection, "button4")->isEnabled(); }, 20000));
        Click(selection, "button4");
        auto* bets = qobject_cast<Viewer*>(g_strategyBetsWindow.data());
        ASSERT_NE(bets, nullptr);
        EXPECT_EQ(bets->Mode(), Viewer::kBets);
        ShowLastStrategy(bets);
        bets->CalcolaButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bets->Computing(); }, 20000));
        ASSERT_GE(bets->PlayList()->count(), 2);
        pickedLeg = bets->PlayList()->item(0)->text().toStdString();
        EXPECT_EQ(pickedLeg.rfind("Ev.A: ", 0), 0u) << pickedLeg;
        bets->OkButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([] { return g_strategyBetsWindow.isNull(); }, 5000));
    });
    for (std::size_t w = 1; w < 3; ++w) EnterWeekOdds(weeks[w], [](QWidget*) {});

    // "Calcolo Rendimenti" on the saved odds file: the same leg, now with its outcome, and the
    // yields saved into a new yield file.
    const fs::path yields = box.Home() / "Favorita.REN";
    dialogs.thenChoose(weeks[0].odds.string()).thenChoose(yields.string());
    box.Prompt().then(Answer::Ok);  // the new yield file's message
    std::string yieldLeg, yieldText;
    OnModal("CDialogVisualizzazioneStrategie", [&](QWidget* w) {
        auto* v = static_cast<Viewer*>(w);
        EXPECT_EQ(v->Mode(), Viewer::kYields);
        ShowLastStrategy(v);
        if (v->PlayList()->count() > 0) yieldLeg = v->PlayList()->item(0)->text().toStdString();
        yieldText = v->YieldValue()->text().toStdString();
        OnModal("CDialogFileRendimenti", [](QWidget* d) {
            Child<QRadioButton>(d, "radioNewFile")->setChecked(true);
            static_cast<QDialog*>(d)->accept();
        });
        v->SalvaRendimentiButton()->click();
        v->OkButton()->click();
    });
    Trigger(ID_SCOMMESSE_CALCOLORENDIMENTI);
    EXPECT_EQ(yieldLeg.rfind(pickedLeg + " (", 0), 0u) << yieldLeg << " / " << pickedLeg;
    CRendimento saved;
    ASSERT_TRUE(saved.LoadFile(yields));
    ASSERT_EQ(saved.weeks.size(), 1u);
    EXPECT_EQ(saved.weeks[0].events.size(), 5u);

    // "Visualizza Strategie" with that yield file: one week analysed, the yield computed.
    dialogs.thenChoose(yields.string());
    std::string shownWeeks, shownYield;
    OnModal("CDialogVisualizzazioneStrategie", [&](QWidget* w) {
        auto* v = static_cast<Viewer*>(w);
        ShowLastStrategy(v);
        shownWeeks = v->WeeksValue()->text().toStdString();
        shownYield = v->YieldValue()->text().toStdString();
        v->OkButton()->click();
    });
    Trigger(ID_SCOMMESSE_VISUALIZZASTRATEGIE);
    EXPECT_EQ(shownWeeks, "1");
    EXPECT_EQ(shownYield, yieldText);

    // "Esporta Eventi e Risultati" of the three weeks, newest first: the index is in date order,
    // and each week file holds the week's events with their results.
    for (const Week& w : weeks) ExportWeek(w);
    EXPECT_EQ(Read(snai / "Settimane.txt"), "3 \n070925 \n140925 \n210925 \n");
    // The strategy of each week, worked out on the exported files: the home win of second
    // highest probability, played singly.
    int playable = 0, winning = 0;
    float total = 0;
    for (const Week& w : weeks) {
        const std::vector<ExportedEvent> events = ReadWeekFile(snai / (w.name + ".txt"));
        ASSERT_EQ(events.size(), 5u) << w.name;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].home, w.homes[i]);
            EXPECT_EQ(events[i].result, w.signs[i]) << w.name << " " << i;
        }
        std::vector<const ExportedEvent*> ranked;
        for (const ExportedEvent& e : events) ranked.push_back(&e);
        std::stable_sort(ranked.begin(), ranked.end(), [](auto* a, auto* b) { return a->prob1 > b->prob1; });
        const ExportedEvent* best = ranked[1];
        const float y = best->result == '1' ? best->odds1 - 1.0f : -1.0f;
        ++playable;
        winning += y > 0 ? 1 : 0;
        total += y;
        if (&w == &weeks[0]) {
            // The leg computed from the bet-selection window, and the yield of that week.
            EXPECT_EQ(pickedLeg.rfind("Ev.A: " + best->home + "-" + best->away + " 1 (", 0), 0u) << pickedLeg;
            char shown[32];
            std::snprintf(shown, sizeof shown, "%+.1f%%", static_cast<double>(y * 100.0f));
            EXPECT_EQ(yieldText, shown);
        }
    }

    // The viewer's "S&tatistiche" over the SNAI exports.
    dialogs.thenCancel();  // no yield file this time
    std::vector<std::string> figures;
    OnModal("CDialogVisualizzazioneStrategie", [&](QWidget* w) {
        auto* v = static_cast<Viewer*>(w);
        ShowLastStrategy(v);
        OnModal("CDialogBookmakerData", [&](QWidget* d) {
            Child<QComboBox>(d, "comboBookmaker")->setCurrentIndex(4);  // SNAI
            OnModal("CDialogStatisticheStrategia", [&](QWidget* s) {
                for (const char* n : {"labelBookmaker", "labelDisponibili", "labelGiocabili", "labelVincenti",
                                      "labelRendimento"}) {
                    figures.push_back(Child<QLabel>(s, n)->text().toStdString());
                }
                box.Prompt().then(Answer::Ok);
                Click(s, "buttonSalvaHtml");
                Click(s, "buttonOK");
            });
            Click(d, "buttonOK");
        });
        v->StatisticheButton()->click();
        v->OkButton()->click();
    });
    Trigger(ID_SCOMMESSE_VISUALIZZASTRATEGIE);
    EXPECT_GT(winning, 0);
    EXPECT_LT(winning, playable);
    char winningText[32], yieldFigure[32];
    std::snprintf(winningText, sizeof winningText, "%d (%.1f%%)", winning, 100.0 * winning / playable);
    std::snprintf(yieldFigure, sizeof yieldFigure, "%.1f%%", static_cast<double>(total / playable * 100.0f));
    EXPECT_EQ(figures, (std::vector<std::string>{"SNAI", "3", "3 (100.0%)", winningText, yieldFigure}));
    bool statisticsReport = false;
    for (const auto& e : fs::directory_iterator(exports)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("StatisticheStrategie-SNAI-", 0) == 0) {
            statisticsReport = Read(e.path()).find("TITOLO: Favorita<br>") != std::string::npos;
        }
    }
    EXPECT_TRUE(statisticsReport);

    // "Ricerca Strategie" over the SNAI exports: run to the end, the report named in step 3 and
    // opened in the browser.
    auto step1 = [](QWidget* w) {
        Child<QComboBox>(w, "bookmaker")->setCurrentIndex(4);
        Click(w, "avanti");
    };
    std::string reportName, log;
    OnModal("RicercaFiltri1", [&](QWidget* w) {
        OnModal("RicercaFiltri2", [&](QWidget* w2) {
            Click(w2, "avvia");
            auto* avanti = Child<QPushButton>(w2, "avanti");
            EXPECT_TRUE(QTest::qWaitFor([&] { return avanti->isEnabled(); }, 120000));
            log = Child<QPlainTextEdit>(w2, "log")->toPlainText().toStdString();
            OnModal("RicercaFiltri3", [&](QWidget* w3) {
                reportName = Child<QLineEdit>(w3, "reportName")->text().toStdString();
                Click(w3, "apri");
                Click(w3, "chiudi");
            });
            avanti->click();
        });
        step1(w);
    });
    Trigger(ID_SCOMMESSE_RICERCASTRATEGIE);
    ASSERT_FALSE(reportName.empty());
    EXPECT_EQ(fs::path(reportName).parent_path(), exports);
    EXPECT_EQ(fs::path(reportName).filename().string().rfind("RicercaStrategie-SNAI-", 0), 0u) << reportName;
    EXPECT_EQ(browser.opened(), std::vector<std::string>{platform::fileUrl(reportName)});
    const std::string report = Read(reportName);
    EXPECT_NE(report.find("</html>"), std::string::npos);
    EXPECT_NE(log.find("RICERCA SUL CAMPIONATO DI Serie A"), std::string::npos) << log.substr(0, 300);

    // A second run, stopped while it works: only "Annulla" is left, and the command ends there.
    // The run is held at its fourth log line (after the league's, the sign's and "Inizio
    // ricerca", the sweep's first) until it is stopped.
    std::atomic<int> logLines{0};
    const JobGateForTesting gate([&logLines](const CWorker& w) {
        if (++logLines < 4) return;
        while (!w.StopFlag().load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    bool sawStep3 = false;
    OnModal("RicercaFiltri1", [&](QWidget* w) {
        for (const char* n : {"signX", "sign2", "rankEquity", "rankOdds"}) Child<QCheckBox>(w, n)->setChecked(true);
        Child<QComboBox>(w, "events")->setCurrentIndex(5);
        OnModal("RicercaFiltri2", [&](QWidget* w2) {
            auto* avvia = Child<QPushButton>(w2, "avvia");
            auto* log2 = Child<QPlainTextEdit>(w2, "log");
            avvia->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return log2->toPlainText().contains(QStringLiteral("Inizio ricerca")); },
                                        60000));
            box.Prompt().then(Answer::Yes);
            avvia->click();
            EXPECT_FALSE(Child<QPushButton>(w2, "avanti")->isEnabled());
            EXPECT_TRUE(Child<QPushButton>(w2, "annulla")->isEnabled());
            OnModal("RicercaFiltri3", [&](QWidget* w3) {
                sawStep3 = true;
                static_cast<QDialog*>(w3)->reject();
            });
            Click(w2, "annulla");
        });
        step1(w);
    });
    Trigger(ID_SCOMMESSE_RICERCASTRATEGIE);  // the three steps run inside the command
    EXPECT_FALSE(sawStep3);
    EXPECT_EQ(box.Prompt().last().text, "Desideri interrompere la Ricerca in corso ?");
}

}  // namespace
