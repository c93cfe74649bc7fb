#include "ui/pools/CSheetCondizioni.h"

#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/Globals.h"
#include "platform/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

InsiemeCondizioni& Cond() { return g_currentConditions.cur; }

QLabel* Cell(QWidget* parent, const QString& name, int width, Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(width);
    l->setAlignment(align);
    return l;
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int lo, int hi) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    s->setSingleStep(1);
    s->setAlignment(Qt::AlignCenter);
    s->setMinimumWidth(56);
    return s;
}

// A spin over letters 'A'..'Z' held as their character codes.
class LetterSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
protected:
    QString textFromValue(int v) const override { return QString(QChar(v)); }
    int valueFromText(const QString& t) const override { return t.isEmpty() ? value() : t.at(0).toUpper().unicode(); }
    QValidator::State validate(QString& t, int&) const override {
        if (t.isEmpty()) return QValidator::Intermediate;
        const int v = t.at(0).toUpper().unicode();
        return t.size() == 1 && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
    }
};

void SetSpin(QSpinBox* s, int value) {
    const QSignalBlocker block(s);
    s->setValue(value);
}

void SetSpinRange(QSpinBox* s, int lo, int hi) {
    const QSignalBlocker block(s);
    s->setRange(lo, hi);
}

constexpr const char* kTipIntegral = "Visualizza il numero di colonne del sistema integrale";
constexpr const char* kTipConditioned = "Visualizza il numero di colonne del sistema condizionato";
constexpr const char* kTipReduced = "Impone la riduzione N-1 delle colonne del sistema condizionato";
constexpr const char* kSignItems[8] = {"-", "1", "X", "2", "1X", "X2", "12", "1X2"};

void Radios(QWidget* parent, QRadioButton*& on, QRadioButton*& off, QLayout* into) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    on = new QRadioButton(QStringLiteral("Attiva :"), box);
    on->setObjectName(QStringLiteral("radioAttiva"));
    on->setLayoutDirection(Qt::RightToLeft);
    off = new QRadioButton(QStringLiteral("Disattiva :"), box);
    off->setObjectName(QStringLiteral("radioDisattiva"));
    off->setLayoutDirection(Qt::RightToLeft);
    row->addWidget(on);
    row->addWidget(off);
    row->addStretch(1);
    into->addWidget(box);
}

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

}  // namespace

// --- Shared part of the pages.

CPaginaCondizioni::CPaginaCondizioni(CSheetCondizioni* sheet, bool grid, QWidget* parent)
    : QWidget(parent), sheet_(sheet) {
    tooltip_ = new CFumettoCtrl(this);
    auto* all = new QHBoxLayout(this);
    if (grid) {
        auto* box = new QGroupBox(QStringLiteral("Sistema Totocalcio"), this);
        gridBox_ = box;
        gridLayout_ = new QGridLayout(box);
        gridLayout_->setVerticalSpacing(2);
        gridLayout_->setHorizontalSpacing(4);
        for (int m = 0; m < 14; ++m) {
            const QString n = QString::number(m + 1);
            auto* number = new QLabel(n, box);
            number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridLayout_->addWidget(number, m, 0);
            grid_[static_cast<std::size_t>(m)][0] = Cell(box, QStringLiteral("griglia_casa") + n, 110, Qt::AlignLeft | Qt::AlignVCenter);
            grid_[static_cast<std::size_t>(m)][1] = Cell(box, QStringLiteral("griglia_trasferta") + n, 110, Qt::AlignLeft | Qt::AlignVCenter);
            grid_[static_cast<std::size_t>(m)][2] = Cell(box, QStringLiteral("griglia_segni") + n, 40);
            for (int c = 0; c < 3; ++c) gridLayout_->addWidget(grid_[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)], m, c + 1);
        }
        all->addWidget(box);
    }
    auto* right = new QVBoxLayout;
    body_ = new QVBoxLayout;
    right->addLayout(body_, 1);
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("Colonne Sistema Integrale :"), this), 0, 0);
    integral_ = Cell(this, QStringLiteral("colonneIntegrale"), 80);
    counts->addWidget(integral_, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("Colonne Sistema Condizionato:"), this), 1, 0);
    conditioned_ = Cell(this, QStringLiteral("colonneCondizionato"), 80);
    counts->addWidget(conditioned_, 1, 1);
    reduced_ = new QCheckBox(QStringLiteral("Condizionato Ridotto :"), this);
    reduced_->setObjectName(QStringLiteral("checkCondizionatoRidotto"));
    reduced_->setLayoutDirection(Qt::RightToLeft);
    counts->addWidget(reduced_, 2, 0, 1, 2, Qt::AlignLeft);
    counts->setColumnStretch(2, 1);
    right->addLayout(counts);
    all->addLayout(right, 1);
    connect(reduced_, &QCheckBox::clicked, this, &CPaginaCondizioni::OnReducedClicked);
}

QLabel* CPaginaCondizioni::GridCell(int match, int column) const {
    if (match < 0 || match >= 14 || column < 0 || column > 2) return nullptr;
    return grid_[static_cast<std::size_t>(match)][static_cast<std::size_t>(column)];
}

void CPaginaCondizioni::FillGrid() {
    if (!gridBox_) return;
    for (int m = 0; m < 14; ++m) {
        const Partita& p = g_currentCoupon.Match(m);
        grid_[static_cast<std::size_t>(m)][0]->setText(FromLatin1(p.HomeTeam()));
        grid_[static_cast<std::size_t>(m)][1]->setText(FromLatin1(p.AwayTeam()));
        grid_[static_cast<std::size_t>(m)][2]->setText(FromLatin1(p.GetSigns()));
    }
}

void CPaginaCondizioni::SetModified(bool modified) {
    modified_ = modified;
    if (modified && sheet_) sheet_->PageModified();
}

void CPaginaCondizioni::Invalidate() {
    conditioned_->setText(QStringLiteral("-"));
    g_currentCoupon.InvalidateConditionedSize();
    SetModified(true);
}

void CPaginaCondizioni::ShowConditionedCount() {
    std::int32_t columns = -1, flag = 0;
    g_currentCoupon.GetConditionedSize(columns, flag, false, g_currentConditions);
    conditioned_->setText(columns < 1 ? QStringLiteral("-") : QString::number(columns));
}

void CPaginaCondizioni::ShowReducedFlag() {
    // The conditions hold the flag; the coupon's copy follows them.
    SyncConditionedN1Flag();
    reduced_->setChecked(Cond().reduceN1 == 1);
}

void CPaginaCondizioni::InitShared() {
    AddControlToolTip(integral_, tooltip_, QString::fromUtf8(kTipIntegral));
    AddControlToolTip(conditioned_, tooltip_, QString::fromUtf8(kTipConditioned));
    AddControlToolTip(reduced_, tooltip_, QString::fromUtf8(kTipReduced));
    FillGrid();
    std::int32_t full = 0, n1 = -1;
    g_currentCoupon.GetIntegralAndReducedSizes(full, n1, g_currentConditions);
    integral_->setText(QString::number(full));
    ShowConditionedCount();
    ShowReducedFlag();
    modified_ = false;
}

void CPaginaCondizioni::OnSetActive() {
    ShowConditionedCount();
    ShowReducedFlag();
}

void CPaginaCondizioni::OnReducedClicked() {
    const int checked = reduced_->isChecked() ? 1 : 0;
    if (checked == Cond().reduceN1) return;
    SetConditionedN1Flag(checked);
    Invalidate();
}

// --- Pages 216 and 217.

CDialogLimitiSegni::CDialogLimitiSegni(CSheetCondizioni* sheet, bool runs, QWidget* parent)
    : CPaginaCondizioni(sheet, true, parent), runs_(runs) {
    setObjectName(QLatin1String(runs ? "CDialogConsecutivitaSegni" : "CDialogMinMaxSegni"));
    const char* titles[3] = {runs ? "SEGNI '1' CONSECUTIVI" : "QUANTITA' DI SEGNI '1'",
                             runs ? "SEGNI 'X' CONSECUTIVI" : "QUANTITA' DI SEGNI X'",
                             runs ? "SEGNI '2' CONSECUTIVI" : "QUANTITA' DI SEGNI '2'"};
    const char* names[6] = {"spinMin1", "spinMax1", "spinMinX", "spinMaxX", "spinMin2", "spinMax2"};
    for (int s = 0; s < 3; ++s) {
        auto* box = new QGroupBox(QString::fromUtf8(titles[s]), this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(new QLabel(QStringLiteral("Minimo :"), box));
        spins_[static_cast<std::size_t>(2 * s)] = NewSpin(box, names[2 * s], 0, 14);
        row->addWidget(spins_[static_cast<std::size_t>(2 * s)]);
        row->addSpacing(16);
        row->addWidget(new QLabel(QStringLiteral("Massimo :"), box));
        spins_[static_cast<std::size_t>(2 * s + 1)] = NewSpin(box, names[2 * s + 1], 0, 14);
        row->addWidget(spins_[static_cast<std::size_t>(2 * s + 1)]);
        row->addStretch(1);
        Body()->addWidget(box);
    }
    Radios(this, on_, off_, Body());
    Body()->addStretch(1);
    for (QSpinBox* s : spins_) connect(s, &QSpinBox::valueChanged, this, &CDialogLimitiSegni::OnSpin);
    connect(on_, &QRadioButton::clicked, this, &CDialogLimitiSegni::OnRadio);
    connect(off_, &QRadioButton::clicked, this, &CDialogLimitiSegni::OnRadio);
}

bool CDialogLimitiSegni::ConditionOn() const { return (runs_ ? Cond().runOn : Cond().signCountOn) != 0; }
std::array<std::int16_t, 3>& CDialogLimitiSegni::Min() const { return runs_ ? Cond().minRun : Cond().minSigns; }
std::array<std::int16_t, 3>& CDialogLimitiSegni::Max() const { return runs_ ? Cond().maxRun : Cond().maxSigns; }

void CDialogLimitiSegni::OnInitDialog() {
    const char* what[3] = {"'1'", "'X'", "'2'"};
    for (int s = 0; s < 3; ++s) {
        const QString tail = runs_ ? QStringLiteral(" consecutivi") : QString();
        AddControlToolTip(Spin(s, false), tooltip_,
                          QStringLiteral("Imposta il numero minimo richiesto di segni ") + QLatin1String(what[s]) + tail);
        AddControlToolTip(Spin(s, true), tooltip_,
                          QStringLiteral("Imposta il numero massimo richiesto di segni ") + QLatin1String(what[s]) + tail);
    }
    AddControlToolTip(on_, tooltip_, QStringLiteral("Rende attivo il condizionamento visualizzato"));
    AddControlToolTip(off_, tooltip_, QStringLiteral("Disattiva il condizionamento visualizzato"));
    on_->setChecked(ConditionOn());
    off_->setChecked(!ConditionOn());
    for (int s = 0; s < 3; ++s) {
        SetSpin(Spin(s, false), Min()[static_cast<std::size_t>(s)]);
        SetSpin(Spin(s, true), Max()[static_cast<std::size_t>(s)]);
    }
    InitShared();
}

void CDialogLimitiSegni::OnRadio() {
    std::int32_t& flag = runs_ ? Cond().runOn : Cond().signCountOn;
    if (flag && off_->isChecked()) {
        flag = 0;
        Invalidate();
    } else if (!flag && on_->isChecked()) {
        flag = 1;
        Invalidate();
    }
}

void CDialogLimitiSegni::OnSpin() {
    const bool on = ConditionOn();
    auto& lo = Min();
    auto& hi = Max();
    for (int s = 0; s < 3; ++s) {
        const auto v = static_cast<std::int16_t>(Spin(s, false)->value());
        if (v != lo[static_cast<std::size_t>(s)]) {
            lo[static_cast<std::size_t>(s)] = v;
            if (on) Invalidate();
        }
    }
    for (int s = 0; s < 3; ++s) {
        const auto v = static_cast<std::int16_t>(Spin(s, true)->value());
        if (v != hi[static_cast<std::size_t>(s)]) {
            hi[static_cast<std::size_t>(s)] = v;
            if (on) Invalidate();
        }
    }
    for (int s = 0; s < 3; ++s) {
        if (hi[static_cast<std::size_t>(s)] < lo[static_cast<std::size_t>(s)]) {
            hi[static_cast<std::size_t>(s)] = lo[static_cast<std::size_t>(s)];
            SetSpin(Spin(s, true), hi[static_cast<std::size_t>(s)]);
            if (on) Invalidate();
        }
    }
}

// --- Page 243.

namespace {
constexpr const char* kExplanation =
    "\r\r\nLe %d colonne del Sistema Integrale vengono inserite in 100 gruppi per probabilità crescente.\r\r\n\r\r\n"
    "Il primo gruppo contiene le colonne con minore probabilità, da: %.9f%% a %.9f%%.\r\r\n\r\r\n"
    "Il secondo quelle da: %.9f%% a %.9f%%.\r\r\n\r\r\n"
    "E così via fino al centesimo gruppo che contiene le colonne con maggiore probabilità, da: %.9f%% a %.9f%%.\r\r\n\r\r\n\r\r\n"
    "Con questo tipo di condizionamento è possibile scartare uno o più gruppi, sia a minore che a maggiore probabilità.";

// Band position of a probability: hundredths of the range lo..hi, truncated.
int BandOf(double p, double lo, double hi) {
    if (!(hi > lo) || p <= lo) return 0;
    if (p >= hi) return 100;  // (hi - lo) x 100 / (hi - lo) may come out just below 100
    const double k = std::trunc((p - lo) * 100.0 / (hi - lo));
    return static_cast<int>(std::clamp(k, 0.0, 100.0));
}

// Lower edge of band k; the two ends are lo and hi exactly, so that the columns at the two
// limits stay inside the band.
double EdgeOf(int k, double lo, double hi) {
    if (k <= 0) return lo;
    if (k >= 100) return hi;
    return lo + (hi - lo) * k / 100.0;
}
}  // namespace

CDialogMinMaxProb::CDialogMinMaxProb(CSheetCondizioni* sheet, QWidget* parent)
    : CPaginaCondizioni(sheet, true, parent) {
    setObjectName(QStringLiteral("CDialogMinMaxProb"));
    auto* box = new QGroupBox(QStringLiteral("LIMITI DI PROBABILITA' DELLE COLONNE"), this);
    auto* g = new QGridLayout(box);
    low_ = NewSpin(box, "spinProbMin", 0, 100);
    high_ = NewSpin(box, "spinProbMax", 0, 100);
    lowestText_ = new QLabel(box);
    lowestText_->setObjectName(QStringLiteral("probMinima"));
    highestText_ = new QLabel(box);
    highestText_->setObjectName(QStringLiteral("probMassima"));
    droppedLow_ = new QLabel(box);
    droppedLow_->setObjectName(QStringLiteral("scartatiCrescenti"));
    droppedHigh_ = new QLabel(box);
    droppedHigh_->setObjectName(QStringLiteral("scartatiDecrescenti"));
    g->addWidget(new QLabel(QStringLiteral("Minima :"), box), 0, 0);
    g->addWidget(low_, 0, 1);
    g->addWidget(lowestText_, 0, 2);
    g->addWidget(droppedLow_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Massima :"), box), 2, 0);
    g->addWidget(high_, 2, 1);
    g->addWidget(highestText_, 2, 2);
    g->addWidget(droppedHigh_, 3, 2);
    g->setColumnStretch(2, 1);
    Body()->addWidget(box);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("spiegazione"));
    text->setReadOnly(true);
    explanation_ = new QLabel(this);  // the text as written, for the tests
    explanation_->setVisible(false);
    Body()->addWidget(text, 1);
    Radios(this, on_, off_, Body());
    connect(low_, &QSpinBox::valueChanged, this, &CDialogMinMaxProb::OnSpin);
    connect(high_, &QSpinBox::valueChanged, this, &CDialogMinMaxProb::OnSpin);
    connect(on_, &QRadioButton::clicked, this, &CDialogMinMaxProb::OnRadio);
    connect(off_, &QRadioButton::clicked, this, &CDialogMinMaxProb::OnRadio);
}

void CDialogMinMaxProb::Positions(int& k1, int& k2) const {
    const InsiemeCondizioni& c = Cond();
    if (!(hi_ > lo_)) {
        k1 = 0;
        k2 = 100;
        return;
    }
    k1 = BandOf(c.lowestProbability, lo_, hi_);
    k2 = BandOf(c.highestProbability, lo_, hi_);
}

void CDialogMinMaxProb::ShowTexts(int k1, int k2) {
    const InsiemeCondizioni& c = Cond();
    lowestText_->setText(QString::fromStdString(platform::Format("%.9f%%", c.lowestProbability * 100.0)));
    highestText_->setText(QString::fromStdString(platform::Format("%.9f%%", c.highestProbability * 100.0)));
    droppedLow_->setText(QString::fromStdString(platform::Format("( Intervalli crescenti scartati : %d )", k1)));
    droppedHigh_->setText(QString::fromStdString(platform::Format("( Intervalli decrescenti scartati : %d )", 100 - k2)));
    k1_ = k1;
    k2_ = k2;
}

void CDialogMinMaxProb::OnInitDialog() {
    AddControlToolTip(on_, tooltip_, QStringLiteral("Rende attivo il condizionamento visualizzato"));
    AddControlToolTip(off_, tooltip_, QStringLiteral("Disattiva il condizionamento visualizzato"));
    AddControlToolTip(low_, tooltip_, QStringLiteral("Imposta la probabilità minima delle colonne da mantenere nel sistema"));
    AddControlToolTip(high_, tooltip_, QStringLiteral("Imposta la probabilità massima delle colonne da mantenere nel sistema"));
    on_->setChecked(Cond().probabilityOn != 0);
    off_->setChecked(Cond().probabilityOn == 0);
    g_currentCoupon.ComputeProbabilityLimits(lo_, hi_);
    InsiemeCondizioni& c = Cond();
    if (c.lowestProbability < lo_) c.lowestProbability = lo_;
    if (c.highestProbability > hi_) c.highestProbability = hi_;
    // Every column equally probable: the band is that one value and cannot be moved.
    const bool flat = !(hi_ > lo_);
    if (flat) {
        c.lowestProbability = lo_;
        c.highestProbability = hi_;
    }
    int k1, k2;
    Positions(k1, k2);
    SetSpin(low_, k1);
    SetSpin(high_, k2);
    low_->setEnabled(!flat);
    high_->setEnabled(!flat);
    ShowTexts(k1, k2);
    std::int32_t full = 0, n1 = -1;
    g_currentCoupon.GetIntegralAndReducedSizes(full, n1, g_currentConditions);
    const double w = (hi_ - lo_) / 100.0;
    QString text = QString::fromStdString(platform::Format(kExplanation, full, lo_ * 100.0, (lo_ + w) * 100.0,
                                                           (lo_ + w) * 100.0, (lo_ + 2 * w) * 100.0,
                                                           (hi_ - w) * 100.0, hi_ * 100.0));
    explanation_->setText(text);
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    findChild<QPlainTextEdit*>(QStringLiteral("spiegazione"))->setPlainText(text.trimmed());
    InitShared();
}

void CDialogMinMaxProb::OnRadio() {
    std::int32_t& flag = Cond().probabilityOn;
    if (flag && off_->isChecked()) {
        flag = 0;
        Invalidate();
    } else if (!flag && on_->isChecked()) {
        flag = 1;
        Invalidate();
    }
}

void CDialogMinMaxProb::OnSpin() {
    int k1 = low_->value(), k2 = high_->value();
    if (k1 == k1_ && k2 == k2_) return;
    if (!(hi_ > lo_)) return;
    InsiemeCondizioni& c = Cond();
    const bool on = c.probabilityOn != 0;
    c.lowestProbability = EdgeOf(k1, lo_, hi_);
    c.highestProbability = EdgeOf(k2, lo_, hi_);
    if (on) Invalidate();
    if (c.lowestProbability > c.highestProbability) {
        c.highestProbability = c.lowestProbability;
        Positions(k1, k2);
        SetSpin(high_, k2);
        if (on) Invalidate();
    }
    ShowTexts(k1, k2);
}

// --- Page 218.

CDialogColonneFiltro::CDialogColonneFiltro(CSheetCondizioni* sheet, QWidget* parent)
    : CPaginaCondizioni(sheet, true, parent) {
    setObjectName(QStringLiteral("CDialogColonneFiltro"));
    for (int m = 0; m < 14; ++m) {
        auto* list = new QComboBox(GridBox());
        list->setObjectName(QStringLiteral("listaSegni") + QString::number(m + 1));
        for (const char* item : kSignItems) list->addItem(QLatin1String(item));
        GridLayout()->addWidget(list, m, 4);
        lists_[static_cast<std::size_t>(m)] = list;
        connect(list, &QComboBox::currentIndexChanged, this, &CDialogColonneFiltro::OnList);
    }
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("COLONNA FILTRO N.: "), this));
    number_ = Cell(this, QStringLiteral("numeroColonna"), 40);
    head->addWidget(number_);
    head->addStretch(1);
    Body()->addLayout(head);
    auto* nav = new QHBoxLayout;
    previous_ = Button("<<", "buttonPrecedente", this);
    next_ = Button(">>", "buttonSuccessiva", this);
    create_ = Button("&Crea", "buttonCrea", this);
    delete_ = Button("&Elimina", "buttonElimina", this);
    nav->addWidget(previous_);
    nav->addWidget(next_);
    nav->addWidget(create_);
    nav->addWidget(delete_);
    Body()->addLayout(nav);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("GRUPPO : "), this), 0, 0);
    groupText_ = Cell(this, QStringLiteral("letteraGruppo"), 30);
    g->addWidget(groupText_, 0, 1);
    group_ = new LetterSpin(this);
    group_->setObjectName(QStringLiteral("spinGruppo"));
    group_->setRange('A', 'Z');
    group_->setMinimumWidth(56);
    g->addWidget(group_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Punteggio minimo :"), this), 1, 0);
    min_ = NewSpin(this, "spinPunteggioMin", 0, 14);
    g->addWidget(min_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Punteggio massimo :"), this), 2, 0);
    max_ = NewSpin(this, "spinPunteggioMax", 0, 14);
    g->addWidget(max_, 2, 2);
    g->setColumnStretch(3, 1);
    Body()->addLayout(g);
    Radios(this, on_, off_, Body());
    Body()->addStretch(1);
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

// --- Page 219.

QString CDialogRaggruppamentoColonneFiltro::GroupSentenceText(int m, int M, int c) {
    if (m == 0) {
        if (M == c) return QStringLiteral("(Nessun vincolo sul numero di colonne filtro da verificare)");
        if (M == 0) return QStringLiteral("(Nessuna colonna filtro deve essere verificata)");
        if (M == 1) return QStringLiteral("(Al più una colonna filtro deve essere verificata)");
        return QString::fromStdString(platform::Format("(Al più %d colonne filtro devono essere verificate)", M));
    }
    if (m == M) {
        if (c == 1) return QStringLiteral("(L'unica colonna filtro deve essere verificata)");
        if (m == c) return QString::fromStdString(platform::Format("(Tutte le %d colonne filtro devono essere verificate)", m));
        return QString::fromStdString(platform::Format("(Esattamente %d colonne filtro devono essere verificate)", m));
    }
    if (M == c) {
        if (m == 1) return QStringLiteral("(Almeno una colonna filtro deve essere verificata)");
        return QString::fromStdString(platform::Format("(Almeno %d colonne filtro devono essere verificate)", m));
    }
    return QString::fromStdString(platform::Format("(Da %d a %d colonne filtro devono essere verificate)", m, M));
}

QString CDialogRaggruppamentoColonneFiltro::RangeSentenceText(int n, int N, int i) {
    if (n == 0) {
        if (N == i) return QStringLiteral("(Nessun vincolo sul numero di gruppi da verificare)");
        if (N == 0) return QStringLiteral("(Nessun gruppo deve essere verificato)");
        if (N == 1) return QStringLiteral("(Al più un gruppo deve essere verificato)");
        return QString::fromStdString(platform::Format("(Al più %d gruppi devono essere verificati)", N));
    }
    if (n == N) {
        if (i == 1) return QStringLiteral("(L'unico gruppo deve essere verificato)");
        if (n == i) return QString::fromStdString(platform::Format("(Tutti i %d gruppi devono essere verificati)", i));
        return QString::fromStdString(platform::Format("(Esattamente %d gruppi devono essere verificati)", n));
    }
    if (N == i) {
        if (n == 1) return QStringLiteral("(Almeno un gruppo deve essere verificato)");
        return QString::fromStdString(platform::Format("(Almeno %d gruppi devono essere verificati)", n));
    }
    return QString::fromStdString(platform::Format("(Da %d a %d gruppi devono essere verificati)", n, N));
}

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

// --- The sheet.

CSheetCondizioni::CSheetCondizioni(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSheetCondizioni"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Condizioni"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pagine"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("buttonAnnulla"));
    cancel->setAutoDefault(false);
    apply_ = new QPushButton(QStringLiteral("Applica"), this);
    apply_->setObjectName(QStringLiteral("buttonApplica"));
    apply_->setAutoDefault(false);
    apply_->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &CSheetCondizioni::OnApplica);
    connect(tabs_, &QTabWidget::currentChanged, this, &CSheetCondizioni::OnCurrentChanged);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs_, 1);
    all->addLayout(buttons);
    resize(900, 560);
}

void CSheetCondizioni::Prepare() {
    {
        const QSignalBlocker block(tabs_);
        while (tabs_->count() > 0) {
            QWidget* w = tabs_->widget(0);
            tabs_->removeTab(0);
            delete w;
        }
        pages_ = {new CDialogMinMaxSegni(this), new CDialogConsecutivitaSegni(this), new CDialogColonneFiltro(this),
                  new CDialogRaggruppamentoColonneFiltro(this), new CDialogMinMaxProb(this)};
        const char* titles[kPages] = {"Min/Max Segni", "Consecutivita' Segni", "Colonne Filtro",
                                      "Raggruppamento Colonne Filtro", "Min/Max Prob."};
        for (int p = 0; p < kPages; ++p) tabs_->addTab(pages_[static_cast<std::size_t>(p)], QString::fromUtf8(titles[p]));
        tabs_->setCurrentIndex(0);
    }
    apply_->setEnabled(false);
    OnCurrentChanged(0);
}

int CSheetCondizioni::Run(QWidget* over) {
    Prepare();
    if (over) move(over->geometry().center() - rect().center());
    return exec();
}

void CSheetCondizioni::SetCurrentPage(int index) { tabs_->setCurrentIndex(index); }

void CSheetCondizioni::OnCurrentChanged(int index) {
    if (index < 0 || index >= kPages) return;
    CPaginaCondizioni* page = pages_[static_cast<std::size_t>(index)];
    if (!page) return;
    if (!page->Initialised()) {
        page->SetInitialised();
        page->OnInitDialog();
    }
    page->OnSetActive();
}

void CSheetCondizioni::PageModified() { apply_->setEnabled(true); }

void CSheetCondizioni::OnApplica() {
    SyncConditionedN1Flag();
    const std::int32_t count = g_currentCoupon.CountConditionedColumns(g_currentConditions);
    if (CPaginaCondizioni* front = pages_[static_cast<std::size_t>(std::max(0, tabs_->currentIndex()))])
        front->ConditionedCount()->setText(count <= 0 ? QStringLiteral("-") : QString::number(count));
    for (CPaginaCondizioni* p : pages_)
        if (p) p->SetModified(false);
    apply_->setEnabled(false);
}
