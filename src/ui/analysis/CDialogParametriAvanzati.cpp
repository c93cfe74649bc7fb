/*
 * Edits, or in any mode but 0 just shows, the advanced analysis parameters of the current league.
 * The table in spins_ drives it: each row ties a spin box and its label to a field of working_,
 * the copy on which the dialog works. A spin change passes through OnVScroll into working_, then
 * through the range checks of the two sides, and last to RecomputePrecision, which makes working_
 * the live analysis and measures it. The flag filling_ mutes that path while code, not the user,
 * sets the spins. OK writes working_ to the caller's values and Cancel writes saved_, the copy
 * taken at construction.
 */
#include "ui/analysis/CDialogParametriAvanzati.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "propagation/ChangePropagation.h"
#include "propagation/LeagueEstimates.h"
#include "ui/analysis/AnalysisControls.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "platform/Format.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using P = CPunteggiAvanzati;
using Kind = CDialogParametriAvanzati::Kind;

// Puts the side first, in the order in which the table below reads, and passes the arguments on in
// the order ScoreIndex takes.
constexpr int Sc(P::Side side, P::Result r, P::Strength s) { return P::ScoreIndex(side, r, s); }

// One row a control: id of the spin, id of its label, the kind of field, the index into scores
// (read for Kind::Score alone, 0 elsewhere) and the tip. The widget pointers are filled in later
// by CreateControls. The ids are also written out as numbers in LayOut, SeasonsGroup, ClampSide
// and OnVScroll, so an id changed here must be changed there too.
std::vector<CDialogParametriAvanzati::Spin> SpinTable() {
    // The rows of a side run by result, then by strength, with ids two apart; ScoreGroup computes
    // the ids from that pattern instead of looking them up.
    return {
        {1418, 1419, Kind::Score, Sc(P::kHome, P::kWin, P::kStrong), "Imposta il punteggio per una vittoria in casa contro una squadra forte"},
        {1420, 1421, Kind::Score, Sc(P::kHome, P::kWin, P::kMedium), "Imposta il punteggio per una vittoria in casa contro una squadra media"},
        {1422, 1423, Kind::Score, Sc(P::kHome, P::kWin, P::kWeak), "Imposta il punteggio per una vittoria in casa contro una squadra debole"},
        {1424, 1425, Kind::Score, Sc(P::kHome, P::kDraw, P::kStrong), "Imposta il punteggio per un pareggio in casa contro una squadra forte"},
        {1426, 1427, Kind::Score, Sc(P::kHome, P::kDraw, P::kMedium), "Imposta il punteggio per un pareggio in casa contro una squadra media"},
        {1428, 1429, Kind::Score, Sc(P::kHome, P::kDraw, P::kWeak), "Imposta il punteggio per un pareggio in casa contro una squadra debole"},
        {1430, 1431, Kind::Score, Sc(P::kHome, P::kLoss, P::kStrong), "Imposta il punteggio per una sconfitta in casa contro una squadra forte"},
        {1432, 1433, Kind::Score, Sc(P::kHome, P::kLoss, P::kMedium), "Imposta il punteggio per una sconfitta in casa contro una squadra media"},
        {1434, 1435, Kind::Score, Sc(P::kHome, P::kLoss, P::kWeak), "Imposta il punteggio per una sconfitta in casa contro una squadra debole"},
        {1444, 1445, Kind::Score, Sc(P::kAway, P::kWin, P::kStrong), "Imposta il punteggio per una vittoria in trasferta contro una squadra forte"},
        {1446, 1447, Kind::Score, Sc(P::kAway, P::kWin, P::kMedium), "Imposta il punteggio per una vittoria in trasferta contro una squadra media"},
        {1448, 1449, Kind::Score, Sc(P::kAway, P::kWin, P::kWeak), "Imposta il punteggio per una vittoria in trasferta contro una squadra debole"},
        {1450, 1451, Kind::Score, Sc(P::kAway, P::kDraw, P::kStrong), "Imposta il punteggio per un pareggio in trasferta contro una squadra forte"},
        {1452, 1453, Kind::Score, Sc(P::kAway, P::kDraw, P::kMedium), "Imposta il punteggio per un pareggio in trasferta contro una squadra media"},
        {1454, 1455, Kind::Score, Sc(P::kAway, P::kDraw, P::kWeak), "Imposta il punteggio per un pareggio in trasferta contro una squadra debole"},
        {1456, 1457, Kind::Score, Sc(P::kAway, P::kLoss, P::kStrong), "Imposta il punteggio per una sconfitta in trasferta contro una squadra forte"},
        {1458, 1459, Kind::Score, Sc(P::kAway, P::kLoss, P::kMedium), "Imposta il punteggio per una sconfitta in trasferta contro una squadra media"},
        {1460, 1461, Kind::Score, Sc(P::kAway, P::kLoss, P::kWeak), "Imposta il punteggio per una sconfitta in trasferta contro una squadra debole"},
        {1438, 1439, Kind::HomeMin, 0, "Imposta il limite minimo del punteggio totale per squadre in casa"},
        {1436, 1437, Kind::HomeMax, 0, "Imposta il limite massimo del punteggio totale per squadre in casa"},
        {1442, 1443, Kind::AwayMin, 0, "Imposta il limite minimo del punteggio totale per squadre in trasferta"},
        {1440, 1441, Kind::AwayMax, 0, "Imposta il limite massimo del punteggio totale per squadre in trasferta"},
        {1462, 1463, Kind::HomeStrong, 0, "Imposta il minimo punteggio totale per squadre forti in casa"},
        {1464, 1465, Kind::HomeWeak, 0, "Imposta il massimo punteggio totale per squadre deboli in casa"},
        {1466, 1467, Kind::AwayStrong, 0, "Imposta il minimo punteggio totale per squadre forti in trasferta"},
        {1468, 1469, Kind::AwayWeak, 0, "Imposta il massimo punteggio totale per squadre deboli in trasferta"},
        {1492, 1493, Kind::Seasons, 0, "Imposta il numero delle stagioni da includere nell'Analisi"},
        {1490, 1489, Kind::SeasonWeights, 0, "Imposta le percentuali d'importanza min/max dei campionati del passato"},
        {1495, 1496, Kind::HomeTop, 0, "Imposta l'aggiustamento ai punteggi totali per squadre in casa di alta classifica"},
        {1498, 1499, Kind::HomeBottom, 0, "Imposta l'aggiustamento ai punteggi totali per squadre in casa di bassa classifica"},
        {1501, 1502, Kind::AwayTop, 0, "Imposta l'aggiustamento ai punteggi totali per squadre in trasferta di alta classifica"},
        {1504, 1505, Kind::AwayBottom, 0, "Imposta l'aggiustamento ai punteggi totali per squadre in trasferta di bassa classifica"},
    };
}

// The nearest position of a value on a spin's grid, within the int range (damaged values: NaN
// gives 0).
int NearestPosition(double v) {
    // Infinities end here as well as NaN. The test has to come first, since clamp would let a NaN
    // through to lround, whose result is then unspecified.
    if (!std::isfinite(v)) return 0;
    // The clamp keeps the rounded number inside an int; the narrower range of the control is
    // applied later by the spin box itself. lround takes halves away from zero, so 2.5 gives 3 and
    // -2.5 gives -3.
    return static_cast<int>(std::lround(std::clamp(v, -1.0e6, 1.0e6)));
}

// Home and away scores alternate in the array: an even index is a home score and the odd one after
// it is its away twin, so 4 pairs with 5. OnVScroll steps by one to reach the twin and depends on
// this layout.
bool IsAwayScore(int index) { return index % 2 == 1; }

// A value in a sunken frame, aligned to the right.
QLabel* ValueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(44);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

// Builds the widgets but fills in no values: that waits for InitDialog, which exec() runs. The
// table is copied into spins_ before the body starts, as every step below walks it.
CDialogParametriAvanzati::CDialogParametriAvanzati(int mode, analysis::AnalysisParameters* values,
                                                   CDialogImpostazioneParametri* settings, QWidget* parent)
    : QDialog(parent), mode_(mode), values_(values), settings_(settings), tooltip_(new CFumettoCtrl(this)),
      spins_(SpinTable()) {
    setObjectName(QStringLiteral("CDialogParametriAvanzati"));
    // Without values the working copy keeps its default state and accept and reject write nothing
    // back. The caller's object is read here once, so a change made to it after construction is
    // not seen by the dialog.
    if (values_) saved_ = working_ = *values_;
    // The order matters: LayOut places widgets that CreateControls has made, InitialState hides
    // some of them, and Connect comes last so that nothing done during the build reaches
    // OnVScroll.
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

// Gives null for an id that is not in the table, and also for a known id before CreateControls has
// run.
QSpinBox* CDialogParametriAvanzati::SpinOf(int id) const {
    for (const Spin& s : spins_) {
        if (s.id == id) return s.spin;
    }
    return nullptr;
}

// Finds the label of a row from either of its two ids; SpinCell uses the spin's id. The minimum
// weight, 1488, has no row of its own and is answered apart.
QLabel* CDialogParametriAvanzati::LabelOf(int id) const {
    // By the label's own id, or by the id of its spin button (the ids are distinct).
    for (const Spin& s : spins_) {
        if (s.labelId == id || s.id == id) return s.label;
    }
    return id == 1488 ? minWeight_ : nullptr;
}

void CDialogParametriAvanzati::CreateControls() {
    for (Spin& s : spins_) {
        s.spin = new QSpinBox(this);
        s.spin->setObjectName(QStringLiteral("spin%1").arg(s.id));
        s.spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        s.spin->setFixedWidth(20);
        // With tracking off, a typed number is reported once, when the entry is finished.
        // Otherwise each digit typed would rewrite working_ and start a new measurement.
        s.spin->setKeyboardTracking(false);
        // The value is read on the label beside it; the spin box is only its arrows.
        s.spin->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; selection-color: transparent; "
                                             "selection-background-color: transparent; }"));
        s.label = ValueLabel(QStringLiteral("label%1").arg(s.labelId), this);
        s.label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The minimum season weight has a label but no spin: it is derived from the maximum in
    // SetFromPosition and redrawn by ShowSpin.
    minWeight_ = ValueLabel(QStringLiteral("label1488"), this);
    period_ = NamedLabel("label1494", this);

    together_ = new QCheckBox(this);
    together_->setObjectName(QStringLiteral("check1738"));
    togetherLabel_ = new QLabel(QStringLiteral("Modifica insieme Casa e Trasferta:"), this);

    precisionBox_ = new QGroupBox(QStringLiteral("PRECISIONE STIME"), this);
    precision_ = PrecisionValueLabel("label1029", 34, precisionBox_);

    ok_ = OkButton(this);
    cancella_ = Button("&Cancella", "buttonCancella", this);
    allinea_ = Button("&Allinea", "buttonAllinea", this);
}

// The groups are created with the dialog as parent and then handed to the layouts. The order of
// the ids in each braced list decides which spin lands under which caption, for the compiler
// checks only that there are four.
void CDialogParametriAvanzati::LayOut() {
    auto* scores = new QHBoxLayout;
    scores->addWidget(ScoreGroup("PUNTEGGIO PER PARTITA IN CASA:", 1418));
    scores->addWidget(ScoreGroup("PUNTEGGIO PER PARTITA IN TRASFERTA:", 1444));
    auto* middle = new QGridLayout;
    // The ids here are home strong, home weak, away strong, away weak, to match the captions
    // "Forte >" and "Debole <".
    middle->addWidget(SideGroup("VALUTAZIONE DELLA FORZA DI UN'AVVERSARIA TRAMITE I SUOI PUNTEGGI TOTALI:", "Forte >",
                                "Debole <", {1462, 1464, 1466, 1468}),
                      0, 0);
    middle->addWidget(
        SideGroup("LIMITI PUNTEGGI TOTALI TENUTI IN CONSIDERAZIONE NELLE STIME:", "Min:", "Max:", {1438, 1436, 1442, 1440}),
        0, 1);
    middle->addWidget(SideGroup("MODIFICA AI PUNTEGGI TOTALI IN BASE ALLA POSIZIONE DI CLASSIFICA:", "Alta:", "Bassa:",
                                {1495, 1498, 1501, 1504}),
                      1, 0);
    middle->addWidget(SeasonsGroup(), 1, 1);
    auto* togetherRow = new QHBoxLayout;
    togetherRow->addWidget(togetherLabel_);
    togetherRow->addWidget(together_);
    togetherRow->addStretch(1);
    (new QVBoxLayout(precisionBox_))->addWidget(precision_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(scores);
    all->addLayout(togetherRow);
    all->addLayout(middle);
    all->addWidget(precisionBox_);
    all->addLayout(AllineaOkCancelRow(allinea_, ok_, cancella_));
}

// The value label of control `id` with its spin button beside it.
QWidget* CDialogParametriAvanzati::SpinCell(int id) {
    // The layout moves the label and the spin into this small widget, so hiding the cell hides
    // both. SideGroup relies on that when it stores whole cells in awayRows_.
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(LabelOf(id));
    h->addWidget(SpinOf(id));
    return w;
}

// The nine scores of one side: result (rows) against the opponent's strength (columns), the
// first at control `firstId`, the others every second id.
QGroupBox* CDialogParametriAvanzati::ScoreGroup(const char* title, int firstId) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = new QGridLayout(box);
    const char* cols[3] = {"Forte:", "Media:", "Debole:"};
    const char* rows[3] = {"Vittoria contro squadra:", "Pareggio contro squadra:", "Sconfitta contro squadra:"};
    for (int c = 0; c < 3; ++c) g->addWidget(new QLabel(QString::fromUtf8(cols[c]), box), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 3; ++r) {
        g->addWidget(new QLabel(QString::fromUtf8(rows[r]), box), r + 1, 0);
        // The id follows from row and column: for the home group, a draw (r = 1) against a weak
        // side (c = 2) is 1418 + 2 * (3 + 2) = 1428; for the away group, a loss (r = 2) against a
        // strong one (c = 0) is 1444 + 2 * 6 = 1456. Both are the rows of SpinTable with that
        // meaning.
        for (int c = 0; c < 3; ++c) g->addWidget(SpinCell(firstId + 2 * (3 * r + c)), r + 1, c + 1);
    }
    return box;
}

// Two values a side, home row then away row: `ids` are home first, home second, away first,
// away second. The away row and the home row's caption are kept for the united view.
QGroupBox* CDialogParametriAvanzati::SideGroup(const char* title, const char* first, const char* second,
                                               const std::array<int, 4>& ids) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = new QGridLayout(box);
    auto* inCasa = new QLabel(QStringLiteral("In Casa:"), box);
    auto* inTrasferta = new QLabel(QStringLiteral("In Trasferta:"), box);
    auto* a1 = new QLabel(QString::fromUtf8(first), box);
    auto* a2 = new QLabel(QString::fromUtf8(second), box);
    auto* b1 = new QLabel(QString::fromUtf8(first), box);
    auto* b2 = new QLabel(QString::fromUtf8(second), box);
    QWidget* ha = SpinCell(ids[0]);
    QWidget* hb = SpinCell(ids[1]);
    QWidget* wa = SpinCell(ids[2]);
    QWidget* wb = SpinCell(ids[3]);
    g->addWidget(inCasa, 0, 0);
    g->addWidget(a1, 0, 1);
    g->addWidget(ha, 0, 2);
    g->addWidget(a2, 0, 3);
    g->addWidget(hb, 0, 4);
    g->addWidget(inTrasferta, 1, 0);
    g->addWidget(b1, 1, 1);
    g->addWidget(wa, 1, 2);
    g->addWidget(b2, 1, 3);
    g->addWidget(wb, 1, 4);
    // The empty sixth column takes up the spare width and keeps the cells together on the left.
    g->setColumnStretch(5, 1);
    // Everything in the away row goes on the list, captions included, so that ShowControlsOfMode
    // can drop the row without leaving a stray text behind.
    for (QWidget* w : {static_cast<QWidget*>(inTrasferta), static_cast<QWidget*>(b1), static_cast<QWidget*>(b2), wa, wb})
        awayRows_.push_back(w);
    homeRowLabels_.push_back(inCasa);
    return box;
}

// The seasons included, their period and the importance of the past ones.
QGroupBox* CDialogParametriAvanzati::SeasonsGroup() {
    auto* seasons = new QGroupBox(QStringLiteral("CAMPIONATI:"), this);
    auto* sg = new QGridLayout(seasons);
    sg->addWidget(new QLabel(QStringLiteral("Inclusi:"), seasons), 0, 0);
    sg->addWidget(SpinCell(1492), 0, 1);
    sg->addWidget(period_, 0, 2, 1, 4);
    sg->addWidget(new QLabel(QStringLiteral("Importanza:"), seasons), 1, 0);
    sg->addWidget(new QLabel(QStringLiteral("Min:"), seasons), 1, 1);
    // Shown without arrows, because it moves only together with the maximum beside it.
    sg->addWidget(minWeight_, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("Max:"), seasons), 1, 3);
    sg->addWidget(SpinCell(1490), 1, 4);
    sg->setColumnStretch(5, 1);
    return seasons;
}

void CDialogParametriAvanzati::InitialState() {
    // "Modifica insieme Casa e Trasferta" is offered only by the united view (InitDialog).
    together_->hide();
    togetherLabel_->hide();
    // Stays off until UpdateAllinea finds something to align.
    allinea_->setEnabled(false);
}

// The slots are tied to the table rows by position, so spins_ must not be reordered or resized
// once this has run.
void CDialogParametriAvanzati::Connect() {
    for (std::size_t i = 0; i < spins_.size(); ++i) {
        // The index is captured, not the new value: OnVScroll reads the spin again itself. The
        // signal also fires when setRange or setValue moves the value from code, which is what
        // filling_ is there to catch.
        connect(spins_[i].spin, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, i](int) { OnVScroll(static_cast<int>(i)); });
    }
    connect(ok_, &QPushButton::clicked, this, &CDialogParametriAvanzati::accept);
    connect(cancella_, &QPushButton::clicked, this, &CDialogParametriAvanzati::reject);
    connect(allinea_, &QPushButton::clicked, this, &CDialogParametriAvanzati::OnAllinea);
}

// Reads the field of a row as a float whatever its own type. The 16-bit limits come through
// exactly. The switch names each kind without a default, so a compiler that warns about missing
// cases can point to a newly added one.
float CDialogParametriAvanzati::ValueOf(const Spin& s) const {
    const CPunteggiAvanzati& a = working_.advanced;
    switch (s.kind) {
    case Kind::Score: return a.scores[static_cast<std::size_t>(s.score)];
    case Kind::HomeMin: return working_.homeTotalMin;
    case Kind::HomeMax: return working_.homeTotalMax;
    case Kind::AwayMin: return working_.awayTotalMin;
    case Kind::AwayMax: return working_.awayTotalMax;
    case Kind::HomeStrong: return a.homeStrongThreshold;
    case Kind::HomeWeak: return a.homeWeakThreshold;
    case Kind::AwayStrong: return a.awayStrongThreshold;
    case Kind::AwayWeak: return a.awayWeakThreshold;
    case Kind::Seasons: return static_cast<float>(a.seasonsIncluded);
    case Kind::SeasonWeights: return a.maxSeasonWeight;
    case Kind::HomeTop: return a.homeTopAdjustment;
    case Kind::HomeBottom: return a.homeBottomAdjustment;
    case Kind::AwayTop: return a.awayTopAdjustment;
    case Kind::AwayBottom: return a.awayBottomAdjustment;
    }
    return 0.0f;
}

// The inverse of SetFromPosition: both switches must use the same scale and offset, or showing a
// value and reading it back would change it.
int CDialogParametriAvanzati::PositionOf(const Spin& s) const {
    // Rounded to the nearest position (a truncation would put -0.35, stored as -0.34999..., on
    // -34, off the grid of 5).
    const double v = ValueOf(s);
    switch (s.kind) {
    case Kind::Score:
    // Hundredths: a score of 1.25 stands at 125 and a weight of 1.60 at 160.
    case Kind::SeasonWeights: return NearestPosition(v * 100.0);
    case Kind::HomeTop:
    // Quarter steps from zero: 0.75 stands at 3.
    case Kind::AwayTop: return NearestPosition(v / 0.25);
    case Kind::HomeBottom:
    // The same quarter steps, shifted because these adjustments start at -1: -0.75 gives (-0.75 +
    // 1) / 0.25 = 1, and 0 gives 4.
    case Kind::AwayBottom: return NearestPosition((v + 1.0) / 0.25);
    // Limits, thresholds and the number of seasons are already whole positions.
    default: return NearestPosition(v);
    }
}

// Changes working_ alone; the label, the range checks and the measurement are left to the caller.
void CDialogParametriAvanzati::SetFromPosition(const Spin& s, int pos) {
    CPunteggiAvanzati& a = working_.advanced;
    // The four limits are stored in 16 bits, and a position outside that range would wrap on the
    // cast, so it is held at the ends first.
    const auto p16 = static_cast<std::int16_t>(std::clamp(pos, -32768, 32767));
    switch (s.kind) {
    case Kind::Score: a.scores[static_cast<std::size_t>(s.score)] = static_cast<float>(pos) / 100.0f; break;
    case Kind::HomeMin: working_.homeTotalMin = p16; break;
    case Kind::HomeMax: working_.homeTotalMax = p16; break;
    case Kind::AwayMin: working_.awayTotalMin = p16; break;
    case Kind::AwayMax: working_.awayTotalMax = p16; break;
    case Kind::HomeStrong: a.homeStrongThreshold = static_cast<float>(pos); break;
    case Kind::HomeWeak: a.homeWeakThreshold = static_cast<float>(pos); break;
    case Kind::AwayStrong: a.awayStrongThreshold = static_cast<float>(pos); break;
    case Kind::AwayWeak: a.awayWeakThreshold = static_cast<float>(pos); break;
    case Kind::Seasons: a.seasonsIncluded = pos; break;
    case Kind::SeasonWeights:
        a.maxSeasonWeight = static_cast<float>(pos) / 100.0f;
        // The two weights always add up to 2 here: position 160 gives a maximum of 1.60 and a
        // minimum of 0.40. As the spin runs from 100 to 195, the minimum lies between 1.00 and
        // 0.05 and does not pass the maximum.
        a.minSeasonWeight = 2.0f - a.maxSeasonWeight;
        break;
    case Kind::HomeTop: a.homeTopAdjustment = static_cast<float>(pos) * 0.25f; break;
    // Position 1 gives 0.25 - 1 = -0.75. With the range 0 to 4 the bottom adjustments run from -1
    // to 0, where the top ones run from 0 to +1.
    case Kind::HomeBottom: a.homeBottomAdjustment = static_cast<float>(pos) * 0.25f - 1.0f; break;
    case Kind::AwayTop: a.awayTopAdjustment = static_cast<float>(pos) * 0.25f; break;
    case Kind::AwayBottom: a.awayBottomAdjustment = static_cast<float>(pos) * 0.25f - 1.0f; break;
    }
}

// The text comes from the stored value, not from the spin position, so a value outside the spin's
// range is still shown as it is. Apart from the seasons and the weights, the sign is printed even
// when positive.
QString CDialogParametriAvanzati::LabelText(const Spin& s) const {
    const double v = ValueOf(s);
    switch (s.kind) {
    case Kind::Score:
    case Kind::HomeTop:
    case Kind::HomeBottom:
    case Kind::AwayTop:
    case Kind::AwayBottom: return FromLatin1(platform::Format("%+.2f", v));
    case Kind::HomeMin:
    case Kind::HomeMax:
    case Kind::AwayMin:
    // Cast back to int because %d needs one; the limit came through ValueOf as a floating-point
    // number.
    case Kind::AwayMax: return FromLatin1(platform::Format("%+d", static_cast<int>(v)));
    case Kind::HomeStrong:
    case Kind::HomeWeak:
    case Kind::AwayStrong:
    case Kind::AwayWeak: return FromLatin1(platform::Format("%+.0f", v));
    case Kind::Seasons: return QString::number(static_cast<int>(v));
    case Kind::SeasonWeights: return FromLatin1(platform::Format("%.0f%%", v * 100.0));
    }
    return {};
}

// Draws one row from working_. The spin box holds the value within its current range, so the range
// has to be set before this is called.
void CDialogParametriAvanzati::ShowSpin(const Spin& s) {
    // The flag is saved and put back rather than cleared, because callers such as ClampSide and
    // InitDialog are still filling when this returns.
    const bool was = filling_;
    filling_ = true;
    s.spin->setValue(PositionOf(s));
    s.label->setText(LabelText(s));
    // The minimum weight changes with this row and has none of its own to redraw it.
    if (s.kind == Kind::SeasonWeights) minWeight_->setText(FromLatin1(platform::Format("%.0f%%", working_.advanced.minSeasonWeight * 100.0)));
    filling_ = was;
}

void CDialogParametriAvanzati::ShowSpinById(int id) {
    for (const Spin& s : spins_) {
        if (s.id == id) ShowSpin(s);
    }
}

// Gives the lowest and highest total of a side, side 0 being home: the match score bound times the
// form window, rounded to a whole number. With bounds of -1.0 and 1.0 and a window of 5, lo is -5
// and hi is 5. The spins are then given one step more at each end, -6 to 6.
void CDialogParametriAvanzati::SideBounds(int side, int& lo, int& hi) const {
    const float n = working_.formWindow;
    lo = analysis::RoundHalfUp(static_cast<double>(working_.advanced.GetMinMatchScore(side) * n));
    hi = analysis::RoundHalfUp(static_cast<double>(working_.advanced.GetMaxMatchScore(side) * n));
}

// Works out the years covered by the last `included` seasons of the league. With no valid league
// the label keeps its text.
void CDialogParametriAvanzati::SetSeasonPeriod() {
    const int league = g_currentLeague;
    if (!IsValidLeague(league)) return;
    const int s = g_leagueConfigs[static_cast<std::size_t>(league)].GetSeasonCount();
    const int included = working_.advanced.seasonsIncluded;
    // Counts back from the newest season: with a first year of 1993, 11 seasons and 3 included,
    // first is 1993 + 11 - 3 = 2001 and last is 2003.
    const int first = g_firstSeasonYear[static_cast<std::size_t>(league)] + s - included;
    const int last = first + included - 1;
    auto two = [](int year) {
        // The two digits of the year in which the season ends: 2001 gives 102, then 2, printed as
        // 02; 1999 gives 100, then 0, printed as 00. A year before 1899 is held at 0.
        int y = (year + 1) - 1900;
        while (y >= 100) y -= 100;
        return y < 0 ? 0 : y;
    };
    // Leagues from kFinlandia on are labelled with single years, the others with a pair, such as
    // "dal 2001/02 al 2003/04".
    period_->setText(FromLatin1(league >= kFinlandia
                                    ? platform::Format("dal %d al %d", first, last)
                                    : platform::Format("dal %d/%02d al %d/%02d", first, two(first), last, two(last))));
}

// Sets every spin's range from the current scores and season count. It has to run before the
// values are shown, because a spin box cuts a value down to the range it has at that moment.
void CDialogParametriAvanzati::SetRanges() {
    int lo[2], hi[2];
    SideBounds(0, lo[0], hi[0]);
    SideBounds(1, lo[1], hi[1]);
    const bool was = filling_;
    // setRange moves a value that falls outside the new range and signals it; unmuted, that would
    // overwrite working_ with the cut value.
    filling_ = true;
    for (const Spin& s : spins_) {
        switch (s.kind) {
        case Kind::Score: s.spin->setRange(-400, 400); s.spin->setSingleStep(5); break;
        case Kind::SeasonWeights: s.spin->setRange(100, 195); s.spin->setSingleStep(5); break;
        case Kind::Seasons: {
            const int league = g_currentLeague;
            const int seasons = IsValidLeague(league) ? g_leagueConfigs[static_cast<std::size_t>(league)].GetSeasonCount() : 1;
            // At least one season is kept as the upper end, so the range stays valid for a league
            // with none.
            s.spin->setRange(1, std::max(1, seasons));
            break;
        }
        case Kind::HomeTop:
        case Kind::HomeBottom:
        case Kind::AwayTop:
        case Kind::AwayBottom: s.spin->setRange(0, 4); break;
        case Kind::HomeMin:
        case Kind::HomeMax:
        case Kind::HomeStrong:
        // The limits and the strength thresholds of a side are compared with the same totals, so
        // they share one range.
        case Kind::HomeWeak: s.spin->setRange(lo[0] - 1, hi[0] + 1); break;
        case Kind::AwayMin:
        case Kind::AwayMax:
        case Kind::AwayStrong:
        case Kind::AwayWeak: s.spin->setRange(lo[1] - 1, hi[1] + 1); break;
        }
    }
    filling_ = was;
}

// Prepares the values on each run, before the modal loop starts, so a caller needs no separate
// call.
int CDialogParametriAvanzati::exec() {
    InitDialog();
    return QDialog::exec();
}

void CDialogParametriAvanzati::InitDialog() {
    const int league = g_currentLeague;
    const std::string name = IsValidLeague(league) ? g_leagueNames[static_cast<std::size_t>(league)] : "";
    setWindowTitle(FromLatin1("Pronova 2004 - " + name + ". Parametri Avanzati"));
    for (const Spin& s : spins_) AddControlToolTip(s.spin, tooltip_, QString::fromUtf8(s.tip));

    // Held over the whole fill, so that no half-filled state is measured. The steps depend on each
    // other: limits are clamped first, ranges set next, rows shown within them, and only then can
    // BringOntoSpins read the spins back.
    filling_ = true;
    ClampLimitsToScores();
    SetRanges();
    for (const Spin& s : spins_) ShowSpin(s);
    if (mode_ == 0) BringOntoSpins();
    SetSeasonPeriod();
    filling_ = false;
    // Measures once, now that all values are settled. It returns at once in the view mode.
    RecomputePrecision();
    ShowControlsOfMode();
    // Last, since the controls hidden just before no longer need room.
    adjustSize();
}

// The working limits and thresholds within the ranges the scores allow.
void CDialogParametriAvanzati::ClampLimitsToScores() {
    for (int side = 0; side < 2; ++side) {
        int lo, hi;
        SideBounds(side, lo, hi);
        std::int16_t& mn = side == 0 ? working_.homeTotalMin : working_.awayTotalMin;
        std::int16_t& mx = side == 0 ? working_.homeTotalMax : working_.awayTotalMax;
        mn = static_cast<std::int16_t>(std::clamp<int>(mn, lo - 1, hi + 1));
        mx = static_cast<std::int16_t>(std::clamp<int>(mx, lo - 1, hi + 1));
        // A crossed pair is closed up to equal limits, and equal ones are left alone; ClampSide,
        // used after an edit, is stricter and keeps them one apart.
        if (mx < mn) mx = mn;
        float& strong = side == 0 ? working_.advanced.homeStrongThreshold : working_.advanced.awayStrongThreshold;
        float& weak = side == 0 ? working_.advanced.homeWeakThreshold : working_.advanced.awayWeakThreshold;
        // The thresholds are only put in order here; their range is applied by the spins, when
        // BringOntoSpins reads them back.
        if (strong < weak) strong = weak;
    }
}

// In the edit mode every value is one the controls can show (a damaged record is brought onto
// them; OK never writes a value the spins could not have set).
void CDialogParametriAvanzati::BringOntoSpins() {
    for (const Spin& s : spins_) {
        const float before = ValueOf(s);
        const analysis::AnalysisParameters keep = working_;
        SetFromPosition(s, s.spin->value());
        // A row whose value did not change gets the whole earlier record back. This matters for
        // the season weights: setting the maximum also derives the minimum, and a stored minimum
        // that does not add up to 2 must survive when the maximum was fine already.
        if (ValueOf(s) == before) working_ = keep;
    }
    // Shown again because a corrected value may differ from the label drawn before.
    for (const Spin& s : spins_) ShowSpin(s);
}

// The view mode shows the values only; an analysis that does not keep home and away apart
// shows one row a pair, and in the edit mode the choice of changing both sides together.
void CDialogParametriAvanzati::ShowControlsOfMode() {
    if (mode_ != 0) {
        // Nothing is measured in the view mode: no precision to show.
        precisionBox_->hide();
        cancella_->hide();
        for (const Spin& s : spins_) s.spin->hide();
    }
    if (!working_.advanced.separateHomeAway) {
        for (QWidget* w : awayRows_) {
            // Disabled as well as hidden, so the away controls take no input in the united view.
            w->setEnabled(false);
            w->hide();
        }
        for (QWidget* w : homeRowLabels_) w->hide();
        if (mode_ == 0) {
            // Starts unchecked each time, so scores of the two sides are edited apart until the
            // user asks otherwise.
            together_->setChecked(false);
            together_->show();
            togetherLabel_->show();
        }
    }
    if (mode_ != 0) {
        allinea_->setEnabled(false);
        allinea_->hide();
    } else {
        UpdateAllinea();
    }
}

// Keeps this button and the one in the settings dialog in step. They are on only while more than
// one modeless window is counted and the working values differ from those last aligned. Without a
// settings dialog there is nothing to compare with, and the button stays off.
void CDialogParametriAvanzati::UpdateAllinea() {
    if (mode_ != 0) return;
    const bool differs = settings_ && working_ != settings_->Aligned();
    const bool on = g_openModelessCount > 1 && differs;
    allinea_->setEnabled(on);
    if (settings_) settings_->AllineaButton()->setEnabled(on);
}

// Puts the reason wherever the precision is normally shown and blocks OK. The second status field
// is blanked so that the archive result of an earlier measurement does not stand beside the error.
void CDialogParametriAvanzati::ShowFailure(const std::string& text) {
    if (MainWindowServices* main = mainWindow()) {
        main->SetStatusText(1, text);
        main->SetStatusText(2, " ");
    }
    precision_->setText(FromLatin1(text));
    if (settings_) settings_->PrecisionLabel()->setText(FromLatin1(text));
    ok_->setEnabled(false);
}

// Refits the limits and thresholds of one side after a score or one of themselves has changed.
// CheckSidesThenClamp calls it once lo and hi are known to differ.
void CDialogParametriAvanzati::ClampSide(int side) {
    int lo, hi;
    SideBounds(side, lo, hi);
    const bool was = filling_;
    filling_ = true;
    for (const Spin& s : spins_) {
        const bool mine = side == 0 ? (s.kind == Kind::HomeMin || s.kind == Kind::HomeMax || s.kind == Kind::HomeStrong ||
                                       s.kind == Kind::HomeWeak)
                                    : (s.kind == Kind::AwayMin || s.kind == Kind::AwayMax || s.kind == Kind::AwayStrong ||
                                       s.kind == Kind::AwayWeak);
        // The new range must be in place before the rows are shown at the end, or the old one
        // would cut the values.
        if (mine) s.spin->setRange(lo - 1, hi + 1);
    }
    std::int16_t& mn = side == 0 ? working_.homeTotalMin : working_.awayTotalMin;
    std::int16_t& mx = side == 0 ? working_.homeTotalMax : working_.awayTotalMax;
    // The minimum stops at hi and the maximum, below, at lo, not at the outermost step: this
    // leaves room for the pair to stay one apart.
    if (mn >= hi + 1) mn = static_cast<std::int16_t>(hi);
    if (mn < lo - 1) mn = static_cast<std::int16_t>(lo - 1);
    if (mx <= lo - 1) mx = static_cast<std::int16_t>(lo);
    if (mx > hi + 1) mx = static_cast<std::int16_t>(hi + 1);
    // The minimum pushes the maximum ahead of it and the maximum cannot reach the minimum. With a
    // minimum of 2, raising it to 5 when the maximum is 5 moves the maximum to 6; lowering the
    // maximum to 2 brings it back to 3. As the minimum is at most hi, the result stays within hi +
    // 1.
    if (mx <= mn) mx = static_cast<std::int16_t>(mn + 1);
    float& strong = side == 0 ? working_.advanced.homeStrongThreshold : working_.advanced.awayStrongThreshold;
    float& weak = side == 0 ? working_.advanced.homeWeakThreshold : working_.advanced.awayWeakThreshold;
    for (float* t : {&strong, &weak}) {
        if (*t < static_cast<float>(lo - 1)) {
            *t = static_cast<float>(lo - 1);
        } else if (*t > static_cast<float>(hi + 1)) {
            *t = static_cast<float>(hi + 1);
        }
    }
    // The weak threshold wins: raised above the strong one it takes it along, while a strong one
    // lowered beneath it springs back. With weak at 2, setting strong to 1 gives 2 again.
    if (strong < weak) strong = weak;
    for (int id : side == 0 ? std::array<int, 4>{1438, 1436, 1462, 1464} : std::array<int, 4>{1442, 1440, 1466, 1468}) {
        ShowSpinById(id);
    }
    filling_ = was;
}

// Tests both sides but refits only the one asked for. The other must be tested too, as an earlier
// fault there still forbids a measurement and its message has to stay up.
bool CDialogParametriAvanzati::CheckSidesThenClamp(int side) {
    static constexpr const char* kSameTotals[2] = {"E' necessario differenziare i punteggi per squadre in casa",
                                                   "E' necessario differenziare i punteggi per squadre in trasferta"};
    for (int s : {side, 1 - side}) {
        int lo, hi;
        SideBounds(s, lo, hi);
        // Totals can coincide through rounding as well: match bounds of -0.05 and 0.05 over 5
        // matches give -0.25 and 0.25, both rounded to 0. No range of totals is left then, so
        // nothing is clamped.
        if (lo == hi) {
            ShowFailure(kSameTotals[s]);
            return false;
        }
        // Lifts the block of an earlier failure. If the second side then fails, ShowFailure sets
        // it again before returning.
        ok_->setEnabled(true);
    }
    ClampSide(side);
    return true;
}

bool CDialogParametriAvanzati::UpdateHomeRanges() { return CheckSidesThenClamp(0); }

// In the united view the home side is refitted as well. UpdateHomeRanges does not call back here,
// so the two cannot chase each other.
bool CDialogParametriAvanzati::UpdateAwayRanges() {
    if (!CheckSidesThenClamp(1)) return false;
    if (!working_.advanced.separateHomeAway) return UpdateHomeRanges();
    return true;
}

// Handles a change made by the user on one row. The result of the range checks decides whether a
// measurement follows.
void CDialogParametriAvanzati::OnVScroll(int index) {
    if (filling_ || mode_ != 0 || index < 0 || index >= static_cast<int>(spins_.size())) return;
    const Spin& s = spins_[static_cast<std::size_t>(index)];
    SetFromPosition(s, s.spin->value());
    // Redraws the label from the value just stored, before the checks below may move it again.
    ShowSpin(s);
    const bool united = !working_.advanced.separateHomeAway;
    CPunteggiAvanzati& a = working_.advanced;
    bool ranges = true;
    switch (s.kind) {
    case Kind::Score: {
        const bool away = IsAwayScore(s.score);
        // Scores are copied to the other side only when the box is ticked, unlike the limits,
        // thresholds and home adjustments below, which follow in the united view without asking.
        if (together_->isChecked()) {
            // An away score at index 5 has its twin at 4, a home score at 4 has it at 5.
            const int twin = away ? s.score - 1 : s.score + 1;
            a.scores[static_cast<std::size_t>(twin)] = a.scores[static_cast<std::size_t>(s.score)];
            for (const Spin& t : spins_) {
                if (t.kind == Kind::Score && t.score == twin) ShowSpin(t);
            }
            // Both sides have changed here, so both are refitted; a failure on the first skips the
            // second.
            ranges = away ? UpdateAwayRanges() : (UpdateHomeRanges() && UpdateAwayRanges());
        } else {
            ranges = away ? UpdateAwayRanges() : UpdateHomeRanges();
        }
        break;
    }
    case Kind::HomeMin:
    case Kind::HomeMax:
        // The away controls are hidden in the united view, so a home limit is copied to them
        // before the checks run.
        if (united) {
            (s.kind == Kind::HomeMin ? working_.awayTotalMin : working_.awayTotalMax) =
                s.kind == Kind::HomeMin ? working_.homeTotalMin : working_.homeTotalMax;
            ShowSpinById(s.kind == Kind::HomeMin ? 1442 : 1440);
        }
        ranges = UpdateHomeRanges();
        break;
    case Kind::AwayMin:
    case Kind::AwayMax:
    case Kind::AwayStrong:
    case Kind::AwayWeak:
    case Kind::AwayBottom: ranges = UpdateAwayRanges(); break;
    case Kind::HomeStrong:
    case Kind::HomeWeak:
        if (united) {
            (s.kind == Kind::HomeStrong ? a.awayStrongThreshold : a.awayWeakThreshold) =
                s.kind == Kind::HomeStrong ? a.homeStrongThreshold : a.homeWeakThreshold;
            ShowSpinById(s.kind == Kind::HomeStrong ? 1466 : 1468);
        }
        ranges = UpdateHomeRanges();
        break;
    // The weights and the number of seasons do not enter the range checks: ranges stays true and
    // the measurement follows at once.
    case Kind::SeasonWeights: break;
    case Kind::Seasons: SetSeasonPeriod(); break;
    case Kind::HomeTop:
        if (united) {
            a.awayTopAdjustment = a.homeTopAdjustment;
            ShowSpinById(1501);
        }
        ranges = UpdateHomeRanges();
        break;
    case Kind::HomeBottom:
        if (united) {
            a.awayBottomAdjustment = a.homeBottomAdjustment;
            ShowSpinById(1504);
        }
        ranges = UpdateAwayRanges();
        break;
    case Kind::AwayTop: ranges = UpdateHomeRanges(); break;
    }
    // While a range check fails, nothing is measured (and "&OK" stays disabled).
    if (ranges) RecomputePrecision();
}

// Publishes working_ as the live analysis of the league, measures it and shows the result here, in
// the settings dialog and in the status bar. It does nothing in the view mode, without a valid
// league or when the first weight is 0; texts and buttons then stay as they were.
void CDialogParametriAvanzati::RecomputePrecision() {
    if (mode_ != 0 || working_.weights[0] == 0) return;
    const int league = g_currentLeague;
    if (!IsValidLeague(league)) return;
    // Must come before the measurement, which is given only the league and not the values.
    SetLiveAnalysis(league, working_);
    if (!LeagueHasData(league)) {
        precision_->setText(QString::fromUtf8(kNoDataStatusText));
        if (settings_) settings_->PrecisionLabel()->setText(QString::fromUtf8(kNoDataStatusText));
        // Having no data is not an error in the parameters, so they can still be confirmed.
        ok_->setEnabled(true);
        UpdateAllinea();
        return;
    }
    const MeasuredAnalysis m = MeasureLiveAnalysis(league);
    if (!m.valid) {
        // Equal limits get their own message. They can still occur on opening, where
        // ClampLimitsToScores lets a pair coincide; any other failed measurement asks for narrower
        // limits.
        ShowFailure(working_.homeTotalMin == working_.homeTotalMax || working_.awayTotalMin == working_.awayTotalMax
                        ? "Limiti dei Punteggi Totali non validi"
                        : "Restringere i Limiti dei Punteggi Totali");
        return;
    }
    const std::string text = PrecisionText(m);
    if (MainWindowServices* main = mainWindow()) {
        main->SetStatusText(1, StatusPrecisionText(league, m));
        main->SetStatusText(2, ArchiveLookupText(g_analysisArchives[static_cast<std::size_t>(league)], working_, m));
    }
    // Reached only after a valid measurement, so OK comes on again after an earlier failure.
    precision_->setText(FromLatin1(text));
    if (settings_) settings_->PrecisionLabel()->setText(FromLatin1(text));
    ok_->setEnabled(true);
    UpdateAllinea();
}

// Hands the working values to the settings dialog as the aligned ones and announces the change for
// the league, without closing. The caller's values are not touched: OK or Cancel still decides
// about those.
void CDialogParametriAvanzati::OnAllinea() {
    if (mode_ != 0 || !IsValidLeague(g_currentLeague)) return;
    // Stored before the announcement, so that code reacting to it finds the new values. Both
    // buttons can then go off, as nothing differs any more.
    if (settings_) settings_->Aligned() = working_;
    changePropagation().AnalysisChanged(g_currentLeague);
    allinea_->setEnabled(false);
    if (settings_) settings_->AllineaButton()->setEnabled(false);
}

// Also carries the corrections made on opening, so a record can change even if the user moved no
// spin. The values are stored before the dialog closes and exec() returns to the caller.
void CDialogParametriAvanzati::accept() {
    if (mode_ == 0 && values_) *values_ = working_;
    QDialog::accept();
}

// Escape and the window's close button end here too, since QDialog turns both into a reject.
void CDialogParametriAvanzati::reject() {
    if (mode_ == 0 && values_) *values_ = saved_;
    QDialog::reject();
}

// Lists the total of each combination of results over the form window against a medium opponent,
// one line each: the home total, a tab, the away total. The order of results is ignored, so a
// window of 2 gives six lines: V V, V P, V S, P P, P S, S S.
std::string CDialogParametriAvanzati::ScoreSequencesText() const {
    int n = working_.formWindow;
    // Any other window is treated as 5, which also bounds the list at 21 lines.
    if (n != 2 && n != 3 && n != 4) n = 5;
    const char letters[3] = {'V', 'P', 'S'};
    const P::Result results[3] = {P::kWin, P::kDraw, P::kLoss};
    std::string text;
    // Every multiset of n results, V before P before S.
    std::vector<int> seq(static_cast<std::size_t>(n), 0);
    for (;;) {
        std::string word;
        float home = 0.0f, away = 0.0f;
        for (int k = 0; k < n; ++k) {
            const int r = seq[static_cast<std::size_t>(k)];
            if (k > 0) word += ' ';
            word += letters[r];
            home += working_.advanced.Score(P::kHome, results[r], P::kMedium);
            away += working_.advanced.Score(P::kAway, results[r], P::kMedium);
        }
        text += word + platform::Format(": %+.2f\t", static_cast<double>(home));
        text += word + platform::Format(": %+.2f\n", static_cast<double>(away));
        // Next non-decreasing sequence.
        int k = n - 1;
        while (k >= 0 && seq[static_cast<std::size_t>(k)] == 2) --k;
        // Every place already holds a loss: that was the last combination.
        if (k < 0) break;
        // Raises the last place that is not yet a loss and fills the rest with the same value,
        // which keeps the sequence non-decreasing and avoids repeats: 0 2 2 is followed by 1 1 1,
        // then 1 1 2.
        const int v = seq[static_cast<std::size_t>(k)] + 1;
        for (int j = k; j < n; ++j) seq[static_cast<std::size_t>(j)] = v;
    }
    return text;
}

// Blocks until closed, so several dumps appear one after another. The box lives on the stack and
// owns its widgets, which go with it on return.
void CDialogParametriAvanzati::ShowDump(const std::string& text) {
    QDialog box(this);
    box.setObjectName(QStringLiteral("dialogDump"));
    box.setWindowTitle(QStringLiteral("Pronova 2004"));
    auto* edit = new QPlainTextEdit(&box);
    edit->setObjectName(QStringLiteral("editDump"));
    edit->setReadOnly(true);
    // Lines are left whole and the font is fixed, so that columns in the dump stay aligned.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setPlainText(FromLatin1(text));
    auto* ok = OkButton(&box);
    connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    auto* l = new QVBoxLayout(&box);
    l->addWidget(edit, 1);
    l->addWidget(ok, 0, Qt::AlignRight);
    box.resize(900, 600);
    box.exec();
}

void CDialogParametriAvanzati::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A strip in the top left corner, 9 pixels high, answers a left click: x from 0 to 8 builds
    // the dump with 1, from 9 to 17 with 0, and from 18 to 26 shows the score sequences. Without a
    // valid league the click is passed on like any other.
    if (event->button() == Qt::LeftButton && p.y() >= 0 && p.y() <= 8 && p.x() >= 0 && p.x() <= 26 &&
        IsValidLeague(g_currentLeague)) {
        if (p.x() <= 17) {
            // The dump can run to some 1,850 lines: it is shown in a scrolling box.
            for (const CModelloStime::DumpBox& b : LeagueModel(g_currentLeague).BuildGridDump(p.x() <= 8 ? 1 : 0)) {
                ShowDump(b.text);
            }
        } else {
            platform::messageBox(ScoreSequencesText(), platform::Icon::None);
        }
        return;
    }
    QDialog::mousePressEvent(event);
}
