// The championship picker in its three modes, the tip of the day, the About box and the hidden
// column.
#include "Fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
#include <filesystem>

#include "betting/Globals.h"
#include "leaguedata/ConsiglioDelGiorno.h"
#include "ui/leaguedata/CDialogConsiglioDelGiorno.h"
#include "ui/common/DialogCommon.h"
#include "ui/leaguedata/CDialogInfo.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "ui/leaguedata/Globals.h"
#include "platform/testing/ScriptedFileDialogs.h"

namespace {

using platform::Answer;

QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

int RowOf(QListWidget* list, const char* name) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == QString::fromUtf8(name)) return i;
    }
    return -1;
}

void Move(CDialogSelezioneCampionati& d, const char* name) {
    auto* available = d.findChild<QListWidget*>("listDisponibili");
    available->setCurrentRow(RowOf(available, name), QItemSelectionModel::ClearAndSelect);
    d.OnAggiungi();
}

void Click(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

class Picker : public LeagueWindowTest {};

TEST_F(Picker, ModeOneChoosesLeaguesInLeagueOrder) {
    CDialogSelezioneCampionati d(1);
    EXPECT_EQ(d.windowTitle(), "Pronova 2004 - Selezione Campionati");
    EXPECT_EQ(Child<QLabel>(&d, "labelTitolo")->text(), "SCELTA CAMPIONATI DA AGGIORNARE");
    EXPECT_TRUE(Child<QPushButton>(&d, "buttonCaricaQuote")->isHidden());
    auto* available = Child<QListWidget>(&d, "listDisponibili");
    auto* chosen = Child<QListWidget>(&d, "listScelti");
    auto* continua = Child<QPushButton>(&d, "buttonContinua");
    auto* add = Child<QPushButton>(&d, "buttonAggiungi");
    EXPECT_EQ(available->count(), kLeagueCount);
    EXPECT_FALSE(continua->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    available->setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(add->isEnabled());
    prompt.then(Answer::Ok);
    d.OnTogli();
    EXPECT_EQ(prompt.last().text, "Selezionare un campionato dalla lista di destra.");
    Move(d, "Francia");
    EXPECT_TRUE(continua->isEnabled());  // one league is enough
    EXPECT_FALSE(add->isEnabled());
    Move(d, "Serie A");
    Move(d, "Svezia");
    EXPECT_EQ(Items(chosen), (QStringList{"Serie A", "Francia", "Svezia"}));
    // Back and forth: both lists stay in league order.
    chosen->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    d.OnTogli();
    EXPECT_EQ(Items(available).mid(0, 3), (QStringList{"Serie A", "Serie B", "Serie C1"}));
    EXPECT_EQ(available->count(), kLeagueCount - 2);
    Move(d, "Serie A");
    EXPECT_EQ(Items(chosen).front(), "Serie A");
    // Double-clicking moves at once.
    chosen->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);  // a double click selects first
    emit chosen->itemDoubleClicked(chosen->item(2));
    EXPECT_EQ(Items(chosen), (QStringList{"Serie A", "Francia"}));
    prompt.then(Answer::Ok);
    available->clearSelection();
    d.OnAggiungi();
    EXPECT_EQ(prompt.last().text, "Selezionare un campionato dalla lista di sinistra.");
    EXPECT_EQ(d.ChosenFlags()[kSerieA], 1);
    EXPECT_EQ(d.ChosenFlags()[kFrancia], 1);
    EXPECT_EQ(d.ChosenFlags()[kSvezia], 0);
    // The hidden corner is only for the odds entry.
    Click(&d, QPoint(0, 0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Picker, ModeTwoNeedsTwoLeaguesAndReportsTheArchivePosition) {
    CDialogSelezioneCampionati d(2);
    d.show();
    EXPECT_EQ(Child<QLabel>(&d, "labelTitolo")->text(), "SCELTA CAMPIONATI PER LA COPIA DI ANALISI");
    auto* first = Child<QRadioButton>(&d, "radioPosizione1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isChecked());
    auto* continua = Child<QPushButton>(&d, "buttonContinua");
    Move(d, "Germania");
    EXPECT_FALSE(continua->isEnabled());
    Move(d, "Olanda");
    EXPECT_TRUE(continua->isEnabled());
    auto* chosen = Child<QListWidget>(&d, "listScelti");
    chosen->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    d.OnTogli();
    EXPECT_FALSE(continua->isEnabled());
    Move(d, "Russia");
    EXPECT_EQ(d.FirstArchivePosition(), 1);  // untouched radio buttons
    Child<QRadioButton>(&d, "radioAnalisiCorrenti")->click();
    EXPECT_EQ(d.FirstArchivePosition(), 0);
    continua->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ChosenFlags()[kOlanda], 1);
    EXPECT_EQ(d.ChosenFlags()[kRussia], 1);
    EXPECT_EQ(d.ChosenFlags()[kGermania], 0);
}

TEST_F(Picker, ModeZeroSetsTheBettingFlagsAndLoadsOdds) {
    deps.realPoolsAndBetting = true;
    g_scommessaMgr.leagueChosen.fill(0);
    CDialogSelezioneCampionati d(0);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Quotix 5 - Selezione Campionati");
    EXPECT_EQ(Child<QLabel>(&d, "labelTitolo")->text(), "SCELTA CAMPIONATI DA INCLUDERE NELLE SCOMMESSE SPORTIVE");
    Move(d, "Spagna");
    EXPECT_EQ(g_scommessaMgr.leagueChosen[kSpagna], 1);  // the moves are immediate
    EXPECT_TRUE(Child<QPushButton>(&d, "buttonContinua")->isEnabled());

    // A corrupt odds file: the message, the betting data as before, the window open.
    const std::filesystem::path bad =
        std::filesystem::temp_directory_path() / ("pnv_leaguewin_bad_" + std::to_string(::getpid()) + ".QUO");
    {
        std::FILE* f = std::fopen(bad.c_str(), "w");
        std::fputs("not an odds file\n", f);
        std::fclose(f);
    }
    const ScommessaMgr before = g_scommessaMgr;
    platform::testing::ScriptedFileDialogs dialogs;
    platform::setFileDialogs(&dialogs);
    dialogs.thenChoose(bad.string());
    prompt.then(Answer::Ok);
    d.OnCaricaQuote();
    EXPECT_EQ(prompt.last().text, "Errore nel caricamento del file di quote.\nFile corrotto!");
    EXPECT_TRUE(g_scommessaMgr == before);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.OddsLoaded(), 0);
    // A file that does not exist, typed in the hidden corner's prompt.
    OnNextModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Quotix 5 - Caricamento file");
        auto* edit = Child<QLineEdit>(w, "editNomeFile");
        edit->setText("/nonexistent/odds.QUO");
        Child<QPushButton>(w, "buttonOK")->click();
    });
    prompt.then(Answer::Ok);
    Click(&d, QPoint(8, 8));
    EXPECT_EQ(prompt.last().text, "Errore nell'apertura del file di quote.");
    // A valid odds file (written by the betting data themselves) closes the window with OK.
    ScommessaMgr saved;
    {
        std::FILE* f = std::fopen(bad.c_str(), "w");
        ASSERT_EQ(saved.WriteOddsFile(f), 0);
        std::fclose(f);
    }
    dialogs.thenChoose(bad.string());
    d.OnCaricaQuote();
    EXPECT_EQ(d.OddsLoaded(), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    std::filesystem::remove(bad);
}

TEST_F(Picker, HiddenCornerOnlyWithinEightPixels) {
    CDialogSelezioneCampionati d(0);
    d.show();
    Click(&d, QPoint(9, 0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    bool opened = false;
    OnNextModal([&opened](QWidget* w) {
        opened = w->objectName() == "CCaricaFile";
        Child<QPushButton>(w, "buttonCancella")->click();
    });
    Click(&d, QPoint(8, 8));
    EXPECT_TRUE(opened);
}

class TipsAndAbout : public LeagueWindowTest {};

TEST_F(TipsAndAbout, TipSequenceAndStartupChoice) {
    // A fresh settings store: the welcome tip first.
    g_showTipsAtStart.clear();
    EXPECT_TRUE(TipOfDayAtStart());
    EXPECT_EQ(g_showTipsAtStart, "SI");
    EXPECT_EQ(g_tipIndex, 0);
    CreateTipOfDay(nullptr);
    ASSERT_TRUE(g_tipOfDayDialog);
    CDialogConsiglioDelGiorno* tip = g_tipOfDayDialog;
    EXPECT_EQ(tip->windowTitle(), "Pronova 2004 - Consiglio del giorno");
    auto* box = Child<QCheckBox>(tip, "checkMostraAllAvvio");
    OnNextModal([&](QWidget* w) {
        EXPECT_EQ(w, tip);
        EXPECT_TRUE(tip->TipShown().startsWith("Benvenuto in Pronova 2004!\n"));
        EXPECT_EQ(tip->TipShown().count('\n'), 3);
        // The tip is read-only; "&Prossimo..." shows the next one.
        auto* edit = Child<QPlainTextEdit>(w, "editConsiglio");
        EXPECT_TRUE(edit->isReadOnly());
        Child<QPushButton>(w, "buttonProssimo")->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(g_tipIndex, 2);
        QTest::keyClicks(edit, "scritto");
        EXPECT_FALSE(tip->TipShown().contains("scritto"));
        // Enter presses the default button, "&Chiudi": the window closes, the tip stays.
        box->setChecked(false);
        EXPECT_TRUE(Child<QPushButton>(w, "buttonChiudi")->isDefault());
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(g_tipIndex, 2);
    });
    ShowTipOfDay();
    EXPECT_EQ(g_showTipsAtStart, "NO");
    EXPECT_FALSE(TipOfDayAtStart());
    // After tip 61 comes tip 1, never the welcome tip again; the box is ticked again.
    g_tipIndex = 61;
    OnNextModal([&](QWidget* w) {
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(g_tipIndex, 1);
        Child<QPushButton>(w, "buttonProssimo")->click();
        EXPECT_EQ(tip->TipShown().toStdString(), TipLines(TipText(1))[0] + "\n");
        EXPECT_EQ(g_tipIndex, 2);
        Child<QPushButton>(w, "buttonChiudi")->click();
    });
    ShowTipOfDay();
    EXPECT_EQ(g_showTipsAtStart, "SI");
    // A damaged stored index does not index the table.
    g_tipIndex = 4000;
    OnNextModal([](QWidget* w) { Child<QPushButton>(w, "buttonChiudi")->click(); });
    ShowTipOfDay();
    EXPECT_EQ(g_tipIndex, 2);
}

// Escape and the close box close the tip window as "&Chiudi" does, keeping the choice of the
// start-up box.
TEST_F(TipsAndAbout, EscapeAndTheCloseBoxCloseTheTip) {
    CreateTipOfDay(nullptr);
    ASSERT_TRUE(g_tipOfDayDialog);
    CDialogConsiglioDelGiorno* tip = g_tipOfDayDialog;
    for (const bool escape : {true, false}) {
        const int before = g_tipIndex;
        OnNextModal([&](QWidget* w) {
            Child<QCheckBox>(w, "checkMostraAllAvvio")->setChecked(!escape);
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        });
        ShowTipOfDay();
        EXPECT_FALSE(tip->isVisible()) << escape;
        EXPECT_EQ(g_tipIndex, before == 61 ? 1 : before + 1) << "one tip shown, no more";
        EXPECT_EQ(g_showTipsAtStart, escape ? "NO" : "SI");
    }
}

// The About box: a normal dialog with a title bar, the picture without the loading line, the
// program's version and the build date in Italian.
TEST_F(TipsAndAbout, AboutBoxShowsTheVersionAndTheBuildDateInItalian) {
    CDialogInfo about;
    EXPECT_FALSE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(about.windowFlags() & Qt::WindowTitleHint);
    const QString version = Child<QLabel>(&about, "labelData")->text();
    static const QRegularExpression re(
        "^Versione " + QRegularExpression::escape(PRONOVA_VERSION) +
        " del [1-9]\\d? (gennaio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre|ottobre|novembre|dicembre) "
        "20\\d\\d$");
    EXPECT_TRUE(re.match(version).hasMatch()) << version.toStdString();
    struct Case {
        const char* compiler;
        const char* italian;
    } cases[] = {
        {"Dec 19 2026", "19 dicembre 2026"}, {"Jan  1 2027", "1 gennaio 2027"}, {"Aug 31 2025", "31 agosto 2025"},
        {"May  9 2030", "9 maggio 2030"},    {"Xyz 19 2026", "Xyz 19 2026"},     {"", ""},
        {"Dec 19 20", "Dec 19 20"},
    };
    for (const Case& c : cases) EXPECT_EQ(ItalianBuildDate(c.compiler), c.italian) << c.compiler;
    // The picture is not the splash with its "Caricamento dei dati in corso...".
    const QImage picture = Picture("about").toImage(), splash = Picture("splash").toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), splash.size());
    EXPECT_NE(picture, splash);
}

TEST_F(TipsAndAbout, AboutBoxAndHiddenColumn) {
    CDialogInfo about;
    about.show();
    const QString data = Child<QLabel>(&about, "labelDati")->text();
    EXPECT_TRUE(data.contains("football-data.co.uk"));
    EXPECT_TRUE(data.contains("openfootball"));
    EXPECT_TRUE(data.contains("CC0"));
    Click(&about, QPoint(12, 60));  // just outside the spot: no column, no sound
    EXPECT_TRUE(sound.played().empty());
    QString column;
    OnNextModal([&column](QWidget* w) {
        auto* c = qobject_cast<CDialogColonnaNascosta*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(w->windowTitle(), "Pronova 2004 - Colonna Nascosta");
        for (int i = 0; i < 13; ++i) column += c->Row(i);
        Child<QPushButton>(w, "buttonOK")->click();
    });
    Click(&about, QPoint(12, 18));
    ASSERT_EQ(column.size(), 13);
    for (QChar c : column) EXPECT_TRUE(c == '1' || c == 'X' || c == '2');
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_EQ(sound.played()[0].path, "suono.wav");
    EXPECT_EQ(sound.played()[0].mode, platform::PlayMode::Async);
}

TEST(HiddenColumn, SignBands) {
    // v = r / 32767 x 13: 0..4 -> '1', 5..9 -> 'X', 10..13 -> '2'.
    EXPECT_EQ(HiddenColumnSign(0), '1');
    EXPECT_EQ(HiddenColumnSign(12602), '1');  // v = 4.99
    EXPECT_EQ(HiddenColumnSign(12603), 'X');  // v = 5.0002
    EXPECT_EQ(HiddenColumnSign(25205), 'X');
    EXPECT_EQ(HiddenColumnSign(25206), '2');
    EXPECT_EQ(HiddenColumnSign(32767), '2');
}
