// The play statistics windows: archiving from the play dialog, the aggregate page and the
// browse page with exclusion and notes.

#include "OutputFixtures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "leaguedata/AtomicFile.h"
#include "pools/CListaGiocateToto.h"
#include "ui/pools/CDialogStatisticheGiocata.h"
#include "ui/pools/CSheetStatisticheGiocate.h"

namespace {

class PlayStatisticsWindows : public PoolsOutputWindowTest {};

QString Text(QWidget* w, int id) {
    auto* l = w->findChild<QLabel*>(QStringLiteral("static%1").arg(id));
    return l ? l->text() : QStringLiteral("<none>");
}

void StoreArchive(const std::vector<CStatisticheToto>& oldestFirst) {
    platform::testing::ScriptedPrompt quiet;
    quiet.setDefault(platform::Answer::Ok);
    platform::ServicesGuard g;
    platform::setPrompt(&quiet);
    CListaGiocateToto a;
    for (const auto& p : oldestFirst) a.AppendPlay(p);
}

std::vector<std::uint8_t> ArchiveBytes() {
    std::vector<std::uint8_t> b;
    ReadWholeFile(kPlayArchiveFileName, b);
    return b;
}

TEST_F(PlayStatisticsWindows, PlayDialogShowsTheFiguresAndArchives) {
    CStatisticheToto play = SamplePlay(1);
    play.reductionLow = play.reductionHigh = -2;
    play.conditions.cur.reduceN1 = 1;
    CDialogStatisticheGiocata d(play);
    EXPECT_EQ(d.windowTitle(), "Tabulo 8 - Statistiche sulla giocata");
    EXPECT_EQ(Text(&d, 1696), "4");
    EXPECT_EQ(Text(&d, 1700), "Condiz.Ridotto");
    EXPECT_EQ(Text(&d, 1704), "1");
    EXPECT_EQ(Text(&d, 1719), "1");
    // Into a missing archive: no question, created with one play.
    prompt.then(platform::Answer::Ok);
    d.OnArchivia();
    EXPECT_EQ(prompt.last().text, kMsgPlayArchived);
    CListaGiocateToto a;
    ASSERT_EQ(a.Load(), 0);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a.ExcludedCount(), 0);
    // A second press asks add or replace; "replace" overwrites the newest play.
    WhenModalOpens([](QDialog* ask) {
        EXPECT_EQ(ask->windowTitle(), "Aggiunta o Sostituzione statistiche");
        EXPECT_TRUE(ask->findChild<QRadioButton*>("radio1722")->isChecked());
        ask->findChild<QRadioButton*>("radio1723")->setChecked(true);
        Click(ask, "buttonOK");
    });
    prompt.then(platform::Answer::Ok);
    d.OnArchivia();
    EXPECT_EQ(prompt.last().text, kMsgPlayReplaced);
    ASSERT_EQ(a.Load(), 0);
    EXPECT_EQ(a.Count(), 1);
    // Cancel in the question archives nothing.
    const auto before = ArchiveBytes();
    WhenModalOpens([](QDialog* ask) { Click(ask, "buttonCancella"); });
    d.OnArchivia();
    EXPECT_EQ(ArchiveBytes(), before);
}

TEST_F(PlayStatisticsWindows, DamagedArchiveShowsNoSheetAndArchivesNothing) {
    ASSERT_TRUE(WriteFileAtomically(kPlayArchiveFileName, std::string("\x05\0\0\0", 4)));
    prompt.then(platform::Answer::Ok);
    RunStatisticheTotocalcio(nullptr);  // would block in exec() if the sheet were shown
    EXPECT_EQ(prompt.last().text, kMsgPlayArchiveRead);
    CDialogStatisticheGiocata d(SamplePlay(0));
    prompt.then(platform::Answer::Ok);
    d.OnArchivia();
    EXPECT_EQ(prompt.count(), 2u);
    EXPECT_EQ(prompt.last().text, kMsgPlayArchiveRead);
}

TEST_F(PlayStatisticsWindows, AggregatePageAverages) {
    struct Case {
        std::vector<int> excluded;  // per play, oldest first
        const char* heading;
        const char* doubles12;
        const char* triples12;
    };
    // Two plays: proposed doubles 3 and 5, triples 1 and 2, needed fixed-to-double 2 and 0,
    // double-to-triple 1 and 0: the system that gets 12 has 4.5 doubles and 2.0 triples.
    const Case cases[] = {
        {{0, 0}, "VALORI MEDI CALCOLATI SU 2 GIOCATE ARCHIVIATE", "4.5", "2.0"},
        {{0, 1}, "VALORI MEDI CALCOLATI SU 1 DELLE 2 GIOCATE ARCHIVIATE", "4.0", "2.0"},
        {{1, 1}, "NESSUNA GIOCATA INCLUSA", "-", "-"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(kPlayArchiveFileName);
        CStatisticheToto a = SamplePlay(0), b = SamplePlay(1);
        a.proposedDoubles = 3; a.proposedTriples = 1; a.neededFixedToDouble = 2; a.neededDoubleToTriple = 1;
        b.proposedDoubles = 5; b.proposedTriples = 2; b.neededFixedToDouble = 0; b.neededDoubleToTriple = 0;
        a.excluded = c.excluded[0];
        b.excluded = c.excluded[1];
        StoreArchive({a, b});
        CSheetStatisticheGiocate sheet;
        ASSERT_EQ(sheet.Archive().Load(), 0);
        sheet.AggregatePage()->ComputeAverages();
        EXPECT_EQ(Text(sheet.AggregatePage(), 1724), c.heading);
        EXPECT_EQ(Text(sheet.AggregatePage(), 1720), c.doubles12) << c.heading;
        EXPECT_EQ(Text(sheet.AggregatePage(), 1721), c.triples12) << c.heading;
    }
    // The best and worst played integral points: 10 and 11.
    std::filesystem::remove(kPlayArchiveFileName);
    StoreArchive({SamplePlay(0), SamplePlay(1)});
    CSheetStatisticheGiocate sheet;
    ASSERT_EQ(sheet.Archive().Load(), 0);
    sheet.AggregatePage()->ComputeAverages();
    EXPECT_EQ(Text(sheet.AggregatePage(), 1725), "11");
    EXPECT_EQ(Text(sheet.AggregatePage(), 1726), "10");
    EXPECT_EQ(Text(sheet.AggregatePage(), 1698), "10.5");
}

TEST_F(PlayStatisticsWindows, EmptyArchive) {
    CSheetStatisticheGiocate sheet;
    ASSERT_EQ(sheet.Archive().Load(), 0);
    sheet.AggregatePage()->ComputeAverages();
    sheet.BrowsePage()->ShowPlay();
    EXPECT_EQ(Text(sheet.AggregatePage(), 1724), "NESSUNA GIOCATA ARCHIVIATA");
    EXPECT_EQ(Text(sheet.BrowsePage(), 1695), "NESSUNA GIOCATA ARCHIVIATA");
    EXPECT_FALSE(sheet.BrowsePage()->findChild<QPushButton*>("button1498")->isEnabled());
    EXPECT_FALSE(sheet.BrowsePage()->findChild<QPushButton*>("button1207")->isEnabled());
}

TEST_F(PlayStatisticsWindows, BrowsingExcludingAndSaving) {
    StoreArchive({SamplePlay(0), SamplePlay(1), SamplePlay(2)});
    const auto before = ArchiveBytes();
    {
        // Excluding and closing with Cancel leaves the file as it was.
        CSheetStatisticheGiocate sheet;
        ASSERT_EQ(sheet.Archive().Load(), 0);
        auto* page = sheet.BrowsePage();
        sheet.Tabs()->setCurrentIndex(1);
        EXPECT_EQ(Text(page, 1720), "3 DI 3");
        EXPECT_EQ(Text(page, 1156), "2");  // newest play: SamplePlay(2)
        EXPECT_FALSE(page->findChild<QPushButton*>("button1231")->isEnabled());  // ">>"
        page->OnPrecedente();
        EXPECT_EQ(Text(page, 1720), "2 DI 3");
        prompt.then(platform::Answer::Yes);
        page->OnEscludi();
        EXPECT_EQ(prompt.last().text, "Vuoi escludere la giocata visualizzata dalle statistiche aggregate?");
        EXPECT_EQ(page->findChild<QPushButton*>("button1207")->text(), "&Includi");
        sheet.Tabs()->setCurrentIndex(0);
        EXPECT_EQ(Text(sheet.AggregatePage(), 1724), "VALORI MEDI CALCOLATI SU 2 DELLE 3 GIOCATE ARCHIVIATE");
        sheet.reject();
    }
    EXPECT_EQ(ArchiveBytes(), before);
    {
        // Notes left as they were do not mark the page; an exclusion saved with OK does.
        CSheetStatisticheGiocate sheet;
        ASSERT_EQ(sheet.Archive().Load(), 0);
        auto* page = sheet.BrowsePage();
        sheet.Tabs()->setCurrentIndex(1);
        WhenModalOpens([](QDialog* notes) { Click(notes, "buttonOK"); });
        page->OnNote();
        EXPECT_FALSE(page->Modified());
        prompt.then(platform::Answer::No);
        page->OnEscludi();
        EXPECT_FALSE(page->Modified());
        prompt.then(platform::Answer::Yes).then(platform::Answer::Ok);
        page->OnEscludi();
        const std::size_t asked = prompt.count();
        sheet.OnOK();
        ASSERT_EQ(prompt.count(), asked + 1);
        EXPECT_EQ(prompt.last().text, "Le modifiche compiute sulle giocate sono state salvate");
    }
    CListaGiocateToto a;
    ASSERT_EQ(a.Load(), 0);
    EXPECT_EQ(a.ExcludedCount(), 1);
    EXPECT_EQ(a.Play(0).excluded, 1);
    {
        // Changed notes are saved.
        CSheetStatisticheGiocate sheet;
        ASSERT_EQ(sheet.Archive().Load(), 0);
        sheet.Tabs()->setCurrentIndex(1);
        WhenModalOpens([](QDialog* notes) {
            notes->findChild<QPlainTextEdit*>("editNote")->setPlainText(QStringLiteral("vinto poco"));
            Click(notes, "buttonOK");
        });
        sheet.BrowsePage()->OnNote();
        EXPECT_TRUE(sheet.BrowsePage()->Modified());
        prompt.then(platform::Answer::Ok);
        sheet.OnOK();
    }
    ASSERT_EQ(a.Load(), 0);
    EXPECT_EQ(a.Play(0).notes, "vinto poco");
}

}  // namespace
