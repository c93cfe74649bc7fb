#pragma once
// Pictures of the windows, for looking at them: with PRONOVA_SCREENSHOT_DIR set, the tests that
// take them draw each window on the offscreen platform and save it there as a PNG, with a text
// record of its controls beside it (name.widgets.txt) that two builds can be compared by.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTextStream>
#include <QWidget>

#include <cstdlib>
#include <optional>

// The folder named by PRONOVA_SCREENSHOT_DIR, created when missing; none when it is not set.
inline std::optional<QString> ScreenshotFolder()
{
    const char* dir = std::getenv("PRONOVA_SCREENSHOT_DIR");
    if (!dir) return std::nullopt;
    const QString out = QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    return out;
}

namespace screenshot_detail {

inline QString ControlState(const QWidget* c)
{
    QString s;
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
        s += " text=\"" + b->text() + "\"";
        if (b->isCheckable()) s += b->isChecked() ? " checked" : " unchecked";
    } else if (const auto* l = qobject_cast<const QLabel*>(c)) {
        s += " text=\"" + l->text() + "\"";
    } else if (const auto* e = qobject_cast<const QLineEdit*>(c)) {
        s += " text=\"" + e->text() + "\"";
        if (e->isReadOnly()) s += " read-only";
    } else if (const auto* cb = qobject_cast<const QComboBox*>(c)) {
        s += QStringLiteral(" items=%1 current=\"").arg(cb->count()) + cb->currentText() + "\"";
    } else if (const auto* sp = qobject_cast<const QAbstractSpinBox*>(c)) {
        s += " text=\"" + sp->text() + "\"";
    } else if (const auto* g = qobject_cast<const QGroupBox*>(c)) {
        s += " title=\"" + g->title() + "\"";
        if (g->isCheckable()) s += g->isChecked() ? " checked" : " unchecked";
    } else if (const auto* v = qobject_cast<const QAbstractItemView*>(c); v && v->model()) {
        s += QStringLiteral(" rows=%1 columns=%2").arg(v->model()->rowCount()).arg(v->model()->columnCount());
    }
    if (!c->toolTip().isEmpty()) s += " tip=\"" + c->toolTip() + "\"";
    return s;
}

inline void WriteTree(QTextStream& out, const QWidget* w, int depth)
{
    const QRect g = w->geometry();
    out << QString(depth * 2, QLatin1Char(' ')) << w->metaObject()->className() << " \"" << w->objectName() << "\" "
        << QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
        << (w->isVisible() ? "" : " hidden") << (w->isEnabled() ? "" : " disabled") << ControlState(w) << "\n";
    for (const QObject* o : w->children()) {
        if (const auto* child = qobject_cast<const QWidget*>(o); child && !child->isWindow()) {
            WriteTree(out, child, depth + 1);
        }
    }
}

} // namespace screenshot_detail

// A text record of a window: every control under it in creation order (class, object name,
// geometry, visible and enabled state, text, check, tooltip), then the order in which the Tab key
// visits the controls that take the focus, hidden and disabled ones included (marked so).
inline QString WidgetTreeText(const QWidget* w)
{
    QString text;
    QTextStream out(&text);
    screenshot_detail::WriteTree(out, w, 0);
    out << "tab order:\n";
    QWidget* c = w->nextInFocusChain();
    for (int guard = 0; c && c != w && guard < 10000; ++guard, c = c->nextInFocusChain()) {
        if ((c->focusPolicy() & Qt::TabFocus) && w->isAncestorOf(c)) {
            out << "  " << c->metaObject()->className() << " \"" << c->objectName() << "\""
                << (c->isVisibleTo(w) ? "" : " hidden") << (c->isEnabled() ? "" : " disabled")
                << screenshot_detail::ControlState(c) << "\n";
        }
    }
    return text;
}

// Shows `w`, lets it draw, and saves its picture as dir/name.png and its record as
// dir/name.widgets.txt.
inline void SaveScreenshot(QWidget* w, const QString& dir, const char* name)
{
    w->show();
    QApplication::processEvents();
    const QString base = QDir(dir).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(w->grab().save(base + ".png"));
    QFile record(base + ".widgets.txt");
    ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
    record.write(WidgetTreeText(w).toUtf8());
}
