#include "ui/common/CFumettoCtrl.h"

#include <QEvent>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>

CFumettoCtrl::CFumettoCtrl(QObject* owner) : QObject(owner), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &CFumettoCtrl::ShowPending);
}

QString CFumettoCtrl::TipOf(const QWidget* control) const {
    for (const Tool& t : tools_) {
        if (t.control == control && t.area.isEmpty()) return t.text;
    }
    return {};
}

void CFumettoCtrl::ShowPending() {
    if (!pending_) return;
    const QString text = TipOf(pending_);
    if (!text.isEmpty()) QToolTip::showText(pendingPos_, text, pending_);
}

bool CFumettoCtrl::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        // Our own delay replaces the style's: the tip shows kDelayMs after the pointer rests.
        return true;
    case QEvent::Enter:
    case QEvent::MouseMove:
        pending_ = w;
        pendingPos_ = QCursor::pos();
        timer_->start(delayMs_);
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        timer_->stop();
        pending_.clear();
        QToolTip::hideText();
        break;
    default:
        break;
    }
    return false;
}

void AddControlToolTip(QWidget* control, CFumettoCtrl* tooltip, const QString& text) {
    if (!control || !tooltip) return;
    tooltip->delayMs_ = CFumettoCtrl::kDelayMs;  // set again on every call
    for (CFumettoCtrl::Tool& t : tooltip->tools_) {
        if (t.control == control && t.area.isEmpty()) {
            t.text = text;
            control->setToolTip(text);
            return;
        }
    }
    tooltip->tools_.push_back({control, control->parentWidget(), text, QRect(), 0});
    control->setToolTip(text);  // also read by accessibility tools and tests
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(tooltip);
}

void AddAreaToolTip(QWidget* window, const QString& text, const QRect& rect, int id,
                    CFumettoCtrl* tooltip) {
    if (!window || !tooltip) return;
    tooltip->delayMs_ = CFumettoCtrl::kDelayMs;
    tooltip->tools_.push_back({window, window, text, rect, id});
}
