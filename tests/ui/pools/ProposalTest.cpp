// The system proposal window: the ten edits, their enabling, the fixed predictions, the base
// system, the reduction choice and the counts it shows.
#include "Fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/CDialogParametriSistemaBase.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/CDialogSelezionePronostico.h"
#include "ui/pools/Globals.h"

namespace {

using W = CDialogPropostaSistema;

const std::vector<std::string> kMixed = {"1", "1X", "X", "2", "1X2", "12", "2", "X2", "1", "1", "X", "2X", "1", "21"};

void SetMixedCoupon() {
    std::vector<std::array<float, 3>> p;
    for (int m = 0; m < 14; ++m) p.push_back(ProbabilitiesFor(kMixed[static_cast<std::size_t>(m)], 0.001f * m));
    SetCoupon(p);
}

W* Open() { return OpenModelessWindow<W>(g_systemProposalWindow, nullptr); }

// The enabling rules written out from the counts, for comparison with the window.
std::array<bool, W::kEdits> ExpectedEnabling(const Schedina& s) {
    const int n1 = s.CountSignOne(), nx = s.CountSignX(), n2 = s.CountSignTwo();
    const int nf = s.CountFixed(), nd = s.CountDoubles(), nt = s.CountTriples();
    const int e = 14 - s.CountUserPredictions();
    std::array<bool, W::kEdits> on{};
    on[W::kFissaDoppia] = nf > 0 && nd != e && nt != e;
    on[W::kDoppiaTripla] = nf != e && nd > 0 && nt != e;
    on[W::kTriplaDoppia] = nf != e && nd != e && nt > 0;
    on[W::kDoppiaFissa] = nf != e && nd > 0 && nt != e;
    on[W::kAumentaUno] = n1 != e;
    on[W::kAumentaX] = nx != e;
    on[W::kAumentaDue] = n2 != e;
    on[W::kDiminuisciUno] = n1 > 0 && nt != n1;
    on[W::kDiminuisciX] = nx > 0 && nt != nx;
    on[W::kDiminuisciDue] = n2 > 0 && nt != n2;
    return on;
}

void ExpectEnabling(W* w) {
    const auto expected = ExpectedEnabling(g_currentCoupon);
    for (int e = 0; e < W::kEdits; ++e)
        EXPECT_EQ(w->EditButton(e)->isEnabled(), expected[static_cast<std::size_t>(e)]) << "edit " << e;
}

}  // namespace

class ProposalWindow : public PoolsWindowTest {};

TEST_F(ProposalWindow, NoPoolsSystemOpensNothing) {
    g_poolsSystemCleared = 1;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(g_systemProposalWindow.isNull());
}

TEST_F(ProposalWindow, RowsShowTheCoupon) {
    SetMixedCoupon();
    g_currentCoupon.Match(4).SetProbabilities(0.3f, 0.3f, 0.6f);  // p2 shown without its bonus
    W* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabulo 8 - Proposta di Sistema"));
    for (int r = 0; r < 14; ++r) {
        EXPECT_EQ(w->SignsCell(r)->text().toStdString(), g_currentCoupon.GetMatchSigns(r));
        EXPECT_TRUE(w->PredictionBox(r)->isEnabled());
        EXPECT_TRUE(w->InfoButton(r)->isEnabled());
    }
    EXPECT_EQ(w->PercentCell(4, 0)->text(), QStringLiteral("30.0%"));
    EXPECT_EQ(w->PercentCell(4, 2)->text(), QStringLiteral("40.0%"));
    EXPECT_FALSE(w->Modified());
    ExpectEnabling(w);
}

// Each edit: the window changes the coupon exactly as the coupon's own operation does on a
// copy, counts one intervention, and the enabling follows the new counts.
TEST_F(ProposalWindow, EveryEditChangesTheCouponAsTheCouponOperation) {
    using Op = int (Schedina::*)(InterventionResult&);
    const Op ops[W::kEdits] = {&Schedina::FixedToDouble, &Schedina::DoubleToTriple, &Schedina::TripleToDouble,
                               &Schedina::DoubleToFixed, &Schedina::AddSignOne,     &Schedina::AddSignX,
                               &Schedina::AddSignTwo,    &Schedina::RemoveSignOne,  &Schedina::RemoveSignX,
                               &Schedina::RemoveSignTwo};
    for (int e = 0; e < W::kEdits; ++e) {
        SCOPED_TRACE(e);
        SetMixedCoupon();
        W* w = Open();
        ASSERT_NE(w, nullptr);
        for (int round = 0; round < 3; ++round) {
            Schedina reference = g_currentCoupon;
            InterventionResult r;
            const int expected = (reference.*ops[e])(r);
            const bool enabled = w->EditButton(e)->isEnabled();
            if (!enabled) break;
            prompt.setDefault(platform::Answer::Ok);
            w->EditButton(e)->click();
            EXPECT_EQ(CouponSigns(), CouponSigns(reference));
            if (expected == 0) {
                EXPECT_EQ(g_currentCoupon.Counters()[static_cast<std::size_t>(e)], round + 1);
                EXPECT_TRUE(w->Modified());
                EXPECT_TRUE(Child<QPushButton>(w, "buttonSistemaIniziale")->isEnabled());
            } else {
                ASSERT_GE(prompt.count(), 1u);
                EXPECT_EQ(prompt.last().text, "Spiacente.\nLa richiesta non puo' essere soddisfatta.");
            }
            for (int m = 0; m < 14; ++m) EXPECT_EQ(w->SignsCell(m)->text().toStdString(), g_currentCoupon.GetMatchSigns(m));
            ExpectEnabling(w);
        }
        DestroyModelessWindow(g_systemProposalWindow);
    }
}

struct EnablingCase {
    const char* name;
    std::vector<std::string> signs;
    bool allPredicted;
};

void PrintTo(const EnablingCase& c, std::ostream* os) { *os << c.name; }

class ProposalEnabling : public PoolsWindowTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(ProposalEnabling, FollowsTheCounts) {
    const EnablingCase& c = GetParam();
    std::vector<std::array<float, 3>> p;
    for (const std::string& s : c.signs) p.push_back(ProbabilitiesFor(s));
    SetCoupon(p, c.allPredicted ? c.signs : std::vector<std::string>{});
    W* w = Open();
    ASSERT_NE(w, nullptr);
    ExpectEnabling(w);
    if (c.allPredicted) {
        for (int e = 0; e < W::kEdits; ++e) EXPECT_FALSE(w->EditButton(e)->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coupons, ProposalEnabling,
    ::testing::Values(EnablingCase{"AllFixed", std::vector<std::string>(14, "1"), false},
                      EnablingCase{"AllDoubles", std::vector<std::string>(14, "1X"), false},
                      EnablingCase{"AllTriples", std::vector<std::string>(14, "1X2"), false},
                      EnablingCase{"AllPredicted", std::vector<std::string>(14, "X2"), true},
                      EnablingCase{"TwoOnlyInTriples",
                                   {"1X2", "1X2", "1", "X", "1X", "1", "X", "1", "1", "X", "1", "X", "1", "1X"},
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProposalWindow, FourteenFixedMatchesHaveNoN1Reduction) {
    SetCoupon(std::vector<std::array<float, 3>>(14, ProbabilitiesFor("1")));
    W* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->EditButton(W::kFissaDoppia)->isEnabled());
    EXPECT_FALSE(w->EditButton(W::kDoppiaFissa)->isEnabled());
    EXPECT_FALSE(w->EditButton(W::kDoppiaTripla)->isEnabled());
    EXPECT_FALSE(w->EditButton(W::kTriplaDoppia)->isEnabled());
    EXPECT_EQ(w->N1Count()->text(), QStringLiteral("-----"));
    EXPECT_FALSE(w->RadioN1()->isEnabled());
    EXPECT_EQ(w->IntegralCount()->text(), QStringLiteral("1"));
}

TEST_F(ProposalWindow, FixedPredictionAndSistemaIniziale) {
    SetMixedCoupon();
    const std::vector<std::string> base = CouponSigns();
    W* w = Open();
    ASSERT_NE(w, nullptr);
    // Cancel leaves the row as it was.
    OnNextModal([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    w->PredictionBox(3)->click();
    EXPECT_FALSE(w->PredictionBox(3)->isChecked());
    EXPECT_FALSE(g_currentCoupon.Match(3).HasUserPrediction());
    // The list opens on the match's own order ("X1" is not "1X") and OK fixes the choice.
    std::string opened;
    OnNextModal([&opened](QWidget* d) {
        auto* list = d->findChild<QComboBox*>("comboPronostico");
        opened = list->currentText().toStdString();
        list->setCurrentIndex(list->findText("X21"));
        qobject_cast<QDialog*>(d)->accept();
    });
    w->PredictionBox(3)->click();
    EXPECT_EQ(opened, "2");
    EXPECT_EQ(g_currentCoupon.GetMatchSigns(3), "X21");
    EXPECT_EQ(w->SignsCell(3)->text(), QStringLiteral("X21"));
    EXPECT_TRUE(w->PredictionBox(3)->isChecked());
    EXPECT_FALSE(w->PredictionBox(3)->isEnabled());
    EXPECT_EQ(g_currentCoupon.ProposalFlag(), 0);
    EXPECT_EQ(w->ConditionedCount()->text(), QStringLiteral("-"));
    // An edit, then the base system again: predictions cleared, counters 0, signs as proposed.
    w->EditButton(W::kFissaDoppia)->click();
    ASSERT_TRUE(Child<QPushButton>(w, "buttonSistemaIniziale")->isEnabled());
    Child<QPushButton>(w, "buttonSistemaIniziale")->click();
    EXPECT_EQ(CouponSigns(), base);
    for (int c : g_currentCoupon.Counters()) EXPECT_EQ(c, 0);
    EXPECT_EQ(g_currentCoupon.ProposalFlag(), 1);
    EXPECT_FALSE(Child<QPushButton>(w, "buttonSistemaIniziale")->isEnabled());
    for (int r = 0; r < 14; ++r) EXPECT_TRUE(w->PredictionBox(r)->isEnabled());
}

TEST_F(ProposalWindow, PredictionChoiceOpensOnTheSignsInTheirOrder) {
    g_selectedPrediction = "X1";
    CDialogSelezionePronostico d;
    EXPECT_EQ(d.List()->currentIndex(), 4);
    EXPECT_EQ(d.List()->count(), 15);
    d.List()->setCurrentIndex(13);
    d.reject();
    EXPECT_EQ(g_selectedPrediction, "X1");
    d.List()->setCurrentIndex(13);
    d.accept();
    EXPECT_EQ(g_selectedPrediction, "21X");
}

TEST_F(ProposalWindow, BaseSystemSettingsTakeEffectAtOnce) {
    SetMixedCoupon();
    W* w = Open();
    ASSERT_NE(w, nullptr);
    const float p2Before = g_currentCoupon.Match(0).GetP2();
    OnNextModal([](QWidget* d) {
        auto* s = qobject_cast<CDialogParametriSistemaBase*>(d);
        EXPECT_EQ(s->Shown(CDialogParametriSistemaBase::kSignThreshold)->text(), QStringLiteral("33%"));
        EXPECT_EQ(s->Shown(CDialogParametriSistemaBase::kFixedThreshold)->text(), QStringLiteral("50%"));
        EXPECT_EQ(s->Shown(CDialogParametriSistemaBase::kTwoBonus)->text(), QStringLiteral("+9%"));
        s->Spin(CDialogParametriSistemaBase::kSignThreshold)->setValue(200);  // stops at 100
        EXPECT_EQ(s->Spin(CDialogParametriSistemaBase::kSignThreshold)->value(), 100);
        s->Spin(CDialogParametriSistemaBase::kTwoBonus)->setValue(19);
        EXPECT_EQ(s->Shown(CDialogParametriSistemaBase::kTwoBonus)->text(), QStringLiteral("+19%"));
        s->accept();
    });
    Child<QPushButton>(w, "buttonImpostazioni")->click();
    EXPECT_FLOAT_EQ(g_currentCoupon.SignThreshold(), 1.0f);
    EXPECT_NEAR(g_currentCoupon.TwoBonus(), 0.19f, 1e-6);
    EXPECT_NEAR(g_currentCoupon.Match(0).GetP2(), p2Before + 0.10f, 1e-6);
    // With a sign threshold of 100% every match is proposed fixed.
    for (int m = 0; m < 14; ++m) EXPECT_EQ(g_currentCoupon.GetMatchSigns(m).size(), 1u) << m;
    EXPECT_TRUE(g_dataModified);
    // Cancel changes nothing.
    g_dataModified = false;
    OnNextModal([](QWidget* d) {
        auto* s = qobject_cast<CDialogParametriSistemaBase*>(d);
        s->Spin(CDialogParametriSistemaBase::kFixedThreshold)->setValue(10);
        s->reject();
    });
    Child<QPushButton>(w, "buttonImpostazioni")->click();
    EXPECT_FLOAT_EQ(g_currentCoupon.FixedThreshold(), 0.5f);
    EXPECT_FALSE(g_dataModified);
}

// The counts shown are the engine's, and the correction spin offers every range the tables
// give, also beyond ten.
TEST_F(ProposalWindow, ReductionChoiceAndCounts) {
    // 3 triples and 5 doubles: many correction ranges.
    std::vector<std::string> signs = {"1X2", "1X2", "1X2", "1X", "X2", "12", "1X", "2X", "1", "X", "2", "1", "1", "X"};
    std::vector<std::array<float, 3>> p;
    for (const std::string& s : signs) p.push_back(ProbabilitiesFor(s));
    SetCoupon(p);
    W* w = Open();
    ASSERT_NE(w, nullptr);
    CorrectionTableList list;
    g_currentCoupon.ListCorrectionSystems(list);
    ASSERT_GT(list.count, 10) << "the shipped tables should offer more than ten ranges here";
    ASSERT_EQ(static_cast<int>(w->Corrections().size()), list.count);
    std::int32_t full = 0, n1 = 0;
    g_currentCoupon.GetIntegralAndReducedSizes(full, n1, g_currentConditions);
    EXPECT_EQ(w->IntegralCount()->text(), QString::number(full));
    EXPECT_EQ(w->N1Count()->text(), QString::number(n1));
    EXPECT_TRUE(w->RadioN1()->isChecked());
    EXPECT_EQ(w->CorrectionSpin()->maximum(), list.count - 1);

    // The last range, through the spin.
    const int last = list.count - 1;
    w->CorrectionSpin()->setValue(last);
    std::int16_t lo, hi;
    g_currentCoupon.GetReductionChoice(lo, hi);
    EXPECT_EQ(lo, list.lowest[static_cast<std::size_t>(last)]);
    EXPECT_EQ(hi, list.highest[static_cast<std::size_t>(last)]);
    EXPECT_TRUE(w->RadioCorrection()->isChecked());
    EXPECT_FALSE(w->RadioN1()->isChecked());
    EXPECT_EQ(w->CorrectionCount()->text(), QString::number(list.columns[static_cast<std::size_t>(last)]));
    EXPECT_EQ(w->CorrectionSpin()->text(), QString("%1-%2").arg(lo).arg(hi));

    // The conditioned radio: the count shown is the engine's count of the conditioned system.
    w->RadioConditioned()->click();
    g_currentCoupon.GetReductionChoice(lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(w->ConditionedCount()->text(), QString::number(SlowConditionedCount()));
    EXPECT_TRUE(w->RadioConditioned()->isChecked());
    EXPECT_FALSE(w->RadioCorrection()->isChecked());

    // Back to a range, then Esc: the range is the choice kept, and the data are modified.
    w->RadioCorrection()->click();
    w->CorrectionSpin()->setValue(2);
    g_dataModified = false;
    w->reject();
    QApplication::processEvents();
    EXPECT_TRUE(g_systemProposalWindow.isNull());
    g_currentCoupon.GetReductionChoice(lo, hi);
    EXPECT_EQ(lo, list.lowest[2]);
    EXPECT_EQ(hi, list.highest[2]);
    EXPECT_TRUE(g_dataModified);
}

TEST_F(ProposalWindow, ReopeningDiscardsTheEditsButKeepsFixedPredictions) {
    SetMixedCoupon();
    std::vector<std::string> predictions(14);
    predictions[5] = "2X1";
    SetCoupon([] {
        std::vector<std::array<float, 3>> p;
        for (int m = 0; m < 14; ++m) p.push_back(ProbabilitiesFor(kMixed[static_cast<std::size_t>(m)], 0.001f * m));
        return p;
    }(), predictions);
    W* w = Open();
    ASSERT_NE(w, nullptr);
    w->EditButton(W::kFissaDoppia)->click();
    ASSERT_EQ(g_currentCoupon.Counters()[0], 1);
    ASSERT_EQ(OpenModelessWindow<W>(g_systemProposalWindow, nullptr), w);
    for (int c : g_currentCoupon.Counters()) EXPECT_EQ(c, 0);
    EXPECT_EQ(g_currentCoupon.GetMatchSigns(5), "2X1");
    EXPECT_FALSE(w->PredictionBox(5)->isEnabled());
    EXPECT_TRUE(w->Modified());  // a fixed prediction keeps the proposal changed
}
