#pragma once
// Step 1 of the strategy wizard (modal): the user defines the strategy's event rules one after
// the other (rule i is "Evento" with letter 'A' + i): leagues, prediction type, ordering
// position and the limits of probabilities, equity, odds and double-chance probability. In
// create mode each inserted rule is appended to the strategy at once. The same window edits
// one rule of a listed strategy (edit mode): the rule is written only by "&Modifica", and the
// strategy then takes the next strategy number, so that it counts as a new strategy.

#include <QDialog>
#include <QSpinBox>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CComboSpunta;
class CFumettoCtrl;
class CStrategiaDesc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct RegolaEvento;

// A spin control of a rule value: its integer position is shown formatted in the field (which
// the user does not type into), and a held arrow steps faster after the times of its table.
class CSpinRegola : public QSpinBox {
    Q_OBJECT
public:
    struct Acceleration {
        int afterMs;
        int step;
    };
    CSpinRegola(int minimum, int maximum, std::vector<Acceleration> steps,
                std::function<QString(int)> format, QWidget* parent);

    // The step of a press held for `heldMs` milliseconds.
    int StepAfter(std::int64_t heldMs) const;
    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    std::vector<Acceleration> steps_;
    std::function<QString(int)> format_;
    std::int64_t pressStart_ = -1;
};

class CDialogSceltaEventi : public QDialog {
    Q_OBJECT
public:
    // The eleven limits, in the order of their spin controls.
    enum Limit {
        kMinProb1, kMinProbX, kMinProb2, kMaxProb1, kMaxProbX, kMaxProb2,
        kMinEquity, kMaxEquity, kMinOdds, kMaxOdds, kMinDoubleChance, kLimitCount
    };

    // Create mode: rules are appended to `strategy`.
    CDialogSceltaEventi(CStrategiaDesc* strategy, QWidget* parent = nullptr);
    // Edit mode on rule `ruleIndex` of `strategy`.
    CDialogSceltaEventi(CStrategiaDesc* strategy, int ruleIndex, QWidget* parent = nullptr);
    ~CDialogSceltaEventi() override;

    bool IsCreateMode() const { return mode_ == 1; }

    void OnPredictionTypeChange();
    void OnLeaguesChange();
    void OnInserisciEvento();
    void OnTogliUltimoEvento();
    void OnProsegui();
    void UpdateCriteriaControls();

private:
    void Build();
    void CreateControls();
    void CreateRuleControls();
    void CreateButtons();
    void LayOut();
    void LayOutRule();
    void TooltipsAndTabOrder();
    void InitialState();
    void ShowEditedRule(RegolaEvento rule);
    void Connect();
    // The rule the controls describe.
    RegolaEvento RuleFromControls() const;
    void ShowLetter();

    std::uint8_t mode_;
    std::int32_t ruleIndex_;
    CFumettoCtrl* tooltip_;
    CComboSpunta* leagues_;
    QComboBox* type_;
    CSpinRegola* position_;
    std::array<CSpinRegola*, kLimitCount> limits_{};
    CStrategiaDesc* strategy_;

    QLabel* title_;
    QGroupBox* box_ = nullptr;
    QLabel* letter_;
    std::array<QLabel*, 3> probTitles_{};
    QLabel* doubleChanceTitle_;
    QLabel* computedTitle_;
    QCheckBox* computed_;
    QPushButton* insert_;
    QPushButton* removeLast_;
    QPushButton* proceed_;
    QPushButton* cancel_ = nullptr;
};
