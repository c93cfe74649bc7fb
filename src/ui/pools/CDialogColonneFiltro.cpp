#include "ui/pools/CDialogColonneFiltro.h"

#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/ConditionWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace conditionwidgets;

namespace {

constexpr const char* kSignItems[8] = {"-", "1", "X", "2", "1X", "X2", "12", "1X2"};

}  // namespace

// The page's tips and values come when it first shows (OnInitDialog).
CDialogColonneFiltro::CDialogColonneFiltro(CSheetCondizioni* sheet, QWidget* parent)
    : CPaginaCondizioni(sheet, true, parent) {
    setObjectName(QStringLiteral("CDialogColonneFiltro"));
    CreateControls();
    LayOut();
    Connect();
}

void CDialogColonneFiltro::CreateControls() {
    // The signs the column allows, one list beside each match of the grid.
    for (int m = 0; m < 14; ++m) {
        auto* list = new QComboBox(GridBox());
        list->setObjectName(QStringLiteral("listaSegni") + QString::number(m + 1));
        for (const char* item : kSignItems) list->addItem(QLatin1String(item));
        lists_[static_cast<std::size_t>(m)] = list;
    }
    number_ = Cell(this, QStringLiteral("numeroColonna"), 40);
    previous_ = Button("<<", "buttonPrecedente", this);
    next_ = Button(">>", "buttonSuccessiva", this);
    create_ = Button("&Crea", "buttonCrea", this);
    delete_ = Button("&Elimina", "buttonElimina", this);
    groupText_ = Cell(this, QStringLiteral("letteraGruppo"), 30);
    group_ = new LetterSpin(this);
    group_->setObjectName(QStringLiteral("spinGruppo"));
    group_->setRange('A', 'Z');
    group_->setMinimumWidth(56);
    min_ = NewSpin(this, "spinPunteggioMin", 0, 14);
    max_ = NewSpin(this, "spinPunteggioMax", 0, 14);
}

// Beside the grid: the column's number, the buttons that browse, create and delete columns, its
// group and its score range, and "Attiva :" / "Disattiva :" (made with their row).
void CDialogColonneFiltro::LayOut() {
    for (int m = 0; m < 14; ++m) GridLayout()->addWidget(lists_[static_cast<std::size_t>(m)], m, 4);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("COLONNA FILTRO N.: "), this));
    head->addWidget(number_);
    head->addStretch(1);
    Body()->addLayout(head);
    auto* nav = new QHBoxLayout;
    nav->addWidget(previous_);
    nav->addWidget(next_);
    nav->addWidget(create_);
    nav->addWidget(delete_);
    Body()->addLayout(nav);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("GRUPPO : "), this), 0, 0);
    g->addWidget(groupText_, 0, 1);
    g->addWidget(group_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Punteggio minimo :"), this), 1, 0);
    g->addWidget(min_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Punteggio massimo :"), this), 2, 0);
    g->addWidget(max_, 2, 2);
    g->setColumnStretch(3, 1);
    Body()->addLayout(g);
    Radios(this, on_, off_, Body());
    Body()->addStretch(1);
}

void CDialogColonneFiltro::Connect() {
    for (QComboBox* list : lists_) connect(list, &QComboBox::currentIndexChanged, this, &CDialogColonneFiltro::OnList);
    connect(create_, &QPushButton::clicked, this, &CDialogColonneFiltro::OnCrea);
    connect(delete_, &QPushButton::clicked, this, &CDialogColonneFiltro::OnElimina);
    connect(previous_, &QPushButton::clicked, this, &CDialogColonneFiltro::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogColonneFiltro::OnSuccessiva);
    connect(on_, &QRadioButton::clicked, this, &CDialogColonneFiltro::OnRadio);
    connect(off_, &QRadioButton::clicked, this, &CDialogColonneFiltro::OnRadio);
    for (QSpinBox* s : {group_, min_, max_}) connect(s, &QSpinBox::valueChanged, this, &CDialogColonneFiltro::OnSpin);
}

void CDialogColonneFiltro::EnableEditing(bool on) {
    for (QComboBox* l : lists_) l->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(on_), static_cast<QWidget*>(off_), static_cast<QWidget*>(number_),
                       static_cast<QWidget*>(groupText_), static_cast<QWidget*>(group_), static_cast<QWidget*>(min_),
                       static_cast<QWidget*>(max_), static_cast<QWidget*>(delete_)})
        w->setEnabled(on);
}

void CDialogColonneFiltro::ShowColumn(int n) {
    const CColonnaFiltro& col = Cond().filters[static_cast<std::size_t>(n - 1)];
    on_->setChecked(col.active != 0);
    off_->setChecked(col.active == 0);
    number_->setText(QString::number(n));
    const int letter = col.group >= 'A' && col.group <= 'Z' ? col.group : 'A';
    groupText_->setText(QString(QChar(letter)));
    SetSpin(group_, letter);
    SetSpin(min_, col.minScore);
    SetSpin(max_, col.maxScore);
    for (int m = 0; m < 14; ++m) {
        const CColonnaFiltro::SignText& t = col.Allowed(m);
        const QString text = QString::fromLatin1(t.data(), static_cast<qsizetype>(::strnlen(t.data(), 3)));
        const int at = lists_[static_cast<std::size_t>(m)]->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        const QSignalBlocker block(lists_[static_cast<std::size_t>(m)]);
        lists_[static_cast<std::size_t>(m)]->setCurrentIndex(at >= 0 ? at : 0);
    }
}

void CDialogColonneFiltro::ShowEmpty() {
    for (QComboBox* l : lists_) {
        const QSignalBlocker block(l);
        l->setCurrentIndex(0);
    }
    for (QRadioButton* r : {on_, off_}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    shown_ = 1;
    number_->setText(QStringLiteral("1"));
    groupText_->setText(QStringLiteral("A"));
    SetSpin(group_, 'A');
    SetSpin(min_, 0);
    SetSpin(max_, 14);
    EnableEditing(false);
    previous_->setEnabled(false);
    next_->setEnabled(false);
}

void CDialogColonneFiltro::OnInitDialog() {
    AddControlToolTip(on_, tooltip_, QStringLiteral("Rende attiva la condizione della colonna filtro visualizzata"));
    AddControlToolTip(off_, tooltip_, QStringLiteral("Disattiva la condizione della colonna filtro visualizzata"));
    AddControlToolTip(group_, tooltip_, QStringLiteral("Assegna la colonna filtro visualizzata ad un gruppo"));
    AddControlToolTip(create_, tooltip_, QStringLiteral("Crea una nuova colonna filtro"));
    AddControlToolTip(delete_, tooltip_, QStringLiteral("Elimina la colonna filtro visualizzata"));
    AddControlToolTip(previous_, tooltip_, QStringLiteral("Visualizza la colonna filtro precedente"));
    AddControlToolTip(next_, tooltip_, QStringLiteral("Visualizza la colonna filtro successiva"));
    AddControlToolTip(min_, tooltip_, QStringLiteral("Imposta il punteggio minimo richiesto per la colonna filtro visualizzata"));
    for (QComboBox* l : lists_) AddControlToolTip(l, tooltip_, QStringLiteral("Imposta una condizione per il pronostico"));
    ShowEmpty();
    off_->setChecked(true);
    const int count = std::clamp<int>(Cond().filterCount, 0, InsiemeCondizioni::kMaxFilterColumns);
    create_->setEnabled(count < InsiemeCondizioni::kMaxFilterColumns);
    if (count >= 1) {
        ShowColumn(1);
        EnableEditing(true);
        next_->setEnabled(count >= 2);
    }
    InitShared();
}

void CDialogColonneFiltro::OnCrea() {
    InsiemeCondizioni& c = Cond();
    if (c.filterCount >= InsiemeCondizioni::kMaxFilterColumns) return;
    for (QComboBox* l : lists_) {
        l->setEnabled(true);
        const QSignalBlocker block(l);
        l->setCurrentIndex(0);
    }
    ++c.filterCount;
    CColonnaFiltro& col = c.filters[static_cast<std::size_t>(c.filterCount - 1)];
    col.Reset();
    EnableEditing(true);
    on_->setChecked(true);
    col.active = 1;
    col.group = 'A';
    col.minScore = 0;
    col.maxScore = 14;
    SetSpin(group_, 'A');
    groupText_->setText(QStringLiteral("A"));
    SetSpin(min_, 0);
    SetSpin(max_, 14);
    ++c.groupColumnCount[0];
    shown_ = c.filterCount;
    number_->setText(QString::number(shown_));
    if (shown_ > 99) create_->setEnabled(false);
    if (shown_ > 1) previous_->setEnabled(true);
    next_->setEnabled(false);
    Invalidate();
}

void CDialogColonneFiltro::OnElimina() {
    InsiemeCondizioni& c = Cond();
    create_->setEnabled(true);
    const int group = c.filters[static_cast<std::size_t>(shown_ - 1)].group - 'A';
    if (g_currentConditions.DeleteFilterColumn(shown_) != 0) return;
    // A group left with fewer columns than its minimum could never be verified while its
    // maximum sits below that minimum; the minimum follows the maximum down.
    if (group >= 0 && group < InsiemeCondizioni::kGroups &&
        c.groupMin[static_cast<std::size_t>(group)] > c.groupMax[static_cast<std::size_t>(group)])
        c.groupMin[static_cast<std::size_t>(group)] = c.groupMax[static_cast<std::size_t>(group)];
    if (shown_ > c.filterCount) shown_ = c.filterCount;
    if (c.filterCount > 0) {
        ShowColumn(shown_);
        previous_->setEnabled(shown_ > 1);
        next_->setEnabled(shown_ != c.filterCount);
    } else {
        ShowEmpty();
    }
    Invalidate();
}

void CDialogColonneFiltro::OnPrecedente() {
    if (shown_ <= 1) return;
    --shown_;
    if (shown_ == 1) previous_->setEnabled(false);
    next_->setEnabled(true);
    ShowColumn(shown_);
}

void CDialogColonneFiltro::OnSuccessiva() {
    if (shown_ >= Cond().filterCount) return;
    ++shown_;
    if (shown_ == Cond().filterCount) next_->setEnabled(false);
    previous_->setEnabled(true);
    ShowColumn(shown_);
}

void CDialogColonneFiltro::OnRadio() {
    InsiemeCondizioni& c = Cond();
    if (shown_ < 1 || shown_ > c.filterCount) return;
    CColonnaFiltro& col = c.filters[static_cast<std::size_t>(shown_ - 1)];
    const int g = std::clamp(col.group - 'A', 0, InsiemeCondizioni::kGroups - 1);
    const auto k = static_cast<std::size_t>(g);
    if (col.active && off_->isChecked()) {
        col.active = 0;
        if (--c.groupColumnCount[k] <= 0) {
            c.groupColumnCount[k] = 0;
            c.groupMin[k] = c.groupMax[k] = 0;
            if (c.maxVerifiedGroups > 0) {
                --c.maxVerifiedGroups;
                if (c.minVerifiedGroups > c.maxVerifiedGroups) c.minVerifiedGroups = c.maxVerifiedGroups;
            }
        }
        Invalidate();
    } else if (!col.active && on_->isChecked()) {
        col.active = 1;
        if (col.group < 'A' || col.group > 'Z') col.group = 'A';
        ++c.groupColumnCount[static_cast<std::size_t>(col.group - 'A')];
        Invalidate();
    }
}

void CDialogColonneFiltro::OnList() {
    InsiemeCondizioni& c = Cond();
    if (shown_ < 1 || shown_ > c.filterCount) return;
    CColonnaFiltro& col = c.filters[static_cast<std::size_t>(shown_ - 1)];
    for (int m = 0; m < 14; ++m) {
        const std::string text = lists_[static_cast<std::size_t>(m)]->currentText().toStdString();
        const CColonnaFiltro::SignText& held = col.Allowed(m);
        if (text == std::string(held.data(), ::strnlen(held.data(), 3))) continue;
        col.SetAllowed(m, text.c_str());
        if (col.active) Invalidate();
    }
}

void CDialogColonneFiltro::OnSpin() {
    InsiemeCondizioni& c = Cond();
    if (shown_ < 1 || shown_ > c.filterCount) return;
    CColonnaFiltro& col = c.filters[static_cast<std::size_t>(shown_ - 1)];
    if (min_->value() != col.minScore) {
        col.minScore = static_cast<std::int16_t>(min_->value());
        if (col.active) Invalidate();
    }
    if (max_->value() != col.maxScore) {
        col.maxScore = static_cast<std::int16_t>(max_->value());
        if (col.active) Invalidate();
    }
    if (col.maxScore < col.minScore) {
        col.maxScore = col.minScore;
        SetSpin(max_, col.maxScore);
        if (col.active) Invalidate();
    }
    if (group_->value() != col.group) {
        const int old = col.group;
        col.group = static_cast<char>(group_->value());
        groupText_->setText(QString(QChar(col.group)));
        if (col.active) {
            if (old >= 'A' && old <= 'Z' && c.groupColumnCount[static_cast<std::size_t>(old - 'A')] > 0)
                --c.groupColumnCount[static_cast<std::size_t>(old - 'A')];
            ++c.groupColumnCount[static_cast<std::size_t>(col.group - 'A')];
            Invalidate();
        }
    }
}
