#pragma once
// The progress window of the long computations that run on the user-interface thread: no
// caption but a raised border, a main text, a second text (hidden; it takes the bar's place for jobs that count
// instead of stepping) and a progress bar. It implements platform::Progress, so engines step
// it through that interface. Stepping is cheap: the widgets are repainted at most every
// 50 ms.

#include "platform/Progress.h"

#include <QDialog>

#include <chrono>

class QLabel;
class QProgressBar;

class CDialogAvanzamento : public QDialog, public platform::Progress {
    Q_OBJECT
public:
    // The window is created visible and centred on the screen.
    explicit CDialogAvanzamento(QWidget* parent = nullptr);
    ~CDialogAvanzamento() override;

    QLabel* MainText() const { return mainText_; }
    QLabel* SecondText() const { return secondText_; }
    QProgressBar* Bar() const { return bar_; }

    // platform::Progress
    void setCaption(const std::string& caption) override;
    void setText(int line, const std::string& text) override;
    void setRange(int lower, int upper) override;
    void setPos(int pos) override;
    void setStep(int step) override;
    void stepIt() override;
    int pos() const override { return pos_; }
    bool cancelled() const override { return cancelled_; }
    void show() override;
    void close() override;

    // Brings the bar up to date now.
    void Sync();
    // For a job that can be stopped: shows a button with `text` that raises the cancel flag.
    // While it is shown, every repaint also lets the click through (the user-interface
    // events are processed then).
    void ShowCancelButton(const QString& text);
    class QPushButton* CancelButton() const { return cancel_; }

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void MaybeSync();

    class QFrame* frame_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* mainText_ = nullptr;
    QLabel* secondText_ = nullptr;
    QProgressBar* bar_ = nullptr;
    class QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
    int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 10;
    std::chrono::steady_clock::time_point lastSync_{};
};

// Makes CDialogAvanzamento windows for platform::newProgress().
class CDialogAvanzamentoFactory : public platform::ProgressFactory {
public:
    std::unique_ptr<platform::Progress> create() override;
};
