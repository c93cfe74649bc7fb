/*
 * Collects the settings of a strategy search in a dialog and, when accepted, replaces the caller's
 * CRicercaStrategie with one built from them. The constructor creates the controls before it lays
 * them out, gives them tips and starting values, and connects the signals last; it then calls two
 * change handlers itself to set the enabled states. Settings() reads most lists by index rather
 * than by text, so the order and step of their entries must match its arithmetic. Avanti is
 * enabled only while the choices can make a search, and accept() relies on that state.
 */
#include "ui/strategies/RicercaFiltri1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "leaguedata/LeagueTables.h"
#include "platform/Services.h"
#include "strategies/StrategyStatistics.h"
#include "ui/common/CComboSpunta.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

namespace {

// Labels of the forms of play, in the order of the forms, and the words of their tips.
constexpr const char* kFormLabels[kFormCount] = {
    "Singola :",      "Multipla da 2 :", "Multipla da 3 :", "Multipla da 4 :",
    "Multipla da 5 :", "Multipla da 6 :", "1 su 2 :",        "2 su 3 :",
    "2 su 4 :",        "3 su 4 :",        "4 su 5 in 3 terzine :", "1 fissa più 2 su 3 :"};
// Entry f is spliced into the middle of a tip sentence by TooltipsAndTabOrder. This table,
// kFormLabels and g_formsOfPlay are all read with the same index, so a form added or moved in one
// must be added or moved in the others.
constexpr const char* kFormTipWords[kFormCount] = {
    "sulla giocata singola",        "sulla multipla da 2 eventi",    "sulla multipla da 3 eventi",
    "sulla multipla da 4 eventi",   "sulla multipla da 5 eventi",    "sulla multipla da 6 eventi",
    "di tipo 1 su 2 eventi",        "di tipo 2 su 3 eventi",         "di tipo 2 su 4 eventi",
    "di tipo 3 su 4 eventi",        "di tipo 4 su 5 eventi in 3 terzine", "di tipo una fissa più 2 su 3"};

// A list of the percentages 0, 5, .. 100 ("0 (Qualsiasi)" .. "100 (Tutte)").
QComboBox* PercentList(const char* name, int percent, QWidget* parent) {
    // Entry i stands for i * 5 percent, which gives 21 entries. Settings() turns the index back
    // into a percentage with the same factor, so a change of step has to be made there too.
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i <= 20; ++i) {
        if (i == 0) list->addItem(QStringLiteral("0 (Qualsiasi)"));
        else if (i == 20) list->addItem(QStringLiteral("100 (Tutte)"));
        else list->addItem(QString::number(i * 5));
    }
    // Expects a multiple of 5 from 0 to 100: 50 selects entry 10. The integer division rounds
    // other values down, so 52 would also show 50.
    list->setCurrentIndex(percent / 5);
    return list;
}

QLabel* Caption(const char* text, QWidget* parent) { return BoldLabel(QString::fromUtf8(text), parent); }

// Checks or radio buttons side by side, left-aligned.
QHBoxLayout* SpacedRow(std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    for (QWidget* c : controls) row->addWidget(c);
    row->addStretch(1);
    return row;
}

}  // namespace

// Keeps the search pointer and writes through it only in accept(), so the object must exist and
// outlive the dialog's run; Annulla leaves it as it was.
RicercaFiltri1::RicercaFiltri1(CRicercaStrategie* search, QWidget* parent) : QDialog(parent), search_(search) {
    setWindowTitle(QString::fromUtf8(kStrategySearchTitle));
    setObjectName(QStringLiteral("RicercaFiltri1"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    // InitialState ran before Connect, so its changes reached no handler. These two calls grey out
    // the rows that do not apply and set Avanti for the starting choices.
    OnEventsChanged();
    OnLeaguesChanged();
}

void RicercaFiltri1::CreateControls() {
    CreateSettingControls();
    CreateWinningControls();
    avanti_ = Button("Avanti >>", "avanti", this);
    annulla_ = Button("Annulla", "annulla", this);
    avanti_->setDefault(true);
}

void RicercaFiltri1::CreateSettingControls() {
    bookmaker_ = new QComboBox(this);
    bookmaker_->setObjectName(QStringLiteral("bookmaker"));
    // The list index itself becomes the bookmaker setting. The extra entry added after the loop
    // therefore has an index equal to the number of names, one past the last valid position in
    // g_bookmakerNames.
    for (const char* name : g_bookmakerNames) bookmaker_->addItem(QString::fromLatin1(name));
    bookmaker_->addItem(QStringLiteral("ALTRO BOOKMAKER"));

    startDate_ = new QDateEdit(this);
    startDate_->setObjectName(QStringLiteral("startDate"));
    startDate_->setCalendarPopup(true);
    startDate_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The latest date that can be chosen is the application clock's today, read once when the
    // dialog is built.
    const platform::LocalDateTime now = platform::appClock().localNow();
    startDate_->setDateRange(QDate(2000, 10, 1), QDate(now.year, now.month, now.day));

    static const char* kSignNames[3] = {"sign1", "signX", "sign2"};
    static const char* kSignTexts[3] = {"\"1\"", "\"X\"", "\"2\""};
    // Index 0 is the home win, 1 the draw and 2 the away win; the tips and Settings() use the same
    // order.
    for (int s = 0; s < 3; ++s) {
        signs_[s] = new QCheckBox(QString::fromLatin1(kSignTexts[s]), this);
        signs_[s]->setObjectName(QString::fromLatin1(kSignNames[s]));
    }

    rankProbability_ = new QCheckBox(QString::fromUtf8("Probabilità"), this);
    rankProbability_->setObjectName(QStringLiteral("rankProbability"));
    rankEquity_ = new QCheckBox(QString::fromUtf8("Equità"), this);
    rankEquity_->setObjectName(QStringLiteral("rankEquity"));
    rankOdds_ = new QCheckBox(QStringLiteral("Quota"), this);
    rankOdds_->setObjectName(QStringLiteral("rankOdds"));

    events_ = new QComboBox(this);
    events_->setObjectName(QStringLiteral("events"));
    // Entry 0 is one event, so every reader of this list adds 1 to the index.
    for (int n = 1; n <= kMaxConsidered; ++n) events_->addItem(QString::number(n));

    usefulWeeks_ = PercentList("usefulWeeks", 50, this);

    preferYield_ = new QRadioButton(QStringLiteral("Massimo Rendimento"), this);
    preferYield_->setObjectName(QStringLiteral("preferYield"));
    preferFrequency_ = new QRadioButton(QStringLiteral("Massima frequenza di sortita"), this);
    preferFrequency_->setObjectName(QStringLiteral("preferFrequency"));
    // All four radio buttons are children of the dialog, and Qt makes sibling radio buttons
    // exclude one another. Without a group for each pair, choosing "Si" for the leagues would
    // clear the preference.
    auto* preference = new QButtonGroup(this);
    preference->addButton(preferYield_);
    preference->addButton(preferFrequency_);

    leagues_ = new CComboSpunta(this);
    leagues_->setObjectName(QStringLiteral("leagues"));
    leagues_->FillLeagues(false);

    separateYes_ = new QRadioButton(QStringLiteral("Si"), this);
    separateYes_->setObjectName(QStringLiteral("separateYes"));
    separateNo_ = new QRadioButton(QStringLiteral("No"), this);
    separateNo_->setObjectName(QStringLiteral("separateNo"));
    auto* separate = new QButtonGroup(this);
    separate->addButton(separateYes_);
    separate->addButton(separateNo_);
}

// The minimum winning weeks, one row per form of play.
void RicercaFiltri1::CreateWinningControls() {
    winning_ = new QGroupBox(QStringLiteral("PERCENTUALE MINIMA DI SETTIMANE VINCENTI :"), this);
    // The starting percentages come from a default-constructed SearchSettings, so the dialog
    // follows any change to those defaults. They need to be multiples of 5 to be shown exactly.
    const SearchSettings defaults;
    for (int f = 0; f < kFormCount; ++f) {
        FormRow& r = forms_[static_cast<std::size_t>(f)];
        r.label = new QLabel(QString::fromUtf8(kFormLabels[f]), winning_);
        // The temporary string lives until PercentList returns, and the name is copied into a
        // QString there, so c_str() does not dangle.
        r.list = PercentList(("winning" + std::to_string(f)).c_str(),
                             defaults.minWinningPercent[static_cast<std::size_t>(f)], winning_);
        r.percent = new QLabel(QStringLiteral("%"), winning_);
    }
}

void RicercaFiltri1::LayOut() {
    auto* heading = Caption("PASSO 1 : IMPOSTAZIONE PARAMETRI PER LA RICERCA DEI CRITERI DI FILTRO PER LE SCOMMESSE", this);
    heading->setAlignment(Qt::AlignCenter);
    // The settings come back as a layout without a parent, which body takes over below.
    // LayOutWinning returns nothing because it installs its grid directly on the group box.
    QGridLayout* settings = LayOutSettings();
    LayOutWinning();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(avanti_);
    buttons->addWidget(annulla_);

    auto* body = new QHBoxLayout;
    body->setSpacing(18);
    // Only the settings side has a stretch factor, so it takes the extra width when the dialog
    // grows, while the group box stays at the top right.
    body->addLayout(settings, 1);
    body->addWidget(winning_, 0, Qt::AlignTop);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(14, 14, 14, 14);
    all->setSpacing(14);
    all->addWidget(heading);
    all->addLayout(body, 1);
    all->addLayout(buttons);
}

// The settings, one per row: its caption, then its control or row of controls.
QGridLayout* RicercaFiltri1::LayOutSettings() {
    auto* preferenceBox = new QVBoxLayout;
    preferenceBox->addWidget(preferYield_);
    preferenceBox->addWidget(preferFrequency_);

    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(12);
    settings->setVerticalSpacing(10);
    int row = 0;
    // Each call passes either a widget or a layout and null for the other, since both would land
    // in the same cell. The row counter is captured by reference and moves on by one per call.
    auto addRow = [&](const char* caption, QWidget* w, QLayout* l) {
        settings->addWidget(Caption(caption, this), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        if (w) settings->addWidget(w, row, 1);
        if (l) settings->addLayout(l, row, 1);
        ++row;
    };
    addRow("BOOKMAKER :", bookmaker_, nullptr);
    addRow("DATA INIZIO RICERCA :", startDate_, nullptr);
    addRow("PRONOSTICI DA CONSIDERARE :", nullptr, SpacedRow({signs_[0], signs_[1], signs_[2]}));
    addRow("ORDINAMENTI DA CONSIDERARE :", nullptr, SpacedRow({rankProbability_, rankEquity_, rankOdds_}));
    addRow("EVENTI DA CONSIDERARE :", events_, nullptr);
    addRow("PERCENTUALE MINIMA DI SETTIMANE UTILI :", usefulWeeks_, nullptr);
    addRow("CRITERIO DI PREFERENZA :", nullptr, preferenceBox);
    addRow("CAMPIONATI DA CONSIDERARE :", leagues_, nullptr);
    addRow("MANTIENI DISTINTI I CAMPIONATI : ", nullptr, SpacedRow({separateYes_, separateNo_}));
    // After the nine calls row is 9, one past the last used row. Giving that empty row the stretch
    // collects spare height at the bottom instead of spreading the captions apart.
    settings->setRowStretch(row, 1);
    return settings;
}

void RicercaFiltri1::LayOutWinning() {
    auto* wg = new QGridLayout(winning_);
    wg->setVerticalSpacing(4);
    for (int f = 0; f < kFormCount; ++f) {
        const FormRow& r = forms_[static_cast<std::size_t>(f)];
        wg->addWidget(r.label, f, 0, Qt::AlignRight | Qt::AlignVCenter);
        wg->addWidget(r.list, f, 1);
        wg->addWidget(r.percent, f, 2);
    }
}

void RicercaFiltri1::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    // The texts hold accented letters, so they are converted from UTF-8; a Latin-1 conversion
    // would garble words such as "probabilità".
    auto tip = [this](QWidget* w, const char* text) { AddControlToolTip(w, tips_, QString::fromUtf8(text)); };
    tip(bookmaker_, "Consente di selezionare il bookmaker da considerare per la ricerca delle migliori strategie");
    tip(startDate_, "Consente di impostare la data di inizio per la ricerca delle migliori strategie");
    tip(signs_[0], "Consente di impostare la ricerca delle migliori strategie sulle vittorie in casa");
    tip(signs_[1], "Consente di impostare la ricerca delle migliori strategie sui pareggi");
    tip(signs_[2], "Consente di impostare la ricerca delle migliori strategie sulle vittorie in trasferta");
    tip(rankProbability_, "Consente di impostare la ricerca delle migliori strategie utilizzando gli eventi ordinati "
                          "secondo la maggiore probabilità");
    tip(rankOdds_, "Consente di impostare la ricerca delle migliori strategie utilizzando gli eventi ordinati secondo "
                   "la quota maggiore");
    tip(rankEquity_, "Consente di impostare la ricerca delle migliori strategie utilizzando gli eventi ordinati "
                     "secondo la maggiore equità");
    tip(events_, "Consente di impostare il numero di eventi da includere nelle strategie");
    tip(usefulWeeks_, "Consente di impostare la percentuale minima di settimane in cui una strategia deve poter "
                      "essere giocabile affinchè sia considerata nella ricerca");
    for (int f = 0; f < kFormCount; ++f) {
        // Builds the sentence around the form's words: for form 0 it reads "una strategia sulla
        // giocata singola deve risultare vincente". The tip goes on the list only, not on the
        // label or the percent sign.
        const std::string text = std::string("Consente di impostare la percentuale minima di settimane in cui una "
                                             "strategia ") +
                                 kFormTipWords[f] + " deve risultare vincente affinchè sia considerata nella ricerca";
        tip(forms_[static_cast<std::size_t>(f)].list, text.c_str());
    }
    tip(preferYield_, "Consente di impostare la ricerca in modo da selezionare le strategie con maggiore rendimento");
    tip(preferFrequency_, "Consente di impostare la ricerca in modo da selezionare le strategie con maggiore "
                          "frequenza di sortita");
    tip(leagues_, "Consente di selezionare i campionati di interesse da includere nella ricerca delle migliori "
                  "strategie");
    tip(separateYes_, "Consente di mantenere distinti i campionati selezionati e compiere la ricerca delle migliori "
                      "strategie su ognuno di essi");
    tip(separateNo_, "Consente di riunire gli eventi dei campionati selezionati e compiere la ricerca delle migliori "
                     "strategie sull'insieme di questi");
}

// Sets the choices that were not given a value at creation; the percentage lists already got
// theirs from PercentList. One sign, one ranking and the leagues are checked so that the starting
// state can satisfy UpdateAvanti.
void RicercaFiltri1::InitialState() {
    bookmaker_->setCurrentIndex(0);
    startDate_->setDate(QDate(2002, 11, 10));
    signs_[0]->setChecked(true);
    rankProbability_->setChecked(true);
    events_->setCurrentIndex(0);
    preferYield_->setChecked(true);
    leagues_->SetAllChecks(1);
    separateYes_->setChecked(true);
}

void RicercaFiltri1::Connect() {
    // These six boxes matter to the dialog only through Avanti, so they share one handler. The
    // event count and the leagues have their own because they also enable or disable other
    // controls.
    for (QCheckBox* b : {signs_[0], signs_[1], signs_[2], rankProbability_, rankEquity_, rankOdds_})
        connect(b, &QCheckBox::toggled, this, &RicercaFiltri1::OnSignOrRankingChanged);
    connect(events_, &QComboBox::currentIndexChanged, this, &RicercaFiltri1::OnEventsChanged);
    connect(leagues_, &CComboSpunta::checksChanged, this, &RicercaFiltri1::OnLeaguesChanged);
    connect(avanti_, &QPushButton::clicked, this, &RicercaFiltri1::accept);
    connect(annulla_, &QPushButton::clicked, this, &RicercaFiltri1::reject);
}

// Recomputes the button from the controls each time instead of keeping counts, so it can be called
// after any change and in any order.
void RicercaFiltri1::UpdateAvanti() {
    const bool sign = signs_[0]->isChecked() || signs_[1]->isChecked() || signs_[2]->isChecked();
    const bool ranking = rankProbability_->isChecked() || rankEquity_->isChecked() || rankOdds_->isChecked();
    int leagues = 0;
    for (int l = 0; l < kLeagueCount; ++l) leagues += leagues_->GetCheck(l) != 0;
    // A search needs a sign, a ranking and a league.
    avanti_->setEnabled(sign && ranking && leagues > 0);
}

void RicercaFiltri1::OnSignOrRankingChanged() { UpdateAvanti(); }

// A form of play is available when it needs no more events than are considered: with 3 chosen, a
// form of 4 events is greyed out. Its list keeps its percentage while disabled, and Settings()
// still copies it.
void RicercaFiltri1::OnEventsChanged() {
    const int n = events_->currentIndex() + 1;
    for (int f = 0; f < kFormCount; ++f) {
        const bool on = g_formsOfPlay[static_cast<std::size_t>(f)].events <= n;
        const FormRow& r = forms_[static_cast<std::size_t>(f)];
        r.label->setEnabled(on);
        r.list->setEnabled(on);
        r.percent->setEnabled(on);
    }
}

// Disabling the pair does not change which button is checked, so the earlier choice is back when a
// second league is checked again. Avanti is updated here too, because the last league may just
// have been unchecked.
void RicercaFiltri1::OnLeaguesChanged() {
    int leagues = 0;
    for (int l = 0; l < kLeagueCount; ++l) leagues += leagues_->GetCheck(l) != 0;
    // Keeping the leagues apart is a choice only with two leagues or more.
    separateYes_->setEnabled(leagues >= 2);
    separateNo_->setEnabled(leagues >= 2);
    UpdateAvanti();
}

// Reads the controls without changing them or checking that they make a usable search; accept()
// does that check before calling it. Disabled controls are read like the others.
SearchSettings RicercaFiltri1::Settings() const {
    SearchSettings s;
    s.bookmaker = bookmaker_->currentIndex();
    const QDate d = startDate_->date();
    s.startDay = d.day();
    s.startMonth = d.month();
    s.startYear = d.year();
    for (int i = 0; i < 3; ++i) s.signs[static_cast<std::size_t>(i)] = signs_[static_cast<std::size_t>(i)]->isChecked();
    // "Probabilità" is the ranking by probability and the one by the lowest probability of '2'.
    s.rankings = {rankProbability_->isChecked(), rankProbability_->isChecked(), rankEquity_->isChecked(),
                  rankOdds_->isChecked()};
    s.eventsConsidered = events_->currentIndex() + 1;
    // Reverses PercentList: entry 10 gives 50 percent, entry 20 gives 100. The minimum winning
    // percentages below use the same conversion.
    s.minUsefulPercent = usefulWeeks_->currentIndex() * 5;
    for (int f = 0; f < kFormCount; ++f)
        s.minWinningPercent[static_cast<std::size_t>(f)] = forms_[static_cast<std::size_t>(f)].list->currentIndex() * 5;
    s.preferYield = preferYield_->isChecked();
    // The mask has one character per league, in league order, and starts with none selected. With
    // only leagues 0 and 2 checked it begins "101" and the rest stay '0'.
    s.leagueMask.assign(kLeagueCount, '0');
    for (int l = 0; l < kLeagueCount; ++l)
        if (leagues_->GetCheck(l)) s.leagueMask[static_cast<std::size_t>(l)] = '1';
    s.keepLeaguesSeparate = separateYes_->isChecked();
    return s;
}

// Does nothing while Avanti is disabled, so a call that does not come from the button cannot store
// an incomplete search either; the dialog stays open.
void RicercaFiltri1::accept() {
    if (!avanti_->isEnabled()) return;
    *search_ = CRicercaStrategie(Settings());
    // Comes after the assignment so that the caller finds the new search in place once the dialog
    // reports acceptance.
    QDialog::accept();
}
