#pragma once
// New season of the current league: the user lists the new season's teams; on OK the list
// becomes the league's current team list and a season separator opens the season.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class CDialogNuovoCampionato : public QDialog {
    Q_OBJECT
public:
    explicit CDialogNuovoCampionato(QWidget* parent = nullptr);

    void OnAggiungi();
    void OnTogli();
    void accept() override;  // OnOK

protected:
    // Enter in the name field adds the typed name and is not passed on to "&OK".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void Connect();

    QLineEdit* edit_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* aggiungi_ = nullptr;
    QPushButton* togli_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int league_;
};
