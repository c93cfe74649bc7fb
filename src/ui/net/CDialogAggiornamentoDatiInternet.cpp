#include "ui/net/CDialogAggiornamentoDatiInternet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <fstream>

#include "configfile/Globals.h"
#include "leaguedata/Globals.h"
#include "platform/FileDialogs.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "ui/common/CFumettoCtrl.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "ui/net/CDialogImpostazioniInternet.h"

CDialogAggiornamentoDatiInternet::CDialogAggiornamentoDatiInternet(
    const std::array<std::int32_t, kLeagueCount>& chosen, QWidget* parent)
    : QDialog(parent)
{
    for (std::size_t i = 0; i < chosen.size(); ++i) chosen_[i] = chosen[i] == 1;
    setWindowTitle(QStringLiteral("Pronova 2004 - Aggiornamento Dati via Internet"));
    setObjectName(QStringLiteral("CDialogAggiornamentoDatiInternet"));
    CreateControls();
    LayOut();
    TooltipsAndTabOrder();
    InitialState();
    Connect();
}

void CDialogAggiornamentoDatiInternet::CreateControls()
{
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("address"));
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setMinimumSize(460, 260);
    aggiorna_ = Button("&Aggiorna", "aggiorna", this);
    cancella_ = Button("&Cancella", "cancella", this);
    ok_ = Button("&OK", "ok", this);
    salvaNews_ = Button("&Salva News", "salvaNews", this);
}

void CDialogAggiornamentoDatiInternet::LayOut()
{
    auto* group = new QGroupBox(QStringLiteral("MESSAGGI"), this);
    auto* g = new QVBoxLayout(group);
    g->addWidget(log_);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Indirizzo del server:"), this));
    top->addWidget(address_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aggiorna_);
    buttons->addWidget(salvaNews_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancella_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(group, 1);
    all->addLayout(buttons);
}

void CDialogAggiornamentoDatiInternet::TooltipsAndTabOrder()
{
    tips_ = new CFumettoCtrl(this);
    AddControlToolTip(aggiorna_, tips_, QStringLiteral("Stabilisce/Abbandona il collegamento con il web server"));
    AddControlToolTip(address_, tips_, QStringLiteral("Contiene l'indirizzo del web server con gli aggiornamenti"));
    AddControlToolTip(salvaNews_, tips_, QStringLiteral("Salva le news in un file di testo"));
}

void CDialogAggiornamentoDatiInternet::InitialState()
{
    address_->setText(FromLatin1(g_updateServerAddress));
    salvaNews_->setEnabled(false);
    ok_->setEnabled(false);
    ok_->setDefault(false);
    aggiorna_->setDefault(true);
}

void CDialogAggiornamentoDatiInternet::Connect()
{
    worker_.SetStopButton(aggiorna_);
    connect(aggiorna_, &QPushButton::clicked, this, &CDialogAggiornamentoDatiInternet::OnAggiorna);
    connect(salvaNews_, &QPushButton::clicked, this, &CDialogAggiornamentoDatiInternet::OnSalvaNews);
    connect(ok_, &QPushButton::clicked, this, &CDialogAggiornamentoDatiInternet::OnOK);
    connect(cancella_, &QPushButton::clicked, this, &CDialogAggiornamentoDatiInternet::reject);
    connect(&worker_, &CWorker::logLines, this, [this](const std::vector<std::string>& lines) {
        for (const std::string& l : lines) AppendLog(l);
    });
    connect(&worker_, &CWorker::finished, this, &CDialogAggiornamentoDatiInternet::OnRunFinished);
}

void CDialogAggiornamentoDatiInternet::AppendLog(const std::string& line)
{
    AppendLogLine(log_, line);
}

void CDialogAggiornamentoDatiInternet::OnAggiorna()
{
    if (worker_.Running()) {
        // "&Interrompi": the worker ends at its next check.
        worker_.RequestStop();
        aggiorna_->setEnabled(false);
        return;
    }
    cancella_->setEnabled(false);
    ok_->setEnabled(false);
    salvaNews_->setEnabled(false);
    newsText_.clear();
    log_->clear();
    g_updateServerAddress = ToLatin1(address_->text().trimmed());
    run_ = std::make_shared<net::DataUpdateRun>();
    worker_.Start([run = run_, settings = CurrentNetSettings(), address = g_updateServerAddress,
                   chosen = chosen_](CWorker& w) {
        // Every stop request (the button, the close, the program's exit) reaches the transfer.
        net::DownloadControl control;
        control.stop = &w.StopFlag();
        control.clock = &platform::appClock();
        control.log = [&w](const std::string& line) { w.Log(line); };
        *run = net::RunDataUpdate(platform::http(), settings, address, chosen, control);
    });
}

void CDialogAggiornamentoDatiInternet::OnRunFinished(bool)
{
    aggiorna_->setEnabled(true);
    cancella_->setEnabled(true);
    // A stop during the news still ends a completed run: every league file is there.
    const bool completed = run_ && run_->completed;
    ok_->setEnabled(completed);
    if (completed) {
        for (const std::string& item : run_->news) newsText_ += item + "\n";
        salvaNews_->setEnabled(!run_->news.empty());
    } else {
        run_.reset();
    }
}

void CDialogAggiornamentoDatiInternet::OnSalvaNews()
{
    const platform::LocalDateTime t = platform::appClock().localNow();
    const std::string name = platform::Format("News %02d-%02d-%04d %02dh%02dm%02ds", t.day, t.month, t.year, t.hour,
                                              t.minute, t.second);
    platform::FileDialogOptions o;
    o.title = "Pronova 2004 - Salvataggio News";
    o.filter = "File di Testo (*.TXT)|*.TXT||";
    o.defaultExt = "TXT";
    o.fileName = name;
    o.mustExist = false;
    const std::optional<std::string> path = platform::fileDialogs().saveFile(o);
    if (!path) return;
    std::ofstream out(*path, std::ios::trunc);
    out << newsText_;
    out.close();
    if (!out) Warn("Errore nell'apertura del file per salvare le news.");
}

void CDialogAggiornamentoDatiInternet::OnOK()
{
    if (!run_ || worker_.Running()) return;
    net::DataUpdatePlan plan = net::PrepareDataUpdate(chosen_, run_->files);
    if (!plan.Ok()) {
        // Nothing has been changed: the user may try again or leave.
        AppendLog(plan.error);
        Warn(plan.error);
        ok_->setEnabled(false);
        return;
    }
    platform::Message m;
    m.text = "Dati ricevuti:\n\n" + net::DescribePlan(plan) + "\nSi vuole procedere con l'aggiornamento?";
    m.icon = platform::Icon::Question;
    m.buttons = platform::Buttons::YesNo;
    if (platform::prompt().ask(m) != platform::Answer::Yes) return;
    ok_->setEnabled(false);
    aggiorna_->setEnabled(false);
    cancella_->setEnabled(false);
    AppendLog("\r\r\nAttendere il caricamento dei dati in memoria...");
    g_updateServerAddress = ToLatin1(address_->text().trimmed());
    net::CommitDataUpdate(plan);
    QDialog::accept();
}

void CDialogAggiornamentoDatiInternet::accept()
{
    // Enter does not load the data: only "&OK" does.
    if (ok_->isEnabled()) OnOK();
}

void CDialogAggiornamentoDatiInternet::reject()
{
    if (worker_.Running()) {
        // Esc and the close box while the worker runs: stop it first.
        worker_.StopAndJoin();
    }
    if (!cancella_->isEnabled()) return;
    run_.reset();
    QDialog::reject();
}

bool RunAggiornamentoViaInternet(QWidget* parent)
{
    CDialogSelezioneCampionati picker(1, parent);
    if (picker.exec() != QDialog::Accepted) return false;
    CDialogAggiornamentoDatiInternet dialog(picker.ChosenFlags(), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    return true;
}
