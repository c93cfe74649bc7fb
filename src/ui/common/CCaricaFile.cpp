#include "ui/common/CCaricaFile.h"

#include "ui/common/DialogCommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCaricaFile::CCaricaFile(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CCaricaFile"));
    setWindowTitle(QStringLiteral("Quotix 5 - Caricamento file"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("editNomeFile"));
    auto* ok = OkButton(this);
    auto* cancel = Button("&Cancella", "buttonCancella", this);
    auto* top = new QHBoxLayout;
    top->addWidget(PictureLabel("caricafile", this));
    top->addWidget(new QLabel(QStringLiteral("Digita il nome completo del file da aprire e caricare :"), this), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(edit_);
    all->addLayout(buttons);
    resize(460, 130);
    connect(ok, &QPushButton::clicked, this, &CCaricaFile::accept);
    connect(cancel, &QPushButton::clicked, this, &CCaricaFile::reject);
}

void CCaricaFile::accept() {
    const QString text = edit_->text();
    if (text.isEmpty()) {
        Warn("Inserimento nullo.\nDigitare il nome completo di un file.");
        return;
    }
    fileName_ = text;
    QDialog::accept();
}
