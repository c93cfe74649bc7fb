#pragma once
// Printouts for looking at them: a PDF printer writing into a folder (the program's printer
// while it lives, the previous one again after), and each page of its last PDF drawn as a PNG
// beside it.

#include <QDir>
#include <QProcess>
#include <QString>

#include "platform/Services.h"
#include "platform/qt/QtPrintDevice.h"

class PdfPages {
public:
    explicit PdfPages(const QString& dir)
        : dir_(dir), device_(platform::QtPrintOptions{dir.toStdString(), true}), previous_(&platform::printer()) {
        platform::setPrinter(&device_);
    }
    ~PdfPages() { platform::setPrinter(previous_); }
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // The pages of the last printout as dir/name-<page>.png.
    void SavePages(const char* name) const {
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QString::fromStdString(device_.lastPdfFile()), QDir(dir_).filePath(QString::fromLatin1(name))});
    }

private:
    QString dir_;
    platform::QtPrintDevice device_;
    platform::PrintDevice* previous_;
};
