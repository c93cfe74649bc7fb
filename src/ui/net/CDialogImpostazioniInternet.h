#pragma once
// The Internet settings of the program: the address of the maker's data server (bookmaker
// list files, analysis exchange), the address of SNAI's web host and the file of trusted
// authorities for the secure requests (empty: the system's). They are kept in the program's
// folder ("Internet.cfg") and loaded at start; empty until the user sets them.
//
// "Quotix 5 - Impostazioni Internet" is the small window where the user sets them, reached from
// the odds-via-Internet window; the analysis exchange's address field writes the same setting.

#include <QDialog>

#include <filesystem>
#include <string>

#include "net/PageFetch.h"

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// The settings in use (user-interface thread only; a download takes a copy when it starts).
extern std::string g_makerServerAddress;  // host[:port]; empty: not set
extern std::string g_snaiServerAddress;   // host[:port]; empty: not set
extern std::string g_httpsCaFile;         // PEM file; empty: the system's authorities

// The three settings as the transfers take them.
net::NetSettings CurrentNetSettings();
// Reads the settings file of `folder` into the settings. A missing file leaves them empty; a
// damaged one leaves them as they are and gives false with the Italian message. A CA file that
// is not a readable regular file is left out (the system's authorities) and gives false with
// its message.
bool LoadInternetSettings(const std::filesystem::path& folder, std::string& message);
// Checks `settings` (addresses host[:port], the CA file an existing file), writes them to the
// settings file of the program's folder and makes them the settings in use. False with the
// Italian message, and nothing changed, when a value is refused or the file cannot be written.
bool StoreInternetSettings(const net::NetSettings& settings, std::string& message);
// Empties the settings in use (the program's start; tests).
void ResetInternetSettings();

class CDialogImpostazioniInternet : public QDialog {
    Q_OBJECT
public:
    explicit CDialogImpostazioniInternet(QWidget* parent = nullptr);
    // OK: the values are checked and stored; a refused value keeps the window open.
    void accept() override;
    void OnSfoglia();

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    QLineEdit* maker_;
    QLineEdit* snai_;
    QLineEdit* caFile_;
    QPushButton* sfoglia_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
