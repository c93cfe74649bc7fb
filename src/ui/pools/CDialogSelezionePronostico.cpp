#include "ui/pools/CDialogSelezionePronostico.h"

#include "ui/common/DialogCommon.h"
#include "ui/pools/Globals.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDialogSelezionePronostico::CDialogSelezionePronostico(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogSelezionePronostico"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Selezione Pronostico"));
    auto* text = new QLabel(QStringLiteral("Seleziona il pronostico dell'incontro:"), this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("comboPronostico"));
    for (const char* item : kItems) list_->addItem(QLatin1String(item));
    // Every sign text of a match is one of the items.
    const int at = list_->findText(QString::fromLatin1(g_selectedPrediction.c_str()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    list_->setCurrentIndex(at >= 0 ? at : 0);
    QHBoxLayout* buttons = OkCancelRow(this);
    auto* row = new QHBoxLayout;
    row->addWidget(text);
    row->addWidget(list_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addLayout(buttons);
}

void CDialogSelezionePronostico::accept() {
    g_selectedPrediction = list_->currentText().toLatin1().left(3).toStdString();
    QDialog::accept();
}
