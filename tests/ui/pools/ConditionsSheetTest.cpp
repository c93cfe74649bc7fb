// The conditions sheet and its five pages: the limits, the probability band, the filter
// columns and groups, the N-1 flag, "Applica", and OK and Cancel from the proposal window.
#include "Fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/CSheetCondizioni.h"
#include "ui/pools/Globals.h"

namespace {

enum { kSigns, kRuns, kFilters, kGroups, kProbability };

// Five triples and four doubles: 3^5 x 2^4 = 3888 columns with varied probabilities.
void SetSheetCoupon() {
    const std::vector<std::string> signs = {"1X2", "1", "X2", "1X2", "2", "1X", "1X2", "X", "12", "1X2", "1", "2X", "1X2", "1"};
    std::vector<std::array<float, 3>> p;
    for (int m = 0; m < 14; ++m) p.push_back(ProbabilitiesFor(signs[static_cast<std::size_t>(m)], 0.002f * m));
    SetCoupon(p);
}

class Sheet : public PoolsWindowTest {
protected:
    void SetUp() override {
        PoolsWindowTest::SetUp();
        SetSheetCoupon();
        CreateConditionsSheet(nullptr);
        sheet = g_conditionsSheet.data();
        sheet->Prepare();
    }
    template <typename Page>
    Page* Show(int index) {
        sheet->SetCurrentPage(index);
        return static_cast<Page*>(sheet->Page(index));
    }
    // "Applica", and the count it showed.
    QString Apply() {
        sheet->OnApplica();
        return sheet->Page(sheet->Tabs()->currentIndex())->ConditionedCount()->text();
    }
    CSheetCondizioni* sheet = nullptr;
};

}  // namespace

TEST_F(Sheet, PagesInOrderAndCountsShown) {
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Tabulo 8 - Condizioni"));
    const char* titles[] = {"Min/Max Segni", "Consecutivita' Segni", "Colonne Filtro", "Raggruppamento Colonne Filtro",
                            "Min/Max Prob."};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(sheet->Tabs()->tabText(p), QString::fromUtf8(titles[p]));
    auto* page = Show<CDialogLimitiSegni>(kSigns);
    EXPECT_EQ(page->IntegralCount()->text(), QStringLiteral("3888"));
    EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("-"));
    EXPECT_EQ(page->GridCell(0, 2)->text(), QStringLiteral("1X2"));
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
}

TEST_F(Sheet, SignLimitsSnapAndInvalidateOnlyWhileOn) {
    auto* page = Show<CDialogLimitiSegni>(kSigns);
    EXPECT_EQ(Apply(), QStringLiteral("3888"));
    // Condition off: the limits change, the count stays.
    page->Spin(1, false)->setValue(3);
    page->Spin(1, true)->setValue(1);  // below the minimum: snaps back
    EXPECT_EQ(page->Spin(1, true)->value(), 3);
    EXPECT_EQ(g_currentConditions.cur.maxSigns[1], 3);
    EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("3888"));
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // Condition on: "-" and "Applica" until counted.
    page->On()->click();
    EXPECT_EQ(g_currentConditions.cur.signCountOn, 1);
    EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("-"));
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    page->Spin(0, false)->setValue(10);
    page->Spin(0, true)->setValue(8);
    EXPECT_EQ(g_currentConditions.cur.maxSigns[0], 10);  // dragged along by the minimum
    page->Spin(0, false)->setValue(2);
    page->Spin(0, true)->setValue(5);
    const QString shown = Apply();
    EXPECT_EQ(shown.toLongLong(), SlowConditionedCount());
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // Another page brought to the front shows the same count.
    EXPECT_EQ(Show<CPaginaCondizioni>(kRuns)->ConditionedCount()->text(), shown == "0" ? QStringLiteral("-") : shown);
}

TEST_F(Sheet, RunLimitsCountLikeTheColumnTests) {
    auto* page = Show<CDialogLimitiSegni>(kRuns);
    page->On()->click();
    page->Spin(2, true)->setValue(1);
    page->Spin(0, false)->setValue(1);
    EXPECT_EQ(Apply().toLongLong(), SlowConditionedCount());
    page->Off()->click();
    page->On()->click();
    EXPECT_EQ(g_currentConditions.cur.maxRun[2], 1);  // switching leaves the limits alone
    EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("-"));
}

// The band 0..100 keeps every column, the columns at the two limits included.
TEST_F(Sheet, ProbabilityBandEndsAreTheLimitsThemselves) {
    auto* page = Show<CDialogMinMaxProb>(kProbability);
    double lo = 0, hi = 0;
    g_currentCoupon.ComputeProbabilityLimits(lo, hi);
    EXPECT_EQ(page->Lo(), lo);
    EXPECT_EQ(page->Hi(), hi);
    page->On()->click();
    page->LowSpin()->setValue(30);
    page->HighSpin()->setValue(60);
    EXPECT_EQ(Apply().toLongLong(), SlowConditionedCount());
    page->LowSpin()->setValue(0);
    page->HighSpin()->setValue(100);
    EXPECT_EQ(g_currentConditions.cur.lowestProbability, lo);
    EXPECT_EQ(g_currentConditions.cur.highestProbability, hi);
    EXPECT_EQ(Apply(), QStringLiteral("3888"));
    EXPECT_EQ(page->DroppedLow()->text(), QStringLiteral("( Intervalli crescenti scartati : 0 )"));
    EXPECT_EQ(page->DroppedHigh()->text(), QStringLiteral("( Intervalli decrescenti scartati : 0 )"));
    // The lower spin above the upper one: both at the same band.
    page->HighSpin()->setValue(40);
    page->LowSpin()->setValue(70);
    EXPECT_EQ(g_currentConditions.cur.highestProbability, g_currentConditions.cur.lowestProbability);
    EXPECT_EQ(page->HighSpin()->value(), 70);
    EXPECT_TRUE(page->Explanation()->text().startsWith(
        QStringLiteral("\r\r\nLe 3888 colonne del Sistema Integrale vengono inserite in 100 gruppi")));
}

TEST_F(Sheet, StoredBandWiderThanTheSystemIsNarrowed) {
    // Probabilities whose range, scaled to 100 bands and back, falls just short of the top.
    const std::vector<std::string> signs = {"1X2", "1", "X2", "1X2", "2", "1X", "1X2", "X", "12", "1", "1", "2X", "1X2", "1"};
    std::vector<std::array<float, 3>> p;
    for (int m = 0; m < 14; ++m) p.push_back(ProbabilitiesFor(signs[static_cast<std::size_t>(m)], 0.00005f * m));
    SetCoupon(p);
    sheet->Prepare();
    {
        double lo, hi;
        g_currentCoupon.ComputeProbabilityLimits(lo, hi);
        ASSERT_LT(std::trunc((hi - lo) * 100.0 / (hi - lo)), 100.0);
        ASSERT_LT(lo + (hi - lo) * 100 / 100.0, hi);
    }
    g_currentConditions.cur.lowestProbability = 0.0;
    g_currentConditions.cur.highestProbability = 1.0;
    auto* page = Show<CDialogMinMaxProb>(kProbability);
    EXPECT_EQ(g_currentConditions.cur.lowestProbability, page->Lo());
    EXPECT_EQ(g_currentConditions.cur.highestProbability, page->Hi());
    EXPECT_EQ(page->LowSpin()->value(), 0);
    EXPECT_EQ(page->HighSpin()->value(), 100);
    EXPECT_EQ(page->DroppedHigh()->text(), QStringLiteral("( Intervalli decrescenti scartati : 0 )"));
    // Moving the spins away and back to the two ends keeps the columns at both limits.
    page->On()->click();
    page->HighSpin()->setValue(50);
    page->LowSpin()->setValue(10);
    page->HighSpin()->setValue(100);
    page->LowSpin()->setValue(0);
    EXPECT_EQ(g_currentConditions.cur.lowestProbability, page->Lo());
    EXPECT_EQ(g_currentConditions.cur.highestProbability, page->Hi());
    EXPECT_EQ(Apply().toLongLong(), g_currentCoupon.IntegralSize());
}

// Every column equally probable: the band is that value and the spins cannot move it.
TEST_F(Sheet, FlatProbabilitiesHoldTheOneValue) {
    std::vector<std::array<float, 3>> p(14, std::array<float, 3>{0.34f, 0.34f, 0.34f});
    SetCoupon(p);
    sheet->Prepare();
    auto* page = Show<CDialogMinMaxProb>(kProbability);
    ASSERT_EQ(page->Lo(), page->Hi());
    EXPECT_FALSE(page->LowSpin()->isEnabled());
    EXPECT_FALSE(page->HighSpin()->isEnabled());
    EXPECT_EQ(g_currentConditions.cur.lowestProbability, page->Lo());
    EXPECT_EQ(g_currentConditions.cur.highestProbability, page->Lo());
    page->On()->click();
    EXPECT_EQ(Apply().toLongLong(), SlowConditionedCount());
    EXPECT_EQ(SlowConditionedCount(), g_currentCoupon.IntegralSize());
}

TEST_F(Sheet, FilterColumnCreatedEditedBrowsedDeleted) {
    auto* page = Show<CDialogColonneFiltro>(kFilters);
    // No column: everything but "Crea" disabled, showing 1, A, 0, 14.
    EXPECT_TRUE(page->CreateButton()->isEnabled());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->List(0)->isEnabled());
    EXPECT_EQ(page->NumberText()->text(), QStringLiteral("1"));
    EXPECT_EQ(page->GroupText()->text(), QStringLiteral("A"));
    EXPECT_EQ(page->MinSpin()->value(), 0);
    EXPECT_EQ(page->MaxSpin()->value(), 14);

    page->CreateButton()->click();
    const InsiemeCondizioni& c = g_currentConditions.cur;
    EXPECT_EQ(c.filterCount, 1);
    EXPECT_EQ(c.filters[0].active, 1);
    EXPECT_EQ(c.filters[0].group, 'A');
    EXPECT_EQ(c.groupColumnCount[0], 1);
    EXPECT_TRUE(page->On()->isChecked());
    EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("-"));
    // Edit it: signs of four matches, a score of at least 2.
    page->List(0)->setCurrentText("1");
    page->List(2)->setCurrentText("X2");
    page->List(3)->setCurrentText("1X");
    page->List(6)->setCurrentText("2");
    page->MinSpin()->setValue(2);
    EXPECT_STREQ(c.filters[0].Allowed(2).data(), "X2");
    EXPECT_EQ(c.filters[0].minScore, 2);
    // Group range 0..0 and group limits 0..0: the group verified only when the column is not
    // satisfied, so the column keeps exactly the columns that satisfy it.
    EXPECT_EQ(Apply().toLongLong(), SlowConditionedCount());
    EXPECT_LT(SlowConditionedCount(), 3888);

    page->CreateButton()->click();
    EXPECT_EQ(page->Shown(), 2);
    EXPECT_TRUE(page->PreviousButton()->isEnabled());
    EXPECT_FALSE(page->NextButton()->isEnabled());
    page->GroupSpin()->setValue('C');
    EXPECT_EQ(c.groupColumnCount[0], 1);
    EXPECT_EQ(c.groupColumnCount[2], 1);
    EXPECT_EQ(page->GroupText()->text(), QStringLiteral("C"));
    page->MaxSpin()->setValue(3);
    page->MinSpin()->setValue(5);
    EXPECT_EQ(c.filters[1].maxScore, 5);  // the maximum follows the minimum
    EXPECT_EQ(Apply().toLongLong(), SlowConditionedCount());
    // Browsing never invalidates.
    const QString counted = page->ConditionedCount()->text();
    page->PreviousButton()->click();
    EXPECT_EQ(page->Shown(), 1);
    EXPECT_EQ(page->List(2)->currentText(), QStringLiteral("X2"));
    page->NextButton()->click();
    EXPECT_EQ(page->ConditionedCount()->text(), counted);
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // An inactive column's lists change the column but not the count.
    page->Off()->click();
    EXPECT_EQ(c.groupColumnCount[2], 0);
    Apply();
    page->List(5)->setCurrentText("1X2");
    EXPECT_STREQ(c.filters[1].Allowed(5).data(), "1X2");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // Delete both.
    page->DeleteButton()->click();
    EXPECT_EQ(c.filterCount, 1);
    EXPECT_EQ(page->Shown(), 1);
    page->DeleteButton()->click();
    EXPECT_EQ(c.filterCount, 0);
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->List(0)->isEnabled());
    EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("-"));
    EXPECT_EQ(c.groupColumnCount[0], 0);
    EXPECT_EQ(Apply(), QStringLiteral("3888"));
}

TEST_F(Sheet, HundredFilterColumnsDisableCrea) {
    auto* page = Show<CDialogColonneFiltro>(kFilters);
    for (int i = 0; i < 100; ++i) page->CreateButton()->click();
    EXPECT_EQ(g_currentConditions.cur.filterCount, 100);
    EXPECT_FALSE(page->CreateButton()->isEnabled());
    EXPECT_EQ(g_currentConditions.cur.groupColumnCount[0], 100);
    page->DeleteButton()->click();
    EXPECT_TRUE(page->CreateButton()->isEnabled());
    EXPECT_EQ(page->Shown(), 99);
    // The group page copes with a group of 99 columns.
    auto* groups = Show<CDialogRaggruppamentoColonneFiltro>(kGroups);
    EXPECT_EQ(groups->GroupMax()->maximum(), 99);
}

TEST_F(Sheet, StoredConditionsWithoutFilterColumnsOrGroups) {
    auto* groups = Show<CDialogRaggruppamentoColonneFiltro>(kGroups);
    EXPECT_FALSE(groups->Selector()->isEnabled());
    EXPECT_EQ(groups->SelectorText()->text(), QStringLiteral("-"));
    EXPECT_FALSE(groups->GroupMin()->isEnabled());
    EXPECT_FALSE(groups->VerifiedMax()->isEnabled());
    EXPECT_EQ(groups->RangeSentence()->text(), QStringLiteral("(Nessun vincolo sul numero di gruppi da verificare)"));
}

TEST_F(Sheet, GroupLimitsAndSentences) {
    auto* filters = Show<CDialogColonneFiltro>(kFilters);
    for (int i = 0; i < 3; ++i) filters->CreateButton()->click();
    auto* groups = Show<CDialogRaggruppamentoColonneFiltro>(kGroups);
    const InsiemeCondizioni& c = g_currentConditions.cur;
    EXPECT_EQ(groups->SelectorText()->text(), QStringLiteral("A"));
    EXPECT_EQ(groups->GroupMax()->maximum(), 3);
    EXPECT_EQ(groups->GroupSentence()->text(), QStringLiteral("(Nessuna colonna filtro deve essere verificata)"));
    EXPECT_EQ(groups->RangeSentence()->text(), QStringLiteral("(Nessun gruppo deve essere verificato)"));
    groups->GroupMax()->setValue(2);
    groups->GroupMin()->setValue(3);  // above the maximum: refused
    EXPECT_EQ(c.groupMin[0], 2);
    EXPECT_EQ(groups->GroupMin()->value(), 2);
    EXPECT_EQ(groups->GroupSentence()->text(), QStringLiteral("(Esattamente 2 colonne filtro devono essere verificate)"));
    groups->VerifiedMax()->setValue(1);
    groups->VerifiedMin()->setValue(1);
    EXPECT_EQ(c.maxVerifiedGroups, 1);
    EXPECT_EQ(c.minVerifiedGroups, 1);
    EXPECT_EQ(groups->RangeSentence()->text(), QStringLiteral("(L'unico gruppo deve essere verificato)"));
    EXPECT_EQ(sheet->Page(kGroups)->ConditionedCount()->text(), QStringLiteral("-"));
    EXPECT_EQ(Apply().toLongLong(), SlowConditionedCount());

    // Deleting a column of a group whose limits are 2..2 leaves a minimum no larger than the
    // maximum.
    filters = Show<CDialogColonneFiltro>(kFilters);
    filters->DeleteButton()->click();
    filters->DeleteButton()->click();
    EXPECT_EQ(c.groupColumnCount[0], 1);
    EXPECT_LE(c.groupMin[0], c.groupMax[0]);
    groups = Show<CDialogRaggruppamentoColonneFiltro>(kGroups);
    EXPECT_EQ(groups->GroupMin()->value(), c.groupMin[0]);
    EXPECT_EQ(groups->GroupMax()->value(), c.groupMax[0]);
}

struct SentenceCase {
    int m, M, c;
    const char* text;
};

TEST(GroupSentences, EveryCase) {
    const SentenceCase groupCases[] = {
        {0, 3, 3, "(Nessun vincolo sul numero di colonne filtro da verificare)"},
        {0, 0, 3, "(Nessuna colonna filtro deve essere verificata)"},
        {0, 1, 3, "(Al più una colonna filtro deve essere verificata)"},
        {0, 2, 3, "(Al più 2 colonne filtro devono essere verificate)"},
        {1, 1, 1, "(L'unica colonna filtro deve essere verificata)"},
        {3, 3, 3, "(Tutte le 3 colonne filtro devono essere verificate)"},
        {2, 2, 3, "(Esattamente 2 colonne filtro devono essere verificate)"},
        {1, 3, 3, "(Almeno una colonna filtro deve essere verificata)"},
        {2, 4, 4, "(Almeno 2 colonne filtro devono essere verificate)"},
        {1, 2, 4, "(Da 1 a 2 colonne filtro devono essere verificate)"},
    };
    for (const auto& g : groupCases)
        EXPECT_EQ(CDialogRaggruppamentoColonneFiltro::GroupSentenceText(g.m, g.M, g.c), QString::fromUtf8(g.text));
    const SentenceCase rangeCases[] = {
        {0, 2, 2, "(Nessun vincolo sul numero di gruppi da verificare)"},
        {0, 0, 2, "(Nessun gruppo deve essere verificato)"},
        {0, 1, 2, "(Al più un gruppo deve essere verificato)"},
        {0, 2, 3, "(Al più 2 gruppi devono essere verificati)"},
        {1, 1, 1, "(L'unico gruppo deve essere verificato)"},
        {3, 3, 3, "(Tutti i 3 gruppi devono essere verificati)"},
        {2, 2, 3, "(Esattamente 2 gruppi devono essere verificati)"},
        {1, 3, 3, "(Almeno un gruppo deve essere verificato)"},
        {2, 3, 3, "(Almeno 2 gruppi devono essere verificati)"},
        {1, 2, 3, "(Da 1 a 2 gruppi devono essere verificati)"},
    };
    for (const auto& g : rangeCases)
        EXPECT_EQ(CDialogRaggruppamentoColonneFiltro::RangeSentenceText(g.m, g.M, g.c), QString::fromUtf8(g.text));
}

// The N-1 flag lives in the conditions; the check box writes it there and into the coupon's
// copy, and "Applica" then shows the reduced size.
TEST_F(Sheet, ReducedConditionedSystem) {
    auto* page = Show<CDialogLimitiSegni>(kSigns);
    page->ReducedBox()->click();
    EXPECT_EQ(g_currentConditions.cur.reduceN1, 1);
    EXPECT_EQ(g_currentCoupon.ReducedSystem().N1Flag(), 1);
    EXPECT_TRUE(Show<CPaginaCondizioni>(kProbability)->ReducedBox()->isChecked());
    prompt.then(platform::Answer::No);  // STANDARD
    const QString shown = Apply();
    EXPECT_EQ(shown.toInt(), g_currentCoupon.ReducedSystem().Columns());
    EXPECT_LT(shown.toInt(), 3888);
    EXPECT_GT(shown.toInt(), 0);
}

// From the proposal window: OK selects the conditioned system; Cancel after "Applica" puts
// back the conditions and the count from before.
TEST_F(Sheet, OkAndCancelFromTheProposalWindow) {
    DestroyConditionsSheet();
    auto* w = OpenModelessWindow<CDialogPropostaSistema>(g_systemProposalWindow, nullptr);
    ASSERT_NE(w, nullptr);
    OnNextModal([](QWidget* d) {
        auto* s = qobject_cast<CSheetCondizioni*>(d);
        auto* page = static_cast<CDialogLimitiSegni*>(s->Page(kSigns));
        page->On()->click();
        page->Spin(2, true)->setValue(2);
        s->accept();
    });
    w->findChild<QPushButton*>("buttonCondizioni")->click();
    std::int16_t lo, hi;
    g_currentCoupon.GetReductionChoice(lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_TRUE(w->RadioConditioned()->isChecked());
    EXPECT_TRUE(g_dataModified);
    const QString before = w->ConditionedCount()->text();
    EXPECT_EQ(before.toLongLong(), SlowConditionedCount());
    const InsiemeCondizioni kept = g_currentConditions.cur;

    OnNextModal([](QWidget* d) {
        auto* s = qobject_cast<CSheetCondizioni*>(d);
        auto* page = static_cast<CDialogLimitiSegni*>(s->Page(kSigns));
        page->Off()->click();
        s->OnApplica();
        EXPECT_EQ(page->ConditionedCount()->text(), QStringLiteral("3888"));
        s->reject();
    });
    w->findChild<QPushButton*>("buttonCondizioni")->click();
    EXPECT_TRUE(g_currentConditions.cur == kept);
    std::int32_t columns = 0, flag = 0;
    g_currentCoupon.GetConditionedSize(columns, flag, false, g_currentConditions);
    EXPECT_EQ(QString::number(columns), before);
    EXPECT_EQ(w->ConditionedCount()->text(), before);
}
