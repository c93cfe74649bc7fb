// The strategy viewer in its view and yield modes, and the recovery of results.
#include "ViewerFixtures.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "betting/Globals.h"
#include "leaguedata/ArchiveStream.h"
#include "leaguedata/Globals.h"
#include "strategies/CRendimento.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/Globals.h"
#include "strategies/WeeklyExport.h"
#include "ui/strategies/CDialogFileRendimenti.h"
#include "ui/strategies/CDialogNomeDescrizioneStrategia.h"
#include "ui/strategies/CDialogSceltaEventi.h"
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"

using platform::Answer;
using Viewer = CDialogVisualizzazioneStrategie;

namespace {

// Reads the items from top to bottom, so a single vector comparison checks number, order and
// wording of the lines together. An empty list gives an empty vector.
std::vector<std::string> Lines(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

// The strategies and the answer of the file dialog are set before the viewer is built, because its
// constructor asks for the yield file and shows the first rule at once. The later clicks step
// through rules and plays separately.
TEST_F(ViewerTest, RuleDisplayOfEachKindOfRule) {
    RegolaEvento dc = OpenRule(12);
    dc.computedDoubleChances = 1;
    dc.includedLeagues[18] = 0;  // 18 leagues
    dc.minEquity = 0.95f;
    // Equity is shown as its distance from 1: 0.95 gives -5%, and 1.105, which is +10.5%, is shown
    // rounded as +11%.
    dc.maxEquity = 1.105f;
    dc.minOdds = 1.2f;
    dc.maxOdds = 2.5f;
    dc.minDoubleChanceProb = 0.85f;
    RegolaEvento single = OpenRule(1, 3);
    single.minProb1 = 0.5f;
    single.maxProbX = 0.3f;
    // A play holds zero-based indexes into the rules, so {0} is rule A alone and {0, 1} is A with
    // B.
    g_strategies = {MakeStrategy("Doppie", {dc, single}, {{0}, {0, 1}})};
    dialogs.thenCancel();  // no yield file
    Viewer v(Viewer::kView);

    EXPECT_EQ(v.RuleLetter()->text(), "A");
    EXPECT_EQ(v.TypeValue()->text(), QString::fromUtf8("1X-12-X2 con maggiore equità (doppie calcolate)"));
    const std::string leagues = v.LeaguesValue()->text().toStdString();
    // Eighteen names joined by semicolons have seventeen of them. A trailing separator or a
    // nineteenth league would both change the count.
    EXPECT_EQ(std::count(leagues.begin(), leagues.end(), ';'), 17) << leagues;
    EXPECT_EQ(leagues.find("RU"), std::string::npos);
    EXPECT_EQ(v.EquityValue()->text(), "-5% / +11%");
    EXPECT_EQ(v.OddsValue()->text(), "1.20 / 2.50");
    EXPECT_EQ(v.PositionValue()->text(), "1");
    // A double-chance rule shows its minimum and no sign-probability limits.
    EXPECT_FALSE(v.DoubleChanceValue()->isHidden());
    EXPECT_TRUE(v.DoubleChanceTitle()->isEnabled());
    EXPECT_EQ(v.DoubleChanceValue()->text(), "85%");
    for (int s = 0; s < 3; ++s) {
        // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
        // child of a window not yet shown, and so would prove nothing here.
        EXPECT_TRUE(v.ProbabilityValue(s)->isHidden());
        EXPECT_FALSE(v.ProbabilityTitle(s)->isEnabled());
    }
    // Without a yield file the record shows "-"; the plays show their rules' letters.
    EXPECT_EQ(v.WeeksValue()->text(), "-");
    EXPECT_EQ(v.YieldValue()->text(), "-");
    EXPECT_EQ(Lines(v.PlayList()), (std::vector<std::string>{"Evento A"}));
    EXPECT_FALSE(v.StatisticheButton()->isHidden());
    Screenshot(&v, "strategy-viewer-mode0");

    // A click on a disabled button does nothing in Qt, so without this stop the checks on rule B
    // would fail for a misleading reason.
    ASSERT_TRUE(v.NextRuleButton()->isEnabled());
    v.NextRuleButton()->click();
    EXPECT_EQ(v.RuleLetter()->text(), "B");
    EXPECT_EQ(v.TypeValue()->text(), QString::fromUtf8("Segni '1' con maggiore probabilità"));
    EXPECT_EQ(v.LeaguesValue()->text(), "TUTTI");
    EXPECT_EQ(v.PositionValue()->text(), "3");
    // Just one bound of each pair was set on this rule. The other keeps the open limit: 0.5 as
    // minimum reads "50% / 100%", 0.3 as maximum reads "0% / 30%".
    EXPECT_EQ(v.ProbabilityValue(0)->text(), "50% / 100%");
    EXPECT_EQ(v.ProbabilityValue(1)->text(), "0% / 30%");
    EXPECT_TRUE(v.DoubleChanceValue()->isHidden());
    EXPECT_FALSE(v.NextRuleButton()->isEnabled());
    EXPECT_TRUE(v.PreviousRuleButton()->isEnabled());
    // Stepping through the plays changes the play number and the list, which names every rule of
    // the second play whichever rule is on display.
    v.NextPlayButton()->click();
    EXPECT_EQ(v.PlayNumber()->text(), "2");
    EXPECT_EQ(Lines(v.PlayList()), (std::vector<std::string>{"Evento A", "Evento B"}));
    // Moving on to another strategy is not possible with one strategy.
    EXPECT_FALSE(v.NextStrategyButton()->isEnabled());
    EXPECT_FALSE(v.SpostaButton()->isEnabled());
}

// Covers the three places the viewer can end up after a deletion: the same index with the next
// strategy in it, one index back, or closed. Each answer is queued before the call that asks,
// since the question is put inside that call.
TEST_F(ViewerTest, DeletingTheFirstOfThreeAndTheOnlyStrategy) {
    g_strategies = {MakeStrategy("Prima", {OpenRule(1)}, {{0}}, 1), MakeStrategy("Seconda", {OpenRule(1)}, {{0}}, 2),
                    MakeStrategy("Terza", {OpenRule(1)}, {{0}}, 3)};
    dialogs.thenCancel();
    Viewer v(Viewer::kView);
    EXPECT_EQ(v.NameField()->text(), "Prima");
    // Answering No has to leave both the list and the modified flag as they were.
    prompt.then(Answer::No);
    v.OnEliminaStrategia();
    EXPECT_EQ(g_strategies.size(), 3u);
    EXPECT_FALSE(g_dataModified);
    prompt.then(Answer::Yes);
    v.OnEliminaStrategia();
    EXPECT_EQ(prompt.last().text, "Desideri eliminare la strategia visualizzata ?");
    ASSERT_EQ(g_strategies.size(), 2u);
    EXPECT_TRUE(g_dataModified);
    // The index stays 0 while the list shrinks under it, so the viewer must reload its fields to
    // show what was the second strategy.
    EXPECT_EQ(v.CurrentStrategy(), 0);
    EXPECT_EQ(v.NameField()->text(), "Seconda");
    EXPECT_EQ(v.DescriptionField()->toPlainText(), "Descrizione di Seconda");
    EXPECT_FALSE(v.PreviousStrategyButton()->isEnabled());
    EXPECT_TRUE(v.NextStrategyButton()->isEnabled());
    // Deleting the last one shows the one before it.
    v.OnNextStrategy();
    prompt.then(Answer::Yes);
    v.OnEliminaStrategia();
    // "Terza" stood at index 1 of two. With it gone that index lies past the end, so the viewer
    // steps back to 0.
    EXPECT_EQ(v.NameField()->text(), "Seconda");
    EXPECT_FALSE(v.NextStrategyButton()->isEnabled());

    // The only strategy: the list is emptied and the window closes.
    prompt.then(Answer::Yes).then(Answer::Ok);
    v.OnEliminaStrategia();
    EXPECT_TRUE(g_strategies.empty());
    EXPECT_EQ(prompt.last().text,
              "E' stata eliminata l'unica strategia esistente.\nIl Visualizzatore delle Strategie verra' quindi chiuso.\n");
    // The viewer is a local object, so its result can still be read after it has closed itself.
    EXPECT_EQ(v.result(), QDialog::Accepted);
}

TEST_F(ViewerTest, ViewModeShowsEachStrategysRecordOfTheYieldFile) {
    g_strategies = {MakeStrategy("Nota", {OpenRule(1)}, {{0}}, 7), MakeStrategy("Nuova", {OpenRule(1)}, {{0}}, 8)};
    CRendimento record;
    // The record belongs to number 7. Weeks with outcome -1 are not counted as played: of {1, 0,
    // -1} two weeks remain and one is won, hence "2" and "50.0%". The yield shown is the last
    // stored value, -0.90, and not the sum of the three, which would be -1.70.
    record.strategies.push_back({7, {1, 0, -1}, {0.10f, -0.90f, -0.90f}});
    const auto path = temp / "Rendimenti.REN";
    ASSERT_TRUE(record.SaveFile(path));
    dialogs.thenChoose(path.string());
    {
        // The constructor takes the queued path and loads the file. The block ends this viewer
        // before a second one is built on the damaged file.
        Viewer v(Viewer::kView);
        EXPECT_TRUE(v.YieldFileLoaded());
        EXPECT_EQ(v.WeeksValue()->text(), "2");
        EXPECT_EQ(v.WinningValue()->text(), "50.0%");
        EXPECT_EQ(v.YieldValue()->text(), "-90.0%");
        Screenshot(&v, "strategy-viewer-mode0-yields");
        // The record is looked up by strategy number, and the file has no entry for 8. The figures
        // of the strategy shown before must not stay on screen.
        v.OnNextStrategy();  // not in the file
        EXPECT_EQ(v.WeeksValue()->text(), "-");
        EXPECT_EQ(v.WinningValue()->text(), "-");
        EXPECT_EQ(v.YieldValue()->text(), "-");
    }
    // A damaged file is refused with its message; the record shows "-".
    const auto damaged = temp / "Rotto.REN";
    {
        std::FILE* f = std::fopen(damaged.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const unsigned char bytes[] = {0x05, 0x00, 0x00, 0x00, 0x07};  // five strategies, then nothing
        std::fwrite(bytes, 1, sizeof bytes, f);
        // The bytes may still sit in the stream's buffer until it is closed, so this has to come
        // before the viewer opens the file.
        std::fclose(f);
    }
    dialogs.thenChoose(damaged.string());
    prompt.then(Answer::Ok);
    Viewer v(Viewer::kView);
    // A failed load does not keep the viewer from opening: it goes on as if no file had been
    // chosen.
    EXPECT_FALSE(v.YieldFileLoaded());
    EXPECT_EQ(prompt.last().text, "Errore nell'apertura del File di Rendimento.");
    EXPECT_EQ(v.YieldValue()->text(), "-");
}

TEST_F(ViewerTest, DescriptionAndPlaceAreChangedInTheWizardsNameWindow) {
    g_strategies = {MakeStrategy("Prima", {OpenRule(1)}, {{0}}, 1), MakeStrategy("Seconda", {OpenRule(1)}, {{0}}, 2),
                    MakeStrategy("Terza", {OpenRule(1)}, {{0}}, 3)};
    dialogs.thenCancel();
    Viewer v(Viewer::kView);
    v.OnNextStrategy();
    std::function<void(CDialogNomeDescrizioneStrategia*)> rename = [](CDialogNomeDescrizioneStrategia* d) {
        Child<QLineEdit>(d, "editNome")->setText("Rinominata");
        Child<QPlainTextEdit>(d, "editDescrizione")->setPlainText("Nuove note");
        Child<QPushButton>(d, "buttonOK")->click();
    };
    // The handler is set before the call because the modal window holds up OnModificaDescrizione
    // until it is closed. The handler therefore has to press OK itself, or the test would not go
    // on.
    OnModal<CDialogNomeDescrizioneStrategia>(rename);
    v.OnModificaDescrizione();
    EXPECT_EQ(v.NameField()->text(), "Rinominata");
    EXPECT_EQ(v.DescriptionField()->toPlainText(), "Nuove note");
    EXPECT_EQ(g_strategies[1].name, "Rinominata");

    // Moved before the first strategy: it is shown at its new place, with its number.
    std::function<void(CDialogNomeDescrizioneStrategia*)> move = [](CDialogNomeDescrizioneStrategia* d) {
        // The strategy at index 1 is being moved, and the first place on offer is already index 0,
        // so OK can be pressed without browsing.
        EXPECT_EQ(d->TargetIndex(), 0);
        Child<QPushButton>(d, "buttonOK")->click();
    };
    OnModal<CDialogNomeDescrizioneStrategia>(move);
    v.OnSpostaStrategia();
    // The viewer follows the moved strategy to its new index instead of staying at index 1, where
    // "Prima" now stands.
    EXPECT_EQ(v.CurrentStrategy(), 0);
    EXPECT_EQ(g_strategies[0].name, "Rinominata");
    // Moving changes the place and not the number, so the strategy still matches its record in a
    // yield file.
    EXPECT_EQ(g_strategies[0].number, 2);
    EXPECT_EQ(g_strategies[1].name, "Prima");
    EXPECT_FALSE(v.PreviousStrategyButton()->isEnabled());
    EXPECT_TRUE(v.NextStrategyButton()->isEnabled());
    v.OnNextStrategy();
    EXPECT_EQ(v.NameField()->text(), "Prima");
}

TEST_F(ViewerTest, EditingARuleRenumbersTheStrategyForTheYieldFile) {
    g_strategies = {MakeStrategy("Modificata", {OpenRule(1), OpenRule(1, 2)}, {{0, 1}}, 7)};
    // A value far from the strategy's own 7 shows that the new number is taken from this counter.
    g_nextStrategyId = 40;
    CRendimento record;
    record.strategies.push_back({7, {1}, {0.25f}});
    const auto path = temp / "Rendimenti.REN";
    ASSERT_TRUE(record.SaveFile(path));
    dialogs.thenChoose(path.string());
    Viewer v(Viewer::kView);
    EXPECT_EQ(v.YieldValue()->text(), "+25.0%");
    // The edit applies to the rule on display. Without this step rules[0] would be changed and the
    // checks on rules[1] and letter B would fail.
    v.OnNextRule();
    std::function<void(CDialogSceltaEventi*)> edit = [](CDialogSceltaEventi* d) {
        EXPECT_FALSE(d->IsCreateMode());
        // The position in the combo box is the prediction type itself: entry 4 is stored as
        // predictionType 4.
        Child<QComboBox>(d, "comboTipo")->setCurrentIndex(4);
        auto* store = Child<QPushButton>(d, "buttonProsegui");
        EXPECT_EQ(store->text(), "&Modifica");
        store->click();
    };
    OnModal<CDialogSceltaEventi>(edit);
    v.OnModificaEvento();
    // A changed rule makes it a different strategy as far as past results go. With number 40 it no
    // longer finds the record of 7, so +25.0% gives way to "-" although the file is still loaded.
    EXPECT_EQ(g_strategies[0].number, 40);
    EXPECT_EQ(g_strategies[0].rules[1].predictionType, 4);
    EXPECT_EQ(v.RuleLetter()->text(), "B");
    EXPECT_EQ(v.TypeValue()->text(), QString::fromUtf8("Segni 'X' con maggiore probabilità"));
    EXPECT_EQ(v.YieldValue()->text(), "-");
    EXPECT_EQ(v.WeeksValue()->text(), "-");
}

TEST_F(ViewerTest, StatisticsRunQuietlyOverTheExportedWeeks) {
    // Two exported weeks of any other bookmaker: in the first the strategy finds its two
    // events, in the second only one (not realisable, without a message).
    const std::filesystem::path folder = temp / kExportFolderName / "ALTROBOOKMAKER";
    // Neither the export folder nor the bookmaker folder below it exists yet in the temporary
    // directory, so both levels are created.
    std::filesystem::create_directories(folder);
    ScommessaMgr first, second;
    AddWeekEvent(first, 0, "Milan", "Inter", 2.0f, 3.0f, 4.0f, 0.60f, 0.25f, 0.15f, '1');
    AddWeekEvent(first, 0, "Roma", "Lazio", 2.5f, 3.0f, 3.0f, 0.50f, 0.30f, 0.20f, '1');
    AddWeekEvent(second, 0, "Milan", "Inter", 2.0f, 3.0f, 4.0f, 0.60f, 0.25f, 0.15f, '1');
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before anything reads them. The names without extension must match the entries of
    // the index.
    std::ofstream(folder / "171104.txt") << WeekFileText(first);
    std::ofstream(folder / "241104.txt") << WeekFileText(second);
    std::ofstream(folder / kIndexFileName) << WeekIndexText({"171104", "241104"});
    setenv("PRONOVA_HOME", temp.c_str(), 1);

    // Both rules ask for the best '1', but the play needs two different events: the same one twice
    // would pay 2.00 x 2.00 and give 300%. This is also why the second week, with a single event,
    // cannot be realised.
    g_strategies = {MakeStrategy("Due favorite", {OpenRule(1, 1), OpenRule(1, 1)}, {{0, 1}}, 3)};
    dialogs.thenCancel();
    Viewer v(Viewer::kView);
    v.OnNextPlay();  // nothing to move to: one play
    v.OnNextRule();
    std::function<void(QWidget*)> pick = [](QWidget* w) {
        // Entry 5 has to be the bookmaker whose folder was filled above. Another entry would look
        // in a folder that was not made.
        Child<QComboBox>(w, "comboBookmaker")->setCurrentIndex(5);
        Child<QPushButton>(w, "buttonOK")->click();
    };
    std::vector<QString> figures;
    // Runs while the click below is still in progress, so it can see the quiet state that is over
    // once the click returns. It keeps references to the viewer and to the figures, which both
    // outlive that click.
    std::function<void(QWidget*)> read = [&](QWidget* w) {
        EXPECT_TRUE(v.Quiet());
        for (const char* name : {"labelDisponibili", "labelGiocabili", "labelVincenti", "labelRendimento"}) {
            figures.push_back(Child<QLabel>(w, name)->text());
        }
        Child<QPushButton>(w, "buttonOK")->click();
    };
    // Two windows open one after the other: the choice of bookmaker, then the figures. The second
    // handler is set after the first window was told to close, so it does not receive that window
    // again. Both functions are captured by copy.
    OnNextModal([pick, read](QWidget* w) {
        pick(w);
        OnNextModal(read);
    });
    v.StatisticheButton()->click();
    unsetenv("PRONOVA_HOME");
    // Milan-Inter x Roma-Lazio won at 2.00 x 2.50.
    EXPECT_EQ(figures, (std::vector<QString>{"2", "1 (50.0%)", "1 (100.0%)", "400.0%"}));
    EXPECT_EQ(prompt.count(), 0u);
    EXPECT_FALSE(v.Quiet());
    // The rule picked before the run is still the current one: going through the weeks must not
    // move the user's place in the viewer.
    EXPECT_EQ(v.CurrentRule(), 1);
    EXPECT_EQ(v.RuleLetter()->text(), "B");
}

TEST_F(ViewerTest, F1ShowsTheHelpOfTheMode) {
    struct RecordingHelp : platform::Help {
        std::vector<unsigned> ids;
        void show(unsigned id) override { ids.push_back(id); }
    } help;
    // The pointer refers to a local object, so it is declared before the viewers that will call
    // it.
    platform::setHelp(&help);
    g_strategies = {MakeStrategy("Una", {OpenRule(1)}, {{0}})};
    dialogs.thenCancel();
    for (int mode : {Viewer::kView, Viewer::kYields}) {
        Viewer v(mode);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the id is recorded before the viewer goes out of scope.
        QApplication::sendEvent(&v, &f1);
    }
    g_scommessaMgr.AddEvent(0, "Casa", "Ospite", 2.0f, 3.0f, 4.0f, 1.3f, 1.25f, 1.6f, 0.5f, 0.3f, 0.2f, "-");
    auto* bets = new Viewer(Viewer::kBets);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(bets, &f1);
    delete bets;
    // One id for each key press, in the order view, yields, bets. The ids do not rise in that
    // order, so sorting them would break the check.
    EXPECT_EQ(help.ids, (std::vector<unsigned>{131311, 131314, 131313}));
}

// The week of the yield tests: Roma-Lazio void, Milan-Inter won by the away team, Juve-Genoa a
// draw at 2.10.
void FillResultsWeek(ScommessaMgr& m) {
    // The values run 1, X, 2, first odds, then probabilities, and end with the result, where '-'
    // is a void event. Equity is odds times probability: 1.50 x 0.60 = 0.90, displayed as -10%.
    AddWeekEvent(m, 0, "Roma", "Lazio", 1.50f, 3.5f, 5.0f, 0.60f, 0.25f, 0.15f, '-');
    AddWeekEvent(m, 0, "Milan", "Inter", 1.80f, 3.2f, 4.0f, 0.50f, 0.30f, 0.20f, '2');
    AddWeekEvent(m, 1, "Juve", "Genoa", 2.50f, 2.10f, 3.0f, 0.35f, 0.40f, 0.25f, 'X');
}

TEST_F(ViewerTest, YieldModeShowsOutcomesTotalsAndYields) {
    // A: the best '1' (Roma-Lazio), B: the second best '1' (Milan-Inter), C: the best 'X'
    // (Juve-Genoa). Plays: A with C, and B alone.
    g_strategies = {MakeStrategy("Tre eventi", {OpenRule(1, 1), OpenRule(1, 2), OpenRule(4, 1)}, {{0, 2}, {1}}, 1),
                    MakeStrategy("Irrealizzabile", {OpenRule(1, 9)}, {{0}}, 2),
                    MakeStrategy("Senza giocate", {OpenRule(1)}, {}, 3)};
    Viewer v(Viewer::kYields);
    EXPECT_FALSE(v.SalvaRendimentiButton()->isHidden());
    EXPECT_TRUE(v.WeeksValue()->isHidden());
    EXPECT_FALSE(v.YieldValue()->isHidden());
    // The week goes into the viewer's own manager after construction and before ComputeYields,
    // which works out the outcomes from it.
    FillResultsWeek(v.WorkingManager());
    prompt.then(Answer::Ok);  // the second strategy cannot be realised
    // A strategy that cannot be realised brings up a message but does not count as a failure: the
    // method still returns 0 and the other strategies get their yields.
    ASSERT_EQ(v.ComputeYields(), 0);
    EXPECT_EQ(prompt.last().text,
              "Impossibile realizzare la strategia n. 2.\nNon ci sono eventi che rispettano tutti i criteri imposti.");
    // The total multiplies the odds as listed, 1.50 x 2.10 = 3.15, void event included. The yield
    // treats the void event as odds of 1, so this play pays 2.10 and not 3.15.
    EXPECT_EQ(Lines(v.PlayList()), (std::vector<std::string>{"Ev.A: Roma-Lazio 1 (1.50) (E:-10%) (Nulla)",
                                                             "Ev.C: Juve-Genoa X (2.10) (E:-16%) (OK)",
                                                             "Quota Totale:3.15"}));
    // (2.10 - 1) for the first play, -1 for the second: +5.0% a play.
    EXPECT_EQ(v.YieldValue()->text(), "+5.0%");
    Screenshot(&v, "strategy-viewer-mode2");
    v.OnNextPlay();
    EXPECT_EQ(Lines(v.PlayList()),
              (std::vector<std::string>{"Ev.B: Milan-Inter 1 (1.80) (E:-10%) (Errore: 2)", "Quota Totale:1.80"}));
    v.OnNextStrategy();
    // A yield that could not be worked out is marked apart from a yield of zero. With no event
    // found, the play falls back to the rule's letter, as in view mode.
    EXPECT_EQ(v.YieldValue()->text(), "- - -");
    EXPECT_EQ(Lines(v.PlayList()), (std::vector<std::string>{"Evento A"}));
    // A strategy without plays yields nothing (no division by its play count).
    v.OnNextStrategy();
    EXPECT_EQ(v.YieldValue()->text(), "+0.0%");
    EXPECT_EQ(v.PlayList()->count(), 0);
}

TEST_F(ViewerTest, SavingTheYieldsOfTheWeekOnce) {
    g_strategies = {MakeStrategy("Tre eventi", {OpenRule(1, 1), OpenRule(1, 2), OpenRule(4, 1)}, {{0, 2}, {1}}, 11)};
    Viewer v(Viewer::kYields);
    FillResultsWeek(v.WorkingManager());
    v.ComputeYields();
    const auto path = temp / "Nuovo.REN";
    // A cancelled file dialog leaves the chooser open; the second try creates the file.
    dialogs.thenCancel().thenChoose(path.string());
    int shown = 0;
    // The first accept meets the cancelled file dialog and must leave the chooser open, so a
    // second accept is needed to take the path. If the first one closed it, no file would be
    // written and the later checks would fail.
    std::function<void(CDialogFileRendimenti*)> choose = [&](CDialogFileRendimenti* d) {
        ++shown;
        if (shown == 1) Screenshot(d, "yield-file-chooser");
        EXPECT_TRUE(d->AppendRadio()->isChecked());
        d->NewFileRadio()->setChecked(true);
        d->accept();
        if (d->isVisible()) {
            EXPECT_EQ(shown, 1);
            d->accept();
        }
    };
    OnModal<CDialogFileRendimenti>(choose);
    prompt.then(Answer::Ok);
    v.OnSalvaRendimenti();
    EXPECT_EQ(prompt.last().text, "Il nuovo File di Rendimenti e' stato creato.\n"
                                  "Esso contiene i dati relativi al gruppo di eventi appena analizzato.");
    EXPECT_EQ(prompt.last().icon, platform::Icon::Information);  // it informs, it does not warn
    // The button goes off after a successful save, so the same week cannot be added to the records
    // twice from this window.
    EXPECT_FALSE(v.SalvaRendimentiButton()->isEnabled());
    CRendimento saved;
    ASSERT_TRUE(saved.LoadFile(path));
    ASSERT_EQ(saved.strategies.size(), 1u);
    EXPECT_EQ(saved.strategies[0].number, 11);
    // The week counts as won because its yield is above zero, although one of its two plays lost:
    // (1.10 - 1.00) / 2 = 0.05.
    EXPECT_EQ(saved.strategies[0].outcomes, (std::vector<std::int32_t>{1}));
    EXPECT_NEAR(saved.strategies[0].yields[0], 0.05f, 1e-6);
    ASSERT_EQ(saved.weeks.size(), 1u);
    ASSERT_EQ(saved.weeks[0].events.size(), 3u);
    std::string results;
    // Joining home team and result into one text lets the checks look for single events without
    // relying on the order in which they were saved.
    for (const EventoQuotato& e : saved.weeks[0].events) results += e.home + ":" + e.result + " ";
    EXPECT_NE(results.find("Juve:X"), std::string::npos) << results;
    EXPECT_NE(results.find("Roma:-"), std::string::npos) << results;
}

// A league of two seasons: Roma-Lazio is played in both, Lazio-Genoa only in the second.
void FillRecoveryLeague() {
    g_leagueConfigs[2].SetSeasons(
        {StagioneSquadre{{"Roma", "Lazio", "Napoli"}}, StagioneSquadre{{"Lazio", "Roma", "Genoa"}}});
    ListaIncontri& l = g_matchLists[2];
    l.Append(Incontro::Separator());
    l.Append(Incontro{0, 1, '1'});  // 1 Roma-Lazio
    l.Append(Incontro{2, 0, 'X'});  // 2 Napoli-Roma
    l.Append(Incontro::Separator());
    l.Append(Incontro{0, 2, '2'});  // 4 Lazio-Genoa
    // The indexes are the reverse of those in the first season, yet the match is again Roma-Lazio,
    // because the second table lists Lazio first. Reading them with the first table would give
    // Lazio-Roma.
    l.Append(Incontro{1, 0, 'X'});  // 5 Roma-Lazio
}

TEST_F(ViewerTest, AResultNotFoundIsVoidOrStops) {
    FillRecoveryLeague();
    // Sets the week up from nothing each time, since a recovery writes its results into the events
    // and a second run must not start with them.
    auto week = [](ScommessaMgr& m) {
        m.Reset();
        AddWeekEvent(m, 2, "Napoli", "Roma", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f);  // met before the count only
        AddWeekEvent(m, 2, "Roma", "Lazio", 2.0f, 3.0f, 3.0f, 0.4f, 0.3f, 0.3f);
        // Three entries, indexes 0 to 2, were already in the list when the week was made. The
        // search begins after them, so Napoli-Roma at 2 is not found and Roma-Lazio takes 'X' from
        // index 5 instead of '1' from index 1.
        m.leagueMatchCount[2] = 3;
    };
    Viewer v(Viewer::kExport);
    week(v.WorkingManager());
    prompt.then(Answer::Yes);
    ASSERT_EQ(v.RecoverResults(), 0);
    EXPECT_EQ(prompt.last().text,
              "Il risultato di Napoli-Roma non e' stato trovato.\nDesideri considerare tale evento come nullo ?");
    EXPECT_EQ(prompt.last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(v.WorkingManager().events[0].result, '-');
    EXPECT_EQ(v.WorkingManager().events[1].result, 'X');  // the second season's match

    week(v.WorkingManager());
    // Drops the prompts of the first run, so that the count below covers this run alone.
    prompt.clear();
    prompt.then(Answer::No).then(Answer::Ok);
    // Refusing the void result ends the recovery with -1. The two prompts are the question and the
    // notice that the operation stops.
    EXPECT_EQ(v.RecoverResults(), -1);
    EXPECT_EQ(prompt.last().text, "In mancanza di un risultato l'operazione viene interrotta.");
    EXPECT_EQ(prompt.count(), 2u);
}

}  // namespace
