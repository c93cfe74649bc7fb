#pragma once
// The notes of a play ("Descrizione Giocata Totocalcio"): a free text the user writes.

#include <QDialog>

#include <string>

#include "ui/common/CFumettoCtrl.h"

class QPlainTextEdit;

class CDialogDescrizioneGiocata : public QDialog {
    Q_OBJECT
public:
    CDialogDescrizioneGiocata(const std::string& notes, QWidget* parent = nullptr);
    // The text after OK (Latin-1, at most the length a play keeps).
    std::string Notes() const;

private:
    QPlainTextEdit* edit_;
    CFumettoCtrl tips_;
};
