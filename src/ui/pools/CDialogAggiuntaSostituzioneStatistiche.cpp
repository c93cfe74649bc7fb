#include "ui/pools/CDialogAggiuntaSostituzioneStatistiche.h"

#include "pools/CStatisticheToto.h"
#include "ui/common/DialogCommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDialogAggiuntaSostituzioneStatistiche::CDialogAggiuntaSostituzioneStatistiche(
    std::int64_t newestDate, QWidget* parent)
    : QDialog(parent), tips_(this) {
    setObjectName(QStringLiteral("CDialogAggiuntaSostituzioneStatistiche"));
    setWindowTitle(QStringLiteral("Aggiunta o Sostituzione statistiche"));
    CreateControls(newestDate);
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogAggiuntaSostituzioneStatistiche::CreateControls(std::int64_t newestDate) {
    date_ = new QLabel(FromLatin1(FormatPlayDate(newestDate)), this);
    date_->setObjectName(QStringLiteral("static1695"));
    date_->setAlignment(Qt::AlignCenter);
    date_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    add_ = new QRadioButton(QStringLiteral("AGGIUNGERE NELL'ARCHIVIO LE NUOVE STATISTICHE"), this);
    add_->setObjectName(QStringLiteral("radio1722"));
    replace_ = new QRadioButton(QStringLiteral("SOSTITUIRE L'ULTIMO SALVATAGGIO CON LE NUOVE STATISTICHE"), this);
    replace_->setObjectName(QStringLiteral("radio1723"));
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogAggiuntaSostituzioneStatistiche::LayOut() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(
        QStringLiteral("IL SALVATAGGIO PIU' RECENTE DI STATISTICHE SUL TOTOCALCIO E' DATATO :"), this));
    all->addWidget(date_);
    all->addSpacing(8);
    all->addWidget(add_);
    all->addWidget(replace_);
    all->addSpacing(8);
    all->addLayout(buttons);
}

void CDialogAggiuntaSostituzioneStatistiche::TooltipsAndTabOrder() {
    AddControlToolTip(add_, &tips_,
                      QStringLiteral("Indica di aggiungere le statistiche sulla nuova giocata nell'archivio"));
    AddControlToolTip(replace_, &tips_,
                      QStringLiteral("Indica di sostituire le statistiche dell'ultimo salvataggio con quelle della nuova giocata"));
}

void CDialogAggiuntaSostituzioneStatistiche::InitialState() { add_->setChecked(true); }

void CDialogAggiuntaSostituzioneStatistiche::Connect() {
    connect(ok_, &QPushButton::clicked, this, &CDialogAggiuntaSostituzioneStatistiche::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogAggiuntaSostituzioneStatistiche::OnOK() {
    if (replace_->isChecked()) choice_ = 0;
    accept();
}
