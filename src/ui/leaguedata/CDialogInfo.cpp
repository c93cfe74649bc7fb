/*
 * Builds the About box and a second modal window with thirteen random signs, opened by a left
 * click on a small rectangle of the first. The About box reserves room for its picture with an
 * empty widget and paints the picture itself at that place. Both windows share one random
 * generator: the About box reseeds it when built, and the hidden column draws from it. Free
 * functions turn a random number into a sign and the compiler's date into Italian text.
 */
#include "ui/leaguedata/CDialogInfo.h"

#include "ui/common/DialogCommon.h"
#include "platform/Services.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

// The generator is created on the first call and then shared by all callers. Its seed of 1 would
// give the same signs in each run if no About box reseeded it.
std::mt19937& HiddenColumnRandom() {
    static std::mt19937 generator(1);
    return generator;
}

char HiddenColumnSign(int r) {
    // Scales r to 0..13 and drops the fraction; 13 comes only from r = 32767. 12602 gives 4.9997,
    // so '1'; 12603 gives 5.0001, so 'X'; 25206 is the first to give '2'. That makes '1' and 'X'
    // equally likely, about 38% each, and leaves about 23% for '2'.
    const int v = static_cast<int>(static_cast<float>(r) / 32767.0f * 13.0f);
    if (v <= 4) return '1';
    if (v <= 9) return 'X';
    return '2';
}

std::string ItalianBuildDate(std::string_view compilerDate) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kMesi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                            "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    // "Mmm dd yyyy", the day padded with a space.
    if (compilerDate.size() != 11 || compilerDate[3] != ' ' || compilerDate[6] != ' ') return std::string(compilerDate);
    int month = -1;
    for (int m = 0; m < 12; ++m)
        if (compilerDate.substr(0, 3) == kMonths[m]) month = m;
    // The length checked above makes these fixed positions valid. "Jan  5 2030" gives month 0 and
    // day " 5", which loses its padding, and the result is "5 gennaio 2030".
    std::string day(compilerDate.substr(4, 2));
    if (day.front() == ' ') day.erase(0, 1);
    const std::string_view year = compilerDate.substr(7, 4);
    // Comparing with '0' and '9' keeps the test independent of the locale; an empty text is
    // refused too.
    const auto digits = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (month < 0 || !digits(day) || !digits(year)) return std::string(compilerDate);
    return day + " " + kMesi[month] + " " + std::string(year);
}

// __DATE__ is the day this source file was compiled, so a build that recompiles only other files
// keeps the older date.
std::string VersionText() {
    return std::string("Versione ") + PRONOVA_VERSION + " del " + ItalianBuildDate(__DATE__);
}

namespace {

// A centred, wrapped line of the About box.
QLabel* InfoLabel(const QString& text, const char* name, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

CDialogInfo::CDialogInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogInfo"));
    // A normal dialog frame with its title bar (moved and closed as every other window).
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Pronova 2004 - Info"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogInfo::CreateControls() {
    pictureFrame_ = new QWidget(this);
    pictureFrame_->setObjectName(QStringLiteral("framePicture"));
    const QPixmap splash = Picture("about");
    // Leaves 20 pixels more than the picture in width and 10 in height. When the picture can't be
    // loaded, a fixed 501 by 208 area holds its place.
    pictureFrame_->setFixedSize(splash.isNull() ? QSize(501, 208) : splash.size() + QSize(20, 10));
    ok_ = OkButton(this);
    // LayOut walks this array, so the order here is the order on screen. The seven labels fill
    // texts_ exactly.
    texts_ = {
        InfoLabel(QStringLiteral("Pronova 2004 per Linux - Tabulo e Quotix"), "labelProgramma", this, true),
        InfoLabel(QStringLiteral("Statistiche, pronostici, sistemi per il Totocalcio e scommesse sportive"),
                  "labelCredito", this),
        InfoLabel(QStringLiteral("Dati dei campionati: risultati tratti dalla copia dei dati di "
                                 "football-data.co.uk e dal progetto openfootball, "
                                 "entrambi rilasciati nel pubblico dominio (licenza CC0)"),
                  "labelDati", this),
        InfoLabel(QStringLiteral("Grazie a chi raccoglie e pubblica liberamente i risultati del calcio"),
                  "labelRingraziamenti", this),
        InfoLabel(QStringLiteral("Dedicato a tutti gli appassionati di calcio e di schedine"), "labelDedica", this),
        InfoLabel(QStringLiteral("Il programma e' distribuito con i suoi sorgenti; i dati dei campionati "
                                 "sono di pubblico dominio"),
                  "labelDiritti", this),
        InfoLabel(QString::fromStdString(VersionText()), "labelData", this),
    };
}

void CDialogInfo::LayOut() {
    auto* all = new QVBoxLayout(this);
    all->addWidget(pictureFrame_, 0, Qt::AlignHCenter);
    for (QLabel* text : texts_) all->addWidget(text);
    all->addWidget(ok_, 0, Qt::AlignHCenter);
}

// The mask keeps the low 31 bits of the clock count, so the seed fits an unsigned. Seeding happens
// once per About box: hidden columns opened one after another from the same box continue a single
// sequence.
void CDialogInfo::InitialState() {
    // The hidden column draws from a generator seeded with the present time.
    HiddenColumnRandom().seed(static_cast<unsigned>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
}

void CDialogInfo::Connect() { connect(ok_, &QPushButton::clicked, this, &CDialogInfo::accept); }

void CDialogInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    pictureRect_ = pictureFrame_->geometry();
}

// The picture is drawn on the dialog's own surface, under its children; pictureFrame_ is a plain
// widget that paints nothing, so the picture shows through. The geometry is read again because a
// resize moves the centred frame.
void CDialogInfo::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    pictureRect_ = pictureFrame_->geometry();
    const QPixmap splash = Picture("about");
    if (splash.isNull()) return;
    QPainter painter(this);
    // QRect::right() is left + width - 1, so with a frame 20 pixels wider than the picture the
    // left margin is 19 / 2 = 9.
    const int x = pictureRect_.left() + (pictureRect_.right() - splash.width() - pictureRect_.left()) / 2;
    painter.drawPixmap(x, pictureRect_.top(), splash);
}

void CDialogInfo::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The spot is measured from the dialog's corner, not the picture's: x 12 to 27, y 18 to 59.
    // Presses on the frame reach this handler because a plain QWidget ignores them, and Qt passes
    // them on in the dialog's coordinates.
    if (event->button() == Qt::LeftButton && p.x() >= 12 && p.x() <= 27 && p.y() >= 18 && p.y() < 60) {
        CDialogColonnaNascosta column(this);
        column.exec();
        return;
    }
    QDialog::mousePressEvent(event);
}

CDialogColonnaNascosta::CDialogColonnaNascosta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogColonnaNascosta"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Colonna Nascosta"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
    platform::sound().play("suono.wav", platform::PlayMode::Async);
}

void CDialogColonnaNascosta::CreateControls() {
    heading_ = new QLabel(QStringLiteral("LA COLONNA DEL GIORNO"), this);
    heading_->setObjectName(QStringLiteral("labelTitolo"));
    heading_->setAlignment(Qt::AlignCenter);
    frame_ = new QFrame(this);
    frame_->setFrameShape(QFrame::Box);
    QFont big = font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    for (int i = 0; i < 13; ++i) {
        auto* row = new QLabel(frame_);
        // The object names count from 1 (labelRiga1 to labelRiga13), while Row counts from 0.
        row->setObjectName(QStringLiteral("labelRiga%1").arg(i + 1));
        row->setAlignment(Qt::AlignCenter);
        row->setFont(big);
        rows_[static_cast<std::size_t>(i)] = row;
    }
    ok_ = OkButton(this);
}

void CDialogColonnaNascosta::LayOut() {
    auto* rows = new QVBoxLayout(frame_);
    for (QLabel* row : rows_) rows->addWidget(row);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(PictureLabel("progress", this));
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(heading_);
    all->addWidget(frame_, 1);
    all->addLayout(bottom);
    resize(240, 480);
}

void CDialogColonnaNascosta::InitialState() {
    for (QLabel* row : rows_) {
        // The generator yields 32 bits; dropping 17 leaves the upper 15, the range that
        // HiddenColumnSign expects. 0x80000000 becomes 16384, which scales to 6.5 and gives 'X'.
        const int r = static_cast<int>(HiddenColumnRandom()() >> 17);  // 0 to 32767
        row->setText(QString(QLatin1Char(HiddenColumnSign(r))));
    }
}

void CDialogColonnaNascosta::Connect() {
    connect(ok_, &QPushButton::clicked, this, &CDialogColonnaNascosta::accept);
}

QString CDialogColonnaNascosta::Row(int i) const {
    if (i < 0 || i >= 13) return {};
    return rows_[static_cast<std::size_t>(i)]->text();
}
