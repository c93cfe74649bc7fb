#pragma once
// The conditional-access window of the GLOBET download: the user may type the login and the
// password GLOBET gave him, used for this download's login only; "&Accetto" sends them,
// "&Non accetto" reads only the freely published odds.

#include <QDialog>

#include "net/GlobetReader.h"

class CWorker;
class QLineEdit;
class QPushButton;

class CDialogAccessoCondizionato : public QDialog {
    Q_OBJECT
public:
    explicit CDialogAccessoCondizionato(QWidget* parent = nullptr);
    ~CDialogAccessoCondizionato() override;

    // After "&Accetto": moves the typed login and password into `credentials` (UTF-8) and
    // overwrites them here; the edits are emptied.
    void TakeCredentials(net::GlobetCredentials& credentials);

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    void OnUpdateLoginPassword();
    void OnOK();
    void OnCancel();
    void ClearEdits();

    QLineEdit* login_;
    QLineEdit* password_;
    QPushButton* refuse_ = nullptr;
    QPushButton* accept_;
    net::GlobetCredentials typed_;
};

// The GLOBET reader's question for a download run by `worker`: the window shown on the
// interface thread while the job waits; declined when a stop comes first.
net::GlobetAccessPrompt GlobetAccessPromptFor(CWorker& worker);
