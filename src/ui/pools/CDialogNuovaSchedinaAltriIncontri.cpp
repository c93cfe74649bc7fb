/*
 * Fills the free rows of the shared current coupon with matches typed by hand. The constructor
 * builds the controls and then reads g_currentCoupon for the starting row, so the coupon must be
 * ready before the dialog is made. OnAggiungi turns the names and the checked radios into a match,
 * has it estimated and stored, and moves current_ on; OnTogli takes back the last match, but stops
 * at first_. current_ is both the next row to fill and the test for a full coupon: at 14 entry
 * closes and the coupon button opens.
 */
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"

#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/Globals.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kRowLabels[5] = {"Ultima partita:", "Penultima partita:", "Terzultima partita:",
                                       "Quartultima partita:", "Quintultima partita:"};
constexpr const char* kTipHeads[5] = {"Nell'ultimo", "Nel penultimo", "Nel terzultimo", "Nel quartultimo",
                                      "Nel quintultimo"};
constexpr const char* kNoEstimate =
    "Impossibile calcolare le probabilita'!\nNon si e' ancora disputato il numero minimo di partite\n"
    "(pari alle Giornate d'Analisi)\n\n(Premere F1 per maggiori informazioni)";

// The tip of result c (V, P, S) of the home (side 0) or the away team (side 1) in the row-th
// last match.
QString ResultTip(int row, int side, int c) {
    constexpr const char* kOutcomes[3] = {" aveva vinto", " aveva pareggiato", " era stata sconfitta"};
    const char* where = side == 0 ? " incontro casalingo la squadra che giochera' in casa"
                                  : " incontro esterno la squadra che giochera' in trasferta";
    // One tip departs from the shared wording: a home defeat in the fifth last match (side 0, row
    // 4, c 2) ends in " aveva perso". The away side of the same row keeps " era stata sconfitta".
    const char* outcome = side == 0 && row == 4 && c == 2 ? " aveva perso" : kOutcomes[c];
    return QString::fromUtf8(kTipHeads[row]) + QString::fromUtf8(where) + QString::fromUtf8(outcome);
}

// Gives the name as the coupon stores it: cut to 15 characters, replaced by the given default when
// the field is empty, and with underscores for spaces. "Real Madrid" becomes "Real_Madrid".
std::string TeamName(const QLineEdit* edit, const char* empty) {
    std::string s = ToLatin1(edit->text()).substr(0, 15);
    if (s.empty()) s = empty;
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

}  // namespace

CDialogNuovaSchedinaAltriIncontri::CDialogNuovaSchedinaAltriIncontri(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogNuovaSchedinaAltriIncontri"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Impostazione Nuova Schedina: Altri Incontri"));
    // As many last results as Serie A's form window takes.
    rows_ = std::clamp<int>(g_leagueConfigs[kSerieA].GetAnalysisDays(), 0, kResultRows);
    // The order matters: the later steps use the widgets made here, and InitialState needs rows_
    // as well.
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogNuovaSchedinaAltriIncontri::CreateControls() {
    home_ = new QLineEdit(this);
    home_->setObjectName(QStringLiteral("editCasa"));
    away_ = new QLineEdit(this);
    away_->setObjectName(QStringLiteral("editTrasferta"));
    for (QLineEdit* e : {home_, away_}) e->setMaxLength(15);
    // A row a last match: V, P, S of the home team, then of the away team.
    for (int r = 0; r < kResultRows; ++r) {
        labels_[static_cast<std::size_t>(r)] = new QLabel(QString::fromUtf8(kRowLabels[r]), this);
        for (int side = 0; side < 2; ++side) {
            // All the radios share the dialog as parent, so without a group for each row and side
            // Qt would let only one of them be checked in the whole dialog.
            auto* group = new QButtonGroup(this);
            for (int c = 0; c < 3; ++c) {
                auto* b = new QRadioButton(this);
                b->setObjectName(QStringLiteral("risultato%1_%2").arg(r + 1).arg(side * 3 + c));
                group->addButton(b);
                // The index is side * 3 + c, so the away S (side 1, c 2) is 5. Radio, ResetRadios
                // and OnAggiungi depend on this order.
                radios_[static_cast<std::size_t>(r)][static_cast<std::size_t>(side * 3 + c)] = b;
            }
        }
    }
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("contatore"));
    add_ = Button("&Aggiungi  >>", "buttonAggiungi", this);
    remove_ = Button("<<  &Togli", "buttonTogli", this);
    coupon_ = new QPushButton(QStringLiteral("&Schedina >>"), this);
    coupon_->setObjectName(QStringLiteral("buttonSchedina"));
    coupon_->setDefault(true);
    cancel_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogNuovaSchedinaAltriIncontri::LayOut() {
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Casa"), this), 0, 1, 1, 3, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Squadra in Trasferta"), this), 0, 5, 1, 3, Qt::AlignCenter);
    grid->addWidget(home_, 1, 1, 1, 3);
    grid->addWidget(away_, 1, 5, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Risultati precedenti :"), this), 2, 0);
    const char* vps[3] = {"V", "P", "S"};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(new QLabel(QLatin1String(vps[c]), this), 2, 1 + c, Qt::AlignCenter);
        grid->addWidget(new QLabel(QLatin1String(vps[c]), this), 2, 5 + c, Qt::AlignCenter);
    }
    for (int r = 0; r < kResultRows; ++r) {
        grid->addWidget(labels_[static_cast<std::size_t>(r)], 3 + r, 0);
        // Buttons 0 to 2 fall in columns 1 to 3 and buttons 3 to 5 in columns 5 to 7, under their
        // V, P, S headings. For b = 4 the column is 1 + 4 + 1 = 6. Column 4 stays empty as the gap
        // between the teams.
        for (int b = 0; b < 6; ++b) grid->addWidget(Radio(r, b), 3 + r, 1 + (b / 3) * 4 + b % 3, Qt::AlignCenter);
    }
    grid->setColumnMinimumWidth(4, 30);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(counter_);
    buttons->addStretch(1);
    buttons->addWidget(remove_);
    buttons->addWidget(add_);
    buttons->addWidget(coupon_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(BoldLabel(QStringLiteral("INSERIRE I NOMI DELLE SQUADRE ED I RISULTATI PRECEDENTI"), this));
    all->addLayout(grid);
    all->addLayout(buttons);
}

// The results of the rows the form window leaves out have no tip.
void CDialogNuovaSchedinaAltriIncontri::TooltipsAndTabOrder() {
    tooltip_ = new CFumettoCtrl(this);
    AddControlToolTip(home_, tooltip_, QStringLiteral("Inserire il nome della squadra che dovra' giocare in casa"));
    AddControlToolTip(away_, tooltip_, QStringLiteral("Inserire il nome della squadra che dovra' giocare in trasferta"));
    AddControlToolTip(add_, tooltip_, QStringLiteral("Inserisce in schedina l'incontro impostato"));
    AddControlToolTip(remove_, tooltip_, QStringLiteral("Toglie dalla schedina l'ultimo incontro inserito"));
    AddControlToolTip(coupon_, tooltip_, QStringLiteral("Termina la formazione della schedina e consente di ottenere la proposta di sistema"));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < 3; ++c) {
            AddControlToolTip(Radio(r, c), tooltip_, ResultTip(r, 0, c));
            AddControlToolTip(Radio(r, 3 + c), tooltip_, ResultTip(r, 1, c));
        }
    }
}

// Every result a draw; the coupon goes on at its first free row.
void CDialogNuovaSchedinaAltriIncontri::InitialState() {
    remove_->setEnabled(false);
    // All five rows are shown, but those from rows_ on are disabled here. EnableEntry stops at
    // rows_ too, so they stay disabled when entry is opened again.
    for (int r = 0; r < kResultRows; ++r) {
        const bool on = r < rows_;
        labels_[static_cast<std::size_t>(r)]->setEnabled(on);
        for (QRadioButton* b : radios_[static_cast<std::size_t>(r)]) b->setEnabled(on);
    }
    ResetRadios();
    // first_ keeps the starting row for the whole life of the dialog: the matches before it were
    // in the coupon already, and OnTogli must not clear them.
    first_ = current_ = g_currentCoupon.FirstUnestimatedMatch();
    coupon_->setEnabled(current_ >= 14);
    // With no free row left, the dialog opens with entry closed and only the coupon and cancel
    // buttons of use.
    if (current_ >= 14) EnableEntry(false);
    ShowCounter();
}

void CDialogNuovaSchedinaAltriIncontri::Connect() {
    connect(add_, &QPushButton::clicked, this, &CDialogNuovaSchedinaAltriIncontri::OnAggiungi);
    connect(remove_, &QPushButton::clicked, this, &CDialogNuovaSchedinaAltriIncontri::OnTogli);
    connect(coupon_, &QPushButton::clicked, this, &CDialogNuovaSchedinaAltriIncontri::OnSchedina);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogNuovaSchedinaAltriIncontri::ResetRadios() {
    for (int r = 0; r < rows_; ++r) {
        // Checking one button unchecks the others of its group, so after this each side of a
        // usable row has exactly one result checked. OnAggiungi relies on that.
        Radio(r, 1)->setChecked(true);
        Radio(r, 4)->setChecked(true);
    }
}

void CDialogNuovaSchedinaAltriIncontri::EnableEntry(bool on) {
    add_->setEnabled(on);
    home_->setEnabled(on);
    away_->setEnabled(on);
    for (int r = 0; r < rows_; ++r) {
        labels_[static_cast<std::size_t>(r)]->setEnabled(on);
        for (QRadioButton* b : radios_[static_cast<std::size_t>(r)]) b->setEnabled(on);
    }
}

void CDialogNuovaSchedinaAltriIncontri::ShowCounter() {
    if (current_ >= 14)
        counter_->clear();
    else
        counter_->setText(QStringLiteral("Incontro nr. %1").arg(current_ + 1));
}

void CDialogNuovaSchedinaAltriIncontri::OnAggiungi() {
    if (current_ >= 14) return;
    std::array<char, 10> letters;
    // Places 0 to 4 hold the home results and 5 to 9 the away ones, latest match first; rows not
    // in use keep the dash. With three rows, home V, P, S and away P, P, V give "VPS--PPV--".
    letters.fill('-');
    for (int r = 0; r < rows_; ++r) {
        // Two buttons are tested and the third result is inferred: V for the home team, P for the
        // away team.
        letters[static_cast<std::size_t>(r)] = Radio(r, 1)->isChecked() ? 'P' : (Radio(r, 2)->isChecked() ? 'S' : 'V');
        letters[static_cast<std::size_t>(5 + r)] = Radio(r, 3)->isChecked() ? 'V' : (Radio(r, 5)->isChecked() ? 'S' : 'P');
    }
    const std::string home = TeamName(home_, "Squadra_1");
    const std::string away = TeamName(away_, "Squadra_2");
    // A match that cannot be estimated would stay unestimated in the coupon: it is refused.
    if (g_currentCoupon.SetFreeMatch(current_, home, away, letters, PoolsEstimateSource()) != 0) {
        Warn(kNoEstimate);
        // The typed names and results stay in place and current_ does not move, so the user can
        // change them and try again.
        return;
    }
    home_->clear();
    away_->clear();
    // The row counts only once it is stored. Adding the match of row 13 brings current_ to 14,
    // which completes the coupon.
    ++current_;
    if (current_ == 14) {
        coupon_->setEnabled(true);
        EnableEntry(false);
    }
    ShowCounter();
    ResetRadios();
    remove_->setEnabled(true);
}

void CDialogNuovaSchedinaAltriIncontri::OnTogli() {
    // Only matches added in this dialog can be taken back. If it began at row 10 and two matches
    // were added, current_ goes from 12 to 11 and then 10, where the button is disabled.
    if (current_ <= first_) return;
    // current_ points at the next free row, so it must step back before it names the match to
    // clear.
    --current_;
    // The match is marked free again, so that no estimate of a match taken back stays.
    g_currentCoupon.Match(current_).Clear();
    if (current_ == first_) remove_->setEnabled(false);
    // One row is free again, so the coupon is no longer complete and entry must be open, even if
    // it had been closed at 14.
    coupon_->setEnabled(false);
    EnableEntry(true);
    home_->clear();
    away_->clear();
    ShowCounter();
    ResetRadios();
}

void CDialogNuovaSchedinaAltriIncontri::OnSchedina() {
    // Nothing is left to write here: OnAggiungi has stored each match as it was added. The test
    // repeats the button's state because the method is public and can be called directly.
    if (current_ < 14) return;
    accept();
}
