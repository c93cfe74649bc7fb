// The analysis settings window and its archive section on the shipped Serie A.
#include "Fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "propagation/LeagueEstimates.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/Opening.h"
#include "ui/common/WindowRegistry.h"

namespace {

// The figures of an analysis measured straight on a private model, independently of the
// window and of the league's model.
MeasuredAnalysis Independent(int league, const analysis::AnalysisParameters& p) {
    const analysis::LeagueSnapshot snapshot = analysis::LeagueSnapshot::FromLeague(league);
    analysis::ModelState m(g_maxTeams[static_cast<std::size_t>(league)]);
    const analysis::Figures f = analysis::Measure(m, snapshot, p, true);
    MeasuredAnalysis out;
    out.valid = f.fit == 0;
    out.p1 = f.adjustedR2[0];
    out.pX = f.adjustedR2[1];
    out.p2 = f.adjustedR2[2];
    out.usage = f.dataUsage;
    out.seasons = p.advanced.seasonsIncluded;
    return out;
}

class SettingsWindow : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        LoadShipped(kSerieA);
        g_currentLeague = kSerieA;
    }
    CDialogImpostazioneParametri* Open() {
        ShowImpostazioneParametri(nullptr);
        auto* w = qobject_cast<CDialogImpostazioneParametri*>(g_paramsWindow.data());
        EXPECT_NE(w, nullptr);
        return w;
    }
    QSlider* Weight(QWidget* w, int k) { return Child<QSlider>(w, ("sliderPeso" + std::to_string(k)).c_str()); }
};

TEST_F(SettingsWindow, OpensOnTheCurrentAnalysisWithItsFigures) {
    CDialogImpostazioneParametri* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pronova 2004 - Serie A. Impostazione Parametri"));
    const MeasuredAnalysis m = Independent(kSerieA, LiveAnalysis(kSerieA));
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(Child<QLabel>(w, "labelPrecisione")->text().toStdString(), PrecisionText(m, true));
    EXPECT_EQ(main.panes[1], StatusPrecisionText(kSerieA, m));
    EXPECT_EQ(main.panes[2], "Analisi non presente in Archivio");
    // Form window 2: the sliders of the third to fifth match are off, with empty values.
    for (int k = 3; k <= 5; ++k) {
        EXPECT_FALSE(Weight(w, k)->isEnabled()) << k;
        EXPECT_TRUE(Child<QLabel>(w, ("valuePeso" + std::to_string(k)).c_str())->text().isEmpty());
    }
    EXPECT_EQ(Child<QLabel>(w, "valuePeso1")->text(), QStringLiteral("100%"));
    EXPECT_FALSE(Child<QPushButton>(w, "buttonAllinea")->isEnabled());
}

TEST_F(SettingsWindow, SliderStepMeasuresTheEditedAnalysisLive) {
    CDialogImpostazioneParametri* w = Open();
    Weight(w, 1)->setValue(130);
    // The coupling keeps the sum at 200: slider 2 takes the difference.
    EXPECT_EQ(Weight(w, 2)->value(), 70);
    analysis::AnalysisParameters expected;
    expected.weights = {130, 70, 0, 0, 0};
    EXPECT_EQ(LiveAnalysis(kSerieA), expected);
    const MeasuredAnalysis m = Independent(kSerieA, expected);
    EXPECT_EQ(main.panes[1], StatusPrecisionText(kSerieA, m));
    EXPECT_EQ(Child<QLabel>(w, "labelPrecisione")->text().toStdString(), PrecisionText(m, false));
    // Editing alone does not touch the rest of the program.
    EXPECT_EQ(propagation.Realignments(), 0);
}

TEST_F(SettingsWindow, CancelPutsTheLoadedAnalysisBack) {
    CDialogImpostazioneParametri* w = Open();
    const analysis::AnalysisParameters loaded = LiveAnalysis(kSerieA);
    const std::string pane1 = main.panes[1];
    Child<QSlider>(w, "sliderGiornate")->setValue(4);
    EXPECT_NE(LiveAnalysis(kSerieA), loaded);
    EXPECT_NE(main.panes[1], pane1);
    Child<QPushButton>(w, "buttonCancella")->click();
    QApplication::processEvents();
    EXPECT_TRUE(g_paramsWindow.isNull());
    EXPECT_EQ(LiveAnalysis(kSerieA), loaded);
    EXPECT_EQ(main.panes[1], pane1);
    // Nothing had been aligned: nothing to realign.
    EXPECT_EQ(propagation.Realignments(), 0);
}

TEST_F(SettingsWindow, OkRealignsOnlyAChangedAnalysis) {
    CDialogImpostazioneParametri* w = Open();
    g_dataModified = false;
    Child<QPushButton>(w, "buttonOK")->click();
    QApplication::processEvents();
    EXPECT_EQ(propagation.Realignments(), 0);
    EXPECT_FALSE(g_dataModified);

    w = Open();
    Weight(w, 2)->setValue(110);
    Child<QPushButton>(w, "buttonOK")->click();
    QApplication::processEvents();
    EXPECT_EQ(propagation.Realignments(), 1);
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(LiveAnalysis(kSerieA).weights, (std::array<std::int16_t, 5>{90, 110, 0, 0, 0}));
}

TEST_F(SettingsWindow, WeightCoupling) {
    struct Case {
        int formWindow;
        std::vector<std::pair<int, int>> moves;  // slider (1-based), position
        std::array<int, 5> weights;
    };
    const Case cases[] = {
        {2, {{1, 150}}, {150, 50, 0, 0, 0}},
        {2, {{1, 150}, {2, 60}}, {140, 60, 0, 0, 0}},
        {5, {{5, 150}}, {50, 100, 100, 100, 150}},
        {5, {{5, 150}, {3, 50}}, {50, 100, 50, 150, 150}},
        {3, {{1, 140}}, {140, 60, 100, 0, 0}},
        {3, {{1, 140}, {3, 150}}, {90, 60, 150, 0, 0}},
    };
    for (const Case& c : cases) {
        CDialogImpostazioneParametri* w = Open();
        Child<QSlider>(w, "sliderGiornate")->setValue(c.formWindow);
        for (auto [k, v] : c.moves) Weight(w, k)->setValue(v);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(LiveAnalysis(kSerieA).weights[static_cast<std::size_t>(k)], c.weights[static_cast<std::size_t>(k)])
                << "form " << c.formWindow << " weight " << k + 1;
        }
        Child<QPushButton>(w, "buttonCancella")->click();
        QApplication::processEvents();
    }
}

TEST_F(SettingsWindow, ChangingTheFormWindowClampsTheLimits) {
    // Limits and a threshold that form window 5 allows and form window 2 does not.
    analysis::AnalysisParameters p;
    p.formWindow = 5;
    p.weights = {100, 100, 100, 100, 100};
    p.homeTotalMin = -10;
    p.homeTotalMax = -1;
    p.advanced.homeStrongThreshold = -9.0f;
    p.advanced.homeWeakThreshold = -10.0f;
    SetLiveAnalysis(kSerieA, p);
    CDialogImpostazioneParametri* w = Open();
    ASSERT_NE(w, nullptr);
    Child<QSlider>(w, "sliderGiornate")->setValue(2);
    const analysis::AnalysisParameters now = LiveAnalysis(kSerieA);
    EXPECT_EQ(now.weights, (std::array<std::int16_t, 5>{100, 100, 0, 0, 0}));
    // Home scores -2..0 with 2 matches: totals -4..0.
    EXPECT_EQ(now.homeTotalMin, -4);
    EXPECT_EQ(now.homeTotalMax, -1);
    EXPECT_EQ(now.advanced.homeStrongThreshold, -4.0f);
    EXPECT_EQ(now.advanced.homeWeakThreshold, -4.0f);
    // Raising it again sets the new weights to 100.
    Child<QSlider>(w, "sliderGiornate")->setValue(4);
    EXPECT_EQ(LiveAnalysis(kSerieA).weights, (std::array<std::int16_t, 5>{100, 100, 100, 100, 0}));
}

TEST_F(SettingsWindow, UnitedAndSeparateKeepTheAwayValues) {
    analysis::AnalysisParameters p;
    p.awayTotalMin = 0;
    p.awayTotalMax = 2;
    p.advanced.awayTopAdjustment = 0.25f;
    SetLiveAnalysis(kSerieA, p);
    CDialogImpostazioneParametri* w = Open();
    auto* box = Child<QCheckBox>(w, "checkSeparate");
    ASSERT_TRUE(box->isChecked());
    box->click();
    analysis::AnalysisParameters united = LiveAnalysis(kSerieA);
    EXPECT_FALSE(united.advanced.separateHomeAway);
    EXPECT_EQ(united.awayTotalMin, p.homeTotalMin);
    EXPECT_EQ(united.awayTotalMax, p.homeTotalMax);
    EXPECT_EQ(united.advanced.awayTopAdjustment, p.advanced.homeTopAdjustment);
    using P = CPunteggiAvanzati;
    EXPECT_EQ(united.advanced.Score(P::kAway, P::kWin, P::kMedium), p.advanced.Score(P::kHome, P::kWin, P::kMedium));
    box->click();
    EXPECT_EQ(LiveAnalysis(kSerieA), p);
}

TEST_F(SettingsWindow, LimitsThatCannotBeFittedAreRefused) {
    CDialogImpostazioneParametri* w = Open();
    const analysis::AnalysisParameters before = LiveAnalysis(kSerieA);
    // Limits the fit cannot use, as the advanced window could leave them.
    analysis::AnalysisParameters bad = before;
    bad.homeTotalMin = bad.homeTotalMax = 0;
    const_cast<analysis::AnalysisParameters&>(w->Working()) = bad;
    w->ApplyWorkingAnalysis();
    EXPECT_EQ(Child<QLabel>(w, "labelPrecisione")->text(),
              QString::fromUtf8(CDialogImpostazioneParametri::kInvalidLimitsText));
    EXPECT_EQ(main.panes[1], CDialogImpostazioneParametri::kInvalidLimitsText);
    EXPECT_EQ(main.panes[2], " ");
    EXPECT_FALSE(Child<QPushButton>(w, "buttonOK")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "buttonInserisci")->isEnabled());
    EXPECT_EQ(LiveAnalysis(kSerieA), before);
    EXPECT_TRUE(LeagueModel(kSerieA).LastFitSucceeded());
}

TEST_F(SettingsWindow, ArchiveInsertBrowseRestoreDelete) {
    CDialogImpostazioneParametri* w = Open();
    EXPECT_EQ(Child<QLabel>(w, "labelNumeroArchivio")->text(), QStringLiteral("-"));
    for (const char* b : {"buttonRecupera", "buttonElimina", "buttonConfronta", "buttonNote", "buttonPunteggiArchivio",
                          "buttonPrecedente", "buttonSuccessivo"}) {
        EXPECT_FALSE(Child<QPushButton>(w, b)->isEnabled()) << b;
    }
    Child<QPushButton>(w, "buttonInserisci")->click();
    EXPECT_EQ(Child<QLabel>(w, "labelNumeroArchivio")->text(), QStringLiteral("1 DI 1"));
    EXPECT_EQ(main.panes[2], "Analisi n. 1 dell'Archivio");
    EXPECT_TRUE(Child<QPushButton>(w, "buttonRecupera")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "buttonSuccessivo")->isEnabled());
    // The same analysis again is refused with the archive's message.
    prompt.then(platform::Answer::Ok);
    Child<QPushButton>(w, "buttonInserisci")->click();
    EXPECT_NE(prompt.last().text.find("posizione numero 1"), std::string::npos);
    EXPECT_EQ(w->ArchiveCopy().GetCount(), 1);

    // A second analysis goes in at the position shown; ">>" then shows the first one.
    const analysis::AnalysisParameters first = LiveAnalysis(kSerieA);
    Weight(w, 1)->setValue(120);
    const analysis::AnalysisParameters second = LiveAnalysis(kSerieA);
    Child<QPushButton>(w, "buttonInserisci")->click();
    EXPECT_EQ(Child<QLabel>(w, "labelNumeroArchivio")->text(), QStringLiteral("1 DI 2"));
    EXPECT_EQ(Child<QLabel>(w, "labelPercentualiArchivio")->text(), QStringLiteral("120% - 80%"));
    Child<QPushButton>(w, "buttonSuccessivo")->click();
    EXPECT_EQ(Child<QLabel>(w, "labelNumeroArchivio")->text(), QStringLiteral("2 DI 2"));
    EXPECT_FALSE(Child<QPushButton>(w, "buttonSuccessivo")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "buttonPrecedente")->isEnabled());
    // The league's archive is untouched until OK.
    EXPECT_EQ(g_analysisArchives[kSerieA].GetCount(), 0);

    // "&Recupera" makes the analysis shown (the first one) current.
    Child<QPushButton>(w, "buttonRecupera")->click();
    EXPECT_EQ(LiveAnalysis(kSerieA), first);
    EXPECT_EQ(Weight(w, 1)->value(), 100);
    EXPECT_EQ(main.panes[2], "Analisi n. 2 dell'Archivio");

    // "&Elimina" answered No changes nothing; Yes removes number 2 of 2 and shows 1 of 1.
    prompt.then(platform::Answer::No);
    Child<QPushButton>(w, "buttonElimina")->click();
    EXPECT_EQ(w->ArchiveCopy().GetCount(), 2);
    prompt.then(platform::Answer::Yes);
    Child<QPushButton>(w, "buttonElimina")->click();
    EXPECT_EQ(Child<QLabel>(w, "labelNumeroArchivio")->text(), QStringLiteral("1 DI 1"));
    EXPECT_FALSE(Child<QPushButton>(w, "buttonPrecedente")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "buttonSuccessivo")->isEnabled());
    EXPECT_EQ(w->ArchiveCopy().analyses[0].Parameters(), second);
    EXPECT_EQ(main.panes[2], "Analisi non presente in Archivio");

    Child<QPushButton>(w, "buttonOK")->click();
    QApplication::processEvents();
    ASSERT_EQ(g_analysisArchives[kSerieA].GetCount(), 1);
    EXPECT_EQ(g_analysisArchives[kSerieA].analyses[0].Parameters(), second);
    EXPECT_TRUE(g_dataModified);
}

TEST_F(SettingsWindow, NotesEditTheCopyOnly) {
    CDialogImpostazioneParametri* w = Open();
    Child<QPushButton>(w, "buttonInserisci")->click();
    OnNextModal([](QWidget* d) {
        Child<QLineEdit>(d, "editTitolo")->setText(QStringLiteral("Prova"));
        Child<QPushButton>(d, "buttonOK")->click();
    });
    Child<QPushButton>(w, "buttonNote")->click();
    EXPECT_EQ(Child<QLineEdit>(w, "editTitoloArchivio")->text(), QStringLiteral("Prova"));
    EXPECT_EQ(w->ArchiveCopy().analyses[0].title, "Prova");
    Child<QPushButton>(w, "buttonCancella")->click();
    QApplication::processEvents();
    EXPECT_EQ(g_analysisArchives[kSerieA].GetCount(), 0);
}

TEST_F(SettingsWindow, ReloadOfTheSameLeagueAsksAboutArchiveEdits) {
    CDialogImpostazioneParametri* w = Open();
    Child<QPushButton>(w, "buttonInserisci")->click();
    // New results would reload the window: its archive edits are not dropped silently.
    prompt.then(platform::Answer::Yes);
    ASSERT_EQ(w->ChangeLeague(), 0);
    EXPECT_NE(prompt.last().text.find("nell'Archivio Analisi del campionato di Serie A"), std::string::npos);
    ASSERT_EQ(g_analysisArchives[kSerieA].GetCount(), 1);
    EXPECT_TRUE(g_analysisArchives[kSerieA].analyses[0].figuresValid);
    // Nothing edited: no question.
    const std::size_t asked = prompt.count();
    ASSERT_EQ(w->ChangeLeague(), 0);
    EXPECT_EQ(prompt.count(), asked);
}

TEST_F(SettingsWindow, LeagueSwitchAsksAndNoPutsTheAnalysisBack) {
    LoadShipped(kInghilterra);
    CDialogImpostazioneParametri* w = Open();
    const analysis::AnalysisParameters loaded = LiveAnalysis(kSerieA);
    Weight(w, 1)->setValue(110);
    g_currentLeague = kInghilterra;
    prompt.then(platform::Answer::No);
    ASSERT_EQ(w->ChangeLeague(), 0);
    EXPECT_EQ(prompt.last().text,
              "Prima di cambiare campionato, desideri confermare le modifiche compiute sull'Analisi Corrente del "
              "campionato di Serie A?");
    EXPECT_EQ(LiveAnalysis(kSerieA), loaded);
    EXPECT_EQ(w->LeagueShown(), kInghilterra);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pronova 2004 - Inghilterra. Impostazione Parametri"));
    EXPECT_EQ(propagation.Realignments(), 0);

    // Yes keeps the edit and realigns the league left.
    Weight(w, 2)->setValue(120);
    g_currentLeague = kSerieA;
    prompt.then(platform::Answer::Yes);
    ASSERT_EQ(w->ChangeLeague(), 0);
    EXPECT_EQ(LiveAnalysis(kInghilterra).weights[1], 120);
    EXPECT_EQ(propagation.Realignments(), 1);
}

TEST_F(SettingsWindow, LeagueWithoutMatchesSaysSo) {
    g_currentLeague = kSerieC1;
    CDialogImpostazioneParametri* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(prompt.texts().empty());
    EXPECT_EQ(Child<QLabel>(w, "labelPrecisione")->text(), QString::fromUtf8(kNoDataStatusText));
    EXPECT_FALSE(Child<QPushButton>(w, "buttonInserisci")->isEnabled());
    Child<QSlider>(w, "sliderGiornate")->setValue(3);
    EXPECT_EQ(Child<QLabel>(w, "labelPrecisione")->text(), QString::fromUtf8(kNoDataStatusText));
    EXPECT_TRUE(Child<QPushButton>(w, "buttonOK")->isEnabled());
}

TEST_F(SettingsWindow, DamagedWeightsAreShownAndWrittenWithinRange) {
    g_leagueConfigs[kSerieA].SetWeights(900, -5, 0, 0, 0);
    CDialogImpostazioneParametri* w = Open();
    EXPECT_EQ(Weight(w, 1)->value(), 150);
    EXPECT_EQ(Weight(w, 2)->value(), 50);
    Child<QSlider>(w, "sliderGiornate")->setValue(3);
    Child<QSlider>(w, "sliderGiornate")->setValue(2);
    for (std::int16_t v : LiveAnalysis(kSerieA).weights) EXPECT_TRUE(v == 0 || (v >= 50 && v <= 150));
}

}  // namespace

// The texts every window shows for a stored analysis: as many weights as analysis days, and the
// data usage with one decimal whatever the locale.
TEST(AnalysisTexts, WeightsAndDataUsage) {
    const std::array<std::int16_t, 5> w{40, 30, 15, 10, 5};
    const std::pair<int, const char*> cases[] = {
        {2, "40% - 30%"}, {3, "40% - 30% - 15%"}, {4, "40% - 30% - 15% - 10%"}, {5, "40% - 30% - 15% - 10% - 5%"}};
    for (const auto& [days, text] : cases) EXPECT_EQ(WeightsText(days, w), text) << days;
    EXPECT_EQ(DataUsageText(15.25f, 6), "15.2% su 6 campionati");
    EXPECT_EQ(DataUsageText(100.0f, 1), "100.0% su 1 campionati");
}
