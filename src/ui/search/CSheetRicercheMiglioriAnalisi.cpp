#include "ui/search/CSheetRicercheMiglioriAnalisi.h"

#include "ui/search/CDialogDallAnalisiCorrente.h"
#include "ui/search/CDialogNegliArchivi.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CSheetRicercheMiglioriAnalisi::CSheetRicercheMiglioriAnalisi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSheetRicercheMiglioriAnalisi"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Ricerche Migliori Analisi"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    current_ = new CDialogDallAnalisiCorrente(this);
    archives_ = new CDialogNegliArchivi(this);
    tabs_->addTab(current_, QStringLiteral("Dall'Analisi Corrente"));
    tabs_->addTab(archives_, QStringLiteral("Negli Archivi"));
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_ = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSheetRicercheMiglioriAnalisi::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSheetRicercheMiglioriAnalisi::reject);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == shown_) return;
        // The page being left may refuse (a search runs there).
        const bool leave = shown_ == 0 ? current_->OnKillActive() : archives_->OnKillActive();
        if (!leave) {
            const QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(shown_);
            return;
        }
        shown_ = index;
        if (index == 0) {
            current_->OnSetActive();
        } else {
            archives_->OnSetActive();
        }
    });
}

void CSheetRicercheMiglioriAnalisi::Initialise() {
    {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(0);
        tabs_->setTabEnabled(0, true);
        tabs_->setTabEnabled(1, true);
    }
    shown_ = 0;
    current_->OnInitDialog();
    archives_->OnInitDialog();
    ok_->setEnabled(false);
    cancel_->setEnabled(true);
    current_->OnSetActive();
}

int CSheetRicercheMiglioriAnalisi::exec() {
    Initialise();
    return QDialog::exec();
}

void CSheetRicercheMiglioriAnalisi::LockOnPage(QWidget* page, bool locked) {
    const int own = tabs_->indexOf(page);
    for (int i = 0; i < tabs_->count(); ++i) {
        if (i != own) tabs_->setTabEnabled(i, !locked);
    }
}

void CSheetRicercheMiglioriAnalisi::accept() {
    if (current_->Running() || archives_->Running()) return;
    // The page in front ends first: the current-analysis page saves its search, the archive
    // page puts every league's live analysis back.
    if (shown_ == 0) current_->OnKillActive(); else archives_->OnKillActive();
    archives_->OnOK();
    current_->OnOK();
    QDialog::accept();
}

void CSheetRicercheMiglioriAnalisi::reject() {
    current_->OnCancel();
    archives_->OnCancel();
    QDialog::reject();
}
