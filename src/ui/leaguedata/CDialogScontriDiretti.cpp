/*
 * Shows how two teams of one league fared against each other, and steps through their matches one
 * at a time. Refresh fills both team lists for the current league; selecting two different teams
 * runs Compute, which stores the result in stats_, lets Show write the figures and starts the
 * sequence at its last entry. The two arrow buttons then move position_ through that sequence, and
 * OnStampa prints the same stats_. Refresh has to run before a selection can mean anything,
 * because it sets the league and the team names that the list rows index.
 */
#include "ui/leaguedata/CDialogScontriDiretti.h"

#include "leaguedata/Globals.h"
#include "ui/common/DialogCommon.h"
#include "platform/Services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Same order as values[] in Show: matches, then the three counts, then the three longest runs. A
// change here must be made there and in kNumberNames too.
constexpr const char* kNumberLabels[7] = {
    "Incontri Disputati :",
    "Vittorie in Casa :",
    "Pareggi :",
    "Vittorie in Trasferta :",
    "Massimo numero di Vittorie Consecutive in Casa :",
    "Massimo numero di Pareggi Consecutivi :",
    "Massimo numero di Vittorie Consecutive in Trasferta :"};
constexpr const char* kNumberNames[7] = {"labelIncontri",     "labelVittorieCasa",
                                         "labelPareggi",      "labelVittorieTrasferta",
                                         "labelMaxVittorieCasa", "labelMaxPareggi",
                                         "labelMaxVittorieTrasferta"};
// Shown until SignLine supplies the real text; the order 1, X, 2 is the one of kSigns.
constexpr const char* kSignDefaults[3] = {"Il Segno '1' manca da...", "Il Segno 'X' manca da...",
                                          "Il Segno '2' manca da..."};
constexpr const char* kSignNames[3] = {"labelSegno1", "labelSegnoX", "labelSegno2"};
constexpr char kSigns[3] = {'1', 'X', '2'};

}  // namespace

// The controls must exist before the layouts and Reset, which use their pointers.
CDialogScontriDiretti::CDialogScontriDiretti(QWidget* parent) : CDialogNonModale(parent) {
    setObjectName(QStringLiteral("CDialogScontriDiretti"));
    // "&OK", Escape and the close box all close the window (QDialog::done closes it), and the
    // window then deletes itself.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    Reset();  // nothing computed yet
    Connect();
}

void CDialogScontriDiretti::CreateControls() {
    homeList_ = new QListWidget(this);
    homeList_->setObjectName(QStringLiteral("listCasa"));
    awayList_ = new QListWidget(this);
    awayList_->setObjectName(QStringLiteral("listTrasferta"));
    CreateStatisticsControls();
    CreateSequenceControls();
    print_ = Button("&Stampa", "buttonStampa", this);
    ok_ = OkButton(this);
}

// The box comes first because it is the parent of the labels made after it.
void CDialogScontriDiretti::CreateStatisticsControls() {
    statsBox_ = new QGroupBox(QStringLiteral("STATISTICHE"), this);
    statsBox_->setObjectName(QStringLiteral("groupStatistiche"));
    for (int i = 0; i < 7; ++i) {
        numberCaptions_[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(kNumberLabels[i]), statsBox_);
        auto* value = new QLabel(QStringLiteral("-"), statsBox_);
        value->setObjectName(QLatin1String(kNumberNames[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(40);
        numbers_[static_cast<std::size_t>(i)] = value;
    }
    for (int k = 0; k < 3; ++k) {
        auto* line = new QLabel(QString::fromUtf8(kSignDefaults[k]), statsBox_);
        line->setObjectName(QLatin1String(kSignNames[k]));
        signLines_[static_cast<std::size_t>(k)] = line;
    }
    firstLeg_ = new QLabel(statsBox_);
    firstLeg_->setObjectName(QStringLiteral("labelAndata"));
}

void CDialogScontriDiretti::CreateSequenceControls() {
    sequenceBox_ = new QGroupBox(QStringLiteral("SEQUENZA DEGLI SCONTRI DIRETTI"), this);
    sequenceBox_->setObjectName(QStringLiteral("groupSequenza"));
    season_ = new QLabel(QStringLiteral("-"), sequenceBox_);
    season_->setObjectName(QStringLiteral("labelStagione"));
    result_ = new QLabel(QStringLiteral("-"), sequenceBox_);
    result_->setObjectName(QStringLiteral("labelRisultato"));
    previous_ = Button("<<", "buttonPrecedente", sequenceBox_);
    next_ = Button(">>", "buttonSuccessivo", sequenceBox_);
}

// The two group boxes get their inner layouts first and are then placed as whole widgets in the
// right-hand column.
void CDialogScontriDiretti::LayOut() {
    LayOutStatistics();
    LayOutSequence();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Squadra in Casa"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Squadra in Trasferta"), this), 0, 1);
    lists->addWidget(homeList_, 1, 0);
    lists->addWidget(awayList_, 1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(statsBox_);
    right->addWidget(sequenceBox_);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PictureLabel("progress", this));
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(ok_);
    right->addLayout(buttons);
    auto* all = new QHBoxLayout(this);
    all->addLayout(lists, 1);
    all->addLayout(right, 2);
    resize(860, 480);
}

void CDialogScontriDiretti::LayOutStatistics() {
    auto* statsGrid = new QGridLayout(statsBox_);
    for (int i = 0; i < 7; ++i) {
        statsGrid->addWidget(numberCaptions_[static_cast<std::size_t>(i)], i, 0);
        statsGrid->addWidget(numbers_[static_cast<std::size_t>(i)], i, 1);
    }
    // The seven numbers take rows 0 to 6, so the sign lines fall on rows 7, 8 and 9 and the
    // first-leg line on row 10, each across both columns.
    for (int k = 0; k < 3; ++k) statsGrid->addWidget(signLines_[static_cast<std::size_t>(k)], 7 + k, 0, 1, 2);
    statsGrid->addWidget(firstLeg_, 10, 0, 1, 2);
}

void CDialogScontriDiretti::LayOutSequence() {
    auto* seq = new QHBoxLayout(sequenceBox_);
    seq->addWidget(previous_);
    seq->addWidget(new QLabel(QStringLiteral("Stagione : "), sequenceBox_));
    seq->addWidget(season_);
    seq->addSpacing(16);
    seq->addWidget(new QLabel(QStringLiteral("Risultato : "), sequenceBox_));
    seq->addWidget(result_);
    seq->addStretch(1);
    seq->addWidget(next_);
}

void CDialogScontriDiretti::TooltipsAndTabOrder() {
    homeList_->setToolTip(QStringLiteral("Selezionare la squadra in casa"));
    awayList_->setToolTip(QStringLiteral("Selezionare la squadra in trasferta"));
    previous_->setToolTip(QStringLiteral("Visualizza il risultato dello scontro precedente"));
    next_->setToolTip(QStringLiteral("Visualizza il risultato dello scontro successivo"));
    print_->setToolTip(QStringLiteral("Stampa il tabulato riassuntivo delle statistiche visualizzate"));
}

void CDialogScontriDiretti::Connect() {
    connect(homeList_, &QListWidget::itemSelectionChanged, this, &CDialogScontriDiretti::OnSelchangeHome);
    connect(awayList_, &QListWidget::itemSelectionChanged, this, &CDialogScontriDiretti::OnSelchangeAway);
    connect(previous_, &QPushButton::clicked, this, &CDialogScontriDiretti::OnPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogScontriDiretti::OnSuccessivo);
    connect(print_, &QPushButton::clicked, this, &CDialogScontriDiretti::OnStampa);
    connect(ok_, &QPushButton::clicked, this, &CDialogScontriDiretti::accept);
}

// The work is skipped when the league is the one already shown and no match data changed, which
// keeps the user's selection. shownLeague_ starts at -1, so the first call fills the lists.
int CDialogScontriDiretti::Refresh() {
    const int league = g_currentLeague;
    if (league == shownLeague_ && !g_matchesChanged) return 0;
    shownLeague_ = league;
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[league] +
                            ". Scontri Diretti"));
    // The old rows and figures belong to the previous team list and are dropped before teams_ is
    // replaced.
    home_ = away_ = -1;
    position_ = -1;
    stats_ = StatisticheScontri{};
    // The lists are filled from teams_ in the same order, so a row number is also an index into
    // teams_; sorting the widgets would break that.
    teams_ = g_leagueConfigs[league].GetCurrentTeams();
    {
        // Clearing a list with a selection would emit itemSelectionChanged and run the selection
        // slots in the middle of the refill.
        const QSignalBlocker b1(homeList_);
        const QSignalBlocker b2(awayList_);
        homeList_->clear();
        awayList_->clear();
        for (const std::string& t : teams_) {
            homeList_->addItem(FromLatin1(t));
            awayList_->addItem(FromLatin1(t));
        }
    }
    statsBox_->setTitle(QStringLiteral("STATISTICHE"));
    Reset();
    return 0;
}

// Only labels and buttons go back to their empty state; stats_, position_ and the selected rows
// are not touched.
void CDialogScontriDiretti::Reset() {
    for (QLabel* l : numbers_) l->setText(QStringLiteral("-"));
    for (int k = 0; k < 3; ++k) signLines_[static_cast<std::size_t>(k)]->setText(QString::fromUtf8(kSignDefaults[k]));
    firstLeg_->clear();
    season_->setText(QStringLiteral("-"));
    result_->setText(QStringLiteral("-"));
    previous_->setEnabled(false);
    next_->setEnabled(false);
    print_->setEnabled(false);
}

// The display is emptied first, so figures of the former pair do not remain when the new choice is
// incomplete or names the same team twice.
void CDialogScontriDiretti::OnSelchangeHome() {
    home_ = SelectedRow(homeList_);
    Reset();
    if (home_ != -1 && away_ != -1 && home_ != away_) Compute();
}

void CDialogScontriDiretti::OnSelchangeAway() {
    away_ = SelectedRow(awayList_);
    Reset();
    if (home_ != -1 && away_ != -1 && home_ != away_) Compute();
}

// Needs home_ and away_ to be valid rows and shownLeague_ to be set, since all three are used as
// indexes without a test; the two selection slots check the rows.
void CDialogScontriDiretti::Compute() {
    const int league = shownLeague_;
    previous_->setEnabled(false);
    next_->setEnabled(false);
    position_ = -1;
    statsBox_->setTitle(FromLatin1(StatisticsTitle(league)));
    stats_ = ComputeScontriDiretti(g_leagueConfigs[league], g_matchLists[league], league,
                                   g_cutoffMatchCount[league],
                                   teams_[static_cast<std::size_t>(home_)],
                                   teams_[static_cast<std::size_t>(away_)]);
    Show();
    // The sequence opens at its last entry: 5 matches give position 4, with the back button on and
    // the forward button off. A single match gives position 0 and both off; no match gives -1 and
    // ShowEntry is not called.
    position_ = stats_.matches - 1;
    previous_->setEnabled(stats_.matches >= 2);
    if (stats_.matches >= 1) ShowEntry();
}

// Without any match the placeholders are restored and printing stays off.
void CDialogScontriDiretti::Show() {
    if (stats_.matches == 0) {
        Reset();
        return;
    }
    // Index 0, 1 and 2 of count and longest stand for home win, draw and away win, as the captions
    // require.
    const int values[7] = {stats_.matches,    stats_.count[0],   stats_.count[1], stats_.count[2],
                           stats_.longest[0], stats_.longest[1], stats_.longest[2]};
    for (int i = 0; i < 7; ++i) numbers_[static_cast<std::size_t>(i)]->setText(QString::number(values[i]));
    for (int k = 0; k < 3; ++k) {
        signLines_[static_cast<std::size_t>(k)]->setText(FromLatin1(SignLine(shownLeague_, kSigns[k], stats_)));
    }
    firstLeg_->setText(FromLatin1(FirstLegLine(stats_, teams_[static_cast<std::size_t>(home_)],
                                               teams_[static_cast<std::size_t>(away_)])));
    print_->setEnabled(true);
}

void CDialogScontriDiretti::ShowEntry() {
    // position_ is set from stats_.matches but read against the size of the sequence, so the
    // bounds are tested before the access.
    if (position_ < 0 || position_ >= static_cast<int>(stats_.sequence.size())) return;
    const EsitoScontro& e = stats_.sequence[static_cast<std::size_t>(position_)];
    season_->setText(FromLatin1(SeasonYearText(shownLeague_, e.year)));
    result_->setText(QString(QLatin1Char(e.sign)));
}

// Going from entry 1 to entry 0 turns this button off; the other goes on because a later entry now
// exists.
void CDialogScontriDiretti::OnPrecedente() {
    if (position_ <= 0) return;
    --position_;
    if (position_ < 1) previous_->setEnabled(false);
    next_->setEnabled(true);
    ShowEntry();
}

// With 3 matches, the step from 1 to 2 reaches the last entry and turns the forward button off.
void CDialogScontriDiretti::OnSuccessivo() {
    if (position_ >= stats_.matches - 1) return;
    ++position_;
    if (position_ >= stats_.matches - 1) next_->setEnabled(false);
    previous_->setEnabled(true);
    ShowEntry();
}

void CDialogScontriDiretti::OnStampa() {
    // The slot can also be called without its button, so the pair and the match count are tested
    // again before anything is printed.
    if (home_ < 0 || away_ < 0 || stats_.matches == 0) return;
    if (platform::messageBox("Prepara la stampante e poi premi 'OK'", platform::Icon::Information,
                             platform::Buttons::OkCancel) != platform::Answer::Ok) {
        return;
    }
    // The clock is read after the user has confirmed, so the printout carries the date of
    // printing.
    const platform::LocalDateTime now = platform::appClock().localNow();
    PrintScontriDiretti(platform::printer(), shownLeague_, stats_,
                        teams_[static_cast<std::size_t>(home_)],
                        teams_[static_cast<std::size_t>(away_)],
                        PrintDate{now.day, now.month, now.year});
}
