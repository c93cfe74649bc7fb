#include "platform/qt/QtHelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

#include "platform/Services.h"

namespace platform {

QtHelpKey::QtHelpKey(Lookup lookup) : lookup_(std::move(lookup)) { qApp->installEventFilter(this); }

QtHelpKey::~QtHelpKey()
{
    if (qApp) qApp->removeEventFilter(this);
}

const HelpTopic* QtHelpKey::TopicAt(QWidget* w) const
{
    const auto topicOf = [this](const QWidget* x) { return x ? lookup_(x->metaObject()->className()) : nullptr; };
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            if (const HelpTopic* t = topicOf(tabs->currentWidget())) return t;
        if (const HelpTopic* t = topicOf(w)) return t;
    }
    return nullptr;
}

bool QtHelpKey::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType()) return false;
    const HelpTopic* topic = TopicAt(static_cast<QWidget*>(watched));
    if (!topic) return false;
    if (type == QEvent::ShortcutOverride) {
        // The window's F1 comes before any shortcut of the application on the same key.
        event->accept();
        return true;
    }
    if (topic->windowChooses) return false;
    help().show(topic->id);
    return true;
}

}  // namespace platform
