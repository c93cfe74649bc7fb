#pragma once
// Small prompt in which the user types the full name of a file to open and load.

#include <QDialog>
#include <QString>

class QLineEdit;

class CCaricaFile : public QDialog {
    Q_OBJECT
public:
    explicit CCaricaFile(QWidget* parent = nullptr);
    void accept() override;  // OnClickedOK
    QString FileName() const { return fileName_; }

private:
    QLineEdit* edit_;
    QString fileName_;
};
