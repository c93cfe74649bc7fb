/*
 * Shows the proposed pools system and lets the user reshape it, fix matches by hand and pick one
 * of three reductions. The state lives in g_currentCoupon; a handler changes the coupon first and
 * the controls are then redrawn from it, mostly through RedrawSystem. The constructor only builds
 * and connects the controls, and RefreshMatches has to be called to fill them. The reduction
 * choice is a pair of numbers: -1, -1 for N-1, -2, -2 for the conditioned system, otherwise the
 * low and high errors of a correction range. Closing goes through done(), which stores the choice
 * a last time.
 */
#include "ui/pools/CDialogPropostaSistema.h"

#include "betting/Scommessa.h"
#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/betting/CDialogDatiEvento.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/pools/CDialogParametriSistemaBase.h"
#include "ui/pools/CDialogSelezionePronostico.h"
#include "ui/pools/CSheetCondizioni.h"
#include "ui/pools/ConditionWidgets.h"
#include "ui/pools/Globals.h"
#include "platform/Format.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using conditionwidgets::Cell;

constexpr const char* kImpossible = "Spiacente.\nLa richiesta non puo' essere soddisfatta.";

struct EditInfo {
    const char* text;
    const char* name;
    const char* tip;
};
// Indexed by the edit number, like edits_ here and kOps in OnEdit; the three must keep the same
// order, or a button would run another button's operation.
constexpr EditInfo kEditInfo[CDialogPropostaSistema::kEdits] = {
    {"&Fissa --> Doppia", "buttonFissaDoppia", "Sceglie una fissa e la trasforma in doppia"},
    {"&Doppia --> Tripla", "buttonDoppiaTripla", "Sceglie una doppia e la trasforma in tripla"},
    {"T&ripla --> Doppia", "buttonTriplaDoppia", "Sceglie una tripla e la trasforma in doppia"},
    {"D&oppia --> Fissa", "buttonDoppiaFissa", "Sceglie una doppia e la trasforma in fissa"},
    {"Aumenta gli '&1'", "buttonAumentaUno",
     "Incrementa di un'unita' la quantita' di '1' in schedina, senza alterarne la dimensione"},
    {"Aumenta gli '&X'", "buttonAumentaX",
     "Incrementa di un'unita' la quantita' di 'X' in schedina, senza alterarne la dimensione"},
    {"Aumenta i '&2'", "buttonAumentaDue",
     "Incrementa di un'unita' la quantita' di '2' in schedina, senza alterarne la dimensione"},
    {"D&iminuisci gli '1'", "buttonDiminuisciUno",
     "Decrementa di un'unita' la quantita' di '1' in schedina, senza alterarne la dimensione"},
    {"Di&minuisci gli 'X'", "buttonDiminuisciX",
     "Decrementa di un'unita' la quantita' di 'X' in schedina, senza alterarne la dimensione"},
    {"Dimi&nuisci i '2'", "buttonDiminuisciDue",
     "Decrementa di un'unita' la quantita' di '2' in schedina, senza alterarne la dimensione"},
};

// Takes a percent already multiplied by 100 and keeps one decimal: 45.62 gives "45.6%".
QString Percent(double p) {
    return FromLatin1(platform::Format("%.1f%%", p));
}

QString RangeText(int low, int high) {
    return QString::number(low) + QLatin1Char('-') + QString::number(high);
}

QLabel* Text(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// The heads of the percentage columns, also in the cells' object names.
constexpr const char* kSignHeads[3] = {"1", "X", "2"};

// A choice of the reduction; the three exclude each other by hand.
QRadioButton* ChoiceRadio(const char* name, QWidget* parent) {
    // With Qt's automatic exclusion a checked radio button could not be unchecked by code, and the
    // redraw functions need a state where none is checked. The price is that a click toggles the
    // button, which Connect() makes up for.
    auto* r = new QRadioButton(parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setAutoExclusive(false);
    return r;
}

// The correction spin shows the error range of the entry at its position.
class CorrectionSpinBox : public QSpinBox {
public:
    CorrectionSpinBox(const std::vector<CDialogPropostaSistema::Correction>& list, QWidget* parent)
        : QSpinBox(parent), list_(list) {}

protected:
    QString textFromValue(int value) const override {
        // An empty list still leaves the spin at position 0, so the bounds are tested before
        // indexing.
        if (value < 0 || value >= static_cast<int>(list_.size())) return QStringLiteral("- -");
        return RangeText(list_[static_cast<std::size_t>(value)].low, list_[static_cast<std::size_t>(value)].high);
    }
    // A text such as "1-3" is not a number to read back, so the current position is kept.
    int valueFromText(const QString&) const override { return value(); }

private:
    const std::vector<CDialogPropostaSistema::Correction>& list_;
};

}  // namespace

// The order matters: LayOut and the tooltips use the controls made by CreateControls, and the
// signals are connected last so that the initial settings trigger no handler.
CDialogPropostaSistema::CDialogPropostaSistema(QWidget* parent) : CDialogNonModale(parent) {
    setObjectName(QStringLiteral("CDialogPropostaSistema"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Proposta di Sistema"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogPropostaSistema::CreateControls() {
    CreateCouponControls();
    CreateEditControls();
    CreateReductionControls();
    ok_ = OkButton(this);
}

void CDialogPropostaSistema::CreateCouponControls() {
    coupon_ = new QGroupBox(QStringLiteral("SISTEMA TOTOCALCIO"), this);
    for (int r = 0; r < kRows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const QString n = QString::number(r + 1);
        home_[k] = Cell(coupon_, QStringLiteral("casa") + n, 120);
        home_[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        away_[k] = Cell(coupon_, QStringLiteral("trasferta") + n, 120);
        away_[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        signs_[k] = Cell(coupon_, QStringLiteral("segni") + n, 44);
        QFont bold = signs_[k]->font();
        bold.setBold(true);
        signs_[k]->setFont(bold);
        check_[k] = new QCheckBox(coupon_);
        check_[k]->setObjectName(QStringLiteral("pronostico") + n);
        // The percentages are indexed by sign first and by row second. The names join the two, as
        // in "percX_3" for the 'X' of the third match.
        for (int s = 0; s < 3; ++s)
            percent_[static_cast<std::size_t>(s)][k] =
                Cell(coupon_, QStringLiteral("perc") + QLatin1String(kSignHeads[s]) + QLatin1Char('_') + n, 54);
        info_[k] = Button("i", "", coupon_);
        info_[k]->setObjectName(QStringLiteral("info") + n);
        info_[k]->setFixedWidth(24);
    }
}

void CDialogPropostaSistema::CreateEditControls() {
    sizeBox_ = new QGroupBox(QStringLiteral("Modifica le dimensioni del sistema"), this);
    mixBox_ = new QGroupBox(QStringLiteral("Modifica la quantita' di segni '1', 'X', '2'"), this);
    for (int e = 0; e < kEdits; ++e) {
        // The edits numbered below kAumentaUno change the size of the system, the others its mix
        // of signs; the enum's order decides which box a button goes into.
        QWidget* box = e < kAumentaUno ? sizeBox_ : mixBox_;
        edits_[static_cast<std::size_t>(e)] = Button(kEditInfo[e].text, kEditInfo[e].name, box);
    }
    sistemaIniziale_ = Button("&Sistema iniziale", "buttonSistemaIniziale", this);
    impostazioni_ = Button("Im&postazioni", "buttonImpostazioni", this);
}

void CDialogPropostaSistema::CreateReductionControls() {
    choiceBox_ = new QGroupBox(QStringLiteral("Scelta del Sistema Ridotto"), this);
    integral_ = Cell(choiceBox_, QStringLiteral("colonneIntegrale"), 70);

    radioN1_ = ChoiceRadio("radioRidottoN1", choiceBox_);
    labelN1_ = Text("Ridotto (N - 1) :", choiceBox_);
    labelN1Cols_ = Text("Colonne :", choiceBox_);
    n1Count_ = Cell(choiceBox_, QStringLiteral("colonneRidotto"), 70);

    radioCorr_ = ChoiceRadio("radioCorrezione", choiceBox_);
    labelCorr_ = Text("A Correzione di Errori :", choiceBox_);
    // The spin receives corrections_ itself, so the ranges that ListCorrections loads later are
    // visible to it without a further call.
    spin_ = new CorrectionSpinBox(corrections_, choiceBox_);
    spin_->setObjectName(QStringLiteral("spinCorrezione"));
    spin_->setAlignment(Qt::AlignCenter);
    spin_->setMinimumWidth(64);
    range_ = Cell(choiceBox_, QStringLiteral("rangeCorrezione"), 40);
    labelCorrCols_ = Text("Colonne :", choiceBox_);
    corrCount_ = Cell(choiceBox_, QStringLiteral("colonneCorrezione"), 70);

    radioCond_ = ChoiceRadio("radioCondizionato", choiceBox_);
    labelCond_ = Text("Condizionato :", choiceBox_);
    labelCondCols_ = Text("Colonne :", choiceBox_);
    condCount_ = Cell(choiceBox_, QStringLiteral("colonneCondizionato"), 70);
    condizioni_ = Button("&Condizioni ...", "buttonCondizioni", choiceBox_);
}

void CDialogPropostaSistema::LayOut() {
    LayOutCoupon();
    LayOutEdits();
    LayOutReduction();
    auto* side = new QVBoxLayout;
    side->addWidget(sizeBox_);
    side->addWidget(mixBox_);
    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(sistemaIniziale_);
    baseRow->addWidget(impostazioni_);
    side->addLayout(baseRow);
    side->addWidget(choiceBox_);
    side->addStretch(1);
    auto* okRow = new QHBoxLayout;
    okRow->addWidget(PictureLabel("progress", this));
    okRow->addStretch(1);
    okRow->addWidget(ok_);
    side->addLayout(okRow);
    auto* all = new QHBoxLayout(this);
    all->addWidget(coupon_, 3);
    all->addLayout(side, 2);
}

// The coupon's grid: a row a match (number, teams, signs, the prediction fixed by hand, the
// three percentages under "PICCHETTI", the match's details).
void CDialogPropostaSistema::LayOutCoupon() {
    auto* grid = new QGridLayout(coupon_);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto* picchetti = Text("PICCHETTI", coupon_);
    picchetti->setAlignment(Qt::AlignCenter);
    // The heading spans columns 5 to 7, one for each sign. It and the sign heads take grid rows 0
    // and 1, so match r goes in row r + 2.
    grid->addWidget(picchetti, 0, 5, 1, 3);
    for (int s = 0; s < 3; ++s) {
        auto* h = Text(kSignHeads[s], coupon_);
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 1, 5 + s);
    }
    for (int r = 0; r < kRows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        auto* number = new QLabel(QString::number(r + 1), coupon_);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(number, r + 2, 0);
        grid->addWidget(home_[k], r + 2, 1);
        grid->addWidget(away_[k], r + 2, 2);
        grid->addWidget(signs_[k], r + 2, 3);
        grid->addWidget(check_[k], r + 2, 4);
        for (int s = 0; s < 3; ++s) grid->addWidget(percent_[static_cast<std::size_t>(s)][k], r + 2, 5 + s);
        grid->addWidget(info_[k], r + 2, 8);
    }
}

// The size edits two by two, the sign edits "Aumenta" beside "Diminuisci".
void CDialogPropostaSistema::LayOutEdits() {
    auto* sizeLayout = new QGridLayout(sizeBox_);
    sizeLayout->addWidget(edits_[kFissaDoppia], 0, 0);
    sizeLayout->addWidget(edits_[kDoppiaTripla], 0, 1);
    sizeLayout->addWidget(edits_[kDoppiaFissa], 1, 0);
    sizeLayout->addWidget(edits_[kTriplaDoppia], 1, 1);
    auto* mixLayout = new QGridLayout(mixBox_);
    for (int s = 0; s < 3; ++s) {
        // The offset works because the enum lists the signs of each group one after the other as
        // '1', 'X', '2'.
        mixLayout->addWidget(edits_[static_cast<std::size_t>(kAumentaUno + s)], s, 0);
        mixLayout->addWidget(edits_[static_cast<std::size_t>(kDiminuisciUno + s)], s, 1);
    }
}

// A row a system: the choice, its name, "Colonne :" and its column count. The spin of the
// corrections and the range shown when there is none share one cell.
void CDialogPropostaSistema::LayOutReduction() {
    auto* cg = new QGridLayout(choiceBox_);
    cg->addWidget(Text("Colonne Integrale :", choiceBox_), 0, 1, 1, 2);
    cg->addWidget(integral_, 0, 4);

    cg->addWidget(radioN1_, 1, 0);
    cg->addWidget(labelN1_, 1, 1, 1, 2);
    cg->addWidget(labelN1Cols_, 1, 3);
    cg->addWidget(n1Count_, 1, 4);

    cg->addWidget(radioCorr_, 2, 0);
    cg->addWidget(labelCorr_, 2, 1);
    // Both widgets sit in the same cell, so exactly one of them must be visible: RedrawCorrections
    // shows the spin, ShowNoCorrection the text.
    cg->addWidget(spin_, 2, 2);
    cg->addWidget(range_, 2, 2);
    cg->addWidget(labelCorrCols_, 2, 3);
    cg->addWidget(corrCount_, 2, 4);

    cg->addWidget(radioCond_, 3, 0);
    cg->addWidget(labelCond_, 3, 1);
    cg->addWidget(condizioni_, 3, 2);
    cg->addWidget(labelCondCols_, 3, 3);
    cg->addWidget(condCount_, 3, 4);
    cg->setColumnStretch(1, 1);
}

void CDialogPropostaSistema::TooltipsAndTabOrder() {
    tooltip_ = new CFumettoCtrl(this);
    for (int r = 0; r < kRows; ++r)
        AddControlToolTip(check_[static_cast<std::size_t>(r)], tooltip_,
                          QStringLiteral("Imposta manualmente il pronostico del %1' incontro in schedina").arg(r + 1));
    for (int e = 0; e < kEdits; ++e)
        AddControlToolTip(edits_[static_cast<std::size_t>(e)], tooltip_, QString::fromUtf8(kEditInfo[e].tip));
    AddControlToolTip(sistemaIniziale_, tooltip_, QStringLiteral("Cancella le modifiche e imposta il sistema iniziale"));
    AddControlToolTip(spin_, tooltip_, QStringLiteral("Sceglie il numero minimo e massimo di errori della colonna base del sistema"));
    AddControlToolTip(radioN1_, tooltip_, QStringLiteral("Sceglie il sistema ridotto (N-1) nella dettatura, stampa e spoglio dei risultati"));
    AddControlToolTip(radioCorr_, tooltip_, QStringLiteral("Sceglie il sistema ridotto a correzione d'errori nella dettatura, stampa e spoglio dei risultati"));
    AddControlToolTip(radioCond_, tooltip_, QStringLiteral("Sceglie il sistema condizionato nella dettatura, stampa e spoglio dei risultati"));
    AddControlToolTip(condizioni_, tooltip_, QStringLiteral("Accede ai condizionamenti del sistema"));
}

// The rows and the column counts are filled by RefreshMatches.
void CDialogPropostaSistema::InitialState() {
    // The button stays off until EnableEdits finds modified_ at 1.
    sistemaIniziale_->setEnabled(false);
    range_->setVisible(false);
    condCount_->setText(QStringLiteral("-"));
}

void CDialogPropostaSistema::Connect() {
    for (int r = 0; r < kRows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        // The clicked signal comes from the user only, not from setChecked, so FillRow and
        // CheckOnly can set these buttons without starting a handler. The spin's valueChanged has
        // no such distinction, which is why the code blocks it around its own changes.
        connect(check_[k], &QCheckBox::clicked, this, [this, r] { ChoosePrediction(r); });
        connect(info_[k], &QPushButton::clicked, this, [this, r] { ShowMatchInfo(r); });
    }
    for (int e = 0; e < kEdits; ++e)
        connect(edits_[static_cast<std::size_t>(e)], &QPushButton::clicked, this, [this, e] { OnEdit(e); });
    connect(sistemaIniziale_, &QPushButton::clicked, this, &CDialogPropostaSistema::OnSistemaIniziale);
    connect(impostazioni_, &QPushButton::clicked, this, &CDialogPropostaSistema::OnImpostazioni);
    // The three choices exclude each other by hand: a click on the checked one keeps it.
    for (QRadioButton* r : {radioN1_, radioCorr_, radioCond_}) {
        connect(r, &QRadioButton::clicked, this, [this, r] {
            // The click has already toggled the button when this runs. If it is now checked, the
            // other two are cleared; if it is now unchecked, it was the current choice and is
            // checked again.
            if (r->isChecked()) CheckOnly(r); else r->setChecked(true);
            OnSceltaRidotto();
        });
    }
    connect(spin_, &QSpinBox::valueChanged, this, &CDialogPropostaSistema::OnSpin);
    connect(condizioni_, &QPushButton::clicked, this, &CDialogPropostaSistema::OnCondizioni);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies one match of the coupon into its row. With names false the teams and the info button are
// left as they are. Each match fixed by hand adds one to userFixedRows_, so a caller that fills
// the whole table must set the count to zero first.
void CDialogPropostaSistema::FillRow(int row, bool names) {
    const auto k = static_cast<std::size_t>(row);
    const Partita& m = g_currentCoupon.Match(row);
    if (names) {
        home_[k]->setText(FromLatin1(m.HomeTeam()));
        away_[k]->setText(FromLatin1(m.AwayTeam()));
        info_[k]->setEnabled(m.League() >= 0);
    }
    signs_[k]->setText(FromLatin1(m.GetSigns()));
    const double p1 = m.GetP1(), pX = m.GetPX();
    percent_[0][k]->setText(Percent(p1 * 100.0));
    percent_[1][k]->setText(Percent(pX * 100.0));
    // The stored p2 holds the '2' bonus; the window shows the complement of the other two.
    percent_[2][k]->setText(Percent((1.0 - p1 - pX) * 100.0));
    const bool fixed = m.HasUserPrediction();
    if (fixed) ++userFixedRows_;
    // A fixed row's box is checked and disabled, so a click cannot release a single match.
    check_[k]->setChecked(fixed);
    check_[k]->setEnabled(!fixed);
}

// Returns 0 when the table was filled and -1 when the pools system is marked as cleared. The first
// call shows the coupon as it stands and writes the team names; later calls recompute the coupon
// first and leave the names alone.
int CDialogPropostaSistema::RefreshMatches() {
    userFixedRows_ = 0;
    const bool first = firstRefresh_;
    firstRefresh_ = false;
    if (g_poolsSystemCleared == 1) return -1;
    if (!first) {
        g_currentCoupon.Recompute(PoolsEstimateSource(), true, false, g_currentConditions);
        // The flag is tested again because its value may differ after Recompute.
        if (g_poolsSystemCleared == 1) return -1;
    }
    for (int r = 0; r < kRows; ++r) FillRow(r, first);
    modified_ = g_currentCoupon.ProposalFlag() != 1 ? 1 : 0;
    // The choice is remembered before RedrawSystem, which may replace it when a reduction is no
    // longer available. done() compares against this pair, so such a replacement also counts as a
    // change to the data.
    g_currentCoupon.GetReductionChoice(choiceLow_, choiceHigh_);
    RedrawSystem();
    return 0;
}

// Sets all three buttons, checking one and clearing the others. It changes the display only;
// storing the choice in the coupon is left to the caller.
void CDialogPropostaSistema::CheckOnly(QRadioButton* radio) {
    for (QRadioButton* r : {radioN1_, radioCorr_, radioCond_}) r->setChecked(r == radio);
}

// Shows one entry of corrections_, without making it the coupon's choice. The position must be
// valid, as it is not tested here.
void CDialogPropostaSistema::ShowCorrection(int position) {
    const Correction& c = corrections_[static_cast<std::size_t>(position)];
    range_->setText(RangeText(c.low, c.high));
    corrCount_->setText(QString::number(c.columns));
    {
        // Without the block, setValue would reach OnSpin, which would store this range as the
        // choice and check its button.
        const QSignalBlocker block(spin_);
        spin_->setValue(position);
    }
    spin_->update();
}

// The order of the steps matters. When N-1 is lost, RedrawIntegralAndN1 may change the choice to
// -2, -2, and RedrawConditioned reads it right afterwards. ChooseWhenNoneIsChosen goes last
// because it relies on the checked and enabled states the others leave behind.
void CDialogPropostaSistema::RedrawSystem() {
    EnableEdits();
    RedrawCorrections();
    RedrawIntegralAndN1();
    RedrawConditioned();
    ChooseWhenNoneIsChosen();
    if (MainWindowServices* m = mainWindow()) m->UpdateActions();
}

// An edit is offered only where the coupon has a sign to change and room for the change; the
// rows fixed by hand do not count.
void CDialogPropostaSistema::EnableEdits() {
    Schedina& s = g_currentCoupon;
    const int n1 = s.CountSignOne(), nx = s.CountSignX(), n2 = s.CountSignTwo();
    const int nf = s.CountFixed(), nd = s.CountDoubles(), nt = s.CountTriples();
    // The number of rows still open to edits: with three matches fixed by hand it is kRows - 3. A
    // count equal to it means that every open row is already of that kind.
    const int e = kRows - userFixedRows_;
    std::array<bool, kEdits> on;
    // Everything starts enabled and the tests below only switch edits off, so their order does not
    // matter.
    on.fill(true);
    if (n1 == 0) on[kDiminuisciUno] = false;
    if (nx == 0) on[kDiminuisciX] = false;
    if (n2 == 0) on[kDiminuisciDue] = false;
    if (n1 == e) on[kAumentaUno] = false;
    if (nx == e) on[kAumentaX] = false;
    if (n2 == e) on[kAumentaDue] = false;
    if (nf == 0) on[kFissaDoppia] = false;
    // If all the open rows are single signs, there is no double or triple to work on; the tests
    // for nd and nt follow the same reasoning.
    if (nf == e) on[kDoppiaFissa] = on[kDoppiaTripla] = on[kTriplaDoppia] = false;
    if (nd == 0) on[kDoppiaTripla] = on[kDoppiaFissa] = false;
    if (nd == e) on[kFissaDoppia] = on[kTriplaDoppia] = false;
    if (nt == 0) on[kTriplaDoppia] = false;
    if (nt == e) on[kFissaDoppia] = on[kDoppiaFissa] = on[kDoppiaTripla] = false;
    // A triple holds all three signs, so equal counts mean that the sign occurs in triples only,
    // and taking it out of one would change the size. With 3 triples and 3 rows holding '1' the
    // edit is off; with 4 such rows, one '1' lies outside the triples and it stays on.
    if (nt == n1) on[kDiminuisciUno] = false;
    if (nt == nx) on[kDiminuisciX] = false;
    if (nt == n2) on[kDiminuisciDue] = false;
    for (int k = 0; k < kEdits; ++k) edits_[static_cast<std::size_t>(k)]->setEnabled(on[static_cast<std::size_t>(k)]);
    sistemaIniziale_->setEnabled(modified_ == 1);
}

// Error-correcting reductions: every range the tables offer, in the spin; the coupon's choice
// is shown, or the first range when the tables no longer offer the chosen one.
void CDialogPropostaSistema::RedrawCorrections() {
    Schedina& s = g_currentCoupon;
    ListCorrections();
    const int n = static_cast<int>(corrections_.size());
    if (n < 1) {
        ShowNoCorrection();
        return;
    }
    std::int16_t c1, c2;
    s.GetReductionChoice(c1, c2);
    {
        // Narrowing the range can move the spin's value and emit valueChanged. Blocked, it cannot
        // make OnSpin overwrite the choice that was just read.
        const QSignalBlocker block(spin_);
        spin_->setRange(0, n - 1);
        spin_->setValue(0);
    }
    spin_->setVisible(true);
    range_->setVisible(false);
    // These may have been disabled by ShowNoCorrection in an earlier redraw.
    for (QWidget* w : {static_cast<QWidget*>(radioCorr_), static_cast<QWidget*>(labelCorr_),
                       static_cast<QWidget*>(spin_), static_cast<QWidget*>(range_),
                       static_cast<QWidget*>(corrCount_), static_cast<QWidget*>(labelCorrCols_)})
        w->setEnabled(true);
    ShowCorrection(0);
    // With N-1 or the conditioned system chosen, the first range is only displayed, ready for the
    // user to pick.
    if (c1 == -1 || c1 == -2) return;
    CheckOnly(radioCorr_);
    int found = -1;
    // Both ends must match: a stored 1-3 is not found in {0-3, 1-2}, so 0-3 is shown and stored in
    // its place.
    for (int i = 0; i < n && found < 0; ++i)
        if (corrections_[static_cast<std::size_t>(i)].low == c1 && corrections_[static_cast<std::size_t>(i)].high == c2) found = i;
    if (found >= 0) {
        ShowCorrection(found);
    } else {
        ShowCorrection(0);
        s.SetReductionChoice(corrections_[0].low, corrections_[0].high);
    }
}

// Rebuilds corrections_ from the coupon's parallel arrays. The loop stops at the shorter of the
// reported count and the array size, so a larger count cannot read past the end.
void CDialogPropostaSistema::ListCorrections() {
    CorrectionTableList list;
    g_currentCoupon.ListCorrectionSystems(list);
    corrections_.clear();
    for (int i = 0; i < list.count && i < static_cast<int>(list.lowest.size()); ++i)
        corrections_.push_back({list.lowest[static_cast<std::size_t>(i)], list.highest[static_cast<std::size_t>(i)],
                                list.columns[static_cast<std::size_t>(i)]});
}

// No error-correcting reduction: "- -" in place of the spin, and the choice of one is undone.
void CDialogPropostaSistema::ShowNoCorrection() {
    {
        // Position 0 is the only one left, and the block keeps the change from reaching OnSpin.
        const QSignalBlocker block(spin_);
        spin_->setRange(0, 0);
        spin_->setValue(0);
    }
    spin_->setVisible(false);
    range_->setVisible(true);
    range_->setText(QStringLiteral("- -"));
    range_->setEnabled(false);
    corrCount_->clear();
    corrCount_->setEnabled(false);
    labelCorrCols_->setEnabled(false);
    radioCorr_->setEnabled(false);
    labelCorr_->setEnabled(false);
    // The coupon is changed only if this button was the one checked. The N-1 value written here is
    // provisional: ChooseWhenNoneIsChosen confirms it, or moves to the conditioned system if that
    // is the one still enabled.
    if (radioCorr_->isChecked()) {
        radioCorr_->setChecked(false);
        g_currentCoupon.SetReductionChoice(-1, -1);
    }
}

// Full and N-1 sizes; without an N-1 reduction its choice is undone.
void CDialogPropostaSistema::RedrawIntegralAndN1() {
    Schedina& s = g_currentCoupon;
    // A reduced size of -1 means that there is no N-1 system; the cell then shows dashes and its
    // controls are disabled.
    std::int32_t full = 0, reduced = -1;
    s.GetIntegralAndReducedSizes(full, reduced, g_currentConditions);
    integral_->setText(QString::number(full));
    const bool n1Exists = reduced != -1;
    n1Count_->setText(n1Exists ? QString::number(reduced) : QStringLiteral("-----"));
    for (QWidget* w : {static_cast<QWidget*>(radioN1_), static_cast<QWidget*>(labelN1_),
                       static_cast<QWidget*>(labelN1Cols_), static_cast<QWidget*>(n1Count_)})
        w->setEnabled(n1Exists);
    if (!n1Exists && radioN1_->isChecked()) {
        radioN1_->setChecked(false);
        // The choice passes to the conditioned system, which RedrawConditioned evaluates next.
        s.SetReductionChoice(-2, -2);
    }
}

// The conditioned system: its column count when it is the choice, its controls off when the
// conditions leave no column.
void CDialogPropostaSistema::RedrawConditioned() {
    Schedina& s = g_currentCoupon;
    std::int16_t c1, c2;
    s.GetReductionChoice(c1, c2);
    QWidget* condControls[] = {radioCond_, labelCond_, labelCondCols_, condCount_, condizioni_};
    // Everything is enabled first, because an earlier redraw may have switched these controls off.
    for (QWidget* w : condControls) w->setEnabled(true);
    QString condText = QStringLiteral("-");
    // The column count is requested only when this system is the choice; otherwise the cell keeps
    // its "-". A negative count disables the controls, while a count of 0 is still shown as a
    // number.
    if (c1 == -2) {
        SyncConditionedN1Flag();
        std::int32_t columns = -1, flag = 0;
        s.GetConditionedSize(columns, flag, true, g_currentConditions);
        if (columns < 0) {
            for (QWidget* w : condControls) w->setEnabled(false);
            radioCond_->setChecked(false);
        } else {
            CheckOnly(radioCond_);
            condText = QString::number(columns);
        }
    } else {
        radioCond_->setChecked(false);
    }
    condCount_->setText(condText);
}

// With no choice left, the first system offered becomes the choice.
void CDialogPropostaSistema::ChooseWhenNoneIsChosen() {
    if (radioN1_->isChecked() || radioCorr_->isChecked() || radioCond_->isChecked()) return;
    if (radioN1_->isEnabled()) {
        CheckOnly(radioN1_);
        g_currentCoupon.SetReductionChoice(-1, -1);
    } else if (radioCorr_->isEnabled()) {
        CheckOnly(radioCorr_);
    } else if (radioCond_->isEnabled()) {
        CheckOnly(radioCond_);
        g_currentCoupon.SetReductionChoice(-2, -2);
    }
}

// Shared by the changes to single matches. The old conditioned count no longer fits the changed
// signs, so it is dropped from both the cell and the coupon; callers run RedrawSystem afterwards,
// which may request a new one.
void CDialogPropostaSistema::AfterChange() {
    modified_ = 1;
    g_dataModified = true;
    condCount_->setText(QStringLiteral("-"));
    g_currentCoupon.InvalidateConditionedSize();
}

void CDialogPropostaSistema::OnEdit(int edit) {
    using Op = int (Schedina::*)(InterventionResult&);
    // In the order of kEditInfo, so that the button number selects the member function to call on
    // the coupon.
    static constexpr Op kOps[kEdits] = {
        &Schedina::FixedToDouble, &Schedina::DoubleToTriple, &Schedina::TripleToDouble,
        &Schedina::DoubleToFixed, &Schedina::AddSignOne,     &Schedina::AddSignX,
        &Schedina::AddSignTwo,    &Schedina::RemoveSignOne,  &Schedina::RemoveSignX,
        &Schedina::RemoveSignTwo};
    if (edit < 0 || edit >= kEdits) return;
    InterventionResult r;
    // A result other than 0 means that the coupon could not do the edit; the user is told and
    // modified_ stays as it was.
    if ((g_currentCoupon.*kOps[edit])(r) != 0) {
        Warn(kImpossible);
    } else {
        // An edit reports up to two matches, and only their signs are rewritten. An entry outside
        // the rows is skipped: with {4, -1} just row 4 is updated.
        for (int i = 0; i < 2; ++i) {
            const int m = r.match[static_cast<std::size_t>(i)];
            if (m >= 0 && m < kRows) signs_[static_cast<std::size_t>(m)]->setText(FromLatin1(g_currentCoupon.GetMatchSigns(m)));
        }
        AfterChange();
    }
    RedrawSystem();
}

void CDialogPropostaSistema::ChoosePrediction(int row) {
    if (row < 0 || row >= kRows) return;
    const auto k = static_cast<std::size_t>(row);
    // The global carries the signs both ways: it starts with the match's current ones, at most
    // three characters, and is read again after the dialog closes.
    g_selectedPrediction = g_currentCoupon.GetMatchSigns(row).substr(0, 3);
    CDialogSelezionePronostico dialog(this);
    // SetUserPrediction runs only if the dialog was accepted. On a cancel or a refusal the box
    // must be cleared by hand, since the click has already checked it.
    if (dialog.exec() != QDialog::Accepted || g_currentCoupon.SetUserPrediction(row, g_selectedPrediction) != 0) {
        check_[k]->setChecked(false);
        return;
    }
    signs_[k]->setText(FromLatin1(g_selectedPrediction));
    check_[k]->setChecked(true);
    check_[k]->setEnabled(false);
    // Keeps the count in step with what FillRow would find, so EnableEdits sees one open row
    // fewer.
    ++userFixedRows_;
    AfterChange();
    RedrawSystem();
}

void CDialogPropostaSistema::ShowMatchInfo(int row) {
    if (row < 0 || row >= kRows) return;
    const Partita& m = g_currentCoupon.Match(row);
    // The same condition disables the info button in FillRow: without a league there are no
    // details to show.
    if (m.League() < 0) return;
    PronosticoScommessa leg;
    leg.league = m.League();
    leg.home = m.HomeTeam();
    leg.away = m.AwayTeam();
    CDialogDatiEvento dialog(leg, CDialogDatiEvento::kPoolsCaption, this);
    dialog.exec();
}

// Rebuilds the system and refills every row, team names included. AfterChange is not used here
// because it would set modified_ to 1; the zero must be in place before RedrawSystem, so that the
// button for the initial system goes off again.
void CDialogPropostaSistema::OnSistemaIniziale() {
    g_currentCoupon.Recompute(PoolsEstimateSource(), false, true, g_currentConditions);
    userFixedRows_ = 0;
    for (int r = 0; r < kRows; ++r) FillRow(r, true);
    userFixedRows_ = 0;
    modified_ = 0;
    condCount_->setText(QStringLiteral("-"));
    g_currentCoupon.InvalidateConditionedSize();
    RedrawSystem();
    g_dataModified = true;
}

void CDialogPropostaSistema::OnImpostazioni() {
    CDialogParametriSistemaBase dialog(this);
    // The dialog has already stored its values in the coupon when exec() returns, so the rebuild
    // uses them. Accepting therefore also discards the edits made so far, while cancelling leaves
    // the system untouched.
    if (dialog.exec() == QDialog::Accepted) OnSistemaIniziale();
}

void CDialogPropostaSistema::OnCondizioni() {
    // The conditions are copied before the sheet opens, because it works on the global ones. The
    // size and flag of the conditioned system are kept beside them, so that a cancel can put both
    // back.
    g_conditionsUndo = g_currentConditions;
    SyncConditionedN1Flag();
    std::int32_t keptCount = -1, keptFlag = 0;
    g_currentCoupon.GetConditionedSize(keptCount, keptFlag, true, g_currentConditions);
    // The sheet is created on first use and kept in a global for later calls. Its parent is the
    // main window rather than this one, so it does not depend on this window's lifetime.
    if (!g_conditionsSheet) CreateConditionsSheet(MainWindowWidget());
    if (g_conditionsSheet->Run(this) == QDialog::Accepted) {
        if (g_currentConditions.Differs(g_conditionsUndo)) {
            g_dataModified = true;
            g_conditionsUndo = g_currentConditions;
        }
        // OK makes the conditioned system the choice even when no condition was changed.
        CheckOnly(radioCond_);
        g_currentCoupon.SetReductionChoice(-2, -2);
        RedrawSystem();
    } else {
        // The conditions come back first, then the size that belonged to them, and the N-1 flag is
        // synchronised last. The choice of reduction stays as it was.
        g_currentConditions = g_conditionsUndo;
        g_currentCoupon.SetConditionedSize(keptCount, keptFlag);
        SyncConditionedN1Flag();
    }
}

// Stores the button the user has just picked as the coupon's choice. The old conditioned count is
// dropped before the redraw, which requests it again if that system is chosen.
void CDialogPropostaSistema::OnSceltaRidotto() {
    if (radioN1_->isEnabled() && radioN1_->isChecked()) {
        g_currentCoupon.SetReductionChoice(-1, -1);
    } else if (radioCorr_->isEnabled() && radioCorr_->isChecked() && !corrections_.empty()) {
        // The test for an empty list comes first because the upper limit would otherwise be -1,
        // below the lower one, which std::clamp does not allow. With 3 ranges, a position of 5
        // would become 2.
        const Correction& c = corrections_[static_cast<std::size_t>(std::clamp(spin_->value(), 0, static_cast<int>(corrections_.size()) - 1))];
        g_currentCoupon.SetReductionChoice(c.low, c.high);
    } else if (radioCond_->isEnabled() && radioCond_->isChecked()) {
        g_currentCoupon.SetReductionChoice(-2, -2);
    }
    condCount_->setText(QStringLiteral("-"));
    g_currentCoupon.InvalidateConditionedSize();
    RedrawSystem();
}

// Moving the spin also chooses error correction, whatever was chosen before. The signs and the
// list of ranges do not change, so the few affected controls are updated directly instead of
// through RedrawSystem.
void CDialogPropostaSistema::OnSpin(int position) {
    if (position < 0 || position >= static_cast<int>(corrections_.size())) return;
    ShowCorrection(position);
    const Correction& c = corrections_[static_cast<std::size_t>(position)];
    g_currentCoupon.SetReductionChoice(c.low, c.high);
    CheckOnly(radioCorr_);
    condCount_->setText(QStringLiteral("-"));
    g_currentCoupon.InvalidateConditionedSize();
    if (MainWindowServices* m = mainWindow()) m->UpdateActions();
}

void CDialogPropostaSistema::done(int result) {
    // Accepting and rejecting a dialog both end here. The flag is set before the work starts, so a
    // further call while closing goes straight to the base class.
    if (!closing_) {
        closing_ = true;
        // The conditioned system is the fallback: it is stored when neither of the other two is
        // both enabled and checked.
        std::int16_t low = -2, high = -2;
        if (radioN1_->isEnabled() && radioN1_->isChecked()) {
            low = high = -1;
        } else if (radioCorr_->isEnabled() && radioCorr_->isChecked() && !corrections_.empty()) {
            const Correction& c = corrections_[static_cast<std::size_t>(std::clamp(spin_->value(), 0, static_cast<int>(corrections_.size()) - 1))];
            low = c.low;
            high = c.high;
        }
        g_currentCoupon.SetReductionChoice(low, high);
        // Compared with the pair remembered by RefreshMatches, so going to another reduction and
        // back does not mark the data as modified here.
        if (low != choiceLow_ || high != choiceHigh_) g_dataModified = true;
        if (MainWindowServices* m = mainWindow()) m->UpdateActions();
    }
    CDialogNonModale::done(result);
}
