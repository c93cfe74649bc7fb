#pragma once
// The progress window of the long computations that run on the user-interface thread: no
// caption, a main text, a second text (hidden; it takes the bar's place for jobs that count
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
    bool cancelled() const override { return false; }
    void show() override;
    void close() override;

    // Brings the bar up to date now.
    void Sync();

private:
    void MaybeSync();

    QLabel* mainText_;
    QLabel* secondText_;
    QProgressBar* bar_;
    int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 10;
    std::chrono::steady_clock::time_point lastSync_{};
};

// Makes CDialogAvanzamento windows for platform::newProgress().
class CDialogAvanzamentoFactory : public platform::ProgressFactory {
public:
    std::unique_ptr<platform::Progress> create() override;
};
