#include "ui/pools/CDialogDescrizioneGiocata.h"

#include "pools/CStatisticheToto.h"
#include "ui/common/DialogCommon.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDialogDescrizioneGiocata::CDialogDescrizioneGiocata(const std::string& notes, QWidget* parent)
    : QDialog(parent), tips_(this) {
    setObjectName(QStringLiteral("CDialogDescrizioneGiocata"));
    setWindowTitle(QStringLiteral("Descrizione Giocata Totocalcio"));
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("editNote"));
    edit_->setPlainText(FromLatin1(notes));
    AddControlToolTip(edit_, &tips_, QStringLiteral("Note relative alla giocata"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    auto* cancel = Button("&Cancella", "buttonCancella", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(edit_, 1);
    all->addLayout(buttons);
    resize(420, 260);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string CDialogDescrizioneGiocata::Notes() const {
    std::string text = ToLatin1(edit_->toPlainText());
    if (text.size() > CStatisticheToto::kMaxNotesLength) text.resize(CStatisticheToto::kMaxNotesLength);
    return text;
}
