#pragma once
// The title and the description of one analysis, shown and (in the editable mode) edited
// (modal, caption "Descrizione Analisi"). The caller puts the texts in, runs the dialog and, in
// the editable mode, reads them back after OK; Cancel leaves the members as they were given.

#include <QDialog>

#include <string>

class CFumettoCtrl;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDialogDescrizioneAnalisi : public QDialog {
    Q_OBJECT
public:
    // readOnly non-zero: both texts are shown but cannot be edited.
    explicit CDialogDescrizioneAnalisi(int readOnly = 0, QWidget* parent = nullptr);

    std::string title;        // Latin-1, as the analyses hold it
    std::string description;  // Latin-1; line breaks kept

    int exec() override;
    void accept() override;

private:
    void CreateControls();
    void LayOut();
    void Connect();

    int readOnly_;
    CFumettoCtrl* tooltip_;
    QLineEdit* titleEdit_ = nullptr;
    QPlainTextEdit* descriptionEdit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
