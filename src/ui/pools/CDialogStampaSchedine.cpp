#include "ui/pools/CDialogStampaSchedine.h"

#include "leaguedata/Globals.h"
#include "platform/Services.h"
#include "pools/Globals.h"
#include "pools/SpoglioSchedine.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CouponWidgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

std::atomic<bool> g_printAborted{false};

namespace {

// Coupons above this many make "&Tutte" ask first.
constexpr std::int64_t kConfirmAllAbove = 1000;

QSpinBox* Spin(const char* name, int lo, int hi, int value, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setValue(std::clamp(value, lo, hi));
    return s;
}

}  // namespace

CDialogStampaSchedine::CDialogStampaSchedine(QWidget* parent, int mode)
    : QDialog(parent), mode_(mode), tips_(this) {
    setObjectName(QStringLiteral("CDialogStampaSchedine"));
    setWindowTitle(mode_ == Integral ? QStringLiteral("Stampa Schedina Sistema Integrale")
                                     : QStringLiteral("Stampa Schedine Sistema Ridotto"));
    g_printAborted = false;
    built_ = g_currentCoupon.BuildReducedSystem(g_currentConditions);
    couponCount_ = mode_ == Reduced ? PaperCouponCount(Columns(), g_currentCoupon.GetColumnsPerCoupon()) : 1;
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

// The spins start at the settings kept for the paper.
void CDialogStampaSchedine::CreateControls() {
    const CouponPrintSettings s = CouponPrintSettings::FromGlobals();
    coupon_ = Spin("spin1268", 1, std::max(1, couponCount_), 1, this);
    top_ = Spin("spin1272", 1, 9999, s.topMargin, this);
    left_ = Spin("spin1274", 1, 9999, s.leftMargin, this);
    sign_ = Spin("spin1277", 1, 999, s.signSpacing, this);
    match_ = Spin("spin1279", 1, 999, s.matchSpacing, this);
    column_ = Spin("spin1284", 1, 999, s.columnSpacing, this);
    markCode_ = Spin("spin1283", 33, 126, static_cast<unsigned char>(s.markChar), this);
    mark_ = ValueCell(QStringLiteral("staticCarattere"), this, QStringLiteral("WWW"));
    perCoupon_.Create(this);
    tutte_ = Button("&Tutte", "button1271", this);
    singola_ = Button("&Singola", "button1270", this);
    prova_ = Button("&Prova", "button1276", this);
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogStampaSchedine::LayOut() {
    auto* grid = new QGridLayout;
    int row = 0;
    auto add = [&](const char* label, QWidget* w, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(w, row, 1);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    add("Schedina n. ", coupon_);
    add("Margine Superiore:", top_);
    add("Margine Sinistro:", left_);
    add("Spazio tra segni:", sign_);
    add("Spazio tra partite:", match_);
    add("Spazio tra colonne:", column_);
    add("Carattere di stampa:", markCode_, mark_);
    auto* prints = new QHBoxLayout;
    prints->addWidget(prova_);
    prints->addWidget(singola_);
    prints->addWidget(tutte_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(perCoupon_.Row());
    all->addLayout(prints);
    all->addSpacing(6);
    all->addLayout(buttons);
}

void CDialogStampaSchedine::TooltipsAndTabOrder() {
    AddControlToolTip(tutte_, &tips_, QStringLiteral("Stampa tutte le schedine del Sistema"));
    AddControlToolTip(singola_, &tips_, QStringLiteral("Stampa la schedina selezionata"));
    AddControlToolTip(coupon_, &tips_, QStringLiteral("Seleziona la schedina del Sistema da stampare"));
    AddControlToolTip(top_, &tips_, QStringLiteral("Modifica il margine superiore nella stampa"));
    AddControlToolTip(left_, &tips_, QStringLiteral("Modifica il margine sinistro nella stampa"));
    AddControlToolTip(sign_, &tips_, QStringLiteral("Modifica lo spazio tra i segni nella stampa"));
    AddControlToolTip(match_, &tips_, QStringLiteral("Modifica lo spazio tra le partite nella stampa"));
    AddControlToolTip(column_, &tips_, QStringLiteral("Modifica lo spazio tra le colonne nella stampa"));
    AddControlToolTip(prova_, &tips_,
                      QStringLiteral("Stampa una schedina di prova per verificare i margini impostati"));
    AddControlToolTip(markCode_, &tips_, QStringLiteral("Imposta il simbolo usato per stampare sulle schedine"));
}

// The integral system fills one paper coupon of 4 columns: its choice and "&Tutte" are off.
void CDialogStampaSchedine::InitialState() {
    if (mode_ == Reduced) {
        perCoupon_.ShowCurrentCoupon();
    } else {
        perCoupon_.four->setChecked(true);
        tutte_->setEnabled(false);
        perCoupon_.SetEnabled(false);
    }
    ShowMark();
}

void CDialogStampaSchedine::Connect() {
    connect(markCode_, &QSpinBox::valueChanged, this, &CDialogStampaSchedine::ShowMark);
    connect(prova_, &QPushButton::clicked, this, &CDialogStampaSchedine::OnProva);
    connect(singola_, &QPushButton::clicked, this, &CDialogStampaSchedine::OnSingola);
    connect(tutte_, &QPushButton::clicked, this, &CDialogStampaSchedine::OnTutte);
    connect(ok_, &QPushButton::clicked, this, &CDialogStampaSchedine::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CDialogStampaSchedine::OnCancel);
}

void CDialogStampaSchedine::ShowMark() {
    mark_->setText(QString(QChar(static_cast<char16_t>(markCode_->value()))));
}

std::int32_t CDialogStampaSchedine::Columns() const {
    return built_ ? g_currentCoupon.GetReducedColumnCount(g_currentConditions) : 0;
}

int CDialogStampaSchedine::ColumnsPerCoupon() const { return perCoupon_.Columns(); }

CouponPrintSettings CDialogStampaSchedine::Shown() const {
    CouponPrintSettings s;
    s.topMargin = top_->value();
    s.leftMargin = left_->value();
    s.signSpacing = sign_->value();
    s.matchSpacing = match_->value();
    s.columnSpacing = column_->value();
    s.markChar = static_cast<char>(markCode_->value());
    return s;
}

template <class Job>
void CDialogStampaSchedine::PrintWith(bool storeColumns, Job job) {
    const CouponPrintSettings s = Shown();
    // Every control that could start a second job or change the settings waits; the mark
    // spin and "&Cancella" stay usable.
    const std::vector<QWidget*> held = {ok_, tutte_, coupon_, top_, left_, sign_, match_, column_,
                                        singola_, prova_, perCoupon_.four, perCoupon_.eight};
    std::vector<bool> wasEnabled;
    for (QWidget* w : held) {
        wasEnabled.push_back(w->isEnabled());
        w->setEnabled(false);
    }
    const int per = ColumnsPerCoupon();
    if (mode_ == Reduced && storeColumns) g_currentCoupon.SetColumnsPerCoupon(per);
    const std::int32_t n = Columns();
    g_printAborted = false;
    // What the abort procedure does: keep the window's messages flowing, go on unless cancelled.
    const ContinuePrinting keepGoing = [] {
        if (!g_printAborted) QApplication::processEvents();
        return !g_printAborted.load();
    };
    last_ = job(s, per, n, keepGoing);
    for (std::size_t i = 0; i < held.size(); ++i) held[i]->setEnabled(wasEnabled[i]);
}

void CDialogStampaSchedine::OnProva() {
    PrintWith(false, [](const CouponPrintSettings& s, int per, std::int32_t, const ContinuePrinting& go) {
        return PrintTestCoupon(platform::printer(), s, per, go);
    });
}

void CDialogStampaSchedine::OnSingola() {
    const int k = coupon_->value();
    const bool integral = mode_ == Integral;
    PrintWith(true, [&](const CouponPrintSettings& s, int per, std::int32_t n, const ContinuePrinting& go) {
        return PrintOneCoupon(platform::printer(), s, g_currentCoupon, integral, k, integral ? 4 : per, n, go);
    });
}

void CDialogStampaSchedine::OnTutte() {
    if (mode_ != Reduced) return;
    const std::int32_t n = Columns();
    const std::int64_t pages = CouponPageCount(n, ColumnsPerCoupon());
    if (pages > kConfirmAllAbove) {
        platform::Message m;
        m.text = "Il Sistema occupa " + std::to_string(pages) +
                 " schedine: la stampa richiede altrettante pagine.\nVuoi stampare tutte le schedine?";
        m.icon = platform::Icon::Question;
        m.buttons = platform::Buttons::YesNo;
        m.defaultButton = 1;
        if (platform::prompt().ask(m) != platform::Answer::Yes) return;
    }
    PrintWith(true, [](const CouponPrintSettings& s, int per, std::int32_t count, const ContinuePrinting& go) {
        return PrintAllCoupons(platform::printer(), s, g_currentCoupon, per, count, go);
    });
}

void CDialogStampaSchedine::OnOK() {
    const CouponPrintSettings s = Shown();
    if (!(s == CouponPrintSettings::FromGlobals())) {
        s.ToGlobals();
        g_dataModified = true;
    }
    accept();
}

void CDialogStampaSchedine::OnCancel() {
    g_printAborted = true;
    QDialog::reject();
}

void RunStampaSchedine(QWidget* parent, int mode) {
    CDialogStampaSchedine d(parent, mode);
    d.exec();
}
