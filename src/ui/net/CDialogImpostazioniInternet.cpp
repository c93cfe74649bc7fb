/*
 * Keeps the three Internet settings in use, reads and writes them through the settings file, and
 * drives the window that edits them. A single helper replaces the settings in use, whether they
 * come from a load, a store or a reset. Storing checks the values first, then writes the file,
 * then adopts them, so a failure at either earlier step leaves the old ones working. The window
 * fills its fields from the settings when it is built and passes them back on OK.
 */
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

// Replaces the three values together, so an address from one source is not left beside a
// certificate file from another.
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
    // A missing file counts as success, and the defaults are applied so that values from an
    // earlier load do not linger.
    case net::NetSettingsLoad::Missing:
        Apply(net::NetSettings{});
        return true;
    case net::NetSettingsLoad::Loaded:
        Apply(read);
        return true;
    // False does not mean "unchanged" here: the addresses that were read come into use even though
    // the caller also gets a message about the certificate file.
    case net::NetSettingsLoad::CaFileRefused:
        Apply(read);
        return false;
    // What was read is dropped and the settings in use stay as they were.
    case net::NetSettingsLoad::Damaged:
        break;
    }
    return false;
}

bool StoreInternetSettings(const net::NetSettings& settings, std::string& message)
{
    // From here on `checked` is what gets saved and applied; the caller's `settings` are just the
    // input of the check.
    net::NetSettings checked;
    if (!net::CheckNetSettings(settings, checked, message)) return false;
    if (!net::CheckCaFile(checked.caFile, message)) return false;
    // The write comes before Apply, so when it fails the program keeps running on the old values,
    // as the message says.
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
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogImpostazioniInternet::CreateControls()
{
    const auto edit = [this](const char* name, std::size_t maxLength, const char* placeholder) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(static_cast<int>(maxLength));
        e->setMinimumWidth(320);
        e->setPlaceholderText(QString::fromUtf8(placeholder));
        return e;
    };
    maker_ = edit("makerServer", net::kMaxServerAddressLength, "server[:porta]");
    snai_ = edit("snaiServer", net::kMaxServerAddressLength, "server[:porta]");
    caFile_ = edit("caFile", net::kMaxCaFileLength, "vuoto: certificati del sistema");
    sfoglia_ = Button("&Sfoglia...", "sfoglia", this);
    buttons_ = new QDialogButtonBox(this);
    // The role decides which signal the button box emits: AcceptRole leads to accept() and
    // RejectRole to reject() through Connect().
    auto* ok = buttons_->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = buttons_->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("annulla"));
}

void CDialogImpostazioniInternet::LayOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server dei dati di Pronova :"), maker_);
    form->addRow(QStringLiteral("Server delle quote SNAI :"), snai_);
    auto* caRow = new QHBoxLayout;
    caRow->addWidget(caFile_, 1);
    caRow->addWidget(sfoglia_);
    form->addRow(QStringLiteral("Certificati per https :"), caRow);

    auto* note = new QLabel(QStringLiteral("Gli indirizzi si scrivono come nome del server, eventualmente seguito da "
                                           "':' e dal numero della porta.\nSe il file dei certificati e' vuoto si "
                                           "usano i certificati del sistema."),
                            this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(note);
    all->addWidget(buttons_);
}

void CDialogImpostazioniInternet::InitialState()
{
    // The addresses go through Latin-1 here and again in accept(); the two conversions must stay a
    // pair.
    maker_->setText(FromLatin1(g_makerServerAddress));
    snai_->setText(FromLatin1(g_snaiServerAddress));
    caFile_->setText(QString::fromStdString(g_httpsCaFile));  // a file name: the system's encoding
}

void CDialogImpostazioniInternet::Connect()
{
    connect(buttons_, &QDialogButtonBox::accepted, this, &CDialogImpostazioniInternet::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &CDialogImpostazioniInternet::reject);
    connect(sfoglia_, &QPushButton::clicked, this, &CDialogImpostazioniInternet::OnSfoglia);
}

void CDialogImpostazioniInternet::OnSfoglia()
{
    platform::FileDialogOptions options;
    options.title = "Quotix 5 - File dei Certificati";
    options.filter = "Certificati (*.pem;*.crt)|*.pem;*.crt|Tutti i file (*.*)|*.*||";
    options.mustExist = true;
    options.fileName = caFile_->text().toStdString();
    // No choice leaves the field alone. A chosen name is just text in the field until OK stores
    // it.
    if (const std::optional<std::string> chosen = platform::fileDialogs().openFile(options))
        caFile_->setText(QString::fromStdString(*chosen));
}

void CDialogImpostazioniInternet::accept()
{
    net::NetSettings s;
    // Trimming makes a field of blanks equal to an empty one, which means "not set".
    s.makerServer = ToLatin1(maker_->text().trimmed());
    s.snaiServer = ToLatin1(snai_->text().trimmed());
    s.caFile = caFile_->text().trimmed().toStdString();
    std::string message;
    // Returning without QDialog::accept() keeps the window open with the typed text, so the user
    // can correct it.
    if (!StoreInternetSettings(s, message)) {
        Warn(message);
        return;
    }
    QDialog::accept();
}
