/*
 * Shows one analysis for each chosen league, with its precision in the other chosen leagues, and
 * copies analyses from league to league. InitDialog computes the whole precision matrix before the
 * window opens; changing the shown league then just reads `matrix_` and `analyses_`. OnCopia and
 * OnElimina edit a table of requests and the list that mirrors it, and accept carries the requests
 * out, so cancelling drops them. An `archiveMode_` of 0 works on the current analyses, another
 * value on the first analysis of each archive. A second, smaller dialog picks a league and opens
 * the side-by-side comparison with it.
 */
#include "ui/analysis/CDialogConfrontoCopiaAnalisi.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "propagation/ChangePropagation.h"
#include "propagation/LeagueEstimates.h"
#include "search/SearchCommon.h"
#include "ui/analysis/AnalysisControls.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/Opening.h"
#include "ui/common/CDialogAvanzamento.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "platform/Format.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The league numbers are stored in the list lines under these roles: lines of the right list carry
// both, lines of the left list the target alone.
constexpr int kSourceRole = Qt::UserRole;
constexpr int kTargetRole = Qt::UserRole + 1;

// The index is not tested here, so the league number must already be in range.
std::string Name(int league) { return g_leagueNames[static_cast<std::size_t>(league)]; }

// Starts with the same "-" that OnSelchangeCampionato writes when there is no analysis to show.
QLabel* Field(const char* name, QWidget* parent) {
    QLabel* l = NamedLabel(name, parent);
    l->setText(QStringLiteral("-"));
    return l;
}

// Stores the league number as item data, because positions and league numbers differ once a league
// is left out: choosing 0, 2 and 5 fills positions 0, 1 and 2. Both dialogs therefore read the
// current data, not the index.
void FillLeagueCombo(QComboBox* combo, const std::array<std::int32_t, kLeagueCount>& chosen) {
    for (int l = 0; l < kLeagueCount; ++l) {
        if (chosen[static_cast<std::size_t>(l)] != 0) combo->addItem(FromLatin1(Name(l)), l);
    }
}

}  // namespace

// Keeps the pointer `chosen`, not a copy, so the array must outlive the dialog; a null pointer
// counts as no league chosen. The matrix is not computed here but in InitDialog, which exec calls.
CDialogConfrontoCopiaAnalisi::CDialogConfrontoCopiaAnalisi(const std::array<std::int32_t, kLeagueCount>* chosen,
                                                           int archiveMode, QWidget* parent)
    : QDialog(parent), chosen_(chosen), archiveMode_(archiveMode), tooltip_(new CFumettoCtrl(this)) {
    setObjectName(QStringLiteral("CDialogConfrontoCopiaAnalisi"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Confronto e Copia analisi tra campionati"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogConfrontoCopiaAnalisi::CreateControls() {
    leagues_ = new QComboBox(this);
    leagues_->setObjectName(QStringLiteral("comboCampionato"));
    // The shown league's analysis.
    heading_ = new QLabel(QStringLiteral("ANALISI N.1 NELL'ARCHIVIO DEL CAMPIONATO DI :"), this);
    heading_->setObjectName(QStringLiteral("labelIntestazione"));
    name_ = Field("labelCampionatoMostrato", this);
    title_ = AnalysisTitleLine("editTitolo", this);
    form_ = Field("labelGiornate", this);
    weights_ = Field("labelPercentuali", this);
    separate_ = Field("labelSeparate", this);
    precision_ = Field("labelPrecisione", this);
    usage_ = Field("labelDatiUsati", this);
    punteggi_ = Button("P&unteggi, Forze, Limiti...", "buttonPunteggi", this);
    note_ = Button("&Note...", "buttonNote", this);
    confronta_ = Button("Con&fronta con...", "buttonConfrontaCon", this);
    // Its precision in the other leagues, and the copies asked for.
    precisions_ = new QListWidget(this);
    precisions_->setObjectName(QStringLiteral("listPrecisione"));
    copia_ = Button("Co&pia >>", "buttonCopia", this);
    added_ = new QListWidget(this);
    added_->setObjectName(QStringLiteral("listAggiunte"));
    elimina_ = Button("<< &Elimina", "buttonElimina", this);
    ok_ = OkButton(this);
    cancella_ = Button("&Cancella", "buttonCancella", this);
}

void CDialogConfrontoCopiaAnalisi::LayOut() {
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Campionato:"), this));
    top->addWidget(leagues_, 1);
    top->addStretch(1);
    top->addWidget(PictureLabel("progress", this));
    QGroupBox* comparison = LayOutComparison();
    QGridLayout* lists = LayOutLists();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancella_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(comparison);
    all->addLayout(lists, 1);
    all->addLayout(buttons);
    resize(900, 600);
}

// "CONFRONTO TRA ANALISI": the shown league's analysis and its buttons.
QGroupBox* CDialogConfrontoCopiaAnalisi::LayOutComparison() {
    auto* box = new QGroupBox(QStringLiteral("CONFRONTO TRA ANALISI"), this);
    auto* g = new QGridLayout(box);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(heading_);
    headingRow->addWidget(name_, 1);
    g->addLayout(headingRow, 0, 0, 1, 2);
    g->addWidget(title_, 1, 0, 1, 2);
    // The figures must be listed in the order of the captions. Five rows starting at 2 return 7,
    // the row that takes the buttons.
    const int row = AddAnalysisFigureRows(g, 2, {form_, weights_, separate_, precision_, usage_}, box);
    auto* boxButtons = new QHBoxLayout;
    boxButtons->addWidget(punteggi_);
    boxButtons->addWidget(note_);
    boxButtons->addWidget(confronta_);
    g->addLayout(boxButtons, row, 0, 1, 2);
    g->setColumnStretch(1, 1);
    return box;
}

// The precisions in the other leagues on the left, the copies asked for on the right, the
// buttons that move a line between them.
QGridLayout* CDialogConfrontoCopiaAnalisi::LayOutLists() {
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("PRECISIONE DELL'ANALISI NEGLI ALTRI CAMPIONATI:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("ANALISI AGGIUNTE:"), this), 0, 2);
    lists->addWidget(precisions_, 1, 0, 2, 1);
    // Both lists span rows 1 and 2, which stretch equally. One button sits at the bottom of the
    // upper row and the other at the top of the lower one, so they meet halfway up the lists.
    lists->addWidget(copia_, 1, 1, Qt::AlignBottom);
    lists->addWidget(elimina_, 2, 1, Qt::AlignTop);
    lists->addWidget(added_, 1, 2, 2, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(2, 2);
    lists->setRowStretch(1, 1);
    lists->setRowStretch(2, 1);
    return lists;
}

// Both buttons act on a selected line, so they stay disabled until FollowSelection finds one.
void CDialogConfrontoCopiaAnalisi::InitialState() {
    // Nothing is selected yet.
    copia_->setEnabled(false);
    elimina_->setEnabled(false);
}

void CDialogConfrontoCopiaAnalisi::Connect() {
    // This signal also fires when code changes the index, which is why InitDialog blocks it while
    // filling the combo box.
    connect(leagues_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { OnSelchangeCampionato(); });
    connect(note_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::OnNote);
    connect(punteggi_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::OnPunteggiForzeLimiti);
    connect(precisions_, &QListWidget::itemSelectionChanged, this, &CDialogConfrontoCopiaAnalisi::OnSelchangePrecisione);
    // A double click does the same as the button; the clicked item is ignored because OnCopia
    // reads the selection.
    connect(precisions_, &QListWidget::itemDoubleClicked, this, [this] { OnCopia(); });
    connect(added_, &QListWidget::itemSelectionChanged, this, &CDialogConfrontoCopiaAnalisi::OnSelchangeAnalisiAggiunte);
    connect(added_, &QListWidget::itemDoubleClicked, this, [this] { OnElimina(); });
    connect(copia_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::OnCopia);
    connect(elimina_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::OnElimina);
    connect(confronta_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::OnConfrontaCon);
    connect(ok_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::accept);
    connect(cancella_, &QPushButton::clicked, this, &CDialogConfrontoCopiaAnalisi::reject);
}

// Hands the comparison dialog a copy of a league's analysis. The result is empty for a number out
// of range, a league not chosen and a league whose archive holds nothing.
std::optional<CAnalisi> CDialogConfrontoCopiaAnalisi::AnalysisOf(int league) const {
    if (!IsValidLeague(league)) return std::nullopt;
    return analyses_[static_cast<std::size_t>(league)];
}

// Gathers a snapshot and an analysis for each chosen league and passes them to the free function
// that fills `matrix_`. Returns that function's result, which InitDialog takes as permission to
// open the window.
bool CDialogConfrontoCopiaAnalisi::ComputePrecisionMatrix() {
    // Remembered for accept, which falls back on it when there is no valid current league by then.
    savedLeague_ = g_currentLeague;
    CrossLeagueInput in;
    // The input holds pointers into this array, so it must stay alive and in place until the
    // computation has returned.
    std::array<std::optional<analysis::LeagueSnapshot>, kLeagueCount> snapshots;
    for (int l = 0; l < kLeagueCount; ++l) {
        const auto i = static_cast<std::size_t>(l);
        // Removes what an earlier run left; a league that is not chosen stays empty.
        analyses_[i].reset();
        if (!chosen_ || (*chosen_)[i] == 0) continue;
        in.chosen[i] = true;
        snapshots[i] = analysis::LeagueSnapshot::FromLeague(l);
        in.snapshots[i] = &*snapshots[i];
        in.capacities[i] = g_maxTeams[i];
        if (archiveMode_ != 0) {
            const CArchivio& archive = g_analysisArchives[i];
            // A league with an empty archive keeps its chosen flag and snapshot but has no
            // analysis of its own, so selecting it shows dashes.
            if (archive.analyses.empty()) continue;
            const CAnalisi& first = archive.analyses.front();
            analyses_[i] = first;
            // An archived analysis brings the figures stored with it. If they are marked as not
            // valid, `p1` carries the failure marker instead and the other figures keep their
            // defaults.
            MatricePrecisioni::Figures f;
            if (first.figuresValid) {
                f.p1 = first.precision1;
                f.pX = first.precisionX;
                f.p2 = first.precision2;
                f.usage = first.dataUsage;
            } else {
                f.p1 = MatricePrecisioni::kFitFailed;
            }
            in.storedFigures[i] = f;
        } else {
            CAnalisi a;
            // A current analysis has no stored figures, so only its parameters are passed on.
            a.SetParameters(LiveAnalysis(l));
            analyses_[i] = a;
        }
        in.analyses[i] = analyses_[i]->Parameters();
    }
    CDialogAvanzamento progress(this);
    progress.setText(0, "CALCOLO PRECISIONE ANALISI IN CORSO...");
    progress.setText(1, " ");
    progress.ShowCancelButton(QStringLiteral("&Interrompi"));
    // The leading "::" is needed, as the member function of the same name would hide the free one.
    // The callback updates the progress text, leaves out the second league when `target` is
    // negative, and returns false once the user has cancelled.
    const bool done = ::ComputePrecisionMatrix(in, matrix_, [&](int source, int target) {
        const std::string text = "Analisi del campionato di: " + Name(source);
        progress.setText(1, target < 0 ? text : text + " per il campionato di: " + Name(target));
        return !progress.cancelled();
    });
    progress.close();
    return done;
}

// Prepares the window in a fixed order: the matrix first, then the empty request table and the
// combo box, and last the display of the first league, which reads all of them.
bool CDialogConfrontoCopiaAnalisi::InitDialog() {
    AddControlToolTip(leagues_, tooltip_, QStringLiteral("Selezionare il campionato per visualizzarne l'analisi scelta"));
    AddControlToolTip(punteggi_, tooltip_, QStringLiteral("Visualizza la finestra con i parametri avanzati dell'analisi visualizzata"));
    AddControlToolTip(title_, tooltip_, QStringLiteral("Visualizza il titolo della descrizione dell'analisi visualizzata"));
    AddControlToolTip(note_, tooltip_, QStringLiteral("Consente di leggere la descrizione dell'analisi visualizzata"));
    // Without a complete matrix there is nothing to show; exec then returns Rejected and the
    // window does not open.
    if (!ComputePrecisionMatrix()) return false;
    // The table and the right list describe the same copies, so they are emptied together.
    requests_ = {};
    added_->clear();
    {
        // Filling the combo box would otherwise trigger OnSelchangeCampionato midway; it is called
        // once below instead.
        const QSignalBlocker block(leagues_);
        leagues_->clear();
        if (chosen_) FillLeagueCombo(leagues_, *chosen_);
        leagues_->setCurrentIndex(leagues_->count() > 0 ? 0 : -1);
    }
    // Title and notes are shown for archived analyses only, so for current ones their controls are
    // disabled and hidden and the heading is reworded.
    if (archiveMode_ == 0) {
        title_->setEnabled(false);
        title_->hide();
        note_->setEnabled(false);
        note_->hide();
        heading_->setText(QStringLiteral("ANALISI CORRENTE DEL CAMPIONATO DI :"));
    }
    OnSelchangeCampionato();
    return true;
}

int CDialogConfrontoCopiaAnalisi::exec() {
    if (!InitDialog()) return QDialog::Rejected;
    return QDialog::exec();
}

// Returns -1 when the combo box has no current item; callers test the result with IsValidLeague
// before using it as an index.
int CDialogConfrontoCopiaAnalisi::GetShownLeague() const {
    const QVariant v = leagues_->currentData();
    return v.isValid() ? v.toInt() : -1;
}

int CDialogConfrontoCopiaAnalisi::GetSelectedTarget() const {
    // The league travels with the line, so no name has to be found back in its text.
    const QList<QListWidgetItem*> items = precisions_->selectedItems();
    return items.isEmpty() ? -1 : items.front()->data(kTargetRole).toInt();
}

// The buttons are disabled by hand because the blockers hold back the selection signals that would
// otherwise do it.
void CDialogConfrontoCopiaAnalisi::ClearSelections() {
    copia_->setEnabled(false);
    elimina_->setEnabled(false);
    const QSignalBlocker b1(precisions_), b2(added_);
    precisions_->clearSelection();
    added_->clearSelection();
}

// Rebuilds the display for the league in the combo box: its analysis on top and a line for each
// other chosen league below. Nothing is computed here, as the figures come from `matrix_`. The
// selections are dropped, but the copies already asked for remain.
void CDialogConfrontoCopiaAnalisi::OnSelchangeCampionato() {
    {
        const QSignalBlocker block(precisions_);
        precisions_->clear();
    }
    ClearSelections();
    const int league = GetShownLeague();
    // With no league, -1 is raised to 0 to keep the conversion from producing a huge index; the
    // range test that follows leaves before the matrix is read.
    const auto l = static_cast<std::size_t>(std::max(league, 0));
    // Covers three cases alike: no league, an analysis without measured figures in its own league,
    // and no analysis at all. With the left list empty, nothing can be copied from such a league.
    if (!IsValidLeague(league) || !matrix_.own[l].Measured() || !analyses_[l]) {
        for (QLabel* f : {form_, weights_, separate_, precision_, usage_, name_}) f->setText(QStringLiteral("-"));
        title_->clear();
        for (QPushButton* b : {note_, punteggi_, confronta_}) b->setEnabled(false);
        return;
    }
    note_->setEnabled(archiveMode_ != 0);
    punteggi_->setEnabled(true);
    confronta_->setEnabled(true);
    name_->setText(FromLatin1(Name(league)));
    const CAnalisi& a = *analyses_[l];
    if (archiveMode_ != 0) {
        title_->setText(FromLatin1(a.title));
        // setText leaves the cursor at the end; moving it to the start shows the beginning of a
        // long title.
        title_->setCursorPosition(0);
    } else {
        title_->clear();
    }
    const int n = a.formWindow;
    form_->setText(QString::number(n));
    weights_->setText(FromLatin1(WeightsText(n, a.weights)));
    separate_->setText(a.advanced.separateHomeAway ? QStringLiteral("SI") : QStringLiteral("NO"));
    const MatricePrecisioni::Figures& own = matrix_.own[l];
    precision_->setText(FromLatin1(PrecisionOnlyText(own.p1, own.pX, own.p2)));
    usage_->setText(FromLatin1(DataUsageText(own.usage, a.advanced.seasonsIncluded)));
    const QSignalBlocker block(precisions_);
    for (int j = 0; j < kLeagueCount; ++j) {
        // Skips the shown league, whose own precision is already displayed above.
        if (j == league || !chosen_ || (*chosen_)[static_cast<std::size_t>(j)] == 0) continue;
        // The first index is the league the analysis comes from, the second the league it is tried
        // in; accept reads the matrix the same way.
        const MatricePrecisioni::Figures& c = matrix_.cross[l][static_cast<std::size_t>(j)];
        std::string line = Name(j) + ": ";
        // A league where the analysis cannot be fitted still gets a line, and the line can be
        // selected. OnCopia refuses it for current analyses only.
        if (!c.Measured()) {
            line += "Impossibile calcolare le stime con tale analisi.";
        } else {
            // Precisions 0.52, 0.40 and 0.58 with a usage of 90 read "50.0% ('1' = 52.0% - 'X' =
            // 40.0% - '2' = 58.0%); Dati usati: 90.0%" after the league name.
            line += PrecisionOnlyText(c.p1, c.pX, c.p2) + "; Dati usati: " + FormatOneDecimal(c.usage) + "%";
        }
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(FromLatin1(line), precisions_);
        item->setData(kTargetRole, j);
    }
}

namespace {

// The button that acts on the selected line of `list` is enabled while a line is selected.
void FollowSelection(QListWidget* list, QPushButton* button) {
    if (list->selectedItems().isEmpty()) {
        list->clearSelection();
        button->setEnabled(false);
    } else {
        button->setEnabled(true);
    }
}

}  // namespace

void CDialogConfrontoCopiaAnalisi::OnSelchangePrecisione() { FollowSelection(precisions_, copia_); }

void CDialogConfrontoCopiaAnalisi::OnSelchangeAnalisiAggiunte() { FollowSelection(added_, elimina_); }

// Records a copy from the shown league to the selected one without performing it. The refusals
// come before any change, so the table and the right list stay in step.
void CDialogConfrontoCopiaAnalisi::OnCopia() {
    const int target = GetSelectedTarget();
    const int source = GetShownLeague();
    if (!IsValidLeague(target) || !IsValidLeague(source)) return;
    const auto s = static_cast<std::size_t>(source), t = static_cast<std::size_t>(target);
    if (requests_[s][t] != 0) {
        Warn("L'analisi selezionata e' gia' inserita nella lista di destra.");
        return;
    }
    // A league has a single current analysis, so it may receive only one: after a copy from 3 to
    // 7, one from 5 to 7 is refused. An archive can take analyses from several leagues, so this
    // limit does not apply there.
    if (archiveMode_ == 0) {
        for (int i = 0; i < kLeagueCount; ++i) {
            if (requests_[static_cast<std::size_t>(i)][t] != 0) {
                Warn("Nella lista di destra è già stata inserita una nuova analisi corrente per il campionato di " +
                     Name(target) + ".");
                return;
            }
        }
        // A current analysis the target's model cannot fit would leave the league without
        // estimates.
        if (!matrix_.cross[s][t].Measured()) {
            Warn("Impossibile copiare l'analisi: con essa non si possono calcolare le stime del campionato di " +
                 Name(target) + ".");
            return;
        }
    }
    // The table entry and the list line are added together; OnElimina removes them together.
    requests_[s][t] = 1;
    auto* item = new QListWidgetItem(FromLatin1("Da: " + Name(source) + " a: " + Name(target)), added_);
    item->setData(kSourceRole, source);
    item->setData(kTargetRole, target);
    ClearSelections();
}

void CDialogConfrontoCopiaAnalisi::OnElimina() {
    const QList<QListWidgetItem*> items = added_->selectedItems();
    if (items.isEmpty()) {
        Warn("Selezionare un'analisi dalla lista di destra.");
        return;
    }
    QListWidgetItem* item = items.front();
    const int source = item->data(kSourceRole).toInt(), target = item->data(kTargetRole).toInt();
    if (!IsValidLeague(source) || !IsValidLeague(target)) {
        Warn("Errore nella selezione dalla lista di destra.");
        return;
    }
    // The entry is cleared through the league numbers stored in the line, so the same copy can be
    // asked for again later.
    requests_[static_cast<std::size_t>(source)][static_cast<std::size_t>(target)] = 0;
    // Deleting a QListWidgetItem also takes it out of its list.
    delete item;
    ClearSelections();
}

void CDialogConfrontoCopiaAnalisi::OnPunteggiForzeLimiti() {
    const int league = GetShownLeague();
    if (!IsValidLeague(league) || !analyses_[static_cast<std::size_t>(league)]) return;
    // The view mode writes nothing: the live analyses stay as they are.
    analysis::AnalysisParameters shown = analyses_[static_cast<std::size_t>(league)]->Parameters();
    // Works on a local copy of the parameters, so `analyses_` is not affected by the window.
    RunAdvancedParameters(1, shown, nullptr);
}

// Notes belong to archived analyses, hence the test of the mode. The dialog gets copies of the
// title and the description, and nothing is read back from it.
void CDialogConfrontoCopiaAnalisi::OnNote() {
    const int league = GetShownLeague();
    if (archiveMode_ == 0 || !IsValidLeague(league) || !analyses_[static_cast<std::size_t>(league)]) return;
    CDialogDescrizioneAnalisi dialog(1, nullptr);
    dialog.title = analyses_[static_cast<std::size_t>(league)]->title;
    dialog.description = analyses_[static_cast<std::size_t>(league)]->description;
    dialog.exec();
}

void CDialogConfrontoCopiaAnalisi::OnConfrontaCon() {
    const int league = GetShownLeague();
    if (!IsValidLeague(league) || !analyses_[static_cast<std::size_t>(league)]) return;
    // This window is passed twice: as the owner, which supplies the analyses of the other leagues
    // through AnalysisOf, and as the Qt parent. The dialog is local, so the owner outlives it.
    CDialogSelezioneCampionato dialog(chosen_, archiveMode_, league, analyses_[static_cast<std::size_t>(league)]->Parameters(),
                                      this, this);
    dialog.exec();
}

// Carries out the recorded copies, source by source, and then closes the window. Archive copies
// are inserted in the target's archive; the others replace the target's current analysis.
void CDialogConfrontoCopiaAnalisi::accept() {
    bool currentChanged = false;
    std::array<bool, kLeagueCount> changed{};
    for (int i = 0; i < kLeagueCount; ++i) {
        const auto si = static_cast<std::size_t>(i);
        if (!analyses_[si]) continue;
        // The values come from `analyses_`, taken before any copy was made. With copies from 1 to
        // 2 and from 2 to 3, league 3 therefore receives the analysis league 2 had at the start,
        // not the one just copied into it.
        const CAnalisi& source = *analyses_[si];
        for (int j = 0; j < kLeagueCount; ++j) {
            const auto sj = static_cast<std::size_t>(j);
            if (requests_[si][sj] == 0) continue;
            g_dataModified = true;
            const MatricePrecisioni::Figures& c = matrix_.cross[si][sj];
            if (archiveMode_ != 0) {
                // Only the parameters come from the source. The figures are those measured in the
                // receiving league, since the precision stored with the source describes another
                // set of matches.
                CAnalisi values;
                values.SetParameters(source.Parameters());
                values.precision1 = c.p1;
                values.precisionX = c.pX;
                values.precision2 = c.p2;
                values.dataUsage = c.usage;
                values.figuresValid = c.Measured();
                CArchivio& archive = g_analysisArchives[sj];
                archive.position = 0;
                // The title records when and from which league the analysis was copied. A result
                // of 0 is reported as a duplicate, with the place where the archive already holds
                // it.
                if (archive.Insert(values, search::AnalysisTitleNow() + ". Copiata da: " + Name(i), 0) == 0) {
                    Inform(platform::Format(
                        "ATTENZIONE.\nL'Analisi del campionato di %s e' gia' presente nell'archivio del campionato "
                        "di %s alla posizione numero %d.\nNon viene quindi inserita nuovamente.",
                        Name(i).c_str(), Name(j).c_str(), static_cast<int>(archive.FindAnalysis(values))));
                }
            } else {
                // Every league that receives an analysis gets its model refitted for it.
                SetLiveAnalysis(j, source.Parameters());
                // Must follow SetLiveAnalysis, because the fit works on the league's current
                // analysis.
                FitLeague(j);
                changed[sj] = true;
                currentChanged = true;
            }
        }
    }
    // The pools system, the betting data, the status bar and the open windows follow the new
    // current analyses once.
    if (currentChanged) {
        // Prefers the league that is current now and falls back on the one noted when the matrix
        // was computed.
        const int league = IsValidLeague(g_currentLeague) ? g_currentLeague : savedLeague_;
        changePropagation().AnalysisChanged(league);
    }
    QDialog::accept();
}

// --- The league choice of "Con&fronta con...".

CDialogSelezioneCampionato::CDialogSelezioneCampionato(const std::array<std::int32_t, kLeagueCount>* chosen, int archiveMode,
                                                       int source, const analysis::AnalysisParameters& sourceAnalysis,
                                                       const CDialogConfrontoCopiaAnalisi* owner, QWidget* parent)
    : QDialog(parent), chosen_(chosen), archiveMode_(archiveMode), source_(source), sourceAnalysis_(sourceAnalysis),
      owner_(owner) {
    setObjectName(QStringLiteral("CDialogSelezioneCampionato"));
    setWindowTitle(QStringLiteral("Pronova 2004 - Selezione Campionato"));
    // Needs `source_` already set and in range, as the source's name is written into a label here.
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogSelezioneCampionato::CreateControls() {
    first_ = new QLabel(QStringLiteral("Verrà ora confrontata l'analisi"), this);
    first_->setObjectName(QStringLiteral("label1826"));
    which_ = NamedLabel("label1819", this);
    sourceName_ = new QLabel(FromLatin1("del campionato di: " + Name(source_)), this);
    sourceName_->setObjectName(QStringLiteral("label1825"));
    leagues_ = new QComboBox(this);
    leagues_->setObjectName(QStringLiteral("comboCampionato"));
    // The source league is not left out, so an analysis can also be compared with itself.
    if (chosen_) FillLeagueCombo(leagues_, *chosen_);
    close_ = new QPushButton(QStringLiteral("&Chiudi"), this);
    close_->setObjectName(QStringLiteral("buttonChiudi"));
    close_->setDefault(true);
}

void CDialogSelezioneCampionato::LayOut() {
    auto* all = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(first_);
    texts->addWidget(which_);
    texts->addWidget(sourceName_);
    texts->addWidget(new QLabel(QStringLiteral("con quella del campionato di :"), this));
    texts->addWidget(leagues_);
    top->addLayout(texts, 1);
    top->addWidget(PictureLabel("progress", this), 0, Qt::AlignTop);
    all->addLayout(top);
    all->addWidget(close_, 0, Qt::AlignRight);
}

// The labels read as one sentence. For archives it runs over `first_`, `which_` and the league
// name; for current analyses `first_` is hidden and `which_` carries the opening words itself.
void CDialogSelezioneCampionato::InitialState() {
    if (archiveMode_ != 0) {
        which_->setText(QStringLiteral("alla posizione n.1 dell'archivio"));
    } else {
        first_->hide();
        which_->setText(QStringLiteral("Verrà ora confrontata l'analisi corrente"));
    }
    leagues_->setCurrentIndex(-1);
}

void CDialogSelezioneCampionato::Connect() {
    // Unlike currentIndexChanged, `activated` fires only when the user picks an item, even the one
    // already current. Resetting the index in the slot therefore does not call the slot again.
    connect(leagues_, qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeCampionato(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

int CDialogSelezioneCampionato::GetChosenLeague() const {
    const QVariant v = leagues_->currentData();
    return v.isValid() ? v.toInt() : -1;
}

void CDialogSelezioneCampionato::OnSelchangeCampionato() {
    const int target = GetChosenLeague();
    if (!IsValidLeague(target)) return;
    // Without an owner, or when the picked league has no analysis, no comparison opens and the
    // choice is simply reset.
    const std::optional<CAnalisi> other = owner_ ? owner_->AnalysisOf(target) : std::nullopt;
    if (other) {
        CDialogConfrontoAnalisi dialog(this);
        dialog.caption = "Pronova 2004. Confronto tra: " + Name(source_) + " / " + Name(target);
        // The source goes first, matching the order of the names in the caption.
        dialog.first = sourceAnalysis_;
        dialog.second = other->Parameters();
        dialog.exec();
    }
    // Runs after the comparison is closed and empties the choice, so another league can be picked
    // until the user closes this dialog.
    leagues_->setCurrentIndex(-1);
}
