/*
 * Fills a modeless window with a league table made of eleven text labels side by side, one label
 * per column and one line of text per team. The constructor only builds the widgets; Compute loads
 * the data: it skips the work when nothing has changed, asks ComputeClassifica for the records and
 * hands over to Show. Show prints the teams of the group in group_, and OnAltroGirone steps that
 * index and prints again from the same ordered_ records.
 */
#include "ui/leaguedata/CDialogClassifica.h"

#include "leaguedata/Globals.h"
#include "ui/common/DialogCommon.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Index c means the same column here, in kNames, in headers_ and in columns_. A column moved in
// one place must move in all of them, and in the values array of Show.
constexpr const char* kHeaders[CDialogClassifica::kColumns] = {
    "Squadre", "Giocate", "Casa:", "V", "P", "S", "Fuori:", "V", "P", "S", "Punti"};
constexpr const char* kNames[CDialogClassifica::kColumns] = {
    "colSquadre", "colGiocate", "colCasa", "colVinteCasa", "colPareggiCasa", "colPerseCasa",
    "colFuori", "colVinteFuori", "colPareggiFuori", "colPerseFuori", "colPunti"};
}  // namespace

// LayOut, InitialState and Connect use pointers that CreateControls sets, so it must come first.
// No league data is read here: the table stays blank until Compute runs.
CDialogClassifica::CDialogClassifica(QWidget* parent) : CDialogNonModale(parent) {
    setObjectName(QStringLiteral("CDialogClassifica"));
    // "&OK", Escape and the close box all close the window (QDialog::done closes it), and the
    // window then deletes itself.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogClassifica::CreateControls() {
    CreateTableControls();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollClassifica"));
    altroGirone_ = Button("&Altro Girone", "buttonAltroGirone", this);
    ok_ = OkButton(this);
}

void CDialogClassifica::CreateTableControls() {
    // The table is the scrolled widget: it has no parent until the scroll area takes it.
    table_ = new QWidget;
    for (int c = 0; c < kColumns; ++c) {
        auto* header = new QLabel(QString::fromUtf8(kHeaders[c]), table_);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        header->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        headers_[static_cast<std::size_t>(c)] = header;
        auto* column = new QLabel(table_);
        column->setObjectName(QLatin1String(kNames[c]));
        // A team's row exists only as the n-th line of eleven separate labels; aligning them all
        // to the top keeps those lines level.
        column->setAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        column->setTextInteractionFlags(Qt::TextSelectableByMouse);
        columns_[static_cast<std::size_t>(c)] = column;
    }
    headerLine_ = new QFrame(table_);
    headerLine_->setFrameShape(QFrame::HLine);
    headerLine_->setFrameShadow(QFrame::Sunken);
}

void CDialogClassifica::LayOut() {
    auto* grid = new QGridLayout(table_);
    grid->setHorizontalSpacing(14);
    for (int c = 0; c < kColumns; ++c) {
        grid->addWidget(headers_[static_cast<std::size_t>(c)], 0, c);
        grid->addWidget(columns_[static_cast<std::size_t>(c)], 2, c);
    }
    grid->addWidget(headerLine_, 1, 0, 1, kColumns);
    // The empty row 3 takes the spare height, so a short table stays just under its header instead
    // of spreading down the window.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    // The scroll area becomes the owner of table_ here. The grid is already installed, as
    // QScrollArea requires before setWidget.
    scroll_->setWidget(table_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(altroGirone_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(PictureLabel("progress", this));
    auto* all = new QVBoxLayout(this);
    all->addWidget(scroll_, 1);
    all->addLayout(buttons);
    resize(620, 560);
}

void CDialogClassifica::TooltipsAndTabOrder() {
    altroGirone_->setToolTip(QStringLiteral("Visualizza la Classifica di un altro Girone di questo Campionato"));
}

void CDialogClassifica::InitialState() {
    // Shown by the table of a league played in groups.
    altroGirone_->setVisible(false);
    altroGirone_->setEnabled(false);
}

void CDialogClassifica::Connect() {
    connect(altroGirone_, &QPushButton::clicked, this, &CDialogClassifica::OnAltroGirone);
    connect(ok_, &QPushButton::clicked, this, &CDialogClassifica::accept);
}

int CDialogClassifica::Compute() {
    const int league = g_currentLeague;
    // shownLeague_ starts at -1, so the first call goes on for a real league. g_matchesChanged is
    // read but not cleared here: while it stays set, each call recomputes.
    if (league == shownLeague_ && !g_matchesChanged) return 0;
    shownLeague_ = league;
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[league] +
                            ". Classifica"));
    const bool groups = GroupCount(league) > 1;
    altroGirone_->setVisible(groups);
    altroGirone_->setEnabled(groups);
    // Back to the first group, since the former index may not exist in the new league.
    group_ = 0;
    if (ComputeClassifica(g_leagueConfigs[league], g_matchLists[league],
                          g_cutoffMatchCount[league], ordered_) != 0) {
        Inform("Non sono stati disputati incontri di questo campionato in questa stagione.\n\n"
               "Non e' quindi possibile stilare la classifica");
        return -1;
    }
    Show();
    return 0;
}

void CDialogClassifica::Show() {
    const int league = shownLeague_;
    const auto& teams = g_leagueConfigs[league].GetCurrentTeams();
    std::array<QStringList, kColumns> lines;
    for (const RecordClassifica& r : ordered_) {
        // ordered_ covers the whole league; filtering while walking it keeps the relative order of
        // the teams inside the group.
        if (!TeamInGroup(league, group_, r.team)) continue;
        // An index outside the team list gives an empty name instead of a read past the end, and
        // still adds a line, so the columns stay level.
        const std::string name = r.team >= 0 && r.team < static_cast<int>(teams.size())
                                     ? teams[static_cast<std::size_t>(r.team)]
                                     : std::string();
        // Ten numbers for columns 1 to 10, in header order: column 4 (home draws) reads values[3],
        // column 10 (points) reads values[9].
        const int values[kColumns - 1] = {r.Played(),     r.PlayedHome(), r.winsHome,
                                          r.drawsHome,    r.lossesHome,   r.PlayedAway(),
                                          r.winsAway,     r.drawsAway,    r.lossesAway,
                                          r.Points()};
        lines[0] << FromLatin1(name);
        for (int c = 1; c < kColumns; ++c) lines[static_cast<std::size_t>(c)] << QString::number(values[c - 1]);
    }
    for (int c = 0; c < kColumns; ++c) {
        columns_[static_cast<std::size_t>(c)]->clear();
        columns_[static_cast<std::size_t>(c)]->setText(lines[static_cast<std::size_t>(c)].join(QLatin1Char('\n')));
    }
}

void CDialogClassifica::OnAltroGirone() {
    // Wraps after the last group: with two groups the index goes 0, 1, 0. Nothing is recomputed.
    ++group_;
    if (group_ >= GroupCount(shownLeague_)) group_ = 0;
    Show();
}

QString CDialogClassifica::ColumnText(int column) const {
    if (column < 0 || column >= kColumns) return {};
    return columns_[static_cast<std::size_t>(column)]->text();
}
