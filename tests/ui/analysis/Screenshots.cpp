// Pictures of every analysis window, for looking at them: with PRONOVA_SCREENSHOT_DIR set, each
// window is drawn on the offscreen platform and saved there as a PNG.
#include "Fixtures.h"

#include "common/PdfPages.h"
#include "common/Screenshot.h"

#include <QListWidget>
#include <QPushButton>
#include <QSlider>


#include "analysis/AnalysisPrintouts.h"
#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogPronosticiIncontri.h"
#include "ui/analysis/CDialogConfrontoCopiaAnalisi.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "ui/analysis/CDialogPronosticiIncontri.h"
#include "ui/analysis/Opening.h"
#include "ui/common/WindowRegistry.h"

namespace {

class Screenshots : public AnalysisWindowTest {};

TEST_F(Screenshots, EveryWindow) {
    const std::optional<QString> folder = ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    const QString& out = *folder;
    LoadShipped(kSerieA);
    g_currentLeague = kSerieA;
    {
        ShowImpostazioneParametri(nullptr);
        QWidget* w = g_paramsWindow.data();
        ASSERT_NE(w, nullptr);
        w->findChild<QSlider*>("sliderGiornate")->setValue(3);
        w->findChild<QPushButton*>("buttonInserisci")->click();
        SaveScreenshot(w, out, "impostazione_parametri");
        DestroyModelessWindow(g_paramsWindow);
    }
    {
        CDialogDescrizioneAnalisi d(0, nullptr);
        d.title = "19/12/2026 - 10 : 20 : 30";
        d.description = "Analisi provata sulle ultime stagioni.\nDa rivedere.";
        OnNextModal([&](QWidget* m) {
            SaveScreenshot(m, out, "descrizione_analisi");
            static_cast<QDialog*>(m)->reject();
        });
        d.exec();
    }
    {
        analysis::AnalysisParameters values = LiveAnalysis(kSerieA);
        CDialogParametriAvanzati d(0, &values, nullptr);
        d.InitDialog();
        SaveScreenshot(&d, out, "parametri_avanzati");
        d.reject();
        values.advanced.separateHomeAway = false;
        CDialogParametriAvanzati v(1, &values, nullptr);
        v.InitDialog();
        SaveScreenshot(&v, out, "parametri_avanzati_vista_unite");
        v.accept();
    }
    {
        CDialogConfrontoAnalisi d;
        d.caption = "Pronova 2004. Confronto tra: Analisi Corrente / Analisi in Archivio";
        d.first = LiveAnalysis(kSerieA);
        d.second = d.first;
        d.second.weights = {120, 80, 100, 0, 0};
        d.second.formWindow = 3;
        d.second.advanced.separateHomeAway = false;
        d.InitDialog();
        SaveScreenshot(&d, out, "confronto_analisi");
    }
    {
        LoadShipped(kInghilterra);
        LoadShipped(kGermania);
        std::array<std::int32_t, kLeagueCount> chosen{};
        chosen[kSerieA] = chosen[kGermania] = chosen[kInghilterra] = 1;
        CDialogConfrontoCopiaAnalisi d(&chosen, 0);
        ASSERT_TRUE(d.InitDialog());
        d.findChild<QListWidget*>("listPrecisione")->setCurrentRow(1);
        d.OnCopia();
        SaveScreenshot(&d, out, "confronto_copia_analisi");
        // The league choice of "Con&fronta con...", over the archives and over the current
        // analyses.
        CDialogSelezioneCampionato archive(&chosen, 1, kSerieA, LiveAnalysis(kSerieA), &d);
        SaveScreenshot(&archive, out, "selezione_campionato");
        CDialogSelezioneCampionato current(&chosen, 0, kSerieA, LiveAnalysis(kSerieA), &d);
        SaveScreenshot(&current, out, "selezione_campionato_corrente");
    }
    {
        ShowPronosticiIncontri(nullptr);
        QWidget* w = g_picchettiWindow.data();
        ASSERT_NE(w, nullptr);
        w->findChild<QListWidget*>("listCasa")->setCurrentRow(0);
        w->findChild<QListWidget*>("listTrasferta")->setCurrentRow(1);
        SaveScreenshot(w, out, "pronostici_incontri");
        DestroyModelessWindow(g_picchettiWindow);
    }
}

// The printouts as PDF files in `dir`, and each page as a PNG beside them.
TEST_F(Screenshots, EveryPrintout) {
    const std::optional<QString> folder = ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    const QString& out = *folder;
    LoadShipped(kSerieA);
    g_currentLeague = kSerieA;
    PdfPages pdf(out);
    prompt.setDefault(platform::Answer::Ok);
    auto png = [&](const char* name) { pdf.SavePages(name); };
    CArchivio& archive = g_analysisArchives[kSerieA];
    for (int k = 0; k < 3; ++k) {
        CAnalisi a;
        a.formWindow = static_cast<std::int16_t>(2 + k);
        a.weights = {100, 100, 100, 100, 0};
        a.title = "Analisi di prova " + std::to_string(k + 1);
        a.advanced.separateHomeAway = k != 1;
        CAnalisi::ApplyAndMeasure(kSerieA, a);
        archive.analyses.push_back(a);
    }
    SetLiveAnalysis(kSerieA, analysis::AnalysisParameters());
    ASSERT_TRUE(PrintAnalysisArchive(archive));
    png("stampa_archivio");
    {
        ShowPronosticiIncontri(nullptr);
        QWidget* w = g_picchettiWindow.data();
        w->findChild<QListWidget*>("listCasa")->setCurrentRow(0);
        w->findChild<QListWidget*>("listTrasferta")->setCurrentRow(1);
        static_cast<CDialogPronosticiIncontri*>(w)->OnStampa();
        png("stampa_pronostico");
        DestroyModelessWindow(g_picchettiWindow);
    }
    {
        CDialogConfrontoAnalisi d;
        d.caption = "Pronova 2004. Confronto tra: Serie A / Inghilterra";
        d.second.advanced.separateHomeAway = false;
        d.InitDialog();
        d.OnStampa();
        png("stampa_confronto");
    }
}

}  // namespace
