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
constexpr const char* kHeaders[CDialogClassifica::kColumns] = {
    "Squadre", "Giocate", "Casa:", "V", "P", "S", "Fuori:", "V", "P", "S", "Punti"};
constexpr const char* kNames[CDialogClassifica::kColumns] = {
    "colSquadre", "colGiocate", "colCasa", "colVinteCasa", "colPareggiCasa", "colPerseCasa",
    "colFuori", "colVinteFuori", "colPareggiFuori", "colPerseFuori", "colPunti"};
}  // namespace

CDialogClassifica::CDialogClassifica(QWidget* parent) : CDialogNonModale(parent) {
    setObjectName(QStringLiteral("CDialogClassifica"));
    // "&OK", Escape and the close box all close the window (QDialog::done closes it), and the
    // window then deletes itself.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setHorizontalSpacing(14);
    for (int c = 0; c < kColumns; ++c) {
        auto* header = new QLabel(QString::fromUtf8(kHeaders[c]), body);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        header->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grid->addWidget(header, 0, c);
        auto* column = new QLabel(body);
        column->setObjectName(QLatin1String(kNames[c]));
        column->setAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        column->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(column, 2, c);
        columns_[static_cast<std::size_t>(c)] = column;
    }
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, kColumns);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollClassifica"));
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    altroGirone_ = Button("&Altro Girone", "buttonAltroGirone", this);
    altroGirone_->setToolTip(QStringLiteral("Visualizza la Classifica di un altro Girone di questo Campionato"));
    altroGirone_->setVisible(false);
    altroGirone_->setEnabled(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(altroGirone_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(PictureLabel("progress", this));
    auto* all = new QVBoxLayout(this);
    all->addWidget(scroll, 1);
    all->addLayout(buttons);
    resize(620, 560);

    connect(altroGirone_, &QPushButton::clicked, this, &CDialogClassifica::OnAltroGirone);
    connect(ok, &QPushButton::clicked, this, &CDialogClassifica::accept);
}


int CDialogClassifica::Compute() {
    const int league = g_currentLeague;
    if (league == shownLeague_ && !g_matchesChanged) return 0;
    shownLeague_ = league;
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[league] +
                            ". Classifica"));
    const bool groups = GroupCount(league) > 1;
    altroGirone_->setVisible(groups);
    altroGirone_->setEnabled(groups);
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
        if (!TeamInGroup(league, group_, r.team)) continue;
        const std::string name = r.team >= 0 && r.team < static_cast<int>(teams.size())
                                     ? teams[static_cast<std::size_t>(r.team)]
                                     : std::string();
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
    ++group_;
    if (group_ >= GroupCount(shownLeague_)) group_ = 0;
    Show();
}

QString CDialogClassifica::ColumnText(int column) const {
    if (column < 0 || column >= kColumns) return {};
    return columns_[static_cast<std::size_t>(column)]->text();
}
