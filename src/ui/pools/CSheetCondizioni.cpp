#include "ui/pools/CSheetCondizioni.h"

#include "pools/Globals.h"
#include "ui/pools/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

CSheetCondizioni::CSheetCondizioni(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSheetCondizioni"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Condizioni"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pagine"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("buttonAnnulla"));
    cancel->setAutoDefault(false);
    apply_ = new QPushButton(QStringLiteral("Applica"), this);
    apply_->setObjectName(QStringLiteral("buttonApplica"));
    apply_->setAutoDefault(false);
    apply_->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &CSheetCondizioni::OnApplica);
    connect(tabs_, &QTabWidget::currentChanged, this, &CSheetCondizioni::OnCurrentChanged);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs_, 1);
    all->addLayout(buttons);
    resize(900, 560);
}

void CSheetCondizioni::Prepare() {
    {
        const QSignalBlocker block(tabs_);
        while (tabs_->count() > 0) {
            QWidget* w = tabs_->widget(0);
            tabs_->removeTab(0);
            delete w;
        }
        pages_ = {new CDialogMinMaxSegni(this), new CDialogConsecutivitaSegni(this), new CDialogColonneFiltro(this),
                  new CDialogRaggruppamentoColonneFiltro(this), new CDialogMinMaxProb(this)};
        const char* titles[kPages] = {"Min/Max Segni", "Consecutivita' Segni", "Colonne Filtro",
                                      "Raggruppamento Colonne Filtro", "Min/Max Prob."};
        for (int p = 0; p < kPages; ++p) tabs_->addTab(pages_[static_cast<std::size_t>(p)], QString::fromUtf8(titles[p]));
        tabs_->setCurrentIndex(0);
    }
    apply_->setEnabled(false);
    OnCurrentChanged(0);
}

int CSheetCondizioni::Run(QWidget* over) {
    Prepare();
    if (over) move(over->geometry().center() - rect().center());
    return exec();
}

void CSheetCondizioni::SetCurrentPage(int index) { tabs_->setCurrentIndex(index); }

void CSheetCondizioni::OnCurrentChanged(int index) {
    if (index < 0 || index >= kPages) return;
    CPaginaCondizioni* page = pages_[static_cast<std::size_t>(index)];
    if (!page) return;
    if (!page->Initialised()) {
        page->SetInitialised();
        page->OnInitDialog();
    }
    page->OnSetActive();
}

void CSheetCondizioni::PageModified() { apply_->setEnabled(true); }

void CSheetCondizioni::OnApplica() {
    SyncConditionedN1Flag();
    const std::int32_t count = g_currentCoupon.CountConditionedColumns(g_currentConditions);
    if (CPaginaCondizioni* front = pages_[static_cast<std::size_t>(std::max(0, tabs_->currentIndex()))])
        front->ConditionedCount()->setText(count <= 0 ? QStringLiteral("-") : QString::number(count));
    for (CPaginaCondizioni* p : pages_)
        if (p) p->SetModified(false);
    apply_->setEnabled(false);
}
