/*
 * Shows one tip at a time in a modal window and keeps two settings: the index of the tip to show
 * next and whether tips appear at start-up. Run ticks the box, loads a tip through OnProssimo and
 * blocks until the window closes; accept and reject both store the state of the box.
 * ShouldShowAtStart needs no window and creates both settings when the start-up choice is absent.
 */
#include "ui/leaguedata/CDialogConsiglioDelGiorno.h"

#include "leaguedata/ConsiglioDelGiorno.h"
#include "leaguedata/SupportFiles.h"
#include "ui/common/DialogCommon.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDialogConsiglioDelGiorno::CDialogConsiglioDelGiorno(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogConsiglioDelGiorno"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Consiglio del giorno"));
    CreateControls();
    LayOut();
    Connect();
}

void CDialogConsiglioDelGiorno::CreateControls() {
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("editConsiglio"));
    // The tip is read, never typed into.
    edit_->setReadOnly(true);
    // Must follow setReadOnly, which replaces the interaction flags itself; in the other order
    // this choice would be lost.
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edit_->setFocusPolicy(Qt::NoFocus);
    // Margins inside the text: 10 pixels left and right, 20 at the top.
    edit_->setStyleSheet(QStringLiteral("QPlainTextEdit { padding: 20px 10px 0px 10px; background: palette(base); }"));
    atStart_ = new QCheckBox(QStringLiteral("Mostra un consiglio all'avvio di Pronova 2004"), this);
    atStart_->setObjectName(QStringLiteral("checkMostraAllAvvio"));
    close_ = new QPushButton(QStringLiteral("&Chiudi"), this);
    close_->setObjectName(QStringLiteral("buttonChiudi"));
    close_->setDefault(true);  // Enter closes, as "&Chiudi" does
    next_ = Button("&Prossimo...", "buttonProssimo", this);
}

void CDialogConsiglioDelGiorno::LayOut() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* top = new QHBoxLayout;
    top->addWidget(PictureLabel("progress", this), 0, Qt::AlignTop);
    top->addWidget(edit_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(atStart_);
    bottom->addStretch(1);
    bottom->addWidget(next_);
    bottom->addWidget(close_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(line);
    all->addLayout(bottom);
    resize(520, 260);
}

void CDialogConsiglioDelGiorno::Connect() {
    connect(close_, &QPushButton::clicked, this, &CDialogConsiglioDelGiorno::accept);
    connect(next_, &QPushButton::clicked, this, &CDialogConsiglioDelGiorno::OnProssimo);
}

int CDialogConsiglioDelGiorno::Run() {
    // The box is ticked whatever the stored setting says, so closing without touching it stores
    // "SI".
    atStart_->setChecked(true);
    OnProssimo();
    close_->setFocus();
    return exec();
}

void CDialogConsiglioDelGiorno::OnProssimo() {
    std::int32_t stored = 0;
    GetSettingInt("Pronova", "IndexSuggerimento", stored);
    // The stored index goes through TipToShow before use, and the following index is computed from
    // the tip really shown, not from the stored number.
    const int i = TipToShow(stored);
    edit_->clear();
    QString text;
    for (const std::string& line : TipLines(TipText(i))) text += FromLatin1(line) + QLatin1Char('\n');
    edit_->setPlainText(text);
    // Stored as soon as the tip is on screen, so the next run carries on after it even if
    // "&Prossimo..." is never pressed.
    SetSettingInt("Pronova", "IndexSuggerimento", NextTipIndex(i));
}

void CDialogConsiglioDelGiorno::accept() {
    // SetSetting takes the value first and "Pronova" last, while SetSettingInt takes "Pronova"
    // first and the value last. Strings passed in the wrong order still compile.
    SetSetting(atStart_->isChecked() ? "SI" : "NO", "SuggerimentoStart", "Pronova");
    QDialog::accept();
}

// Escape and the close box close the window as "&Chiudi" does, keeping the start-up choice.
void CDialogConsiglioDelGiorno::reject() {
    SetSetting(atStart_->isChecked() ? "SI" : "NO", "SuggerimentoStart", "Pronova");
    QDialog::reject();
}

bool CDialogConsiglioDelGiorno::ShouldShowAtStart() {
    std::string value;
    // A stored text other than "SI" means no. A missing or empty one falls through to the defaults
    // below, which also restart the tips from index 0.
    if (GetSetting("SuggerimentoStart", "Pronova", value) && !value.empty()) return value == "SI";
    SetSetting("SI", "SuggerimentoStart", "Pronova");
    SetSettingInt("Pronova", "IndexSuggerimento", 0);
    return true;
}

QString CDialogConsiglioDelGiorno::TipShown() const { return edit_->toPlainText(); }
