// The comparison of two analyses: the window's texts and its printout.
#include "Fixtures.h"

#include <QPushButton>

#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/analysis/Opening.h"
#include "ui/common/WindowRegistry.h"

namespace {

class Comparison : public AnalysisWindowTest {};

std::string LineAt(const CDialogConfrontoAnalisi& d, int y) {
    for (const auto& [at, text] : d.PrintedLines()) {
        if (at == y) return text;
    }
    return "<none>";
}

TEST_F(Comparison, WeightsLineAndSeparatedValues) {
    CDialogConfrontoAnalisi d;
    d.caption = "Pronova 2004. Confronto tra: Serie A / Inghilterra";
    d.first.weights = {100, 100, 100, 0, 0};
    d.second.weights = {100, 100, 100, 0, 0};
    d.first.advanced.homeStrongThreshold = 3.7f;
    d.first.advanced.homeWeakThreshold = -3.7f;
    d.second.advanced.separateHomeAway = false;
    d.InitDialog();
    EXPECT_EQ(d.windowTitle(), QString::fromStdString(d.caption));
    EXPECT_EQ(d.Text(1266), QStringLiteral("100% / 100%  ;  100% / 100%  ;  100% / 100%  ;  - / -  ;  - / -"));
    // Thresholds: rounded in the window, truncated in the printout.
    EXPECT_EQ(d.Text(1602), QStringLiteral("+4"));
    EXPECT_EQ(d.Text(1601), QStringLiteral("-4"));
    EXPECT_EQ(LineAt(d, 1920), "In Casa     : Squadra Debole < -3 / -4     Forte > +3 / -1");
    // The away values of the united analysis are "-", in the window and on paper.
    for (int id : {1635, 1636, 1632, 1631, 1798, 1799}) EXPECT_EQ(d.Text(id), QStringLiteral("-")) << id;
    for (int id : {1607, 1608, 1606, 1605, 1796, 1797}) EXPECT_NE(d.Text(id), QStringLiteral("-")) << id;
    EXPECT_EQ(LineAt(d, 1800), "In Trasferta : Alta Classifica: +0.50 / -     Bassa Classifica: -0.50 / -");
    EXPECT_EQ(LineAt(d, 2160), "Limiti punteggi tot. in Trasferta: Min: -1 / -    Max: +0 / -");
    EXPECT_EQ(LineAt(d, 180), "Vittoria in Casa contro squadra forte  : +0.00 / +0.00");
    EXPECT_EQ(LineAt(d, 1560), "                                      debole: -1.00 / -1.00");
    EXPECT_EQ(LineAt(d, 2280), "Percentuali d'importanza dei campionati: Min: 100% / 100%     Max: 100% / 100%");
}

TEST_F(Comparison, PrintsOnePageAtTheFixedPositions) {
    CDialogConfrontoAnalisi d;
    d.caption = "Pronova 2004. Confronto tra: Analisi Corrente / Analisi in Archivio";
    d.InitDialog();
    prompt.then(platform::Answer::Ok);
    d.OnStampa();
    ASSERT_EQ(printer.docs().size(), 1u);
    const auto& doc = printer.docs()[0];
    EXPECT_EQ(doc.name, d.caption);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& t = doc.pages[0].texts;
    ASSERT_EQ(t.size(), 2u + 18u + 7u);
    EXPECT_EQ(t.front().y, 0);
    EXPECT_EQ(t.front().text, d.caption + " ");
    EXPECT_EQ(t.back().y, 2280);
    for (const auto& line : t) EXPECT_EQ(line.x, 0);
    EXPECT_TRUE(doc.ended);
    prompt.then(platform::Answer::Cancel);
    d.OnStampa();
    EXPECT_EQ(printer.docs().size(), 1u);
}

TEST_F(Comparison, SettingsWindowComparesTheCurrentWithTheArchived) {
    LoadShipped(kSerieA);
    g_currentLeague = kSerieA;
    CAnalisi archived;
    archived.title = "prova";
    archived.formWindow = 3;
    archived.weights = {120, 90, 90, 0, 0};
    g_analysisArchives[kSerieA].analyses.push_back(archived);
    ShowImpostazioneParametri(nullptr);
    ASSERT_FALSE(g_paramsWindow.isNull());
    QString title, weights;
    OnNextModal([&](QWidget* w) {
        auto* d = static_cast<CDialogConfrontoAnalisi*>(w);
        title = d->windowTitle();
        weights = d->Text(1266);
        d->accept();
    });
    g_paramsWindow->findChild<QPushButton*>("buttonConfronta")->click();
    EXPECT_EQ(title, QStringLiteral("Pronova 2004. Confronto tra: Analisi Corrente / Analisi in Archivio"));
    EXPECT_EQ(weights, QStringLiteral("100% / 120%  ;  100% / 90%  ;  - / 90%  ;  - / -  ;  - / -"));
}

}  // namespace
