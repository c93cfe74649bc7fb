#pragma once
// Tooltips of the dialogs. Every dialog that shows tips owns one CFumettoCtrl and registers
// each control's tip with AddControlToolTip; the tip appears after the pointer has rested
// 1000 ms on the control.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class CFumettoCtrl : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;

    explicit CFumettoCtrl(QObject* owner = nullptr);

    struct Tool {
        QPointer<QWidget> control;
        QPointer<QWidget> ownerWindow;  // the control's parent; null when it has none
        QString text;
        QRect area;                     // for an area tool; empty for a control
        int id = 0;
    };
    const std::vector<Tool>& Tools() const { return tools_; }
    int DelayMs() const { return delayMs_; }
    // Text registered for a control, empty when none.
    QString TipOf(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void AddControlToolTip(QWidget*, CFumettoCtrl*, const QString&);
    friend void AddAreaToolTip(QWidget*, const QString&, const QRect&, int, CFumettoCtrl*);
    void ShowPending();

    std::vector<Tool> tools_;
    int delayMs_ = kDelayMs;
    class QTimer* timer_;
    QPointer<QWidget> pending_;
    QPoint pendingPos_;
};

// Registers `text` as the tip of `control` with the dialog's tooltip control.
void AddControlToolTip(QWidget* control, CFumettoCtrl* tooltip, const QString& text);
// The same for a rectangle of a window, under the caller's id.
void AddAreaToolTip(QWidget* window, const QString& text, const QRect& rect, int id,
                    CFumettoCtrl* tooltip);
