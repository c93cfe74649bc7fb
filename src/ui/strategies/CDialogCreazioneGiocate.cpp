#include "ui/strategies/CDialogCreazioneGiocate.h"

#include "strategies/CStrategiaDesc.h"
#include "strategies/StrategyStatistics.h"
#include "strategies/StrategyText.h"
#include "ui/common/DialogCommon.h"
#include "ui/strategies/WizardLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace {

QLabel* Value(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(64);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QString Percent(float fraction) {
    return QString::fromStdString(strategytext::Fixed(fraction * 100.0f, 0) + "%");
}

QString RuleLine(std::int16_t rule) {
    return QStringLiteral("Evento ") + QChar(static_cast<char16_t>('A' + rule));
}

}  // namespace

CDialogCreazioneGiocate::CDialogCreazioneGiocate(CStrategiaDesc* strategy, QWidget* parent)
    : QDialog(parent), strategy_(strategy) {
    setObjectName(QStringLiteral("CDialogCreazioneGiocate"));
    setWindowTitle(QString::fromUtf8(kStrategyWizardTitle));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogCreazioneGiocate::CreateControls() {
    CreateRuleControls();
    CreatePlayControls();
}

// The shown rule and its arrows.
void CDialogCreazioneGiocate::CreateRuleControls() {
    ruleBox_ = new QGroupBox(this);
    letter_ = BoldLabel(QString(), ruleBox_);
    letter_->setObjectName(QStringLiteral("labelEvento"));
    type_ = BoldLabel(QString(), ruleBox_);
    type_->setObjectName(QStringLiteral("labelTipo"));
    position_ = Value("labelPosizione", ruleBox_);
    const char* signTitles[3] = {"LIMITI DI PROBABILITA'  DEL SEGNO '1' :", "LIMITI DI PROBABILITA'  DEL SEGNO 'X' :",
                                 "LIMITI DI PROBABILITA'  DEL SEGNO '2' :"};
    const char* probNames[6] = {"labelMinProb1", "labelMaxProb1", "labelMinProbX",
                                "labelMaxProbX", "labelMinProb2", "labelMaxProb2"};
    for (int s = 0; s < 3; ++s) {
        probTitles_[static_cast<std::size_t>(s)] = new QLabel(QString::fromUtf8(signTitles[s]), ruleBox_);
        for (int k = 0; k < 2; ++k) probValues_[static_cast<std::size_t>(2 * s + k)] = Value(probNames[2 * s + k], ruleBox_);
    }
    dcTitle_ = new QLabel(QStringLiteral("PROBABILITA'  MINIMA DELLA DOUBLE CHANCE :"), ruleBox_);
    dcValue_ = Value("labelMinDoppia", ruleBox_);
    equity_[0] = Value("labelMinEquita", ruleBox_);
    equity_[1] = Value("labelMaxEquita", ruleBox_);
    odds_[0] = Value("labelMinQuota", ruleBox_);
    odds_[1] = Value("labelMaxQuota", ruleBox_);
    leagues_ = new QLabel(ruleBox_);
    leagues_->setObjectName(QStringLiteral("labelCampionati"));
    leagues_->setWordWrap(true);
    leagues_->setMaximumWidth(260);
    leagues_->setFrameShape(QFrame::Panel);
    leagues_->setFrameShadow(QFrame::Sunken);
    previous_ = Button("<<", "buttonEventoPrecedente", ruleBox_);
    next_ = Button(">>", "buttonEventoSuccessivo", ruleBox_);
}

// The play being composed, the buttons that move rules into it and the buttons below.
void CDialogCreazioneGiocate::CreatePlayControls() {
    playBox_ = new QGroupBox(this);
    playTitle_ = BoldLabel(QString(), playBox_);
    playTitle_->setObjectName(QStringLiteral("labelGiocata"));
    play_ = new QListWidget(playBox_);
    play_->setObjectName(QStringLiteral("listGiocata"));
    play_->setMinimumWidth(150);

    add_ = Button("&Aggiungi  >>", "buttonAggiungi", this);
    remove_ = Button("<<  &Togli", "buttonTogli", this);
    insertPlay_ = Button("&Inserisci la Giocata", "buttonInserisciGiocata", this);
    removePlay_ = Button("T&ogli l'ultima Giocata", "buttonTogliUltimaGiocata", this);
    proceed_ = Button("&Prosegui >>", "buttonProsegui", this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogCreazioneGiocate::LayOut() {
    LayOutRule();
    auto* playLayout = new QVBoxLayout(playBox_);
    playLayout->addWidget(playTitle_);
    playLayout->addWidget(play_, 1);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(ruleBox_, 3);
    top->addLayout(middle);
    top->addWidget(playBox_, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(WizardHeading(QStringLiteral("PASSO 2. : CREAZIONE DELLE GIOCATE"), this));
    all->addLayout(top, 1);
    all->addLayout(WizardButtonRow(insertPlay_, removePlay_, proceed_, cancel_));
}

// One row a limit: its caption, then its value or its minimum and maximum.
void CDialogCreazioneGiocate::LayOutRule() {
    auto* grid = new QGridLayout(ruleBox_);
    grid->setHorizontalSpacing(10);
    int row = 0;
    auto addRow = [&](QLabel* title, QLabel* first, QLabel* second) {
        grid->addWidget(title, row, 0);
        grid->addWidget(first, row, 1);
        if (second) grid->addWidget(second, row, 2);
        ++row;
    };
    grid->addWidget(BoldLabel(QStringLiteral("EVENTO :"), ruleBox_), row, 0);
    grid->addWidget(letter_, row, 1, 1, 2);
    ++row;
    grid->addWidget(type_, row, 0, 1, 3);
    ++row;
    addRow(new QLabel(QStringLiteral("POSIZIONE OCCUPATA NELL'ORDINAMENTO :"), ruleBox_), position_, nullptr);
    for (std::size_t s = 0; s < 3; ++s) addRow(probTitles_[s], probValues_[2 * s], probValues_[2 * s + 1]);
    addRow(dcTitle_, dcValue_, nullptr);
    addRow(new QLabel(QStringLiteral("LIMITI DI EQUITA' DELL'EVENTO :"), ruleBox_), equity_[0], equity_[1]);
    addRow(new QLabel(QStringLiteral("LIMITI DI QUOTA DELL'EVENTO :"), ruleBox_), odds_[0], odds_[1]);
    grid->addWidget(new QLabel(QStringLiteral("CAMPIONATI INCLUSI :"), ruleBox_), row, 0);
    grid->addWidget(leagues_, row, 1, 1, 2);
    ++row;
    grid->setColumnStretch(0, 1);

    auto* browse = new QHBoxLayout;
    browse->addStretch(1);
    browse->addWidget(previous_);
    browse->addWidget(next_);
    browse->addStretch(1);
    grid->addLayout(browse, row, 0, 1, 3);
}

void CDialogCreazioneGiocate::TooltipsAndTabOrder() {
    // Tab goes left to right: the rule's arrows, the buttons that move rules into the play, the
    // play, then the buttons below.
    SetTabChain({previous_, next_, add_, remove_, play_, insertPlay_, removePlay_, proceed_, cancel_});
}

void CDialogCreazioneGiocate::InitialState() {
    rule_ = 0;
    playNumber_ = 1;
    previous_->setEnabled(false);
    next_->setEnabled(strategy_->RuleCount() > 1);
    remove_->setEnabled(false);
    insertPlay_->setEnabled(false);
    removePlay_->setEnabled(false);
    proceed_->setEnabled(false);
    add_->setEnabled(strategy_->RuleCount() > 0);
    ShowPlayNumber();
    ShowEvent();
}

void CDialogCreazioneGiocate::Connect() {
    connect(previous_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnPreviousEvent);
    connect(next_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnNextEvent);
    connect(add_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnAggiungi);
    connect(remove_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnTogli);
    connect(play_, &QListWidget::itemDoubleClicked, this, [this] { OnTogli(); });
    connect(insertPlay_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnInserisciGiocata);
    connect(removePlay_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnTogliUltimaGiocata);
    connect(proceed_, &QPushButton::clicked, this, &CDialogCreazioneGiocate::OnProsegui);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogCreazioneGiocate::ShowPlayNumber() {
    playTitle_->setText(QStringLiteral("EVENTI GIOCATA N. %1").arg(playNumber_));
}

void CDialogCreazioneGiocate::ShowEvent() {
    if (rule_ < 0 || rule_ >= strategy_->RuleCount()) return;
    const RegolaEvento& r = strategy_->rules[static_cast<std::size_t>(rule_)];
    letter_->setText(QChar(static_cast<char16_t>('A' + rule_)));
    type_->setText(QString::fromUtf8(RuleTypeText(r)));
    position_->setText(QString::number(r.orderingPosition));
    equity_[0]->setText(QString::fromStdString(strategytext::EquityLimitText(r.minEquity)));
    equity_[1]->setText(QString::fromStdString(strategytext::EquityLimitText(r.maxEquity)));
    odds_[0]->setText(QString::fromStdString(strategytext::Fixed(r.minOdds, 2)));
    odds_[1]->setText(QString::fromStdString(strategytext::Fixed(r.maxOdds, 2)));
    const bool doubleChance = r.predictionType >= 11;
    for (QLabel* t : probTitles_) t->setEnabled(!doubleChance);
    const float probs[6] = {r.minProb1, r.maxProb1, r.minProbX, r.maxProbX, r.minProb2, r.maxProb2};
    for (std::size_t k = 0; k < probValues_.size(); ++k) {
        probValues_[k]->setVisible(!doubleChance);
        probValues_[k]->setText(doubleChance ? QString() : Percent(probs[k]));
    }
    dcTitle_->setEnabled(doubleChance);
    dcValue_->setVisible(doubleChance);
    dcValue_->setText(doubleChance ? Percent(r.minDoubleChanceProb) : QString());
    // A zero-width space after each ';' lets a long list of codes wrap.
    leagues_->setText(QString::fromStdString(RuleLeaguesText(r)).replace(QLatin1Char(';'), QStringLiteral(";\u200B")));
}

void CDialogCreazioneGiocate::OnNextEvent() {
    if (rule_ + 1 >= strategy_->RuleCount()) return;
    previous_->setEnabled(true);
    ++rule_;
    ShowEvent();
    if (rule_ == strategy_->RuleCount() - 1) next_->setEnabled(false);
}

void CDialogCreazioneGiocate::OnPreviousEvent() {
    if (rule_ <= 0) return;
    next_->setEnabled(true);
    --rule_;
    ShowEvent();
    if (rule_ == 0) previous_->setEnabled(false);
}

void CDialogCreazioneGiocate::OnAggiungi() {
    if (rule_ < 0 || rule_ >= strategy_->RuleCount()) return;
    play_->addItem(RuleLine(static_cast<std::int16_t>(rule_)));
    remove_->setEnabled(true);
    insertPlay_->setEnabled(true);
}

void CDialogCreazioneGiocate::OnTogli() {
    const int row = SelectedRow(play_);
    if (row < 0) {
        Warn("Selezionare un evento dalla lista di destra.");
        return;
    }
    delete play_->takeItem(row);
    if (play_->count() == 0) {
        remove_->setEnabled(false);
        insertPlay_->setEnabled(false);
    }
}

void CDialogCreazioneGiocate::OnInserisciGiocata() {
    if (play_->count() == 0) return;
    std::vector<std::int16_t> events;
    for (int i = 0; i < play_->count(); ++i) {
        const QString line = play_->item(i)->text();
        events.push_back(static_cast<std::int16_t>(line.back().unicode() - u'A'));
    }
    strategy_->plays.push_back(std::move(events));
    ++playNumber_;
    ShowPlayNumber();
    play_->clear();
    proceed_->setEnabled(true);
    removePlay_->setEnabled(true);
    remove_->setEnabled(false);
    insertPlay_->setEnabled(false);
}

void CDialogCreazioneGiocate::OnTogliUltimaGiocata() {
    if (strategy_->plays.empty()) return;
    --playNumber_;
    ShowPlayNumber();
    strategy_->plays.pop_back();
    play_->clear();
    remove_->setEnabled(false);
    insertPlay_->setEnabled(false);
    if (strategy_->plays.empty()) {
        proceed_->setEnabled(false);
        removePlay_->setEnabled(false);
    }
}

void CDialogCreazioneGiocate::OnProsegui() {
    if (strategy_->plays.empty()) return;
    accept();
}
