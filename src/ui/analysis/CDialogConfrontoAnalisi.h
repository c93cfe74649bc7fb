#pragma once
// Two analyses' parameters side by side, each value of the first followed by " / " and the
// same value of the second (modal); "&Stampa" prints the comparison. It changes nothing.

#include <QDialog>

#include "analysis/EstimateEngine.h"

#include <map>
#include <string>

class QLabel;

class CDialogConfrontoAnalisi : public QDialog {
    Q_OBJECT
public:
    explicit CDialogConfrontoAnalisi(QWidget* parent = nullptr);

    std::string caption;
    // The form windows are not compared.
    analysis::AnalysisParameters first;
    analysis::AnalysisParameters second;

    // Fills the controls (exec does it first).
    void InitDialog();
    int exec() override;
    void OnStampa();

    // The text of control `id`.
    QString Text(int id) const;
    // The lines of the printout (y, text), as OnStampa prints them.
    std::vector<std::pair<int, std::string>> PrintedLines() const;

private:
    QLabel* Value(int id);
    std::map<int, QLabel*> values_;
};
