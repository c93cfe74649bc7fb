#include "ui/pools/CDialogSpoglioSchedine.h"

#include "pools/Globals.h"
#include "ui/common/CDialogAvanzamento.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CouponWidgets.h"
#include "ui/pools/CDialogStatisticheGiocata.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <ctime>
#include <utility>

namespace {

const char* const kResultTips[14] = {
    "Imposta il risultato del primo incontro",       "Imposta il risultato del secondo incontro",
    "Imposta il risultato del terzo incontro",       "Imposta il risultato del quarto incontro",
    "Imposta il risultato del quinto incontro",      "Imposta il risultato del sesto incontro",
    "Imposta il risultato del settimo incontro",     "Imposta il risultato del ottavo incontro",
    "Imposta il risultato del nono incontro",        "Imposta il risultato del decimo incontro",
    "Imposta il risultato del undicesimo incontro",  "Imposta il risultato del dodicesimo incontro",
    "Imposta il risultato del tredicesimo incontro", "Imposta il risultato del quattordicesimo incontro"};
const int kScoreIds[8] = {1229, 1230, 1231, 1232, 1235, 1236, 1237, 1238};

QLabel* Value(const QString& name, QWidget* parent, int minChars = 4) {
    return ValueCell(name, parent, QString(minChars, QLatin1Char('0')));
}

QLabel* Caption(const char* text, const char* name, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

CDialogSpoglioSchedine::CDialogSpoglioSchedine(QWidget* parent) : QDialog(parent), tips_(this) {
    setObjectName(QStringLiteral("CDialogSpoglioSchedine"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Spoglio Schedine"));
    built_ = g_currentCoupon.BuildReducedSystem(g_currentConditions);
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    OnSelchangeResult();  // the state after opening
}

void CDialogSpoglioSchedine::CreateControls() {
    CreateCouponControls();
    CreateOutcomeControls();
    perCoupon_.Create(this, "label1923", "radio1924", "radio1925");
    calcola_ = Button("&Calcola", "button1054", this);
    previous_ = Button("<< &Indietro", "button1284", this);
    next_ = Button("&Avanti >>", "button1283", this);
    statistiche_ = Button("&Statistiche", "button1626", this);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("buttonOK"));
}

// A row a match: its result, the signs of the 8 columns of the coupon shown; the columns'
// scores under them.
void CDialogSpoglioSchedine::CreateCouponControls() {
    for (int m = 0; m < 14; ++m) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("combo%1").arg(1313 + m));
        combo->addItems({QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("2")});
        results_[m] = combo;
        for (int j = 0; j < kColumns; ++j) signs_[m][j] = Value(QStringLiteral("sign_%1_%2").arg(m).arg(j), this);
    }
    labelScores_ = Caption("Punteggi :", "label1305", this);
    for (int j = 0; j < kColumns; ++j) scores_[j] = Value(QStringLiteral("static%1").arg(kScoreIds[j]), this);
}

// What the integral and the reduced system won.
void CDialogSpoglioSchedine::CreateOutcomeControls() {
    integralBox_ = new QGroupBox(QStringLiteral("Risultato Sistema Integrale"), this);
    integralText_ = Value(QStringLiteral("static1312"), integralBox_, 30);
    reducedBox_ = new QGroupBox(QStringLiteral("Risultato Sistema Ridotto"), this);
    labelCoupon_ = Caption("Schedina :", "label1304", reducedBox_);
    couponNumber_ = Value(QStringLiteral("static1269"), reducedBox_);
    label14_ = Caption("TREDICISSIMO :", "label1307", reducedBox_);
    count14_ = Value(QStringLiteral("static1273"), reducedBox_, 7);
    label13_ = Caption("TREDICI :", "label1306", reducedBox_);
    count13_ = Value(QStringLiteral("static1271"), reducedBox_, 7);
    label12_ = Caption("DODICI :", "label1308", reducedBox_);
    count12_ = Value(QStringLiteral("static1272"), reducedBox_, 7);
    labelBest_ = Caption("Punteggio migliore :", "label1310", reducedBox_);
    best_ = Value(QStringLiteral("static1270"), reducedBox_);
}

void CDialogSpoglioSchedine::LayOut() {
    // The grid of the matches: teams, result, the 8 columns of the coupon shown.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Risultato"), this), 0, 3, Qt::AlignCenter);
    for (int j = 0; j < kColumns; ++j) grid->addWidget(new QLabel(QString::number(j + 1), this), 0, 4 + j, Qt::AlignCenter);
    for (int m = 0; m < 14; ++m) {
        AddCouponMatchRow(grid, m, this);
        grid->addWidget(results_[m], m + 1, 3);
        for (int j = 0; j < kColumns; ++j) grid->addWidget(signs_[m][j], m + 1, 4 + j);
    }
    grid->addWidget(labelScores_, 15, 1, 1, 3, Qt::AlignRight);
    for (int j = 0; j < kColumns; ++j) grid->addWidget(scores_[j], 15, 4 + j);

    (new QVBoxLayout(integralBox_))->addWidget(integralText_);
    auto* rg = new QGridLayout(reducedBox_);
    int row = 0;
    for (auto [label, value] : {std::pair{labelCoupon_, couponNumber_}, std::pair{label14_, count14_},
                                std::pair{label13_, count13_}, std::pair{label12_, count12_},
                                std::pair{labelBest_, best_}}) {
        rg->addWidget(label, row, 0);
        rg->addWidget(value, row++, 1);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(integralBox_);
    side->addWidget(reducedBox_);
    side->addLayout(perCoupon_.Row());
    side->addWidget(calcola_);
    side->addLayout(CouponPagingRow(previous_, next_));
    side->addWidget(statistiche_);
    side->addStretch(1);
    side->addWidget(ok_);
    auto* all = new QHBoxLayout(this);
    all->addLayout(grid, 1);
    all->addLayout(side);
}

void CDialogSpoglioSchedine::TooltipsAndTabOrder() {
    for (int m = 0; m < 14; ++m) AddControlToolTip(results_[m], &tips_, QString::fromUtf8(kResultTips[m]));
    AddControlToolTip(next_, &tips_, QStringLiteral("Visualizza la schedina successiva"));
    AddControlToolTip(previous_, &tips_, QStringLiteral("Visualizza la schedina precedente"));
    AddControlToolTip(calcola_, &tips_, QStringLiteral("Calcola i risultati"));
    AddControlToolTip(statistiche_, &tips_,
                      QStringLiteral("Consente di salvare la giocata ed aggiornare le statistiche sul totocalcio"));
}

void CDialogSpoglioSchedine::InitialState() {
    for (QComboBox* combo : results_) combo->setCurrentIndex(1);
    perCoupon_.ShowCurrentCoupon();
    reducedColumns_ = built_ ? g_currentCoupon.GetReducedColumnCount(g_currentConditions) : 0;
}

void CDialogSpoglioSchedine::Connect() {
    for (QComboBox* combo : results_)
        connect(combo, &QComboBox::currentIndexChanged, this, &CDialogSpoglioSchedine::OnSelchangeResult);
    connect(calcola_, &QPushButton::clicked, this, &CDialogSpoglioSchedine::OnCalcola);
    connect(previous_, &QPushButton::clicked, this, &CDialogSpoglioSchedine::OnIndietro);
    connect(next_, &QPushButton::clicked, this, &CDialogSpoglioSchedine::OnAvanti);
    connect(statistiche_, &QPushButton::clicked, this, &CDialogSpoglioSchedine::OnStatistiche);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

RisultatiSchedina CDialogSpoglioSchedine::Results() const {
    RisultatiSchedina r{};
    for (int m = 0; m < 14; ++m) r[m] = "1X2"[std::max(0, results_[m]->currentIndex())];
    return r;
}

int CDialogSpoglioSchedine::ColumnsPerCoupon() const { return perCoupon_.Columns(); }

void CDialogSpoglioSchedine::ClearSignFields() {
    for (auto& row : signs_)
        for (QLabel* l : row) l->clear();
}

void CDialogSpoglioSchedine::OnSelchangeResult() {
    ClearSignFields();
    for (QLabel* l : scores_) l->clear();
    for (QLabel* l : {integralText_, couponNumber_, count14_, count13_, count12_, best_}) l->clear();
    previous_->setEnabled(false);
    next_->setEnabled(false);
    for (QLabel* l : {labelBest_, labelScores_, label14_, label13_, label12_, labelCoupon_}) l->setEnabled(false);
    calcola_->setEnabled(true);
    statistiche_->setEnabled(false);
    perCoupon_.SetEnabled(true);
}

void CDialogSpoglioSchedine::OnCalcola() {
    for (QWidget* w : std::initializer_list<QWidget*>{calcola_, ok_}) w->setEnabled(false);
    perCoupon_.SetEnabled(false);
    const int per = ColumnsPerCoupon();
    g_currentCoupon.SetColumnsPerCoupon(per);

    const RisultatiSchedina results = Results();
    integral_ = CheckIntegralSystem(g_currentCoupon, results);
    integralText_->setText(FromLatin1(IntegralResultText(integral_)));

    reducedColumns_ = built_ ? g_currentCoupon.GetReducedColumnCount(g_currentConditions) : 0;
    {
        CDialogAvanzamento progress(this);
        progress.setText(0, "CALCOLO RISULTATO OTTENUTO DAL SISTEMA RIDOTTO IN CORSO...");
        reduced_ = CheckReducedSystem(g_currentCoupon, results, reducedColumns_, &progress);
        progress.close();
    }
    if (reduced_.columns14 > 0) { count14_->setText(QString::number(reduced_.columns14)); label14_->setEnabled(true); }
    if (reduced_.columns13 > 0) { count13_->setText(QString::number(reduced_.columns13)); label13_->setEnabled(true); }
    if (reduced_.columns12 > 0) { count12_->setText(QString::number(reduced_.columns12)); label12_->setEnabled(true); }
    // The best score shows only while no column reached 12, and only once a column scored.
    if (reduced_.bestScoreWithoutPrize > 0) {
        best_->setText(QString::number(reduced_.bestScoreWithoutPrize));
        labelBest_->setEnabled(true);
    }

    couponShown_ = 1;
    couponNumber_->setText(QStringLiteral("1"));
    previous_->setEnabled(false);
    labelCoupon_->setEnabled(true);
    labelScores_->setEnabled(true);
    next_->setEnabled(PaperCouponCount(reducedColumns_, ColumnsPerCoupon()) >= 2);
    ShowCoupon(1);
    ok_->setEnabled(true);
    statistiche_->setEnabled(true);
}

void CDialogSpoglioSchedine::ShowCoupon(int k) {
    const int per = ColumnsPerCoupon();
    const RisultatiSchedina results = Results();
    for (int j = 0; j < per && j < kColumns; ++j) {
        if (static_cast<long long>(k - 1) * per + j >= reducedColumns_) break;
        int score = 0;
        for (int m = 0; m < 14; ++m) {
            const int code = g_currentCoupon.GetColumnSign(k - 1, m, j);
            QString text = QString::fromLatin1(SignCodeText(code));
            if (IsRightSign(SignCodeText(code), results[m])) ++score;
            else text += QLatin1Char('*');
            signs_[m][j]->setText(text);
        }
        scores_[j]->setText(QString::number(score));
    }
}

void CDialogSpoglioSchedine::OnAvanti() { TurnTo(1); }

void CDialogSpoglioSchedine::OnIndietro() { TurnTo(-1); }

void CDialogSpoglioSchedine::TurnTo(int step) {
    if (!TurnCoupon(couponShown_, step, PaperCouponCount(reducedColumns_, ColumnsPerCoupon()), previous_, next_))
        return;
    couponNumber_->setText(QString::number(couponShown_));
    // The scores of a shorter last coupon must not stay beside the columns it lacks.
    for (QLabel* l : scores_) l->clear();
    ClearSignFields();
    ShowCoupon(couponShown_);
}

void CDialogSpoglioSchedine::OnStatistiche() {
    const RisultatiSchedina results = Results();
    EsitoSistemaBase base;
    {
        CDialogAvanzamento progress(this);
        progress.setText(0, "RICERCA DEL SISTEMA VINCENTE IN CORSO...");
        base = FindWinningEnlargement(g_currentCoupon, results, &progress);
        progress.close();
    }
    const CStatisticheToto play =
        BuildPlayStatistics(g_currentCoupon, g_currentConditions, results, integral_, reduced_, base,
                            static_cast<std::int64_t>(std::time(nullptr)));
    CDialogStatisticheGiocata d(play, this);
    d.exec();
    statistiche_->setEnabled(false);
}

void RunSpoglioSchedine(QWidget* parent) {
    CDialogSpoglioSchedine d(parent);
    d.exec();
}
