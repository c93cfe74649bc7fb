/*
 * Shows an analysis's title and description for reading or editing. The caller fills the public
 * members title and description, exec copies them into the controls, and accept copies them back
 * only in the editable mode. Cancel goes to the plain reject, so the members keep what the caller
 * put in.
 */
#include "ui/analysis/CDialogDescrizioneAnalisi.h"

#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The controls must exist before LayOut and Connect, which use their pointers. The texts are not
// loaded here, because the caller sets them after construction.
CDialogDescrizioneAnalisi::CDialogDescrizioneAnalisi(int readOnly, QWidget* parent)
    : QDialog(parent), readOnly_(readOnly), tooltip_(new CFumettoCtrl(this)) {
    setObjectName(QStringLiteral("CDialogDescrizioneAnalisi"));
    setWindowTitle(QStringLiteral("Descrizione Analisi"));
    CreateControls();
    LayOut();
    Connect();
}

void CDialogDescrizioneAnalisi::CreateControls() {
    titleEdit_ = new QLineEdit(this);
    titleEdit_->setObjectName(QStringLiteral("editTitolo"));
    descriptionEdit_ = new QPlainTextEdit(this);
    descriptionEdit_->setObjectName(QStringLiteral("editDescrizione"));
    descriptionEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A permanent scroll bar keeps the wrap width the same when the text grows past the visible
    // height.
    descriptionEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ok_ = OkButton(this);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogDescrizioneAnalisi::LayOut() {
    auto* all = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("TITOLO"), this));
    texts->addWidget(titleEdit_);
    top->addLayout(texts, 1);
    top->addWidget(PictureLabel("progress", this));
    all->addLayout(top);
    all->addWidget(new QLabel(QStringLiteral("DESCRIZIONE"), this));
    all->addWidget(descriptionEdit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    all->addLayout(buttons);
    resize(460, 340);
}

void CDialogDescrizioneAnalisi::Connect() {
    connect(ok_, &QPushButton::clicked, this, &CDialogDescrizioneAnalisi::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDialogDescrizioneAnalisi::reject);
}

// Loads the members at each run, so they must be set before this call; texts assigned while the
// dialog is open are not shown. Any non-zero readOnly_ disables both fields.
int CDialogDescrizioneAnalisi::exec() {
    AddControlToolTip(titleEdit_, tooltip_, QStringLiteral("Consente di leggere e modificare il titolo dell'analisi"));
    AddControlToolTip(descriptionEdit_, tooltip_,
                      QStringLiteral("Consente di leggere e modificare la descrizione dell'analisi"));
    titleEdit_->setText(FromLatin1(title));
    descriptionEdit_->setPlainText(FromLatin1(description));
    titleEdit_->setEnabled(readOnly_ == 0);
    descriptionEdit_->setEnabled(readOnly_ == 0);
    return QDialog::exec();
}

void CDialogDescrizioneAnalisi::accept() {
    // The read-only mode hands back what it was given.
    if (readOnly_ == 0) {
        // Copied before the base class ends the dialog, so the caller finds the new texts as soon
        // as exec returns.
        title = ToLatin1(titleEdit_->text());
        description = ToLatin1(descriptionEdit_->toPlainText());
    }
    QDialog::accept();
}
