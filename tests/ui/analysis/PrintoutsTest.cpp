// The printouts of the analyses: positions and page breaks on the recording device, and one
// document end to end through the PDF path, read back with pdftotext.
#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

#include "analysis/AnalysisPrintouts.h"
#include "platform/Paginator.h"
#include "platform/qt/QtPrintDevice.h"
#include "ui/analysis/AnalysisTexts.h"

namespace {

using platform::testing::PrintedText;

class Printouts : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        LoadShipped(kSerieA);
    }
    static const PrintedText* At(const std::vector<PrintedText>& t, int y) {
        for (const PrintedText& p : t) {
            if (p.y == y) return &p;
        }
        return nullptr;
    }
};

TEST_F(Printouts, CurrentAnalysisIsOnePageWithTheBlockAtItsPlaces) {
    struct Case { bool separate; int blockEnd; int lowest; std::size_t lines; };
    for (const Case c : {Case{true, 2080, 2600, 4u + 25u + 6u}, Case{false, 1960, 2320, 4u + 23u + 3u}}) {
        analysis::AnalysisParameters p = LiveAnalysis(kSerieA);
        p.advanced.separateHomeAway = c.separate;
        SetLiveAnalysis(kSerieA, p);
        const std::size_t before = printer.docs().size();
        ASSERT_TRUE(PrintCurrentAnalysis(kSerieA));
        ASSERT_EQ(printer.docs().size(), before + 1);
        const auto& doc = printer.docs().back();
        EXPECT_EQ(doc.name, "Pronova 2004 - Serie A. Stampa Analisi Corrente");
        ASSERT_EQ(doc.pages.size(), 1u) << c.separate;
        const auto& t = doc.pages[0].texts;
        EXPECT_EQ(t.size(), c.lines);
        ASSERT_NE(At(t, c.blockEnd), nullptr);
        EXPECT_EQ(At(t, c.blockEnd)->text, "Percentuali d'importanza dei campionati: Min: 100%     Max: 100%");
        EXPECT_EQ(t.back().y, c.lowest);
        EXPECT_EQ(t.back().text.rfind("Utilizzo Base Dati: ", 0), 0u);
        EXPECT_EQ(At(t, 220)->text, "Giornate d'Analisi: 2");
        EXPECT_EQ(At(t, 280)->text, "Percentuali d'importanza: 100% - 100%");
        EXPECT_EQ(At(t, 400)->text, c.separate ? "Partite in Casa ed in Trasferta mantenute separate"
                                               : "Partite in Casa ed in Trasferta mantenute unite");
        if (c.separate) {
            EXPECT_EQ(At(t, 1840)->text, "In Casa     : Squadra Debole < -4     Forte > -1");
            EXPECT_EQ(At(t, 1900)->text, "In Trasferta: Squadra Debole < -2     Forte > +2");
        }
        EXPECT_TRUE(doc.ended);
    }
    // The figures are the engine's for the live analysis.
    const MeasuredAnalysis m = MeasureLiveAnalysis(kSerieA);
    const auto& t = printer.docs().back().pages[0].texts;
    EXPECT_EQ(t[t.size() - 2].text, "Precisione Stime  : " + PrecisionOnlyText(m.p1, m.pX, m.p2));
}

TEST_F(Printouts, ArchiveBreaksPagesByTheRules) {
    CArchivio& archive = g_analysisArchives[kSerieA];
    for (int k = 0; k < 4; ++k) {
        CAnalisi a;
        a.SetParameters(LiveAnalysis(kSerieA));
        a.formWindow = static_cast<std::int16_t>(2 + k % 4);
        a.weights = {100, 100, 100, 100, 100};
        a.title = "analisi " + std::to_string(k + 1);
        a.advanced.separateHomeAway = k != 1;
        CAnalisi::ApplyAndMeasure(kSerieA, a);
        archive.analyses.push_back(a);
    }
    archive.analyses[3].figuresValid = false;
    ASSERT_TRUE(PrintAnalysisArchive(archive));
    const auto& doc = printer.docs().back();
    EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Archivio");
    EXPECT_EQ(doc.subject, "Serie A");
    ASSERT_GE(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].texts[0].text.rfind("Pronova 2004 - Serie A. Archivio Analisi compiute su " +
                                                   std::to_string(g_leagueConfigs[kSerieA].GetMatchCount()) + " partite. (",
                                               0),
              0u);
    EXPECT_EQ(doc.pages[0].texts[1].text, "Analisi Numero: 1 (analisi 1)");
    EXPECT_EQ(doc.pages[0].texts[1].y, 120);
    for (std::size_t pg = 0; pg < doc.pages.size(); ++pg) {
        const auto& t = doc.pages[pg].texts;
        for (std::size_t i = 1; i < t.size(); ++i) {
            if (t[i].text == std::string(platform::kContinuationText)) {
                // The last text of a page that goes on, below the last line.
                EXPECT_EQ(i, t.size() - 1);
                EXPECT_GT(t[i].y, t[i - 1].y);
                continue;
            }
            EXPECT_LE(t[i].y, 2820);
        }
        if (pg + 1 < doc.pages.size()) {
            EXPECT_EQ(t.back().text, std::string(platform::kContinuationText));
            // A continued page repeats the title; its first line goes below it.
            const auto& next = doc.pages[pg + 1].texts;
            ASSERT_GE(next.size(), 2u);
            EXPECT_EQ(next[0], doc.pages[0].texts[0]);
            EXPECT_EQ(next[1].y, 120);
        }
    }
    // Weights of form window 5 and of 2; "-" for figures that were never measured.
    std::vector<std::string> all;
    for (const auto& pg : doc.pages) {
        for (const auto& t : pg.texts) all.push_back(t.text);
    }
    auto has = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
    EXPECT_TRUE(has("Percentuali d'importanza: 100% - 100%"));
    EXPECT_TRUE(has("Percentuali d'importanza: 100% - 100% - 100% - 100% - 100%"));
    EXPECT_TRUE(has("Limiti punteggi totali per le Stime: Min: -1     Max: +0"));
    EXPECT_TRUE(has("Precisione Stime  : -"));
    EXPECT_TRUE(has("Utilizzo Base Dati: -"));
}

TEST_F(Printouts, EmptyArchivePrintsTheHeaderAlone) {
    ASSERT_TRUE(PrintAnalysisArchive(g_analysisArchives[kSerieA]));
    ASSERT_EQ(printer.docs().back().pages.size(), 1u);
    EXPECT_EQ(printer.docs().back().pages[0].texts.size(), 1u);
}

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Printouts, CurrentAnalysisThroughThePdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::QtPrintOptions options;
    options.pdfFolder = dir.path().toStdString();
    options.alwaysPdf = true;
    platform::QtPrintDevice device(options);
    prompt.setDefault(platform::Answer::Ok);  // the saved-file message
    ASSERT_TRUE(PrintCurrentAnalysis(kSerieA, device));
    const QString pdf = QString::fromStdString(device.lastPdfFile());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext failed";
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    for (const char* s : {"Pronova 2004 - Serie A. Analisi Corrente.", "Vittoria in Casa contro squadra forte  : +0.00",
                          "In Trasferta: Squadra Debole < -2     Forte > +2", "Punteggio Totale Massimo in Trasferta: +0",
                          "Precisione Stime  :", "Utilizzo Base Dati:"}) {
        // The layout of the text file does not keep runs of blanks.
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(s).simplified())) << s;
    }
    // A picture of the page, for looking at it.
    if (const char* out = std::getenv("PRONOVA_SCREENSHOT_DIR")) {
        QDir().mkpath(QString::fromLocal8Bit(out));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                         QDir(QString::fromLocal8Bit(out)).filePath(QStringLiteral("stampa_analisi_corrente"))});
    }
}

}  // namespace
