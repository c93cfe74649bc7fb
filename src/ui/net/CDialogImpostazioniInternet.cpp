#include "ui/net/CDialogImpostazioniInternet.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "leaguedata/ProgramFolder.h"
#include "net/NetSettingsFile.h"
#include "platform/FileDialogs.h"
#include "platform/Services.h"
#include "ui/common/DialogCommon.h"

std::string g_makerServerAddress;
std::string g_snaiServerAddress;
std::string g_httpsCaFile;

net::NetSettings CurrentNetSettings()
{
    net::NetSettings s;
    s.makerServer = g_makerServerAddress;
    s.snaiServer = g_snaiServerAddress;
    s.caFile = g_httpsCaFile;
    return s;
}

namespace {

void Apply(const net::NetSettings& s)
{
    g_makerServerAddress = s.makerServer;
    g_snaiServerAddress = s.snaiServer;
    g_httpsCaFile = s.caFile;
}

}  // namespace

void ResetInternetSettings() { Apply(net::NetSettings{}); }

bool LoadInternetSettings(const std::filesystem::path& folder, std::string& message)
{
    net::NetSettings read;
    switch (net::LoadNetSettingsFile(folder / net::kNetSettingsFileName, read, message)) {
    case net::NetSettingsLoad::Missing:
        Apply(net::NetSettings{});
        return true;
    case net::NetSettingsLoad::Loaded:
        Apply(read);
        return true;
    case net::NetSettingsLoad::CaFileRefused:
        Apply(read);
        return false;
    case net::NetSettingsLoad::Damaged:
        break;
    }
    return false;
}

bool StoreInternetSettings(const net::NetSettings& settings, std::string& message)
{
    net::NetSettings checked;
    if (!net::CheckNetSettings(settings, checked, message)) return false;
    if (!net::CheckCaFile(checked.caFile, message)) return false;
    if (!net::SaveNetSettingsFile(ProgramFolderPath() / net::kNetSettingsFileName, checked)) {
        message = std::string("Impossibile salvare le impostazioni Internet nel file \"") + net::kNetSettingsFileName +
                  "\".\nLe impostazioni non sono state cambiate.";
        return false;
    }
    Apply(checked);
    return true;
}

CDialogImpostazioniInternet::CDialogImpostazioniInternet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quotix 5 - Impostazioni Internet"));
    setObjectName(QStringLiteral("CDialogImpostazioniInternet"));
    const auto edit = [this](const std::string& value, const char* name) {
        auto* e = new QLineEdit(FromLatin1(value), this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(static_cast<int>(net::kMaxCaFileLength));
        e->setMinimumWidth(320);
        return e;
    };
    maker_ = edit(g_makerServerAddress, "makerServer");
    maker_->setMaxLength(static_cast<int>(net::kMaxServerAddressLength));
    maker_->setPlaceholderText(QStringLiteral("server[:porta]"));
    snai_ = edit(g_snaiServerAddress, "snaiServer");
    snai_->setMaxLength(static_cast<int>(net::kMaxServerAddressLength));
    snai_->setPlaceholderText(QStringLiteral("server[:porta]"));
    caFile_ = edit(std::string(), "caFile");
    caFile_->setText(QString::fromStdString(g_httpsCaFile));  // a file name: the system's encoding
    caFile_->setPlaceholderText(QStringLiteral("vuoto: certificati del sistema"));
    auto* sfoglia = Button("&Sfoglia...", "sfoglia", this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server dei dati di Pronova :"), maker_);
    form->addRow(QStringLiteral("Server delle quote SNAI :"), snai_);
    auto* caRow = new QHBoxLayout;
    caRow->addWidget(caFile_, 1);
    caRow->addWidget(sfoglia);
    form->addRow(QStringLiteral("Certificati per https :"), caRow);

    auto* note = new QLabel(QStringLiteral("Gli indirizzi si scrivono come nome del server, eventualmente seguito da "
                                           "':' e dal numero della porta.\nSe il file dei certificati e' vuoto si "
                                           "usano i certificati del sistema."),
                            this);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("annulla"));

    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(note);
    all->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CDialogImpostazioniInternet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialogImpostazioniInternet::reject);
    connect(sfoglia, &QPushButton::clicked, this, &CDialogImpostazioniInternet::OnSfoglia);
}

void CDialogImpostazioniInternet::OnSfoglia()
{
    platform::FileDialogOptions options;
    options.title = "Quotix 5 - File dei Certificati";
    options.filter = "Certificati (*.pem;*.crt)|*.pem;*.crt|Tutti i file (*.*)|*.*||";
    options.mustExist = true;
    options.fileName = caFile_->text().toStdString();
    if (const std::optional<std::string> chosen = platform::fileDialogs().openFile(options))
        caFile_->setText(QString::fromStdString(*chosen));
}

void CDialogImpostazioniInternet::accept()
{
    net::NetSettings s;
    s.makerServer = ToLatin1(maker_->text().trimmed());
    s.snaiServer = ToLatin1(snai_->text().trimmed());
    s.caFile = caFile_->text().trimmed().toStdString();
    std::string message;
    if (!StoreInternetSettings(s, message)) {
        Warn(message);
        return;
    }
    QDialog::accept();
}
