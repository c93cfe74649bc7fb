#include "ui/common/SessionWindows.h"

#include "ui/common/MainWindowServices.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kPlacementKeyProperty = "pnvPlacementKey";
// How long after a window closed the window system's choice of the next active window is taken
// for its reply to the close (a later activation is the user's).
constexpr qint64 kHandOverMs = 1000;

// The windows the user opens and closes: dialogs and plain windows, not menus, tooltips or the
// splash picture.
bool IsProgramWindow(const QWidget* w) {
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Dialog || type == Qt::Window;
}

QString PlacementKey(const QWidget* w) {
    // The main window keeps its place in "Pos.PNV"; a message box is centred on its window.
    if (qobject_cast<const QMainWindow*>(w) || qobject_cast<const QMessageBox*>(w)) return {};
    const QVariant key = w->property(kPlacementKeyProperty);
    return key.isValid() ? key.toString() : w->objectName();
}

bool OnSomeScreen(const QRect& r) {
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->availableGeometry().intersects(r)) return true;
    }
    return false;
}

}  // namespace

SessionWindows::SessionWindows(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

SessionWindows::~SessionWindows() {
    if (qApp) qApp->removeEventFilter(this);
}

void SessionWindows::SetPlacementKey(QWidget* window, const char* key) {
    if (window) window->setProperty(kPlacementKeyProperty, QString::fromLatin1(key));
}

bool SessionWindows::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // Show and Hide that the program asks for; a minimised window's hide is spontaneous.
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && IsProgramWindow(w)) {
        if (type == QEvent::Show) Shown(w);
        else Hidden(w);
    } else if (type == QEvent::WindowActivate && handOver_ && w->isWindow() && w != handOver_ &&
               handOverClock_.elapsed() < kHandOverMs) {
        // The window system has chosen another window (the closed one's parent, often the main
        // window): the focus goes where the closed window was opened from.
        HandOver();
    } else if (type == QEvent::WindowActivate && w == handOver_) {
        handOver_.clear();
    } else if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        handOver_.clear();  // the user chooses from here on
    }
    return QObject::eventFilter(watched, event);
}

void SessionWindows::Shown(QWidget* w) {
    ++shownCount_;
    QWidget* active = QApplication::activeWindow();
    if (active != w && !openers_.count(w)) {
        openers_[w] = active ? active : MainWindowWidget();
        connect(w, &QObject::destroyed, this, &SessionWindows::Forget, Qt::UniqueConnection);
    }
    const QString key = PlacementKey(w);
    const auto place = key.isEmpty() ? places_.end() : places_.find(key);
    if (place == places_.end() || !OnSomeScreen(place->second)) return;
    w->resize(place->second.size().expandedTo(w->minimumSizeHint()));
    w->move(place->second.topLeft());
}

void SessionWindows::Forget(QObject* window) { openers_.erase(window); }

void SessionWindows::Hidden(QWidget* w) {
    const QString key = PlacementKey(w);
    if (!key.isEmpty()) places_[key] = QRect(w->pos(), w->size());
    const auto it = openers_.find(w);
    if (it == openers_.end()) return;
    const QPointer<QWidget> opener = it->second;
    openers_.erase(it);
    // Only a window that had the focus (or was about to get it) hands it on.
    const QWidget* active = QApplication::activeWindow();
    if ((active && active != w && active != opener) || !opener) return;
    handOver_ = opener;
    handOverShown_ = shownCount_;
    handOverClock_.start();
    // Also when the window system activates no window at all.
    QTimer::singleShot(0, this, &SessionWindows::HandOver);
}

void SessionWindows::HandOver() {
    const QPointer<QWidget> to = handOver_;
    // A window opened since has the focus by right.
    if (!to || handOverShown_ != shownCount_ || !to->isVisible() || to->isMinimized()) {
        handOver_.clear();
        return;
    }
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != to) return;
    QTimer::singleShot(0, this, [this, to] {
        if (!to || handOver_ != to || handOverShown_ != shownCount_) return;
        to->raise();
        to->activateWindow();
    });
}
