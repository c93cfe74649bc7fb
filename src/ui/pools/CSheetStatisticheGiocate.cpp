#include "ui/pools/CSheetStatisticheGiocate.h"

#include "platform/Format.h"
#include "platform/Services.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CDialogDescrizioneGiocata.h"
#include "ui/pools/CouponWidgets.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

QString OneDecimal(float v) {
    return FromLatin1(platform::Format("%.1f", static_cast<double>(v)));
}

}  // namespace

// --- Statistiche Aggregate --------------------------------------------------------------

CDialogStatisticheAggregate::CDialogStatisticheAggregate(const CListaGiocateToto& archive, QWidget* parent)
    : QWidget(parent), archive_(archive) {
    setObjectName(QStringLiteral("CDialogStatisticheAggregate"));
    CreateControls();
    LayOut();
}

// The heading, then a group box of averages (or best and worst values) a part of the plays.
void CDialogStatisticheAggregate::CreateControls() {
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("static1724"));
    heading_->setAlignment(Qt::AlignCenter);
    labels_[1724] = heading_;
    played_ = PlayFigureGroup("SISTEMI GIOCATI",
                              {{1696, "Doppie :"},
                               {1697, "Triple :"},
                               {1698, "Punti Sistemi Integrali :"},
                               {1699, "Punti Colonne Base :"},
                               {1701, "Punti Sistemi Ridotti :"},
                               {1702, "Colonne Sistemi Ridotti :"},
                               {1725, "Migliore punteggio :"},
                               {1726, "Peggiore punteggio :"},
                               {1729, "Migliore Colonna Base :"},
                               {1730, "Peggiore ColonnaBase :"}},
                              this, labels_);
    proposed_ = PlayFigureGroup("SISTEMI ORIGINALI PROPOSTI",
                                {{1714, "Doppie :"},
                                 {1715, "Triple :"},
                                 {1716, "Punti Sistemi Integrali :"},
                                 {1717, "Punti Colonne Base :"},
                                 {1722, "Migliore punteggio :"},
                                 {1723, "Peggiore punteggio :"},
                                 {1727, "Migliore Colonna Base :"},
                                 {1728, "Peggiore Colonna Base :"}},
                                this, labels_);
    needed_ = PlayFigureGroup("INTERVENTI NECESSARI PER IL 12",
                              {{1718, "Fissa --> Doppia :"}, {1719, "Doppia --> Tripla :"}}, this, labels_);
    average_ = PlayFigureGroup("SISTEMA MEDIO CHE OTTIENE IL 12", {{1720, "Doppie :"}, {1721, "Triple :"}},
                               this, labels_);
}

void CDialogStatisticheAggregate::LayOut() {
    auto* left = new QVBoxLayout;
    left->addWidget(played_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(proposed_);
    right->addWidget(needed_);
    right->addWidget(average_);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* all = new QVBoxLayout(this);
    all->addWidget(heading_);
    all->addLayout(columns, 1);
}

void CDialogStatisticheAggregate::ComputeAverages() {
    const int n = archive_.Count();
    const int x = archive_.ExcludedCount();
    const int m = n - x;
    QLabel* heading = labels_[1724];
    if (n == 0) {
        heading->setText(QStringLiteral("NESSUNA GIOCATA ARCHIVIATA"));
        return;
    }
    if (m <= 0) {
        heading->setText(QStringLiteral("NESSUNA GIOCATA INCLUSA"));
        for (auto& [id, label] : labels_)
            if (id != 1724) label->setText(QStringLiteral("-"));
        return;
    }
    heading->setText(x == 0 ? QStringLiteral("VALORI MEDI CALCOLATI SU %1 GIOCATE ARCHIVIATE").arg(n)
                            : QStringLiteral("VALORI MEDI CALCOLATI SU %1 DELLE %2 GIOCATE ARCHIVIATE")
                                  .arg(m)
                                  .arg(n));
    // Each average: the sum over the included plays of value / m, in single precision.
    const float w = 1.0f / static_cast<float>(m);
    auto average = [&](int id, const std::function<float(const CStatisticheToto&)>& value) {
        float sum = 0.0f;
        for (const CStatisticheToto& p : archive_.Plays())
            if (p.excluded != 1) sum += w * value(p);
        labels_[id]->setText(OneDecimal(sum));
    };
    average(1696, [](const CStatisticheToto& p) { return float(p.playedDoubles); });
    average(1697, [](const CStatisticheToto& p) { return float(p.playedTriples); });
    average(1698, [](const CStatisticheToto& p) { return float(p.playedIntegralPoints); });
    average(1699, [](const CStatisticheToto& p) { return float(p.playedBasePoints); });
    average(1701, [](const CStatisticheToto& p) { return float(p.reducedPoints); });
    average(1702, [](const CStatisticheToto& p) { return float(p.reducedColumns); });
    average(1714, [](const CStatisticheToto& p) { return float(p.proposedDoubles); });
    average(1715, [](const CStatisticheToto& p) { return float(p.proposedTriples); });
    average(1716, [](const CStatisticheToto& p) { return float(p.proposedIntegralPoints); });
    average(1717, [](const CStatisticheToto& p) { return float(p.proposedBasePoints); });
    average(1718, [](const CStatisticheToto& p) { return float(p.neededFixedToDouble); });
    average(1719, [](const CStatisticheToto& p) { return float(p.neededDoubleToTriple); });
    average(1720, [](const CStatisticheToto& p) {
        return float(p.proposedDoubles + p.neededFixedToDouble - p.neededDoubleToTriple);
    });
    average(1721, [](const CStatisticheToto& p) {
        return float(p.proposedTriples + p.neededDoubleToTriple);
    });
    auto extremes = [&](int bestId, int worstId, const std::function<int(const CStatisticheToto&)>& value) {
        int best = 0, worst = 14;
        for (const CStatisticheToto& p : archive_.Plays()) {
            if (p.excluded == 1) continue;
            best = std::max(best, value(p));
            worst = std::min(worst, value(p));
        }
        labels_[bestId]->setText(QString::number(best));
        labels_[worstId]->setText(QString::number(worst));
    };
    extremes(1722, 1723, [](const CStatisticheToto& p) { return int(p.proposedIntegralPoints); });
    extremes(1727, 1728, [](const CStatisticheToto& p) { return int(p.proposedBasePoints); });
    extremes(1725, 1726, [](const CStatisticheToto& p) { return int(p.playedIntegralPoints); });
    extremes(1729, 1730, [](const CStatisticheToto& p) { return int(p.playedBasePoints); });
}

// --- Tutte le Giocate -------------------------------------------------------------------

CDialogTutteLeGiocate::CDialogTutteLeGiocate(CListaGiocateToto& archive, QWidget* parent)
    : QWidget(parent), archive_(archive), tips_(this) {
    setObjectName(QStringLiteral("CDialogTutteLeGiocate"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
    ShowPlay();
}

void CDialogTutteLeGiocate::CreateControls() {
    date_ = new QLabel(this);
    date_->setObjectName(QStringLiteral("static1695"));
    date_->setAlignment(Qt::AlignCenter);
    labels_[1695] = date_;
    static const int resultIds[14] = {1156, 1158, 1160, 1162, 1165, 1168, 1171,
                                      1174, 1177, 1180, 1183, 1186, 1189, 1190};
    resultsBox_ = new QGroupBox(QStringLiteral("Risultati"), this);
    for (int m = 0; m < 14; ++m)
        results_[m] = ValueCell(QStringLiteral("static%1").arg(resultIds[m]), resultsBox_, QStringLiteral("XXX"));
    // The figures come with their own groups and layout.
    figures_ = BuildPlayFigures(this, true, labels_);
    positionText_ = new QLabel(this);
    positionText_->setObjectName(QStringLiteral("static1720"));
    positionText_->setAlignment(Qt::AlignCenter);
    positionText_->setMinimumWidth(positionText_->fontMetrics().horizontalAdvance(QStringLiteral("0000 DI 0000")));
    note_ = Button("&Note...", "button1498", this);
    previous_ = Button("<<", "button1230", this);
    next_ = Button(">>", "button1231", this);
    exclude_ = Button("&Escludi", "button1207", this);
}

// The results a column a match under its number; the play's figures; the buttons, the position
// between "<<" and ">>".
void CDialogTutteLeGiocate::LayOut() {
    auto* resultsRow = new QHBoxLayout(resultsBox_);
    for (int m = 0; m < 14; ++m) {
        auto* column = new QVBoxLayout;
        auto* number = new QLabel(QString::number(m + 1), resultsBox_);
        number->setAlignment(Qt::AlignCenter);
        column->addWidget(number);
        column->addWidget(results_[m]);
        resultsRow->addLayout(column);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note_);
    buttons->addStretch(1);
    buttons->addWidget(previous_);
    buttons->addWidget(positionText_);
    buttons->addWidget(next_);
    buttons->addStretch(1);
    buttons->addWidget(exclude_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(date_);
    all->addWidget(resultsBox_);
    all->addLayout(figures_, 1);
    all->addLayout(buttons);
}

void CDialogTutteLeGiocate::TooltipsAndTabOrder() {
    AddControlToolTip(note_, &tips_,
                      QStringLiteral("Permette di visualizzare e scrivere delle note relative alla giocata"));
    AddControlToolTip(next_, &tips_, QStringLiteral("Visualizza le statistiche della giocata successiva"));
    AddControlToolTip(previous_, &tips_, QStringLiteral("Visualizza le statistiche della giocata precedente"));
    AddControlToolTip(exclude_, &tips_,
                      QStringLiteral("Permette di Escludere o Includere la giocata visualizzata nelle statistiche aggregate"));
}

// The buttons wait for a play: ShowPlay enables them.
void CDialogTutteLeGiocate::InitialState() {
    for (QPushButton* b : {note_, previous_, next_, exclude_}) b->setEnabled(false);
}

void CDialogTutteLeGiocate::Connect() {
    connect(previous_, &QPushButton::clicked, this, &CDialogTutteLeGiocate::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogTutteLeGiocate::OnSuccessiva);
    connect(note_, &QPushButton::clicked, this, &CDialogTutteLeGiocate::OnNote);
    connect(exclude_, &QPushButton::clicked, this, &CDialogTutteLeGiocate::OnEscludi);
}

void CDialogTutteLeGiocate::ShowPlay() {
    const int n = archive_.Count();
    if (n == 0) {
        labels_[1695]->setText(QStringLiteral("NESSUNA GIOCATA ARCHIVIATA"));
        note_->setEnabled(false);
        exclude_->setEnabled(false);
        return;
    }
    position_ = std::clamp(position_, 0, n - 1);
    const CStatisticheToto& p = archive_.Play(position_);
    note_->setEnabled(true);
    exclude_->setEnabled(true);
    for (int m = 0; m < 14; ++m) results_[m]->setText(FromLatin1(p.results[m]));
    exclude_->setText(p.excluded == 1 ? QStringLiteral("&Includi") : QStringLiteral("&Escludi"));
    positionText_->setText(QStringLiteral("%1 DI %2").arg(n - position_).arg(n));
    ShowPlayFigures(p, labels_);
    previous_->setEnabled(position_ + 1 < n);
    next_->setEnabled(position_ > 0);
}

void CDialogTutteLeGiocate::OnPrecedente() {
    if (position_ + 1 >= archive_.Count()) return;
    ++position_;
    ShowPlay();
}

void CDialogTutteLeGiocate::OnSuccessiva() {
    if (position_ <= 0) return;
    --position_;
    ShowPlay();
}

void CDialogTutteLeGiocate::OnNote() {
    if (archive_.Count() == 0) return;
    CStatisticheToto& p = archive_.Play(position_);
    CDialogDescrizioneGiocata d(p.notes, this);
    if (d.exec() != QDialog::Accepted) return;
    const std::string text = d.Notes();
    if (text != p.notes) {
        p.notes = text;
        modified_ = 1;
    }
}

void CDialogTutteLeGiocate::OnEscludi() {
    if (archive_.Count() == 0) return;
    const bool excluded = archive_.Play(position_).excluded == 1;
    platform::Message m;
    m.text = excluded ? "Vuoi reincludere la giocata visualizzata nelle statistiche aggregate?"
                      : "Vuoi escludere la giocata visualizzata dalle statistiche aggregate?";
    m.icon = platform::Icon::Question;
    m.buttons = platform::Buttons::YesNo;
    if (platform::prompt().ask(m) != platform::Answer::Yes) return;
    archive_.SetExcluded(position_, !excluded);
    exclude_->setText(excluded ? QStringLiteral("&Escludi") : QStringLiteral("&Includi"));
    modified_ = 1;
}

void CDialogTutteLeGiocate::OnOK() {
    if (!modified_) return;
    if (archive_.Save() == 0) Inform("Le modifiche compiute sulle giocate sono state salvate");
    modified_ = 0;
}

// --- The sheet --------------------------------------------------------------------------

CSheetStatisticheGiocate::CSheetStatisticheGiocate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSheetStatisticheGiocate"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Statistiche sulle giocate al Totocalcio"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    aggregate_ = new CDialogStatisticheAggregate(archive_, tabs_);
    browse_ = new CDialogTutteLeGiocate(archive_, tabs_);
    tabs_->addTab(aggregate_, QStringLiteral("Statistiche Aggregate"));
    tabs_->addTab(browse_, QStringLiteral("Tutte le Giocate"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    auto* cancel = Button("Annulla", "buttonAnnulla", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs_, 1);
    all->addLayout(buttons);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) aggregate_->OnSetActive();
        if (index == 1 && !browseShown_) {
            browseShown_ = true;
            browse_->ShowPlay();
        }
    });
    connect(ok, &QPushButton::clicked, this, &CSheetStatisticheGiocate::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSheetStatisticheGiocate::OnOK() {
    if (browseShown_) browse_->OnOK();
    accept();
}

void RunStatisticheTotocalcio(QWidget* parent) {
    CSheetStatisticheGiocate sheet(parent);
    if (sheet.Archive().Load() != 0) return;
    sheet.BrowsePage()->ShowPlay();
    sheet.AggregatePage()->ComputeAverages();
    sheet.exec();
}
