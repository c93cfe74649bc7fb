// Cross-league compare and copy on three shipped leagues, in both modes.
#include "Fixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "analysis/CrossLeague.h"
#include "propagation/LeagueEstimates.h"
#include "ui/analysis/CDialogConfrontoCopiaAnalisi.h"
#include "ui/common/CDialogAvanzamento.h"

namespace {

class CrossLeague : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        for (int l : {kSerieA, kGermania, kInghilterra}) {
            LoadShipped(l);
            chosen[static_cast<std::size_t>(l)] = 1;
        }
        g_currentLeague = kSerieA;
        // Three different current analyses.
        analysis::AnalysisParameters p;
        p.weights = {130, 70, 0, 0, 0};
        SetLiveAnalysis(kGermania, p);
        p.formWindow = 3;
        p.weights = {100, 100, 100, 0, 0};
        p.homeTotalMin = -3;
        SetLiveAnalysis(kInghilterra, p);
    }
    static void SelectLine(QListWidget* list, int row) { list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }
    void Show(CDialogConfrontoCopiaAnalisi& d, int index) {
        d.findChild<QComboBox*>("comboCampionato")->setCurrentIndex(index);
    }
    std::array<std::int32_t, kLeagueCount> chosen{};
};

// The table equals, figure for figure, what each target league's own model gives for the
// source's analysis (the slow way: apply, measure, put the league's own analysis back).
TEST_F(CrossLeague, TableEqualsTheLeagueModelsFigures) {
    std::array<analysis::AnalysisParameters, kLeagueCount> live{};
    for (int l : {kSerieA, kGermania, kInghilterra}) live[static_cast<std::size_t>(l)] = LiveAnalysis(l);
    CDialogConfrontoCopiaAnalisi d(&chosen, 0);
    ASSERT_TRUE(d.InitDialog());
    for (int i : {kSerieA, kGermania, kInghilterra}) {
        for (int j : {kSerieA, kGermania, kInghilterra}) {
            CAnalisi a;
            a.SetParameters(live[static_cast<std::size_t>(i)]);
            const analysis::AnalysisParameters own = LiveAnalysis(j);
            const int fit = CAnalisi::ApplyAndMeasure(static_cast<std::int16_t>(j), a);
            SetLiveAnalysis(j, own);
            const MatricePrecisioni::Figures& f =
                i == j ? d.Matrix().own[static_cast<std::size_t>(i)] : d.Matrix().cross[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            ASSERT_EQ(fit, 0);
            EXPECT_EQ(f.p1, a.precision1) << i << " on " << j;
            EXPECT_EQ(f.pX, a.precisionX) << i << " on " << j;
            EXPECT_EQ(f.p2, a.precision2) << i << " on " << j;
            EXPECT_EQ(f.usage, a.dataUsage) << i << " on " << j;
        }
    }
    // Nothing live was touched by the table.
    for (int l : {kSerieA, kGermania, kInghilterra}) EXPECT_EQ(LiveAnalysis(l), live[static_cast<std::size_t>(l)]);
    EXPECT_EQ(g_currentLeague, kSerieA);
}

TEST_F(CrossLeague, ListsTheOtherLeaguesInIndexOrder) {
    CDialogConfrontoCopiaAnalisi d(&chosen, 0);
    ASSERT_TRUE(d.InitDialog());
    auto* list = d.findChild<QListWidget*>("listPrecisione");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Germania: ")));
    EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Inghilterra: ")));
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("; Dati usati: ")));
    Show(d, 2);
    EXPECT_EQ(d.GetShownLeague(), kInghilterra);
    EXPECT_EQ(d.findChild<QLabel*>("labelGiornate")->text(), QStringLiteral("3"));
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Serie A: ")));
    EXPECT_FALSE(d.findChild<QPushButton*>("buttonNote")->isVisibleTo(&d));
}

TEST_F(CrossLeague, CurrentModeCopiesRefitEveryTargetAndRealignOnce) {
    CDialogConfrontoCopiaAnalisi d(&chosen, 0);
    ASSERT_TRUE(d.InitDialog());
    auto* list = d.findChild<QListWidget*>("listPrecisione");
    auto* added = d.findChild<QListWidget*>("listAggiunte");
    const analysis::AnalysisParameters fromA = LiveAnalysis(kSerieA);
    const analysis::AnalysisParameters fromGe = LiveAnalysis(kGermania);
    // Serie A's analysis into Inghilterra, Germania's into Serie A.
    SelectLine(list, 1);
    d.OnCopia();
    EXPECT_TRUE(d.Requested(kSerieA, kInghilterra));
    EXPECT_EQ(added->item(0)->text(), QStringLiteral("Da: Serie A a: Inghilterra"));
    Show(d, 1);
    SelectLine(list, 1);  // Germania's list: Serie A, Inghilterra
    prompt.then(platform::Answer::Ok);
    d.OnCopia();
    EXPECT_EQ(prompt.last().text, "Nella lista di destra è già stata inserita una nuova analisi corrente per il campionato di Inghilterra.");
    SelectLine(list, 0);
    d.OnCopia();
    EXPECT_TRUE(d.Requested(kGermania, kSerieA));
    g_dataModified = false;
    d.accept();
    EXPECT_EQ(LiveAnalysis(kInghilterra), fromA);
    EXPECT_EQ(LiveAnalysis(kSerieA), fromGe);
    // Each changed league's model holds the new analysis and its fit.
    for (int l : {kSerieA, kInghilterra}) {
        EXPECT_EQ(LeagueModel(l).PreparedAnalysis(), LiveAnalysis(l));
        EXPECT_TRUE(LeagueModel(l).LastFitSucceeded());
    }
    EXPECT_EQ(propagation.Realignments(), 1);
    EXPECT_TRUE(g_dataModified);
}

TEST_F(CrossLeague, RemovingARequestClearsExactlyThatOne) {
    CDialogConfrontoCopiaAnalisi d(&chosen, 1 /* archive mode: no archive holds anything */);
    ASSERT_TRUE(d.InitDialog());
    EXPECT_EQ(d.findChild<QLabel*>("labelGiornate")->text(), QStringLiteral("-"));
    EXPECT_FALSE(d.findChild<QPushButton*>("buttonConfrontaCon")->isEnabled());

    CDialogConfrontoCopiaAnalisi c(&chosen, 0);
    ASSERT_TRUE(c.InitDialog());
    auto* list = c.findChild<QListWidget*>("listPrecisione");
    auto* added = c.findChild<QListWidget*>("listAggiunte");
    SelectLine(list, 0);
    c.OnCopia();
    SelectLine(list, 1);
    c.OnCopia();
    SelectLine(added, 0);
    c.OnElimina();
    EXPECT_FALSE(c.Requested(kSerieA, kGermania));
    EXPECT_TRUE(c.Requested(kSerieA, kInghilterra));
    ASSERT_EQ(added->count(), 1);
    prompt.then(platform::Answer::Ok);
    c.OnElimina();
    EXPECT_EQ(prompt.last().text, "Selezionare un'analisi dalla lista di destra.");
}

TEST_F(CrossLeague, ArchiveModeInsertsAtPositionOne) {
    CAnalisi a;
    a.SetParameters(LiveAnalysis(kSerieA));
    CAnalisi::ApplyAndMeasure(kSerieA, a);
    a.title = "di Serie A";
    g_analysisArchives[kSerieA].analyses.push_back(a);
    CAnalisi other;
    other.title = "vecchia";
    g_analysisArchives[kGermania].analyses.push_back(other);
    CDialogConfrontoCopiaAnalisi d(&chosen, 1);
    ASSERT_TRUE(d.InitDialog());
    EXPECT_EQ(d.findChild<QLineEdit*>("editTitolo")->text(), QStringLiteral("di Serie A"));
    SelectLine(d.findChild<QListWidget*>("listPrecisione"), 0);  // Germania
    d.OnCopia();
    d.accept();
    const CArchivio& archive = g_analysisArchives[kGermania];
    ASSERT_EQ(archive.GetCount(), 2);
    const CAnalisi& copied = archive.analyses[0];
    EXPECT_EQ(copied.Parameters(), a.Parameters());
    EXPECT_NE(copied.title.find(". Copiata da: Serie A"), std::string::npos);
    EXPECT_EQ(copied.precision1, d.Matrix().cross[kSerieA][kGermania].p1);
    EXPECT_EQ(archive.analyses[1].title, "vecchia");
    EXPECT_EQ(propagation.Realignments(), 0);
}

TEST_F(CrossLeague, ACopyThatCannotBeFittedIsRefusedInCurrentMode) {
    chosen[kSerieC1] = 1;  // no matches: no analysis fits there
    CDialogConfrontoCopiaAnalisi d(&chosen, 0);
    ASSERT_TRUE(d.InitDialog());
    EXPECT_EQ(d.Matrix().cross[kSerieA][kSerieC1].p1, MatricePrecisioni::kFitFailed);
    auto* list = d.findChild<QListWidget*>("listPrecisione");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Serie C1: Impossibile calcolare le stime con tale analisi."));
    const analysis::AnalysisParameters before = LiveAnalysis(kSerieC1);
    SelectLine(list, 0);
    prompt.then(platform::Answer::Ok);
    d.OnCopia();
    EXPECT_FALSE(d.Requested(kSerieA, kSerieC1));
    d.accept();
    EXPECT_EQ(LiveAnalysis(kSerieC1), before);
}

TEST_F(CrossLeague, InterruptingTheTableClosesTheWindow) {
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<CDialogAvanzamento*>(w); p && p->CancelButton()) p->CancelButton()->click();
        }
    });
    CDialogConfrontoCopiaAnalisi d(&chosen, 0);
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(LiveAnalysis(kSerieA), analysis::AnalysisParameters());
}

}  // namespace
