/*
 * Runs the window that searches the entered events for bets and lets the user browse, inspect and
 * print them. The limits, the included leagues and the bet list live in g_scommessaMgr, while
 * type_, flag_ and legs_ hold the window's own choices; a change of setting ends in ResetResults,
 * which empties the bet list. OnCalcola freezes the settings and starts worker_ on a copy of the
 * manager. OnProgress shows the best bet so far out of search_, and OnFinished puts the bets found
 * into g_scommessaMgr for browsing. The first Refresh sets the starting type and limits, so it has
 * to come before use.
 */
#include "ui/betting/CDialogSelezioneScommesse.h"

#include "analysis/AnalysisPrintouts.h"
#include "betting/BetSearch.h"
#include "betting/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/Format.h"
#include "platform/Paginator.h"
#include "platform/Services.h"
#include "strategies/Globals.h"
#include "ui/betting/CDialogDatiEvento.h"
#include "ui/betting/CDialogScommessaCalcolata.h"
#include "ui/betting/EventWidgets.h"
#include "ui/common/CComboSpunta.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>

namespace {

// How a limit is written and typed. The spins of all three kinds hold hundredths of the manager's
// value, so OnSpin and WriteSpinsFromManager need no cases.
enum class LimitKind { Probability, Equity, Odds };

struct SpinInfo {
    int id;
    LimitKind kind;
    const char* tip;
};

// In the order of CDialogSelezioneScommesse's spins (see Limit()).
const SpinInfo kSpins[CDialogSelezioneScommesse::kSpinCount] = {
    {1754, LimitKind::Probability, "Imposta la probabilita' minima del segno 1 degli eventi da considerare nella ricerca"},
    {1558, LimitKind::Probability, "Imposta la probabilita' massima del segno 1 degli eventi da considerare nella ricerca"},
    {1560, LimitKind::Probability, "Imposta la probabilita' minima del segno X degli eventi da considerare nella ricerca"},
    {1777, LimitKind::Probability, "Imposta la probabilita' massima del segno X degli eventi da considerare nella ricerca"},
    {1562, LimitKind::Probability, "Imposta la probabilita' minima del segno 2 degli eventi da considerare nella ricerca"},
    {1556, LimitKind::Probability, "Imposta la probabilita' massima del segno 2 degli eventi da considerare nella ricerca"},
    {1758, LimitKind::Probability, "Imposta la probabilita' minima delle Double Chance da considerare nella ricerca"},
    {1550, LimitKind::Equity, "Imposta l'equita' minima degli eventi da considerare nella ricerca"},
    {1552, LimitKind::Equity, "Imposta l'equita' massima degli eventi da considerare nella ricerca"},
    {1554, LimitKind::Odds, "Imposta la quota minima degli eventi da considerare nella ricerca"},
    {1564, LimitKind::Odds, "Imposta la quo massima degli eventi da considerare nella ricerca"},
};

// Takes the limit as the manager stores it: a probability of 0.65 gives 65%, while equity and odds
// go through the same formatters as the cells of the shown bet.
QString LimitText(LimitKind kind, float value) {
    switch (kind) {
    case LimitKind::Probability: return FromLatin1(platform::Format("%.0f%%", static_cast<double>(value) * 100.0));
    case LimitKind::Equity: return QString::fromStdString(EquityPercentText(value));
    case LimitKind::Odds: break;
    }
    return QString::fromStdString(OddsText(value));
}

// An up-down control whose field shows the limit it sets, formatted as the window shows it. A
// typed limit is read in the same form ("65%", "+20%", "2.50"; the sign, the '%' and a comma
// for the point may be left out) and taken when the field is left or Enter is pressed; one past
// the range becomes its nearest end, a text that is no number the previous limit.
class CLimitSpin : public QSpinBox {
public:
    CLimitSpin(LimitKind kind, QWidget* parent) : QSpinBox(parent), kind_(kind) {
        setAlignment(Qt::AlignRight);
        setMinimumWidth(80);
        // Without this, valueChanged would fire at each typed digit, and each firing goes through
        // OnSpin and empties the bet list.
        setKeyboardTracking(false);
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }

protected:
    QString textFromValue(int value) const override {
        return LimitText(kind_, static_cast<float>(value) / 100.0f);
    }
    int valueFromText(const QString& text) const override {
        const std::optional<int> v = Parse(text);
        return v ? std::clamp(*v, minimum(), maximum()) : value();
    }
    QValidator::State validate(QString& text, int&) const override {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QStringLiteral("+") || t == QStringLiteral("-")) return QValidator::Intermediate;
        const std::optional<int> v = Parse(t);
        if (!v) return QValidator::Invalid;
        // A number outside the range counts as unfinished, not as wrong: on an odds spin 0.5
        // stands for position 50, under the minimum of 100, and fixup settles it when editing
        // ends.
        return *v >= minimum() && *v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString& text) const override {
        const std::optional<int> v = Parse(text);
        // Qt takes this text when an unfinished entry is left, so it is rewritten in the spin's
        // own format: 150 on a probability spin becomes 100%.
        text = textFromValue(v ? std::clamp(*v, minimum(), maximum()) : value());
    }

private:
    // The spin's position for a typed limit; none for a text that is no number.
    std::optional<int> Parse(QString text) const {
        text = text.trimmed();
        // Only one trailing % is dropped, and not for odds, where it makes the text invalid.
        if (kind_ != LimitKind::Odds && text.endsWith(QLatin1Char('%'))) text.chop(1);
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double typed = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(typed) || std::fabs(typed) > 1e6) return std::nullopt;
        switch (kind_) {
        case LimitKind::Probability: return static_cast<int>(std::lround(typed));
        // Equity is typed as a gain or loss around par: +20 gives 120, the manager's 1.20, and
        // -100 gives 0.
        case LimitKind::Equity: return 100 + static_cast<int>(std::lround(typed));
        case LimitKind::Odds: break;
        }
        // Rounding matters here, as 2.55 * 100 comes out just below 255 in binary and truncation
        // would give 254.
        return static_cast<int>(std::lround(typed * 100.0));
    }

    LimitKind kind_;
};

// The up-down control of limit `index` (see kSpins), with its range.
CLimitSpin* LimitSpin(int index, QWidget* parent) {
    const SpinInfo& info = kSpins[index];
    auto* spin = new CLimitSpin(info.kind, parent);
    spin->setObjectName(QStringLiteral("spin%1").arg(info.id));
    if (info.kind == LimitKind::Probability) spin->setRange(0, 100);
    else if (info.kind == LimitKind::Equity) spin->setRange(0, 200);
    else {
        // Odds run from 1.00 to 9.95. The arrows move by 0.05, but a typed 2.53 is kept as 253.
        spin->setRange(100, 995);
        spin->setSingleStep(5);
        spin->setAccelerated(true);
    }
    return spin;
}

// The groups of limits, in the order of the spins: each holds `spinCount` spins from
// `firstSpin` on, a minimum and (with two) a maximum.
struct LimitGroup {
    const char* title;
    int id;  // 0: the group has no object name
    int firstSpin;
    int spinCount;
};
// The order matters beyond the layout: EnableLimitGroups takes the first three groups as the
// single-sign limits and the fourth as the double chance limit. Each firstSpin has to match the
// position of its spins in kSpins.
const LimitGroup kLimitGroups[6] = {
    {"LIMITI DI PROBABILITA'  DEL SEGNO '1' :", 1781, 0, 2},
    {"LIMITI DI PROBABILITA'  DEL SEGNO 'X' :", 1782, 2, 2},
    {"LIMITI DI PROBABILITA'  DEL SEGNO '2' :", 1783, 4, 2},
    {"PROBABILITA'  MINIMA DELLA DOUBLE CHANCE :", 1784, 6, 1},
    {"LIMITI DI EQUITA' DELL'EVENTO  :", 0, 7, 2},
    {"LIMITI DI QUOTA DELL'EVENTO  :", 0, 9, 2},
};

// The object name numbers of the leg rows' cells beyond those that every bet window shows.
const int kInfoIds[6] = {1739, 1740, 1741, 1743, 1744, 1745};
const int kOddsIds[6] = {1397, 1398, 1399, 1400, 1401, 1402};
const int kEquityIds[6] = {1406, 1407, 1408, 1411, 1412, 1413};
const int kProbabilityIds[6] = {1023, 1025, 1024, 1026, 1027, 1028};

// A value cell of a leg row, at least `width` wide; one that does not grow stays narrow.
QLabel* LegCell(int id, int width, bool grows, QWidget* parent) {
    QLabel* l = CreateValueCell(id, width, parent);
    if (!grows) l->setMaximumWidth(width + 30);
    return l;
}

// The rows of the legs (as many as the bet type) and the calculated-bet button come and go; the
// window keeps their place so that nothing moves.
void KeepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

// Empty until other code assigns it; OnStrategie tests it before the call, so the window works
// without it.
std::function<void(QWidget*)> g_openStrategyBetsWindow;

CDialogSelezioneScommesse::CDialogSelezioneScommesse(QWidget* parent) : CDialogNonModale(parent) {
    setObjectName(QStringLiteral("CDialogSelezioneScommesse"));
    setWindowTitle(QStringLiteral("Quotix 5 - Selezione Scommesse"));
    search_ = std::make_shared<SearchState>();
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

CDialogSelezioneScommesse::~CDialogSelezioneScommesse() {
    // The hook is static and outlives the window, so it is taken back here.
    CComboSpunta::s_resetBetSelectionResults = nullptr;
}

void CDialogSelezioneScommesse::CreateControls() {
    CreateSettingControls();
    CreateLimitControls();
    CreateSearchControls();
    CreateBetControls();
    stampa_ = Button("&Stampa", "button1285", this);
    salvaQuote_ = Button("Salva &Quote", "button3", this);
    strategie_ = Button("S&trategie...", "button4", this);
    ok_ = Button("&OK", "button1", this);
}

void CDialogSelezioneScommesse::CreateSettingControls() {
    typeList_ = new QComboBox(this);
    typeList_->setObjectName(QStringLiteral("type1780"));
    // The position in this list is the prediction type itself: OnSelchangeTipoPronostico stores
    // the current index in type_, and types above 10 are treated as double chances.
    for (const char* t : g_predictionTypeTexts) typeList_->addItem(QString::fromUtf8(t));
    leagues_ = new CComboSpunta(this);
    leagues_->setObjectName(QStringLiteral("leagues1841"));
    leagues_->FillLeagues(true);
    betTypeGroup_ = new QGroupBox(QStringLiteral("TIPO SCOMMESSA :"), this);
    for (int i = 0; i < 6; ++i) {
        // Gives 1270 for the single bet and 1392 to 1396 for the multiples of two to six events.
        const int id = i == 0 ? 1270 : 1391 + i;
        const QString text = i == 0 ? QStringLiteral("Singola:") : (i == 1 ? QStringLiteral("Multipla:  2") : QString::number(i + 1));
        // The common parent makes the six radios exclusive of each other, which TickedBetType
        // relies on.
        auto* r = new QRadioButton(text, betTypeGroup_);
        r->setObjectName(QStringLiteral("radio%1").arg(id));
        betTypes_[static_cast<std::size_t>(i)] = r;
    }
}

void CDialogSelezioneScommesse::CreateLimitControls() {
    for (int g = 0; g < 6; ++g) {
        const LimitGroup& group = kLimitGroups[g];
        auto* box = new QGroupBox(QString::fromLatin1(group.title), this);
        if (group.id != 0) box->setObjectName(QStringLiteral("group%1").arg(group.id));
        limitGroups_[static_cast<std::size_t>(g)] = box;
        for (int i = group.firstSpin; i < group.firstSpin + group.spinCount; ++i)
            spins_[static_cast<std::size_t>(i)] = LimitSpin(i, this);
    }
}

void CDialogSelezioneScommesse::CreateSearchControls() {
    doppieLabel_ = new QLabel(QStringLiteral("DOPPIE CALCOLATE :"), this);
    doppie_ = new QCheckBox(this);
    doppie_->setObjectName(QStringLiteral("check1582"));
    calcola_ = Button("C&alcola...", "button1242", this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress1243"));
    progress_->setTextVisible(false);
    progress_->setRange(1, 2);
}

void CDialogSelezioneScommesse::CreateBetControls() {
    betGroup_ = new QGroupBox(this);
    previous_ = Button("<<", "button1230", this);
    next_ = Button(">>", "button1231", this);
    counter_ = new QLabel(QStringLiteral("- - - -"), this);
    counter_->setObjectName(QStringLiteral("counter1366"));
    counter_->setMinimumWidth(90);
    for (int r = 0; r < 6; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.info = Button("i", QStringLiteral("button%1").arg(kInfoIds[r]).toLatin1().constData(), this);
        row.info->setFixedWidth(24);
        row.league = LegCell(kLegLeagueIds[r], 30, false, this);
        row.home = LegCell(kLegHomeIds[r], 140, true, this);
        row.away = LegCell(kLegAwayIds[r], 140, true, this);
        row.prediction = LegCell(kLegPredictionIds[r], 30, false, this);
        row.odds = LegCell(kOddsIds[r], 70, false, this);
        row.equity = LegCell(kEquityIds[r], 50, false, this);
        row.probability = LegCell(kProbabilityIds[r], 60, false, this);
    }
    totalOdds_ = CreateValueCell(1391, 40, this);
    totalEquity_ = CreateValueCell(1414, 40, this);
    totalProbability_ = CreateValueCell(1390, 40, this);
    calcolata_ = Button("(*) = Calcolata", "button1614", this);
}

void CDialogSelezioneScommesse::LayOut() {
    auto* top = new QVBoxLayout(this);
    top->addLayout(SettingsLayout());
    top->addLayout(LimitsLayout());
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(doppieLabel_);
    searchRow->addWidget(doppie_);
    searchRow->addWidget(calcola_);
    searchRow->addWidget(progress_, 1);
    top->addLayout(searchRow);
    LayOutBet();
    top->addWidget(betGroup_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stampa_);
    buttons->addWidget(salvaQuote_);
    buttons->addWidget(strategie_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    top->addLayout(buttons);
}

// The prediction type, the leagues and the bet type.
QGridLayout* CDialogSelezioneScommesse::SettingsLayout() {
    auto* settings = new QGridLayout;
    settings->addWidget(Caption("TIPO PRONOSTICO :", this), 0, 0);
    settings->addWidget(typeList_, 1, 0);
    settings->addWidget(Caption("CAMPIONATI INCLUSI :", this), 0, 1);
    settings->addWidget(leagues_, 1, 1);
    auto* betTypeRow = new QHBoxLayout(betTypeGroup_);
    for (QRadioButton* r : betTypes_) betTypeRow->addWidget(r);
    settings->addWidget(betTypeGroup_, 0, 2, 2, 1);
    return settings;
}

// Two rows of three groups of limits, so that the window fits the screen.
QGridLayout* CDialogSelezioneScommesse::LimitsLayout() {
    auto* limits = new QGridLayout;
    for (int g = 0; g < 6; ++g) {
        const LimitGroup& group = kLimitGroups[g];
        QGroupBox* box = limitGroups_[static_cast<std::size_t>(g)];
        // Adding the spins to the box's own layout makes them its children, so disabling a group
        // in EnableLimitGroups greys its spins as well.
        auto* grid = new QGridLayout(box);
        for (int k = 0; k < group.spinCount; ++k) {
            grid->addWidget(Caption(k == 0 ? "Min:" : "Max:", this), k, 0);
            grid->addWidget(spins_[static_cast<std::size_t>(group.firstSpin + k)], k, 1);
        }
        limits->addWidget(box, g / 3, g % 3);
    }
    return limits;
}

// The shown bet: its number and the browsing buttons, a row per leg, the totals.
void CDialogSelezioneScommesse::LayOutBet() {
    auto* bet = new QGridLayout(betGroup_);
    auto* nav = new QHBoxLayout;
    nav->addWidget(Caption("SCOMMESSA SELEZIONATA N. :", this));
    nav->addWidget(counter_);
    nav->addStretch();
    nav->addWidget(previous_);
    nav->addWidget(next_);
    bet->addLayout(nav, 0, 0, 1, 8);
    const char* const heads[] = {"", "", "", "", "", "Quote", "Equita'", "Probabilita'"};
    for (int c = 0; c < 8; ++c) bet->addWidget(Caption(heads[c], this), 1, c);
    for (int r = 0; r < 6; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        QWidget* cells[8] = {row.info, row.league, row.home, row.away, row.prediction, row.odds, row.equity, row.probability};
        for (int c = 0; c < 8; ++c) {
            // Rows 0 and 1 hold the browsing bar and the captions, so leg r sits in row 2 + r and
            // the sixth ends at row 7, just above the totals in row 8.
            bet->addWidget(cells[c], 2 + r, c);
            KeepPlaceWhenHidden(cells[c]);
        }
    }
    auto* totals = new QHBoxLayout;
    totals->addWidget(Caption("Quota :", this));
    totals->addWidget(totalOdds_);
    totals->addWidget(Caption("Equita' :", this));
    totals->addWidget(totalEquity_);
    totals->addWidget(Caption("Probabilita' :", this));
    totals->addWidget(totalProbability_);
    totals->addStretch();
    KeepPlaceWhenHidden(calcolata_);
    totals->addWidget(calcolata_);
    bet->addLayout(totals, 8, 0, 1, 8);
    bet->setColumnStretch(2, 1);
    bet->setColumnStretch(3, 1);
}

void CDialogSelezioneScommesse::TooltipsAndTabOrder() {
    tips_ = new CFumettoCtrl(this);
    auto tip = [this](QWidget* w, const QString& text) { AddControlToolTip(w, tips_, text); };
    tip(betTypes_[0], QStringLiteral("Imposta il tipo di scommessa da incontro singolo"));
    for (int i = 1; i < 6; ++i)
        tip(betTypes_[static_cast<std::size_t>(i)], QStringLiteral("Imposta il tipo di scommessa multipla a %1 incontri").arg(i + 1));
    for (int i = 0; i < kSpinCount; ++i) tip(spins_[static_cast<std::size_t>(i)], QString::fromLatin1(kSpins[i].tip));
    tip(previous_, QStringLiteral("Visualizza la Scommessa precedente"));
    tip(next_, QStringLiteral("Visualizza la Scommessa successiva"));
    tip(calcola_, QStringLiteral("Avvia / interrompe la selezione delle scommesse"));
    tip(stampa_, QStringLiteral("Stampa la scommessa visualizzata"));
    tip(typeList_, QStringLiteral("Imposta il tipo di pronostico"));
    tip(salvaQuote_, QStringLiteral("Salva le quote immesse in un file"));
    tip(doppie_, QStringLiteral("Usa le quote dei risultati finali al posto delle Double Change non quotate o meno convenienti"));
    tip(calcolata_, QStringLiteral("Visualizza le quote e le percentuali di spesa singole che compongono le double chance calcolate"));
    tip(strategie_, QStringLiteral("Accede alla finestra del calcolo delle giocate per le strategie create"));
}

void CDialogSelezioneScommesse::InitialState() {
    typeList_->setCurrentIndex(-1);
    progress_->setValue(1);
    progress_->reset();
}

void CDialogSelezioneScommesse::Connect() {
    // activated is emitted for a choice by the user only, so the setCurrentIndex calls in Refresh
    // don't come back as a change of type.
    connect(typeList_, qOverload<int>(&QComboBox::activated), this, &CDialogSelezioneScommesse::OnSelchangeTipoPronostico);
    connect(leagues_, &CComboSpunta::checksChanged, this, &CDialogSelezioneScommesse::OnLeaguesChanged);
    // clicked, unlike toggled, stays silent on setChecked; otherwise ticking a radio from Refresh
    // or UpdateBetTypeRadios would empty the bet list.
    for (QRadioButton* r : betTypes_) connect(r, &QRadioButton::clicked, this, &CDialogSelezioneScommesse::OnBetType);
    for (int i = 0; i < kSpinCount; ++i)
        connect(spins_[static_cast<std::size_t>(i)], qOverload<int>(&QSpinBox::valueChanged), this, [this, i] { OnSpin(i); });
    connect(doppie_, &QCheckBox::clicked, this, &CDialogSelezioneScommesse::OnDoppieCalcolate);
    connect(calcola_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnCalcola);
    connect(previous_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnSuccessiva);
    for (int r = 0; r < 6; ++r)
        connect(rows_[static_cast<std::size_t>(r)].info, &QPushButton::clicked, this, [this, r] { OnInfoLeg(r); });
    connect(calcolata_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnCalcolata);
    connect(stampa_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnStampa);
    connect(salvaQuote_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnSalvaQuote);
    connect(strategie_, &QPushButton::clicked, this, &CDialogSelezioneScommesse::OnStrategie);
    connect(ok_, &QPushButton::clicked, this, [this] { close(); });

    // The search: "C&alcola..." stops it while it runs; its best bet and its end come back here.
    worker_.SetStopButton(calcola_);
    connect(&worker_, &CWorker::progress, this, &CDialogSelezioneScommesse::OnProgress);
    connect(&worker_, &CWorker::finished, this, &CDialogSelezioneScommesse::OnFinished);
    // The league combo's right click resets the results directly.
    CComboSpunta::s_resetBetSelectionResults = [w = QPointer<CDialogSelezioneScommesse>(this)] {
        // The QPointer turns null when the window is destroyed, so a late call does nothing.
        if (w) w->ResetResults();
    };
}

// Hands out the manager's own field, so reading and writing a limit both go through here. The
// array has to keep the order of kSpins, and index has to lie below kSpinCount, as it is not
// checked.
float& CDialogSelezioneScommesse::Limit(int index) {
    ScommessaMgr& m = g_scommessaMgr;
    float* const limits[kSpinCount] = {&m.minProb1, &m.maxProb1, &m.minProbX, &m.maxProbX, &m.minProb2, &m.maxProb2,
                                       &m.minDoubleChanceProb, &m.minEquity, &m.maxEquity, &m.minOdds, &m.maxOdds};
    return *limits[index];
}

void CDialogSelezioneScommesse::WriteSpinsFromManager() {
    for (int i = 0; i < kSpinCount; ++i) {
        QSpinBox* s = spins_[static_cast<std::size_t>(i)];
        // Without the block, setValue would reach OnSpin, which writes the value back and clears
        // the bets that Refresh has just shown.
        const QSignalBlocker block(s);
        // The manager's float becomes hundredths: 0.85 is stored slightly above itself and
        // truncates to 85.
        s->setValue(static_cast<int>(std::trunc(static_cast<double>(Limit(i)) * 100.0)));
        s->update();
    }
}

// Single-sign types use the three groups for 1, X and 2; double chances use the fourth and the
// computed double chance box. The equity and odds groups apply to both and are left alone. A
// missing type (-1) arrives here as not single.
void CDialogSelezioneScommesse::EnableLimitGroups(bool singleSigns) {
    for (int g = 0; g < 3; ++g) limitGroups_[static_cast<std::size_t>(g)]->setEnabled(singleSigns);
    limitGroups_[3]->setEnabled(!singleSigns);
    doppie_->setEnabled(!singleSigns);
    doppieLabel_->setEnabled(!singleSigns);
}

// A bet on n events needs at least n quoted ones, so with three quoted events only the first three
// radios are enabled. Without a type none is. With tickSingle, the single bet is ticked when
// nothing else is left chosen.
void CDialogSelezioneScommesse::UpdateBetTypeRadios(bool tickSingle) {
    const int quoted = g_scommessaMgr.CountQuotedEvents(type_, flag_);
    for (int i = 0; i < 6; ++i) {
        QRadioButton* r = betTypes_[static_cast<std::size_t>(i)];
        const bool on = type_ >= 0 && quoted >= i + 1;
        r->setEnabled(on);
        if (!on && r->isChecked()) {
            // Qt keeps the ticked button of an exclusive group ticked, so exclusivity is lifted
            // for the moment it takes to clear it.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }
    if (tickSingle && TickedBetType() == 0 && betTypes_[0]->isEnabled()) betTypes_[0]->setChecked(true);
}

// Gives the number of legs of the chosen bet type, 1 to 6, or 0 when no radio is ticked.
int CDialogSelezioneScommesse::TickedBetType() const {
    for (int i = 0; i < 6; ++i) {
        if (betTypes_[static_cast<std::size_t>(i)]->isChecked()) return i + 1;
    }
    return 0;
}

void CDialogSelezioneScommesse::ShowRows(int k) {
    for (int r = 0; r < 6; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        const bool visible = r < k;
        for (QWidget* w : {static_cast<QWidget*>(row.info), static_cast<QWidget*>(row.league), static_cast<QWidget*>(row.home),
                           static_cast<QWidget*>(row.away), static_cast<QWidget*>(row.prediction), static_cast<QWidget*>(row.odds),
                           static_cast<QWidget*>(row.equity), static_cast<QWidget*>(row.probability)}) {
            w->setVisible(visible);
        }
        row.info->setEnabled(false);
    }
}

void CDialogSelezioneScommesse::ClearRows() {
    for (const Row& row : rows_) {
        for (QLabel* l : {row.league, row.home, row.away, row.prediction, row.odds, row.equity, row.probability}) l->clear();
    }
    totalOdds_->clear();
    totalEquity_->clear();
    totalProbability_->clear();
}

void CDialogSelezioneScommesse::UpdateActions() {
    // Strategies can be opened when at least one exists and no search is running, so this is
    // worked out again at each refresh and at the end of a search.
    strategie_->setEnabled(!worker_.Running() && StrategyCount() >= 1);
}

// The first call sets the window up, from the manager's bets if it has some and otherwise from
// default limits. Later calls bring it in line with changed data and repeat the search if there
// were bets. Returns 0, or -1 when there are no events.
int CDialogSelezioneScommesse::Refresh() {
    UpdateActions();
    ScommessaMgr& m = g_scommessaMgr;
    if (firstRefresh_) {
        firstRefresh_ = false;
        if (m.CountBets() > 0) {
            shownBet_ = 1;
            legs_ = std::max(1, m.GetLegCount());
            type_ = IsValidPredictionType(m.predictionType) ? m.predictionType : 0;
            typeList_->setCurrentIndex(type_);
            // The flag for computed double chances has no use with types up to 10, so it is 0
            // there.
            flag_ = type_ > 10 ? m.computedDoubleChances : 0;
            ShowBet(m.bets[0]);
            counter_->setText(QStringLiteral("%1 DI %2").arg(1).arg(m.betCount));
            next_->setEnabled(m.betCount > 1);
            previous_->setEnabled(false);
            stampa_->setEnabled(true);
        } else {
            shownBet_ = 0;
            // Only a start without bets gets these defaults; with bets, the manager keeps the
            // limits it holds.
            m.minProb1 = 0.5f;
            m.maxProb1 = 1.0f;
            m.minProbX = 0.0f;
            m.maxProbX = 0.3f;
            m.minProb2 = 0.0f;
            m.maxProb2 = 0.3f;
            m.minEquity = 1.0f;
            m.maxEquity = 2.0f;
            m.minOdds = 1.0f;
            m.maxOdds = 3.0f;
            m.minDoubleChanceProb = 0.85f;
            // Starts on the first type with something to search: type 0, else type 11 with or
            // without computed double chances, else none.
            if (m.CountQuotedEvents(0, 0) >= 1) type_ = 0;
            else if (m.CountQuotedEvents(11, 0) > 0 || m.CountQuotedEvents(11, 1) > 0) type_ = 11;
            else type_ = -1;
            typeList_->setCurrentIndex(type_);
            flag_ = type_ > 10 ? m.computedDoubleChances : 0;
            calcolata_->setEnabled(false);
            calcolata_->setVisible(false);
            next_->setEnabled(false);
            previous_->setEnabled(false);
            stampa_->setEnabled(false);
            legs_ = 1;
            betTypes_[0]->setChecked(true);
            ShowRows(1);
        }
        WriteSpinsFromManager();
        const bool singleSigns = type_ >= 0 && type_ <= 10;
        EnableLimitGroups(singleSigns);
        {
            const QSignalBlocker block(doppie_);
            doppie_->setChecked(!singleSigns && flag_ != 0);
        }
        // Comes before the tick below: it may choose the single bet, which the leg count of a
        // shown bet then overrides.
        UpdateBetTypeRadios(true);
        if (shownBet_ > 0) {
            betTypes_[static_cast<std::size_t>(legs_ - 1)]->setChecked(true);
        }
        calcola_->setEnabled(true);
        return m.eventCount > 0 ? 0 : -1;
    }

    // Stays false when a search was interrupted, so that search is not started again by itself.
    bool hadBets = false;
    if (worker_.Running()) {
        Warn("C'e' una ricerca sulle Scommesse Sportive in corso.\nLa modifica alle impostazioni del programma "
             "ne rendono necessaria l'interruzione.");
        // The worker has to be at rest before the events are estimated again and the results
        // cleared.
        worker_.StopAndJoin();
        ResetResults();
    } else {
        hadBets = m.CountBets() > 0;
    }
    // Estimates are redone before any new search, so that it works on the changed matches or
    // analysis.
    if (g_matchesChanged || g_analysisChanged) m.RecomputeEstimates();
    if (m.eventCount <= 0) return -1;
    if (m.CountBets() == 0) ResetResults();
    // Runs the search again with the current settings, whether or not the estimates have changed.
    if (hadBets) OnCalcola();
    return 0;
}

// Bets found under other settings no longer hold, so the manager's list is emptied along with the
// display.
void CDialogSelezioneScommesse::ResetResults() {
    g_scommessaMgr.ClearBets();
    shownBet_ = 0;
    next_->setEnabled(false);
    previous_->setEnabled(false);
    stampa_->setEnabled(false);
    calcolata_->setEnabled(false);
    calcolata_->setVisible(false);
    counter_->setText(QStringLiteral("- - - -"));
    ClearRows();
    bool anyLeague = false;
    for (int l = 0; l < kLeagueCount; ++l) anyLeague = anyLeague || leagues_->GetCheck(l) != 0;
    calcola_->setEnabled(anyLeague);
    progress_->reset();
    // The empty rows already follow the bet type, so choosing a bet of three events shows three of
    // them.
    legs_ = std::max(1, TickedBetType());
    ShowRows(legs_);
}

// Serves both the bets in the manager and the provisional best of a running search, which is why
// it takes the bet as a parameter. The number of rows comes from legs_, not from the bet.
void CDialogSelezioneScommesse::ShowBet(const Scommessa& bet) {
    bool computed = false;
    for (int r = 0; r < 6; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        if (r >= legs_) continue;
        const PronosticoScommessa& leg = bet.legs[static_cast<std::size_t>(r)];
        row.league->setText(IsValidLeague(leg.league) ? QString::fromLatin1(g_leagueCodes[static_cast<std::size_t>(leg.league)]) : QString());
        row.home->setText(FromLatin1(leg.home));
        row.away->setText(FromLatin1(leg.away));
        row.odds->setText(QString::fromStdString(OddsText(leg.odds)) + (leg.computed ? QStringLiteral(" (*)") : QString()));
        row.probability->setText(QString::fromStdString(ProbabilityPercentText(leg.probability)));
        row.prediction->setText(QString::fromLatin1(leg.prediction.c_str()));
        row.equity->setText(QString::fromStdString(EquityPercentText(leg.equity)));
        row.info->setEnabled(!worker_.Running());
        computed = computed || leg.computed == 1;
    }
    for (int r = 0; r < 6; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        for (QWidget* w : {static_cast<QWidget*>(row.info), static_cast<QWidget*>(row.league), static_cast<QWidget*>(row.home),
                           static_cast<QWidget*>(row.away), static_cast<QWidget*>(row.prediction), static_cast<QWidget*>(row.odds),
                           static_cast<QWidget*>(row.equity), static_cast<QWidget*>(row.probability)}) {
            w->setVisible(r < legs_);
        }
    }
    totalProbability_->setText(QString::fromStdString(ProbabilityPercentText(bet.totalProbability)));
    totalOdds_->setText(QString::fromStdString(OddsText(bet.totalOdds)));
    totalEquity_->setText(QString::fromStdString(EquityPercentText(bet.totalEquity)));
    // During a search the bet shown is not in g_scommessaMgr yet, and the window behind this
    // button reads it from there, so the button waits for the end.
    if (!worker_.Running()) {
        calcolata_->setEnabled(computed);
        calcolata_->setVisible(computed);
    }
}

void CDialogSelezioneScommesse::ShowShownBet() {
    const ScommessaMgr& m = g_scommessaMgr;
    // shownBet_ counts from 1, and 0 means that no bet is shown. The manager's count is capped at
    // the size of its array.
    if (shownBet_ < 1 || shownBet_ > std::min(m.betCount, kMaxBets)) return;
    ShowBet(m.bets[static_cast<std::size_t>(shownBet_ - 1)]);
    WriteCounter();
}

void CDialogSelezioneScommesse::WriteCounter() {
    counter_->setText(QStringLiteral("%1 DI %2").arg(shownBet_).arg(g_scommessaMgr.betCount));
}

void CDialogSelezioneScommesse::OnPrecedente() {
    if (shownBet_ <= 1) return;
    --shownBet_;
    ShowShownBet();
    previous_->setEnabled(shownBet_ > 1);
    next_->setEnabled(true);
}

void CDialogSelezioneScommesse::OnSuccessiva() {
    const ScommessaMgr& m = g_scommessaMgr;
    if (shownBet_ >= std::min(m.betCount, kMaxBets)) return;
    ++shownBet_;
    ShowShownBet();
    previous_->setEnabled(true);
    // shownBet_, counted from 1, is also the 0-based place of the following bet. A total
    // probability of 0 marks a place without a bet, so browsing ends before it.
    const bool last = shownBet_ >= m.betCount || m.bets[static_cast<std::size_t>(shownBet_)].totalProbability == 0.0f;
    next_->setEnabled(!last);
}

void CDialogSelezioneScommesse::OnSpin(int index) {
    // Position 65 becomes 0.65 in the manager, and the bets found with the old limit go.
    Limit(index) = static_cast<float>(spins_[static_cast<std::size_t>(index)]->value()) / 100.0f;
    ResetResults();
}

void CDialogSelezioneScommesse::OnSelchangeTipoPronostico() {
    const int type = typeList_->currentIndex();
    const bool wasSingle = type_ >= 0 && type_ <= 10;
    const bool single = type >= 0 && type <= 10;
    type_ = type;
    // The limit groups and the flag change only when the choice crosses between single signs and
    // double chances; going from one double chance type to another keeps them.
    if (wasSingle != single || type_ < 0) {
        EnableLimitGroups(single);
        flag_ = single ? 0 : (doppie_->isChecked() ? 1 : 0);
    }
    FollowQuotedEvents();
}

void CDialogSelezioneScommesse::OnDoppieCalcolate() {
    flag_ = doppie_->isChecked() ? 1 : 0;
    // Kept in the manager so that the first Refresh of a new window can take the flag from there.
    g_scommessaMgr.computedDoubleChances = static_cast<std::int16_t>(flag_);
    // Computed double chances count the events quoted on the final results too.
    FollowQuotedEvents();
}

void CDialogSelezioneScommesse::FollowQuotedEvents() {
    // The radios come first, because ResetResults takes legs_ from the ticked one.
    UpdateBetTypeRadios(true);
    ResetResults();
}

void CDialogSelezioneScommesse::OnBetType() { ResetResults(); }
void CDialogSelezioneScommesse::OnLeaguesChanged() { ResetResults(); }

// calcola_ is not touched here, since the same button has to stop the search while the rest is
// frozen.
void CDialogSelezioneScommesse::SetSettingControlsEnabled(bool on) {
    previous_->setEnabled(on && false);
    next_->setEnabled(on && false);
    stampa_->setEnabled(false);
    ok_->setEnabled(on);
    salvaQuote_->setEnabled(on);
    if (on) UpdateActions();
    else strategie_->setEnabled(false);
    for (QSpinBox* s : spins_) s->setEnabled(on);
    doppie_->setEnabled(on);
    for (QRadioButton* r : betTypes_) r->setEnabled(on);
    typeList_->setEnabled(on);
    leagues_->setEnabled(on);
}

void CDialogSelezioneScommesse::OnCalcola() {
    // A click during a search asks to stop it. RequestStop does not wait: the window is restored
    // when OnFinished arrives.
    if (worker_.Running()) {
        const platform::Answer a = platform::messageBox("Desideri interrompere la Ricerca in corso ?",
                                                        platform::Icon::Exclamation, platform::Buttons::YesNo);
        if (a == platform::Answer::Yes) worker_.RequestStop();
        return;
    }
    if (typeList_->currentIndex() < 0) {
        Warn("ATTENZIONE !\n\nNon è stato selezionato un tipo di pronostico");
        return;
    }
    shownBet_ = 1;
    counter_->setText(QStringLiteral("- - - -"));
    const int k = TickedBetType();
    if (k == 0) {
        Warn("Selezionare un tipo di scommessa");
        return;
    }
    // Fixed before the search starts, as ShowBet lays out the bets of the running search by legs_.
    legs_ = k;
    SetSettingControlsEnabled(false);
    calcolata_->setEnabled(false);
    calcolata_->setVisible(false);
    for (const Row& row : rows_) row.info->setEnabled(false);
    type_ = typeList_->currentIndex();
    flag_ = type_ > 10 ? (doppie_->isChecked() ? 1 : 0) : 0;
    ScommessaMgr& m = g_scommessaMgr;
    // The leagues are written before the events are selected and the manager is copied, so the
    // copy carries the same choice.
    for (int l = 0; l < kLeagueCount; ++l) m.included[static_cast<std::size_t>(l)] = leagues_->GetCheck(l) ? 1 : 0;
    m.SelectEvents(type_, flag_);
    g_dataModified = true;

    // The search works on its own copy of the selected data.
    searched_ = std::make_shared<ScommessaMgr>(m);
    searched_->selectedEventCount = m.selectedEventCount;
    // Each search gets a fresh state: an earlier worker function would still hold the old one, so
    // its bets can't show up in this search. shownVersion_ starts over with it.
    search_ = std::make_shared<SearchState>();
    shownVersion_ = 0;
    const int n = BetSearchEventCount(m, k);
    const std::uint32_t total = BetCombinationCount(n, k);
    // The count is unsigned while the bar takes int, so it is capped one below the largest int to
    // leave room for the + 1. A total of 120 gives the range 1 to 121.
    progress_->setRange(1, static_cast<int>(std::min<std::uint32_t>(total, 0x7FFFFFFE)) + 1);
    progress_->setValue(1);
    const BetSearchSettings settings{k, type_, flag_};
    // The function holds shared pointers, so the data and the state stay alive for the search even
    // if the window drops its own. The settings are captured by value.
    worker_.Start([data = searched_, state = search_, settings](CWorker& w) {
        struct Observer : BetSearchObserver {
            CWorker& w;
            SearchState& state;
            Observer(CWorker& worker, SearchState& s) : w(worker), state(s) {}
            bool StopRequested() override { return w.StopRequested(); }
            void Progress(std::uint32_t done, std::uint32_t total) override {
                w.ReportProgress(static_cast<int>(done), static_cast<int>(total));
            }
            void NewBest(const Scommessa& best) override {
                {
                    // The worker writes the best bet while OnProgress reads it, so both take the
                    // lock. It is released before the report below, which then doesn't hold up the
                    // reader.
                    const std::lock_guard<std::mutex> lock(state.mutex);
                    state.best = best;
                    // The version is how OnProgress tells a new bet from a plain step of the bar.
                    ++state.version;
                }
                // The -1 values say that only the best bet has changed and the bar stays where it
                // is.
                w.ReportProgress(-1, -1);
            }
        } observer(w, *state);
        // Leaves the bets found in the copy, where OnFinished picks them up.
        SearchBets(*data, settings, &observer);
    });
}

void CDialogSelezioneScommesse::OnProgress(int pos, int total) {
    // Zero done sits at 1, the start of the range, and a finished total of 120 at 121.
    if (pos >= 0 && total >= 0) progress_->setValue(1 + pos);
    Scommessa best;
    {
        const std::lock_guard<std::mutex> lock(search_->mutex);
        // Several bests found between two reports collapse into the latest one, and a report
        // without a new best ends here.
        if (search_->version == shownVersion_) return;
        shownVersion_ = search_->version;
        // Copied under the lock and shown after it, so the worker is not held up by the drawing.
        best = search_->best;
    }
    ShowBet(best);
}

void CDialogSelezioneScommesse::OnFinished(bool stopped) {
    // Without a pending copy there is nothing to take over, and the manager keeps its bets.
    if (!searched_) return;
    // The bets found (all of them, or those until the stop) become the current bet list.
    g_scommessaMgr.bets = searched_->bets;
    g_scommessaMgr.betCount = searched_->betCount;
    searched_.reset();
    EndSearch(stopped);
}

void CDialogSelezioneScommesse::EndSearch(bool interrupted) {
    ScommessaMgr& m = g_scommessaMgr;
    // The radios were all disabled for the search, so the rule of UpdateBetTypeRadios is applied
    // again: a bet on n events needs n quoted ones.
    const int quoted = m.CountQuotedEvents(type_, flag_);
    for (int i = 0; i < 6; ++i) betTypes_[static_cast<std::size_t>(i)]->setEnabled(quoted >= i + 1);
    const bool single = type_ >= 0 && type_ <= 10;
    // SetSettingControlsEnabled disabled each spin by itself, so enabling its group would not be
    // enough. A spin enabled inside a disabled group stays grey until the group is enabled.
    for (int i = 0; i < 6; ++i) spins_[static_cast<std::size_t>(i)]->setEnabled(true);
    spins_[6]->setEnabled(true);
    EnableLimitGroups(single);
    for (int i = 7; i < kSpinCount; ++i) spins_[static_cast<std::size_t>(i)]->setEnabled(true);
    typeList_->setEnabled(true);
    leagues_->setEnabled(true);
    ok_->setEnabled(true);
    salvaQuote_->setEnabled(true);
    UpdateActions();
    calcola_->setText(QStringLiteral("&Cerca"));
    // A zero total probability in the first place means that the search found no bet.
    if (m.bets[0].totalProbability != 0.0f) {
        stampa_->setEnabled(true);
        next_->setEnabled(m.betCount > 1 && m.bets[1].totalProbability != 0.0f);
        previous_->setEnabled(false);
        shownBet_ = 1;
        ShowBet(m.bets[0]);
        counter_->setText(QStringLiteral("1 DI %1").arg(m.betCount));
    } else {
        shownBet_ = 0;
        // After a stop by the user an empty result says nothing about the limits, so the advice is
        // given only for a complete search.
        if (!interrupted) {
            Inform("Attenzione.\nNessun evento dei campionati inclusi soddisfa i criteri di selezione impostati.\n\n"
                   "Se si desidera ottenere comunque degli eventi,\ndiminuire l'equita', la quota o le probabilita' "
                   "minime e/o aumentare l'equita', la quota o le probabilita' massime.\n\n(si ricordi che in tal "
                   "caso gli eventi selezionati saranno comunque meno affidabili).");
        }
    }
}

void CDialogSelezioneScommesse::OnInfoLeg(int row) {
    const ScommessaMgr& m = g_scommessaMgr;
    // The row must be one of the bet's legs and the bet must exist in the manager, whose array is
    // indexed right below.
    if (worker_.Running() || row < 0 || row >= legs_ || shownBet_ < 1 || shownBet_ > std::min(m.betCount, kMaxBets)) return;
    CDialogDatiEvento details(m.bets[static_cast<std::size_t>(shownBet_ - 1)].legs[static_cast<std::size_t>(row)],
                              CDialogDatiEvento::kBettingCaption, this);
    details.exec();
}

void CDialogSelezioneScommesse::OnCalcolata() {
    if (shownBet_ < 1) return;
    CDialogScommessaCalcolata dialog(legs_, shownBet_ - 1, this);
    dialog.exec();
}

void CDialogSelezioneScommesse::OnStampa() {
    if (shownBet_ < 1) return;
    if (platform::messageBox("Prepara la stampante e poi premi 'OK'", platform::Icon::Information,
                             platform::Buttons::OkCancel) != platform::Answer::Ok) {
        return;
    }
    // The printout takes the texts of the cells, so it matches the window, marks like (*)
    // included. Rows past legs_ stay empty.
    std::array<std::array<std::string, 7>, 6> rows{};
    for (int r = 0; r < legs_ && r < 6; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        QLabel* const cells[7] = {row.league, row.home, row.away, row.prediction, row.odds, row.equity, row.probability};
        for (int c = 0; c < 7; ++c) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cells[c]->text().toStdString();
    }
    // GetLegCount words the heading, while legs_ sets the number of rows printed.
    PrintShownBet(g_scommessaMgr.GetLegCount(), legs_, rows, totalOdds_->text().toStdString(),
                  totalEquity_->text().toStdString(), totalProbability_->text().toStdString());
}

bool PrintShownBet(int firstBetLegs, int legs, const std::array<std::array<std::string, 7>, 6>& rows,
                   const std::string& totalOdds, const std::string& totalEquity, const std::string& totalProbability) {
    platform::Paginator page(platform::printer());
    if (!page.Start("Pronova 2004 - Scommesse Sportive")) return false;
    page.Text(0, 0, "Pronova 2004. Scommesse Sportive. " + PrintDate());
    page.Text(0, 100, firstBetLegs == 1 ? std::string("Tipo scommessa: Singola.")
                                        : platform::Format("Tipo scommessa: Multipla da %d incontri.", firstBetLegs));
    page.Text(0, 220, "Eventi");
    page.Text(1075, 220, "Quote");
    page.Text(1375, 220, "Equita'");
    page.Text(1675, 220, "Probabilita'");
    const int xs[7] = {0, 75, 475, 875, 1075, 1375, 1675};
    for (int r = 0; r < legs && r < 6; ++r) {
        for (int c = 0; c < 7; ++c) page.Text(xs[c], 280 + 60 * r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    // The totals move down with the legs: with three legs y0 is 180, so they stand at 520, 580 and
    // 640, below the last leg at 400.
    const int y0 = 60 * legs;
    page.Text(0, y0 + 340, "Quota Totale: ");
    page.Text(800, y0 + 340, totalOdds);
    page.Text(0, y0 + 400, "Equita' Totale: ");
    page.Text(800, y0 + 400, totalEquity);
    page.Text(0, y0 + 460, "Probabilita' Totale: ");
    page.Text(800, y0 + 460, totalProbability);
    return page.Finish();
}

void CDialogSelezioneScommesse::OnSalvaQuote() {
    platform::FileDialogOptions o;
    o.title = "Quotix 5 - Salvataggio Quote";
    o.filter = "File di Quote (*.QUO)|*.QUO||";
    o.defaultExt = "QUO";
    o.fileName = platform::FormatLocalTimeNow("%d-%m-%Y %Hh%Mm%Ss");
    o.mustExist = false;
    o.confirmOverwrite = true;
    const std::optional<std::string> path = platform::fileDialogs().saveFile(o);
    if (!path) return;
    std::FILE* f = std::fopen(path->c_str(), "w");
    if (!f) {
        Warn("Errore nell'apertura del file di quote.");
        return;
    }
    if (std::fseek(f, 0, SEEK_SET) != 0) {
        Warn("Errore nell'inizializzazione del file di quote.\nFile corrotto!");
        std::fclose(f);
        return;
    }
    // Kept so that the manager can be put back as it was if the save fails.
    const ScommessaMgr copy = g_scommessaMgr;
    const int written = g_scommessaMgr.WriteOddsFile(f);
    // Buffered data may reach the disk only here, so a failed close counts as a failed save.
    const bool closed = std::fclose(f) == 0;
    if (written != 0 || !closed) {
        Warn("Errore nel salvataggio del file di quote.\nFile corrotto!");
        g_scommessaMgr = copy;
    }
}

void CDialogSelezioneScommesse::OnStrategie() {
    // An empty std::function would throw when called, so it is tested along with the conditions of
    // UpdateActions.
    if (worker_.Running() || StrategyCount() < 1 || !g_openStrategyBetsWindow) return;
    g_openStrategyBetsWindow(this);
}

void CDialogSelezioneScommesse::reject() {
    // The user has to end the search first: closing the window does not stop the worker.
    if (worker_.Running()) {
        Warn("C'e' una ricerca sulle Scommesse Sportive in corso.\nSi prega di interrompere la ricerca o di "
             "lasciarla concludere.");
        return;
    }
    CDialogNonModale::reject();
}
