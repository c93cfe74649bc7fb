#pragma once
// Step 3 of the strategy search: the search has ended; the window names the HTML report and
// "Apri documento" shows it in the user's browser.

#include <QDialog>

class CRicercaStrategie;
class QLineEdit;
class QPushButton;

class RicercaFiltri3 : public QDialog {
    Q_OBJECT
public:
    explicit RicercaFiltri3(CRicercaStrategie* search, QWidget* parent = nullptr);

    // Opens the report through the platform's browser; a failure is not reported.
    void OnApriDocumento();

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    CRicercaStrategie* search_;
    QLineEdit* reportName_;
    QPushButton* apri_;
    QPushButton* chiudi_;
};
