#pragma once
// Two analyses' parameters side by side, each value of the first followed by " / " and the
// same value of the second (modal); "&Stampa" prints the comparison. It changes nothing.

#include <QDialog>

#include "analysis/EstimateEngine.h"

#include <initializer_list>
#include <map>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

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
    // A row of two pairs of values: its side's caption, then each pair's caption and the ids
    // of its two values (first analysis, second analysis).
    struct PairsRow {
        const char* side;
        const char* first;
        int first1, first2;
        const char* second;
        int second1, second2;
    };

    void CreateControls();
    void LayOut();
    QWidget* ValuePair(QWidget* parent, int first, int second);
    QGroupBox* ScoreGroup(const char* title, int side);
    QGroupBox* PairsGroup(const char* title, std::initializer_list<PairsRow> rows);
    QGroupBox* SeasonsGroup();
    void Connect();
    // The steps of InitDialog.
    void SetValue(int id, const std::string& text);
    void ShowWeights();
    void ShowScores();
    void ShowSeasons();
    void ShowLimits();

    // The label of value `id`, made and recorded.
    QLabel* Value(int id);
    std::map<int, QLabel*> values_;
    QPushButton* ok_ = nullptr;
    QPushButton* stampa_ = nullptr;
};
