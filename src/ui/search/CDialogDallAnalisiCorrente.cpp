/*
 * Searches in the background for an analysis that predicts better than the league's current one,
 * pages through what was found and files chosen results in the archive. OnInitDialog runs before
 * the other handlers, since it picks the league and copies the live analysis into model_.copy.
 * Found analyses are measured by making them live, and ApplyCopy puts the copy back. StartSearch
 * gives the worker a snapshot and the shared blocks progress_ and outcome_; ShowFigures reads the
 * first during the run, and OnSearchFinished moves the second into model_, where paging,
 * comparing, inserting and saving find it.
 */
#include "ui/search/CDialogDallAnalisiCorrente.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "platform/Format.h"
#include "propagation/ChangePropagation.h"
#include "search/ChunkRunner.h"
#include "search/Globals.h"
#include "search/SearchCommon.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/analysis/AnalysisTexts.h"
#include "ui/analysis/ArchivedAnalysisView.h"
#include "ui/analysis/CDialogConfrontoAnalisi.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/CDialogParametriAvanzati.h"
#include "ui/search/ArchiveGroup.h"
#include "ui/search/CSheetRicercheMiglioriAnalisi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

using AP = analysis::AnalysisParameters;

constexpr const char* kStopQuestion = "Desideri interrompere la Ricerca in corso,\ne salvarla per riprenderla in seguito ?";
constexpr const char* kNothingBetterText =
    "Nessuna analisi migliore di quella corrente e' stata trovata.\nModificare i valori dei Parametri Configurabili e riprovare.";
constexpr const char* kDeleteQuestion = "Vuoi eliminare dall'archivio l'analisi visualizzata?";
constexpr const char* kDamagedSavedSearchText =
    "L'ultima ricerca salvata per questo campionato e' danneggiata e non puo' essere ricaricata.";
constexpr const char* kDropFoundQuestion =
    "Cambiando il motore di ricerca le analisi trovate verranno scartate.\nVuoi continuare ?";
constexpr unsigned kEstimateHelpId = 113;

// Both callers pass the model's precisions straight after a FitPlanes that returned 0, because the
// figures belong to the analysis fitted last. The order is outcome 1, X, 2.
QString PrecisionText(float p1, float pX, float p2) { return FromLatin1(PrecisionOnlyText(p1, pX, p2)); }

// Rounds to whole seconds first, so that a carry reaches the minutes: 59.6 gives 0:01:00. 3725
// seconds give 1:02:05. Hours are not padded and may grow past two digits. A negative time means
// that no estimate exists and shows as a dash.
QString Duration(double seconds) {
    if (seconds < 0.0) return QStringLiteral("-");
    const long s = std::lround(seconds);
    return FromLatin1(platform::Format("%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60));
}



}  // namespace

// The order matters: the layouts need the controls, and the connections come last. Setting the
// range of a new spin box moves its value from 0 up to the minimum, which emits valueChanged;
// before Connect this reaches no slot. The search settings in model_ get their values later, in
// OnInitDialog.
CDialogDallAnalisiCorrente::CDialogDallAnalisiCorrente(CSheetRicercheMiglioriAnalisi* sheet)
    : QWidget(sheet), sheet_(sheet), tips_(new CFumettoCtrl(this)) {
    setObjectName(QStringLiteral("CDialogDallAnalisiCorrente"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

CDialogDallAnalisiCorrente::~CDialogDallAnalisiCorrente() = default;

// Qt takes the tab order from the order in which widgets are created unless told otherwise, so
// moving these calls, or the lines inside them, also changes how the Tab key walks through the
// page.
void CDialogDallAnalisiCorrente::CreateControls() {
    CreateFoundControls();
    CreateArchiveControls();
    CreateEngineControls();
}

void CDialogDallAnalisiCorrente::CreateFoundControls() {
    foundBox_ = new QGroupBox(QStringLiteral("PRECISIONE ANALISI TROVATE"), this);
    foundText_ = new QLabel(foundBox_);
    foundText_->setObjectName(QStringLiteral("foundPrecision"));
    foundText_->setFrameShape(QFrame::StyledPanel);
    foundText_->setMinimumWidth(320);
    // Room for two lines of text plus 8 pixels: a font 16 pixels high gives 40. The height is
    // fixed so that a change from a single percentage to a longer text does not push the archive
    // group down.
    foundText_->setFixedHeight(foundText_->fontMetrics().height() * 2 + 8);
    foundText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    foundPrev_ = Button("<<", "foundPrevious", foundBox_);
    foundNext_ = Button(">>", "foundNext", foundBox_);
    inserisci_ = Button("&Inserisci", "inserisci", foundBox_);
    confronta_ = Button("&Confronta", "confronta", foundBox_);
}

void CDialogDallAnalisiCorrente::CreateArchiveControls() {
    archiveBox_ = new QGroupBox(QStringLiteral("ARCHIVIO ANALISI"), this);
    position_ = NamedLabel("archivePosition", archiveBox_);
    days_ = NamedLabel("archiveDays", archiveBox_);
    weights_ = NamedLabel("archiveWeights", archiveBox_);
    precision_ = NamedLabel("archivePrecision", archiveBox_);
    usage_ = NamedLabel("archiveUsage", archiveBox_);
    separate_ = NamedLabel("archiveSeparate", archiveBox_);
    title_ = ArchiveTitleEdit(archiveBox_);
    archPrev_ = Button("<<", "archivePrevious", archiveBox_);
    archNext_ = Button(">>", "archiveNext", archiveBox_);
    recupera_ = Button("&Recupera", "recupera", archiveBox_);
    elimina_ = Button("E&limina", "elimina", archiveBox_);
    note_ = Button("&Note...", "note", archiveBox_);
    punteggi_ = Button("P&unteggi, Forze, Limiti...", "punteggi", archiveBox_);
}

void CDialogDallAnalisiCorrente::CreateEngineControls() {
    engineBox_ = new QGroupBox(QStringLiteral("MOTORE DI RICERCA"), this);
    weightRadio_ = new QRadioButton(QStringLiteral("Ricerca sulle Percentuali d'Importanza :"), engineBox_);
    weightRadio_->setObjectName(QStringLiteral("weightSearch"));
    advancedRadio_ = new QRadioButton(QStringLiteral("Ricerca sui Parametri Avanzati :"), engineBox_);
    advancedRadio_->setObjectName(QStringLiteral("advancedSearch"));
    stepLabel_ = new QLabel(QStringLiteral("Scarto tra Analisi :"), engineBox_);
    stepSpin_ = new QSpinBox(engineBox_);
    stepSpin_->setObjectName(QStringLiteral("step"));
    // With steps from 1 to 10, the width that OnSpinChanged derives as ten times the step stays
    // between 10 and 100, which is exactly the range of the width box below.
    stepSpin_->setRange(1, 10);
    widthLabel_ = new QLabel(QStringLiteral("Ampiezza della Ricerca :"), engineBox_);
    widthSpin_ = new QSpinBox(engineBox_);
    widthSpin_->setObjectName(QStringLiteral("width"));
    widthSpin_->setRange(10, 100);
    widthSpin_->setSingleStep(10);
    usageLabel_ = new QLabel(QStringLiteral("Utilizzo Minimo della Base Dati :"), engineBox_);
    usageSpin_ = new QSpinBox(engineBox_);
    usageSpin_->setObjectName(QStringLiteral("minDataUsage"));
    usageSpin_->setRange(60, 100);
    usageText_ = NamedLabel("minDataUsageText", engineBox_);
    fullCpu_ = new QCheckBox(QStringLiteral("Utilizzo Processore al 100% :"), engineBox_);
    fullCpu_->setObjectName(QStringLiteral("fullProcessor"));
    fullCpu_->setLayoutDirection(Qt::RightToLeft);
    ricarica_ = Button("Ricarica Ul&tima Ricerca", "ricarica", engineBox_);
    cerca_ = Button("C&erca...", "cerca", engineBox_);
    bar_ = new QProgressBar(engineBox_);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setTextVisible(false);
    figures_ = NamedLabel("figures", engineBox_);
}

// The left column takes the spare width through its stretch factor of 1, and the stretch under its
// two groups takes the spare height. The engine group stands alone on the right and keeps its own
// width.
void CDialogDallAnalisiCorrente::LayOut() {
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 1);
    LayOutFoundGroup();
    left->addWidget(foundBox_);
    LayOutArchiveGroup();
    left->addWidget(archiveBox_);
    left->addStretch();
    LayOutEngineGroup();
    root->addWidget(engineBox_);
}

void CDialogDallAnalisiCorrente::LayOutFoundGroup() {
    auto* fl = new QGridLayout(foundBox_);
    fl->addWidget(foundText_, 0, 0, 1, 4);
    fl->addWidget(foundPrev_, 1, 0);
    fl->addWidget(foundNext_, 1, 1);
    fl->addWidget(inserisci_, 1, 2);
    fl->addWidget(confronta_, 1, 3);
}

void CDialogDallAnalisiCorrente::LayOutArchiveGroup() {
    auto* al = new QGridLayout(archiveBox_);
    // Six figures laid from row 0 on return 6, so the title takes row 6, the arrows with Recupera
    // and Elimina row 7, and the last two buttons row 8. A figure added to the list shifts the
    // rest down by itself.
    int row = LayOutArchiveFigures(al, {{"ANALISI N.:", position_}, {"Giornate d'Analisi:", days_},
                                        {"Percentuali d'Importanza:", weights_}, {"Precisione:", precision_},
                                        {"Dati Usati:", usage_}, {"Mantiene separate Casa e Trasferta:", separate_}},
                                   0);
    al->addWidget(title_, row++, 0, 1, 4);
    al->addWidget(archPrev_, row, 0);
    al->addWidget(archNext_, row, 1);
    al->addWidget(recupera_, row, 2);
    al->addWidget(elimina_, row++, 3);
    al->addWidget(note_, row, 0, 1, 2);
    al->addWidget(punteggi_, row, 2, 1, 2);
}

// Both engines have their own rows here, but OnTipoRicerca shows either rows 1 and 2 for the
// weight search or row 4 for the advanced one. Hidden widgets take no space in a grid, so the
// visible rows close up.
void CDialogDallAnalisiCorrente::LayOutEngineGroup() {
    auto* el = new QGridLayout(engineBox_);
    el->addWidget(weightRadio_, 0, 0, 1, 2);
    el->addWidget(stepLabel_, 1, 0);
    el->addWidget(stepSpin_, 1, 1);
    el->addWidget(widthLabel_, 2, 0);
    el->addWidget(widthSpin_, 2, 1);
    el->addWidget(advancedRadio_, 3, 0, 1, 2);
    el->addWidget(usageLabel_, 4, 0);
    auto* ul = new QHBoxLayout;
    ul->addWidget(usageSpin_);
    ul->addWidget(usageText_);
    el->addLayout(ul, 4, 1);
    el->addWidget(fullCpu_, 5, 0, 1, 2, Qt::AlignLeft);
    el->addWidget(ricarica_, 6, 0, 1, 2);
    el->addWidget(cerca_, 7, 0, 1, 2);
    el->addWidget(bar_, 8, 0, 1, 2);
    el->addWidget(figures_, 9, 0, 1, 2);
    // Row 10 is empty and takes the spare height, which keeps the rows above it packed at the top.
    el->setRowStretch(10, 1);
}

void CDialogDallAnalisiCorrente::TooltipsAndTabOrder() {
    AddControlToolTip(cerca_, tips_, QStringLiteral("Avvia o Interrompe la Ricerca delle Stime Migliori"));
    AddControlToolTip(foundPrev_, tips_, QStringLiteral("Visualizza la precedente analisi trovata"));
    AddControlToolTip(foundNext_, tips_, QStringLiteral("Visualizza la successiva analisi trovata"));
    AddControlToolTip(inserisci_, tips_, QStringLiteral("Inserisce nell'archivio l'analisi trovata ed attualmente visualizzata"));
    AddControlToolTip(title_, tips_, QStringLiteral("Visualizza il titolo della descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(archPrev_, tips_, QStringLiteral("Visualizza la precedente analisi nell'archivio"));
    AddControlToolTip(archNext_, tips_, QStringLiteral("Visualizza la successiva analisi nell'archivio"));
    AddControlToolTip(recupera_, tips_, QStringLiteral("Recupera l'analisi visualizzata nell'archivio e la rende attiva e corrente"));
    AddControlToolTip(elimina_, tips_, QStringLiteral("Elimina l'analisi visualizzata nell'archivio"));
    AddControlToolTip(note_, tips_, QStringLiteral("Consente di leggere e modificare la descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(punteggi_, tips_, QStringLiteral("Visualizza la finestra con i parametri avanzati dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(confronta_, tips_, QStringLiteral("Confronta i Parametri Avanzati dell'analisi trovata con quelli dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(weightRadio_, tips_, QStringLiteral("Imposta la ricerca delle Percentuali d'Importanza delle Giornate d'analisi"));
    AddControlToolTip(advancedRadio_, tips_, QStringLiteral("Imposta la ricerca dei Parametri Avanzati"));
    AddControlToolTip(stepSpin_, tips_, QStringLiteral("Impostare di quanto verra' modificata una coppia di Percentuali d'Importanza ad ogni ricerca"));
    AddControlToolTip(widthSpin_, tips_, QStringLiteral("Impostare quanto ampia deve essere la ricerca di Percentuali d'Importanza"));
    AddControlToolTip(usageSpin_, tips_, QStringLiteral("Impostare la percentuale minima di utilizzo dei dati nelle ricerche"));
    AddControlToolTip(fullCpu_, tips_, QStringLiteral("Scegliere se assegnare tutto il processore alla ricerca"));
    AddControlToolTip(ricarica_, tips_, QStringLiteral("Carica l'ultima ricerca compiuta o interrotta, per riprenderla in esame"));
}

// These three need an archived analysis, and the comparison also needs a found one. They stay off
// until the code that shows or finds an analysis turns them on.
void CDialogDallAnalisiCorrente::InitialState() {
    confronta_->setEnabled(false);
    note_->setEnabled(false);
    punteggi_->setEnabled(false);
}

void CDialogDallAnalisiCorrente::Connect() {
    // The slots hang on clicked and not on toggled: clicked is emitted for the user only, so the
    // setChecked calls in OnTipoRicerca and OnSceltaMotore move the radio buttons without asking
    // the question again or running the switch twice.
    connect(weightRadio_, &QRadioButton::clicked, this, [this] { OnSceltaMotore(true); });
    connect(advancedRadio_, &QRadioButton::clicked, this, [this] { OnSceltaMotore(false); });
    for (QSpinBox* s : {stepSpin_, widthSpin_, usageSpin_})
        connect(s, &QSpinBox::valueChanged, this, [this, s](int) { OnSpinChanged(s); });
    connect(cerca_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnCerca);
    connect(ricarica_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnRicaricaUltimaRicerca);
    connect(foundPrev_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnTrovataPrecedente);
    connect(foundNext_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnTrovataSuccessiva);
    connect(inserisci_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnInserisci);
    connect(elimina_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnElimina);
    connect(recupera_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnRecupera);
    connect(archPrev_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnArchivioPrecedente);
    connect(archNext_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnArchivioSuccessivo);
    connect(note_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnNote);
    connect(punteggi_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnPunteggiForzeLimitiArchivio);
    connect(confronta_, &QPushButton::clicked, this, &CDialogDallAnalisiCorrente::OnConfronta);
    // The two numbers of the signal are not used: ShowFigures takes the complete figures from
    // progress_, of which the signal carries just the position.
    connect(&worker_, &CWorker::progress, this, [this](int, int) { ShowFigures(); });
    connect(&worker_, &CWorker::finished, this, &CDialogDallAnalisiCorrente::OnSearchFinished);
}

// ------------------------------------------------------------------ opening and leaving

void CDialogDallAnalisiCorrente::OnInitDialog() {
    model_.completed = false;
    model_.league = g_currentLeague;
    // The analysis live at opening becomes the working copy. It is the start of each new search
    // and what ApplyCopy restores; Recupera and the reload of a saved search replace it.
    model_.copy = LiveAnalysis(model_.league);
    model_.kind = 0;
    model_.width = 50;
    model_.step = 5;
    model_.minDataUsage = 70;
    {
        // OnSpinChanged must not run while the boxes are being filled: it would reset the progress
        // and rewrite the settings just stored above. As its signal is blocked, the percentage
        // text beside the usage box is written by hand afterwards.
        const QSignalBlocker a(stepSpin_), b(widthSpin_), c(usageSpin_);
        widthSpin_->setValue(50);
        stepSpin_->setValue(5);
        usageSpin_->setValue(70);
    }
    usageText_->setText(QStringLiteral("70%"));
    advancedRadio_->setChecked(true);
    // Called directly because setChecked does not emit clicked. It hides the rows of the weight
    // search and clears what an earlier opening left in the found group.
    OnTipoRicerca(false);
    foundPrev_->setEnabled(false);
    foundNext_->setEnabled(false);
    inserisci_->setEnabled(false);
    confronta_->setEnabled(false);
    // OK starts disabled. The end of a search, finished or stopped, an insertion and a deletion
    // enable it.
    sheet_->OkButton()->setEnabled(false);
    model_.resume = false;
    ShowFirstArchivedAnalysis();
    ResetProgress();
}

// Makes the page's league current again on each return to the page, and goes back to the first
// archived analysis whichever one was on display before.
void CDialogDallAnalisiCorrente::OnSetActive() {
    g_currentLeague = static_cast<std::int16_t>(model_.league);
    ShowFirstArchivedAnalysis();
}

// The page cannot be left while the worker runs. Otherwise the copy goes back to the model with a
// full fit, since paging through found analyses may have left one of them live, and the status bar
// is brought into line with it.
bool CDialogDallAnalisiCorrente::OnKillActive() {
    if (worker_.Running()) return false;
    if (ApplyCopy(true) == 0) WriteArchivePane();
    return true;
}

// Shows in the status bar which archived analysis, if one matches, equals the working copy. The
// parameters come from the copy but the precisions and the data usage from the model, so the two
// must belong together: callers come here only after ApplyCopy(true) has returned 0.
void CDialogDallAnalisiCorrente::WriteArchivePane() {
    CModelloStime& m = LeagueModel(model_.league);
    CAnalisi a;
    a.SetParameters(model_.copy);
    a.precision1 = m.Precision1();
    a.precisionX = m.PrecisionX();
    a.precision2 = m.Precision2();
    a.dataUsage = m.ComputeDataUsage();
    const int found = g_analysisArchives[static_cast<std::size_t>(model_.league)].FindAnalysis(a);
    if (MainWindowServices* w = mainWindow()) {
        w->SetStatusText(2, ArchiveNumberText(found));
    }
}

// Saves a search that ran to its end; a stopped one was already saved by OnSearchFinished and
// leaves completed false. SaveSearch writes the working copy's parameters first, then those of the
// live analysis overwrite them.
void CDialogDallAnalisiCorrente::OnOK() {
    g_currentLeague = static_cast<std::int16_t>(model_.league);
    if (model_.completed) {
        SaveSearch();
        // A completed search is saved with its live analysis.
        CDumpRicerca& r = g_savedSearches[static_cast<std::size_t>(model_.league)];
        // Must be read before ApplyCopy below, which replaces the live analysis. After paging to
        // the third found analysis it is that one which is live here and goes into the record;
        // after an insertion it is the copy again.
        const AP live = LiveAnalysis(model_.league);
        r.analysisDays = live.formWindow;
        r.percentages = live.weights;
        r.homeMin = live.homeTotalMin;
        r.homeMax = live.homeTotalMax;
        r.awayMin = live.awayTotalMin;
        r.awayMax = live.awayTotalMax;
        r.advanced = live.advanced;
        g_dataModified = true;
    }
    ApplyCopy(false);
}

void CDialogDallAnalisiCorrente::OnCancel() {
    // Closing the sheet while a search runs stops it; the finished slot saves it.
    if (worker_.Running()) worker_.StopAndJoin();
}

// Puts the working copy back as the live analysis and refreshes the model in the order its steps
// need: prepare, scan, then fit. Without the fit the result is 0 whatever happened, so only the
// result of ApplyCopy(true) says that the model's precisions can be read. The cheaper form is for
// callers that need the parameters and the scan but no precisions.
int CDialogDallAnalisiCorrente::ApplyCopy(bool fit) {
    SetLiveAnalysis(model_.league, model_.copy);
    CModelloStime& m = LeagueModel(model_.league);
    m.Prepare();
    m.ScanMatches();
    return fit ? m.FitPlanes() : 0;
}

// ------------------------------------------------------------------ search settings

void CDialogDallAnalisiCorrente::ResetProgress() {
    bar_->setRange(0, 100);
    bar_->setValue(0);
    figures_->clear();
}

void CDialogDallAnalisiCorrente::OnSceltaMotore(bool weights) {
    // The found analyses listed go with the engine that found them: ask before dropping them.
    if (FoundAnalysesListed() &&
        platform::messageBox(kDropFoundQuestion, platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) {
        // The click has already moved the radio button, so a refusal must move it back by hand.
        // model_.kind still names the engine in use, because only OnTipoRicerca and StartSearch
        // change it.
        weightRadio_->setChecked(model_.kind == 1);
        advancedRadio_->setChecked(model_.kind != 1);
        return;
    }
    OnTipoRicerca(weights);
}

// Both tests are needed. DropFoundAnalyses leaves the arrays in model_ filled and only turns the
// button off, so HoldsFound alone would still report analyses that are no longer offered.
bool CDialogDallAnalisiCorrente::FoundAnalysesListed() const { return inserisci_->isEnabled() && HoldsFound(0); }

void CDialogDallAnalisiCorrente::EnableRicarica() {
    ricarica_->setEnabled(search::HoldsSavedSearch(g_savedSearches[static_cast<std::size_t>(model_.league)]));
}

// Clears the display and the paging index but not the result arrays in model_. These are replaced
// when a search ends or a saved one is loaded, and until then the disabled buttons keep them out
// of reach.
void CDialogDallAnalisiCorrente::DropFoundAnalyses() {
    foundText_->clear();
    foundPrev_->setEnabled(false);
    foundNext_->setEnabled(false);
    inserisci_->setEnabled(false);
    confronta_->setEnabled(false);
    model_.shownFound = 0;
}

// Switches the engine and returns the page to the state before a search. As it clears the resume
// flag and the found text, code that restores a search has to call it first and fill in its values
// afterwards, as OnRicaricaUltimaRicerca does.
void CDialogDallAnalisiCorrente::OnTipoRicerca(bool weights) {
    model_.resume = false;
    ResetProgress();
    EnableRicarica();
    DropFoundAnalyses();
    model_.kind = weights ? 1 : 0;
    weightRadio_->setChecked(weights);
    advancedRadio_->setChecked(!weights);
    for (QWidget* w : std::initializer_list<QWidget*>{stepSpin_, stepLabel_, widthSpin_, widthLabel_}) {
        w->setVisible(weights);
        w->setEnabled(weights);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{usageSpin_, usageLabel_, usageText_}) {
        w->setVisible(!weights);
        w->setEnabled(!weights);
    }
}

// A changed setting makes the results on display, and a search loaded to be continued, no longer
// fit the page: both are given up, and the reload button is offered again if the league has a
// saved search.
void CDialogDallAnalisiCorrente::OnSpinChanged(QSpinBox* spin) {
    DropFoundAnalyses();
    if (spin == usageSpin_) {
        model_.minDataUsage = spin->value();
        usageText_->setText(QString::number(spin->value()) + QStringLiteral("%"));
    } else if (spin == stepSpin_) {
        model_.step = spin->value();
        // The width follows the step at ten times its value, so a step of 3 proposes 30. The user
        // may then change the width alone, which leaves the step as it is. The blocker keeps this
        // setValue from entering the slot a second time.
        model_.width = 10 * model_.step;
        const QSignalBlocker b(widthSpin_);
        widthSpin_->setValue(model_.width);
    } else {
        model_.width = spin->value();
    }
    ResetProgress();
    model_.resume = false;
    EnableRicarica();
}

// ------------------------------------------------------------------ running a search

void CDialogDallAnalisiCorrente::SetRunning(bool running) {
    for (QWidget* w : std::initializer_list<QWidget*>{weightRadio_, advancedRadio_, stepSpin_, widthSpin_, usageSpin_, fullCpu_})
        w->setEnabled(!running);
    if (running) {
        ricarica_->setEnabled(false);
    } else {
        // Not simply switched on: the league may have no saved search to reload.
        EnableRicarica();
    }
    sheet_->OkButton()->setEnabled(!running);
    sheet_->CancelButton()->setEnabled(!running);
    sheet_->LockOnPage(this, running);
    cerca_->setText(running ? QString::fromUtf8(CWorker::kStopButtonText) : QStringLiteral("C&erca..."));
}

// The same button starts and stops. A refusal lets the search go on; it was not paused while the
// question was open.
void CDialogDallAnalisiCorrente::OnCerca() {
    if (worker_.Running()) {
        if (platform::messageBox(kStopQuestion, platform::Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        worker_.StopAndJoin();  // the finished slot saves the search
        return;
    }
    StartSearch();
}

// Takes the page into the running state, gives the worker everything it needs by value or through
// shared pointers, and starts the chosen engine either afresh or from a reloaded search. The
// worker's functions do not touch model_ or the widgets, which stay with the interface.
void CDialogDallAnalisiCorrente::StartSearch() {
    // The two arrows depend on the position in the archive, so their state is remembered for
    // OnSearchFinished. The other archive buttons depend only on whether the archive is empty and
    // are worked out again there.
    archiveNextState_ = archNext_->isEnabled();
    archivePrevState_ = archPrev_->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{archNext_, archPrev_, foundPrev_, foundNext_, inserisci_, recupera_, elimina_,
                       confronta_, note_, punteggi_})
        w->setEnabled(false);
    model_.shownFound = 0;
    foundText_->clear();
    model_.completed = false;
    SetRunning(true);
    // A found analysis may still be live from paging. The copy must be back in place before the
    // snapshot is taken, so that the search starts from the same analysis as `start` below.
    ApplyCopy(false);

    const int league = model_.league;
    auto snapshot = std::make_shared<const analysis::LeagueSnapshot>(analysis::LeagueSnapshot::FromLeague(league));
    // New blocks for each run, held by shared pointers: the worker's function keeps its own
    // reference, so replacing the members cannot pull them away from it. progress_ has a mutex
    // because both sides use it during the run; outcome_ is written at the end of the worker's
    // function and read in OnSearchFinished.
    progress_ = std::make_shared<Progress>();
    outcome_ = std::make_shared<Outcome>();
    const int threads = search::SearchThreads(fullCpu_->isChecked());
    const AP start = model_.copy;
    // Stores the complete figures and signals just the position. The lock ends before
    // ReportProgress: if ShowFigures were run directly from that signal, it would lock the same
    // mutex, which a thread may not do twice.
    auto report = [progress = progress_](CWorker& w, const search::SearchProgress& p) {
        {
            std::lock_guard lock(progress->mutex);
            progress->figures = p;
        }
        w.ReportProgress(p.position, p.positionTotal);
    };

    if (weightRadio_->isChecked()) {
        model_.kind = 1;
        // The other engine's results are emptied. model_.kind decides which of the two arrays
        // HoldsFound and ApplyFound read, so the results in use come from a single engine at a
        // time.
        for (AnalisiTrovataParametri& f : model_.foundParameters) f.Reset();
        const search::WeightGrid grid(start.formWindow, model_.step, model_.width, start.weights);
        search::WeightSearchState state;
        if (model_.resume) {
            // The flag serves one start only. Pressing Cerca again after this run begins a new
            // search unless the saved one is reloaded.
            model_.resume = false;
            if (model_.foundPercentages[0].percentages[0] != 0)
                foundText_->setText(FromLatin1(platform::Format("%.1f%%", static_cast<double>(model_.foundPercentages[0].precision * 100.0f))));
            state = search::ResumeWeightSearch(grid, model_.foundPercentages, model_.resumeValue, model_.restartValue);
        } else {
            analysis::ModelState m(snapshot->Capacity());
            // A new search first measures the starting analysis, so that its precision is the mark
            // to beat. If the model cannot be fitted, -1 takes its place, which is below the
            // precision of any analysis that can be measured.
            const search::Measured h = search::MeasureCandidate(m, *snapshot, start);
            state = search::NewWeightSearch(grid, h.fitted ? h.precision : -1.0f);
        }
        // The bar runs over the outer values of the grid and ends one step after the last. A
        // continued search starts it at the value where it resumes.
        bar_->setRange(grid.OuterLo(), grid.OuterHi() + grid.Step());
        bar_->setValue(state.ResumeValue(grid));
        // The state is captured by value and the function is mutable, because the search advances
        // its own copy. That copy goes into the outcome when the search returns, stopped or
        // finished, so a stop does not lose what was found. The stop request is polled through the
        // worker.
        worker_.Start([snapshot, start, grid, state, threads, report, outcome = outcome_](CWorker& w) mutable {
            search::RunOptions o;
            o.threads = threads;
            o.stopRequested = [&w] { return w.StopRequested(); };
            o.progress = [&w, &report](const search::SearchProgress& p) { report(w, p); };
            outcome->end = search::RunWeightSearch(*snapshot, start, grid, state, o);
            outcome->weights = state;
        });
    } else {
        model_.kind = 0;
        for (AnalisiTrovataPercentuali& f : model_.foundPercentages) f.Reset();
        search::AdvancedSearchState state;
        if (model_.resume) {
            model_.resume = false;
            if (model_.foundParameters[0].precision != -1.0f)
                foundText_->setText(FromLatin1(platform::Format("%.1f%%", static_cast<double>(model_.foundParameters[0].precision * 100.0f))));
            // Only the found records are handed over, together with the snapshot and the starting
            // analysis. Unlike the weight search, this one has no separate resume position.
            state = search::ResumeAdvancedSearch(*snapshot, start, model_.foundParameters);
        } else {
            state = search::NewAdvancedSearch(*snapshot, start);
        }
        bar_->setRange(0, 30);
        bar_->setValue(0);
        // Read out of model_ here, so that the worker gets a plain number and not a reference to
        // the page.
        const int minimum = model_.minDataUsage;
        worker_.Start([snapshot, state, minimum, threads, report, outcome = outcome_](CWorker& w) mutable {
            search::RunOptions o;
            o.threads = threads;
            o.stopRequested = [&w] { return w.StopRequested(); };
            o.progress = [&w, &report](const search::SearchProgress& p) { report(w, p); };
            outcome->end = search::RunAdvancedSearch(*snapshot, minimum, state, o);
            outcome->advanced = state;
        });
    }
}

// Called on each progress signal and once more at the end. The figures are copied under the lock
// and formatted after it, so the search is not held up by the drawing of the page. Before the
// first search there is no block and nothing to show.
void CDialogDallAnalisiCorrente::ShowFigures() {
    if (!progress_) return;
    search::SearchProgress p;
    {
        std::lock_guard lock(progress_->mutex);
        p = progress_->figures;
    }
    // QProgressBar ignores a value outside its range and would stay where it was, so the position
    // is brought to the nearest end.
    bar_->setValue(std::clamp(p.position, bar_->minimum(), bar_->maximum()));
    QString text;
    // The total is not known for every report. Without it the text gives only the number tried,
    // and the remaining time is left out too.
    if (p.total > 0) {
        text = FromLatin1(platform::Format("Analisi provate: %lld di %lld", static_cast<long long>(p.done), static_cast<long long>(p.total)));
    } else {
        text = FromLatin1(platform::Format("Analisi provate: %lld", static_cast<long long>(p.done)));
    }
    text += FromLatin1(platform::Format("\n%.0f al secondo", p.rate));
    // A negative best means that nothing has been measured yet. Precisions are fractions, so 0.524
    // shows as 52.4%.
    if (p.best >= 0.0f) text += FromLatin1(platform::Format(" - migliore: %.1f%%", static_cast<double>(p.best * 100.0f)));
    if (p.total > 0) text += QStringLiteral("\nTempo residuo: ") + Duration(p.secondsLeft);
    figures_->setText(text);
    if (p.best >= 0.0f) foundText_->setText(FromLatin1(platform::Format("%.1f%%", static_cast<double>(p.best * 100.0f))));
}

// Writes the working copy and the settings and results of the engine in use to the league's
// record. The fields of the other engine keep their earlier content, which is why searchKind
// decides what a reload reads. It does not mark the data as modified; both callers do that
// themselves.
void CDialogDallAnalisiCorrente::SaveSearch() {
    CDumpRicerca& r = g_savedSearches[static_cast<std::size_t>(model_.league)];
    r.searchKind = static_cast<std::int16_t>(model_.kind);
    r.analysisDays = model_.copy.formWindow;
    r.homeMin = model_.copy.homeTotalMin;
    r.homeMax = model_.copy.homeTotalMax;
    r.awayMin = model_.copy.awayTotalMin;
    r.awayMax = model_.copy.awayTotalMax;
    r.advanced = model_.copy.advanced;
    r.percentages = model_.copy.weights;
    if (model_.kind == 1) {
        r.step = static_cast<std::int16_t>(model_.step);
        r.resumeValue = static_cast<std::int16_t>(model_.resumeValue);
        r.width = static_cast<std::int16_t>(model_.width);
        r.foundPercentages = model_.foundPercentages;
        r.restartValue = static_cast<std::int16_t>(model_.restartValue);
    } else {
        r.minDataUsage = static_cast<std::int16_t>(model_.minDataUsage);
        r.foundParameters = model_.foundParameters;
    }
}

// Ends both kinds of run. The results go from outcome_ to model_ before anything else, because
// HoldsFound, SaveSearch and ApplyFound read them there. Then the page is unlocked and the way
// parts: a stopped search is saved at once, a finished one waits for OnOK.
void CDialogDallAnalisiCorrente::OnSearchFinished(bool stopped) {
    ShowFigures();
    const Outcome& o = *outcome_;
    const bool weights = model_.kind == 1;
    if (weights) {
        // The same grid as in StartSearch: the copy, step and width could not change, as their
        // controls were locked. The state needs it to express its place as the two values from
        // which a saved search can be continued.
        const search::WeightGrid grid(model_.copy.formWindow, model_.step, model_.width, model_.copy.weights);
        model_.foundPercentages = o.weights.found;
        model_.resumeValue = o.weights.ResumeValue(grid);
        model_.restartValue = o.weights.RestartValue(grid);
    } else {
        model_.foundParameters = o.advanced.found;
    }
    SetRunning(false);
    archNext_->setEnabled(archiveNextState_);
    archPrev_->setEnabled(archivePrevState_);
    EnableArchiveButtons();
    // Either sign is enough: the worker was told to stop, or the engine itself reports that it
    // ended early.
    if (stopped || o.end == search::RunEnd::Stopped) {
        SaveSearch();
        // Needed again although SetRunning(false) has just called it: at that moment the record
        // had not yet been written.
        EnableRicarica();
        g_dataModified = true;
        model_.resume = false;
        // The live analysis stays the working copy after a stop. The best one found is offered for
        // paging and insertion but is not made live here.
        ApplyCopy(false);
        foundNext_->setEnabled(HoldsFound(1));
        inserisci_->setEnabled(HoldsFound(0));
        confronta_->setEnabled(HoldsFound(0) && ArchiveHolds());
        return;
    }
    // Set even if nothing better turned up, so that OnOK also saves a fruitless search. In that
    // case the found buttons stay disabled, as StartSearch left them.
    model_.completed = true;
    if (!HoldsFound(0)) {
        platform::messageBox(kNothingBetterText, platform::Icon::Exclamation, platform::Buttons::Ok, kEstimateHelpId);
        return;
    }
    model_.shownFound = 0;
    // The best analysis is laid over the working copy and made live, while the copy itself keeps
    // the starting values. The fit then replaces the single percentage with the precision for each
    // outcome; if it fails, the figure shown during the search remains.
    AP p = model_.copy;
    ApplyFound(0, p);
    SetLiveAnalysis(model_.league, p);
    CModelloStime& m = LeagueModel(model_.league);
    m.Prepare();
    m.ScanMatches();
    if (m.FitPlanes() == 0) foundText_->setText(PrecisionText(m.Precision1(), m.PrecisionX(), m.Precision2()));
    foundPrev_->setEnabled(false);
    foundNext_->setEnabled(HoldsFound(1));
    inserisci_->setEnabled(true);
    confronta_->setEnabled(ArchiveHolds());
}

void CDialogDallAnalisiCorrente::EnableArchiveButtons() {
    const bool any = g_analysisArchives[static_cast<std::size_t>(model_.league)].GetCount() > 0;
    recupera_->setEnabled(any);
    elimina_->setEnabled(any);
    punteggi_->setEnabled(any);
    note_->setEnabled(any);
}

bool CDialogDallAnalisiCorrente::ArchiveHolds() const {
    return g_analysisArchives[static_cast<std::size_t>(model_.league)].GetCount() > 0;
}

// The dialog edits its own texts, and they go back to the archive only when it is accepted. The
// position is checked before it is used as an index, since it may not point to an analysis. The
// title is then read again in both cases, and the cursor goes to the start so that a long title
// shows its beginning.
void CDialogDallAnalisiCorrente::OnNote() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    CDialogDescrizioneAnalisi dialog(0, this);
    archive.GetCurrentTexts(dialog.title, dialog.description);
    if (dialog.exec() == QDialog::Accepted && archive.position >= 0 && archive.position < archive.GetCount()) {
        CAnalisi& a = archive.analyses[static_cast<std::size_t>(archive.position)];
        a.title = dialog.title;
        a.description = dialog.description;
    }
    std::string title, description;
    archive.GetCurrentTexts(title, description);
    title_->setText(FromLatin1(title));
    title_->setCursorPosition(0);
}

// The dialog works on a local copy of the archived parameters that is not written back, so nothing
// changed there reaches the archive. Afterwards the working copy is made live again.
void CDialogDallAnalisiCorrente::OnPunteggiForzeLimitiArchivio() {
    CAnalisi a;
    if (!g_analysisArchives[static_cast<std::size_t>(model_.league)].GetCurrent(a)) return;
    AP values = a.Parameters();
    CDialogParametriAvanzati dialog(1, &values, nullptr, this);
    dialog.exec();
    ApplyCopy(false);
}

// Compares the found analysis on display with the archived one, without making either live. For
// the weight search just the weights of the copy are replaced; for the advanced search the found
// record is laid over the copy, with the weights taken from the live analysis.
void CDialogDallAnalisiCorrente::OnConfronta() {
    CAnalisi archived;
    if (!g_analysisArchives[static_cast<std::size_t>(model_.league)].GetCurrent(archived)) return;
    AP found = model_.copy;
    if (model_.kind == 1) {
        found.weights = model_.foundPercentages[static_cast<std::size_t>(model_.shownFound)].percentages;
    } else {
        found.weights = LiveAnalysis(model_.league).weights;
        search::ApplyFoundRecord(model_.foundParameters[static_cast<std::size_t>(model_.shownFound)], found);
    }
    CDialogConfrontoAnalisi dialog(this);
    dialog.caption = "Pronova 2004. Confronto tra: Analisi Trovata / Analisi in Archivio";
    dialog.first = found;
    dialog.second = archived.Parameters();
    dialog.exec();
}

// Brings back the league's saved search so that Cerca continues it. Nothing on the page changes
// until the record has passed both checks: an absent one is ignored silently, a damaged one is
// reported.
void CDialogDallAnalisiCorrente::OnRicaricaUltimaRicerca() {
    const CDumpRicerca& r = g_savedSearches[static_cast<std::size_t>(model_.league)];
    if (!search::HoldsSavedSearch(r)) return;
    if (!search::IsResumableSearch(r)) {
        platform::messageBox(kDamagedSavedSearchText, platform::Icon::Exclamation);
        return;
    }
    model_.copy.formWindow = r.analysisDays;
    model_.copy.homeTotalMin = r.homeMin;
    model_.copy.homeTotalMax = r.homeMax;
    model_.copy.awayTotalMin = r.awayMin;
    model_.copy.awayTotalMax = r.awayMax;
    model_.copy.advanced = r.advanced;
    model_.copy.weights = r.percentages;
    // The full fit is needed for the status text. The overall precision is the mean of the three:
    // 0.60, 0.30 and 0.48 give 46.0%. The data usage is printed as it comes, since it is already a
    // percentage.
    if (ApplyCopy(true) == 0) {
        CModelloStime& m = LeagueModel(model_.league);
        const float usage = m.ComputeDataUsage();
        const float p1 = m.Precision1(), pX = m.PrecisionX(), p2 = m.Precision2();
        const std::string text = platform::Format("%s. Precisione Analisi Corrente: %.1f%% ('1' = %.1f%% - 'X' = %.1f%% - '2' = %.1f%%) - Dati Usati: %.1f%% su %d campionati",
                                                  g_leagueNames[static_cast<std::size_t>(model_.league)], static_cast<double>((p1 + pX + p2) / 3.0f * 100.0f),
                                                  static_cast<double>(p1 * 100.0f), static_cast<double>(pX * 100.0f), static_cast<double>(p2 * 100.0f),
                                                  static_cast<double>(usage), model_.copy.advanced.seasonsIncluded);
        if (MainWindowServices* w = mainWindow()) w->SetStatusText(1, text);
        WriteArchivePane();
    }
    if (r.searchKind != 0) {
        // Comes before the values are filled in, because it clears the found text, the progress
        // and the resume flag.
        OnTipoRicerca(true);
        model_.step = r.step;
        model_.width = r.width;
        {
            // With the signals live, setting the step would make the width ten times as large: a
            // saved step of 5 with width 30 would come back as 50. It would also drop the found
            // analyses.
            const QSignalBlocker a(stepSpin_), b(widthSpin_);
            stepSpin_->setValue(r.step);
            widthSpin_->setValue(r.width);
        }
        fullCpu_->setChecked(false);
        const search::WeightGrid grid(r.analysisDays, r.step, r.width, r.percentages);
        bar_->setRange(grid.OuterLo(), grid.OuterHi() + grid.Step());
        // Clamped because the bar ignores a value outside the range set just before.
        bar_->setValue(std::clamp<int>(r.resumeValue, bar_->minimum(), bar_->maximum()));
        model_.foundPercentages = r.foundPercentages;
        model_.resumeValue = r.resumeValue;
        model_.restartValue = r.restartValue;
        if (HoldsFound(0)) foundText_->setText(FromLatin1(platform::Format("%.1f%%", static_cast<double>(r.foundPercentages[0].precision * 100.0f))));
    } else {
        OnTipoRicerca(false);
        model_.minDataUsage = r.minDataUsage;
        {
            const QSignalBlocker a(usageSpin_);
            usageSpin_->setValue(r.minDataUsage);
        }
        usageText_->setText(QString::number(r.minDataUsage) + QStringLiteral("%"));
        model_.foundParameters = r.foundParameters;
        if (r.foundParameters[0].precision != -1.0f)
            foundText_->setText(FromLatin1(platform::Format("%.1f%%", static_cast<double>(r.foundParameters[0].precision * 100.0f))));
    }
    // Set last, since OnTipoRicerca clears it. From here on, changing a setting or the engine
    // gives up the continuation, and the next Cerca starts afresh.
    model_.resume = true;
    ricarica_->setEnabled(false);
    foundNext_->setEnabled(HoldsFound(1));
    inserisci_->setEnabled(HoldsFound(0));
    model_.shownFound = 0;
}

// ------------------------------------------------------------------ found analyses

bool CDialogDallAnalisiCorrente::HoldsFound(int index) const {
    if (index < 0 || index >= kFoundAnalysisCount) return false;
    if (model_.kind == 1) return model_.foundPercentages[static_cast<std::size_t>(index)].percentages[0] != 0;
    return model_.foundParameters[static_cast<std::size_t>(index)].precision > 0.0f;
}

// Overwrites in `p` what the engine searched for and leaves the rest to the caller, who therefore
// chooses the analysis underneath. The index is not checked here: it must be within the list and
// point to a filled place.
void CDialogDallAnalisiCorrente::ApplyFound(int index, AP& p) const {
    if (model_.kind == 1) {
        p.weights = model_.foundPercentages[static_cast<std::size_t>(index)].percentages;
    } else {
        search::ApplyFoundRecord(model_.foundParameters[static_cast<std::size_t>(index)], p);
    }
}

// Measures the shown analysis by making it live, and leaves it live. OnOK relies on this when it
// saves a finished search, and ApplyCopy undoes it. If the fit fails, the text of the previously
// shown analysis stays.
void CDialogDallAnalisiCorrente::ShowFoundPrecision() {
    AP p = LiveAnalysis(model_.league);
    ApplyFound(model_.shownFound, p);
    SetLiveAnalysis(model_.league, p);
    CModelloStime& m = LeagueModel(model_.league);
    m.Prepare();
    m.ScanMatches();
    if (m.FitPlanes() == 0) foundText_->setText(PrecisionText(m.Precision1(), m.PrecisionX(), m.Precision2()));
}

// shownFound counts from 0, so going from 1 to 0 reaches the first and turns this arrow off. There
// is surely one to go forward to, the analysis just left.
void CDialogDallAnalisiCorrente::OnTrovataPrecedente() {
    if (model_.shownFound <= 0) return;
    --model_.shownFound;
    if (model_.shownFound == 0) foundPrev_->setEnabled(false);
    foundNext_->setEnabled(true);
    ShowFoundPrecision();
}

void CDialogDallAnalisiCorrente::OnTrovataSuccessiva() {
    if (model_.shownFound >= kFoundAnalysisCount - 1) return;
    ++model_.shownFound;
    // The list may be only partly filled. The arrow goes off at the last place or when the next
    // one is empty: with two analyses found, moving to index 1 already disables it.
    if (model_.shownFound == kFoundAnalysisCount - 1 || !HoldsFound(model_.shownFound + 1)) foundNext_->setEnabled(false);
    foundPrev_->setEnabled(true);
    ShowFoundPrecision();
}

// Measures the shown analysis afresh and files it under a title made from the present moment. The
// page changes only after both the measurement and the insertion have succeeded. The analysis
// inserted is then shown in the archive group, and the working copy is made live again at the end.
void CDialogDallAnalisiCorrente::OnInserisci() {
    const std::string title = search::AnalysisTitleNow();
    AP p = LiveAnalysis(model_.league);
    ApplyFound(model_.shownFound, p);
    // The length of the analysis period is not part of what the engines look for, so it is taken
    // from the copy on which the search was run.
    p.formWindow = model_.copy.formWindow;
    CAnalisi a;
    a.SetParameters(p);
    if (CAnalisi::ApplyAndMeasure(static_cast<std::int16_t>(model_.league), a) != 0) return;
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    if (archive.Insert(a, title, 1) != 1) return;
    CAnalisi shown;
    archive.GetCurrent(shown);
    ShowArchived(shown);
    recupera_->setEnabled(true);
    elimina_->setEnabled(true);
    confronta_->setEnabled(true);
    punteggi_->setEnabled(true);
    note_->setEnabled(true);
    if (archive.GetCount() == 1) model_.archivePosition = 1;
    // The archive counts from 0 and the page from 1. With three analyses and position 2, the page
    // shows number 3, the forward arrow goes off and the backward one stays on.
    model_.archivePosition = archive.position + 1;
    position_->setText(ArchivePositionText(model_.archivePosition, archive.GetCount()));
    archPrev_->setEnabled(model_.archivePosition > 1);
    archNext_->setEnabled(model_.archivePosition < archive.GetCount());
    sheet_->OkButton()->setEnabled(true);
    // Measuring the inserted analysis worked on the league's model, so the copy is fitted again
    // before the status bar looks for its number, which the insertion may also have changed.
    if (ApplyCopy(true) == 0) WriteArchivePane();
}

// ------------------------------------------------------------------ archive

void CDialogDallAnalisiCorrente::EmptyArchiveDisplay() {
    position_->setText(QStringLiteral("-"));
    ClearArchivedAnalysisFields({days_, weights_, separate_, precision_, usage_, title_});
    for (QPushButton* b : {recupera_, elimina_, archPrev_, archNext_, note_, punteggi_}) b->setEnabled(false);
    model_.archivePosition = 0;
}

void CDialogDallAnalisiCorrente::ShowArchived(const CAnalisi& a) {
    FillArchivedAnalysisFields({days_, weights_, separate_, precision_, usage_, title_}, a);
    title_->setCursorPosition(0);
}

// Also decides the state of the archive buttons, so it works both for opening the page and for
// returning to it. An empty archive leaves a dash and disabled buttons instead of the figures of
// an earlier analysis.
void CDialogDallAnalisiCorrente::ShowFirstArchivedAnalysis() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    CAnalisi a;
    if (!archive.GetFirst(a)) {
        EmptyArchiveDisplay();
        return;
    }
    model_.archivePosition = 1;
    position_->setText(ArchivePositionText(1, archive.GetCount()));
    ShowArchived(a);
    archPrev_->setEnabled(false);
    archNext_->setEnabled(archive.GetCount() > 1);
    EnableArchiveButtons();
}

// The position is read after GetPrevious, which has then moved it. A failed move leaves the
// display untouched. Having gone back one, there is an analysis to go forward to, so that arrow
// needs no test.
void CDialogDallAnalisiCorrente::OnArchivioPrecedente() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    CAnalisi a;
    if (!archive.GetPrevious(a)) return;
    model_.archivePosition = archive.position + 1;
    archPrev_->setEnabled(model_.archivePosition > 1);
    archNext_->setEnabled(true);
    position_->setText(ArchivePositionText(model_.archivePosition, archive.GetCount()));
    ShowArchived(a);
}

// Mirror of the step back: here the forward arrow is tested against the count and the backward one
// is simply enabled.
void CDialogDallAnalisiCorrente::OnArchivioSuccessivo() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    CAnalisi a;
    if (!archive.GetNext(a)) return;
    model_.archivePosition = archive.position + 1;
    archNext_->setEnabled(model_.archivePosition < archive.GetCount());
    archPrev_->setEnabled(true);
    position_->setText(ArchivePositionText(model_.archivePosition, archive.GetCount()));
    ShowArchived(a);
}

void CDialogDallAnalisiCorrente::OnElimina() {
    if (platform::messageBox(kDeleteQuestion, platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) return;
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    archive.RemoveCurrent();
    // Done after the removal, because the working copy may have been the deleted analysis or may
    // have moved to another number in the archive. The copy itself is not affected by the deletion
    // and stays in use.
    if (ApplyCopy(true) == 0) WriteArchivePane();
    CAnalisi a;
    // The archive chooses which analysis is current after a removal, so its position and both
    // arrows are worked out again. With none left, there is nothing to compare a found analysis
    // with.
    if (archive.GetCount() == 0 || !archive.GetCurrent(a)) {
        EmptyArchiveDisplay();
        confronta_->setEnabled(false);
    } else {
        ShowArchived(a);
        model_.archivePosition = archive.position + 1;
        archNext_->setEnabled(model_.archivePosition < archive.GetCount());
        archPrev_->setEnabled(model_.archivePosition > 1);
        position_->setText(ArchivePositionText(model_.archivePosition, archive.GetCount()));
    }
    sheet_->OkButton()->setEnabled(true);
}

// Makes the archived analysis the working copy, and so the start of the next search. The status
// text uses the figures stored with it; OverallPrecision is printed as it comes, while the three
// single precisions are fractions and are multiplied by 100.
void CDialogDallAnalisiCorrente::OnRecupera() {
    CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(model_.league)];
    CAnalisi a;
    if (!archive.GetCurrent(a)) return;
    model_.copy = a.Parameters();
    const std::string text = platform::Format("%s. Precisione Analisi Corrente: %.1f%% ('1' = %.1f%% - 'X' = %.1f%% - '2' = %.1f%%) - Dati Usati: %.1f%% su %d campionati",
                                              g_leagueNames[static_cast<std::size_t>(model_.league)], static_cast<double>(a.OverallPrecision()),
                                              static_cast<double>(a.precision1 * 100.0f), static_cast<double>(a.precisionX * 100.0f),
                                              static_cast<double>(a.precision2 * 100.0f), static_cast<double>(a.dataUsage), a.advanced.seasonsIncluded);
    if (MainWindowServices* w = mainWindow()) w->SetStatusText(1, text);
    if (ApplyCopy(true) == 0) WriteArchivePane();
    // Keeps the chosen engine but drops the found analyses and a pending continuation, since both
    // belong to the copy just replaced. Continuing from the old results with the new parameters
    // would mix two searches.
    OnTipoRicerca(weightRadio_->isChecked());
}
