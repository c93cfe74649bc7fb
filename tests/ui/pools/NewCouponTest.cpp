// The new coupon: the league dialogs of Serie A and B on the shipped teams (Serie C1 and C2
// come without data and are passed over), the free-match dialog, the proposal window at the
// end, and the old coupon back on Cancel.
#include "Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "pools/Globals.h"
#include "propagation/LeagueEstimates.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/Globals.h"

namespace {

class NewCoupon : public PoolsWindowTest {
protected:
    void SetUp() override {
        PoolsWindowTest::SetUp();
        for (int l : {kSerieA, kSerieB, kSerieC1, kSerieC2})
            ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, l, g_leagueConfigs[l], g_matchLists[l]), 0);
        g_currentLeague = kSerieB;
    }
};

// Runs `action` on the next modal dialog of type T (league `league` for the league dialogs)
// that opens, once.
template <typename T>
void OnDialog(std::function<void(T*)> action, int league = -1) {
    OnNextModal([action, league](QWidget* w) {
        auto* d = qobject_cast<T*>(w);
        ASSERT_NE(d, nullptr) << w->objectName().toStdString();
        if constexpr (std::is_same_v<T, CDialogNuovaSchedinaIncontri>) {
            ASSERT_EQ(d->League(), league);
        }
        action(d);
    });
}

// Takes `pairs` matches from the top of the league dialog's list.
void TakePairs(CDialogNuovaSchedinaIncontri* d, int pairs) {
    for (int i = 0; i < 2 * pairs; ++i) {
        d->List()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        d->OnAggiungi();
    }
}

void AddFree(CDialogNuovaSchedinaAltriIncontri* d, int n) {
    for (int i = 0; i < n; ++i) {
        d->HomeName()->setText(QStringLiteral("Casa %1").arg(i));
        d->AwayName()->setText(QStringLiteral("Ospite%1").arg(i));
        d->OnAggiungi();
    }
}

}  // namespace

TEST_F(NewCoupon, LeaguesThenFreeMatchesThenTheProposal) {
    const auto& teamsA = g_leagueConfigs[kSerieA].GetCurrentTeams();
    const auto& teamsB = g_leagueConfigs[kSerieB].GetCurrentTeams();
    estimates.pairs["0:" + teamsA[0] + ":" + teamsA[1]] = {0.50f, -0.04f, 0.54f};
    g_leagueConfigs[kSerieA].SetAnalysisDays(3);
    prompt.setDefault(platform::Answer::Ok);
    OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* a) {
        EXPECT_EQ(a->windowTitle(), QStringLiteral("Tabulo 8 - Impostazione Nuova Schedina: Incontri Serie A"));
        EXPECT_FALSE(a->PreviousButton()->isVisible());
        EXPECT_EQ(a->List()->count(), static_cast<int>(teamsA.size()));
        // Nothing selected.
        a->List()->clearSelection();
        a->OnAggiungi();
        EXPECT_EQ(prompt.last().text, "Selezionare una squadra.");
        TakePairs(a, 5);
        // A half row keeps the dialog from being left.
        a->List()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        a->OnAggiungi();
        EXPECT_FALSE(a->NextButton()->isEnabled());
        a->OnTogli();
        EXPECT_TRUE(a->NextButton()->isEnabled());
        EXPECT_EQ(a->List()->item(a->List()->count() - 1)->text().toStdString(), teamsA[10]);  // back at the end
        OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Tabulo 8 - Impostazione Nuova Schedina: Incontri Serie B"));
            EXPECT_EQ(b->PreviousButton()->text(), QStringLiteral("<< Serie A"));
            // Serie C1 and C2 hold no match: the free matches come next.
            EXPECT_EQ(b->NextButton()->text(), QStringLiteral("&Altri >>"));
            EXPECT_EQ(b->HomeCell(4)->text().toStdString(), teamsA[8]);
            TakePairs(b, 4);
            OnDialog<CDialogNuovaSchedinaAltriIncontri>([&](CDialogNuovaSchedinaAltriIncontri* f) {
                EXPECT_EQ(f->ResultRows(), 3);
                EXPECT_TRUE(f->Radio(2, 0)->isEnabled());
                EXPECT_FALSE(f->Radio(3, 0)->isEnabled());
                EXPECT_EQ(f->Counter()->text(), QStringLiteral("Incontro nr. 10"));
                EXPECT_FALSE(f->CouponButton()->isEnabled());
                f->Radio(0, 0)->setChecked(true);  // home won its last match
                f->Radio(1, 5)->setChecked(true);  // away lost the one before
                f->OnAggiungi();                   // empty names
                AddFree(f, 4);
                EXPECT_TRUE(f->CouponButton()->isEnabled());
                EXPECT_FALSE(f->AddButton()->isEnabled());
                f->OnSchedina();
            });
            b->OnAvanti();
        }, kSerieB);
        a->OnAvanti();
    }, kSerieA);
    ASSERT_TRUE(RunNuovaSchedina(nullptr));

    EXPECT_EQ(g_currentLeague, kSerieB);
    EXPECT_EQ(g_poolsSystemCleared, 0);
    EXPECT_TRUE(g_dataModified);
    ASSERT_FALSE(g_systemProposalWindow.isNull());
    const Schedina& s = g_currentCoupon;
    EXPECT_EQ(s.FirstUnestimatedMatch(), 14);
    EXPECT_EQ(s.Match(0).HomeTeam(), teamsA[0]);
    EXPECT_EQ(s.Match(0).AwayTeam(), teamsA[1]);
    EXPECT_EQ(s.Match(0).League(), kSerieA);
    EXPECT_NEAR(s.Match(0).GetP1(), 0.475f, 1e-6);
    EXPECT_NEAR(s.Match(0).GetPX(), 0.01f, 1e-6);
    EXPECT_NEAR(s.Match(0).GetP2(), 0.515f + 0.09f, 1e-6);
    EXPECT_EQ(s.Match(5).HomeTeam(), teamsB[0]);
    EXPECT_EQ(s.Match(5).League(), kSerieB);
    EXPECT_EQ(s.Match(9).League(), -1);
    EXPECT_EQ(s.Match(9).HomeTeam(), "Squadra_1");
    EXPECT_EQ(s.Match(9).AwayTeam(), "Squadra_2");
    EXPECT_EQ(s.Match(10).HomeTeam(), "Casa_0");
    const std::array<char, 10> letters = {'V', 'P', 'P', '-', '-', 'P', 'S', 'P', '-', '-'};
    EXPECT_EQ(s.Match(9).FormLetters(), letters);
    auto* w = qobject_cast<CDialogPropostaSistema*>(g_systemProposalWindow.data());
    EXPECT_EQ(w->SignsCell(13)->text().toStdString(), s.GetMatchSigns(13));
    // While the window is open a new coupon is refused.
    EXPECT_FALSE(RunNuovaSchedina(nullptr));
    EXPECT_EQ(prompt.last().text,
              "Attualmente è aperta la finestra del sistema per il totocalcio.\nSe si vuole procedere nella "
              "creazione di una nuova schedina, prima bisogna chiudere tale finestra.");
}

TEST_F(NewCoupon, PreviousLeagueWritesItsRowsAndReopensAtTheNextFreeRow) {
    OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* a) {
        TakePairs(a, 2);
        OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* b) {
            TakePairs(b, 1);
            OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* a2) {
                EXPECT_EQ(a2->HomeCell(2)->text().toStdString(), g_leagueConfigs[kSerieB].GetCurrentTeams()[0]);
                EXPECT_EQ(a2->List()->count(), static_cast<int>(g_leagueConfigs[kSerieA].GetCurrentTeams().size()));
                TakePairs(a2, 1);
                EXPECT_EQ(a2->HomeCell(3)->text().toStdString(), g_leagueConfigs[kSerieA].GetCurrentTeams()[0]);
                a2->reject();
            }, kSerieA);
            b->OnIndietro();
        }, kSerieB);
        a->OnAvanti();
    }, kSerieA);
    EXPECT_FALSE(RunNuovaSchedina(nullptr));
}

TEST_F(NewCoupon, CancelRestoresTheOldCouponAndConditions) {
    std::vector<std::array<float, 3>> p;
    for (int m = 0; m < 14; ++m) p.push_back(ProbabilitiesFor(m % 3 ? "1X" : "2"));
    SetCoupon(p);
    g_currentConditions.cur.signCountOn = 1;
    g_currentConditions.cur.maxSigns = {9, 9, 9};
    const std::vector<std::string> oldSigns = CouponSigns();
    const InsiemeCondizioni oldConditions = g_currentConditions.cur;
    OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* a) {
        TakePairs(a, 3);
        OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* b) {
            EXPECT_EQ(g_currentConditions.cur.signCountOn, 0);  // reset for the new coupon
            b->reject();
        }, kSerieB);
        a->OnAvanti();
    }, kSerieA);
    EXPECT_FALSE(RunNuovaSchedina(nullptr));
    EXPECT_EQ(CouponSigns(), oldSigns);
    EXPECT_EQ(g_currentCoupon.Match(0).HomeTeam(), "Casa1");
    EXPECT_TRUE(g_currentConditions.cur == oldConditions);
    EXPECT_EQ(g_currentLeague, kSerieB);
    EXPECT_TRUE(g_systemProposalWindow.isNull());
}

// Serie C1 entered by hand with a few results cannot be fitted yet: the new coupon says so and
// passes it over, as a league without data, instead of failing the whole coupon.
TEST_F(NewCoupon, ALeagueWithTooFewMatchesIsPassedOver) {
    Config& c1 = g_leagueConfigs[kSerieC1];
    c1.SetSeasons({StagioneSquadre{{"Alfa", "Beta", "Gamma", "Delta"}}});
    g_matchLists[kSerieC1].Clear();
    g_matchLists[kSerieC1].Append(Incontro::Separator());
    g_matchLists[kSerieC1].Append(Incontro{0, 1, '1'});
    c1.SetMatchCount(2);
    ASSERT_TRUE(LeagueHasTooFewMatches(kSerieC1));
    estimates.unfittableLeague = kSerieC1;
    prompt.setDefault(platform::Answer::Ok);
    bool freeMatches = false;
    OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* a) {
        TakePairs(a, 5);
        OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* b) {
            TakePairs(b, 4);
            OnDialog<CDialogNuovaSchedinaAltriIncontri>([&](CDialogNuovaSchedinaAltriIncontri* f) {
                freeMatches = true;
                f->reject();
            });
            b->OnAvanti();
        }, kSerieB);
        a->OnAvanti();
    }, kSerieA);
    EXPECT_FALSE(RunNuovaSchedina(nullptr));
    EXPECT_TRUE(freeMatches);
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_EQ(prompt.texts()[0], std::string("Serie C1. ") + kTooFewMatchesMessageText);
    EXPECT_EQ(prompt.last().icon, platform::Icon::Information);
}

TEST_F(NewCoupon, FreeMatchTakenBackIsWrittenAgain) {
    OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* a) {
        TakePairs(a, 1);
        OnDialog<CDialogNuovaSchedinaIncontri>([&](CDialogNuovaSchedinaIncontri* b) {
            OnDialog<CDialogNuovaSchedinaAltriIncontri>([&](CDialogNuovaSchedinaAltriIncontri* f) {
                EXPECT_EQ(g_currentLeague, kSerieA);
                AddFree(f, 2);
                EXPECT_EQ(f->CurrentRow(), 3);
                f->OnTogli();
                EXPECT_EQ(f->CurrentRow(), 2);
                EXPECT_EQ(f->Counter()->text(), QStringLiteral("Incontro nr. 3"));
                AddFree(f, 12);
                EXPECT_EQ(g_currentCoupon.Match(2).HomeTeam(), "Casa_0");
                EXPECT_EQ(g_currentCoupon.Match(13).HomeTeam(), "Casa_11");
                f->reject();
            });
            b->OnAvanti();
        }, kSerieB);
        a->OnAvanti();
    }, kSerieA);
    EXPECT_FALSE(RunNuovaSchedina(nullptr));
    EXPECT_EQ(g_currentLeague, kSerieB);
}

// A free match that cannot be estimated would stay in the coupon without probabilities: it
// is refused and the row stays free.
TEST_F(NewCoupon, FreeMatchThatCannotBeEstimatedIsRefused) {
    prompt.setDefault(platform::Answer::Ok);
    estimates.freeFails = true;
    g_currentCoupon.Reset();
    CDialogNuovaSchedinaAltriIncontri f;
    f.HomeName()->setText("Uno");
    f.OnAggiungi();
    EXPECT_EQ(f.CurrentRow(), 0);
    EXPECT_EQ(g_currentCoupon.FirstUnestimatedMatch(), 0);
    EXPECT_EQ(prompt.last().text,
              "Impossibile calcolare le probabilita'!\nNon si e' ancora disputato il numero minimo di partite\n"
              "(pari alle Giornate d'Analisi)\n\n(Premere F1 per maggiori informazioni)");
    EXPECT_FALSE(f.CouponButton()->isEnabled());
}
