// No two visible controls of a window share an access key (Alt and the letter after '&'): every
// window of the program is opened on a copy of the shipped data, and each page of a window with
// tabs is checked on its own.

#include "FrameTestSupport.h"

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/FrameRegistration.h"
#include "leaguedata/Globals.h"
#include "pools/CStatisticheToto.h"
#include "strategies/CStrategiaDesc.h"
#include "strategies/Globals.h"
#include "strategies/RicercaStrategie.h"
#include "strategies/StrategyStatistics.h"
#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogConfrontoCopiaAnalisi.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "ui/analysis/CDialogPronosticiIncontri.h"
#include "ui/betting/CDialogAggiuntaEvento.h"
#include "ui/betting/CDialogDatiEvento.h"
#include "ui/betting/CDialogImmissioneQuote.h"
#include "ui/betting/CDialogSelezioneScommesse.h"
#include "ui/betting/CompletamentoEvento.h"
#include "ui/common/CCaricaFile.h"
#include "ui/common/WindowRegistry.h"
#include "ui/leaguedata/CDialogArchivioStorico.h"
#include "ui/leaguedata/CDialogClassifica.h"
#include "ui/leaguedata/CDialogConsiglioDelGiorno.h"
#include "ui/leaguedata/CDialogInfo.h"
#include "ui/leaguedata/CDialogNuoviIncontri.h"
#include "ui/leaguedata/CDialogNuovoCampionato.h"
#include "ui/leaguedata/CDialogScontriDiretti.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "ui/net/CDialogAccessoCondizionato.h"
#include "ui/net/CDialogAggiornamentoDatiInternet.h"
#include "ui/net/CDialogCaricamentoQuoteInternet.h"
#include "ui/net/CDialogImpostazioniInternet.h"
#include "ui/net/CGestioneArchiviAnalisi.h"
#include "ui/pools/CDialogAggiuntaSostituzioneStatistiche.h"
#include "ui/pools/CDialogDescrizioneGiocata.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"
#include "ui/pools/CDialogParametriSistemaBase.h"
#include "ui/pools/CDialogPropostaSistema.h"
#include "ui/pools/CDialogSelezionePronostico.h"
#include "ui/pools/CDialogSpoglioSchedine.h"
#include "ui/pools/CDialogStatisticheGiocata.h"
#include "ui/pools/CSheetCondizioni.h"
#include "ui/pools/CSheetStatisticheGiocate.h"
#include "ui/pools/Globals.h"
#include "ui/printmanager/CDialogGestoreStampe.h"
#include "ui/search/CSheetRicercheMiglioriAnalisi.h"
#include "ui/strategies/CDialogBookmakerData.h"
#include "ui/strategies/CDialogCreazioneGiocate.h"
#include "ui/strategies/CDialogFileRendimenti.h"
#include "ui/strategies/CDialogNomeDescrizioneStrategia.h"
#include "ui/strategies/CDialogRicercaUnica.h"
#include "ui/strategies/CDialogSceltaEventi.h"
#include "ui/strategies/CDialogStatisticheStrategia.h"
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"
#include "ui/strategies/RicercaFiltri1.h"
#include "ui/strategies/RicercaFiltri2.h"
#include "ui/strategies/RicercaFiltri3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The access key of a control's text: the character after a single '&' ("&&" is an '&').
QChar AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// "Alt+X: text / text" for every access key that more than one control shown now carries:
// buttons, labels that name a buddy, group boxes and the tabs of a tab bar.
std::vector<std::string> Clashes(QWidget* window) {
    std::map<QChar, std::vector<QString>> keys;
    const auto note = [&keys](const QString& text) {
        const QChar k = AccessKey(text);
        if (!k.isNull()) keys[k].push_back(text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) note(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) note(l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) note(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) note(t->tabText(i));
        }
    }
    std::vector<std::string> found;
    for (const auto& [key, texts] : keys) {
        if (texts.size() < 2) continue;
        QString line = QStringLiteral("Alt+%1:").arg(key);
        for (const QString& t : texts) line += QStringLiteral(" \"%1\"").arg(t);
        found.push_back(line.toStdString());
    }
    return found;
}

// Checks the window as it shows now and, for a window with tabs, with each of its pages.
void ExpectNoClash(QWidget* window) {
    const std::string name = window->objectName().toStdString();
    window->show();
    QApplication::processEvents();
    const auto check = [&](const std::string& where) {
        for (const std::string& c : Clashes(window)) ADD_FAILURE() << where << ": " << c;
    };
    check(name);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            check(name + " / " + tabs->tabText(i).toStdString());
        }
    }
    window->hide();
}

template <typename Window>
void ExpectNoClash(std::unique_ptr<Window> window) {
    ExpectNoClash(window.get());
}

// A modeless window as the program opens it (refreshed, shown), checked and closed.
template <typename Window>
void ExpectNoClashModeless(QPointer<CDialogNonModale>& slot) {
    Window* w = OpenModelessWindow<Window>(slot, nullptr);
    ASSERT_NE(w, nullptr) << typeid(Window).name();
    ExpectNoClash(w);
    DestroyModelessWindow(slot);
}

class Mnemonics : public ProgramTest {
protected:
    void SetUp() override {
        box_.Prompt().answerDefaultButton(true);
        ProgramTest::SetUp();
    }
};

TEST_F(Mnemonics, NoWindowOffersOneAccessKeyTwice) {
    // Events, a strategy and a bet, so that the betting and strategy windows have something to show.
    for (int i = 0; i < 6; ++i) {
        g_scommessaMgr.AddEvent(static_cast<std::int16_t>(i % 2), "Casa" + std::to_string(i),
                                "Ospite" + std::to_string(i), 2.0f, 3.2f, 3.6f, 1.3f, 1.25f, 1.7f, 0.5f, 0.3f, 0.2f);
    }
    CStrategiaDesc strategy;
    strategy.number = g_nextStrategyId;
    strategy.name = "Prova";
    strategy.rules.resize(1);
    g_strategies.push_back(strategy);

    // The league-data windows.
    ExpectNoClashModeless<CDialogClassifica>(g_leagueTableWindow);
    ExpectNoClashModeless<CDialogScontriDiretti>(g_headToHeadWindow);
    ExpectNoClash(std::make_unique<CDialogArchivioStorico>());
    int home = -1, away = -1;
    const std::vector<std::string> teams = g_leagueConfigs[kSerieA].GetCurrentTeams();
    ExpectNoClash(std::make_unique<CDialogFiltri>(home, away, teams));
    ExpectNoClash(std::make_unique<CDialogCercaIncontro>(home, away, teams));
    ExpectNoClash(std::make_unique<CDialogConsiglioDelGiorno>());
    ExpectNoClash(std::make_unique<CDialogInfo>());
    ExpectNoClash(std::make_unique<CDialogColonnaNascosta>());
    ExpectNoClash(std::make_unique<CDialogNuoviIncontri>());
    ExpectNoClash(std::make_unique<CDialogNuovoCampionato>());
    for (int mode : {0, 1, 2}) ExpectNoClash(std::make_unique<CDialogSelezioneCampionati>(mode));
    ExpectNoClash(std::make_unique<CCaricaFile>());
    ExpectNoClash(std::make_unique<CDialogGestoreStampe>());

    // The analysis windows.
    ExpectNoClashModeless<CDialogImpostazioneParametri>(g_paramsWindow);
    ExpectNoClashModeless<CDialogPronosticiIncontri>(g_picchettiWindow);
    analysis::AnalysisParameters values = LiveAnalysis(kSerieA);
    for (int mode : {0, 1}) ExpectNoClash(std::make_unique<CDialogParametriAvanzati>(mode, &values, nullptr));
    ExpectNoClash(std::make_unique<CDialogDescrizioneAnalisi>());
    ExpectNoClash(std::make_unique<CDialogConfrontoAnalisi>());
    std::array<std::int32_t, kLeagueCount> chosen{};
    chosen[kSerieA] = chosen[kSerieB] = 1;
    auto copy = std::make_unique<CDialogConfrontoCopiaAnalisi>(&chosen, 0);
    ExpectNoClash(std::make_unique<CDialogSelezioneCampionato>(&chosen, 0, kSerieA, values, copy.get()));
    ExpectNoClash(std::move(copy));
    ExpectNoClash(std::make_unique<CSheetRicercheMiglioriAnalisi>());

    // The pools windows.
    ExpectNoClash(std::make_unique<CSheetCondizioni>());
    ExpectNoClash(std::make_unique<CSheetStatisticheGiocate>());
    ExpectNoClash(std::make_unique<CDialogNuovaSchedinaIncontri>(kSerieA));
    ExpectNoClash(std::make_unique<CDialogNuovaSchedinaAltriIncontri>());
    ExpectNoClash(std::make_unique<CDialogParametriSistemaBase>());
    ExpectNoClash(std::make_unique<CDialogSelezionePronostico>());
    ExpectNoClash(std::make_unique<CDialogSpoglioSchedine>());
    ExpectNoClash(std::make_unique<CDialogDescrizioneGiocata>("Note"));
    ExpectNoClash(std::make_unique<CDialogAggiuntaSostituzioneStatistiche>(0));
    ExpectNoClash(std::make_unique<CDialogStatisticheGiocata>(CStatisticheToto{}));

    // The betting windows.
    ExpectNoClashModeless<CDialogSelezioneScommesse>(g_betSelectionWindow);
    ExpectNoClash(std::make_unique<CDialogImmissioneQuote>(kSerieA, nullptr));
    ExpectNoClash(std::make_unique<CDialogAggiuntaEvento>());
    PronosticoScommessa leg;
    leg.league = kSerieA;
    leg.home = teams.at(0);
    leg.away = teams.at(1);
    ExpectNoClash(std::make_unique<CDialogDatiEvento>(leg, CDialogDatiEvento::kBettingCaption));
    ExpectNoClash(std::make_unique<CompletamentoEvento>());

    // The strategy windows.
    for (int mode : {CDialogVisualizzazioneStrategie::kView, CDialogVisualizzazioneStrategie::kYields}) {
        ExpectNoClash(std::make_unique<CDialogVisualizzazioneStrategie>(mode));
    }
    ExpectNoClash(std::make_unique<CDialogSceltaEventi>(&strategy));
    ExpectNoClash(std::make_unique<CDialogCreazioneGiocate>(&strategy));
    for (int mode : {CDialogNomeDescrizioneStrategia::kWizard, CDialogNomeDescrizioneStrategia::kNameDescription,
                     CDialogNomeDescrizioneStrategia::kMove}) {
        ExpectNoClash(std::make_unique<CDialogNomeDescrizioneStrategia>(&strategy, mode, 0));
    }
    ExpectNoClash(std::make_unique<CDialogBookmakerData>());
    ExpectNoClash(std::make_unique<CDialogFileRendimenti>());
    ExpectNoClash(std::make_unique<CDialogRicercaUnica>());
    ExpectNoClash(std::make_unique<CDialogStatisticheStrategia>(0, SimpleDate{}, 0, StrategyStatistics{}));
    CRicercaStrategie search{SearchSettings{}};
    ExpectNoClash(std::make_unique<RicercaFiltri1>(&search));
    ExpectNoClash(std::make_unique<RicercaFiltri2>(&search, box_.Home() / "QUOTE-ESPORTATE"));
    ExpectNoClash(std::make_unique<RicercaFiltri3>(&search));

    // The Internet windows.
    ExpectNoClash(std::make_unique<CGestioneArchiviAnalisi>());
    ExpectNoClash(std::make_unique<CDialogAggiornamentoDatiInternet>(chosen));
    ExpectNoClash(std::make_unique<CDialogCaricamentoQuoteInternet>());
    ExpectNoClash(std::make_unique<CDialogImpostazioniInternet>());
    ExpectNoClash(std::make_unique<CDialogAccessoCondizionato>());
    g_strategies.clear();
}

}  // namespace
