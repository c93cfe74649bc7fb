/*
 * Defines the event rules of a strategy, either by adding new ones in turn or by changing a single
 * existing one. Build creates the controls, fills them for the mode, and only then connects the
 * signals. RuleFromControls turns the controls into a rule, which is appended on insertion when
 * creating, or replaces the rule at ruleIndex_ on confirmation when editing. The limits are whole
 * hundredths in the spin boxes and fractions in the rule, and one shared order of limits ties the
 * control table, the spin boxes and the rule's fields together.
 */
#include "ui/strategies/CDialogSceltaEventi.h"

#include "betting/TipoPronostico.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "platform/Services.h"
#include "strategies/CStrategiaDesc.h"
#include "strategies/StrategyText.h"
#include "ui/common/CComboSpunta.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/strategies/WizardLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr const char* kNoTypeText = "ATTENZIONE !\n\nNon è stato selezionato un tipo di pronostico";

QString PlainFormat(int v) { return QString::number(v); }
QString PercentFormat(int v) { return QString::number(v) + QLatin1Char('%'); }
// The spin box holds hundredths, so 150 is passed on as 1.5.
QString EquityFormat(int v) {
    return QString::fromStdString(strategytext::EquityLimitText(static_cast<float>(v) / 100.0f));
}
// Odds are held in hundredths as well: 185 stands for 1.85.
QString OddsFormat(int v) { return QString::fromStdString(strategytext::Fixed(v / 100.0, 2)); }

// Each pair is a holding time in milliseconds and the step from then on. StepAfter keeps the last
// entry that matches, so the times must rise.
const std::vector<CSpinRegola::Acceleration> kUnitSteps = {{0, 1}, {2000, 5}};
// Odds move by 0.05 at first, by 0.10 after two seconds and by 0.50 after four.
const std::vector<CSpinRegola::Acceleration> kOddsSteps = {{0, 5}, {2000, 10}, {4000, 50}};

// Describes one limit's spin box. The range and the default are in the control's whole units, and
// createDefault is applied only when new rules are being created.
struct LimitControl {
    const char* name;
    int minimum, maximum, createDefault;
    bool odds;
    QString (*format)(int);
    const char* tip;
};

// The rows are addressed by the limit indices such as kMinProb1 and must stay in the same order as
// LimitFields. A row moved here alone would show and store one limit as another. The odds range
// 100 to 995 means 1.00 to 9.95.
const LimitControl kLimits[CDialogSceltaEventi::kLimitCount] = {
    {"spinMinProb1", 0, 100, 50, false, PercentFormat,
     "Imposta la probabilita' minima del segno 1 degli eventi da considerare nella ricerca"},
    {"spinMinProbX", 0, 100, 0, false, PercentFormat,
     "Imposta la probabilita' minima del segno X degli eventi da considerare nella ricerca"},
    {"spinMinProb2", 0, 100, 0, false, PercentFormat,
     "Imposta la probabilita' minima del segno 2 degli eventi da considerare nella ricerca"},
    {"spinMaxProb1", 0, 100, 100, false, PercentFormat,
     "Imposta la probabilita' massima del segno 1 degli eventi da considerare nella ricerca"},
    {"spinMaxProbX", 0, 100, 30, false, PercentFormat,
     "Imposta la probabilita' massima del segno X degli eventi da considerare nella ricerca"},
    {"spinMaxProb2", 0, 100, 30, false, PercentFormat,
     "Imposta la probabilita' massima del segno 2 degli eventi da considerare nella ricerca"},
    {"spinMinEquita", 0, 200, 100, false, EquityFormat,
     "Imposta l'equita' minima degli eventi da considerare nella ricerca"},
    {"spinMaxEquita", 0, 200, 200, false, EquityFormat,
     "Imposta l'equita' massima degli eventi da considerare nella ricerca"},
    {"spinMinQuota", 100, 995, 100, true, OddsFormat,
     "Imposta la quota minima degli eventi da considerare nella ricerca"},
    {"spinMaxQuota", 100, 995, 300, true, OddsFormat,
     "Imposta la quota massima degli eventi da considerare nella ricerca"},
    {"spinMinDoppia", 0, 100, 85, false, PercentFormat,
     "Imposta la probabilita' minima delle Double Chance da considerare nella ricerca"},
};

// The rule's limits in the order of the spin controls.
std::array<float*, CDialogSceltaEventi::kLimitCount> LimitFields(RegolaEvento& r) {
    // The pointers lead into the rule passed in, so they are valid only as long as that rule
    // exists. They serve both for reading a rule into the controls and for writing it back.
    return {&r.minProb1, &r.minProbX, &r.minProb2, &r.maxProb1, &r.maxProbX, &r.maxProb2,
            &r.minEquity, &r.maxEquity, &r.minOdds, &r.maxOdds, &r.minDoubleChanceProb};
}

}  // namespace

CSpinRegola::CSpinRegola(int minimum, int maximum, std::vector<Acceleration> steps,
                         std::function<QString(int)> format, QWidget* parent)
    : QSpinBox(parent), steps_(std::move(steps)), format_(std::move(format)) {
    setRange(minimum, maximum);
    // The base step stays at 1 so that stepBy alone decides how many units a click moves.
    setSingleStep(1);
    setAlignment(Qt::AlignRight);
    // Typing is switched off: the user changes the value by stepping, and the formatted text is
    // for display.
    lineEdit()->setReadOnly(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("+100%")) + 48);
}

// Goes through the whole table and lets later matches replace earlier ones. With kOddsSteps, 2500
// ms gives 10 and 4500 ms gives 50. An empty table gives 1.
int CSpinRegola::StepAfter(std::int64_t heldMs) const {
    int step = steps_.empty() ? 1 : steps_.front().step;
    for (const Acceleration& a : steps_)
        if (heldMs >= a.afterMs) step = a.step;
    return step;
}

// Multiplies the requested steps by the current acceleration and keeps their sign, so one step
// down after 2500 ms on an odds control is -10. Without a press in progress, as with the mouse
// wheel, the holding time is 0 and the first step applies. The base class keeps the result within
// the range.
void CSpinRegola::stepBy(int steps) {
    const std::int64_t held = pressStart_ < 0 ? 0 : platform::appClock().nowMs() - pressStart_;
    QSpinBox::stepBy(steps * StepAfter(held));
}

QString CSpinRegola::textFromValue(int value) const { return format_ ? format_(value) : QString::number(value); }

void CSpinRegola::mousePressEvent(QMouseEvent* event) {
    // The start is noted before the base handler runs, because that handler may already step and
    // call stepBy.
    pressStart_ = platform::appClock().nowMs();
    QSpinBox::mousePressEvent(event);
}

void CSpinRegola::mouseReleaseEvent(QMouseEvent* event) {
    // -1 marks that nothing is held, so the next step starts slow again.
    pressStart_ = -1;
    QSpinBox::mouseReleaseEvent(event);
}

void CSpinRegola::keyPressEvent(QKeyEvent* event) {
    // A held key arrives as repeated press events. Only the first one sets the start; otherwise
    // the holding time would never grow and the step would not speed up.
    if (!event->isAutoRepeat()) pressStart_ = platform::appClock().nowMs();
    QSpinBox::keyPressEvent(event);
}

void CSpinRegola::keyReleaseEvent(QKeyEvent* event) {
    // Some platforms also send a release for each repeat; only the real release ends the holding
    // time.
    if (!event->isAutoRepeat()) pressStart_ = -1;
    QSpinBox::keyReleaseEvent(event);
}

// Mode 1 creates rules one after another. ruleIndex_ plays no part here, as the next rule's place
// comes from the rule count.
CDialogSceltaEventi::CDialogSceltaEventi(CStrategiaDesc* strategy, QWidget* parent)
    : QDialog(parent), mode_(1), ruleIndex_(0), strategy_(strategy) {
    Build();
}

// Mode 0 edits the one rule at ruleIndex_. An index outside the strategy's rules is accepted here,
// but it leaves the confirm button disabled.
CDialogSceltaEventi::CDialogSceltaEventi(CStrategiaDesc* strategy, int ruleIndex, QWidget* parent)
    : QDialog(parent), mode_(0), ruleIndex_(ruleIndex), strategy_(strategy) {
    Build();
}

CDialogSceltaEventi::~CDialogSceltaEventi() = default;

// InitialState runs before Connect, so filling the controls triggers none of this class's
// handlers. That is why the letter and the enabled state of the criteria are brought up to date by
// hand at the end.
void CDialogSceltaEventi::Build() {
    setObjectName(QStringLiteral("CDialogSceltaEventi"));
    setWindowTitle(QString::fromUtf8(kStrategyWizardTitle));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    ShowLetter();
    UpdateCriteriaControls();
}

void CDialogSceltaEventi::CreateControls() {
    title_ = WizardHeading(QStringLiteral("PASSO 1. : SCELTA DEGLI EVENTI"), this);
    title_->setObjectName(QStringLiteral("labelTitolo"));
    CreateRuleControls();
    CreateButtons();
}

// The rule being defined: leagues, prediction type, ordering position and the limits.
void CDialogSceltaEventi::CreateRuleControls() {
    box_ = new QGroupBox(this);
    letter_ = BoldLabel(QString(), box_);
    letter_->setObjectName(QStringLiteral("labelEvento"));
    leagues_ = new CComboSpunta(box_);
    leagues_->setObjectName(QStringLiteral("comboCampionati"));
    leagues_->FillLeagues(false);
    type_ = new QComboBox(box_);
    type_->setObjectName(QStringLiteral("comboTipo"));
    // The list index is stored as the rule's prediction type, so the entries must keep the order
    // of g_predictionTypeTexts.
    for (const char* t : g_predictionTypeTexts) type_->addItem(QString::fromUtf8(t));
    position_ = new CSpinRegola(1, 100, kUnitSteps, PlainFormat, box_);
    position_->setObjectName(QStringLiteral("spinPosizione"));
    for (int k = 0; k < kLimitCount; ++k) {
        const LimitControl& s = kLimits[k];
        auto* spin = new CSpinRegola(s.minimum, s.maximum, s.odds ? kOddsSteps : kUnitSteps, s.format, box_);
        spin->setObjectName(QLatin1String(s.name));
        limits_[static_cast<std::size_t>(k)] = spin;
    }
    const char* signTitles[3] = {"PROBABILITA' DEL SEGNO '1' :", "PROBABILITA' DEL SEGNO 'X' :",
                                 "PROBABILITA' DEL SEGNO '2' :"};
    for (int s = 0; s < 3; ++s) probTitles_[static_cast<std::size_t>(s)] = new QLabel(QString::fromUtf8(signTitles[s]), box_);
    doubleChanceTitle_ = new QLabel(QStringLiteral("PROBABILITA' MINIMA DELLA DOUBLE CHANCE :"), box_);
    computedTitle_ = new QLabel(QStringLiteral("DOPPIE CALCOLATE :"), box_);
    computed_ = new QCheckBox(box_);
    computed_->setObjectName(QStringLiteral("checkDoppieCalcolate"));
}

void CDialogSceltaEventi::CreateButtons() {
    insert_ = new QPushButton(QStringLiteral("&Inserisci l'Evento"), this);
    insert_->setObjectName(QStringLiteral("buttonInserisci"));
    insert_->setDefault(true);
    removeLast_ = Button("&Togli l'ultimo Evento", "buttonTogliUltimo", this);
    proceed_ = Button("&Prosegui >>", "buttonProsegui", this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogSceltaEventi::LayOut() {
    LayOutRule();
    auto* all = new QVBoxLayout(this);
    all->addWidget(title_);
    all->addWidget(box_, 1);
    all->addLayout(WizardButtonRow(insert_, removeLast_, proceed_, cancel_));
}

// One row a setting: its caption, then its control or its minimum and maximum.
void CDialogSceltaEventi::LayOutRule() {
    auto* grid = new QGridLayout(box_);
    grid->setHorizontalSpacing(12);
    int row = 0;
    // Adds one row and moves on to the next. A span of 2 lets a wide control cover both the
    // minimum and maximum columns, and a null second widget leaves the last column alone.
    auto addRow = [&](QLabel* title, QWidget* first, QWidget* second, int firstSpan) {
        grid->addWidget(title, row, 0);
        grid->addWidget(first, row, 1, 1, firstSpan);
        if (second) grid->addWidget(second, row, 2);
        ++row;
    };
    addRow(BoldLabel(QStringLiteral("EVENTO :"), box_), letter_, nullptr, 1);
    addRow(new QLabel(QStringLiteral("CAMPIONATI INCLUSI :"), box_), leagues_, nullptr, 2);
    addRow(new QLabel(QStringLiteral("TIPO DI PRONOSTICO :"), box_), type_, nullptr, 2);
    addRow(new QLabel(QStringLiteral("POSIZIONE NELL'ORDINAMENTO :"), box_), position_, nullptr, 1);
    grid->addWidget(BoldLabel(QStringLiteral("MINIMO"), box_), row, 1, Qt::AlignCenter);
    // Both headings share one row, so the row number advances only with the second.
    grid->addWidget(BoldLabel(QStringLiteral("MASSIMO"), box_), row++, 2, Qt::AlignCenter);
    for (int s = 0; s < 3; ++s) {
        // Adding s to kMinProb1 and kMaxProb1 relies on the limits of signs 1, X and 2 having
        // consecutive indices in that order.
        addRow(probTitles_[static_cast<std::size_t>(s)], limits_[static_cast<std::size_t>(kMinProb1 + s)],
               limits_[static_cast<std::size_t>(kMaxProb1 + s)], 1);
    }
    addRow(new QLabel(QStringLiteral("EQUITA' DELL'EVENTO :"), box_), limits_[kMinEquity], limits_[kMaxEquity], 1);
    addRow(new QLabel(QStringLiteral("QUOTA DELL'EVENTO :"), box_), limits_[kMinOdds], limits_[kMaxOdds], 1);
    addRow(doubleChanceTitle_, limits_[kMinDoubleChance], nullptr, 1);
    addRow(computedTitle_, computed_, nullptr, 1);
    // Spare width goes to the captions, so the controls stay together on the right.
    grid->setColumnStretch(0, 1);
}

void CDialogSceltaEventi::TooltipsAndTabOrder() {
    tooltip_ = new CFumettoCtrl(this);
    AddControlToolTip(position_, tooltip_, QStringLiteral("Seleziona la posizione dell'evento nell'ordinamento"));
    AddControlToolTip(type_, tooltip_, QStringLiteral("Imposta il tipo di pronostico"));
    for (int k = 0; k < kLimitCount; ++k)
        AddControlToolTip(limits_[static_cast<std::size_t>(k)], tooltip_, QString::fromUtf8(kLimits[k].tip));
    AddControlToolTip(computed_, tooltip_,
                      QStringLiteral("Usa le quote dei risultati finali al posto delle Double Change non quotate o "
                                     "meno convenienti"));
    AddControlToolTip(proceed_, tooltip_, QStringLiteral("Termina l'inserimento degli eventi"));
    AddControlToolTip(insert_, tooltip_,
                      QStringLiteral("Inserisci l'evento definito e continua con la definizione dell'evento "
                                     "successivo"));
    // Tab goes along the rows: each minimum, then its maximum.
    SetTabChain({leagues_, type_, position_, limits_[kMinProb1], limits_[kMaxProb1], limits_[kMinProbX],
                 limits_[kMaxProbX], limits_[kMinProb2], limits_[kMaxProb2], limits_[kMinEquity], limits_[kMaxEquity],
                 limits_[kMinOdds], limits_[kMaxOdds], limits_[kMinDoubleChance], computed_});
}

// Creation starts from the table's defaults with the leagues checked. Editing hides the insert and
// remove buttons and makes the proceed button the one that stores the change.
void CDialogSceltaEventi::InitialState() {
    if (IsCreateMode()) {
        type_->setCurrentIndex(0);
        position_->setValue(1);
        for (int k = 0; k < kLimitCount; ++k) limits_[static_cast<std::size_t>(k)]->setValue(kLimits[k].createDefault);
        leagues_->SetAllChecks(1);
        // Both buttons wait for OnInserisciEvento, which enables them once a rule has been added.
        removeLast_->setEnabled(false);
        proceed_->setEnabled(false);
        return;
    }
    title_->setText(QStringLiteral("MODIFICA EVENTO"));
    insert_->setVisible(false);
    insert_->setEnabled(false);
    removeLast_->setVisible(false);
    removeLast_->setEnabled(false);
    proceed_->setText(QStringLiteral("&Modifica"));
    proceed_->setDefault(true);
    // With an index that matches no rule, the controls are not filled and nothing can be
    // confirmed.
    const bool valid = ruleIndex_ >= 0 && ruleIndex_ < strategy_->RuleCount();
    proceed_->setEnabled(valid);
    if (valid) ShowEditedRule(strategy_->rules[static_cast<std::size_t>(ruleIndex_)]);
}

// Edit mode: the controls take the values of the rule being edited.
void CDialogSceltaEventi::ShowEditedRule(RegolaEvento r) {
    for (int l = 0; l < kLeagueCount; ++l)
        leagues_->SetCheck(l, r.includedLeagues[static_cast<std::size_t>(l)] == 1 ? 1 : 0);
    // An unknown type leaves the list without a selection, and OnProsegui then refuses to store
    // until the user picks one.
    type_->setCurrentIndex(IsValidPredictionType(r.predictionType) ? r.predictionType : -1);
    position_->setValue(r.orderingPosition);
    const auto fields = LimitFields(r);
    for (int k = 0; k < kLimitCount; ++k) {
        const float scaled = *fields[static_cast<std::size_t>(k)] * 100.0f;
        // The product is rounded rather than cut, because 0.85 has no exact float form and its
        // product with 100 could fall just below 85. setValue limits the result to the control's
        // range, so stored odds of 10.50 appear as 995, that is 9.95.
        limits_[static_cast<std::size_t>(k)]->setValue(static_cast<int>(std::nearbyint(scaled)));
    }
    computed_->setChecked(r.computedDoubleChances == 1);
    // The signal is not connected yet, so the confirm button has to be set by a direct call: a
    // rule without leagues starts with it disabled.
    OnLeaguesChange();
}

void CDialogSceltaEventi::Connect() {
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { OnPredictionTypeChange(); });
    connect(leagues_, &CComboSpunta::checksChanged, this, &CDialogSceltaEventi::OnLeaguesChange);
    connect(insert_, &QPushButton::clicked, this, &CDialogSceltaEventi::OnInserisciEvento);
    connect(removeLast_, &QPushButton::clicked, this, &CDialogSceltaEventi::OnTogliUltimoEvento);
    connect(proceed_, &QPushButton::clicked, this, &CDialogSceltaEventi::OnProsegui);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// When creating, the letter is that of the rule about to be added: with two rules stored it is
// 'C'. When editing, index 0 shows 'A'.
void CDialogSceltaEventi::ShowLetter() {
    const int rule = IsCreateMode() ? strategy_->RuleCount() : ruleIndex_;
    letter_->setText(QChar(static_cast<char16_t>('A' + rule)));
}

// Enables the criteria that fit the chosen type. Equity and odds apply to both kinds and are left
// alone. Without a selection it warns and changes nothing.
void CDialogSceltaEventi::UpdateCriteriaControls() {
    const int type = type_->currentIndex();
    if (type < 0) {
        Warn(kNoTypeText);
        return;
    }
    // Types 0 to 10 are limited by the probabilities of the three signs, the later ones by the
    // double chance probability. Disabled controls keep their values, and RuleFromControls still
    // stores them.
    const bool signs = type <= 10;
    for (int s = 0; s < 3; ++s) {
        probTitles_[static_cast<std::size_t>(s)]->setEnabled(signs);
        limits_[static_cast<std::size_t>(kMinProb1 + s)]->setEnabled(signs);
        limits_[static_cast<std::size_t>(kMaxProb1 + s)]->setEnabled(signs);
    }
    doubleChanceTitle_->setEnabled(!signs);
    limits_[kMinDoubleChance]->setEnabled(!signs);
    computedTitle_->setEnabled(!signs);
    computed_->setEnabled(!signs);
}

void CDialogSceltaEventi::OnPredictionTypeChange() { UpdateCriteriaControls(); }

// Allows storing only while at least one league is checked.
void CDialogSceltaEventi::OnLeaguesChange() {
    bool any = false;
    for (int l = 0; l < kLeagueCount; ++l) any = any || leagues_->GetCheck(l) == 1;
    // The button that stores a rule differs by mode: insert when creating, proceed when editing.
    QPushButton* store = IsCreateMode() ? insert_ : proceed_;
    // Without this, checking a league would enable the confirm button for an index that has no
    // rule.
    if (!IsCreateMode() && (ruleIndex_ < 0 || ruleIndex_ >= strategy_->RuleCount())) any = false;
    store->setEnabled(any);
}

// Builds a rule from the controls and leaves the strategy untouched. Callers must make sure a type
// is selected first, since an empty selection would be stored as -1.
RegolaEvento CDialogSceltaEventi::RuleFromControls() const {
    RegolaEvento r;
    r.predictionType = static_cast<std::int16_t>(type_->currentIndex());
    r.orderingPosition = static_cast<std::int16_t>(position_->value());
    // These pointers lead into the local r, so the loop below fills the rule itself: a control at
    // 85 sets its limit to 0.85.
    const auto fields = LimitFields(r);
    for (int k = 0; k < kLimitCount; ++k)
        *fields[static_cast<std::size_t>(k)] =
            static_cast<float>(limits_[static_cast<std::size_t>(k)]->value()) / 100.0f;
    r.computedDoubleChances = computed_->isChecked() ? 1 : 0;
    for (int l = 0; l < kLeagueCount; ++l)
        r.includedLeagues[static_cast<std::size_t>(l)] = leagues_->GetCheck(l) == 1 ? 1 : 0;
    return r;
}

// Appends the rule to the strategy at once, without waiting for the window to close. The controls
// keep their values, so the next rule starts from the settings of the last one.
void CDialogSceltaEventi::OnInserisciEvento() {
    if (!IsCreateMode()) return;
    if (type_->currentIndex() < 0) {
        Warn(kNoTypeText);
        return;
    }
    strategy_->rules.push_back(RuleFromControls());
    // Called after the rule is added, because the letter follows the count: after the first
    // insertion it goes from 'A' to 'B'.
    ShowLetter();
    UpdateCriteriaControls();
    proceed_->setEnabled(true);
    removeLast_->setEnabled(true);
}

// Takes back the latest rule, and its letter becomes the next one to be given. When no rule is
// left, proceeding and removing are switched off again.
void CDialogSceltaEventi::OnTogliUltimoEvento() {
    if (!IsCreateMode() || strategy_->rules.empty()) return;
    strategy_->rules.pop_back();
    ShowLetter();
    if (strategy_->rules.empty()) {
        proceed_->setEnabled(false);
        removeLast_->setEnabled(false);
    }
}

// When creating, the rules are already in the strategy, so this only closes the window, provided
// there is at least one. When editing, the rule is replaced here.
void CDialogSceltaEventi::OnProsegui() {
    if (IsCreateMode()) {
        if (strategy_->rules.empty()) return;
        accept();
        return;
    }
    if (ruleIndex_ < 0 || ruleIndex_ >= strategy_->RuleCount()) return;
    if (type_->currentIndex() < 0) {
        Warn(kNoTypeText);
        return;
    }
    // A changed rule gives the strategy a new number. The checks come first, so a refused attempt
    // neither uses up a number nor marks the data as modified.
    strategy_->number = g_nextStrategyId++;
    strategy_->rules[static_cast<std::size_t>(ruleIndex_)] = RuleFromControls();
    g_dataModified = true;
    accept();
}
