// The odds entry and its commands: two leagues then Cancel, the all-or-nothing page, the
// add-event window, and the event-completion window asked from a worker thread.

#include "BettingFixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "ui/betting/BettingCommands.h"
#include "ui/betting/CDialogAggiuntaEvento.h"
#include "ui/betting/CDialogImmissioneQuote.h"
#include "ui/betting/CDialogSelezioneScommesse.h"
#include "ui/betting/CompletamentoEvento.h"
#include "ui/common/WindowRegistry.h"
#include "ui/common/Worker.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "propagation/LeagueEstimates.h"

namespace {

using platform::Answer;

// Serie A (0) and England (9) from the shipped league files.
class OddsEntryTest : public BettingWindowTest {
protected:
    // The base set-up runs first because the fixture builds on it. A fatal failure here makes the
    // framework skip the test body, so no test runs on half-loaded leagues.
    void SetUp() override {
        BettingWindowTest::SetUp();
        for (int league : {0, 9}) {
            ASSERT_EQ(LoadLeagueFiles(PNV_SHIPPED_DATA_DIR, league, g_leagueConfigs[league], g_matchLists[league]), 0);
        }
    }
};

// Runs `action` on the next modal window of class T whose title contains `title`.
template <typename T>
void OnModal(const QString& title, std::function<void(T*)> action) {
    // Takes the title before the action so that calls read in that order. A watcher has to be
    // registered before the call that opens its window, since that call does not return until the
    // window closes.
    OnModalOf<T>(std::move(action), title);
}

// Matches rows by league name, so the callers can pass league numbers without knowing the order of
// the picker's list. OnAggiungi acts on the current row, which is why the row is set first.
void PickLeagues(CDialogSelezioneCampionati* picker, std::initializer_list<int> leagues) {
    auto* available = Child<QListWidget>(picker, "listDisponibili");
    for (int l : leagues) {
        for (int r = 0; r < available->count(); ++r) {
            if (available->item(r)->text() == QString::fromUtf8(g_leagueNames[l])) available->setCurrentRow(r);
        }
        picker->OnAggiungi();
    }
}

// Places the first two teams of the list as a row and types its odds.
void AddRow(CDialogImmissioneQuote* w, int row, const char* odds1) {
    // Row 0 is selected on both passes: the team just placed leaves the list and the next one
    // moves up, so the event gets two different teams.
    auto* list = Child<QListWidget>(w, "teamList");
    for (int i = 0; i < 2; ++i) {
        list->setCurrentRow(0);
        w->OnAggiungi();
    }
    // `row` only chooses the odds field; the teams go where OnAggiungi puts them, so callers add
    // rows in order from 0. In the field name the first number is the row and the second the sign:
    // "odds1_0" is sign '1' on the second row.
    Child<QLineEdit>(w, QStringLiteral("odds%1_0").arg(row).toLatin1().constData())->setText(QString::fromLatin1(odds1));
}

TEST_F(OddsEntryTest, TwoLeaguesThenCancelRestoresThePreviousEvents) {
    // Two earlier events make a restore distinguishable from a mere clearing of the list.
    FillWeek(g_scommessaMgr, 2, 9);
    const ScommessaMgr before = g_scommessaMgr;
    const int current = g_currentLeague;
    bool secondShown = false;
    // Each handler registers the one for the next window before pressing the button that leads to
    // it. An inner handler can run after the outer one has returned, so it may use only the test's
    // own locals, such as `secondShown`, and not those of the outer handler.
    OnModal<CDialogSelezioneCampionati>(QString(), [&](CDialogSelezioneCampionati* picker) {
        PickLeagues(picker, {0, 9});
        OnModal<CDialogImmissioneQuote>(QStringLiteral("Serie A"), [&](CDialogImmissioneQuote* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Quotix 5 - Serie A. Immissione Quote"));
            AddRow(w, 0, "1.85");
            Screenshot(w, "immissione");
            OnModal<CDialogImmissioneQuote>(QString::fromUtf8(g_leagueNames[9]), [&](CDialogImmissioneQuote* w2) {
                secondShown = true;
                AddRow(w2, 0, "2.10");
                Child<QPushButton>(w2, "continua")->setEnabled(true);
                Child<QPushButton>(w2, "cancella")->click();
            });
            Child<QPushButton>(w, "continua")->click();
            // One event, not three: the two from before the command are no longer in the list
            // while the new entry is under way, so Cancel has to bring them back.
            EXPECT_EQ(g_scommessaMgr.eventCount, 1);  // the first league's row is in
        });
        Child<QPushButton>(picker, "buttonContinua")->click();
    });
    RunImmissioneQuote(nullptr);
    // Without this check the comparisons below could pass although the second league's page never
    // opened.
    EXPECT_TRUE(secondShown);
    EXPECT_TRUE(g_scommessaMgr == before);
    EXPECT_EQ(g_currentLeague, current);
    EXPECT_FALSE(g_betSelectionWindow);
}

TEST_F(OddsEntryTest, EnteredOddsOpenTheBetSelection) {
    OnModal<CDialogSelezioneCampionati>(QString(), [&](CDialogSelezioneCampionati* picker) {
        PickLeagues(picker, {9});
        OnModal<CDialogImmissioneQuote>(QStringLiteral("Immissione"), [&](CDialogImmissioneQuote* w) {
            AddRow(w, 0, "1.85");
            // The empty text leaves sign '1' of the second row without odds. The event is still
            // accepted with one other sign filled, and the missing odds are stored as 0.
            AddRow(w, 1, "");
            Child<QLineEdit>(w, "odds1_1")->setText(QStringLiteral("3.1"));  // only 'X' on row 2
            Child<QPushButton>(w, "continua")->click();
        });
        Child<QPushButton>(picker, "buttonContinua")->click();
    });
    RunImmissioneQuote(nullptr);
    ASSERT_EQ(g_scommessaMgr.eventCount, 2);
    // The exact comparison works because both sides are the float nearest to 1.85; a double
    // literal here would not be equal.
    EXPECT_EQ(g_scommessaMgr.events[0].odds[0], 1.85f);
    EXPECT_EQ(g_scommessaMgr.events[1].odds[0], 0.0f);
    EXPECT_EQ(g_scommessaMgr.events[1].odds[1], 3.1f);
    EXPECT_TRUE(g_betSelectionWindow);
    EXPECT_TRUE(g_dataModified);
}

TEST_F(OddsEntryTest, APageIsSentAllOrNothing) {
    // The window is built directly instead of through RunImmissioneQuote, so the test fits the
    // league itself.
    ASSERT_EQ(FitLeague(0), 0);
    FillWeek(g_scommessaMgr, 1, 3);
    const ScommessaMgr before = g_scommessaMgr;
    CDialogImmissioneQuote w(0, nullptr);
    // The first row stays valid in every case. If rows were stored one by one, it would already be
    // in the list when the second is refused, and the comparison with `before` would fail.
    AddRow(&w, 0, "1.85");
    AddRow(&w, 1, "1,85");
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1,85", "Invalida quota immessa per il segno 1 nell'incontro n. 2"},
        {".", "Invalida quota immessa per il segno 1 nell'incontro n. 2"},
        {"", "Immettere almeno una quota per l'incontro n. 2"},
    };
    for (const Case& c : cases) {
        Child<QLineEdit>(&w, "odds1_0")->setText(QString::fromLatin1(c.text));
        // The answer must be queued before OnContinua, because the message is asked and answered
        // inside that call. The message counts events from 1, so row index 1 is "n. 2".
        prompt.then(Answer::Ok);
        w.OnContinua();
        EXPECT_EQ(prompt.last().text, c.message);
        EXPECT_TRUE(g_scommessaMgr == before) << c.text;
        // A result still at 0 shows that the refused page did not accept the window, so the same
        // window can be corrected and sent again.
        EXPECT_EQ(w.result(), 0);
    }
    // Only the part before the second point counts, so "1..8" is accepted as 1.0. The event lands
    // at index 2, after the one from FillWeek and the first row.
    Child<QLineEdit>(&w, "odds1_0")->setText(QStringLiteral("1..8"));
    w.OnContinua();
    ASSERT_EQ(g_scommessaMgr.eventCount, 3);
    EXPECT_EQ(g_scommessaMgr.events[2].odds[0], 1.0f);
}

TEST_F(OddsEntryTest, ModifyModeShowsThePreviousEventsTenAPage) {
    ASSERT_EQ(FitLeague(9), 0);
    ScommessaMgr previous;
    const auto& teams = g_leagueConfigs[9].GetCurrentTeams();
    // Twelve events fill one page of ten and leave two for the next. Event 0 has no 'X' odds and
    // event 1 alone has a date, which lets the checks below recognise them. The modulo keeps the
    // team indices valid for a league with fewer than twelve teams.
    for (int i = 0; i < 12; ++i) {
        previous.AddEvent(9, teams[static_cast<std::size_t>(i % teams.size())], teams[static_cast<std::size_t>((i + 1) % teams.size())],
                          2.0f, i == 0 ? 0.0f : 3.0f, 4.0f, 0, 0, 0, 0.5f, 0.3f, 0.2f, i == 1 ? "12/01" : "-");
    }
    CDialogImmissioneQuote w(9, &previous);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Modifica Quote")));
    EXPECT_TRUE(Child<QLineEdit>(&w, "odds0_1")->text().isEmpty());  // odds 0 shows empty
    EXPECT_EQ(Child<QLineEdit>(&w, "odds0_0")->text(), QStringLiteral("2.00"));
    // With a further page to come, only "inserisci" can go on; "continua" becomes available on the
    // last page.
    EXPECT_FALSE(Child<QPushButton>(&w, "continua")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&w, "inserisci")->isEnabled());
    Screenshot(&w, "modifica");
    Child<QCheckBox>(&w, "elimina0")->setChecked(true);
    w.OnInserisciEProsegui();
    // Ten rows less the deleted one give 9. The former event 1 moves to index 0, recognised by its
    // date.
    EXPECT_EQ(g_scommessaMgr.eventCount, 9);
    EXPECT_EQ(g_scommessaMgr.events[0].dateText, "12/01");
    // The second page holds previous events 10 and 11, so its row 1 shows event 11.
    EXPECT_EQ(Child<QLineEdit>(&w, "home1")->text().toStdString(), teams[11 % teams.size()]);
    EXPECT_TRUE(Child<QPushButton>(&w, "continua")->isEnabled());
    w.OnContinua();
    // The last page adds its two events: 9 + 2 = 11, the twelve previous ones less the deleted
    // one.
    EXPECT_EQ(g_scommessaMgr.eventCount, 11);
}

TEST_F(OddsEntryTest, AddEventChoosesItsLeagueAndAppends) {
    CDialogAggiuntaEvento w;
    auto* leagues = Child<QComboBox>(&w, "leagueList");
    leagues->setCurrentIndex(9);
    w.OnLeagueChange();
    auto* list = Child<QListWidget>(&w, "teamList");
    // Counted after the league change, since the list holds the teams of the chosen league.
    const int teams = list->count();
    list->setCurrentRow(0);
    w.OnAggiungi();
    list->setCurrentRow(0);
    w.OnAggiungi();
    // With both places filled no third team can be added, so the list is disabled.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->count(), teams - 2);
    w.OnTogli();  // the away team comes back first
    EXPECT_TRUE(Child<QLineEdit>(&w, "away")->text().isEmpty());
    EXPECT_FALSE(Child<QLineEdit>(&w, "home")->text().isEmpty());
    list->setCurrentRow(0);
    w.OnAggiungi();
    prompt.then(Answer::Ok);
    w.OnOK();
    EXPECT_EQ(prompt.last().text, "Immettere almeno una quota per l'incontro");
    EXPECT_EQ(g_scommessaMgr.eventCount, 0);
    // One filled sign is enough for the event to be accepted. This window holds a single event, so
    // its field names carry no row number.
    Child<QLineEdit>(&w, "odds4")->setText(QStringLiteral("1.30"));
    Screenshot(&w, "aggiunta");
    w.OnOK();
    ASSERT_EQ(g_scommessaMgr.eventCount, 1);
    EXPECT_EQ(g_scommessaMgr.events[0].league, 9);
    EXPECT_EQ(g_scommessaMgr.events[0].odds[4], 1.3f);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The odds download asks from its worker: the window is shown by the user-interface thread,
// the worker waits for the answer.
TEST_F(OddsEntryTest, EventCompletionIsAskedFromAWorker) {
    CWorker worker;
    // The job holds its own reference to the result, so the storage stays valid whichever thread
    // lets go of it last. An empty optional means that no answer came.
    auto result = std::make_shared<std::optional<CompletamentoResult>>();
    CompletamentoRequest request;
    request.league = 9;
    request.knownTeam = 2;
    // -1 marks the other team as unknown, so the window offers the team list. With both teams
    // given, as in NoOddsModeAsksOnlyForTheOdds, the list is hidden.
    request.otherTeam = -1;
    request.odds = {2.5f, 3.2f, 0, 0, 0, 1.4f};  // 1, X, 2, 1X, X2, 12
    const std::string known = g_leagueConfigs[9].GetCurrentTeams()[2];
    OnModal<CompletamentoEvento>(QStringLiteral("Completamento"), [&](CompletamentoEvento* w) {
        EXPECT_FALSE(Child<QPushButton>(w, "ok")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(w, "odds5")->text(), QStringLiteral("1.40"));
        EXPECT_TRUE(Child<QLineEdit>(w, "odds2")->text().isEmpty());
        auto* list = Child<QListWidget>(w, "teamList");
        list->setCurrentRow(0);
        w->OnAggiungi();
        // Moves the known team to the away side, which comes back as knownTeamAtHome 0.
        Child<QRadioButton>(w, "atAway")->click();
        EXPECT_EQ(Child<QLineEdit>(w, "away")->text().toStdString(), known);
        Child<QLineEdit>(w, "odds2")->setText(QStringLiteral("2.9"));
        Screenshot(w, "completamento");
        Child<QPushButton>(w, "ok")->click();
    });
    ASSERT_TRUE(worker.Start([result, request](CWorker& w) { *result = AskCompletamentoEvento(w, request); }));
    // The wait has to keep handling events on this thread: the window opens and is answered here
    // while the job waits, so a plain blocking join would never end.
    ASSERT_TRUE(WaitFor([&worker] { return !worker.Running(); }));
    ASSERT_TRUE(result->has_value());
    const CompletamentoResult& r = **result;
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.knownTeamAtHome, 0);
    EXPECT_EQ(r.chosenTeam, 0);  // the first team of the list (the known one is left out)
    EXPECT_EQ(r.odds[2], 2.9f);
    EXPECT_EQ(r.odds[5], 1.4f);
    EXPECT_EQ(r.ignoreAll, 0);

    // "Ignora Tutti" sets the flag; a stop before the answer gives nothing.
    OnModal<CompletamentoEvento>(QStringLiteral("Completamento"), [](CompletamentoEvento* w) {
        Child<QPushButton>(w, "ignoraTutti")->click();
    });
    ASSERT_TRUE(worker.Start([result, request](CWorker& w) { *result = AskCompletamentoEvento(w, request); }));
    ASSERT_TRUE(WaitFor([&worker] { return !worker.Running(); }));
    // Pressing "ignoraTutti" is still an answer, so the result has a value with `ok` false.
    ASSERT_TRUE(result->has_value());
    EXPECT_FALSE((*result)->ok);
    EXPECT_EQ((*result)->ignoreAll, 1);
}

TEST_F(OddsEntryTest, NoOddsModeAsksOnlyForTheOdds) {
    CompletamentoEvento w;
    w.league = 9;
    w.knownTeam = 0;
    w.otherTeam = 1;
    OnModal<CompletamentoEvento>(QStringLiteral("Completamento"), [this](CompletamentoEvento* d) {
        EXPECT_EQ(Child<QLabel>(d, "heading")->text(), QStringLiteral("Non sono state trovate quote per :"));
        EXPECT_TRUE(Child<QListWidget>(d, "teamList")->isHidden());
        prompt.then(Answer::Ok);
        // The click returns with the window still open, so the same handler can type the odds and
        // press "ok" again.
        Child<QPushButton>(d, "ok")->click();  // nothing typed: refused
        EXPECT_EQ(prompt.last().text, "Per essere considerato valido l'evento deve avere almeno un pronostico quotato.");
        Child<QLineEdit>(d, "odds1")->setText(QStringLiteral("3"));
        Child<QPushButton>(d, "ok")->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(w.odds[1], 3.0f);
}

}  // namespace

namespace {

// After an odds file was loaded in the picker, a Cancel in the odds editing goes back to the
// betting data from before the command; a later "Modifica Quote" cancelled at once goes back to
// the data from before that later command.
TEST_F(OddsEntryTest, AnOddsFileLoadThenCancelRestoresTheDataBeforeTheCommand) {
    const auto& teams = g_leagueConfigs[9].GetCurrentTeams();
    ScommessaMgr file;
    // One event in the file against three in the current data, so loaded data left behind after
    // Cancel would show in the comparison.
    file.AddEvent(9, teams[0], teams[1], 2.0f, 3.0f, 4.0f, 0, 0, 0, 0.5f, 0.3f, 0.2f);
    const std::string path = QDir::temp().filePath(QStringLiteral("pronova-betting-load.QUO")).toStdString();
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(file.WriteOddsFile(f), 0);
        std::fclose(f);
    }
    FillWeek(g_scommessaMgr, 3, 11);
    const ScommessaMgr before = g_scommessaMgr;
    OnModal<CDialogSelezioneCampionati>(QString(), [&](CDialogSelezioneCampionati* picker) {
        OnModal<CDialogImmissioneQuote>(QStringLiteral("Modifica Quote"), [](CDialogImmissioneQuote* w) {
            Child<QPushButton>(w, "cancella")->click();
        });
        // No button is pressed after the load: it ends the picker by itself and the editing window
        // follows, so that window's handler is registered first.
        picker->LoadOdds(path);
    });
    RunImmissioneQuote(nullptr);
    EXPECT_TRUE(g_scommessaMgr == before);
    EXPECT_EQ(g_useSavedScommessaMgr, 0);

    // The later command: its own copy.
    g_scommessaMgr = file;
    // This copy has one event and `before` has three, so restoring the earlier command's copy by
    // mistake would be noticed.
    const ScommessaMgr later = g_scommessaMgr;
    OnModal<CDialogImmissioneQuote>(QStringLiteral("Modifica Quote"), [](CDialogImmissioneQuote* w) {
        Child<QPushButton>(w, "cancella")->click();
    });
    RunModificaQuote(nullptr);
    EXPECT_TRUE(g_scommessaMgr == later);
}

TEST_F(OddsEntryTest, CalcoloScommesseOpensTheWindowOnlyWithEvents) {
    RunCalcoloScommesse(nullptr);
    EXPECT_FALSE(g_betSelectionWindow);
    FillWeek(g_scommessaMgr, 2, 12);
    RunCalcoloScommesse(nullptr);
    ASSERT_TRUE(g_betSelectionWindow);
    // A QPointer becomes null when its window is destroyed, so a window closed and built anew
    // would fail the comparison even at the same address.
    QPointer<CDialogNonModale> first = g_betSelectionWindow;
    RunCalcoloScommesse(nullptr);  // the open window is brought up
    EXPECT_EQ(g_betSelectionWindow.data(), first.data());
}

}  // namespace
