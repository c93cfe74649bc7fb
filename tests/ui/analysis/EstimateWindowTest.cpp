// The single-match estimate window on the shipped Serie A.
#include "Fixtures.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "analysis/ProbabilityFloor.h"
#include "propagation/LeagueEstimates.h"
#include "ui/analysis/CDialogPronosticiIncontri.h"
#include "ui/analysis/Opening.h"
#include "ui/common/WindowRegistry.h"

namespace {

class EstimateWindow : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        LoadShipped(kSerieA);
        g_currentLeague = kSerieA;
    }
    CDialogPronosticiIncontri* Open() {
        ShowPronosticiIncontri(nullptr);
        return qobject_cast<CDialogPronosticiIncontri*>(g_picchettiWindow.data());
    }
    static void Choose(QWidget* w, int home, int away) {
        Child<QListWidget>(w, "listCasa")->setCurrentRow(home);
        Child<QListWidget>(w, "listTrasferta")->setCurrentRow(away);
    }
};

TEST_F(EstimateWindow, ShowsTheEngineEstimateOfSampledPairings) {
    CDialogPronosticiIncontri* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pronova 2004 - Serie A. Pronostici"));
    const auto& teams = g_leagueConfigs[kSerieA].GetCurrentTeams();
    ASSERT_EQ(Child<QListWidget>(w, "listCasa")->count(), static_cast<int>(teams.size()));
    int shown = 0;
    for (int home = 0; home < static_cast<int>(teams.size()); home += 3) {
        for (int away = 1; away < static_cast<int>(teams.size()); away += 4) {
            if (home == away) continue;
            float p1 = 0, pX = 0, p2 = 0;
            if (LeagueModel(kSerieA).EstimateMatch(static_cast<std::int16_t>(home), static_cast<std::int16_t>(away), p1,
                                                   pX, p2) != 0 ||
                p1 <= 0 || pX <= 0 || p2 <= 0) {
                continue;
            }
            Choose(w, home, away);
            ASSERT_TRUE(Child<QPushButton>(w, "buttonStampa")->isEnabled());
            EXPECT_EQ(w->Percentages()[0], p1 * 100.0f);
            EXPECT_EQ(w->Percentages()[1], pX * 100.0f);
            EXPECT_EQ(w->Percentages()[2], p2 * 100.0f);
            EXPECT_EQ(Child<QLabel>(w, "label1")->text().toStdString(), FormatOneDecimal(p1 * 100.0f) + "%");
            EXPECT_EQ(Child<QLabel>(w, "labelCasa")->text().toStdString(), teams[static_cast<std::size_t>(home)]);
            ++shown;
        }
    }
    EXPECT_GT(shown, 5);
}

TEST_F(EstimateWindow, SameTeamTwiceShowsNothing) {
    CDialogPronosticiIncontri* w = Open();
    Choose(w, 2, 2);
    EXPECT_TRUE(Child<QLabel>(w, "label1")->text().isEmpty());
    EXPECT_FALSE(Child<QPushButton>(w, "buttonStampa")->isEnabled());
}

TEST_F(EstimateWindow, FollowsTheAnalysisAndTheLeague) {
    LoadShipped(kInghilterra);
    CDialogPronosticiIncontri* w = Open();
    Choose(w, 0, 1);
    const float before = w->Percentages()[0];
    analysis::AnalysisParameters p = LiveAnalysis(kSerieA);
    p.weights = {150, 50, 0, 0, 0};
    SetLiveAnalysis(kSerieA, p);
    g_analysisChanged = true;
    RefreshOpenWindows();
    EXPECT_EQ(w->HomeTeam(), 0);
    EXPECT_NE(w->Percentages()[0], before);

    g_currentLeague = kInghilterra;
    g_leagueSwitched = true;
    RefreshOpenWindows();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pronova 2004 - Inghilterra. Pronostici"));
    EXPECT_EQ(w->HomeTeam(), -1);
    EXPECT_EQ(Child<QListWidget>(w, "listCasa")->count(),
              static_cast<int>(g_leagueConfigs[kInghilterra].GetCurrentTeams().size()));
}

TEST_F(EstimateWindow, LeagueWithoutMatchesDoesNotOpen) {
    g_currentLeague = kSerieC2;
    prompt.then(platform::Answer::Ok);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(prompt.last().text, std::string("Serie C2. ") + kNoDataMessageText);
    EXPECT_EQ(prompt.last().icon, platform::Icon::Information);
}

TEST_F(EstimateWindow, PrintsTheEstimateOnOnePage) {
    CDialogPronosticiIncontri* w = Open();
    Choose(w, 0, 1);
    prompt.then(platform::Answer::Ok);
    Child<QPushButton>(w, "buttonStampa")->click();
    ASSERT_EQ(printer.docs().size(), 1u);
    const auto& doc = printer.docs()[0];
    EXPECT_EQ(doc.name, "Pronova 2004 - Serie A. Stima di probabilita'");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& t = doc.pages[0].texts;
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0].text.rfind("Pronova 2004 - Serie A. Stima di Probabilita'. (", 0), 0u);
    EXPECT_EQ(t[4].x, 0);
    EXPECT_EQ(t[4].y, 220);
    EXPECT_EQ(QString::fromStdString(t[6].text), Child<QLabel>(w, "label1")->text());
    EXPECT_EQ(t[9].text.rfind("Precisione Stime  : ", 0), 0u);
    EXPECT_EQ(t[10].text.rfind("Utilizzo Base Dati: ", 0), 0u);
    EXPECT_TRUE(doc.ended);
    // Cancel at the question prints nothing.
    prompt.then(platform::Answer::Cancel);
    Child<QPushButton>(w, "buttonStampa")->click();
    EXPECT_EQ(printer.docs().size(), 1u);
}

TEST_F(EstimateWindow, CornerClickExplainsTheTotals) {
    CDialogPronosticiIncontri* w = Open();
    Choose(w, 0, 1);
    const std::size_t before = prompt.count();
    QMouseEvent far(QEvent::MouseButtonPress, QPointF(9, 0), QPointF(9, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &far);
    EXPECT_EQ(prompt.count(), before);
    prompt.then(platform::Answer::Ok);
    QMouseEvent corner(QEvent::MouseButtonPress, QPointF(8, 8), QPointF(8, 8), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(w, &corner);
    ASSERT_EQ(prompt.count(), before + 1);
    EXPECT_EQ(prompt.last().text, LeagueModel(kSerieA).ExplainTotalsText(0, 1));
}

// The floor the window puts under the percentages leaves none of them negative, where a
// single pass would ((-3, 103.5, -0.5) gave (-0.75, 99.75, 1)).
TEST(EstimateFloor, RepeatsUntilAllArePositive) {
    float p1 = -0.03f, pX = 1.035f, p2 = -0.005f;
    ApplyProbabilityFloor(p1, pX, p2);
    EXPECT_GT(p1, 0.0f);
    EXPECT_GT(pX, 0.0f);
    EXPECT_GT(p2, 0.0f);
    EXPECT_NEAR(p1 + pX + p2, 1.0f, 1e-5f);
}

}  // namespace
