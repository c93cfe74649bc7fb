#pragma once
// The parameter-search sheet "Pronova 2004 - Ricerche Migliori Analisi": the pages
// "Dall'Analisi Corrente" and "Negli Archivi", OK and Cancel (OK disabled when it opens).
// Built once by the frame and run modally by "&Ricerca Parametri"; a page whose search runs
// cannot be left, and closing the sheet stops the running search first.

#include <QDialog>

class CDialogDallAnalisiCorrente;
class CDialogNegliArchivi;
class QPushButton;
class QTabWidget;

class CSheetRicercheMiglioriAnalisi : public QDialog {
    Q_OBJECT
public:
    explicit CSheetRicercheMiglioriAnalisi(QWidget* parent = nullptr);

    // Each opening: the pages' OnInitDialog, OK disabled, the first page shown.
    int exec() override;
    void accept() override;
    void reject() override;

    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    CDialogDallAnalisiCorrente* CurrentPage() const { return current_; }
    CDialogNegliArchivi* ArchivesPage() const { return archives_; }
    QTabWidget* Tabs() const { return tabs_; }
    // Opens the pages without running the sheet (tests, pictures).
    void Initialise();
    // While a search runs: the other page cannot be chosen.
    void LockOnPage(QWidget* page, bool locked);

private:
    QTabWidget* tabs_;
    CDialogDallAnalisiCorrente* current_;
    CDialogNegliArchivi* archives_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int shown_ = 0;
};
