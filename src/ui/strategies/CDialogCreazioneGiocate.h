#pragma once
// Step 2 of the strategy wizard (modal): the strategy's event rules are shown one at a time,
// and the user composes plays of them; each inserted play is written into the strategy at
// once. "&Prosegui >>" is enabled exactly while the strategy has a play.

#include <QDialog>

#include <array>
#include <cstdint>

class CStrategiaDesc;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class CDialogCreazioneGiocate : public QDialog {
    Q_OBJECT
public:
    CDialogCreazioneGiocate(CStrategiaDesc* strategy, QWidget* parent = nullptr);

    void OnNextEvent();
    void OnPreviousEvent();
    void OnAggiungi();
    void OnTogli();
    void OnInserisciGiocata();
    void OnTogliUltimaGiocata();
    void OnProsegui();

    std::int32_t ShownRule() const { return rule_; }

private:
    void CreateControls();
    void CreateRuleControls();
    void CreatePlayControls();
    void LayOut();
    void LayOutRule();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();
    void ShowEvent();
    void ShowPlayNumber();

    CStrategiaDesc* strategy_;
    std::int32_t rule_ = 0;
    int playNumber_ = 1;

    QGroupBox* ruleBox_ = nullptr;
    QLabel* letter_;
    QLabel* type_;
    QLabel* position_;
    std::array<QLabel*, 3> probTitles_{};
    std::array<QLabel*, 6> probValues_{};  // min '1', max '1', min 'X', max 'X', min '2', max '2'
    QLabel* dcTitle_;
    QLabel* dcValue_;
    std::array<QLabel*, 2> equity_{};
    std::array<QLabel*, 2> odds_{};
    QLabel* leagues_;
    QPushButton* previous_;
    QPushButton* next_;
    QGroupBox* playBox_ = nullptr;
    QLabel* playTitle_;
    QListWidget* play_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* insertPlay_;
    QPushButton* removePlay_;
    QPushButton* proceed_;
    QPushButton* cancel_ = nullptr;
};
