#include "ui/common/CDialogAvanzamento.h"

#include "platform/Text.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QCoreApplication>
#include <QProgressBar>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

CDialogAvanzamento::CDialogAvanzamento(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("CDialogAvanzamento");
    setModal(false);
    CreateControls();
    LayOut();
    InitialState();
    QDialog::show();
}

void CDialogAvanzamento::CreateControls() {
    picture_ = new QLabel(this);
    picture_->setObjectName("progressPicture");
    picture_->setPixmap(QPixmap(":/pictures/progress.png"));
    mainText_ = new QLabel(QStringLiteral("COMPOSIZIONE DEL SISTEMA RIDOTTO IN CORSO..."), this);
    mainText_->setObjectName("progressMainText");
    mainText_->setAlignment(Qt::AlignCenter);
    secondText_ = new QLabel(this);
    secondText_->setObjectName("progressSecondText");
    secondText_->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("progressBar");
    bar_->setTextVisible(false);
}

void CDialogAvanzamento::LayOut() {
    auto* texts = new QVBoxLayout;
    texts->addWidget(mainText_);
    auto* barPlace = new QStackedLayout;
    barPlace->setStackingMode(QStackedLayout::StackAll);
    barPlace->addWidget(bar_);
    barPlace->addWidget(secondText_);
    texts->addLayout(barPlace);
    // Without a title bar the window draws its own raised border, so that it stands out
    // from the window beneath it.
    frame_ = new QFrame(this);
    frame_->setObjectName("progressFrame");
    frame_->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);
    auto* row = new QHBoxLayout(frame_);
    row->addWidget(picture_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    // 392 x 66 dialog units of the 8-point dialog font, centred on the screen.
    resize(588, 107);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->availableGeometry().center() - rect().center());
    }
}

void CDialogAvanzamento::InitialState() {
    // The second text takes the bar's place only for a job that counts.
    secondText_->hide();
    bar_->setRange(lower_, upper_);
    bar_->setValue(pos_);
}

CDialogAvanzamento::~CDialogAvanzamento() = default;

void CDialogAvanzamento::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(platform::displayUtf8(caption)));
}

void CDialogAvanzamento::setText(int line, const std::string& text) {
    QLabel* label = line == 0 ? mainText_ : secondText_;
    label->setText(QString::fromStdString(platform::displayUtf8(text)));
    if (line != 0) {
        // A job that counts shows the number where the bar was.
        bar_->setVisible(false);
        secondText_->setVisible(true);
    }
    label->repaint();
    MaybeSync();
}

void CDialogAvanzamento::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    pos_ = std::clamp(pos_, lower_, std::max(lower_, upper_));
    bar_->setRange(lower_, upper_);
    Sync();
}

void CDialogAvanzamento::setPos(int pos) {
    pos_ = pos;
    MaybeSync();
}

void CDialogAvanzamento::setStep(int step) { step_ = step; }

void CDialogAvanzamento::stepIt() {
    pos_ = platform::steppedPos(pos_, step_, lower_, upper_);
    MaybeSync();
}

void CDialogAvanzamento::show() { QDialog::show(); }

void CDialogAvanzamento::close() { QDialog::hide(); }

void CDialogAvanzamento::ShowCancelButton(const QString& text) {
    if (!cancel_) {
        cancel_ = new QPushButton(text, this);
        cancel_->setObjectName("progressCancel");
        cancel_->setAutoDefault(false);
        frame_->layout()->addWidget(cancel_);
        connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    }
    cancel_->setText(text);
    cancel_->show();
    Sync();
}

void CDialogAvanzamento::Sync() {
    bar_->setValue(std::clamp(pos_, bar_->minimum(), bar_->maximum()));
    if (isVisible()) bar_->repaint();
    if (cancel_ && cancel_->isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    lastSync_ = std::chrono::steady_clock::now();
}

void CDialogAvanzamento::MaybeSync() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastSync_ >= std::chrono::milliseconds(50) || pos_ == upper_) Sync();
}

std::unique_ptr<platform::Progress> CDialogAvanzamentoFactory::create() {
    auto w = std::make_unique<CDialogAvanzamento>();
    w->hide();  // a Progress starts hidden
    return w;
}
