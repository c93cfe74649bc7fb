#pragma once
// The name and description of a strategy (modal): step 3 of the strategy wizard (mode 0),
// the change of the name and description of a listed strategy (mode 1), and the move of a
// listed strategy to another place of g_strategies (mode 2), where the user browses the
// strategy before which it goes.

#include <QDialog>

#include <cstdint>

class CStrategiaDesc;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDialogNomeDescrizioneStrategia : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWizard = 0;
    static constexpr int kNameDescription = 1;
    static constexpr int kMove = 2;

    // `strategyIndex` is the strategy's place in g_strategies (modes 1 and 2).
    CDialogNomeDescrizioneStrategia(CStrategiaDesc* strategy, int mode, int strategyIndex,
                                    QWidget* parent = nullptr);

    // Mode 2: the strategy before which the shown one goes while browsing; after OK its new
    // index.
    std::int32_t TargetIndex() const { return target_; }

    void OnNext();
    void OnPrevious();
    void OnProsegui();

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();
    void ShowTarget();

    std::int32_t target_ = 0;
    CStrategiaDesc* strategy_;
    std::int16_t mode_;
    std::int32_t index_;

    QLabel* title_;
    QLineEdit* name_;
    QPlainTextEdit* description_;
    QLabel* positionLabel_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
