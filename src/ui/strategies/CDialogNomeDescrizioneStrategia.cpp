/*
 * Edits the name and description of a strategy, or moves a strategy within g_strategies, depending
 * on the mode given at construction. In the first case the text fields are copied into the
 * strategy on OK. In a move the same fields become a read-only view of the strategy at target_,
 * which the two browse buttons step through the list while skipping the one being moved. OK then
 * rotates the list and leaves the new index in target_. Nothing is written to the strategy or the
 * list before OK.
 */
#include "ui/strategies/CDialogNomeDescrizioneStrategia.h"

#include "leaguedata/Globals.h"
#include "strategies/CStrategiaDesc.h"
#include "strategies/Globals.h"
#include "ui/common/DialogCommon.h"
#include "ui/strategies/WizardLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CDialogNomeDescrizioneStrategia::CDialogNomeDescrizioneStrategia(CStrategiaDesc* strategy, int mode,
                                                                 int strategyIndex, QWidget* parent)
    : QDialog(parent), strategy_(strategy), mode_(static_cast<std::int16_t>(mode)), index_(strategyIndex) {
    setObjectName(QStringLiteral("CDialogNomeDescrizioneStrategia"));
    setWindowTitle(QString::fromUtf8(kStrategyWizardTitle));
    // The order matters: LayOut and InitialState use the control pointers that CreateControls
    // fills in.
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogNomeDescrizioneStrategia::CreateControls() {
    title_ = WizardHeading(QStringLiteral("PASSO 3 : NOME E DESCRIZIONE DELLA STRATEGIA"), this);
    title_->setObjectName(QStringLiteral("labelTitolo"));

    positionLabel_ = new QLabel(QStringLiteral("POSIZIONA LA STRATEGIA CORRENTE PRIMA DELLA STRATEGIA :"), this);
    positionLabel_->setObjectName(QStringLiteral("labelPosizione"));
    previous_ = Button("<<", "buttonPrecedente", this);
    next_ = Button(">>", "buttonSuccessiva", this);
    for (QPushButton* b : {previous_, next_}) b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 36);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("editNome"));
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("editDescrizione"));

    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogNomeDescrizioneStrategia::LayOut() {
    auto* browse = new QHBoxLayout;
    browse->addWidget(positionLabel_, 1);
    browse->addWidget(previous_);
    browse->addWidget(next_);
    auto* nameTitle = new QLabel(QStringLiteral("NOME DELLA STRATEGIA :"), this);
    nameTitle->setBuddy(name_);
    auto* descriptionTitle = new QLabel(QStringLiteral("DESCRIZIONE :"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* all = new QVBoxLayout(this);
    all->addWidget(title_);
    all->addSpacing(6);
    all->addLayout(browse);
    all->addWidget(nameTitle);
    all->addWidget(name_);
    all->addWidget(descriptionTitle);
    all->addWidget(description_, 1);
    all->addLayout(buttons);
    resize(600, 360);
}

void CDialogNomeDescrizioneStrategia::Connect() {
    connect(previous_, &QPushButton::clicked, this, &CDialogNomeDescrizioneStrategia::OnPrevious);
    connect(next_, &QPushButton::clicked, this, &CDialogNomeDescrizioneStrategia::OnNext);
    connect(ok_, &QPushButton::clicked, this, &CDialogNomeDescrizioneStrategia::OnProsegui);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// What each mode shows: the wizard starts empty, the change shows the strategy, the move the
// first strategy it can go before.
void CDialogNomeDescrizioneStrategia::InitialState() {
    // The browse row is hidden first, and only the move branch shows it again. The wizard mode
    // matches neither branch and keeps the heading set in CreateControls.
    target_ = 0;
    positionLabel_->setVisible(false);
    previous_->setVisible(false);
    next_->setVisible(false);
    if (mode_ == kNameDescription) {
        title_->setText(QStringLiteral("MODIFICA NOME E DESCRIZIONE DELLA STRATEGIA"));
        name_->setText(FromLatin1(strategy_->name));
        description_->setPlainText(FromLatin1(strategy_->description));
    } else if (mode_ == kMove) {
        title_->setText(QStringLiteral("MODIFICA LA POSIZIONE DELLA STRATEGIA CORRENTE"));
        positionLabel_->setText(QStringLiteral("POSIZIONA LA STRATEGIA:   [ ") + FromLatin1(strategy_->name) +
                                QStringLiteral(" ]   PRIMA DELLA STRATEGIA:"));
        positionLabel_->setVisible(true);
        name_->setReadOnly(true);
        description_->setReadOnly(true);
        previous_->setVisible(true);
        next_->setVisible(true);
        previous_->setEnabled(false);
        // The strategy being moved is no target, so two strategies leave a single target and
        // nothing to browse; a third is needed for a next one.
        next_->setEnabled(StrategyCount() > 2);
        // The first target is index 0, unless that is the strategy being moved; then it is 1. In a
        // list of one this gives 1, which is out of range, and ShowTarget clears the fields.
        target_ = index_ == 0 ? 1 : 0;
        ShowTarget();
    }
}

void CDialogNomeDescrizioneStrategia::ShowTarget() {
    // A list of one strategy has no other place to show.
    if (target_ < 0 || target_ >= StrategyCount()) {
        name_->clear();
        description_->clear();
        return;
    }
    const CStrategiaDesc& s = g_strategies[static_cast<std::size_t>(target_)];
    name_->setText(FromLatin1(s.name));
    description_->setPlainText(FromLatin1(s.description));
}

// Steps to the next target and never rests on index_. With four strategies and index_ 1, target_
// goes from 0 to 2 in one click, then to 3, where the button is disabled.
void CDialogNomeDescrizioneStrategia::OnNext() {
    const std::int32_t n = StrategyCount();
    if (target_ + 1 == index_) {
        // Here the strategy being moved is the last one, so no target follows it.
        if (target_ == n - 2) {
            next_->setEnabled(false);
            return;
        }
        ++target_;  // skips the strategy being moved
    }
    previous_->setEnabled(true);
    ++target_;
    // The last target is n - 1, or n - 2 when the strategy being moved is itself at the end.
    if (target_ == n - 1 || (target_ == n - 2 && index_ == n - 1)) next_->setEnabled(false);
    ShowTarget();
}

// The mirror of OnNext: with index_ 1, target_ goes from 2 straight to 0. The first target is 0,
// or 1 when the strategy being moved is at index 0.
void CDialogNomeDescrizioneStrategia::OnPrevious() {
    if (target_ == index_ + 1) {
        if (target_ == 1) {
            previous_->setEnabled(false);
            return;
        }
        --target_;  // skips the strategy being moved
    }
    next_->setEnabled(true);
    --target_;
    if (target_ == 0 || (target_ == 1 && index_ == 0)) previous_->setEnabled(false);
    ShowTarget();
}

void CDialogNomeDescrizioneStrategia::OnProsegui() {
    if (mode_ != kMove) {
        strategy_->name = ToLatin1(name_->text());
        strategy_->description = ToLatin1(description_->toPlainText());
        g_dataModified = true;
        accept();
        return;
    }
    const std::int32_t n = StrategyCount();
    const std::int32_t i = index_;
    std::int32_t t = target_;
    // A strategy is already in place when the target is itself or the one right after it, because
    // it goes before the target.
    if (i < 0 || i >= n || t < 0 || t >= n || t == i + 1 || t == i) {
        reject();  // nothing moves
        return;
    }
    auto first = g_strategies.begin();
    if (t < i) {
        // The strategy at i lands on t, and those from t to i - 1 shift up by one. With i = 3 and
        // t = 1, A B C D E becomes A D B C E.
        std::rotate(first + t, first + i, first + i + 1);
    } else {
        // Taking the strategy out shifts the later ones down by one, so its final place is t - 1.
        // With i = 1 and t = 4, A B C D E becomes A C D B E, and B ends at index 3, just before E.
        t = t - 1;
        std::rotate(first + i, first + i + 1, first + t + 1);
    }
    target_ = t;
    g_dataModified = true;
    accept();
}
