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
    auto* heading = new QLabel(
        QStringLiteral("IL SALVATAGGIO PIU' RECENTE DI STATISTICHE SUL TOTOCALCIO E' DATATO :"), this);
    auto* date = new QLabel(FromLatin1(FormatPlayDate(newestDate)), this);
    date->setObjectName(QStringLiteral("static1695"));
    date->setAlignment(Qt::AlignCenter);
    date->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    add_ = new QRadioButton(QStringLiteral("AGGIUNGERE NELL'ARCHIVIO LE NUOVE STATISTICHE"), this);
    add_->setObjectName(QStringLiteral("radio1722"));
    add_->setChecked(true);
    replace_ = new QRadioButton(QStringLiteral("SOSTITUIRE L'ULTIMO SALVATAGGIO CON LE NUOVE STATISTICHE"), this);
    replace_->setObjectName(QStringLiteral("radio1723"));
    AddControlToolTip(add_, &tips_,
                      QStringLiteral("Indica di aggiungere le statistiche sulla nuova giocata nell'archivio"));
    AddControlToolTip(replace_, &tips_,
                      QStringLiteral("Indica di sostituire le statistiche dell'ultimo salvataggio con quelle della nuova giocata"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    auto* cancel = Button("&Cancella", "buttonCancella", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addWidget(date);
    all->addSpacing(8);
    all->addWidget(add_);
    all->addWidget(replace_);
    all->addSpacing(8);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialogAggiuntaSostituzioneStatistiche::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogAggiuntaSostituzioneStatistiche::OnOK() {
    if (replace_->isChecked()) choice_ = 0;
    accept();
}
