#include "platform/qt/QtPrintDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Prompt.h"
#include "platform/Text.h"

namespace platform {

QtPrintDevice::QtPrintDevice(QtPrintOptions options) : options_(std::move(options)) {}

QtPrintDevice::~QtPrintDevice() { abort(); }

namespace {

std::string withSubject(const std::string& docName, const std::string& subject)
{
    if (subject.empty() || docName.find(subject) != std::string::npos)
        return docName;
    const std::string::size_type dash = docName.find(" - ");
    if (dash == std::string::npos)
        return subject + ". " + docName;
    return docName.substr(0, dash + 3) + subject + ". " + docName.substr(dash + 3);
}

// The first of "name.pdf", "name (2).pdf", "name (3).pdf" ... that is not in the folder.
QString freePdfPath(const QDir& folder, const std::string& fileName)
{
    const QString stem = QString::fromStdString(fileName.substr(0, fileName.size() - 4));
    QString path = folder.absoluteFilePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.absoluteFilePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

}  // namespace

std::string QtPrintDevice::pdfFileName(const std::string& docName, const std::string& subject)
{
    std::string out;
    for (char c : withSubject(docName, subject)) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                          u == ' ' || u == '-' || u == '_' || u == '.';
        out.push_back(keep ? c : '_');
    }
    while (!out.empty() && (out.front() == '.' || out.front() == ' '))
        out.erase(out.begin());
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (out.empty())
        out = "Stampa";
    return out + ".pdf";
}

bool QtPrintDevice::startDoc(const std::string& name, const std::string& subject)
{
    if (painter_)
        abort();
    pdfFile_.clear();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool pdf = options_.alwaysPdf || QPrinterInfo::defaultPrinter().isNull();
    if (pdf) {
        // The folder of the printouts is made on the first one (its parent must exist).
        const QDir folder(QString::fromStdString(options_.pdfFolder));
        if (!folder.exists())
            QDir().mkdir(folder.absolutePath());
        const QString file = freePdfPath(folder, pdfFileName(name, subject));
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(file);
        printer_->setResolution(kPrintUnitsPerInch);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        // The unprintable border of a common printer.
        printer_->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        pdfFile_ = file.toStdString();
    } else {
        printer_->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    }
    printer_->setDocName(QString::fromUtf8(displayUtf8(name)));
    printer_->setFullPage(false);

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        printer_.reset();
        pdfFile_.clear();
        return false;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10.0);
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    scale_ = static_cast<double>(printer_->resolution()) / kPrintUnitsPerInch;
    ascent_ = QFontMetricsF(painter_->font(), printer_.get()).ascent();
    pages_ = 0;
    inPage_ = false;
    return true;
}

bool QtPrintDevice::startPage()
{
    if (!painter_ || inPage_)
        return false;
    // The painter opened the first page; later pages are new sheets.
    if (pages_ > 0 && !printer_->newPage())
        return false;
    ++pages_;
    inPage_ = true;
    return true;
}

bool QtPrintDevice::text(int x, int y, std::string_view text)
{
    if (!painter_ || !inPage_)
        return false;
    painter_->drawText(QPointF(x * scale_, y * scale_ + ascent_),
                       QString::fromUtf8(displayUtf8(text)));
    return true;
}

bool QtPrintDevice::endPage()
{
    if (!painter_ || !inPage_)
        return false;
    inPage_ = false;
    return true;
}

bool QtPrintDevice::endDoc()
{
    if (!painter_ || inPage_)
        return false;
    const bool ok = painter_->end();
    finish();
    // Without a printer the user must learn where the printout went.
    if (ok && !pdfFile_.empty())
        messageBox(std::string(kPdfSavedText) + "\n" + pdfFile_, Icon::Information);
    return ok;
}

void QtPrintDevice::abort()
{
    if (!painter_)
        return;
    printer_->abort();
    if (painter_->isActive())
        painter_->end();
    if (!pdfFile_.empty())
        QFile::remove(QString::fromStdString(pdfFile_));
    pdfFile_.clear();
    finish();
}

void QtPrintDevice::finish()
{
    painter_.reset();
    printer_.reset();
    inPage_ = false;
    pages_ = 0;
}

}  // namespace platform
