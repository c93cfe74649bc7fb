// Pictures of every pools window and page, for looking at them: with PRONOVA_SCREENSHOT_DIR
// set, each is drawn on the offscreen platform and saved there as a PNG.
#include "Fixtures.h"

#include "common/Screenshot.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "pools/Globals.h"
#include "ui/betting/CDialogDatiEvento.h"
#include "ui/common/WindowRegistry.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"
#include "ui/pools/CDialogParametriSistemaBase.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/CDialogSelezionePronostico.h"
#include "ui/pools/CSheetCondizioni.h"
#include "ui/pools/Globals.h"

class Screenshots : public PoolsWindowTest {};

TEST_F(Screenshots, EveryWindow) {
    const std::optional<QString> folder = ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    const QString& out = *folder;
    for (int l : {kSerieA, kSerieB})
        ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, l, g_leagueConfigs[l], g_matchLists[l]), 0);
    const auto& a = g_leagueConfigs[kSerieA].GetCurrentTeams();
    const std::vector<std::string> signs = {"1X2", "1", "X2", "1X2", "2", "1X", "1X2", "X", "12", "1", "1", "2X", "1X2", "1"};
    std::vector<std::array<float, 3>> p;
    for (int m = 0; m < 14; ++m) p.push_back(ProbabilitiesFor(signs[static_cast<std::size_t>(m)], 0.003f * m));
    SetCoupon(p);
    for (int m = 0; m < 14; ++m) {
        Partita& match = g_currentCoupon.Match(m);
        const float p1 = match.GetP1(), pX = match.GetPX(), p2 = match.GetP2();
        const std::string home = a[static_cast<std::size_t>(m) % a.size()], away = a[static_cast<std::size_t>(m + 5) % a.size()];
        match.SetLeagueMatch(m < 12 ? kSerieA : -1, home, away, p1, pX, p2 - 0.09f, g_currentCoupon.Settings());
    }
    g_currentCoupon.SetUserPrediction(7, "X21");
    {
        auto* w = OpenModelessWindow<CDialogPropostaSistema>(g_systemProposalWindow, nullptr);
        ASSERT_NE(w, nullptr);
        w->CorrectionSpin()->setValue(3);
        SaveScreenshot(w, out, "proposta_sistema");
    }
    {
        g_selectedPrediction = "X1";
        CDialogSelezionePronostico d;
        SaveScreenshot(&d, out, "selezione_pronostico");
        CDialogParametriSistemaBase b;
        SaveScreenshot(&b, out, "parametri_sistema_base");
    }
    {
        CreateConditionsSheet(nullptr);
        CSheetCondizioni* s = g_conditionsSheet.data();
        s->Prepare();
        auto* signsPage = static_cast<CDialogLimitiSegni*>(s->Page(0));
        signsPage->On()->click();
        signsPage->Spin(0, false)->setValue(3);
        signsPage->Spin(0, true)->setValue(9);
        s->OnApplica();
        SaveScreenshot(s, out, "condizioni_minmax_segni");
        s->SetCurrentPage(1);
        SaveScreenshot(s, out, "condizioni_consecutivita");
        s->SetCurrentPage(2);
        auto* filters = static_cast<CDialogColonneFiltro*>(s->Page(2));
        filters->CreateButton()->click();
        filters->CreateButton()->click();
        filters->List(0)->setCurrentText("1X");
        filters->List(3)->setCurrentText("2");
        filters->MinSpin()->setValue(1);
        SaveScreenshot(s, out, "condizioni_colonne_filtro");
        s->SetCurrentPage(3);
        SaveScreenshot(s, out, "condizioni_raggruppamento");
        s->SetCurrentPage(4);
        SaveScreenshot(s, out, "condizioni_minmax_prob");
        s->hide();
    }
    {
        g_currentCoupon.Reset();
        CDialogNuovaSchedinaIncontri d(kSerieA);
        for (int i = 0; i < 5; ++i) {
            d.List()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            d.OnAggiungi();
        }
        SaveScreenshot(&d, out, "nuova_schedina_incontri");
        CDialogNuovaSchedinaIncontri b(kSerieB);
        SaveScreenshot(&b, out, "nuova_schedina_incontri_b");
        CDialogNuovaSchedinaAltriIncontri f;
        f.HomeName()->setText("Squadra Uno");
        SaveScreenshot(&f, out, "nuova_schedina_altri");
    }
    {
        PronosticoScommessa leg;
        leg.league = kSerieA;
        leg.home = a[2];
        leg.away = a[5];
        leg.dateText = "";
        CDialogDatiEvento d(leg, CDialogDatiEvento::kPoolsCaption);
        SaveScreenshot(&d, out, "dati_evento");
    }
}
