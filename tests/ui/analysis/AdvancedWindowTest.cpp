// The advanced parameters window on the shipped Serie A, in its edit and view modes.
#include "Fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "propagation/LeagueEstimates.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "ui/analysis/Opening.h"
#include "ui/common/WindowRegistry.h"

namespace {

using P = CPunteggiAvanzati;

class AdvancedWindow : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        LoadShipped(kSerieA);
        g_currentLeague = kSerieA;
        values = LiveAnalysis(kSerieA);
    }
    QSpinBox* Spin(CDialogParametriAvanzati& d, int id) {
        QSpinBox* s = d.SpinOf(id);
        EXPECT_NE(s, nullptr) << id;
        return s;
    }
    QString Label(CDialogParametriAvanzati& d, int id) { return d.LabelOf(id)->text(); }
    static void StepUp(QSpinBox* s) { s->stepBy(1); }
    analysis::AnalysisParameters values;
};

TEST_F(AdvancedWindow, ScoreSpinStepsByFiveHundredthsAndAppliesLive) {
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Pronova 2004 - Serie A. Parametri Avanzati"));
    // Home win against a medium opponent: 0.00 by default.
    EXPECT_EQ(Label(d, 1421), QStringLiteral("+0.00"));
    StepUp(Spin(d, 1420));
    EXPECT_EQ(Label(d, 1421), QStringLiteral("+0.05"));
    EXPECT_EQ(d.Working().advanced.Score(P::kHome, P::kWin, P::kMedium), 0.05f);
    EXPECT_EQ(LiveAnalysis(kSerieA), d.Working());
    EXPECT_EQ(Label(d, 1433), QStringLiteral("-2.00"));
    const MeasuredAnalysis m = MeasureLiveAnalysis(kSerieA);
    EXPECT_EQ(main.panes[1], StatusPrecisionText(kSerieA, m));
    EXPECT_EQ(d.findChild<QLabel*>("label1029")->text().toStdString(), PrecisionText(m));
    // Cancel hands back the values at entry.
    const analysis::AnalysisParameters entry = values;
    d.reject();
    EXPECT_EQ(values, entry);
}

TEST_F(AdvancedWindow, OkHandsBackTheEditedValues) {
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    StepUp(Spin(d, 1492 /* seasons included */));
    d.accept();
    EXPECT_EQ(values.advanced.seasonsIncluded, 7);
}

TEST_F(AdvancedWindow, InitialPositionsAreRoundedOntoTheGrid) {
    values.advanced.Score(P::kHome, P::kDraw, P::kMedium) = -0.35f;
    values.advanced.maxSeasonWeight = 1.15f;
    values.advanced.minSeasonWeight = 0.85f;
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    EXPECT_EQ(Spin(d, 1426)->value(), -35);
    EXPECT_EQ(Spin(d, 1490)->value(), 115);
    StepUp(Spin(d, 1426));
    EXPECT_EQ(Label(d, 1427), QStringLiteral("-0.30"));
}

TEST_F(AdvancedWindow, SeasonWeightsAndPeriod) {
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    Spin(d, 1490)->setValue(195);
    EXPECT_EQ(Label(d, 1488), QStringLiteral("5%"));
    EXPECT_EQ(Label(d, 1489), QStringLiteral("195%"));
    Spin(d, 1490)->setValue(100);
    EXPECT_EQ(Label(d, 1488), QStringLiteral("100%"));
    EXPECT_EQ(Label(d, 1489), QStringLiteral("100%"));
    const int s = g_leagueConfigs[kSerieA].GetSeasonCount();
    const int first = g_firstSeasonYear[kSerieA] + s - 6;
    const QString expected = QString::asprintf("dal %d/%02d al %d/%02d", first, (first + 1 - 1900) % 100, first + 5,
                                               (first + 6 - 1900) % 100);
    EXPECT_EQ(d.findChild<QLabel*>("label1494")->text(), expected);
}

TEST_F(AdvancedWindow, OneYearSeasonsShowPlainYears) {
    LoadShipped(kFinlandia);
    g_currentLeague = kFinlandia;
    values = LiveAnalysis(kFinlandia);
    values.advanced.seasonsIncluded = 1;
    CDialogParametriAvanzati d(1, &values, nullptr);
    d.InitDialog();
    const int y = g_firstSeasonYear[kFinlandia] + g_leagueConfigs[kFinlandia].GetSeasonCount() - 1;
    EXPECT_EQ(d.findChild<QLabel*>("label1494")->text(), QString::asprintf("dal %d al %d", y, y));
}

TEST_F(AdvancedWindow, UnitedShowsOneRowAndMirrorsIt) {
    values.advanced.separateHomeAway = false;
    values.awayTotalMin = values.homeTotalMin;
    values.awayTotalMax = values.homeTotalMax;
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    d.show();
    EXPECT_FALSE(Spin(d, 1442)->isVisible());
    EXPECT_TRUE(Spin(d, 1438)->isVisible());
    EXPECT_TRUE(d.findChild<QCheckBox*>("check1738")->isVisible());
    Spin(d, 1438)->setValue(Spin(d, 1438)->value() - 1);
    EXPECT_EQ(d.Working().awayTotalMin, d.Working().homeTotalMin);
    // Editing home and away together.
    d.findChild<QCheckBox*>("check1738")->setChecked(true);
    StepUp(Spin(d, 1446 /* away win v medium */));
    EXPECT_EQ(d.Working().advanced.Score(P::kHome, P::kWin, P::kMedium), d.Working().advanced.Score(P::kAway, P::kWin, P::kMedium));
    EXPECT_EQ(Spin(d, 1420)->value(), Spin(d, 1446)->value());
    d.reject();
}

TEST_F(AdvancedWindow, ScoresWithoutSpreadDisableOkUntilFixed) {
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    auto* ok = d.findChild<QPushButton*>("buttonOK");
    // Every home score 0: every home total is the same.
    for (int id = 1418; id <= 1434; id += 2) Spin(d, id)->setValue(0);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(d.findChild<QLabel*>("label1029")->text(),
              QStringLiteral("E' necessario differenziare i punteggi per squadre in casa"));
    EXPECT_EQ(main.panes[1], "E' necessario differenziare i punteggi per squadre in casa");
    // Another control moved while the check still fails: the failed check is not overwritten
    // by a measurement, and OK stays disabled.
    Spin(d, 1490)->setValue(150);
    Spin(d, 1418)->setValue(100);  // a win v strong worth 1.00: totals 0..2 again
    EXPECT_TRUE(ok->isEnabled());
    Spin(d, 1418)->setValue(0);
    EXPECT_FALSE(ok->isEnabled());
    StepUp(Spin(d, 1436));
    EXPECT_FALSE(ok->isEnabled());
    d.reject();
}

TEST_F(AdvancedWindow, LimitRangesFollowTheScores) {
    CDialogParametriAvanzati d(0, &values, nullptr);
    d.InitDialog();
    // Default home scores -2..0 with N = 2: totals -4..0, limit spins -5..+1.
    EXPECT_EQ(Spin(d, 1438)->minimum(), -5);
    EXPECT_EQ(Spin(d, 1438)->maximum(), 1);
    // Home loss v strong to -3.00: lowest total -6, range down to -7.
    Spin(d, 1430)->setValue(-300);
    EXPECT_EQ(Spin(d, 1438)->minimum(), -7);
    d.reject();
}

TEST_F(AdvancedWindow, ViewModeShowsAndWritesNothing) {
    const analysis::AnalysisParameters live = LiveAnalysis(kSerieA);
    analysis::AnalysisParameters shown = values;
    shown.advanced.Score(P::kHome, P::kWin, P::kStrong) = 1.5f;
    analysis::AnalysisParameters entry = shown;
    CDialogParametriAvanzati d(1, &shown, nullptr);
    d.InitDialog();
    d.show();
    for (const auto& s : d.Spins()) EXPECT_FALSE(s.spin->isVisible()) << s.id;
    EXPECT_FALSE(d.findChild<QPushButton*>("buttonCancella")->isVisible());
    EXPECT_FALSE(d.findChild<QPushButton*>("buttonAllinea")->isVisible());
    EXPECT_EQ(Label(d, 1419), QStringLiteral("+1.50"));
    d.accept();
    EXPECT_EQ(shown, entry);
    EXPECT_EQ(LiveAnalysis(kSerieA), live);
}

TEST_F(AdvancedWindow, ScoreSequences) {
    CDialogParametriAvanzati d(1, &values, nullptr);
    const std::string text = d.ScoreSequencesText();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "V V: +0.00\tV V: +2.00\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    values.formWindow = 5;
    CDialogParametriAvanzati d5(1, &values, nullptr);
    const std::string t5 = d5.ScoreSequencesText();
    EXPECT_EQ(std::count(t5.begin(), t5.end(), '\n'), 21);
}

TEST_F(AdvancedWindow, CornerShowsTheDumpInAScrollingBox) {
    CDialogParametriAvanzati d(1, &values, nullptr);
    d.InitDialog();
    QString dumped;
    OnNextModal([&](QWidget* box) {
        dumped = box->findChild<QPlainTextEdit*>("editDump")->toPlainText();
        box->findChild<QPushButton*>("buttonOK")->click();
    });
    // The last box of the dump on Serie A is the plain one with the planes.
    const auto boxes = LeagueModel(kSerieA).BuildGridDump(1);
    ASSERT_EQ(boxes.size(), 1u);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&d, &click);
    EXPECT_EQ(dumped.toStdString(), boxes[0].text);
}

TEST_F(AdvancedWindow, OpenedFromTheSettingsWindowFollowsIt) {
    ShowImpostazioneParametri(nullptr);
    auto* w = qobject_cast<CDialogImpostazioneParametri*>(g_paramsWindow.data());
    ASSERT_NE(w, nullptr);
    OnNextModal([](QWidget* dialog) {
        auto* d = static_cast<CDialogParametriAvanzati*>(dialog);
        d->SpinOf(1438)->stepBy(-1);  // home minimum -1 -> -2
        d->accept();
    });
    w->findChild<QPushButton*>("buttonPunteggi")->click();
    EXPECT_EQ(LiveAnalysis(kSerieA).homeTotalMin, -2);
    EXPECT_EQ(w->Working().homeTotalMin, -2);
    const MeasuredAnalysis m = MeasureLiveAnalysis(kSerieA);
    EXPECT_EQ(w->findChild<QLabel*>("labelPrecisione")->text().toStdString(), PrecisionText(m));
    // Cancel of the settings window puts the loaded analysis back.
    w->reject();
    QApplication::processEvents();
    EXPECT_EQ(LiveAnalysis(kSerieA).homeTotalMin, -1);
}

}  // namespace
