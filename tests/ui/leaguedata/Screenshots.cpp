// Pictures of every league-data window, for looking at them: with PRONOVA_SCREENSHOT_DIR set,
// each window is drawn on the offscreen platform and saved there as a PNG.
#include "Fixtures.h"

#include "common/PdfPages.h"
#include "common/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "leaguedata/LeagueFiles.h"
#include "ui/leaguedata/CDialogArchivioStorico.h"
#include "ui/leaguedata/CDialogClassifica.h"
#include "ui/leaguedata/CDialogConsiglioDelGiorno.h"
#include "ui/leaguedata/CDialogInfo.h"
#include "ui/leaguedata/CDialogNuoviIncontri.h"
#include "ui/leaguedata/CDialogNuovoCampionato.h"
#include "ui/leaguedata/CDialogScontriDiretti.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "ui/common/CCaricaFile.h"
#include "ui/leaguedata/Globals.h"

class Screenshots : public LeagueWindowTest {};

TEST_F(Screenshots, EveryWindow) {
    const std::optional<QString> folder = ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    const QString& out = *folder;
    for (int l : {kSerieA, kInghilterra}) {
        ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, l, g_leagueConfigs[l], g_matchLists[l]), 0);
    }
    {
        CDialogNuovoCampionato d;
        for (const char* n : {"Roma", "Lazio", "AC Milan"}) {
            d.findChild<QLineEdit*>("editNuovaSquadra")->setText(n);
            d.OnAggiungi();
        }
        d.findChild<QLineEdit*>("editNuovaSquadra")->setText("Juventus");
        SaveScreenshot(&d, out, "nuovo_campionato");
    }
    {
        CDialogNuoviIncontri d;
        auto* home = d.findChild<QListWidget*>("listCasa");
        auto* away = d.findChild<QListWidget*>("listTrasferta");
        home->setCurrentRow(0, QItemSelectionModel::ClearAndSelect); away->setCurrentRow(1, QItemSelectionModel::ClearAndSelect); d.OnAggiungi();
        home->setCurrentRow(2, QItemSelectionModel::ClearAndSelect); away->setCurrentRow(3, QItemSelectionModel::ClearAndSelect); d.OnAggiungi();
        home->setCurrentRow(4, QItemSelectionModel::ClearAndSelect); away->setCurrentRow(5, QItemSelectionModel::ClearAndSelect);
        SaveScreenshot(&d, out, "nuovi_incontri");
    }
    {
        CDialogArchivioStorico d;
        d.OnPrecedente();
        d.findChild<QListWidget*>("listIncontri")->setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
        SaveScreenshot(&d, out, "archivio_storico");
        int home = 0, away = 3;
        CDialogFiltri f(home, away, g_leagueConfigs[kSerieA].Seasons().back().names);
        SaveScreenshot(&f, out, "filtri");
        int fh = -1, fa = -1;
        CDialogCercaIncontro c(fh, fa, g_leagueConfigs[kSerieA].Seasons().back().names);
        c.findChild<QComboBox*>("comboCasa")->setCurrentIndex(2);
        c.findChild<QComboBox*>("comboTrasferta")->setCurrentIndex(5);
        SaveScreenshot(&c, out, "cerca_incontro");
    }
    {
        ShowClassifica(nullptr);
        SaveScreenshot(g_leagueTableWindow, out, "classifica");
        delete g_leagueTableWindow.data();
    }
    {
        g_currentLeague = kInghilterra;
        ShowScontriDiretti(nullptr);
        auto* w = qobject_cast<CDialogScontriDiretti*>(g_headToHeadWindow.data());
        const auto& teams = g_leagueConfigs[kInghilterra].GetCurrentTeams();
        auto row = [&](const char* n) { return static_cast<int>(std::find(teams.begin(), teams.end(), n) - teams.begin()); };
        w->findChild<QListWidget*>("listCasa")->setCurrentRow(row("Arsenal"), QItemSelectionModel::ClearAndSelect);
        w->findChild<QListWidget*>("listTrasferta")->setCurrentRow(row("Chelsea"), QItemSelectionModel::ClearAndSelect);
        SaveScreenshot(w, out, "scontri_diretti");
        // The printout as a PDF, each page as a PNG beside it (the sequence goes on a second page).
        {
            PdfPages pdf(out);
            prompt.setDefault(platform::Answer::Ok);
            w->OnStampa();
            pdf.SavePages("stampa_scontri_diretti");
        }
        g_currentLeague = kSerieA;
    }
    for (int mode : {0, 1, 2}) {
        CDialogSelezioneCampionati d(mode);
        auto* available = d.findChild<QListWidget*>("listDisponibili");
        available->setCurrentRow(0, QItemSelectionModel::ClearAndSelect); d.OnAggiungi();
        available->setCurrentRow(6, QItemSelectionModel::ClearAndSelect); d.OnAggiungi();
        const std::string name = "selezione_campionati_" + std::to_string(mode);
        SaveScreenshot(&d, out, name.c_str());
    }
    {
        CCaricaFile d;
        SaveScreenshot(&d, out, "carica_file");
    }
    {
        g_tipIndex = 0;
        CDialogConsiglioDelGiorno d;
        d.OnProssimo();
        SaveScreenshot(&d, out, "consiglio_0");
        d.OnProssimo();
        SaveScreenshot(&d, out, "consiglio_1");
    }
    {
        CDialogInfo d;
        SaveScreenshot(&d, out, "info");
        CDialogColonnaNascosta c;
        SaveScreenshot(&c, out, "colonna_nascosta");
    }
}
