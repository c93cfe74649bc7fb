#include "ui/pools/CPaginaCondizioni.h"

#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CSheetCondizioni.h"
#include "ui/pools/ConditionWidgets.h"
#include "ui/pools/Globals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace conditionwidgets;

namespace {

constexpr const char* kTipIntegral = "Visualizza il numero di colonne del sistema integrale";
constexpr const char* kTipConditioned = "Visualizza il numero di colonne del sistema condizionato";
constexpr const char* kTipReduced = "Impone la riduzione N-1 delle colonne del sistema condizionato";

}  // namespace

// The page's own controls go into Body() (and, beside the matches, into GridLayout()).
CPaginaCondizioni::CPaginaCondizioni(CSheetCondizioni* sheet, bool grid, QWidget* parent)
    : QWidget(parent), sheet_(sheet) {
    tooltip_ = new CFumettoCtrl(this);
    if (grid) CreateGrid();
    CreateCounts();
    LayOutShared();
    connect(reduced_, &QCheckBox::clicked, this, &CPaginaCondizioni::OnReducedClicked);
}

// The coupon's matches: home, away and signs of each.
void CPaginaCondizioni::CreateGrid() {
    gridBox_ = new QGroupBox(QStringLiteral("Sistema Totocalcio"), this);
    for (int m = 0; m < 14; ++m) {
        const QString n = QString::number(m + 1);
        auto& row = grid_[static_cast<std::size_t>(m)];
        row[0] = Cell(gridBox_, QStringLiteral("griglia_casa") + n, 110, Qt::AlignLeft | Qt::AlignVCenter);
        row[1] = Cell(gridBox_, QStringLiteral("griglia_trasferta") + n, 110, Qt::AlignLeft | Qt::AlignVCenter);
        row[2] = Cell(gridBox_, QStringLiteral("griglia_segni") + n, 40);
    }
}

// The column counts of the integral and the conditioned system, and the N-1 reduction.
void CPaginaCondizioni::CreateCounts() {
    integral_ = Cell(this, QStringLiteral("colonneIntegrale"), 80);
    conditioned_ = Cell(this, QStringLiteral("colonneCondizionato"), 80);
    reduced_ = new QCheckBox(QStringLiteral("Condizionato Ridotto :"), this);
    reduced_->setObjectName(QStringLiteral("checkCondizionatoRidotto"));
    reduced_->setLayoutDirection(Qt::RightToLeft);
}

// The grid on the left; on the right the page's body over the counts.
void CPaginaCondizioni::LayOutShared() {
    auto* all = new QHBoxLayout(this);
    if (gridBox_) {
        gridLayout_ = new QGridLayout(gridBox_);
        gridLayout_->setVerticalSpacing(2);
        gridLayout_->setHorizontalSpacing(4);
        for (int m = 0; m < 14; ++m) {
            auto* number = new QLabel(QString::number(m + 1), gridBox_);
            number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridLayout_->addWidget(number, m, 0);
            for (int c = 0; c < 3; ++c) gridLayout_->addWidget(grid_[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)], m, c + 1);
        }
        all->addWidget(gridBox_);
    }
    auto* right = new QVBoxLayout;
    body_ = new QVBoxLayout;
    right->addLayout(body_, 1);
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("Colonne Sistema Integrale :"), this), 0, 0);
    counts->addWidget(integral_, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("Colonne Sistema Condizionato:"), this), 1, 0);
    counts->addWidget(conditioned_, 1, 1);
    counts->addWidget(reduced_, 2, 0, 1, 2, Qt::AlignLeft);
    counts->setColumnStretch(2, 1);
    right->addLayout(counts);
    all->addLayout(right, 1);
}

QLabel* CPaginaCondizioni::GridCell(int match, int column) const {
    if (match < 0 || match >= 14 || column < 0 || column > 2) return nullptr;
    return grid_[static_cast<std::size_t>(match)][static_cast<std::size_t>(column)];
}

void CPaginaCondizioni::FillGrid() {
    if (!gridBox_) return;
    for (int m = 0; m < 14; ++m) {
        const Partita& p = g_currentCoupon.Match(m);
        grid_[static_cast<std::size_t>(m)][0]->setText(FromLatin1(p.HomeTeam()));
        grid_[static_cast<std::size_t>(m)][1]->setText(FromLatin1(p.AwayTeam()));
        grid_[static_cast<std::size_t>(m)][2]->setText(FromLatin1(p.GetSigns()));
    }
}

void CPaginaCondizioni::SetModified(bool modified) {
    modified_ = modified;
    if (modified && sheet_) sheet_->PageModified();
}

void CPaginaCondizioni::Invalidate() {
    conditioned_->setText(QStringLiteral("-"));
    g_currentCoupon.InvalidateConditionedSize();
    SetModified(true);
}

void CPaginaCondizioni::ShowConditionedCount() {
    std::int32_t columns = -1, flag = 0;
    g_currentCoupon.GetConditionedSize(columns, flag, false, g_currentConditions);
    conditioned_->setText(columns < 1 ? QStringLiteral("-") : QString::number(columns));
}

void CPaginaCondizioni::ShowReducedFlag() {
    // The conditions hold the flag; the coupon's copy follows them.
    SyncConditionedN1Flag();
    reduced_->setChecked(Cond().reduceN1 == 1);
}

void CPaginaCondizioni::InitShared() {
    AddControlToolTip(integral_, tooltip_, QString::fromUtf8(kTipIntegral));
    AddControlToolTip(conditioned_, tooltip_, QString::fromUtf8(kTipConditioned));
    AddControlToolTip(reduced_, tooltip_, QString::fromUtf8(kTipReduced));
    FillGrid();
    std::int32_t full = 0, n1 = -1;
    g_currentCoupon.GetIntegralAndReducedSizes(full, n1, g_currentConditions);
    integral_->setText(QString::number(full));
    ShowConditionedCount();
    ShowReducedFlag();
    modified_ = false;
}

void CPaginaCondizioni::OnSetActive() {
    ShowConditionedCount();
    ShowReducedFlag();
}

void CPaginaCondizioni::OnReducedClicked() {
    const int checked = reduced_->isChecked() ? 1 : 0;
    if (checked == Cond().reduceN1) return;
    SetConditionedN1Flag(checked);
    Invalidate();
}

void CPaginaCondizioni::FollowOnOff(std::int32_t& flag, const QRadioButton* on, const QRadioButton* off) {
    if (flag && off->isChecked()) {
        flag = 0;
        Invalidate();
    } else if (!flag && on->isChecked()) {
        flag = 1;
        Invalidate();
    }
}
