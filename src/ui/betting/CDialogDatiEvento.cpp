/*
 * Copies the leg it is given and fills the window from that copy before the constructor returns,
 * so the texts can be read without showing it. After the widgets are built and laid out, the
 * season is read once into table_ and reference_, and the table is drawn from those two, so
 * reading must come first. The estimate needs neither: it looks up both teams by name and runs the
 * league's model. A league that is not valid stops the work after the title, names and date.
 */
#include "ui/betting/CDialogDatiEvento.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "ui/common/DialogCommon.h"
#include "platform/Format.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Headings and object names run in parallel, one per column, and FillLeagueTable lists its values
// in the same order. A column added or moved has to change in all three places.
constexpr const char* kHeaders[CDialogDatiEvento::kColumns] = {
    "Squadre", "Giocate", "Casa:", "V", "P", "S", "Fuori:", "V", "P", "S", "Punti"};
constexpr const char* kNames[CDialogDatiEvento::kColumns] = {
    "colSquadre", "colGiocate", "colCasa", "colVinteCasa", "colPareggiCasa", "colPerseCasa",
    "colFuori", "colVinteFuori", "colPareggiFuori", "colPerseFuori", "colPunti"};

// Group of a team in the leagues played in groups (0 elsewhere).
int GroupOf(int league, int team) {
    // The first group that holds the team wins.
    for (int g = 0; g < GroupCount(league); ++g)
        if (TeamInGroup(league, g, team)) return g;
    // Also the answer for a team found in no group, so the caller gets a usable group number
    // either way.
    return 0;
}

// Exact comparison, so case and spaces count. The result is the team's index in the league, or -1
// when the name is absent.
int PositionOf(const std::vector<std::string>& teams, const std::string& name) {
    for (std::size_t i = 0; i < teams.size(); ++i)
        if (teams[i] == name) return static_cast<int>(i);
    return -1;
}

// Starts from the label's own font, so only the weight changes and family and size stay.
void SetBold(QLabel* l) {
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
}

// Expects a value already scaled to 100: 33.34 gives "33.3%", while 0.3334 would give "0.3%".
QString Percent(float p) {
    return FromLatin1(platform::Format("%.1f%%", static_cast<double>(p)));
}

}  // namespace

// The order matters: the layout places widgets that must exist, and OnInitDialog writes into them
// and may show the message that InitialState has hidden.
CDialogDatiEvento::CDialogDatiEvento(const PronosticoScommessa& leg, int captionMode, QWidget* parent)
    : QDialog(parent), captionMode_(captionMode), leg_(leg) {
    setObjectName(QStringLiteral("CDialogDatiEvento"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
    OnInitDialog();
}

// The cells of the table and of the estimate are made here and go into their group box with the
// layout, after the caption above each.
void CDialogDatiEvento::CreateControls() {
    tableBox_ = new QGroupBox(this);
    for (int c = 0; c < kColumns; ++c) {
        auto* column = new QLabel(this);
        column->setObjectName(QLatin1String(kNames[c]));
        // Each column is a single label with one line per team. Top alignment keeps the lines of
        // neighbouring columns level with each other.
        column->setAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        columns_[static_cast<std::size_t>(c)] = column;
    }
    CreateTeamControls();
    CreateEstimateControls();
    date_ = new QLabel(this);
    date_->setObjectName(QStringLiteral("labelData"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("labelMessaggio"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("buttonOK"));
    ok_->setDefault(true);
}

// The two teams' names and lists of matches.
void CDialogDatiEvento::CreateTeamControls() {
    homeName_ = new QLabel(this);
    homeName_->setObjectName(QStringLiteral("labelCasa"));
    awayName_ = new QLabel(this);
    awayName_->setObjectName(QStringLiteral("labelTrasferta"));
    for (QLabel* l : {homeName_, awayName_}) SetBold(l);
    homeList_ = new QListWidget(this);
    homeList_->setObjectName(QStringLiteral("listCasa"));
    awayList_ = new QListWidget(this);
    awayList_->setObjectName(QStringLiteral("listTrasferta"));
}

// The group of the estimate and its three percentages.
void CDialogDatiEvento::CreateEstimateControls() {
    probBox_ = new QGroupBox(this);
    const char* probNames[3] = {"labelProb1", "labelProbX", "labelProb2"};
    for (int s = 0; s < 3; ++s) {
        auto* p = new QLabel(this);
        p->setObjectName(QLatin1String(probNames[s]));
        p->setAlignment(Qt::AlignCenter);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        // Keeps the three boxes from collapsing while they are empty, as they stay when no
        // estimate can be made.
        p->setMinimumWidth(70);
        probabilities_[static_cast<std::size_t>(s)] = p;
    }
}

void CDialogDatiEvento::LayOut() {
    LayOutTable();
    LayOutEstimate();
    auto* right = new QVBoxLayout;
    right->addWidget(homeName_);
    right->addWidget(homeList_, 1);
    right->addWidget(awayName_);
    right->addWidget(awayList_, 1);
    right->addWidget(probBox_);
    right->addWidget(message_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(date_, 1);
    bottom->addWidget(ok_);
    right->addLayout(bottom);
    // Built on the dialog, so it becomes the window's layout and takes over the nested ones. The
    // table gets three parts of the width and the right side two.
    auto* all = new QHBoxLayout(this);
    all->addWidget(tableBox_, 3);
    all->addLayout(right, 2);
    resize(900, 560);
}

// The league table: a bold heading over each column.
void CDialogDatiEvento::LayOutTable() {
    auto* tableGrid = new QGridLayout(tableBox_);
    tableGrid->setHorizontalSpacing(12);
    for (int c = 0; c < kColumns; ++c) {
        auto* header = new QLabel(QString::fromUtf8(kHeaders[c]), tableBox_);
        SetBold(header);
        header->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        tableGrid->addWidget(header, 0, c);
        tableGrid->addWidget(columns_[static_cast<std::size_t>(c)], 1, c);
    }
    // Row 2 holds nothing and absorbs the spare height, so headings and text stay together at the
    // top. Spare width goes to the team names.
    tableGrid->setRowStretch(2, 1);
    tableGrid->setColumnStretch(0, 1);
}

// The estimate: a sign over each percentage.
void CDialogDatiEvento::LayOutEstimate() {
    auto* probGrid = new QGridLayout(probBox_);
    const char* signs[3] = {"1", "X", "2"};
    for (int s = 0; s < 3; ++s) {
        auto* head = new QLabel(QLatin1String(signs[s]), probBox_);
        head->setAlignment(Qt::AlignCenter);
        probGrid->addWidget(head, 0, s);
        probGrid->addWidget(probabilities_[static_cast<std::size_t>(s)], 1, s);
    }
}

// The message takes up no room until ShowEstimate has a reason to give.
void CDialogDatiEvento::InitialState() { message_->setVisible(false); }

void CDialogDatiEvento::Connect() { connect(ok_, &QPushButton::clicked, this, &QDialog::accept); }

void CDialogDatiEvento::OnInitDialog() {
    const int league = leg_.league;
    // Checked before the league indexes any global array. The names and date come from the leg
    // itself and are shown either way.
    const bool valid = IsValidLeague(league);
    const std::string name = valid ? g_leagueNames[static_cast<std::size_t>(league)] : std::string();
    setWindowTitle(FromLatin1((captionMode_ == kPoolsCaption ? "Tabulo 8 - " : "Quotix 5 - ") + name +
                            ". Informazioni sull'evento selezionato"));
    homeList_->clear();
    awayList_->clear();
    homeName_->setText(FromLatin1(leg_.home));
    awayName_->setText(FromLatin1(leg_.away));
    date_->setText(FromLatin1(leg_.dateText));
    if (!valid) return;
    // FillLeagueTable depends on the rows and the reference team that this call leaves behind.
    ReadSeason();
    FillLeagueTable();
    ShowEstimate();
}

void CDialogDatiEvento::ReadSeason() {
    const int league = leg_.league;
    const Config& config = g_leagueConfigs[static_cast<std::size_t>(league)];
    const ListaIncontri& list = g_matchLists[static_cast<std::size_t>(league)];
    const auto& teams = config.GetCurrentTeams();
    const int teamCount = static_cast<int>(teams.size());
    const std::int32_t cutoff = g_cutoffMatchCount[static_cast<std::size_t>(league)];
    // Seasons count from 0, so this is the last one configured. It is compared with the separator
    // count below.
    const int season = config.GetSeasonCount() - 1;
    int played = 0;
    table_ = OrderStandings(CountSeason(list, season, teamCount, cutoff, played));

    // The two teams' matches of the same season and the same stretch of the list.
    const auto records = list.Records();
    std::size_t end = records.size();
    // The cutoff is used as the index of the last record to read: 99 in a list of 300 gives end =
    // 100, records 0 to 99. A negative cutoff reads the whole list.
    if (cutoff >= 0 && static_cast<std::size_t>(cutoff) + 1 < end) end = static_cast<std::size_t>(cutoff) + 1;
    // Each separator opens a season. Starting from -1 makes the first separator open season 0.
    int separator = -1;
    for (std::size_t i = 0; i < end; ++i) {
        const Incontro& m = records[i];
        if (m.IsSeparator()) {
            ++separator;
            continue;
        }
        if (separator != season) continue;
        // Skips records whose team numbers fall outside the current list, which would otherwise
        // index past teams.
        if (m.home < 0 || m.away < 0 || m.home >= teamCount || m.away >= teamCount) continue;
        const std::string& h = teams[static_cast<std::size_t>(m.home)];
        const std::string& a = teams[static_cast<std::size_t>(m.away)];
        const QString line = FromLatin1(h) + QLatin1Char('\t') + FromLatin1(a) + QLatin1Char('\t') +
                             QLatin1Char(m.sign);
        // Two separate tests, not an else: a match between the leg's two teams belongs in both
        // lists. The reference is the home side of the match, even when that is a third team, and
        // a later match overwrites an earlier one.
        if (h == leg_.home || a == leg_.home) {
            homeList_->addItem(line);
            reference_ = m.home;
        }
        if (h == leg_.away || a == leg_.away) {
            awayList_->addItem(line);
            reference_ = m.home;
        }
    }
    homeList_->setCurrentRow(-1);
    awayList_->setCurrentRow(-1);
    // Neither team played yet: the home team's group.
    if (reference_ < 0) reference_ = PositionOf(teams, leg_.home);
}

void CDialogDatiEvento::ShowEstimate() {
    const int league = leg_.league;
    const auto& teams = g_leagueConfigs[static_cast<std::size_t>(league)].GetCurrentTeams();
    const int home = PositionOf(teams, leg_.home);
    const int away = PositionOf(teams, leg_.away);
    // Cleared first, so both early returns leave the percentages empty beside the message.
    for (QLabel* l : probabilities_) l->clear();
    if (home < 0 || away < 0) {
        message_->setText(QStringLiteral("Le squadre non sono nell'elenco del campionato."));
        message_->setVisible(true);
        return;
    }
    CModelloStime& model = LeagueModel(league);
    // The model is brought up to date in this order before any estimate: prepare, scan the
    // matches, fit. A non-zero result means failure, and a failed fit keeps EstimateMatch from
    // being called at all.
    model.Prepare();
    model.ScanMatches();
    float p[3] = {0, 0, 0};
    if (model.FitPlanes() != 0 ||
        model.EstimateMatch(static_cast<std::int16_t>(home), static_cast<std::int16_t>(away), p[0], p[1], p[2]) != 0) {
        message_->setText(QStringLiteral("Impossibile calcolare le stime."));
        message_->setVisible(true);
        return;
    }
    for (float& v : p) v *= 100.0f;
    // A percentage of 0 or less becomes 1 and half of (its magnitude + 1) is taken from each
    // of the other two.
    for (int s = 0; s < 3; ++s) {
        // The total is kept. With 60, 45 and -5, d is (5 + 1) / 2 = 3, which gives 57, 42 and 1:
        // still 100.
        if (p[s] > 0.0f) continue;
        const float d = (std::fabs(p[s]) + 1.0f) / 2.0f;
        p[s] = 1.0f;
        for (int o = 0; o < 3; ++o)
            if (o != s) p[o] -= d;
    }
    for (int s = 0; s < 3; ++s) probabilities_[static_cast<std::size_t>(s)]->setText(Percent(p[s]));
}

void CDialogDatiEvento::FillLeagueTable() {
    const int league = leg_.league;
    const auto& teams = g_leagueConfigs[static_cast<std::size_t>(league)].GetCurrentTeams();
    // With no reference team, team 0 decides the group shown.
    const int group = GroupOf(league, reference_ < 0 ? 0 : reference_);
    // Collected by column because each column is one label. Line n of every list must belong to
    // the same team.
    std::array<QStringList, kColumns> lines;
    for (const RecordClassifica& r : table_) {
        if (!TeamInGroup(league, group, r.team)) continue;
        // A team number outside the list gives an empty name, but the row is still added so that
        // the columns keep equal length.
        const std::string name = r.team >= 0 && r.team < static_cast<int>(teams.size())
                                     ? teams[static_cast<std::size_t>(r.team)]
                                     : std::string();
        // Columns 1 to 10 in heading order. The name is column 0, hence the c - 1 when reading.
        const int values[kColumns - 1] = {r.Played(),   r.PlayedHome(), r.winsHome, r.drawsHome,
                                          r.lossesHome, r.PlayedAway(), r.winsAway, r.drawsAway,
                                          r.lossesAway, r.Points()};
        lines[0] << FromLatin1(name);
        for (int c = 1; c < kColumns; ++c) lines[static_cast<std::size_t>(c)] << QString::number(values[c - 1]);
    }
    for (int c = 0; c < kColumns; ++c) {
        columns_[static_cast<std::size_t>(c)]->clear();
        columns_[static_cast<std::size_t>(c)]->setText(lines[static_cast<std::size_t>(c)].join(QLatin1Char('\n')));
    }
}

// A column out of range gives an empty string instead of reading past the array.
QString CDialogDatiEvento::ColumnText(int column) const {
    if (column < 0 || column >= kColumns) return {};
    return columns_[static_cast<std::size_t>(column)]->text();
}

// Sign 0 is "1", 1 is "X" and 2 is "2".
QString CDialogDatiEvento::ProbabilityText(int sign) const {
    if (sign < 0 || sign > 2) return {};
    return probabilities_[static_cast<std::size_t>(sign)]->text();
}
