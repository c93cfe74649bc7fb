#pragma once
// Pictures of the windows, for looking at them: with PRONOVA_SCREENSHOT_DIR set, the tests that
// take them draw each window on the offscreen platform and save it there as a PNG.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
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

// Shows `w`, lets it draw, and saves its picture as dir/name.png.
inline void SaveScreenshot(QWidget* w, const QString& dir, const char* name)
{
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png")));
}
