#include "ui/pools/CDialogRaggruppamentoColonneFiltro.h"

#include "platform/Format.h"
#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/pools/ConditionWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

using namespace conditionwidgets;

namespace {

// A group box of the filter-column grouping page: "<what> da verificare :" with its Min and Max spins (object names
// <spins>Min and <spins>Max, range 0 .. top) and the sentence under them.
QGroupBox* MinMaxBox(QWidget* parent, const char* title, const char* what, const char* spins, int top,
                     const char* sentenceName, QSpinBox*& min, QSpinBox*& max, QLabel*& sentence) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QString::fromUtf8(what), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Min :"), box), 0, 1);
    min = NewSpin(box, (std::string(spins) + "Min").c_str(), 0, top);
    grid->addWidget(min, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Max :"), box), 0, 3);
    max = NewSpin(box, (std::string(spins) + "Max").c_str(), 0, top);
    grid->addWidget(max, 0, 4);
    sentence = new QLabel(box);
    sentence->setObjectName(QString::fromLatin1(sentenceName));
    grid->addWidget(sentence, 1, 0, 1, 5);
    grid->setColumnStretch(0, 1);
    return box;
}

// The sentence under a pair of Min and Max limits on how many of `count` things must be
// verified, in the words for those things.
struct SentenceWords {
    const char* anyNumber;
    const char* none;
    const char* atMostOne;
    const char* atMost;      // %d: the maximum
    const char* theOnlyOne;
    const char* all;         // %d: the count
    const char* exactly;     // %d: the limit
    const char* atLeastOne;
    const char* atLeast;     // %d: the minimum
    const char* fromTo;      // %d, %d: the minimum and the maximum
};

QString Sentence(const SentenceWords& w, int lo, int hi, int count) {
    auto text = [](const char* format, auto... values) { return QString::fromStdString(platform::Format(format, values...)); };
    if (lo == 0) {
        if (hi == count) return QString::fromUtf8(w.anyNumber);
        if (hi == 0) return QString::fromUtf8(w.none);
        if (hi == 1) return QString::fromUtf8(w.atMostOne);
        return text(w.atMost, hi);
    }
    if (lo == hi) {
        if (count == 1) return QString::fromUtf8(w.theOnlyOne);
        if (lo == count) return text(w.all, count);
        return text(w.exactly, lo);
    }
    if (hi == count) {
        if (lo == 1) return QString::fromUtf8(w.atLeastOne);
        return text(w.atLeast, lo);
    }
    return text(w.fromTo, lo, hi);
}

constexpr SentenceWords kColumnWords = {
    "(Nessun vincolo sul numero di colonne filtro da verificare)",
    "(Nessuna colonna filtro deve essere verificata)",
    "(Al più una colonna filtro deve essere verificata)",
    "(Al più %d colonne filtro devono essere verificate)",
    "(L'unica colonna filtro deve essere verificata)",
    "(Tutte le %d colonne filtro devono essere verificate)",
    "(Esattamente %d colonne filtro devono essere verificate)",
    "(Almeno una colonna filtro deve essere verificata)",
    "(Almeno %d colonne filtro devono essere verificate)",
    "(Da %d a %d colonne filtro devono essere verificate)",
};

constexpr SentenceWords kGroupWords = {
    "(Nessun vincolo sul numero di gruppi da verificare)",
    "(Nessun gruppo deve essere verificato)",
    "(Al più un gruppo deve essere verificato)",
    "(Al più %d gruppi devono essere verificati)",
    "(L'unico gruppo deve essere verificato)",
    "(Tutti i %d gruppi devono essere verificati)",
    "(Esattamente %d gruppi devono essere verificati)",
    "(Almeno un gruppo deve essere verificato)",
    "(Almeno %d gruppi devono essere verificati)",
    "(Da %d a %d gruppi devono essere verificati)",
};

}  // namespace

QString CDialogRaggruppamentoColonneFiltro::GroupSentenceText(int m, int M, int c) { return Sentence(kColumnWords, m, M, c); }

QString CDialogRaggruppamentoColonneFiltro::RangeSentenceText(int n, int N, int i) { return Sentence(kGroupWords, n, N, i); }

CDialogRaggruppamentoColonneFiltro::CDialogRaggruppamentoColonneFiltro(CSheetCondizioni* sheet, QWidget* parent)
    : CPaginaCondizioni(sheet, false, parent) {
    setObjectName(QStringLiteral("CDialogRaggruppamentoColonneFiltro"));
    auto* sel = new QHBoxLayout;
    sel->addWidget(new QLabel(QStringLiteral("GRUPPO :"), this));
    selectorText_ = Cell(this, QStringLiteral("letteraGruppo"), 30);
    sel->addWidget(selectorText_);
    selector_ = new LetterSpin(this);
    selector_->setObjectName(QStringLiteral("spinGruppo"));
    selector_->setRange('A', 'Z');
    selector_->setMinimumWidth(56);
    sel->addWidget(selector_);
    sel->addStretch(1);
    Body()->addLayout(sel);

    Body()->addWidget(MinMaxBox(this, "VALIDITA' DELLE COLONNE FILTRO ALL'INTERNO DEI GRUPPI DI CONDIZIONI",
                                "Colonne filtro da verificare :", "spinGruppo", 0, "fraseGruppo", groupMin_, groupMax_,
                                groupSentence_));
    Body()->addWidget(MinMaxBox(this, "VALIDITA' DEI GRUPPI DI CONDIZIONI", "Gruppi di condizioni da verificare :",
                                "spinGruppi", 26, "fraseGruppi", verifiedMin_, verifiedMax_, rangeSentence_));
    Body()->addStretch(1);

    connect(selector_, &QSpinBox::valueChanged, this, &CDialogRaggruppamentoColonneFiltro::OnSelector);
    connect(groupMin_, &QSpinBox::valueChanged, this, [this] { OnLimit(0); });
    connect(groupMax_, &QSpinBox::valueChanged, this, [this] { OnLimit(1); });
    connect(verifiedMin_, &QSpinBox::valueChanged, this, [this] { OnLimit(2); });
    connect(verifiedMax_, &QSpinBox::valueChanged, this, [this] { OnLimit(3); });
}

int CDialogRaggruppamentoColonneFiltro::SelectedGroup() const {
    return std::clamp(selector_->value() - 'A', 0, InsiemeCondizioni::kGroups - 1);
}

void CDialogRaggruppamentoColonneFiltro::RefreshGroup() {
    const InsiemeCondizioni& c = Cond();
    const auto g = static_cast<std::size_t>(SelectedGroup());
    const int count = std::max(0, c.groupColumnCount[g]);
    SetSpinRange(groupMin_, 0, count);
    SetSpinRange(groupMax_, 0, count);
    SetSpin(groupMin_, c.groupMin[g]);
    SetSpin(groupMax_, c.groupMax[g]);
    groupMin_->setEnabled(count != 0);
    groupMax_->setEnabled(count != 0);
    groupSentence_->setText(GroupSentenceText(c.groupMin[g], c.groupMax[g], count));
}

void CDialogRaggruppamentoColonneFiltro::RefreshRange() {
    const InsiemeCondizioni& c = Cond();
    int used = 0;
    for (std::int32_t n : c.groupColumnCount) used += n >= 1 ? 1 : 0;
    rangeSentence_->setText(RangeSentenceText(c.minVerifiedGroups, c.maxVerifiedGroups, used));
    SetSpinRange(verifiedMin_, 0, used);
    SetSpinRange(verifiedMax_, 0, used);
    SetSpin(verifiedMin_, c.minVerifiedGroups);
    SetSpin(verifiedMax_, c.maxVerifiedGroups);
    if (used > 0) {
        SetSpinRange(selector_, 'A', 'A' + used - 1);
        verifiedMin_->setEnabled(true);
        verifiedMax_->setEnabled(true);
        selector_->setEnabled(true);
        selectorText_->setText(QString(QChar(selector_->value())));
    } else {
        SetSpinRange(selector_, 'A', 'A');
        SetSpin(selector_, 'A');
        verifiedMin_->setEnabled(false);
        verifiedMax_->setEnabled(false);
        selector_->setEnabled(false);
        selectorText_->setText(QStringLiteral("-"));
    }
}

void CDialogRaggruppamentoColonneFiltro::OnInitDialog() {
    AddControlToolTip(selector_, tooltip_, QStringLiteral("Seleziona un gruppo di colonne filtro"));
    AddControlToolTip(groupMin_, tooltip_, QStringLiteral("Impone il numero minimo di colonne filtro da verificare nel gruppo"));
    AddControlToolTip(groupMax_, tooltip_, QStringLiteral("Impone il numero massimo di colonne filtro da verificare nel gruppo"));
    AddControlToolTip(verifiedMin_, tooltip_, QStringLiteral("Impone il numero minimo di gruppi da verificare"));
    AddControlToolTip(verifiedMax_, tooltip_, QStringLiteral("Impone il numero massimo di gruppi da verificare"));
    SetSpinRange(selector_, 'A', 'Z');
    SetSpin(selector_, 'A');
    selectorText_->setText(QStringLiteral("A"));
    RefreshGroup();
    RefreshRange();
    InitShared();
}

void CDialogRaggruppamentoColonneFiltro::OnSetActive() {
    SetSpin(selector_, 'A');
    selectorText_->setText(QStringLiteral("A"));
    RefreshGroup();
    RefreshRange();
    CPaginaCondizioni::OnSetActive();
}

void CDialogRaggruppamentoColonneFiltro::OnSelector() {
    selectorText_->setText(QString(QChar(selector_->value())));
    RefreshGroup();
    RefreshRange();
}

void CDialogRaggruppamentoColonneFiltro::OnLimit(int spin) {
    InsiemeCondizioni& c = Cond();
    const auto g = static_cast<std::size_t>(SelectedGroup());
    switch (spin) {
    case 0: {
        int v = groupMin_->value();
        if (v > c.groupMax[g]) v = c.groupMax[g];
        if (v != c.groupMin[g]) { c.groupMin[g] = v; Invalidate(); }
        break;
    }
    case 1: {
        int v = groupMax_->value();
        if (v < c.groupMin[g]) v = c.groupMin[g];
        if (v != c.groupMax[g]) { c.groupMax[g] = v; Invalidate(); }
        break;
    }
    case 2: {
        int v = verifiedMin_->value();
        if (v > c.maxVerifiedGroups) v = c.maxVerifiedGroups;
        if (v != c.minVerifiedGroups) { c.minVerifiedGroups = v; Invalidate(); }
        break;
    }
    default: {
        int v = verifiedMax_->value();
        if (v < c.minVerifiedGroups) v = c.minVerifiedGroups;
        if (v != c.maxVerifiedGroups) { c.maxVerifiedGroups = v; Invalidate(); }
        break;
    }
    }
    RefreshGroup();
    RefreshRange();
}
