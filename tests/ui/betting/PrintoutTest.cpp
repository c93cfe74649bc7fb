// The bets printout: the page rules on the recording device, and one document through the real
// printer into a PDF, read back and drawn as a picture.

#include "BettingFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "betting/BetSearch.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Paginator.h"
#include "platform/qt/QtPrintDevice.h"

namespace {

using platform::testing::PrintedText;

// A list of `count` bets of `legs` legs from a searched week.
void SearchedWeek(int legs, int type, int count) {
    ScommessaMgr& m = g_scommessaMgr;
    FillWeek(m, 20, 7);
    m.minProb1 = m.minProbX = m.minProb2 = 0;
    m.maxProb1 = m.maxProbX = m.maxProb2 = 1;
    m.minEquity = 0;
    m.maxEquity = 5;
    m.minOdds = 0;
    m.maxOdds = 20;
    m.minDoubleChanceProb = 0;
    m.SelectEvents(type, 0);
    SearchBets(m, {legs, type, 0});
    for (int b = count; b < kMaxBets; ++b) m.bets[static_cast<std::size_t>(b)].Clear();
    m.betCount = m.CountBets();
}

bool Has(const std::vector<PrintedText>& texts, const std::string& text) {
    for (const PrintedText& t : texts) {
        if (t.text == text) return true;
    }
    return false;
}

TEST_F(BettingWindowTest, AnEmptyListPrintsTheHeadingAndThePrecisions) {
    g_scommessaMgr.predictionType = 3;
    g_scommessaMgr.included[0] = g_scommessaMgr.included[9] = 1;
    EXPECT_TRUE(g_scommessaMgr.PrintBets());
    const auto& doc = printer.lastDoc();
    EXPECT_EQ(doc.name, "Pronova 2004 - Stampa Scommesse Sportive");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& t = doc.pages[0].texts;
    ASSERT_EQ(t.size(), 4u + 19u);
    EXPECT_EQ(t[0].text.rfind("Pronova 2004. Segni '1' con maggiore quota (", 0), 0u);
    EXPECT_EQ(t[2], (PrintedText{0, 120, "A;IN"}));
    EXPECT_EQ(t[4].y, 400);
    EXPECT_EQ(t[4].text.rfind("Precisione Stime Serie A: ", 0), 0u);
    EXPECT_EQ(t.back().y, 400 + 18 * 60);
}

TEST_F(BettingWindowTest, SinglesPrintNoTotals) {
    SearchedWeek(1, 6, 5);
    EXPECT_TRUE(g_scommessaMgr.PrintBets());
    const auto& t = printer.lastDoc().pages[0].texts;
    EXPECT_TRUE(Has(t, "Tipo scommesse: Singole."));
    EXPECT_TRUE(Has(t, "Scommessa N. 5."));
    EXPECT_FALSE(Has(t, "Valori Totali: "));
    EXPECT_EQ(t[0].text.rfind("Pronova 2004. Segni 'X' con maggiore quota (", 0), 0u);
}

// Thirty bets of six legs: the page breaks fall before a heading, a leg or a totals line that
// would pass y 2820, each after the continuation line; nothing is printed below 2820.
TEST_F(BettingWindowTest, LongListsBreakPagesWithTheContinuationLine) {
    SearchedWeek(6, 13, 30);
    ASSERT_EQ(g_scommessaMgr.betCount, 30);
    ASSERT_TRUE(g_scommessaMgr.PrintBets());
    const auto& doc = printer.lastDoc();
    ASSERT_GE(doc.pages.size(), 5u);
    const std::string cont(platform::kContinuationText);
    int headings = 0, totals = 0;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const auto& texts = doc.pages[p].texts;
        for (const PrintedText& t : texts) {
            if (t.text != cont) { EXPECT_LE(t.y, 2820) << t.text; }
            if (t.text.rfind("Scommessa N. ", 0) == 0) ++headings;
            if (t.text == "Valori Totali: ") ++totals;
        }
        if (p + 1 < doc.pages.size()) {
            bool continued = false;
            for (const PrintedText& t : texts) continued = continued || t.text == cont;
            EXPECT_TRUE(continued) << "page " << p + 1;
        }
        if (p > 0) {
            // A continued page repeats the title; the bets go on below it.
            ASSERT_GE(texts.size(), 2u);
            EXPECT_EQ(texts[0], doc.pages[0].texts[0]);
            EXPECT_EQ(texts[1].y, 120);
        }
    }
    EXPECT_EQ(headings, 30);
    EXPECT_EQ(totals, 30);
    EXPECT_TRUE(Has(doc.pages[0].texts, "Tipo scommesse: Multiple da 6 incontri."));
    // A failing end of page aborts the document.
    printer.clear();
    printer.failAt(platform::testing::PrintCall::EndPage, 1);
    EXPECT_FALSE(g_scommessaMgr.PrintBets());
    EXPECT_TRUE(printer.lastDoc().aborted);
}

QString RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One real document: the PDF holds the bets, and its first page is drawn as
// /tmp/pronova-betting-stampa-1.png to be looked at.
TEST_F(BettingWindowTest, BetsPrintoutToPdf) {
    SearchedWeek(3, 11, 12);
    const QString folder = QDir::temp().filePath(QStringLiteral("pronova-betting-pdf"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    platform::QtPrintOptions options;
    options.pdfFolder = folder.toStdString();
    options.alwaysPdf = true;
    platform::QtPrintDevice device(options);
    platform::setPrinter(&device);
    prompt.then(platform::Answer::Ok);  // where the PDF was saved
    ASSERT_TRUE(g_scommessaMgr.PrintBets());
    EXPECT_EQ(prompt.last().text.rfind(platform::kPdfSavedText, 0), 0u);
    platform::setPrinter(&printer);
    const QString pdf = QString::fromStdString(device.lastPdfFile());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(QStringLiteral("Scommessa N. 12.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tipo scommesse: Multiple da 3 incontri.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Precisione Stime Russia")));
    RunProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                     QDir::temp().filePath(QStringLiteral("pronova-betting-stampa"))});
}

}  // namespace
