/*
 * Browses the strategies of g_strategies with one rule and one play at a time, and offers the
 * commands of its mode, such as editing the list, computing bets or saving yields. The position is
 * held in strategy_, rule_ and play_; handlers change it first and then call the Show methods,
 * which redraw from it. Results live in states_, which runs parallel to g_strategies by index and
 * has to follow its deletions and moves. In kBets mode the computation runs in worker_ on copies,
 * and OnComputationFinished brings its result back into work_ and states_.
 */
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"

#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Services.h"
#include "strategies/Globals.h"
#include "strategies/StrategyStatistics.h"
#include "strategies/StrategyText.h"
#include "strategies/WeeklyExport.h"
#include "ui/betting/CDialogDatiEvento.h"
#include "ui/common/CDialogAvanzamento.h"
#include "ui/common/DialogCommon.h"
#include "ui/strategies/CDialogFileRendimenti.h"
#include "ui/strategies/CDialogNomeDescrizioneStrategia.h"
#include "ui/strategies/CDialogSceltaEventi.h"
#include "ui/strategies/StrategyStatisticsCommand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using strategytext::EquityLimitText;
using strategytext::Fixed;
using strategytext::SignedFixed;

namespace {

// The ordering of the week's events by a rule: the betting manager's event selection.
const EventSelector kSelectEvents = [](ScommessaMgr& m, int type, int flag) { m.SelectEvents(type, flag); };

constexpr const char* kNoEventsText =
    "In mancanza di eventi disponibili, la finestra del calcolo delle giocate delle strategie viene chiusa.";
constexpr const char* kStopQuestionText = "Desideri interrompere la Ricerca in corso ?";
constexpr const char* kDeleteQuestionText = "Desideri eliminare la strategia visualizzata ?";
constexpr const char* kOnlyStrategyDeletedText =
    "E' stata eliminata l'unica strategia esistente.\nIl Visualizzatore delle Strategie verra' quindi chiuso.\n";
constexpr const char* kPickEventText = "Selezionare un Evento della giocata corrente";
// Caption given to calcola_ when a computation ends. Its access key is C, while the caption set at
// creation uses A.
constexpr const char* kCalcolaAfterText = "&Calcola...";

QLabel* Title(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    return l;
}

// A framed field whose text can be selected with the mouse and so copied. The width of 110 is only
// a starting value, which the callers change for longer or shorter contents.
QLabel* Value(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The bold, larger font of the rule's letter and the play's number, and of their captions.
QFont BigFont(const QWidget* w) {
    // Works on a copy of the widget's font, so the widget itself is unchanged until the caller
    // sets the result. A 10 point font becomes 14 points.
    QFont big = w->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    return big;
}

QPushButton* Arrow(const char* text, const char* name, QWidget* parent) {
    QPushButton* b = Button(text, name, parent);
    b->setFixedWidth(40);
    return b;
}

// "Ev.%c: %s-%s %s (%.2f) (E:%+.0f%%)" of a picked leg.
std::string LegLine(int rule, const PronosticoScommessa& leg) {
    // The prefix "Ev." is more than decoration: OnDatiEvento recognises a picked leg by it. The
    // other rows of the list, "Evento A" and "Quota Totale:", do not contain it. Rule 0 gives
    // "Ev.A: ", rule 2 gives "Ev.C: ".
    std::string s = "Ev.";
    s += static_cast<char>('A' + rule);
    s += ": " + leg.home + "-" + leg.away + " " + leg.prediction + " (" + Fixed(leg.odds, 2) + ") (E:" +
         EquityLimitText(leg.equity) + ")";
    return s;
}

const char* OutcomeSuffix(std::int32_t code) {
    // Only the win and the three kinds of loss have their own text; every other code reads as
    // "(Nulla)".
    switch (code) {
        case kLegWon: return " (OK)";
        case kLegLost1: return " (Errore: 1)";
        case kLegLost2: return " (Errore: 2)";
        case kLegLostX: return " (Errore: X)";
        default: return " (Nulla)";
    }
}

}  // namespace

// One computation of mode 1, on copies: the job writes it, the finished slot reads it.
struct CDialogVisualizzazioneStrategie::Computation {
    // Place of the strategy in g_strategies at the start of the job. The finished slot uses it to
    // store the state and to see whether that strategy is still the one shown.
    int index = 0;
    CStrategiaDesc strategy;
    ScommessaMgr work;
    StrategyPlayState state;
    int outcome = 0;  // 1 realised, -1 not realisable, 0 stopped
};

CDialogVisualizzazioneStrategie::CDialogVisualizzazioneStrategie(int mode, QWidget* parent)
    : CDialogNonModale(parent), mode_(std::clamp(mode, 0, 3)), counted_(mode_ == kBets), work_(g_scommessaMgr) {
    // Only the bet-computation window is modeless; the other modes live for one exec on the
    // stack of their command and are not counted among the open modeless windows.
    if (!counted_) {
        // The command owns this object on its stack, so Qt must not delete it on closing. The
        // count is lowered here and raised again in the destructor, which leaves it balanced
        // around the base class for the uncounted modes.
        setAttribute(Qt::WA_DeleteOnClose, false);
        --g_openModelessCount;
    }
    setObjectName(QStringLiteral("CDialogVisualizzazioneStrategie"));
    setWindowTitle(QStringLiteral("Quotix - Visualizzazione Strategie"));
    // The order of these calls matters. The states must exist before ShowPlay reads them, the
    // controls before they are laid out or filled, and the yield file must be read before the
    // first strategy is shown, because ShowFirstStrategy fills the record fields only when
    // yieldFileLoaded_ is set.
    ResizeStates();
    CreateControls();
    LayOut();
    InitialState();
    Connect();
    if (mode_ == kView) LoadYieldFile();
    ShowFirstStrategy();
    adjustSize();
}

CDialogVisualizzazioneStrategie::~CDialogVisualizzazioneStrategie() {
    if (!counted_) ++g_openModelessCount;  // the base class takes it off again
}

void CDialogVisualizzazioneStrategie::ResizeStates() {
    // Starts every strategy as not computed, with one leg and one outcome per rule. A play stores
    // rule indices, so leg i has to belong to rule i.
    states_.assign(g_strategies.size(), StrategyPlayState{});
    for (std::size_t k = 0; k < g_strategies.size(); ++k) {
        states_[k].legs.resize(g_strategies[k].rules.size());
        states_[k].outcomes.assign(g_strategies[k].rules.size(), 0);
    }
}

StrategyPlayState& CDialogVisualizzazioneStrategie::State(int strategy) {
    // One state per listed strategy, whatever the list became since the window opened.
    if (states_.size() < g_strategies.size()) states_.resize(g_strategies.size());
    return states_[static_cast<std::size_t>(strategy)];
}

void CDialogVisualizzazioneStrategie::CreateControls() {
    // The rule controls have to come before the play controls, because the play number takes its
    // font from letter_.
    CreateStrategyControls();
    CreateRuleControls();
    CreatePlayControls();
    CreateRecordControls();
    CreateCommandButtons();
}

// Name, description and the strategy arrows.
void CDialogVisualizzazioneStrategie::CreateStrategyControls() {
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("nameField"));
    name_->setReadOnly(true);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("descriptionField"));
    description_->setReadOnly(true);
    description_->setFixedHeight(56);
    previousStrategy_ = Arrow("<<", "previousStrategy", this);
    nextStrategy_ = Arrow(">>", "nextStrategy", this);
}

// The rule shown, with its arrows.
void CDialogVisualizzazioneStrategie::CreateRuleControls() {
    ruleBox_ = new QGroupBox(this);
    letter_ = new QLabel(ruleBox_);
    letter_->setObjectName(QStringLiteral("ruleLetter"));
    letter_->setFont(BigFont(letter_));
    type_ = Value("typeValue", ruleBox_);
    leagues_ = Value("leaguesValue", ruleBox_);
    // The longest type text and a list of 18 league codes fit whole.
    type_->setMinimumWidth(type_->fontMetrics().horizontalAdvance(
                               QString::fromUtf8("Segni '1' con minore probabilità del segno '2'")) + 16);
    leagues_->setMinimumWidth(leagues_->fontMetrics().horizontalAdvance(
                                  QStringLiteral("A;B;C1;C2;AU;BE;DA;FR;GE;IN;NL;PO;SC;SP;CH;FI;NO;SV")) + 16);
    position_ = Value("positionValue", ruleBox_);
    equity_ = Value("equityValue", ruleBox_);
    odds_ = Value("oddsValue", ruleBox_);
    // The rows run '1', 'X', '2' in titles, names and labels alike. ShowRule fills them by the
    // same index from its arrays of minimum and maximum probabilities.
    const char* probTitles[3] = {"LIMITI DI PROBABILITA'  DEL SEGNO '1' :", "LIMITI DI PROBABILITA'  DEL SEGNO 'X' :",
                                 "LIMITI DI PROBABILITA'  DEL SEGNO '2' :"};
    const char* probNames[3] = {"prob1Value", "probXValue", "prob2Value"};
    for (int s = 0; s < 3; ++s) {
        probTitles_[s] = Title(probTitles[s], ruleBox_);
        probValues_[s] = Value(probNames[s], ruleBox_);
    }
    dcTitle_ = Title("PROBABILITA'  MINIMA DELLA DOUBLE CHANCE :", ruleBox_);
    dcValue_ = Value("doubleChanceValue", ruleBox_);
    previousRule_ = Arrow("<<", "previousRule", ruleBox_);
    nextRule_ = Arrow(">>", "nextRule", ruleBox_);
}

// The play shown, its arrows and the "i" of its events.
void CDialogVisualizzazioneStrategie::CreatePlayControls() {
    playBox_ = new QGroupBox(this);
    playNumber_ = new QLabel(playBox_);
    playNumber_->setObjectName(QStringLiteral("playNumber"));
    // Borrowed from the rule letter so that both headings have the same size without enlarging the
    // font a second time.
    playNumber_->setFont(letter_->font());
    playList_ = new QListWidget(playBox_);
    playList_->setObjectName(QStringLiteral("playList"));
    playList_->setMinimumWidth(330);
    previousPlay_ = Arrow("<<", "previousPlay", playBox_);
    nextPlay_ = Arrow(">>", "nextPlay", playBox_);
    info_ = Arrow("i", "infoButton", playBox_);
}

// The yield file's record of the strategy.
void CDialogVisualizzazioneStrategie::CreateRecordControls() {
    weeksTitle_ = Title("SETTIMANE DI ANALISI :", this);
    weeksValue_ = Value("weeksValue", this);
    winningTitle_ = Title("SETTIMANE CON SORTITE VINCENTI :", this);
    winningValue_ = Value("winningValue", this);
    yieldTitle_ = Title("RENDIMENTO :", this);
    yieldValue_ = Value("yieldValue", this);
    // These hold short figures or a dash, so they are made narrower than the default of Value and
    // centred.
    for (QLabel* v : {weeksValue_, winningValue_, yieldValue_}) {
        v->setMinimumWidth(70);
        v->setAlignment(Qt::AlignCenter);
    }
}

// The computation and the commands.
void CDialogVisualizzazioneStrategie::CreateCommandButtons() {
    calcola_ = Button("C&alcola...", "calcolaButton", this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setTextVisible(false);
    salvaRendimenti_ = Button("Salva &Rendimenti", "salvaRendimentiButton", this);
    elimina_ = Button("&Elimina Strategia", "eliminaButton", this);
    modificaEvento_ = Button("&Modifica Evento", "modificaEventoButton", this);
    modificaDescrizione_ = Button("Modifica &Descrizione", "modificaDescrizioneButton", this);
    sposta_ = Button("&Sposta Strategia", "spostaButton", this);
    statistiche_ = Button("S&tatistiche", "statisticheButton", this);
    ok_ = Button("&OK", "okButton", this);
    ok_->setDefault(true);
}

void CDialogVisualizzazioneStrategie::LayOut() {
    // Both boxes receive their inner layouts first and are then placed side by side with equal
    // stretch, so they share extra width evenly.
    LayOutRule();
    LayOutPlay();
    auto* middle = new QHBoxLayout;
    middle->addWidget(ruleBox_, 1);
    middle->addWidget(playBox_, 1);
    auto* computation = new QHBoxLayout;
    computation->addWidget(calcola_);
    computation->addWidget(progress_, 1);

    auto* top = new QVBoxLayout(this);
    top->addLayout(StrategyHeadLayout());
    top->addLayout(middle, 1);
    top->addLayout(RecordRow());
    top->addLayout(computation);
    top->addLayout(CommandRow());
}

QLayout* CDialogVisualizzazioneStrategie::StrategyHeadLayout() {
    // Created without a parent, as in RecordRow and CommandRow. The layout becomes owned when
    // LayOut passes it to addLayout, so a caller that did not insert it would leak it.
    auto* head = new QGridLayout;
    head->addWidget(Title("NOME DELLA STRATEGIA :", this), 0, 0);
    head->addWidget(name_, 0, 1);
    head->addWidget(previousStrategy_, 0, 2);
    head->addWidget(nextStrategy_, 0, 3);
    head->addWidget(Title("DESCRIZIONE :", this), 1, 0, Qt::AlignTop);
    head->addWidget(description_, 1, 1, 1, 3);
    head->setColumnStretch(1, 1);
    return head;
}

QLayout* CDialogVisualizzazioneStrategie::RecordRow() {
    auto* weeks = new QHBoxLayout;
    weeks->addWidget(weeksTitle_);
    weeks->addWidget(weeksValue_);
    weeks->addSpacing(12);
    weeks->addWidget(winningTitle_);
    weeks->addWidget(winningValue_);
    weeks->addSpacing(12);
    weeks->addWidget(yieldTitle_);
    weeks->addWidget(yieldValue_);
    weeks->addStretch();
    return weeks;
}

QLayout* CDialogVisualizzazioneStrategie::CommandRow() {
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {salvaRendimenti_, elimina_, modificaEvento_, modificaDescrizione_, sposta_, statistiche_}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(ok_);
    return buttons;
}

void CDialogVisualizzazioneStrategie::LayOutRule() {
    auto* rule = new QGridLayout(ruleBox_);
    auto* eventoTitle = Title("EVENTO", ruleBox_);
    eventoTitle->setFont(letter_->font());
    auto* letterRow = new QHBoxLayout;
    letterRow->addWidget(eventoTitle);
    letterRow->addWidget(letter_);
    letterRow->addStretch();
    rule->addLayout(letterRow, 0, 0, 1, 2);
    // Row 0 holds the heading, so the values start at 1. The lambda captures row by reference and
    // moves it on: five general values take rows 1 to 5, the probabilities 6 to 8 and the double
    // chance 9. The arrows then land in row 10, and row 11 takes the spare height.
    int row = 1;
    auto addRow = [&](QLabel* title, QLabel* value) {
        rule->addWidget(title, row, 0);
        rule->addWidget(value, row, 1);
        ++row;
    };
    addRow(Title("TIPO PRONOSTICO :", ruleBox_), type_);
    addRow(Title("CAMPIONATI INCLUSI :", ruleBox_), leagues_);
    addRow(Title("POSIZIONE OCCUPATA NELL'ORDINAMENTO :", ruleBox_), position_);
    addRow(Title("LIMITI DI EQUITA' DELL'EVENTO:", ruleBox_), equity_);
    addRow(Title("LIMITI DI QUOTA DELL'EVENTO:", ruleBox_), odds_);
    for (int s = 0; s < 3; ++s) addRow(probTitles_[s], probValues_[s]);
    addRow(dcTitle_, dcValue_);
    auto* ruleArrows = new QHBoxLayout;
    ruleArrows->addStretch();
    ruleArrows->addWidget(previousRule_);
    ruleArrows->addWidget(nextRule_);
    ruleArrows->addStretch();
    rule->addLayout(ruleArrows, row, 0, 1, 2);
    rule->setColumnStretch(1, 1);
    rule->setRowStretch(row + 1, 1);
}

void CDialogVisualizzazioneStrategie::LayOutPlay() {
    auto* playTitle = Title("EVENTI DELLA GIOCATA N.", playBox_);
    playTitle->setFont(letter_->font());
    auto* playHead = new QHBoxLayout;
    playHead->addWidget(playTitle);
    playHead->addWidget(playNumber_);
    playHead->addStretch();
    auto* playArrows = new QHBoxLayout;
    playArrows->addStretch();
    playArrows->addWidget(previousPlay_);
    playArrows->addWidget(nextPlay_);
    playArrows->addSpacing(16);
    playArrows->addWidget(info_);
    playArrows->addStretch();
    auto* play = new QVBoxLayout(playBox_);
    play->addLayout(playHead);
    // The list alone has a stretch factor, so it takes the spare height while heading and arrows
    // keep theirs.
    play->addWidget(playList_, 1);
    play->addLayout(playArrows);
}

// What each mode shows.
void CDialogVisualizzazioneStrategie::InitialState() {
    // Visibility depends on the mode alone and is decided here; whether a visible button can be
    // used depends on the list and the position, and is set by ShowFirstStrategy,
    // RestoreNavigation and the handlers.
    const bool view = mode_ == kView, bets = mode_ == kBets, yields = mode_ == kYields;
    for (QWidget* w : {static_cast<QWidget*>(weeksTitle_), static_cast<QWidget*>(weeksValue_),
                       static_cast<QWidget*>(winningTitle_), static_cast<QWidget*>(winningValue_)}) {
        w->setVisible(!bets && !yields);
    }
    yieldTitle_->setVisible(!bets);
    yieldValue_->setVisible(!bets);
    calcola_->setVisible(bets);
    progress_->setVisible(bets);
    info_->setVisible(bets);
    // Stays off until there are picked legs whose details can be shown; ShowPlay and
    // ShowComputationState switch it on.
    info_->setEnabled(false);
    salvaRendimenti_->setVisible(yields);
    for (QPushButton* b : {elimina_, modificaEvento_, modificaDescrizione_, sposta_}) b->setVisible(!bets && !yields);
    // The strategy statistics are reached from the view mode.
    statistiche_->setVisible(view);
}

void CDialogVisualizzazioneStrategie::Connect() {
    connect(previousStrategy_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnPreviousStrategy);
    connect(nextStrategy_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnNextStrategy);
    connect(previousRule_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnPreviousRule);
    connect(nextRule_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnNextRule);
    connect(previousPlay_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnPreviousPlay);
    connect(nextPlay_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnNextPlay);
    connect(info_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnDatiEvento);
    connect(calcola_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnCalcola);
    connect(salvaRendimenti_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnSalvaRendimenti);
    connect(elimina_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnEliminaStrategia);
    connect(modificaEvento_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnModificaEvento);
    connect(modificaDescrizione_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnModificaDescrizione);
    connect(sposta_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnSpostaStrategia);
    connect(statistiche_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::OnStatistiche);
    connect(ok_, &QPushButton::clicked, this, &CDialogVisualizzazioneStrategie::accept);

    // The same button starts and stops the job. OnCalcola tells the two uses apart by asking
    // whether the worker is running.
    worker_.SetStopButton(calcola_);
    // The second argument is ignored because the range of the bar is set on this side, by
    // OnCalcola and ShowComputationState. Making progress_ the context object ends the connection
    // together with the bar.
    connect(&worker_, &CWorker::progress, progress_, [this](int pos, int) { progress_->setValue(pos); });
    connect(&worker_, &CWorker::finished, this, &CDialogVisualizzazioneStrategie::OnComputationFinished);
}

// The view mode reads the yield file whose records it shows.
void CDialogVisualizzazioneStrategie::LoadYieldFile() {
    platform::FileDialogOptions o;
    o.title = "Quotix 5 - Caricamento File di Rendimento";
    o.filter = "File di Rendimento (*.REN)|*.REN||";
    o.defaultExt = "REN";
    o.fileName = "*.REN";
    o.mustExist = true;
    // This runs inside the constructor, so the file is asked for before the window appears.
    // Cancelling gives an empty optional and no warning, while a file that cannot be loaded gives
    // one; in both cases the window opens with dashes in the record fields.
    if (const std::optional<std::string> path = platform::fileDialogs().openFile(o)) {
        yieldFileLoaded_ = record_.LoadFile(*path);
        if (!yieldFileLoaded_) Warn(kYieldFileOpenErrorText);
    }
    if (!yieldFileLoaded_) {
        for (QLabel* v : {weeksValue_, winningValue_, yieldValue_}) v->setText(QStringLiteral("-"));
    }
}

void CDialogVisualizzazioneStrategie::ShowFirstStrategy() {
    const bool view = mode_ == kView;
    // Position 0 is set even when the list is empty. The Show methods test the range themselves
    // and then clear their fields, so no separate path is needed for an empty list.
    strategy_ = rule_ = play_ = 0;
    ShowStrategyTexts();
    ShowRule();
    ShowPlay();
    if (view && yieldFileLoaded_) ShowStrategyYields();
    // All positions are at their start, so the backward arrows are off and the forward ones need
    // at least two entries. The test on n comes first in each expression because g_strategies[0]
    // may be read only when the list is not empty. Moving a strategy also needs a second place to
    // move it to.
    const std::size_t n = g_strategies.size();
    previousStrategy_->setEnabled(false);
    nextStrategy_->setEnabled(n >= 2);
    sposta_->setEnabled(view && n >= 2);
    elimina_->setEnabled(n >= 1);
    modificaEvento_->setEnabled(n >= 1);
    modificaDescrizione_->setEnabled(n >= 1);
    statistiche_->setEnabled(n >= 1);
    previousRule_->setEnabled(false);
    previousPlay_->setEnabled(false);
    nextRule_->setEnabled(n >= 1 && g_strategies[0].rules.size() > 1);
    nextPlay_->setEnabled(n >= 1 && g_strategies[0].plays.size() > 1);
}

void CDialogVisualizzazioneStrategie::ShowStrategyTexts() {
    if (strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) {
        name_->clear();
        description_->clear();
        return;
    }
    const CStrategiaDesc& s = g_strategies[static_cast<std::size_t>(strategy_)];
    // The strategy's own texts are Latin-1 and are converted as such, whereas ShowRule reads the
    // texts of RuleTypeText and RuleLeaguesText as UTF-8. Exchanging the two conversions would
    // spoil accented letters.
    name_->setText(FromLatin1(s.name));
    description_->setPlainText(FromLatin1(s.description));
}

void CDialogVisualizzazioneStrategie::ShowRule() {
    // Evaluated from left to right, so the strategy is known to exist before its rules are
    // counted. With no valid rule only the texts are cleared; the visibility left by the last rule
    // stays.
    const bool have = strategy_ >= 0 && static_cast<std::size_t>(strategy_) < g_strategies.size() && rule_ >= 0 &&
                      static_cast<std::size_t>(rule_) < g_strategies[static_cast<std::size_t>(strategy_)].rules.size();
    if (!have) {
        for (QLabel* l : {letter_, type_, leagues_, position_, equity_, odds_, dcValue_, probValues_[0], probValues_[1],
                          probValues_[2]}) {
            l->clear();
        }
        return;
    }
    const RegolaEvento& r = g_strategies[static_cast<std::size_t>(strategy_)].rules[static_cast<std::size_t>(rule_)];
    letter_->setText(QString(QChar('A' + rule_)));
    type_->setText(QString::fromUtf8(RuleTypeText(r).c_str()));
    leagues_->setText(QString::fromUtf8(RuleLeaguesText(r).c_str()));
    position_->setText(QString::number(r.orderingPosition));
    equity_->setText(QString::fromStdString(EquityLimitText(r.minEquity) + " / " + EquityLimitText(r.maxEquity)));
    odds_->setText(QString::fromStdString(Fixed(r.minOdds, 2) + " / " + Fixed(r.maxOdds, 2)));
    // From prediction type 11 upwards the rule is limited by one double-chance probability, below
    // it by the limits of the three signs. Only the values in force are visible and the captions
    // of the others are dimmed, so the rows keep their places.
    const bool doubleChance = r.predictionType >= 11;
    const float mins[3] = {r.minProb1, r.minProbX, r.minProb2};
    const float maxs[3] = {r.maxProb1, r.maxProbX, r.maxProb2};
    for (int s = 0; s < 3; ++s) {
        probTitles_[s]->setEnabled(!doubleChance);
        probValues_[s]->setVisible(!doubleChance);
        // Probabilities are stored as fractions and shown as whole percentages: limits of 0.25 and
        // 0.5 read "25% / 50%".
        probValues_[s]->setText(QString::fromStdString(Fixed(mins[s] * 100.0f, 0) + "% / " + Fixed(maxs[s] * 100.0f, 0) + "%"));
    }
    dcTitle_->setEnabled(doubleChance);
    dcValue_->setVisible(doubleChance);
    dcValue_->setText(QString::fromStdString(Fixed(r.minDoubleChanceProb * 100.0f, 0) + "%"));
}

void CDialogVisualizzazioneStrategie::ShowPlay() {
    // Written before the range tests, so an empty list shows play 1 above an empty list of events.
    playNumber_->setText(QString::number(play_ + 1));
    playList_->clear();
    if (strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    const CStrategiaDesc& s = g_strategies[static_cast<std::size_t>(strategy_)];
    const StrategyPlayState& st = State(strategy_);
    // In this mode the yield comes from the computed state of the strategy and not from a yield
    // file. A result of -1 has no yield and shows dashes; otherwise the fraction is scaled to a
    // percentage, so 0.25 becomes 25.0.
    if (mode_ == kYields) {
        yieldValue_->setText(st.result == -1 ? QStringLiteral("- - -")
                                             : QString::fromStdString(SignedFixed(st.yield * 100.0f, 1) + "%"));
    }
    if (play_ < 0 || static_cast<std::size_t>(play_) >= s.plays.size()) return;
    // Legs are filled in only where a computation succeeded. A result of 0 or -1, or a mode
    // without computed plays, lists the rules by letter alone.
    const bool picked = (mode_ == kBets || mode_ == kYields) && st.result == 1;
    float total = 1.0f;
    bool anyLeg = false;
    // The entries of a play are rule indices, so a play {0, 2} reads legs 0 and 2. The size test
    // covers states that have fewer legs than the strategy has rules.
    for (std::int16_t r : s.plays[static_cast<std::size_t>(play_)]) {
        const auto ri = static_cast<std::size_t>(r);
        if (picked && r >= 0 && ri < st.legs.size()) {
            std::string line = LegLine(r, st.legs[ri]);
            if (mode_ == kYields) line += OutcomeSuffix(ri < st.outcomes.size() ? st.outcomes[ri] : kLegVoid);
            playList_->addItem(FromLatin1(line));
            // The odds of a play multiply: legs at 1.50 and 2.00 give a total of 3.00. Starting at
            // 1 keeps the first factor unchanged.
            total *= st.legs[ri].odds;
            anyLeg = true;
        } else {
            playList_->addItem(QStringLiteral("Evento %1").arg(QChar('A' + r)));
        }
    }
    // The total is appended after all events, which keeps list row i equal to entry i of the play.
    // OnDatiEvento relies on this when it turns the selected row back into a rule.
    if (anyLeg) {
        playList_->addItem(QString::fromStdString("Quota Totale:" + Fixed(total, 2)));
        if (mode_ == kBets) {
            info_->setVisible(true);
            info_->setEnabled(!worker_.Running());
        }
    }
}

void CDialogVisualizzazioneStrategie::ShowStrategyYields() {
    if (strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    // The record is searched by the strategy's number, not by its position, so moving or renaming
    // a strategy does not detach it from its weeks.
    const StrategyYieldSummary y = SummariseStrategy(record_, g_strategies[static_cast<std::size_t>(strategy_)].number);
    weeksValue_->setText(QString::fromStdString(y.AnalysedText()));
    winningValue_->setText(QString::fromStdString(y.ShareText()));
    yieldValue_->setText(QString::fromStdString(y.TotalText()));
}

void CDialogVisualizzazioneStrategie::ShowComputationState() {
    if (mode_ != kBets || strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    const int rules = static_cast<int>(g_strategies[static_cast<std::size_t>(strategy_)].rules.size());
    // One step more than there are rules, the same scale as in OnCalcola: three rules give 0 to 4.
    // The range is set before the value, since QProgressBar ignores a value outside its current
    // range.
    progress_->setRange(0, rules + 1);
    // Both 1 and -1 count as computed, so a strategy that cannot be realised also shows a full bar
    // and cannot be started again until its state is reset.
    const bool computed = State(strategy_).result != 0;
    progress_->setValue(computed ? rules + 1 : 0);
    calcola_->setEnabled(!computed);
    info_->setEnabled(computed);
}

void CDialogVisualizzazioneStrategie::RestoreNavigation() {
    const int n = static_cast<int>(g_strategies.size());
    // Derives every arrow from the current position, so it can be called after any change. With no
    // valid strategy both counts stay 0 and the forward arrows for rules and plays are off.
    nextStrategy_->setEnabled(strategy_ < n - 1);
    previousStrategy_->setEnabled(strategy_ > 0);
    int rules = 0, plays = 0;
    if (strategy_ >= 0 && strategy_ < n) {
        rules = static_cast<int>(g_strategies[static_cast<std::size_t>(strategy_)].rules.size());
        plays = static_cast<int>(g_strategies[static_cast<std::size_t>(strategy_)].plays.size());
    }
    nextRule_->setEnabled(rule_ < rules - 1);
    previousRule_->setEnabled(rule_ > 0);
    nextPlay_->setEnabled(play_ < plays - 1);
    previousPlay_->setEnabled(play_ > 0);
}

void CDialogVisualizzazioneStrategie::DisableNavigation() {
    // Keeps the shown strategy fixed while its job runs. OK is included here but not in
    // RestoreNavigation, so OnComputationFinished has to enable it separately.
    for (QPushButton* b : {nextStrategy_, previousStrategy_, nextRule_, previousRule_, nextPlay_, previousPlay_, ok_}) {
        b->setEnabled(false);
    }
}

void CDialogVisualizzazioneStrategie::StrategyChanged() {
    // Expects strategy_ to be set already. Rule and play go back to 0 before anything is drawn,
    // because the new strategy may have fewer of them than the old position.
    rule_ = play_ = 0;
    ShowStrategyTexts();
    RestoreNavigation();
    ShowRule();
    ShowPlay();
    if (mode_ == kView && yieldFileLoaded_) ShowStrategyYields();
    // Comes after ShowPlay because both set the info button, and in kBets mode the state of the
    // computation has the last word.
    ShowComputationState();
}

void CDialogVisualizzazioneStrategie::OnNextStrategy() {
    // The arrows are disabled during a job, and the test here keeps the position still for calls
    // that do not come through them.
    if (worker_.Running() || strategy_ + 1 >= static_cast<int>(g_strategies.size())) return;
    ++strategy_;
    StrategyChanged();
}

void CDialogVisualizzazioneStrategie::OnPreviousStrategy() {
    if (worker_.Running() || strategy_ <= 0) return;
    --strategy_;
    StrategyChanged();
}

void CDialogVisualizzazioneStrategie::OnNextRule() {
    // Also catches the empty list, where strategy_ is 0 and the size is 0, before the strategy is
    // read.
    if (worker_.Running() || strategy_ >= static_cast<int>(g_strategies.size())) return;
    const int rules = static_cast<int>(g_strategies[static_cast<std::size_t>(strategy_)].rules.size());
    if (rule_ + 1 >= rules) return;
    ++rule_;
    previousRule_->setEnabled(true);
    nextRule_->setEnabled(rule_ < rules - 1);
    ShowRule();
}

void CDialogVisualizzazioneStrategie::OnPreviousRule() {
    if (worker_.Running() || rule_ <= 0) return;
    --rule_;
    nextRule_->setEnabled(true);
    previousRule_->setEnabled(rule_ > 0);
    ShowRule();
}

void CDialogVisualizzazioneStrategie::OnNextPlay() {
    if (worker_.Running() || strategy_ >= static_cast<int>(g_strategies.size())) return;
    const int plays = static_cast<int>(g_strategies[static_cast<std::size_t>(strategy_)].plays.size());
    if (play_ + 1 >= plays) return;
    ++play_;
    previousPlay_->setEnabled(true);
    nextPlay_->setEnabled(play_ < plays - 1);
    ShowPlay();
    // ShowPlay enables the button only when the play has picked legs; here it is enabled for any
    // computed strategy, whichever play is shown.
    if (mode_ == kBets && State(strategy_).result != 0) {
        info_->setVisible(true);
        info_->setEnabled(true);
    }
}

void CDialogVisualizzazioneStrategie::OnPreviousPlay() {
    if (worker_.Running() || play_ <= 0) return;
    --play_;
    nextPlay_->setEnabled(true);
    previousPlay_->setEnabled(play_ > 0);
    ShowPlay();
    if (mode_ == kBets && State(strategy_).result != 0) {
        info_->setVisible(true);
        info_->setEnabled(true);
    }
}

void CDialogVisualizzazioneStrategie::OnEliminaStrategia() {
    if (mode_ != kView || strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    if (platform::messageBox(kDeleteQuestionText, platform::Icon::Exclamation, platform::Buttons::YesNo) !=
        platform::Answer::Yes) {
        return;
    }
    // Set only after the user's confirmation, so a refused deletion does not mark the data as
    // changed.
    g_dataModified = true;
    // With the last strategy gone there is nothing left to show, so both vectors are emptied and
    // the window closes after its message.
    if (g_strategies.size() == 1) {
        g_strategies.clear();
        states_.clear();
        Warn(kOnlyStrategyDeletedText);
        accept();
        return;
    }
    // Both vectors lose the same index. Erasing from one alone would give every later strategy the
    // result of its neighbour.
    g_strategies.erase(g_strategies.begin() + strategy_);
    states_.erase(states_.begin() + strategy_);
    // Shows the strategy before the deleted one: deleting index 2 shows index 1. After deleting
    // index 0 the new first strategy takes its place.
    strategy_ = std::max(0, strategy_ - 1);
    sposta_->setEnabled(g_strategies.size() >= 2);
    StrategyChanged();
}

void CDialogVisualizzazioneStrategie::OnModificaEvento() {
    if (mode_ != kView || strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    // The dialog gets a pointer into the vector, so g_strategies must not grow, shrink or be
    // reordered by other code while it is open.
    CDialogSceltaEventi dialog(&g_strategies[static_cast<std::size_t>(strategy_)], rule_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The strategy has a new number: the yield file knows nothing of it.
    ShowRule();
    if (yieldFileLoaded_) ShowStrategyYields();
}

void CDialogVisualizzazioneStrategie::OnModificaDescrizione() {
    if (mode_ != kView || strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    CDialogNomeDescrizioneStrategia dialog(&g_strategies[static_cast<std::size_t>(strategy_)],
                                           CDialogNomeDescrizioneStrategia::kNameDescription, strategy_, this);
    // Only the name and description can differ afterwards; the rule, the play and the strategy's
    // record stay as they are on screen.
    if (dialog.exec() == QDialog::Accepted) ShowStrategyTexts();
}

void CDialogVisualizzazioneStrategie::OnSpostaStrategia() {
    if (mode_ != kView || strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    const int from = strategy_;
    CDialogNomeDescrizioneStrategia dialog(&g_strategies[static_cast<std::size_t>(from)],
                                           CDialogNomeDescrizioneStrategia::kMove, from, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The clamp keeps the target within the list, since it is used below as an iterator offset and
    // then as the shown position.
    const int to = std::clamp(static_cast<int>(dialog.TargetIndex()), 0, static_cast<int>(g_strategies.size()) - 1);
    // The play state follows its strategy to the new place.
    if (static_cast<std::size_t>(std::max(from, to)) < states_.size()) {
        if (to < from) {
            std::rotate(states_.begin() + to, states_.begin() + from, states_.begin() + from + 1);
        } else if (to > from) {
            std::rotate(states_.begin() + from, states_.begin() + from + 1, states_.begin() + to + 1);
        }
    }
    // The window stays on the strategy that was moved, so its texts, rule and play remain right
    // and only the strategy arrows are set again.
    strategy_ = to;
    nextStrategy_->setEnabled(strategy_ < static_cast<int>(g_strategies.size()) - 1);
    previousStrategy_->setEnabled(strategy_ > 0);
}

void CDialogVisualizzazioneStrategie::OnStatistiche() {
    if (strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size() || worker_.Running()) return;
    // The weeks are computed directly, without messages; the rule and play shown come back.
    const int rule = rule_, play = play_;
    // quiet_ is read by ComputeShownStrategy, which the callback below calls for the weeks, so it
    // has to stay set until RunStrategyStatistics returns.
    quiet_ = true;
    rule_ = play_ = 0;
    RunStrategyStatistics(this, strategy_, work_,
                          [this](const CStrategiaDesc& strategy, ScommessaMgr& week,
                                 std::vector<PronosticoScommessa>& legs) {
                              return ComputeShownStrategy(strategy, week, legs);
                          });
    rule_ = rule;
    play_ = play;
    quiet_ = false;
    // ComputeShownStrategy writes into the shown strategy's state, so the play is drawn again from
    // what is there now.
    ShowPlay();
}

int CDialogVisualizzazioneStrategie::ComputeShownStrategy(const CStrategiaDesc& strategy, ScommessaMgr& week,
                                                          std::vector<PronosticoScommessa>& legs) {
    StrategyPlayState scratch;
    // Works directly in the strategy's stored state when there is one, and otherwise in a local
    // one that is dropped on return. The local object is declared outside the expression so that
    // the reference stays valid to the end.
    StrategyPlayState& st = strategy_ >= 0 && static_cast<std::size_t>(strategy_) < states_.size()
                                ? states_[static_cast<std::size_t>(strategy_)]
                                : scratch;
    // The empty control carries no stop or progress callbacks: this call runs to its end in the
    // calling thread, unlike the job started by OnCalcola.
    const int r = ComputeStrategyBets(strategy, strategy_, week, kSelectEvents, st, StrategyBetsControl{}, quiet_,
                                      platform::prompt());
    // The caller's legs are replaced only on success; for any other result they keep their
    // contents and the return value has to be checked.
    if (r == 1) legs = st.legs;
    return r;
}

void CDialogVisualizzazioneStrategie::OnDatiEvento() {
    if (mode_ != kBets || worker_.Running()) return;
    const int row = SelectedRow(playList_);
    const QString line = row >= 0 ? playList_->item(row)->text() : QString();
    // Rejects no selection, the total row and events without a picked leg, all with the same
    // message.
    if (row < 0 || !line.contains(QStringLiteral("Ev."))) {
        Warn(kPickEventText);
        return;
    }
    if (strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    const CStrategiaDesc& s = g_strategies[static_cast<std::size_t>(strategy_)];
    const StrategyPlayState& st = State(strategy_);
    if (play_ < 0 || static_cast<std::size_t>(play_) >= s.plays.size()) return;
    const auto& events = s.plays[static_cast<std::size_t>(play_)];
    if (static_cast<std::size_t>(row) >= events.size()) return;
    // The row is a place in the play, not a rule: for a play {0, 2}, row 1 leads to rule 2 and so
    // to leg 2. A negative entry becomes a very large unsigned number and is stopped by the size
    // test that follows.
    const auto rule = static_cast<std::size_t>(events[static_cast<std::size_t>(row)]);
    if (rule >= st.legs.size()) return;
    CDialogDatiEvento details(st.legs[rule], CDialogDatiEvento::kBettingCaption, this);
    details.exec();
}

void CDialogVisualizzazioneStrategie::OnSalvaRendimenti() {
    if (mode_ != kYields) return;
    CDialogFileRendimenti chooser(this);
    if (chooser.exec() != QDialog::Accepted) return;
    std::vector<StrategyWeekYield> list;
    list.reserve(g_strategies.size());
    for (std::size_t k = 0; k < g_strategies.size(); ++k) {
        // One entry is written per strategy, with a default state where none exists. The
        // conditional produces a temporary copy, and binding it to the const reference keeps it
        // alive for this pass of the loop.
        const StrategyPlayState& st = k < states_.size() ? states_[k] : StrategyPlayState{};
        list.push_back({g_strategies[k].number, st.result, st.won, st.yield});
    }
    const YieldSaveResult saved = SaveYieldWeek(chooser.Path(), chooser.SaveMode(), list, work_);
    if (saved.ok) Inform(saved.message);
    else Warn(saved.message);
    // A week is saved once per window.
    if (saved.ok) salvaRendimenti_->setEnabled(false);
}

int CDialogVisualizzazioneStrategie::LoadOddsFile(std::FILE* stream) {
    // Reads into the window's own work_ and leaves g_scommessaMgr alone. RecoverResults and
    // ComputeYields use the same work_, so the week has to be loaded before they are called.
    if (work_.ReadOddsFile(stream) != 0) return -1;
    // Every event starts with an unknown result, whatever was read for it. The smaller of the two
    // limits keeps the loop inside the array even if the count is above kMaxEvents.
    for (std::int32_t i = 0; i < std::min(work_.eventCount, kMaxEvents); ++i) {
        work_.events[static_cast<std::size_t>(i)].result = '?';
    }
    return 0;
}

int CDialogVisualizzazioneStrategie::RecoverResults() {
    CDialogAvanzamento progress(this);
    // The leading :: selects the free function; without it the name would mean this method. The
    // progress window lives until the return.
    return ::RecoverResults(work_, g_matchLists, g_leagueConfigs, platform::prompt(), &progress);
}

int CDialogVisualizzazioneStrategie::ComputeYields() {
    {
        // The inner block destroys the progress window before the results are drawn. The states
        // filled in here are what ShowPlay then shows and OnSalvaRendimenti saves.
        CDialogAvanzamento progress(this);
        ::ComputeYields(g_strategies, work_, kSelectEvents, states_, platform::prompt(), &progress);
    }
    rule_ = play_ = 0;
    ShowRule();
    ShowPlay();
    return 0;
}

int CDialogVisualizzazioneStrategie::ReloadEvents() {
    // The computation works on the data it started with: stop it before they change.
    if (worker_.Running()) worker_.StopAndJoin();
    // Returns -1 and leaves the old data in place when no events are left. This method does not
    // close the window itself, so the caller has to act on the return value.
    if (g_scommessaMgr.eventCount <= 0) {
        Warn(kNoEventsText);
        return -1;
    }
    work_ = g_scommessaMgr;
    // Results from the former events no longer apply. The old legs may stay in the vectors,
    // because ShowPlay ignores them unless the result is 1.
    for (StrategyPlayState& st : states_) {
        st.result = 0;
        st.yield = 0;
        st.won = 0;
    }
    calcola_->setVisible(true);
    progress_->setVisible(true);
    progress_->setValue(0);
    calcola_->setEnabled(true);
    info_->setVisible(true);
    info_->setEnabled(false);
    ShowRule();
    ShowPlay();
    // Last, so that the bar's range fits the number of rules of the strategy shown.
    ShowComputationState();
    return 0;
}

void CDialogVisualizzazioneStrategie::OnCalcola() {
    if (mode_ != kBets) return;
    if (worker_.Running()) {
        if (platform::messageBox(kStopQuestionText, platform::Icon::Exclamation, platform::Buttons::YesNo) !=
            platform::Answer::Yes) {
            return;
        }
        // No second stop can be asked for while this one is carried out. OnComputationFinished
        // enables the button again and restores the navigation, so nothing else is done here.
        calcola_->setEnabled(false);
        worker_.StopAndJoin();
        return;
    }
    if (strategy_ < 0 || static_cast<std::size_t>(strategy_) >= g_strategies.size()) return;
    DisableNavigation();
    info_->setEnabled(false);
    // Each run starts from the current events and not from the week left by an earlier run. The
    // job then gets a second copy, so nothing it does reaches the window before the finished slot
    // takes it over.
    work_ = g_scommessaMgr;
    auto job = std::make_shared<Computation>();
    job->index = strategy_;
    job->strategy = g_strategies[static_cast<std::size_t>(strategy_)];
    job->work = work_;
    job->state = State(strategy_);
    // The job is shared by the window and the lambda, so the data stay alive for whichever of them
    // needs them longer.
    computation_ = job;
    const int rules = static_cast<int>(job->strategy.rules.size());
    // The bar has one step more than there are rules and starts at 1, so the start is visible.
    // Rule index i reports i + 2: with three rules the values are 2, 3 and 4, and the bar is full
    // when the last rule begins.
    progress_->setRange(0, rules + 1);
    progress_->setValue(1);
    // The lambda captures the job and the rule count but not this. The computation must not touch
    // widgets, strategy_ or states_, since it runs beside the window; it reports only through w.
    worker_.Start([job, rules](CWorker& w) {
        StrategyBetsControl control;
        control.stopRequested = [&w] { return w.StopRequested(); };
        control.ruleStarted = [&w, rules](int rule) { w.ReportProgress(rule + 2, rules + 1); };
        job->outcome = ComputeStrategyBets(job->strategy, job->index, job->work, kSelectEvents, job->state, control,
                                           false, platform::prompt());
    });
}

void CDialogVisualizzazioneStrategie::OnComputationFinished(bool stopped) {
    // Moving leaves computation_ empty, so the window no longer holds a job and a further call
    // would find none and take the early exit.
    const std::shared_ptr<Computation> job = std::move(computation_);
    ok_->setEnabled(true);
    calcola_->setText(QString::fromUtf8(kCalcolaAfterText));
    // A stop asked for (also one that came while the computation was ending, or while its
    // question was open) leaves the strategy not computed; so does an escaped exception, a
    // fault of the program.
    if (!job || stopped || worker_.Failure() || job->outcome == 0) {
        // states_ and work_ have not been touched at this point, so the earlier contents remain
        // and the user can start again.
        RestoreNavigation();
        calcola_->setEnabled(true);
        return;
    }
    // The job has ended, so its data can be moved instead of copied. The index is tested before
    // the state is stored, because the vector may have changed size since the start.
    work_ = std::move(job->work);
    if (job->index >= 0 && static_cast<std::size_t>(job->index) < states_.size()) {
        states_[static_cast<std::size_t>(job->index)] = std::move(job->state);
    }
    calcola_->setEnabled(false);
    // The play is redrawn only when legs were picked. For -1 the stored state and the disabled
    // calcola_ button record that the strategy was tried, and only the arrows come back.
    if (job->outcome == 1 && job->index == strategy_) {
        rule_ = play_ = 0;
        RestoreNavigation();
        info_->setEnabled(true);
        ShowRule();
        ShowPlay();
    } else {
        RestoreNavigation();
    }
}

void CDialogVisualizzazioneStrategie::Close() {
    if (mode_ == kBets) {
        // The window cannot go while its computation runs: stop it and wait for it first.
        worker_.StopAndJoin();
        // The qualified name calls the base version directly. A plain reject() would run the
        // override below, which calls Close again without end.
        CDialogNonModale::reject();
        close();
    }
}

void CDialogVisualizzazioneStrategie::accept() {
    // In this mode OK ends the window in the same way as Cancel, through Close, so a running
    // computation is always stopped first. The other modes return Accepted to the command that
    // executed them.
    if (mode_ == kBets) {
        Close();
        return;
    }
    CDialogNonModale::accept();
}

void CDialogVisualizzazioneStrategie::reject() {
    // Qt sends the Esc key and the window's close button here, so these ways out also wait for the
    // worker.
    if (mode_ == kBets) {
        Close();
        return;
    }
    CDialogNonModale::reject();
}

void CDialogVisualizzazioneStrategie::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && mode_ != kExport) {
        // Indexed by the mode, so the order has to follow the mode values. kExport has no entry
        // and is excluded by the test above.
        const unsigned ids[3] = {kViewHelpId, kBetsHelpId, kYieldsHelpId};
        platform::help().show(ids[mode_]);
        return;
    }
    // All other keys go on to the base class; without this call the dialog would no longer react
    // to Enter and Esc.
    CDialogNonModale::keyPressEvent(event);
}
