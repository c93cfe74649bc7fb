#include "ui/pools/CDialogSistemaRidotto.h"

#include "platform/Services.h"
#include "pools/Dettatura.h"
#include "pools/Globals.h"
#include "pools/SpoglioSchedine.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CouponWidgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The column being read, and in it the sign being spoken.
constexpr const char* kColumnReadStyle = "background-color: #fff4c2;";
constexpr const char* kSignReadStyle = "background-color: #f0a020; color: black; font-weight: bold;";
constexpr const char* kNoAudioText =
    "Non è possibile aprire alcun dispositivo audio: la dettatura non si sente.\n"
    "I segni vengono comunque mostrati uno alla volta, evidenziati sulla schedina.";

QLabel* SignCell(const QString& name, QWidget* parent, int minChars = 3) {
    return ValueCell(name, parent, QString(minChars + 1, QLatin1Char('X')));
}

}  // namespace

CDialogSistemaRidotto::CDialogSistemaRidotto(QWidget* parent) : QDialog(parent), tips_(this) {
    setObjectName(QStringLiteral("CDialogSistemaRidotto"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Sistema Ridotto"));
    // A system that could not be built (the builder has said why) shows no column.
    built_ = g_currentCoupon.BuildReducedSystem(g_currentConditions);
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogSistemaRidotto::CreateControls() {
    for (int j = 0; j < kColumns; ++j) {
        headers_[j] = new QLabel(QString::number(j + 1), this);
        headers_[j]->setObjectName(QStringLiteral("column_%1").arg(j));
        headers_[j]->setAlignment(Qt::AlignCenter);
    }
    for (int m = 0; m < 14; ++m)
        for (int j = 0; j < kColumns; ++j) cells_[m][j] = SignCell(QStringLiteral("sign_%1_%2").arg(m).arg(j), this);
    number_ = SignCell(QStringLiteral("staticNumero"), this, 4);
    total_ = SignCell(QStringLiteral("staticColonneTotali"), this, 8);
    perCoupon_.Create(this);
    speed_ = new QSpinBox(this);
    speed_->setObjectName(QStringLiteral("spin1398"));
    speed_->setRange(1, 10);
    next_ = Button("&Avanti >>", "button1283", this);
    previous_ = Button("<< &Indietro", "button1284", this);
    detta_ = Button("&Detta", "button1285", this);
    pausa_ = Button("&Pausa", "button1286", this);
    stop_ = Button("&Stop", "button1287", this);
    ok_ = OkButton(this);
}

void CDialogSistemaRidotto::LayOut() {
    // The coupon: the column numbers, then a row a match with its signs in the columns.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int j = 0; j < kColumns; ++j) grid->addWidget(headers_[j], 0, 3 + j);
    for (int m = 0; m < 14; ++m) {
        AddCouponMatchRow(grid, m, this);
        for (int j = 0; j < kColumns; ++j) grid->addWidget(cells_[m][j], m + 1, 3 + j);
    }

    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Schedina numero :"), this), 0, 0);
    info->addWidget(number_, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Colonne Totali :"), this), 1, 0);
    info->addWidget(total_, 1, 1);
    auto* dictation = new QGroupBox(QStringLiteral("Dettatura"), this);
    auto* dg = new QGridLayout(dictation);
    dg->addWidget(new QLabel(QStringLiteral("Pausa tra segni :"), dictation), 0, 0);
    dg->addWidget(speed_, 0, 1);
    dg->addWidget(detta_, 1, 0, 1, 2);
    dg->addWidget(pausa_, 2, 0);
    dg->addWidget(stop_, 2, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(info);
    side->addLayout(perCoupon_.Row());
    side->addLayout(CouponPagingRow(previous_, next_));
    side->addWidget(dictation);
    side->addStretch(1);
    side->addWidget(ok_);
    auto* all = new QHBoxLayout(this);
    all->addLayout(grid, 1);
    all->addLayout(side);
}
void CDialogSistemaRidotto::TooltipsAndTabOrder() {
    AddControlToolTip(next_, &tips_, QStringLiteral("Visualizza la schedina successiva"));
    AddControlToolTip(previous_, &tips_, QStringLiteral("Visualizza la schedina precedente"));
    AddControlToolTip(speed_, &tips_, QStringLiteral("Imposta la velocita' di dettatura"));
    AddControlToolTip(detta_, &tips_, QStringLiteral("Avvia la dettatura della schedina corrente"));
    AddControlToolTip(pausa_, &tips_, QStringLiteral("Sospende e riprende la dettatura della schedina corrente"));
    AddControlToolTip(stop_, &tips_, QStringLiteral("Conclude la dettatura della schedina corrente"));
}

// The first paper coupon of the system, at the coupon's columns per paper coupon.
void CDialogSistemaRidotto::InitialState() {
    speed_->setValue(5);
    pausa_->setEnabled(false);
    stop_->setEnabled(false);
    perCoupon_.ShowCurrentCoupon();
    std::int32_t integral = 0, reduced = 0;
    g_currentCoupon.GetSystemSizes(integral, reduced, g_currentConditions);
    total_->setText(reduced == -1 ? QStringLiteral("-----") : QString::number(reduced));
    columns_ = built_ ? g_currentCoupon.GetReducedColumnCount(g_currentConditions) : 0;
    ShowCoupon(1);
    previous_->setEnabled(false);
    ShowNumber();
    next_->setEnabled(PaperCouponCount(columns_, ColumnsPerCoupon()) >= 2);
}

void CDialogSistemaRidotto::Connect() {
    connect(next_, &QPushButton::clicked, this, &CDialogSistemaRidotto::OnAvanti);
    connect(previous_, &QPushButton::clicked, this, &CDialogSistemaRidotto::OnIndietro);
    connect(perCoupon_.four, &QRadioButton::clicked, this, &CDialogSistemaRidotto::OnColumnsPerCoupon);
    connect(perCoupon_.eight, &QRadioButton::clicked, this, &CDialogSistemaRidotto::OnColumnsPerCoupon);
    connect(ok_, &QPushButton::clicked, this, &CDialogSistemaRidotto::accept);
    connect(detta_, &QPushButton::clicked, this, &CDialogSistemaRidotto::OnDetta);
    connect(pausa_, &QPushButton::clicked, this, &CDialogSistemaRidotto::OnPausa);
    connect(stop_, &QPushButton::clicked, this, &CDialogSistemaRidotto::OnStop);
    connect(speed_, &QSpinBox::valueChanged, this, [this](int v) { speed_value_->store(v); });
    connect(&worker_, &CWorker::finished, this, &CDialogSistemaRidotto::OnDictationFinished);
    // The dictation reports each sign as it reads it (column x 14 + match).
    connect(&worker_, &CWorker::progress, this, [this](int pos, int) { ShowSignBeingRead(pos / 14, pos % 14); });
}

int CDialogSistemaRidotto::ColumnsPerCoupon() const { return perCoupon_.Columns(); }

void CDialogSistemaRidotto::ShowNumber() { number_->setText(QString::number(coupon_)); }

void CDialogSistemaRidotto::ShowCoupon(int k) {
    for (auto& row : cells_)
        for (QLabel* l : row) l->clear();
    const int c = ColumnsPerCoupon();
    for (int i = 0; i < c && i < kColumns; ++i) {
        if (static_cast<long long>(k - 1) * c + i >= columns_) break;
        for (int m = 0; m < 14; ++m)
            cells_[m][i]->setText(QString::fromLatin1(SignCodeText(g_currentCoupon.GetColumnSign(k - 1, m, i))));
    }
}

void CDialogSistemaRidotto::OnAvanti() { TurnTo(1); }

void CDialogSistemaRidotto::OnIndietro() { TurnTo(-1); }

void CDialogSistemaRidotto::TurnTo(int step) {
    if (!TurnCoupon(coupon_, step, PaperCouponCount(columns_, ColumnsPerCoupon()), previous_, next_)) return;
    ShowNumber();
    ShowCoupon(coupon_);
}

void CDialogSistemaRidotto::OnColumnsPerCoupon() {
    g_currentCoupon.SetColumnsPerCoupon(ColumnsPerCoupon());
    coupon_ = 1;
    ShowCoupon(1);
    ShowNumber();
    previous_->setEnabled(false);
    next_->setEnabled(PaperCouponCount(columns_, ColumnsPerCoupon()) >= 2);
}

void CDialogSistemaRidotto::OnDetta() {
    if (worker_.Running()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{detta_, previous_, next_, speed_, ok_}) w->setEnabled(false);
    perCoupon_.SetEnabled(false);
    pausa_->setEnabled(true);
    stop_->setEnabled(true);
    const int c = ColumnsPerCoupon();
    g_currentCoupon.SetColumnsPerCoupon(c);
    speed_value_->store(speed_->value());
    // The job reads its own copy of the coupon's columns, never the coupon.
    auto speed = speed_value_;
    dictation_ = std::make_shared<Dettatura>(Dettatura::CouponColumns(g_currentCoupon, coupon_, c, columns_),
                                             [speed] { return speed->load(); }, platform::appClock(),
                                             platform::sound());
    completed_ = std::make_shared<std::atomic<bool>>(false);
    if (!platform::sound().hasOutput()) Inform(kNoAudioText);
    // The dictation reads the worker's stop flag: Stop, the window's closing and the program's
    // exit end it before its next sign, paused or not.
    worker_.Start([d = dictation_, done = completed_](CWorker& w) {
        platform::appClock().sleepFor(500);
        if (w.StopRequested()) return;
        done->store(d->Run(w.StopFlag(), [&w](int column, int match) { w.ReportProgress(column * 14 + match, 0); }));
    });
}

void CDialogSistemaRidotto::OnPausa() {
    if (!dictation_ || !worker_.Running()) return;
    const bool paused = !dictation_->Paused();
    dictation_->SetPaused(paused);
    // While paused the pause between signs can be changed.
    speed_->setEnabled(paused);
}

void CDialogSistemaRidotto::OnStop() {
    // Stop only stops: a second press changes nothing.
    worker_.RequestStop();
}

void CDialogSistemaRidotto::ShowSignBeingRead(int column, int match) {
    if (column < 0 || column >= kColumns || match < 0 || match >= 14) column = match = -1;
    const std::pair<int, int> before = reading_;
    reading_ = {column, match};
    // Only the column read before and the one read now change.
    for (const int j : {before.first, column}) {
        if (j < 0) continue;
        const bool read = j == column;
        headers_[j]->setStyleSheet(read ? QString::fromLatin1(kColumnReadStyle) : QString());
        for (int m = 0; m < 14; ++m)
            cells_[m][j]->setStyleSheet(!read ? QString()
                                        : m == match ? QString::fromLatin1(kSignReadStyle)
                                                     : QString::fromLatin1(kColumnReadStyle));
    }
}

void CDialogSistemaRidotto::SetIdleControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{detta_, speed_}) w->setEnabled(true);
    perCoupon_.SetEnabled(true);
    ok_->setEnabled(true);
    const int count = PaperCouponCount(columns_, ColumnsPerCoupon());
    previous_->setEnabled(coupon_ > 1);
    next_->setEnabled(coupon_ < count);
    pausa_->setEnabled(false);
    stop_->setEnabled(false);
}

void CDialogSistemaRidotto::OnDictationFinished(bool stopped) {
    const bool completed = !stopped && completed_ && completed_->load();
    ShowSignBeingRead(-1, -1);
    SetIdleControls();
    // A coupon read to its end moves on to the next one (shown, not read).
    if (completed && coupon_ < PaperCouponCount(columns_, ColumnsPerCoupon())) OnAvanti();
}

void CDialogSistemaRidotto::reject() {
    worker_.StopAndJoin();
    QDialog::reject();
}

void CDialogSistemaRidotto::accept() {
    worker_.StopAndJoin();
    QDialog::accept();
}

void RunSistemaRidotto(QWidget* parent) {
    CDialogSistemaRidotto d(parent);
    d.exec();
}
