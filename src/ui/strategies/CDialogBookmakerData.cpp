#include "ui/strategies/CDialogBookmakerData.h"

#include "platform/Services.h"
#include "strategies/StrategyStatistics.h"
#include "ui/common/DialogCommon.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDialogBookmakerData::CDialogBookmakerData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogBookmakerData"));
    setWindowTitle(QStringLiteral("Seleziona Bookmaker e la data di partenza"));

    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("dateInizio"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    bookmakers_ = new QComboBox(this);
    bookmakers_->setObjectName(QStringLiteral("comboBookmaker"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SELEZIONA IL BOOKMAKER : "), bookmakers_);
    form->addRow(QStringLiteral("DATA INIZIO RICERCA :"), date_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    auto* cancel = Button("Annulla", "buttonAnnulla", this);
    connect(ok, &QPushButton::clicked, this, &CDialogBookmakerData::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addSpacing(8);
    all->addLayout(buttons);
    setMinimumWidth(380);
    SetTabChain({bookmakers_, date_, ok, cancel});

    OnInitDialog();
}

void CDialogBookmakerData::OnInitDialog() {
    for (int b = 0; b <= kOtherBookmaker; ++b) bookmakers_->addItem(QString::fromStdString(BookmakerShownName(b)));
    bookmakers_->setCurrentIndex(0);
    const platform::LocalDateTime now = platform::appClock().localNow();
    QDate today(now.year, now.month, now.day);
    const QDate first(2000, 10, 1);
    if (!today.isValid() || today < first) today = first;
    date_->setDateRange(first, today);
    date_->setDate(QDate(2002, 11, 10));
}

void CDialogBookmakerData::OnOK() {
    bookmaker = bookmakers_->currentIndex();
    const QDate d = date_->date();
    day = d.day();
    month = d.month();
    year = d.year();
    accept();
}
