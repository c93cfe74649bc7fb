/*
 * Runs the modeless window that tunes a league's analysis and browses its archive. Edits made with
 * the sliders, the separation box or the advanced window go into working_, and
 * ApplyWorkingAnalysis makes them live and measures them at once, taking them back when the
 * measurement fails. Archive edits stay in archiveCopy_ until accept or a confirmed ChangeLeague
 * stores them. loaded_ is the analysis Cancel returns to, and aligned_ the one the other windows
 * were last brought in line with. ChangeLeague has to load a league first, since the handlers work
 * on leagueShown_.
 */
#include "ui/analysis/CDialogImpostazioneParametri.h"

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "propagation/ChangePropagation.h"
#include "propagation/LeagueEstimates.h"
#include "search/SearchCommon.h"
#include "ui/analysis/AnalysisControls.h"
#include "ui/analysis/CDialogDescrizioneAnalisi.h"
#include "ui/analysis/Opening.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The range is symmetric around 100, so the active weights can add up to 100 x n wherever one
// slider is put: with n = 2, a weight of 150 is balanced by one of 50.
constexpr int kMinWeight = 50;
constexpr int kMaxWeight = 150;

constexpr const char* kWeightLabels[5] = {"Ultimo incontro:", "Penultimo incontro:", "3' -ultimo incontro:",
                                          "4' -ultimo incontro:", "5' -ultimo incontro:"};
constexpr const char* kWeightTips[5] = {
    "Impostare il valore percentuale di importanza della partita piu' recente",
    "Impostare il valore percentuale di importanza della penultima partita",
    "Impostare il valore percentuale di importanza della terzultima partita",
    "Impostare il valore percentuale di importanza della quartultima partita",
    "Impostare il valore percentuale di importanza della quintultima partita"};

QString Percent(int v) { return QString::number(v) + QLatin1Char('%'); }

// A score bound times the form window, truncated toward zero; damaged scores (NaN, huge
// values) give a bound the controls can hold.
int TruncatedBound(float score, int n) {
    // A score of 2.5 over 5 matches gives 12.5, returned as 12; a score of -0.5 over 3 gives -1.5,
    // returned as -1.
    const double v = static_cast<double>(score) * n;
    // This test has to come before the clamp: std::clamp hands a NaN back unchanged, and
    // converting a NaN to int is undefined. Infinite products also end up as 0 here, not as 1000.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1000.0, 1000.0));
}

// Saturates where a bare cast would wrap: 40000 becomes 32767.
std::int16_t Clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

QLabel* ValueLabel(const char* name, QWidget* parent) {
    QLabel* l = NamedLabel(name, parent);
    l->setMinimumWidth(44);
    return l;
}

}  // namespace

// Builds the window without a league; ChangeLeague fills it later. Connect comes last because the
// setup itself moves sliders: giving a weight slider its range shifts it from Qt's default 0 to
// 50, which emits valueChanged before there is anything to apply.
CDialogImpostazioneParametri::CDialogImpostazioneParametri(QWidget* parent)
    : CDialogNonModale(parent), tooltip_(new CFumettoCtrl(this)), archiveCopy_(0) {
    setObjectName(QStringLiteral("CDialogImpostazioneParametri"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

// The member pointers own nothing: each control is given this window or one of its group boxes as
// Qt parent, and the parent deletes it.
void CDialogImpostazioneParametri::CreateControls() {
    CreateAnalysisControls();
    CreateArchiveControls();
    allinea_ = Button("&Allinea", "buttonAllinea", this);
    ok_ = OkButton(this);
    cancella_ = Button("Cancella", "buttonCancella", this);
}

// The current analysis: form window, importance weights, precision, home/away separation.
void CDialogImpostazioneParametri::CreateAnalysisControls() {
    formSlider_ = new QSlider(Qt::Horizontal, this);
    formSlider_->setObjectName(QStringLiteral("sliderGiornate"));
    // Qt confines setValue to this range, so SliderFormWindow cannot return a form window outside
    // it, whatever an analysis holds.
    formSlider_->setRange(analysis::kMinFormWindow, analysis::kMaxFormWindow);
    formSlider_->setPageStep(1);
    formSlider_->setTickPosition(QSlider::TicksBelow);
    formValue_ = ValueLabel("valueGiornate", this);

    weightsBox_ = new QGroupBox(QStringLiteral("PERCENTUALI D'IMPORTANZA:"), this);
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        weightLabels_[i] = new QLabel(QString::fromUtf8(kWeightLabels[k]), weightsBox_);
        weightLabels_[i]->setObjectName(QStringLiteral("labelPeso%1").arg(k + 1));
        weightSliders_[i] = new QSlider(Qt::Horizontal, weightsBox_);
        weightSliders_[i]->setObjectName(QStringLiteral("sliderPeso%1").arg(k + 1));
        weightSliders_[i]->setRange(kMinWeight, kMaxWeight);
        weightSliders_[i]->setPageStep(10);
        weightSliders_[i]->setMinimumWidth(180);
        weightValues_[i] = new QLabel(weightsBox_);
        weightValues_[i]->setObjectName(QStringLiteral("valuePeso%1").arg(k + 1));
        // The text is cleared while the weight is out of use; the minimum width keeps the column
        // from collapsing then.
        weightValues_[i]->setMinimumWidth(44);
    }

    precisionBox_ = new QGroupBox(QStringLiteral("PRECISIONE STIME"), this);
    precision_ = PrecisionValueLabel("labelPrecisione", 36, precisionBox_);

    advancedBox_ = new QGroupBox(QStringLiteral("PARAMETRI AVANZATI:"), this);
    separate_ = new QCheckBox(advancedBox_);
    separate_->setObjectName(QStringLiteral("checkSeparate"));
    punteggi_ = Button("&Punteggi, Forze, Limiti...", "buttonPunteggi", advancedBox_);
}

void CDialogImpostazioneParametri::CreateArchiveControls() {
    archiveBox_ = new QGroupBox(QStringLiteral("ARCHIVIO ANALISI"), this);
    archNumber_ = ValueLabel("labelNumeroArchivio", archiveBox_);
    archNumber_->setAlignment(Qt::AlignCenter);
    archTitle_ = AnalysisTitleLine("editTitoloArchivio", archiveBox_);
    archForm_ = ValueLabel("labelGiornateArchivio", archiveBox_);
    archWeights_ = ValueLabel("labelPercentualiArchivio", archiveBox_);
    archSeparate_ = ValueLabel("labelSeparateArchivio", archiveBox_);
    archPrecision_ = ValueLabel("labelPrecisioneArchivio", archiveBox_);
    archUsage_ = ValueLabel("labelDatiUsatiArchivio", archiveBox_);
    previous_ = Button("<<", "buttonPrecedente", archiveBox_);
    next_ = Button(">>", "buttonSuccessivo", archiveBox_);
    inserisci_ = Button("&Inserisci", "buttonInserisci", archiveBox_);
    recupera_ = Button("&Recupera", "buttonRecupera", archiveBox_);
    elimina_ = Button("&Elimina", "buttonElimina", archiveBox_);
    confronta_ = Button("&Confronta", "buttonConfronta", archiveBox_);
    note_ = Button("&Note...", "buttonNote", archiveBox_);
    punteggiArchivio_ = Button("P&unteggi, Forze, Limiti...", "buttonPunteggiArchivio", archiveBox_);
}

void CDialogImpostazioneParametri::LayOut() {
    auto* top = new QHBoxLayout;
    top->addLayout(LayOutAnalysis(), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(PictureLabel("progress", this), 0, Qt::AlignHCenter);
    right->addStretch(1);
    top->addLayout(right, 0);
    (new QVBoxLayout(precisionBox_))->addWidget(precision_);
    LayOutArchive();
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(precisionBox_);
    all->addWidget(archiveBox_);
    all->addLayout(AllineaOkCancelRow(allinea_, ok_, cancella_));
    resize(680, 640);
}

// The column of the form window, the weights and the home/away separation.
QVBoxLayout* CDialogImpostazioneParametri::LayOutAnalysis() {
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(new QLabel(QStringLiteral("GIORNATE D'ANALISI:"), this));
    formRow->addWidget(formSlider_, 1);
    formRow->addWidget(formValue_);

    auto* weightsGrid = new QGridLayout(weightsBox_);
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        weightsGrid->addWidget(weightLabels_[i], k, 0);
        weightsGrid->addWidget(weightSliders_[i], k, 1);
        weightsGrid->addWidget(weightValues_[i], k, 2);
    }
    weightsGrid->setColumnStretch(1, 1);

    auto* advancedLayout = new QHBoxLayout(advancedBox_);
    advancedLayout->addWidget(new QLabel(QStringLiteral("Mantieni separate Casa e Trasferta:"), advancedBox_));
    advancedLayout->addWidget(separate_);
    advancedLayout->addStretch(1);
    advancedLayout->addWidget(punteggi_);

    // The column has no parent yet; LayOut adds it to its top row, and the enclosing layout takes
    // it over.
    auto* column = new QVBoxLayout;
    column->addLayout(formRow);
    column->addWidget(weightsBox_);
    column->addWidget(advancedBox_);
    return column;
}

void CDialogImpostazioneParametri::LayOutArchive() {
    auto* archiveGrid = new QGridLayout(archiveBox_);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(previous_);
    numberRow->addWidget(new QLabel(QStringLiteral("ANALISI N.:"), archiveBox_));
    numberRow->addWidget(archNumber_, 1);
    numberRow->addWidget(next_);
    archiveGrid->addLayout(numberRow, 0, 0, 1, 2);
    archiveGrid->addWidget(archTitle_, 1, 0, 1, 2);
    // The helper's result is the grid row where the buttons go, so they stay below the figures
    // however many rows it adds.
    const int row =
        AddAnalysisFigureRows(archiveGrid, 2, {archForm_, archWeights_, archSeparate_, archPrecision_, archUsage_}, archiveBox_);
    auto* archiveButtons = new QGridLayout;
    archiveButtons->addWidget(inserisci_, 0, 0);
    archiveButtons->addWidget(recupera_, 0, 1);
    archiveButtons->addWidget(elimina_, 0, 2);
    archiveButtons->addWidget(confronta_, 1, 0);
    archiveButtons->addWidget(note_, 1, 1);
    archiveButtons->addWidget(punteggiArchivio_, 1, 2);
    archiveGrid->addLayout(archiveButtons, row, 0, 1, 2);
    archiveGrid->setColumnStretch(1, 1);
}

void CDialogImpostazioneParametri::TooltipsAndTabOrder() {
    AddControlToolTip(formSlider_, tooltip_,
                      QStringLiteral("Impostare il numero di Giornate d'Analisi utili per il calcolo dei valori delle squadre a confronto"));
    AddControlToolTip(punteggi_, tooltip_,
                      QStringLiteral("Apre la finestra dedicata all'impostazione dei parametri avanzati per l'analisi corrente"));
    AddControlToolTip(punteggiArchivio_, tooltip_,
                      QStringLiteral("Visualizza la finestra con i parametri avanzati dell'analisi visualizzata nell'archivio"));
    // Only the first two weights get their tips here. The other three start disabled and receive
    // theirs in FillWeights or OnHScroll when a longer form window brings them into use.
    AddControlToolTip(weightSliders_[0], tooltip_, QString::fromUtf8(kWeightTips[0]));
    AddControlToolTip(weightSliders_[1], tooltip_, QString::fromUtf8(kWeightTips[1]));
    AddControlToolTip(elimina_, tooltip_, QStringLiteral("Elimina l'analisi visualizzata nell'archivio"));
    AddControlToolTip(recupera_, tooltip_, QStringLiteral("Elimina l'analisi corrente e recupera quella visualizzata nell'archivio"));
    AddControlToolTip(inserisci_, tooltip_, QStringLiteral("Inserisce nell'archivio l'analisi corrente"));
    AddControlToolTip(archTitle_, tooltip_, QStringLiteral("Visualizza il titolo della descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(note_, tooltip_, QStringLiteral("Consente di leggere e modificare la descrizione dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(confronta_, tooltip_,
                      QStringLiteral("Confronta i Parametri Avanzati dell'analisi corrente con quelli dell'analisi visualizzata nell'archivio"));
    AddControlToolTip(allinea_, tooltip_, QStringLiteral("Allinea le altre finestre aperte in base alla nuova analisi corrente"));
}

void CDialogImpostazioneParametri::InitialState() {
    // The weights of the third to fifth last match are in use only with a form window that long.
    for (std::size_t i = 2; i < 5; ++i) {
        weightLabels_[i]->setEnabled(false);
        weightSliders_[i]->setEnabled(false);
    }
    allinea_->setEnabled(false);
    // No league is loaded yet, so the archive section starts with dashes and its browsing and
    // editing buttons off.
    ShowArchiveEmpty();
}

void CDialogImpostazioneParametri::Connect() {
    // All six sliders share one handler. It is not told which one moved and finds out by comparing
    // positions with working_, so the new value passed by the signal is dropped.
    connect(formSlider_, &QSlider::valueChanged, this, [this] { OnHScroll(); });
    for (QSlider* s : weightSliders_) connect(s, &QSlider::valueChanged, this, [this] { OnHScroll(); });
    // clicked, unlike toggled, is not emitted by setChecked, so the places that set this box from
    // code do not run the handler and overwrite the away values.
    connect(separate_, &QCheckBox::clicked, this, &CDialogImpostazioneParametri::OnMantieniSeparate);
    connect(punteggi_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnPunteggiForzeLimiti);
    connect(allinea_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnAllinea);
    connect(previous_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnArchivioPrecedente);
    connect(next_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnArchivioSuccessivo);
    connect(inserisci_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnInserisci);
    connect(recupera_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnRecupera);
    connect(elimina_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnElimina);
    connect(confronta_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnConfronta);
    connect(note_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::OnNote);
    connect(punteggiArchivio_, &QPushButton::clicked, this,
            &CDialogImpostazioneParametri::OnPunteggiForzeLimitiArchivio);
    connect(ok_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::accept);
    connect(cancella_, &QPushButton::clicked, this, &CDialogImpostazioneParametri::reject);
}

int CDialogImpostazioneParametri::SliderFormWindow() const { return formSlider_->value(); }

// The live analysis of the shown league with the slider's form window put in. ChangeLeague and
// accept compare the result with loaded_ or aligned_ to find out whether something changed;
// leagueShown_ must be a valid league.
analysis::AnalysisParameters CDialogImpostazioneParametri::CurrentOfShown() const {
    analysis::AnalysisParameters p = LiveAnalysis(leagueShown_);
    p.formWindow = static_cast<std::int16_t>(SliderFormWindow());
    return p;
}

bool CDialogImpostazioneParametri::ArchiveCopyEdited() const {
    // What the user can change in the copy: which analyses it holds, in which order, with
    // which titles and descriptions. The figures are left out (a change of the league's data
    // re-measures the league's archive, not the copy) and so is the position (browsing).
    const CArchivio& archive = g_analysisArchives[static_cast<std::size_t>(leagueShown_)];
    // Different sizes settle the answer at once and make the index k valid in both archives below.
    if (archive.analyses.size() != archiveCopy_.analyses.size()) return true;
    for (std::size_t k = 0; k < archive.analyses.size(); ++k) {
        const CAnalisi& a = archive.analyses[k];
        const CAnalisi& b = archiveCopy_.analyses[k];
        if (a.Parameters() != b.Parameters() || a.title != b.title || a.description != b.description) return true;
    }
    return false;
}

// Brings the window to g_currentLeague and returns 0, or -1 when there is no valid current league,
// when it has too few matches, or when its analysis cannot be measured even after a reset. It
// first settles the edits of the league shown so far, then measures the new one, then fills the
// controls.
int CDialogImpostazioneParametri::ChangeLeague() {
    const int league = g_currentLeague;
    if (!IsValidLeague(league)) return -1;
    const int shown = leagueShown_;
    if (IsValidLeague(shown) && shown != league) {
        // A. Leaving another league.
        const auto l0 = static_cast<std::size_t>(shown);
        const bool archiveChanged = archiveCopy_ != g_analysisArchives[l0];
        // Compared with loaded_, not aligned_: an analysis the user has already passed on with
        // Allinea still counts as an unconfirmed change here.
        const bool analysisChanged = CurrentOfShown() != loaded_;
        const char* object = archiveChanged && analysisChanged ? "sull'Analisi Corrente e nell'Archivio Analisi"
                             : analysisChanged                 ? "sull'Analisi Corrente"
                             : archiveChanged                  ? "nell'Archivio Analisi"
                                                               : nullptr;
        // Yes is the default so that, without edits, no question is asked and the code falls
        // through to the realignment test below.
        platform::Answer answer = platform::Answer::Yes;
        if (object) {
            answer = platform::messageBox(std::string("Prima di cambiare campionato, desideri confermare le modifiche compiute ") +
                                              object + " del campionato di " + g_leagueNames[l0] + "?",
                                          platform::Icon::Question, platform::Buttons::YesNo);
        }
        // Only the archive has to be stored on Yes. The analysis is already the league's live one,
        // because each accepted edit was written there when it was made.
        if (object && answer == platform::Answer::Yes) {
            g_dataModified = true;
            if (archiveChanged) g_analysisArchives[l0] = archiveCopy_;
        }
        // On No the live analysis goes back to loaded_. The other windows need telling only if
        // Allinea had moved them elsewhere: loaded with a form window of 3 and aligned at 4, they
        // are brought back to 3.
        if (object && answer != platform::Answer::Yes) {
            SetLiveAnalysis(shown, loaded_);
            const MeasuredAnalysis m = MeasureLiveAnalysis(shown);
            WriteAnalysisStatus(shown, m, g_analysisArchives[l0], kFitFailedStatusText);
            if (aligned_ != loaded_) Realign(true);
        } else if (CurrentOfShown() != aligned_) {
            // The other windows catch up with the live analysis here. Realign(false) leaves
            // g_dataModified as it stands, which after a Yes is already true.
            Realign(false);
        }
    } else if (shown == league && ArchiveCopyEdited()) {
        // A reload of the same league (new results, a cut-off, the menu command again) would
        // drop the unconfirmed archive edits: ask, as at a league switch.
        const auto l = static_cast<std::size_t>(league);
        if (platform::messageBox(std::string("Prima di aggiornare la finestra, desideri confermare le modifiche compiute "
                                             "nell'Archivio Analisi del campionato di ") +
                                     g_leagueNames[l] + "?",
                                 platform::Icon::Question, platform::Buttons::YesNo) == platform::Answer::Yes) {
            g_dataModified = true;
            // The copy's figures may be those of the league's previous matches.
            g_analysisArchives[l] = archiveCopy_;
            g_analysisArchives[l].league = static_cast<std::int16_t>(league);
            g_analysisArchives[l].RecomputePrecisions();
        }
    }

    // B. Loading the league.
    leagueShown_ = league;
    const auto l = static_cast<std::size_t>(league);
    const bool hasData = LeagueHasData(league);
    // A league without matches opens without figures; one still too young for estimates is
    // told as the status bar tells it, and the window does not show it.
    if (hasData && FitLeagueForCommand(league) == FitOutcome::TooFewMatches) return -1;
    figures_ = MeasureLiveAnalysis(league);
    // A league with matches whose analysis cannot be measured gets its analysis reset and one
    // second attempt; if that fails too, the load is given up. Without matches, invalid figures
    // are expected and the window opens all the same.
    if (hasData && !figures_.valid) {
        platform::messageBox(kLoadFailedText, platform::Icon::Exclamation, platform::Buttons::Ok, CArchivio::kEstimateHelpId);
        ResetLeagueAnalysis(league);
        figures_ = MeasureLiveAnalysis(league);
        if (!figures_.valid) {
            platform::messageBox(kResetFailedText, platform::Icon::Exclamation, platform::Buttons::Ok,
                                 CArchivio::kEstimateHelpId);
            return -1;
        }
    }

    // C. Filling the window.
    filling_ = true;
    setWindowTitle(FromLatin1(std::string("Pronova 2004 - ") + g_leagueNames[l] + ". Impostazione Parametri"));
    loaded_ = LiveAnalysis(league);
    // The form slider has to be set before FillWeights, which reads the form window from the
    // slider and not from its argument.
    formSlider_->setValue(loaded_.formWindow);
    formValue_->setText(QString::number(formSlider_->value()));
    FillWeights(loaded_, true);
    separate_->setChecked(loaded_.advanced.separateHomeAway);
    filling_ = false;
    ShowFigures(true);
    WriteAnalysisStatus(league, figures_, g_analysisArchives[l], kFitFailedStatusText);
    // From here on the archive buttons work on this copy; the league's own archive changes only on
    // a confirmed switch or reload, or on OK.
    archiveCopy_ = g_analysisArchives[l];
    FillArchive();
    // working_, aligned_ and loaded_ start out equal, so there is nothing to align or undo.
    // TakeBackup copies from working_ and so has to come after it.
    working_ = loaded_;
    aligned_ = loaded_;
    TakeBackup();
    ok_->setEnabled(true);
    // Figures are not valid for a league without matches either, so nothing can be archived there.
    inserisci_->setEnabled(figures_.valid);
    allinea_->setEnabled(false);
    return 0;
}

// Shows the weights of p for the form window on the slider. The first two are always in use: with
// a window of 3, sliders 1 to 3 are enabled, while 4 and 5 rest at 50 with no text. The callers
// hold filling_ set, because each setValue may emit valueChanged.
void CDialogImpostazioneParametri::FillWeights(const analysis::AnalysisParameters& p, bool registerTips) {
    const int n = formSlider_->value();
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool active = k < 2 || k < n;
        weightSliders_[i]->setEnabled(active);
        weightLabels_[i]->setEnabled(active);
        if (active) {
            weightSliders_[i]->setValue(p.weights[i]);
            // The text is read back from the slider, so it agrees with its position: a weight of
            // 160 is held, and shown, as 150%.
            weightValues_[i]->setText(Percent(weightSliders_[i]->value()));
            if (registerTips && k >= 2) AddControlToolTip(weightSliders_[i], tooltip_, QString::fromUtf8(kWeightTips[k]));
        } else {
            weightSliders_[i]->setValue(kMinWeight);
            weightValues_[i]->clear();
        }
    }
}

void CDialogImpostazioneParametri::ShowFigures(bool twoBlanks) {
    // Missing matches are tested first, since figures_ is invalid in that case too and the user
    // would otherwise be told of a failed fit.
    if (!LeagueHasData(leagueShown_)) {
        precision_->setText(QString::fromUtf8(kNoDataStatusText));
    } else if (figures_.valid) {
        precision_->setText(FromLatin1(PrecisionText(figures_, twoBlanks)));
    } else {
        precision_->setText(QString::fromUtf8(kFitFailedStatusText));
    }
}

// Keeps what switching the separation off overwrites: the away limits and the advanced set. The
// home limits are left out because OnMantieniSeparate does not touch them. Code that replaces
// these values in working_ has to call this afterwards, or a later switch to separate would bring
// back outdated ones.
void CDialogImpostazioneParametri::TakeBackup() {
    backup_.awayMin = working_.awayTotalMin;
    backup_.awayMax = working_.awayTotalMax;
    backup_.advanced = working_.advanced;
}

// Looks the analysis up in archiveCopy_, so that the status bar agrees with the archive as this
// window shows it, including insertions and removals not yet confirmed.
void CDialogImpostazioneParametri::WriteStatusFromCopy() {
    WriteAnalysisStatus(leagueShown_, figures_, archiveCopy_, kFitFailedStatusText);
}

void CDialogImpostazioneParametri::UpdateAllinea() {
    // With no other modeless window open there is nothing to align, and the button keeps the state
    // it has.
    if (g_openModelessCount > 1) allinea_->setEnabled(LiveAnalysis(leagueShown_) != aligned_);
}

// Makes working_ the league's live analysis and measures it. The form window and weights are taken
// from the sliders, the rest from working_ as the caller left it. If the measurement fails, the
// league gets its previous analysis back, while working_ and the controls keep the refused values
// so that the user can correct them.
void CDialogImpostazioneParametri::ApplyWorkingAnalysis() {
    const int league = leagueShown_;
    if (!IsValidLeague(league)) return;
    // Has to be read before SetLiveAnalysis replaces it, as it is what a failed measurement falls
    // back on.
    const analysis::AnalysisParameters remembered = LiveAnalysis(league);
    const int n = SliderFormWindow();
    working_.formWindow = static_cast<std::int16_t>(n);
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A weight outside the form window is stored as 0 although its slider cannot go below 50:
        // with a window of 3, the fourth and fifth are 0.
        working_.weights[i] = k < 2 || k < n ? static_cast<std::int16_t>(weightSliders_[i]->value()) : std::int16_t{0};
    }
    SetLiveAnalysis(league, working_);
    if (!LeagueHasData(league)) {
        // Nothing to measure: the analysis is kept, and the window says why no figures exist.
        figures_ = MeasuredAnalysis{};
        ShowFigures(false);
        WriteStatusFromCopy();
        inserisci_->setEnabled(false);
        UpdateAllinea();
        return;
    }
    figures_ = MeasureLiveAnalysis(league);
    if (!figures_.valid) {
        // The text depends on whether a side has an empty range. Limits of 3 to 7 at home and 4 to
        // 4 away give kInvalidLimitsText; when both sides have different ends, the text is
        // kNarrowLimitsText.
        const char* text = working_.homeTotalMin != working_.homeTotalMax && working_.awayTotalMin != working_.awayTotalMax
                               ? kNarrowLimitsText
                               : kInvalidLimitsText;
        precision_->setText(QString::fromUtf8(text));
        WriteAnalysisStatus(league, figures_, archiveCopy_, text);
        // OK stays off until a later measurement succeeds or one of the archive actions that
        // enable it is used.
        ok_->setEnabled(false);
        inserisci_->setEnabled(false);
        // The league keeps its last valid analysis, and its model that analysis' fit.
        SetLiveAnalysis(league, remembered);
        FitLeague(league);
        return;
    }
    inserisci_->setEnabled(true);
    ok_->setEnabled(true);
    ShowFigures(false);
    WriteStatusFromCopy();
    UpdateAllinea();
}

// Brings the limits and thresholds of both sides into the totals that can be reached over the form
// window. With match scores from 0 to 3 and a window of 4 the totals run from 0 to 12, so limits
// of 12 and 15 become 11 and 12. The window is read from working_, which must already hold the new
// one.
void CDialogImpostazioneParametri::ClampLimits() {
    const int n = working_.formWindow;
    CPunteggiAvanzati& a = working_.advanced;
    auto clampSide = [n, &a](int side, std::int16_t& mn, std::int16_t& mx, float& strong, float& weak) {
        const int lo = TruncatedBound(a.GetMinMatchScore(side), n);
        const int hi = TruncatedBound(a.GetMaxMatchScore(side), n);
        if (mn >= hi) mn = Clamp16(hi - 1);
        if (mn < lo) mn = Clamp16(lo);
        if (mx <= lo) mx = Clamp16(lo + 1);
        if (mx > hi) mx = Clamp16(hi);
        // Keeps the range from being empty even when all scores are equal. With both bounds at 4,
        // the minimum ends at 4, the maximum is cut to 4 by the line above and raised to 5 here,
        // one past the bound.
        if (mx <= mn) mx = Clamp16(mn + 1);
        const auto flo = static_cast<float>(lo), fhi = static_cast<float>(hi);
        // A NaN is replaced by the lower bound separately, because std::clamp would let it
        // through.
        strong = std::isnan(strong) ? flo : std::clamp(strong, flo, fhi);
        weak = std::isnan(weak) ? flo : std::clamp(weak, flo, fhi);
        // The strong threshold gives way, not the weak one: 3 and 5 become 5 and 5.
        if (strong < weak) strong = weak;
    };
    clampSide(0, working_.homeTotalMin, working_.homeTotalMax, a.homeStrongThreshold, a.homeWeakThreshold);
    clampSide(1, working_.awayTotalMin, working_.awayTotalMax, a.awayStrongThreshold, a.awayWeakThreshold);
    TakeBackup();
}

// Handles a move of any slider. A changed form window resets the weights; otherwise the weights
// are balanced around the one that moved. Both paths end in ApplyWorkingAnalysis. Moves made by
// code are ignored through filling_.
void CDialogImpostazioneParametri::OnHScroll() {
    if (filling_ || !IsValidLeague(leagueShown_)) return;
    const int n = working_.formWindow;
    const int slider = SliderFormWindow();
    // The form window is checked before the weights, because a new window makes the old weights
    // meaningless: the active ones all restart at 100, which gives the total of 100 x n at once.
    if (slider != n) {
        working_.formWindow = static_cast<std::int16_t>(slider);
        filling_ = true;
        formValue_->setText(QString::number(slider));
        for (int k = 0; k < 5; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const bool active = k < 2 || k < slider;
            working_.weights[i] = active ? std::int16_t{100} : std::int16_t{0};
            // For an inactive weight the slider stops at its minimum of 50, while working_ holds
            // the 0 that counts.
            weightSliders_[i]->setValue(active ? 100 : 0);
            weightSliders_[i]->setEnabled(active);
            weightLabels_[i]->setEnabled(active);
            if (active) {
                weightValues_[i]->setText(Percent(100));
                if (k >= 2) AddControlToolTip(weightSliders_[i], tooltip_, QString::fromUtf8(kWeightTips[k]));
            } else {
                weightValues_[i]->clear();
            }
        }
        filling_ = false;
        // The reachable totals grow and shrink with the window, so the limits must be fitted
        // before measuring. With scores up to 3, going from 5 matches to 3 lowers the top from 15
        // to 9, and a maximum of 12 becomes 9.
        ClampLimits();
        ApplyWorkingAnalysis();
        return;
    }
    // The moved slider: the highest-numbered active one whose position differs from its weight.
    int moved = -1;
    for (int k = 0; k < n && k < 5; ++k) {
        if (weightSliders_[static_cast<std::size_t>(k)]->value() != working_.weights[static_cast<std::size_t>(k)]) moved = k;
    }
    if (moved >= 0) {
        // The active weights keep adding up to 100 x n.
        int sum = 0;
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            working_.weights[i] = static_cast<std::int16_t>(weightSliders_[i]->value());
            sum += working_.weights[i];
        }
        // What the other weights still have to take up: negative when the moved slider went up,
        // positive when it went down.
        int d = 100 * n - sum;
        // The balancing starts at the weight after the moved one and wraps round, so the moved
        // slider is reached last and normally keeps the position the user gave it.
        int k = moved + 1 < n ? moved + 1 : 0;
        // Each weight takes as much of d as its range allows and passes on the rest. From 100, 60,
        // 140 with the first moved to 150, the sum is 350 and d is -50: the second would fall to
        // 10, stops at 50 and passes on -40, and the third becomes 100. The total is 300 again.
        // The step limit ends the loop after two rounds at the latest.
        for (int steps = 0; d != 0 && steps < 2 * n; ++steps) {
            auto& w = working_.weights[static_cast<std::size_t>(k)];
            const int v = w + d;
            if (v > kMaxWeight) {
                d = v - kMaxWeight;
                w = kMaxWeight;
            } else if (v < kMinWeight) {
                d = v - kMinWeight;
                w = kMinWeight;
            } else {
                d = 0;
                w = static_cast<std::int16_t>(v);
            }
            k = k + 1 < n ? k + 1 : 0;
        }
        // Writing the balanced weights back moves the sliders, which would call this handler again
        // in the middle of the loop.
        filling_ = true;
        for (int j = 0; j < n; ++j) {
            const auto i = static_cast<std::size_t>(j);
            weightSliders_[i]->setValue(working_.weights[i]);
            weightValues_[i]->setText(Percent(working_.weights[i]));
        }
        filling_ = false;
    }
    ApplyWorkingAnalysis();
}

// Switching the separation on brings back the away limits and advanced set kept in backup_;
// switching it off copies the home values over the away ones. Either way the result is applied and
// measured like any other edit.
void CDialogImpostazioneParametri::OnMantieniSeparate() {
    if (!IsValidLeague(leagueShown_)) return;
    CPunteggiAvanzati& a = working_.advanced;
    if (separate_->isChecked()) {
        working_.awayTotalMin = backup_.awayMin;
        working_.awayTotalMax = backup_.awayMax;
        a = backup_.advanced;
        // Set after the restore, because the backup may have been taken while the separation was
        // off and would carry false with it.
        a.separateHomeAway = true;
    } else {
        // Must come before the copying below, which overwrites the away values being kept.
        TakeBackup();
        working_.awayTotalMin = working_.homeTotalMin;
        working_.awayTotalMax = working_.homeTotalMax;
        a.awayTopAdjustment = a.homeTopAdjustment;
        a.awayBottomAdjustment = a.homeBottomAdjustment;
        a.awayStrongThreshold = a.homeStrongThreshold;
        a.awayWeakThreshold = a.homeWeakThreshold;
        using P = CPunteggiAvanzati;
        // Copies the nine match scores, one for each pairing of three results with three
        // strengths, from the home table to the away table.
        for (int r = 0; r < 3; ++r) {
            for (int s = 0; s < 3; ++s) {
                a.Score(P::kAway, P::Result(r), P::Strength(s)) = a.Score(P::kHome, P::Result(r), P::Strength(s));
            }
        }
        a.separateHomeAway = false;
    }
    ApplyWorkingAnalysis();
}

// Lets the advanced window edit working_ and then applies it. The outcome of that window is not
// looked at, so the analysis is measured again even if nothing was changed.
void CDialogImpostazioneParametri::OnPunteggiForzeLimiti() {
    if (!IsValidLeague(leagueShown_)) return;
    RunAdvancedParameters(0, working_, this);
    // Refreshed so that a later switch to separate restores the values just edited and not those
    // from before the window was opened.
    TakeBackup();
    // The advanced window may have changed the separation (it does not show the box).
    separate_->setChecked(working_.advanced.separateHomeAway);
    ApplyWorkingAnalysis();
}

// Tells the other windows that the shown league's analysis changed. With markModified false,
// g_dataModified gets back the value it had before, so bringing the windows up to date does not by
// itself mark the data as modified; a flag that was already set stays set.
void CDialogImpostazioneParametri::Realign(bool markModified) {
    const bool modified = g_dataModified;
    changePropagation().AnalysisChanged(leagueShown_);
    if (!markModified) g_dataModified = modified;
}

void CDialogImpostazioneParametri::OnAllinea() {
    if (!IsValidLeague(leagueShown_)) return;
    // loaded_ is left alone: Cancel still returns to the analysis found on loading, and reject
    // then sees that aligned_ differs and realigns the others.
    aligned_ = LiveAnalysis(leagueShown_);
    Realign(true);
    // The realignment wrote pane 2 from the league's archive; this window's copy is the one
    // in force while it is open.
    WriteStatusFromCopy();
    allinea_->setEnabled(false);
}

// The live analysis needs no storing, because edits are written to the league as they are made.
// What is left is to hand over the archive copy, if it changed, and to realign the other windows
// if they were last told of a different analysis.
void CDialogImpostazioneParametri::accept() {
    if (IsValidLeague(leagueShown_)) {
        const auto l = static_cast<std::size_t>(leagueShown_);
        if (archiveCopy_ != g_analysisArchives[l]) {
            g_analysisArchives[l] = archiveCopy_;
            g_dataModified = true;
        }
        if (CurrentOfShown() != aligned_) Realign(true);
    }
    CDialogNonModale::accept();
}

// Undoes the live edits by returning to loaded_. archiveCopy_ is simply not stored, which is why
// the status bar is written from the league's own archive here and not from the copy.
void CDialogImpostazioneParametri::reject() {
    if (IsValidLeague(leagueShown_)) {
        const auto l = static_cast<std::size_t>(leagueShown_);
        SetLiveAnalysis(leagueShown_, loaded_);
        figures_ = MeasureLiveAnalysis(leagueShown_);
        WriteAnalysisStatus(leagueShown_, figures_, g_analysisArchives[l], kFitFailedStatusText);
        // Needed only after an Allinea that left the other windows on an analysis now withdrawn.
        if (aligned_ != loaded_) Realign(true);
    }
    CDialogNonModale::reject();
}

// Makes a complete analysis current and sets the controls to match, the reverse of
// ApplyWorkingAnalysis, which reads them. There is no falling back here: if the measurement fails,
// the analysis stays live and ShowFigures says that it failed.
void CDialogImpostazioneParametri::ApplyAnalysis(const analysis::AnalysisParameters& given) {
    if (!IsValidLeague(leagueShown_)) return;
    // The controls cannot show a form window or weights outside their ranges: an analysis of
    // a damaged archive is made current as the controls show it.
    analysis::AnalysisParameters p = given;
    p.formWindow = std::clamp<std::int16_t>(p.formWindow, analysis::kMinFormWindow, analysis::kMaxFormWindow);
    for (int k = 0; k < 5; ++k) {
        auto& w = p.weights[static_cast<std::size_t>(k)];
        // With a form window of 3, weights of 160, 0, 100, 80, 80 become 150, 50, 100, 0, 0. The
        // total is not brought to 100 x n here; that happens when a weight slider is next moved.
        w = k < p.formWindow ? std::clamp<std::int16_t>(w, kMinWeight, kMaxWeight) : std::int16_t{0};
    }
    SetLiveAnalysis(leagueShown_, p);
    working_ = p;
    TakeBackup();
    filling_ = true;
    // Set before FillWeights, which takes the number of active weights from this slider.
    formSlider_->setValue(p.formWindow);
    formValue_->setText(QString::number(p.formWindow));
    separate_->setChecked(p.advanced.separateHomeAway);
    FillWeights(p, false);
    filling_ = false;
    figures_ = MeasureLiveAnalysis(leagueShown_);
    ShowFigures(true);
    if (LeagueHasData(leagueShown_)) inserisci_->setEnabled(figures_.valid);
    WriteStatusFromCopy();
    UpdateAllinea();
}

// --- The archive section.

void CDialogImpostazioneParametri::ShowArchiveEmpty() {
    // inserisci_ is not among the buttons turned off below, because an empty archive can still
    // receive the current analysis.
    for (QLabel* l : {archNumber_, archForm_, archWeights_, archSeparate_, archPrecision_, archUsage_}) {
        l->setText(QStringLiteral("-"));
    }
    archTitle_->clear();
    for (QPushButton* b : {recupera_, elimina_, confronta_, punteggiArchivio_, note_, previous_, next_}) b->setEnabled(false);
}

void CDialogImpostazioneParametri::ShowArchiveNumber() {
    archNumber_->setText(QStringLiteral("%1 DI %2").arg(shownNumber_).arg(archiveCopy_.GetCount()));
}

void CDialogImpostazioneParametri::ShowArchived(const CAnalisi& a) {
    const int n = a.formWindow;
    archForm_->setText(QString::number(n));
    // Only weights within the form window are listed: a window of 3 with equal weights reads "100%
    // - 100% - 100%".
    QString weights = QStringLiteral("%1% - %2%").arg(a.weights[0]).arg(a.weights[1]);
    for (int k = 2; k < 5; ++k) {
        if (n > k) weights += QStringLiteral(" - %1%").arg(a.weights[static_cast<std::size_t>(k)]);
    }
    archWeights_->setText(weights);
    archSeparate_->setText(a.advanced.separateHomeAway ? QStringLiteral("SI") : QStringLiteral("NO"));
    if (a.figuresValid) {
        archPrecision_->setText(FromLatin1(PrecisionOnlyText(a.precision1, a.precisionX, a.precision2)));
        archUsage_->setText(FromLatin1(FormatOneDecimal(a.dataUsage) + "% su " + std::to_string(a.advanced.seasonsIncluded) +
                                     " campionati"));
    } else {
        // Figures that could not be measured are never shown as figures.
        archPrecision_->setText(QStringLiteral("-"));
        archUsage_->setText(QStringLiteral("-"));
    }
    archTitle_->setText(FromLatin1(a.title));
    // setText leaves the cursor at the end, which would show the tail of a title too long for the
    // field; this brings its beginning into view.
    archTitle_->setCursorPosition(0);
}

// Shows the first analysis of the copy, or the empty state. shownNumber_ counts from 1 for the
// display, with 0 for an empty archive, and the browsing, insertion and removal handlers must keep
// it in step with the copy.
void CDialogImpostazioneParametri::FillArchive() {
    CAnalisi a;
    if (!archiveCopy_.GetFirst(a)) {
        shownNumber_ = 0;
        ShowArchiveEmpty();
        return;
    }
    shownNumber_ = 1;
    ShowArchiveNumber();
    ShowArchived(a);
    for (QPushButton* b : {recupera_, elimina_, confronta_, punteggiArchivio_, note_}) b->setEnabled(true);
    next_->setEnabled(archiveCopy_.GetCount() > 1);
    previous_->setEnabled(false);
    AddControlToolTip(previous_, tooltip_, QStringLiteral("Visualizza la precedente analisi nell'archivio"));
    AddControlToolTip(next_, tooltip_, QStringLiteral("Visualizza la successiva analisi nell'archivio"));
}

void CDialogImpostazioneParametri::OnArchivioPrecedente() {
    CAnalisi a;
    // At the start of the archive nothing is returned, and the number and the buttons stay as they
    // are.
    if (!archiveCopy_.GetPrevious(a)) return;
    --shownNumber_;
    previous_->setEnabled(shownNumber_ > 1);
    next_->setEnabled(true);
    ShowArchiveNumber();
    ShowArchived(a);
}

void CDialogImpostazioneParametri::OnArchivioSuccessivo() {
    CAnalisi a;
    if (!archiveCopy_.GetNext(a)) return;
    ++shownNumber_;
    // Moving from 2 to 3 in an archive of three turns this button off, since 3 is not below 3.
    next_->setEnabled(shownNumber_ < archiveCopy_.GetCount());
    previous_->setEnabled(true);
    ShowArchiveNumber();
    ShowArchived(a);
}

// Archives the league's live analysis, with freshly measured figures, at position 1 of the copy.
// The stored archive does not change until the edits are confirmed.
void CDialogImpostazioneParametri::OnInserisci() {
    const int league = leagueShown_;
    if (!IsValidLeague(league)) return;
    const MeasuredAnalysis m = MeasureLiveAnalysis(league);
    if (!m.valid) return;  // never archive figures that could not be measured
    CAnalisi values;
    values.SetParameters(LiveAnalysis(league));
    values.precision1 = m.p1;
    values.precisionX = m.pX;
    values.precision2 = m.p2;
    values.dataUsage = m.usage;
    values.figuresValid = true;
    // A result of 0 means that nothing was inserted, so the display is left as it was.
    if (archiveCopy_.Insert(values, search::AnalysisTitleNow(), 1) == 0) return;
    CAnalisi shown;
    archiveCopy_.GetCurrent(shown);
    ShowArchived(shown);
    // Needed for the first insertion, which finds these buttons turned off by ShowArchiveEmpty and
    // the numbering at 0.
    for (QPushButton* b : {recupera_, elimina_, confronta_, punteggiArchivio_, note_}) b->setEnabled(true);
    if (archiveCopy_.GetCount() == 1) shownNumber_ = 1;
    ShowArchiveNumber();
    if (archiveCopy_.GetCount() > 1) next_->setEnabled(true);
    if (MainWindowServices* main = mainWindow()) main->SetStatusText(2, ArchiveLookupText(archiveCopy_, values.Parameters(), m));
}

// Replaces the current analysis with the archived one shown. The replaced one is not archived
// first, so it has to be inserted beforehand if it is to be kept. OK is turned on again because an
// earlier refused edit may have turned it off.
void CDialogImpostazioneParametri::OnRecupera() {
    CAnalisi a;
    if (!archiveCopy_.GetCurrent(a)) return;
    ApplyAnalysis(a.Parameters());
    ok_->setEnabled(true);
}

void CDialogImpostazioneParametri::OnElimina() {
    if (archiveCopy_.GetCount() == 0) return;
    if (platform::messageBox("Vuoi eliminare dall'archivio l'analisi visualizzata?", platform::Icon::Question,
                             platform::Buttons::YesNo) != platform::Answer::Yes) {
        return;
    }
    // Removes it from the copy only, so Cancel brings it back. The status lookup below comes
    // afterwards, so that it no longer finds the removed analysis.
    archiveCopy_.RemoveCurrent();
    figures_ = MeasureLiveAnalysis(leagueShown_);
    if (MainWindowServices* main = mainWindow(); main && figures_.valid) {
        main->SetStatusText(2, ArchiveLookupText(archiveCopy_, LiveAnalysis(leagueShown_), figures_));
    }
    CAnalisi a;
    if (archiveCopy_.GetCurrent(a)) {
        ShowArchived(a);
        // Happens when the last analysis was removed: at 3 of 3 the count drops to 2, so the
        // number follows to 2 and there is no next one.
        if (shownNumber_ > archiveCopy_.GetCount()) {
            shownNumber_ = archiveCopy_.GetCount();
            next_->setEnabled(false);
        }
        if (archiveCopy_.GetCount() == 1) {
            previous_->setEnabled(false);
            next_->setEnabled(false);
        }
        ShowArchiveNumber();
    } else {
        shownNumber_ = 0;
        ShowArchiveEmpty();
    }
    ok_->setEnabled(true);
}

void CDialogImpostazioneParametri::OnConfronta() {
    CAnalisi a;
    if (!IsValidLeague(leagueShown_) || !archiveCopy_.GetCurrent(a)) return;
    CompareWithCurrent(leagueShown_, a, "Pronova 2004. Confronto tra: Analisi Corrente / Analisi in Archivio");
}

void CDialogImpostazioneParametri::OnNote() {
    CDialogDescrizioneAnalisi dialog(0, nullptr);
    // Points into archiveCopy_, so an accepted edit becomes part of the copy and is stored with
    // it. It stays null when the position is outside the archive; the dialog then opens empty and
    // its texts are not kept.
    CAnalisi* shown = nullptr;
    if (archiveCopy_.position >= 0 && archiveCopy_.position < archiveCopy_.GetCount()) {
        shown = &archiveCopy_.analyses[static_cast<std::size_t>(archiveCopy_.position)];
        dialog.title = shown->title;
        dialog.description = shown->description;
    }
    if (dialog.exec() == QDialog::Accepted && shown) {
        shown->title = dialog.title;
        shown->description = dialog.description;
    }
    // Also correct after Cancel, because the dialog's members then still hold the title they were
    // given.
    archTitle_->setText(FromLatin1(dialog.title));
    archTitle_->setCursorPosition(0);
}

// Shows the advanced parameters of the archived analysis. The window gets a local copy that is
// discarded, so the archive is not changed from here.
void CDialogImpostazioneParametri::OnPunteggiForzeLimitiArchivio() {
    CAnalisi a;
    if (!IsValidLeague(leagueShown_) || !archiveCopy_.GetCurrent(a)) return;
    const analysis::AnalysisParameters remembered = LiveAnalysis(leagueShown_);
    analysis::AnalysisParameters shown = a.Parameters();
    RunAdvancedParameters(1, shown, nullptr);
    // The league gets back the analysis it had before the window opened, and the fit that follows
    // makes its model match that analysis again.
    SetLiveAnalysis(leagueShown_, remembered);
    FitLeague(leagueShown_);
}
