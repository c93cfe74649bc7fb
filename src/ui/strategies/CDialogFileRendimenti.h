#pragma once
// "Creazione o Aggiornamento File di Rendimenti": chooses the yield file into which the yield
// window saves the week, and how (a new file, a week added to an existing file, or the last
// week of an existing file replaced). The file itself is written by the yield engine after
// the window has closed with OK.

#include <QDialog>

#include <string>

#include "strategies/CRendimento.h"

class QRadioButton;

class CDialogFileRendimenti : public QDialog {
    Q_OBJECT
public:
    explicit CDialogFileRendimenti(QWidget* parent = nullptr);

    // After OK: the chosen file and the way to save into it.
    const std::string& Path() const { return path_; }
    YieldSaveMode SaveMode() const { return mode_; }

    QRadioButton* NewFileRadio() const { return newFile_; }
    QRadioButton* AppendRadio() const { return append_; }
    QRadioButton* ReplaceRadio() const { return replace_; }

public slots:
    // Asks for the file; a cancelled file dialog or a file that cannot be used leaves the
    // window open.
    void accept() override;

private:
    QRadioButton* newFile_;
    QRadioButton* append_;
    QRadioButton* replace_;
    std::string path_;
    YieldSaveMode mode_ = YieldSaveMode::Append;
};
