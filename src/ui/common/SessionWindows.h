#pragma once
// How every window of the program behaves during a session, whatever part it belongs to:
// - it opens where it was last closed in the session, with the size it had then: one place per
//   kind of window (its objectName), shared by the steps of a window that runs in several
//   steps (SetPlacementKey);
// - when it closes while it has the focus, the focus goes back to the window it was opened from
//   (the active window when it showed), or to the main window when none was active, and that
//   window comes to the front.
// The main window installs one SessionWindows on the application at start-up; the main window
// itself keeps its own placement ("Pos.PNV").

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <map>

class QWidget;

class SessionWindows : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application while it exists.
    explicit SessionWindows(QObject* parent = nullptr);
    ~SessionWindows() override;

    // The steps of one multi-step window share their place: the next step opens where the
    // previous one closed, with its size (never below what the step needs).
    static void SetPlacementKey(QWidget* window, const char* key);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(QWidget* window);
    void Hidden(QWidget* window);
    void Forget(QObject* window);
    // Gives the focus to the window a closed window was opened from (handOver_).
    void HandOver();

    std::map<QString, QRect> places_;             // per placement key: position and size
    std::map<QObject*, QPointer<QWidget>> openers_;  // per shown window: where it was opened from
    unsigned shownCount_ = 0;                      // windows shown so far
    QPointer<QWidget> handOver_;                   // gets the focus after a window closed
    unsigned handOverShown_ = 0;                   // shownCount_ when it closed
    QElapsedTimer handOverClock_;                  // since it closed
};
