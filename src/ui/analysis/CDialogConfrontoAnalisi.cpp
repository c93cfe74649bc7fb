/*
 * Shows the parameters of two analyses next to each other and prints the same comparison. While
 * the window is laid out, a label is made for each value and recorded under a numeric id; the Show
 * methods later write their texts through those ids. The caller sets `caption`, `first` and
 * `second` and then calls exec, which fills the labels before the window opens. The printout is
 * formatted from `first` and `second` again, not read from the labels, so a change of format has
 * to be made in both places.
 */
#include "ui/analysis/CDialogConfrontoAnalisi.h"

#include "analysis/AnalysisPrintouts.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "ui/common/DialogCommon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using P = CPunteggiAvanzati;

// A threshold as the printout writes it: truncated to an integer (damaged values: 0).
int Truncated(float v) {
    // The finite test comes first because converting NaN or infinity to int is undefined, and the
    // clamp keeps large values within int. The cast cuts towards zero: 7.9 gives 7 and -7.9 gives
    // -7, whereas the window rounds the same thresholds with "%+.0f" and shows +8 and -8.
    return std::isfinite(v) ? static_cast<int>(std::clamp(static_cast<double>(v), -1.0e6, 1.0e6)) : 0;
}

// Score controls per analysis: win, draw, loss (rows) v strong, medium, weak (columns), home
// then away.
constexpr int kFirstScores = 1583;
// Both bases start a run of 18 ids (2 sides x 3 results x 3 strengths): 1583 to 1600 and 1611 to
// 1628. The ids next to these runs, 1601 and 1629, belong to thresholds, so a run cannot grow
// without renumbering.
constexpr int kSecondScores = 1611;

}  // namespace

// The order matters: LayOut places the buttons that CreateControls makes, and Connect needs them
// too. The labels are still empty afterwards, because the analyses are set by the caller later;
// the title given here lasts until InitDialog puts `caption` in its place.
CDialogConfrontoAnalisi::CDialogConfrontoAnalisi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogConfrontoAnalisi"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Confronto tra Analisi"));
    CreateControls();
    LayOut();
    Connect();
}

void CDialogConfrontoAnalisi::CreateControls() {
    // The values are labels made by the groups that show them (Value).
    ok_ = OkButton(this);
    stampa_ = Button("&Stampa", "buttonStampa", this);
}

// Besides arranging the window, this creates the value labels through Value, ValuePair and the
// group methods. When it returns, `values_` holds the ids that the Show methods write, so an id
// added there needs its label here.
void CDialogConfrontoAnalisi::LayOut() {
    auto* weights = new QHBoxLayout;
    weights->addWidget(new QLabel(QStringLiteral("PESI DELLE GIORNATE : "), this));
    weights->addWidget(Value(1266), 1);
    // In a row, the two ids after a caption are the first and the second analysis. The numbers
    // follow no common step (1792/1793 at home, but 1796/1798 away), so they must agree with the
    // table in ShowLimits one by one.
    QGroupBox* adjust = PairsGroup("MODIFICA AI PUNTEGGI TOTALI IN BASE ALLA POSIZIONE DI CLASSIFICA:",
                                   {{"In Casa:", "Alta:", 1792, 1793, "Bassa:", 1794, 1795},
                                    {"In Trasferta:", "Alta:", 1796, 1798, "Bassa:", 1797, 1799}});
    QGroupBox* strength = PairsGroup("VALUTAZIONE DELLA FORZA DI UN'AVVERSARIA TRAMITE I SUOI PUNTEGGI TOTALI:",
                                     {{"In Casa:", "Forte >", 1602, 1630, "Debole <", 1601, 1629},
                                      {"In Trasferta:", "Forte >", 1606, 1632, "Debole <", 1605, 1631}});
    QGroupBox* limits = PairsGroup("LIMITI PUNTEGGI TOTALI TENUTI IN CONSIDERAZIONE NELLE STIME:",
                                   {{"In Casa:", "Min:", 1603, 1633, "Max:", 1604, 1634},
                                    {"In Trasferta:", "Min:", 1607, 1635, "Max:", 1608, 1636}});
    QGroupBox* seasons = SeasonsGroup();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PictureLabel("progress", this));
    buttons->addStretch(1);
    buttons->addWidget(stampa_);
    buttons->addWidget(ok_);

    auto* scores = new QHBoxLayout;
    scores->addWidget(ScoreGroup("PUNTEGGI PER PARTITE IN CASA:", 0));
    scores->addWidget(ScoreGroup("PUNTEGGI PER PARTITE IN TRASFERTA:", 1));
    auto* middle = new QGridLayout;
    middle->addWidget(adjust, 0, 0);
    middle->addWidget(strength, 0, 1);
    middle->addWidget(limits, 1, 0);
    middle->addWidget(seasons, 1, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(weights);
    all->addLayout(scores);
    all->addLayout(middle);
    all->addLayout(buttons);
}

// The value of the first analysis, " / ", the value of the second.
QWidget* CDialogConfrontoAnalisi::ValuePair(QWidget* parent, int first, int second) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    // Value creates the label as a child of the dialog; adding it to this layout moves it under
    // `w`, which then owns it. The map entry keeps pointing to the same label.
    h->addWidget(Value(first));
    h->addWidget(new QLabel(QStringLiteral("/"), w));
    h->addWidget(Value(second));
    h->addStretch(1);
    return w;
}

// The nine scores of one side (0 home, 1 away): result (rows) against the opponent's strength
// (columns).
QGroupBox* CDialogConfrontoAnalisi::ScoreGroup(const char* title, int side) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = new QGridLayout(box);
    const char* cols[3] = {"Forte:", "Media:", "Debole:"};
    const char* rows[3] = {"Vittoria contro squadra:", "Pareggio contro squadra:", "Sconfitta contro squadra:"};
    for (int c = 0; c < 3; ++c) g->addWidget(new QLabel(QString::fromUtf8(cols[c]), box), 0, c + 1);
    for (int r = 0; r < 3; ++r) {
        g->addWidget(new QLabel(QString::fromUtf8(rows[r]), box), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // ShowScores computes the same index, so both must change together. Away, draw, weak
            // is 1 * 9 + 1 * 3 + 2 = 14, which gives ids 1597 and 1625.
            const int k = side * 9 + r * 3 + c;
            g->addWidget(ValuePair(box, kFirstScores + k, kSecondScores + k), r + 1, c + 1);
        }
    }
    return box;
}

// Lays out one grid row per entry: the side in column 0, then a caption and a value pair in
// columns 1 and 2, and again in 3 and 4. The captions are read as UTF-8.
QGroupBox* CDialogConfrontoAnalisi::PairsGroup(const char* title, std::initializer_list<PairsRow> rows) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = new QGridLayout(box);
    int r = 0;
    for (const PairsRow& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(row.side), box), r, 0);
        g->addWidget(new QLabel(QString::fromUtf8(row.first), box), r, 1);
        g->addWidget(ValuePair(box, row.first1, row.first2), r, 2);
        g->addWidget(new QLabel(QString::fromUtf8(row.second), box), r, 3);
        g->addWidget(ValuePair(box, row.second1, row.second2), r, 4);
        ++r;
    }
    // Column 5 holds no widget; it takes the spare width so that the pairs stay together on the
    // left.
    g->setColumnStretch(5, 1);
    return box;
}

// The seasons included and the importance of the past ones.
QGroupBox* CDialogConfrontoAnalisi::SeasonsGroup() {
    auto* seasons = new QGroupBox(QStringLiteral("CAMPIONATI:"), this);
    auto* sg = new QGridLayout(seasons);
    sg->addWidget(new QLabel(QStringLiteral("Inclusi:"), seasons), 0, 0);
    // As in the other groups, the first id belongs to the first analysis and the second to the
    // other; ShowSeasons writes these six.
    sg->addWidget(ValuePair(seasons, 1639, 1640), 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Importanza:  Min:"), seasons), 1, 0);
    sg->addWidget(ValuePair(seasons, 1609, 1637), 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Max:"), seasons), 1, 2);
    sg->addWidget(ValuePair(seasons, 1610, 1638), 1, 3);
    sg->setColumnStretch(4, 1);
    return seasons;
}

void CDialogConfrontoAnalisi::Connect() {
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Printing leaves the window open, while OK closes it through accept.
    connect(stampa_, &QPushButton::clicked, this, &CDialogConfrontoAnalisi::OnStampa);
}

// Ask for an id once only: a second call would make another label and replace the map entry, and
// the first label would no longer receive its text. The object name, such as "label1603", lets the
// control be found by its id.
QLabel* CDialogConfrontoAnalisi::Value(int id) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("label%1").arg(id));
    values_[id] = l;
    return l;
}

// Uses find rather than the index operator, so asking for an unknown id returns an empty string
// and adds no null entry to the map.
QString CDialogConfrontoAnalisi::Text(int id) const {
    const auto it = values_.find(id);
    return it == values_.end() ? QString() : it->second->text();
}

// Reads `caption`, `first` and `second`, so they must be set by now. It only replaces texts, so it
// can run again after the analyses change.
void CDialogConfrontoAnalisi::InitDialog() {
    setWindowTitle(FromLatin1(caption));
    ShowWeights();
    ShowScores();
    ShowSeasons();
    ShowLimits();
}

// The id must have been recorded by Value during LayOut: for an unknown one the index operator
// would insert a null pointer, and setText would be called on it.
void CDialogConfrontoAnalisi::SetValue(int id, const std::string& text) { values_[id]->setText(FromLatin1(text)); }

// Puts the five weights of both analyses into a single label. The first two are written as they
// are; from the third on, a weight below 50 appears as "-". Weights 100, 90, 70, 0, 0 against 100,
// 80, 60, 50, 0 give "100% / 100%  ;  90% / 80%  ;  70% / 60%  ;  - / 50%  ;  - / -".
void CDialogConfrontoAnalisi::ShowWeights() {
    std::string w = std::to_string(first.weights[0]) + "% / " + std::to_string(second.weights[0]) + "%  ;  " +
                    std::to_string(first.weights[1]) + "% / " + std::to_string(second.weights[1]) + "%  ;  ";
    for (int k = 2; k < 5; ++k) {
        const int a = first.weights[static_cast<std::size_t>(k)], b = second.weights[static_cast<std::size_t>(k)];
        w += a < 50 ? "- / " : std::to_string(a) + "% / ";
        // The last weight closes the line, so no separator follows it.
        const bool last = k == 4;
        w += b < 50 ? (last ? "-" : "-  ;  ") : std::to_string(b) + (last ? "%" : "%  ;  ");
    }
    SetValue(1266, w);
}

void CDialogConfrontoAnalisi::ShowScores() {
    // The order of these two arrays must match the row and column captions in ScoreGroup, since
    // the position in them decides which label receives the score.
    const P::Result results[3] = {P::kWin, P::kDraw, P::kLoss};
    const P::Strength strengths[3] = {P::kStrong, P::kMedium, P::kWeak};
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const int k = side * 9 + r * 3 + c;
                const auto sd = side == 0 ? P::kHome : P::kAway;
                // The sign is printed for positive scores too: 1.5 appears as "+1.50".
                SetValue(kFirstScores + k, platform::Format("%+.2f", first.advanced.Score(sd, results[r], strengths[c])));
                SetValue(kSecondScores + k, platform::Format("%+.2f", second.advanced.Score(sd, results[r], strengths[c])));
            }
        }
    }
}

void CDialogConfrontoAnalisi::ShowSeasons() {
    SetValue(1639, std::to_string(first.advanced.seasonsIncluded));
    SetValue(1640, std::to_string(second.advanced.seasonsIncluded));
    // The weights are stored as fractions: 0.5 becomes "50%".
    SetValue(1609, platform::Format("%.0f%%", first.advanced.minSeasonWeight * 100.0));
    SetValue(1610, platform::Format("%.0f%%", first.advanced.maxSeasonWeight * 100.0));
    SetValue(1637, platform::Format("%.0f%%", second.advanced.minSeasonWeight * 100.0));
    SetValue(1638, platform::Format("%.0f%%", second.advanced.maxSeasonWeight * 100.0));
}

// Limits, thresholds and adjustments; the away ones only of an analysis that keeps home and
// away separate.
void CDialogConfrontoAnalisi::ShowLimits() {
    struct Ids { int homeMin, homeMax, awayMin, awayMax, awayStrong, awayWeak, homeTop, homeBottom, awayTop, awayBottom, homeStrong, homeWeak; };
    // The values are matched to the fields of Ids by position, first analysis in the upper row and
    // second in the lower. The strong id stands before the weak one for both sides, although its
    // number is the higher of the two.
    const Ids ids[2] = {{1603, 1604, 1607, 1608, 1606, 1605, 1792, 1794, 1796, 1797, 1602, 1601},
                        {1633, 1634, 1635, 1636, 1632, 1631, 1793, 1795, 1798, 1799, 1630, 1629}};
    for (int i = 0; i < 2; ++i) {
        const analysis::AnalysisParameters& p = i == 0 ? first : second;
        const Ids& d = ids[i];
        SetValue(d.homeMin, platform::Format("%+d", p.homeTotalMin));
        SetValue(d.homeMax, platform::Format("%+d", p.homeTotalMax));
        // Tested for each analysis on its own, so a pair can read "+5 / -" when only the first one
        // separates home and away.
        const bool separate = p.advanced.separateHomeAway;
        SetValue(d.awayMin, separate ? platform::Format("%+d", p.awayTotalMin) : "-");
        SetValue(d.awayMax, separate ? platform::Format("%+d", p.awayTotalMax) : "-");
        SetValue(d.awayStrong, separate ? platform::Format("%+.0f", p.advanced.awayStrongThreshold) : "-");
        SetValue(d.awayWeak, separate ? platform::Format("%+.0f", p.advanced.awayWeakThreshold) : "-");
        SetValue(d.homeTop, platform::Format("%+.2f", p.advanced.homeTopAdjustment));
        SetValue(d.homeBottom, platform::Format("%+.2f", p.advanced.homeBottomAdjustment));
        SetValue(d.awayTop, separate ? platform::Format("%+.2f", p.advanced.awayTopAdjustment) : "-");
        SetValue(d.awayBottom, separate ? platform::Format("%+.2f", p.advanced.awayBottomAdjustment) : "-");
        SetValue(d.homeStrong, platform::Format("%+.0f", p.advanced.homeStrongThreshold));
        SetValue(d.homeWeak, platform::Format("%+.0f", p.advanced.homeWeakThreshold));
    }
}

// Filling the labels here means a caller only has to set the public fields before opening the
// window.
int CDialogConfrontoAnalisi::exec() {
    InitDialog();
    return QDialog::exec();
}

// Builds the page as pairs of a vertical position and a text, apart from the printing itself, so
// the lines can be obtained without a printer. Positions grow by 60 from one line to the next,
// with larger steps between sections.
std::vector<std::pair<int, std::string>> CDialogConfrontoAnalisi::PrintedLines() const {
    std::vector<std::pair<int, std::string>> lines;
    lines.emplace_back(0, caption + " ");
    lines.emplace_back(60, PrintDate());
    auto two = [](const char* prefix, float a, float b) {
        return platform::Format("%s%+.2f / %+.2f", prefix, static_cast<double>(a), static_cast<double>(b));
    };
    // `y` is the position of the block's first line. The captions of the second and third lines
    // are padded with blanks to stand under the strength word of the first, so the padding must
    // change with the wording.
    struct Block { int y; P::Side side; P::Result result; const char* lines[3]; };
    const Block blocks[] = {
        {180, P::kHome, P::kWin, {"Vittoria in Casa contro squadra forte  : ", "                                media  : ", "                                debole : "}},
        {420, P::kHome, P::kDraw, {"Pareggio in Casa contro squadra forte  : ", "                                media  : ", "                                debole : "}},
        {660, P::kHome, P::kLoss, {"Sconfitta in Casa contro squadra forte : ", "                                 media : ", "                                 debole: "}},
        {960, P::kAway, P::kWin, {"Vittoria in Trasferta contro squadra forte  : ", "                                     media  : ", "                                     debole : "}},
        {1200, P::kAway, P::kDraw, {"Pareggio in Trasferta contro squadra forte  : ", "                                     media  : ", "                                     debole : "}},
        {1440, P::kAway, P::kLoss, {"Sconfitta in Trasferta contro squadra forte : ", "                                      media : ", "                                      debole: "}},
    };
    const P::Strength strengths[3] = {P::kStrong, P::kMedium, P::kWeak};
    for (const Block& b : blocks) {
        for (int k = 0; k < 3; ++k) {
            // The three strengths go on consecutive lines: the away draw against a weak side is at
            // 1200 + 60 * 2 = 1320.
            lines.emplace_back(b.y + 60 * k, two(b.lines[k], first.advanced.Score(b.side, b.result, strengths[k]),
                                                 second.advanced.Score(b.side, b.result, strengths[k])));
        }
    }
    // As in the window, an analysis that does not separate home and away gets "-" for its away
    // values, independently of the other one.
    const bool s1 = first.advanced.separateHomeAway, s2 = second.advanced.separateHomeAway;
    auto adj = [](bool separate, float v) { return separate ? platform::Format("%+.2f", v) : std::string("-"); };
    auto whole = [](bool separate, int v) { return separate ? platform::Format("%+d", v) : std::string("-"); };
    // Home values exist for both analyses, so they are formatted directly; the away lines are put
    // together piece by piece because either half may be a dash.
    lines.emplace_back(1740, platform::Format("In Casa     : Alta Classifica: %+.2f / %+.2f     Bassa Classifica: %+.2f / %+.2f",
                  static_cast<double>(first.advanced.homeTopAdjustment), static_cast<double>(second.advanced.homeTopAdjustment),
                  static_cast<double>(first.advanced.homeBottomAdjustment), static_cast<double>(second.advanced.homeBottomAdjustment)));
    lines.emplace_back(1800, "In Trasferta : Alta Classifica: " + adj(s1, first.advanced.awayTopAdjustment) + " / " +
                                 adj(s2, second.advanced.awayTopAdjustment) + "     Bassa Classifica: " +
                                 adj(s1, first.advanced.awayBottomAdjustment) + " / " + adj(s2, second.advanced.awayBottomAdjustment));
    // "%+d" needs an int, so the float thresholds pass through Truncated first.
    lines.emplace_back(1920, platform::Format("In Casa     : Squadra Debole < %+d / %+d     Forte > %+d / %+d",
                  Truncated(first.advanced.homeWeakThreshold), Truncated(second.advanced.homeWeakThreshold),
                  Truncated(first.advanced.homeStrongThreshold), Truncated(second.advanced.homeStrongThreshold)));
    lines.emplace_back(1980, "In Trasferta: Squadra Debole < " + whole(s1, Truncated(first.advanced.awayWeakThreshold)) + " / " +
                                 whole(s2, Truncated(second.advanced.awayWeakThreshold)) + "     Forte > " +
                                 whole(s1, Truncated(first.advanced.awayStrongThreshold)) + " / " +
                                 whole(s2, Truncated(second.advanced.awayStrongThreshold)));
    lines.emplace_back(2100, platform::Format("Limiti punteggi tot. in Casa: Min: %+d / %+d    Max: %+d / %+d", first.homeTotalMin,
                  second.homeTotalMin, first.homeTotalMax, second.homeTotalMax));
    lines.emplace_back(2160, "Limiti punteggi tot. in Trasferta: Min: " + whole(s1, first.awayTotalMin) + " / " +
                                 whole(s2, second.awayTotalMin) + "    Max: " + whole(s1, first.awayTotalMax) + " / " +
                                 whole(s2, second.awayTotalMax));
    // Fractions again, printed as whole percentages: 0.5 and 1.0 give "50%" and "100%".
    lines.emplace_back(2280, platform::Format("Percentuali d'importanza dei campionati: Min: %.0f%% / %.0f%%     Max: %.0f%% / %.0f%%",
                  first.advanced.minSeasonWeight * 100.0, second.advanced.minSeasonWeight * 100.0,
                  first.advanced.maxSeasonWeight * 100.0, second.advanced.maxSeasonWeight * 100.0));
    return lines;
}

// Asks for confirmation and then prints the lines on a single page. Nothing is sent unless the
// answer is OK, and a failing step ends the job without a message from here.
void CDialogConfrontoAnalisi::OnStampa() {
    if (platform::messageBox("Prepara la stampante e poi premi 'OK'", platform::Icon::Information,
                             platform::Buttons::OkCancel) != platform::Answer::Ok) {
        return;
    }
    platform::PrintDevice& dev = platform::printer();
    // A document that did not start needs no abort; from here on, a failing page step has to abort
    // the open document before leaving.
    if (!dev.startDoc(caption)) return;
    if (!dev.startPage()) {
        dev.abort();
        return;
    }
    // Lines start at the left edge, x = 0; the indentation comes from the blanks in the texts.
    for (const auto& [y, text] : PrintedLines()) dev.text(0, y, text);
    if (!dev.endPage()) {
        dev.abort();
        return;
    }
    // Reached only when the page was closed successfully, so a document is either ended or
    // aborted.
    dev.endDoc();
}
