// The league-data windows on the offscreen platform: new season and new results reaching the
// files, the historical archive and its cut-off with the estimates following, the league table
// with its groups, the head-to-head window with its printout, and their refresh.
#include "Fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "leaguedata/NuovaStagione.h"
#include "ui/leaguedata/CDialogArchivioStorico.h"
#include "ui/leaguedata/CDialogClassifica.h"
#include "ui/leaguedata/CDialogNuoviIncontri.h"
#include "ui/leaguedata/CDialogNuovoCampionato.h"
#include "ui/leaguedata/CDialogScontriDiretti.h"
#include "ui/leaguedata/Globals.h"
#include "pools/Globals.h"
#include "propagation/LeagueEstimates.h"

namespace {

using platform::Answer;

Incontro M(int h, int a, char s) {
    return Incontro{static_cast<std::int16_t>(h), static_cast<std::int16_t>(a), s};
}

const std::string kPoolsWarning =
    "L'inserimento di nuovi dati rende necessaria la cancellazione del Sistema per il Totocalcio";
const std::string kBettingWarning =
    "L'inserimento di nuovi dati rende necessaria la cancellazione delle informazioni relative "
    "alle scommesse sportive";

// A temporary folder removed at the end of the test.
struct TempFolder {
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("pnv_leaguewin_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
    static inline int n = 0;
};

void Select(QListWidget* list, int row) {
    if (row < 0) {
        list->clearSelection();
        return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Serie A with three short seasons: 4 teams each.
void ThreeSeasons() {
    SetLeague(kSerieA, {
        {{"Roma", "Lazio", "Inter", "Milan"}, {M(0, 1, '1'), M(2, 3, 'X'), M(1, 0, '2'), M(3, 2, '1')}},
        {{"Roma", "Lazio", "Inter", "Juventus"}, {M(0, 1, 'X'), M(2, 3, '2'), M(3, 0, '1'), M(1, 2, '1')}},
        {{"Roma", "Lazio", "Milan", "Juventus"}, {M(0, 1, '2'), M(2, 3, '1'), M(3, 0, 'X')}},
    });
}

}  // namespace

class NewDataWindows : public LeagueWindowTest {};

TEST_F(NewDataWindows, NewSeasonReachesTheFilesAfterASave) {
    ThreeSeasons();
    CDialogNuovoCampionato dialog;
    EXPECT_EQ(dialog.windowTitle(), "Pronova 2004 - Serie A. Nuovo Campionato");
    auto* edit = Child<QLineEdit>(&dialog, "editNuovaSquadra");
    auto* list = Child<QListWidget>(&dialog, "listSquadre");
    auto add = [&](const QString& name) {
        edit->setText(name);
        dialog.OnAggiungi();
    };
    add("12345678901234567890");  // the field holds 15 characters
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(list->item(0)->text(), "123456789012345");
    // Only one team: refused.
    prompt.then(Answer::Ok);
    dialog.accept();
    EXPECT_EQ(prompt.last().text, "Trovato errore in input.\nInserire il nome di almeno due squadre");
    EXPECT_EQ(prompt.last().icon, platform::Icon::Exclamation);
    add("AC Milan ");
    prompt.then(Answer::Ok);
    add("ac milan");
    EXPECT_EQ(prompt.last().text, "Inserimento duplicato.\nLa squadra e' gia' inclusa nella lista.");
    prompt.then(Answer::Ok);
    add("   ");
    EXPECT_EQ(prompt.last().text, "Inserimento nullo.\nDigitare il nome di una squadra.");
    EXPECT_EQ(list->count(), 2);
    // Taking a name back shows it without its padding.
    list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    dialog.OnTogli();
    EXPECT_EQ(edit->text(), "AC Milan");
    EXPECT_EQ(list->count(), 1);
    list->clearSelection();
    prompt.then(Answer::Ok);
    dialog.OnTogli();
    EXPECT_EQ(prompt.last().text, "Trovato errore in input.\nSelezionare una squadra.");
    dialog.OnAggiungi();
    add("Juventus");
    // A pools system and betting events exist: both warnings.
    g_poolsSystemCleared = 0;
    g_scommessaMgr.eventCount = 1;
    deps.realPoolsAndBetting = true;
    prompt.then(Answer::Ok).then(Answer::Ok);
    const std::size_t before = g_matchLists[kSerieA].Size();
    const std::size_t messages = prompt.count();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto texts = prompt.texts();
    ASSERT_EQ(texts.size(), messages + 2);
    EXPECT_EQ(texts[messages], kPoolsWarning);
    EXPECT_EQ(texts[messages + 1], kBettingWarning);
    EXPECT_EQ(g_poolsSystemCleared, 1);
    EXPECT_EQ(g_scommessaMgr.eventCount, 0);
    // The archive is re-measured before the pools system and the bets are cleared.
    EXPECT_EQ(deps.calls, (std::vector<std::string>{"pools", "betting", "archive 0", "fit 0",
                                                  "status 0", "refresh"}));
    EXPECT_TRUE(g_dataModified);
    EXPECT_EQ(g_matchLists[kSerieA].Size(), before + 1);
    EXPECT_TRUE(g_matchLists[kSerieA].Last()->IsSeparator());
    const std::vector<std::string> season = {"123456789012345", "AC.Milan", "Juventus"};
    EXPECT_EQ(g_leagueConfigs[kSerieA].GetCurrentTeams(), season);

    TempFolder folder;
    ASSERT_EQ(SaveLeagueFiles(folder.path, kSerieA, g_leagueConfigs[kSerieA], g_matchLists[kSerieA]), 0);
    Config config(kSerieA);
    ListaIncontri matches;
    ASSERT_EQ(LoadLeagueFiles(folder.path, kSerieA, config, matches), 0);
    EXPECT_EQ(config.RawSeasonCount(), 4);
    EXPECT_EQ(config.GetCurrentTeams(), season);
    EXPECT_EQ(matches, g_matchLists[kSerieA]);
}

TEST_F(NewDataWindows, NewSeasonRefusesMoreTeamsThanTheCapacity) {
    SetLeague(kAustria, {});
    g_currentLeague = kAustria;
    CDialogNuovoCampionato dialog;
    for (int i = 0; i < g_maxTeams[kAustria]; ++i) {
        Child<QLineEdit>(&dialog, "editNuovaSquadra")->setText(QString("Team%1").arg(i));
        dialog.OnAggiungi();
    }
    EXPECT_EQ(prompt.count(), 0u);
    Child<QLineEdit>(&dialog, "editNuovaSquadra")->setText("OneMore");
    prompt.then(Answer::Ok);
    dialog.OnAggiungi();
    EXPECT_EQ(prompt.last().text, "Trovato errore in input.\nIl campionato non puo' avere piu' di 12 squadre");
    EXPECT_EQ(Child<QListWidget>(&dialog, "listSquadre")->count(), g_maxTeams[kAustria]);
    dialog.accept();
    EXPECT_EQ(g_leagueConfigs[kAustria].RawSeasonCount(), 1);
}

TEST_F(NewDataWindows, NewResultsReachTheFilesAfterASave) {
    ThreeSeasons();
    deps.realPoolsAndBetting = true;
    auto* table = new CDialogClassifica;
    g_leagueTableWindow = table;
    ASSERT_EQ(table->Compute(), 0);
    EXPECT_EQ(g_openModelessCount, 1);
    const std::size_t before = g_matchLists[kSerieA].Size();
    OnNextModal([this](QWidget* w) {
        auto* dialog = qobject_cast<CDialogNuoviIncontri*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Pronova 2004 - Serie A. Nuovi Incontri");
        auto* home = Child<QListWidget>(w, "listCasa");
        auto* away = Child<QListWidget>(w, "listTrasferta");
        auto* add = Child<QPushButton>(w, "buttonAggiungi");
        auto* ok = Child<QPushButton>(w, "buttonOK");
        auto* pending = Child<QListWidget>(w, "listIncontriInseriti");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(home->item(2)->text(), "Milan");
        // The same team twice: no match can be added.
        Select(home, 1);
        Select(away, 1);
        EXPECT_FALSE(add->isEnabled());
        EXPECT_FALSE(ok->isEnabled());
        Select(away, 0);
        EXPECT_TRUE(add->isEnabled());
        dialog->OnAggiungi();  // Lazio - Roma 1
        EXPECT_TRUE(ok->isEnabled());
        Select(home, 3);
        EXPECT_FALSE(ok->isEnabled());  // a match being composed is not lost by committing
        Select(away, 2);
        Child<QRadioButton>(w, "radioX")->setChecked(true);
        dialog->OnAggiungi();  // Juventus - Milan X
        EXPECT_TRUE(Child<QRadioButton>(w, "radio1")->isChecked());
        Select(home, 0);
        Select(away, 2);
        Child<QRadioButton>(w, "radio2")->setChecked(true);
        dialog->OnAggiungi();  // Roma - Milan 2
        Select(home, 0);
        Select(away, 2);
        dialog->OnAggiungi();  // Roma - Milan 1, to be removed
        ASSERT_EQ(pending->count(), 4);
        EXPECT_EQ(pending->item(0)->text(), " Roma - Milan : 1");
        EXPECT_EQ(pending->item(3)->text(), " Lazio - Roma : 1");
        pending->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        dialog->OnTogli();  // removes the last composed match
        EXPECT_EQ(dialog->Pending().size(), 3u);
        EXPECT_EQ(dialog->Pending().back(), M(0, 2, '2'));
        // The pools system exists, the betting data hold no event: one warning only.
        g_poolsSystemCleared = 0;
        prompt.then(Answer::Ok);
        ok->click();
    });
    EXPECT_TRUE(RunNuoviIncontri(nullptr));
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{kPoolsWarning});
    EXPECT_EQ(deps.calls, (std::vector<std::string>{"pools", "betting", "archive 0", "fit 0",
                                                    "status 0", "refresh"}));
    EXPECT_TRUE(g_dataModified);
    EXPECT_FALSE(g_matchesChanged);  // cleared by the refresh
    const auto records = g_matchLists[kSerieA].Records();
    ASSERT_EQ(records.size(), before + 3);
    EXPECT_EQ(records[before], M(1, 0, '1'));
    EXPECT_EQ(records[before + 1], M(3, 2, 'X'));
    EXPECT_EQ(records[before + 2], M(0, 2, '2'));
    EXPECT_EQ(g_leagueConfigs[kSerieA].GetMatchCount(), static_cast<std::int32_t>(before + 3));
    // The open league table has followed.
    EXPECT_EQ(table->ColumnText(0).split('\n').size(), 4);
    EXPECT_EQ(table->ColumnText(0), "Milan\nLazio\nJuventus\nRoma");
    EXPECT_EQ(table->ColumnText(1), "3\n2\n3\n4");
    EXPECT_EQ(table->ColumnText(10), "7\n6\n2\n1");

    TempFolder folder;
    ASSERT_EQ(SaveLeagueFiles(folder.path, kSerieA, g_leagueConfigs[kSerieA], g_matchLists[kSerieA]), 0);
    Config config(kSerieA);
    ListaIncontri matches;
    ASSERT_EQ(LoadLeagueFiles(folder.path, kSerieA, config, matches), 0);
    EXPECT_EQ(matches, g_matchLists[kSerieA]);
    EXPECT_EQ(config.RawMatchCount(), static_cast<std::int32_t>(before + 3));
}

TEST_F(NewDataWindows, CancelLeavesTheLeagueUnchanged) {
    ThreeSeasons();
    const ListaIncontri before = g_matchLists[kSerieA];
    OnNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<CDialogNuoviIncontri*>(w);
        Select(Child<QListWidget>(w, "listCasa"), 0);
        Select(Child<QListWidget>(w, "listTrasferta"), 1);
        dialog->OnAggiungi();
        Select(Child<QListWidget>(w, "listCasa"), 0);
        Select(Child<QListWidget>(w, "listTrasferta"), 1);
        dialog->OnAggiungi();  // two identical pending matches are allowed
        EXPECT_EQ(dialog->Pending().size(), 2u);
        Child<QPushButton>(w, "buttonCancella")->click();
    });
    EXPECT_FALSE(RunNuoviIncontri(nullptr));
    EXPECT_EQ(g_matchLists[kSerieA], before);
    EXPECT_TRUE(deps.calls.empty());
    EXPECT_FALSE(g_dataModified);
}

TEST_F(NewDataWindows, FailedFitIsReportedAndTheWindowStillCloses) {
    ThreeSeasons();
    const std::size_t before = g_matchLists[kSerieA].Size();
    CDialogNuoviIncontri dialog;
    Select(Child<QListWidget>(&dialog, "listCasa"), 0);
    Select(Child<QListWidget>(&dialog, "listTrasferta"), 1);
    dialog.OnAggiungi();
    deps.fitSucceeds = false;
    prompt.then(Answer::Ok);
    dialog.accept();
    EXPECT_EQ(prompt.last().text, "Impossibile calcolare le stime.\nIl file dei dati potrebbe essere corrotto.");
    // The window never stays open on a list it can no longer change.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_matchLists[kSerieA].Size(), before + 1);
    EXPECT_TRUE(g_dataModified);  // the appended match must reach the disk
    // A further OK or Cancel never appends the matches twice.
    dialog.accept();
    dialog.reject();
    EXPECT_EQ(g_matchLists[kSerieA].Size(), before + 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A league entered by hand (no shipped seasons): its first few results are too few to be
// fitted. That is told once, calmly, and never as damaged data; the window closes each time.
TEST_F(NewDataWindows, TooFewMatchesAreToldOnceAndNeverLockTheWindow) {
    SetLeague(kSerieC1, {{{"Alfa", "Beta", "Gamma", "Delta"}, {}}});
    g_currentLeague = kSerieC1;
    deps.useReal = true;
    prompt.answerDefaultButton(true);
    const auto enter = [&](int home, int away) {
        CDialogNuoviIncontri dialog;
        Select(Child<QListWidget>(&dialog, "listCasa"), home);
        Select(Child<QListWidget>(&dialog, "listTrasferta"), away);
        dialog.OnAggiungi();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(Child<QListWidget>(&dialog, "listCasa")->isEnabled());
        return LeagueModel(kSerieC1).LastFitSucceeded();
    };
    ASSERT_FALSE(enter(0, 1));
    EXPECT_EQ(prompt.texts(), std::vector<std::string>({kTooFewMatchesMessageText}));
    EXPECT_EQ(prompt.last().icon, platform::Icon::Information);
    EXPECT_TRUE(LeagueHasTooFewMatches(kSerieC1));
    EXPECT_EQ(BuildStatusTexts(kSerieC1).precision, std::string("Serie C1. ") + kTooFewMatchesStatusText);
    EXPECT_EQ(BuildStatusTexts(kSerieC1).archive, " ");
    EXPECT_STREQ(MissingEstimatesText(kSerieC1), kTooFewMatchesMessageText);
    // The next results: no further message.
    ASSERT_FALSE(enter(2, 3));
    ASSERT_FALSE(enter(1, 2));
    EXPECT_EQ(prompt.count(), 1u);
    EXPECT_EQ(g_matchLists[kSerieC1].Size(), 4u);
}

// The threshold: one full season of the latest season's teams (every pairing at home and
// away), counted on the history the analyses see (cut-off honoured).
TEST_F(NewDataWindows, TooFewMatchesMeansLessThanOneFullSeason) {
    std::vector<Incontro> full;
    for (std::int16_t h = 0; h < 4; ++h)
        for (std::int16_t a = 0; a < 4; ++a)
            if (h != a) full.push_back(Incontro{h, a, '1'});
    const std::vector<Incontro> eleven(full.begin(), full.end() - 1);
    const std::vector<std::string> four{"Alfa", "Beta", "Gamma", "Delta"};
    struct Case {
        const char* what;
        std::vector<SeasonFixture> seasons;
        std::int32_t cutoff;  // -1: none
        bool tooFew;
    } cases[] = {
        {"no match at all", {{four, {}}}, -1, false},
        {"one match", {{four, {full[0]}}}, -1, true},
        {"one match short of a season", {{four, eleven}}, -1, true},
        {"a full season", {{four, full}}, -1, false},
        {"a full season cut off after 5 matches", {{four, full}}, 5, true},
        {"a full season, then a new season of six teams", {{four, full}, {{"A", "B", "C", "D", "E", "F"}, {}}}, -1, true},
    };
    for (const Case& c : cases) {
        SetLeague(kSerieC2, c.seasons);
        g_cutoffMatchCount[kSerieC2] = c.cutoff;
        g_cutoffSeason[kSerieC2] = c.cutoff == -1 ? -1 : 1;
        EXPECT_EQ(LeagueHasTooFewMatches(kSerieC2), c.tooFew) << c.what;
    }
    g_cutoffMatchCount[kSerieC2] = g_cutoffSeason[kSerieC2] = -1;
}

class ArchiveWindow : public LeagueWindowTest {};

TEST_F(ArchiveWindow, SeasonsFiltersAndFind) {
    ThreeSeasons();
    CDialogArchivioStorico dialog;
    EXPECT_EQ(dialog.windowTitle(), "Pronova 2004 - Serie A. Archivio Storico");
    auto* title = Child<QLabel>(&dialog, "labelStagione");
    auto* list = Child<QListWidget>(&dialog, "listIncontri");
    auto* previous = Child<QPushButton>(&dialog, "buttonPrecedente");
    auto* next = Child<QPushButton>(&dialog, "buttonSuccessivo");
    auto* cutoff = Child<QPushButton>(&dialog, "buttonFissaUltimoIncontro");
    // The longest label of the button column keeps clear of its button's edges.
    dialog.show();
    const QFontMetrics metrics = cutoff->fontMetrics();
    EXPECT_GE(cutoff->width() - metrics.horizontalAdvance("Fissa ultimo incontro"), 3 * metrics.averageCharWidth());
    EXPECT_EQ(title->text(), "STAGIONE 1995/1996");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(cutoff->isEnabled());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Milan\tJuventus\t1");
    dialog.OnPrecedente();
    dialog.OnPrecedente();
    EXPECT_EQ(title->text(), "STAGIONE 1993/1994");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    dialog.OnSuccessivo();
    EXPECT_EQ(title->text(), "STAGIONE 1994/1995");
    // Filters: home matches of Roma and away matches of Juventus.
    OnNextModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Pronova 2004 - Filtri");
        auto* casa = Child<QCheckBox>(w, "checkCasa");
        auto* combo = Child<QComboBox>(w, "comboCasa");
        EXPECT_FALSE(combo->isEnabled());
        casa->click();
        EXPECT_TRUE(combo->isEnabled());
        combo->setCurrentIndex(0);
        Child<QCheckBox>(w, "checkTrasferta")->click();
        Child<QComboBox>(w, "comboTrasferta")->setCurrentIndex(3);
        Child<QPushButton>(w, "buttonOK")->click();
    });
    dialog.OnFiltri();
    EXPECT_EQ(dialog.filterHome, 0);
    EXPECT_EQ(dialog.filterAway, 3);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Roma\tLazio\tX");
    EXPECT_EQ(list->item(1)->text(), "Inter\tJuventus\t2");
    list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(cutoff->isEnabled());  // never with a filter
    // Find: the same team twice keeps OK disabled; Juventus - Roma is found.
    OnNextModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Pronova 2004 - Cerca Incontro");
        auto* ok = Child<QPushButton>(w, "buttonOK");
        Child<QComboBox>(w, "comboCasa")->setCurrentIndex(3);
        Child<QComboBox>(w, "comboTrasferta")->setCurrentIndex(3);
        EXPECT_FALSE(ok->isEnabled());
        Child<QComboBox>(w, "comboTrasferta")->setCurrentIndex(0);
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    dialog.OnTrovaIncontro();
    // Still filtered: Juventus - Roma is not in the filtered list, so nothing is selected.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Clearing the filters shows it selected.
    OnNextModal([](QWidget* w) {
        Child<QCheckBox>(w, "checkCasa")->click();
        Child<QCheckBox>(w, "checkTrasferta")->click();
        Child<QPushButton>(w, "buttonOK")->click();
    });
    dialog.OnFiltri();
    ASSERT_EQ(list->count(), 4);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().front()->text(), "Juventus\tRoma\t1");
    EXPECT_TRUE(cutoff->isEnabled());
}

TEST_F(ArchiveWindow, OneYearLeagueAndSingleSeason) {
    SetLeague(kSvezia, {{{"AIK", "Malmo"}, {M(0, 1, '1')}}});
    g_currentLeague = kSvezia;
    CDialogArchivioStorico dialog;
    EXPECT_EQ(Child<QLabel>(&dialog, "labelStagione")->text(), "STAGIONE 2012");
    EXPECT_FALSE(Child<QPushButton>(&dialog, "buttonPrecedente")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&dialog, "buttonSuccessivo")->isEnabled());
}

TEST_F(ArchiveWindow, CutoffSetAndClearedWithTheEstimatesFollowing) {
    // Serie A from the shipped files, on the program's own estimate engine.
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, kSerieA, g_leagueConfigs[kSerieA], g_matchLists[kSerieA]), 0);
    deps.useReal = true;
    deps.realPoolsAndBetting = true;
    const int seasons = g_leagueConfigs[kSerieA].GetSeasonCount();
    const std::int32_t total = g_leagueConfigs[kSerieA].GetMatchCount();
    // The 5th match of the season before the last one.
    std::int32_t expected = -1;
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CDialogArchivioStorico*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->OnPrecedente();
        auto* list = Child<QListWidget>(w, "listIncontri");
        list->setCurrentRow(4, QItemSelectionModel::ClearAndSelect);
        const QString text = list->item(4)->text();
        prompt.then(Answer::Ok);
        dialog->OnFissaUltimoIncontro();
        EXPECT_EQ(prompt.last().text, CutoffSetMessage(text.toLatin1().toStdString()));
        // The position counts every record before the match, separators included.
        const auto records = g_matchLists[kSerieA].Records();
        int counter = -1;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].IsSeparator() && ++counter == seasons - 2) {
                expected = static_cast<std::int32_t>(i) + 5;
                break;
            }
        }
        EXPECT_EQ(dialog->NewCutoffMatchCount(), expected);
        EXPECT_EQ(dialog->NewCutoffSeason(), seasons - 1);
        w->close();  // the close box still applies the new cut-off
    });
    g_poolsSystemCleared = 0;
    prompt.then(Answer::Ok);  // the pools warning
    EXPECT_TRUE(RunArchivioStorico(nullptr));
    EXPECT_EQ(g_cutoffMatchCount[kSerieA], expected);
    EXPECT_EQ(g_cutoffSeason[kSerieA], seasons - 1);
    EXPECT_EQ(prompt.last().text,
              "L'inserimento di un filtro sull'ultimo incontro rende necessaria la cancellazione "
              "del Sistema per il Totocalcio");
    EXPECT_FALSE(g_dataModified);  // the cut-off is not saved
    EXPECT_EQ(g_leagueConfigs[kSerieA].GetMatchCount(), expected);
    EXPECT_EQ(deps.cutoffAtFit.back(), expected);
    // The estimates now rest on the history up to the fixed match: the league's model has
    // scanned exactly the records up to it, and its figures are those of a model built anew on
    // the cut-off history, not those of the whole history.
    CModelloStime& model = LeagueModel(kSerieA);
    EXPECT_TRUE(model.LastFitSucceeded());
    EXPECT_EQ(model.Snapshot().Records().size(), static_cast<std::size_t>(expected) + 1);
    EXPECT_TRUE(model.Snapshot().HasCutoff());
    CModelloStime cutModel(kSerieA);
    cutModel.Prepare();
    cutModel.ScanMatches();
    ASSERT_EQ(cutModel.FitPlanes(), 0);
    EXPECT_EQ(model.Precision1(), cutModel.Precision1());
    EXPECT_EQ(model.PrecisionX(), cutModel.PrecisionX());
    EXPECT_EQ(model.Precision2(), cutModel.Precision2());
    {
        g_cutoffMatchCount[kSerieA] = g_cutoffSeason[kSerieA] = -1;
        CModelloStime full(kSerieA);
        full.Prepare();
        full.ScanMatches();
        ASSERT_EQ(full.FitPlanes(), 0);
        EXPECT_NE(full.Precision1(), model.Precision1());
        g_cutoffMatchCount[kSerieA] = expected;
        g_cutoffSeason[kSerieA] = seasons - 1;
    }

    // Opening the archive and leaving without pressing the button keeps the cut-off.
    OnNextModal([](QWidget* w) { w->close(); });
    EXPECT_FALSE(RunArchivioStorico(nullptr));
    EXPECT_EQ(g_cutoffMatchCount[kSerieA], expected);

    // A new season can be entered only without a cut-off; here the cut-off is cleared after a
    // new season whose list ends with its separator: the last played match is the most recent.
    g_cutoffMatchCount[kSerieA] = g_cutoffSeason[kSerieA] = -1;
    CommitNewSeason(g_leagueConfigs[kSerieA], g_matchLists[kSerieA], {"Roma", "Lazio"});
    g_cutoffMatchCount[kSerieA] = expected;
    g_cutoffSeason[kSerieA] = seasons - 1;
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CDialogArchivioStorico*>(w);
        EXPECT_EQ(Child<QListWidget>(w, "listIncontri")->count(), 0);  // the new season
        dialog->OnPrecedente();
        auto* list = Child<QListWidget>(w, "listIncontri");
        list->setCurrentRow(list->count() - 1, QItemSelectionModel::ClearAndSelect);
        prompt.then(Answer::Ok);
        dialog->OnFissaUltimoIncontro();
        EXPECT_EQ(prompt.last().text, CutoffClearedMessage());
        Child<QPushButton>(w, "buttonOK")->click();
    });
    EXPECT_TRUE(RunArchivioStorico(nullptr));
    EXPECT_EQ(g_cutoffMatchCount[kSerieA], -1);
    EXPECT_EQ(g_cutoffSeason[kSerieA], -1);
    EXPECT_EQ(deps.cutoffAtFit.back(), -1);
    EXPECT_EQ(g_leagueConfigs[kSerieA].GetMatchCount(), total + 1);
    EXPECT_EQ(g_leagueConfigs[kSerieA].GetCurrentTeams(), (std::vector<std::string>{"Roma", "Lazio"}));
    // The model is back on the whole history (the new season adds no match).
    EXPECT_FALSE(model.Snapshot().HasCutoff());
    EXPECT_EQ(model.Snapshot().Records().size(), g_matchLists[kSerieA].Size());
    CModelloStime full(kSerieA);
    full.Prepare();
    full.ScanMatches();
    ASSERT_EQ(full.FitPlanes(), 0);
    EXPECT_EQ(model.Precision1(), full.Precision1());
    EXPECT_EQ(model.PrecisionX(), full.PrecisionX());
}

class TableAndHeadToHead : public LeagueWindowTest {};

TEST_F(TableAndHeadToHead, LeagueTableWindowAndGroups) {
    // Serie C1 with 22 teams: group 0 is teams 0 to 18, group 1 the others.
    std::vector<std::string> teams;
    for (int i = 0; i < 22; ++i) teams.push_back("T" + std::to_string(i));
    SetLeague(kSerieC1, {{teams, {M(0, 1, '1'), M(19, 20, 'X'), M(21, 2, '2')}}});
    g_currentLeague = kSerieC1;
    ShowClassifica(nullptr);
    ASSERT_TRUE(g_leagueTableWindow);
    auto* w = qobject_cast<CDialogClassifica*>(g_leagueTableWindow.data());
    EXPECT_EQ(w->windowTitle(), "Pronova 2004 - Serie C1. Classifica");
    auto* other = Child<QPushButton>(w, "buttonAltroGirone");
    EXPECT_TRUE(other->isVisible());
    QStringList names = w->ColumnText(0).split('\n');
    ASSERT_EQ(names.size(), 19);
    EXPECT_EQ(names.front(), "T0");
    EXPECT_EQ(w->ColumnText(10).split('\n').front(), "3");
    EXPECT_EQ(names[1], "T2");   // won away at T21: equal points and matches, later in the list
    EXPECT_EQ(names[2], "T18");  // the teams without points, in reverse team-list order
    EXPECT_EQ(names.back(), "T1");
    other->click();
    names = w->ColumnText(0).split('\n');
    EXPECT_EQ(names, (QStringList{"T19", "T20", "T21"}));
    EXPECT_EQ(w->ColumnText(6), "0\n1\n0");  // played away
    other->click();
    EXPECT_EQ(w->Group(), 0);
    // Another league: the button goes, the table follows the switch.
    SetLeague(kSerieA, {{{"Roma", "Lazio"}, {M(1, 0, '1')}}});
    g_currentLeague = kSerieA;
    g_leagueSwitched = true;
    RefreshOpenWindows();
    ASSERT_TRUE(g_leagueTableWindow);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(w->ColumnText(0), "Lazio\nRoma");
    EXPECT_EQ(w->ColumnText(2), "1\n0");  // played at home
    // The command on the open window recomputes only when something changed.
    g_leagueSwitched = false;
    ShowClassifica(nullptr);
    EXPECT_EQ(g_leagueTableWindow.data(), w);
    // A new season without matches: the message, and the window closes.
    CommitNewSeason(g_leagueConfigs[kSerieA], g_matchLists[kSerieA], {"Roma", "Lazio"});
    g_matchesChanged = true;
    prompt.then(Answer::Ok);
    RefreshOpenWindows();
    EXPECT_EQ(prompt.last().text,
              "Non sono stati disputati incontri di questo campionato in questa stagione.\n\n"
              "Non e' quindi possibile stilare la classifica");
    EXPECT_EQ(prompt.last().icon, platform::Icon::Information);
    EXPECT_FALSE(g_leagueTableWindow);
    EXPECT_EQ(g_openModelessCount, 0);
}

TEST_F(TableAndHeadToHead, HeadToHeadWindowCountsAndPrints) {
    ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, kInghilterra, g_leagueConfigs[kInghilterra],
                              g_matchLists[kInghilterra]), 0);
    g_currentLeague = kInghilterra;
    ShowScontriDiretti(nullptr);
    ASSERT_TRUE(g_headToHeadWindow);
    auto* w = qobject_cast<CDialogScontriDiretti*>(g_headToHeadWindow.data());
    EXPECT_EQ(w->windowTitle(), "Pronova 2004 - Inghilterra. Scontri Diretti");
    EXPECT_EQ(g_openModelessCount, 1);
    auto* home = Child<QListWidget>(w, "listCasa");
    auto* away = Child<QListWidget>(w, "listTrasferta");
    auto* print = Child<QPushButton>(w, "buttonStampa");
    EXPECT_FALSE(print->isEnabled());
    const auto& teams = g_leagueConfigs[kInghilterra].GetCurrentTeams();
    const int h = static_cast<int>(std::find(teams.begin(), teams.end(), "Arsenal") - teams.begin());
    const int a = static_cast<int>(std::find(teams.begin(), teams.end(), "Chelsea") - teams.begin());
    ASSERT_LT(h, static_cast<int>(teams.size()));
    ASSERT_LT(a, static_cast<int>(teams.size()));
    home->setCurrentRow(h, QItemSelectionModel::ClearAndSelect);
    away->setCurrentRow(a, QItemSelectionModel::ClearAndSelect);
    // Count the fixture straight from the match list: in every season, the match of the team
    // named Arsenal at home against the team named Chelsea.
    int matches = 0, wins = 0;
    int season = -1;
    const auto& seasons = g_leagueConfigs[kInghilterra].Seasons();
    for (const Incontro& m : g_matchLists[kInghilterra].Records()) {
        if (m.IsSeparator()) { ++season; continue; }
        const auto& names = seasons[static_cast<std::size_t>(season)].names;
        if (names[static_cast<std::size_t>(m.home)] == "Arsenal" &&
            names[static_cast<std::size_t>(m.away)] == "Chelsea") {
            ++matches;
            wins += m.sign == '1';
        }
    }
    ASSERT_GT(matches, 20);
    EXPECT_EQ(Child<QLabel>(w, "labelIncontri")->text(), QString::number(matches));
    EXPECT_EQ(Child<QLabel>(w, "labelVittorieCasa")->text(), QString::number(wins));
    EXPECT_EQ(Child<QGroupBox>(w, "groupStatistiche")->title(), "STATISTICHE DALLA STAGIONE 1993/1994");
    EXPECT_TRUE(print->isEnabled());
    // The sequence: the latest match first, "<<" goes back.
    auto* prev = Child<QPushButton>(w, "buttonPrecedente");
    auto* next = Child<QPushButton>(w, "buttonSuccessivo");
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(w->SequencePosition(), matches - 1);
    prev->click();
    EXPECT_EQ(w->SequencePosition(), matches - 2);
    EXPECT_TRUE(next->isEnabled());
    // Printing: Cancel prints nothing, OK prints.
    prompt.then(Answer::Cancel);
    print->click();
    EXPECT_TRUE(printer.docs().empty());
    prompt.then(Answer::Ok);
    print->click();
    EXPECT_EQ(prompt.last().text, "Prepara la stampante e poi premi 'OK'");
    EXPECT_EQ(prompt.last().buttons, platform::Buttons::OkCancel);
    ASSERT_EQ(printer.docs().size(), 1u);
    EXPECT_EQ(printer.lastDoc().pages[0].texts[1].text, "Arsenal - Chelsea");
    EXPECT_EQ(printer.lastDoc().pages[0].texts[2].text, "Incontri Disputati   : " + std::to_string(matches));
    // The same team in both lists: nothing is computed, "-" everywhere and no printing.
    home->setCurrentRow(a, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(Child<QLabel>(w, "labelIncontri")->text(), "-");
    EXPECT_FALSE(print->isEnabled());
    w->reject();  // Escape: the window closes and deletes itself
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(g_headToHeadWindow);
    EXPECT_EQ(g_openModelessCount, 0);
}

// Enter in the name field adds the typed team and nothing else: the season is only committed
// by "&OK".
TEST_F(NewDataWindows, EnterInTheNameFieldOnlyAddsTheTeam) {
    ThreeSeasons();
    const int seasons = g_leagueConfigs[kSerieA].RawSeasonCount();
    const std::size_t records = g_matchLists[kSerieA].Size();
    CDialogNuovoCampionato dialog;
    dialog.show();
    auto* edit = Child<QLineEdit>(&dialog, "editNuovaSquadra");
    auto* list = Child<QListWidget>(&dialog, "listSquadre");
    edit->setFocus();
    for (const char* name : {"Roma", "Lazio", "Napoli"}) {
        QTest::keyClicks(edit, QString::fromLatin1(name));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << name;
    }
    EXPECT_EQ(prompt.count(), 0u);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(g_leagueConfigs[kSerieA].RawSeasonCount(), seasons);
    EXPECT_EQ(g_matchLists[kSerieA].Size(), records);
}
