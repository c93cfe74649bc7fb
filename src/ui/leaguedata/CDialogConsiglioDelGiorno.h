#pragma once
// Tip of the day: one tip on using the program at a time, remembering across runs which tip
// comes next and whether tips appear at start-up.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class CDialogConsiglioDelGiorno : public QDialog {
    Q_OBJECT
public:
    explicit CDialogConsiglioDelGiorno(QWidget* parent = nullptr);

    // Shows the next tip modally, with the start-up box ticked.
    int Run();
    void OnProssimo();
    void accept() override;  // "&Chiudi" (the default button: also Enter)
    void reject() override;  // Escape and the close box: closes as "&Chiudi" does
    // Whether the tips appear at start-up; a missing setting is created ("SI", first tip).
    static bool ShouldShowAtStart();

    QString TipShown() const;

private:
    void CreateControls();
    void LayOut();
    void Connect();

    QPlainTextEdit* edit_ = nullptr;
    QCheckBox* atStart_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* next_ = nullptr;
};
