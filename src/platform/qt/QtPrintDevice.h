#pragma once
// PrintDevice on a QPrinter: the default printer without a print dialog, or,
// when the machine has no printer, a PDF file in the given folder (made when
// missing) named after the document and its subject, never over an earlier
// printout (" (2)", " (3)" ... when the name is taken); once the PDF is written a message says
// where it is (kPdfSavedText, a line break, the path). Positions are 1/300 inch from the top-left corner of the
// printable area; the text is drawn in a fixed-pitch 10-point font with its
// top at y. User-interface thread only.

#include <memory>
#include <string>

#include "platform/PrintDevice.h"

class QPainter;
class QPrinter;

namespace platform {

inline constexpr const char* kPdfSavedText = "Stampa salvata nel file:";

struct QtPrintOptions {
    std::string pdfFolder = ".";  // where the PDF goes when there is no printer
    bool alwaysPdf = false;       // PDF even when a printer exists
};

class QtPrintDevice : public PrintDevice {
public:
    explicit QtPrintDevice(QtPrintOptions options = {});
    ~QtPrintDevice() override;

    using PrintDevice::startDoc;
    bool startDoc(const std::string& name, const std::string& subject) override;
    bool startPage() override;
    bool text(int x, int y, std::string_view text) override;
    bool endPage() override;
    bool endDoc() override;
    void abort() override;

    // The PDF file of the last document, empty when it went to a printer.
    const std::string& lastPdfFile() const { return pdfFile_; }
    // The PDF file name for a document name and its subject (unsafe characters replaced):
    // the subject goes after the program's name, "Pronova 2004 - Serie A. Stampa Archivio",
    // unless the name already holds it.
    static std::string pdfFileName(const std::string& docName, const std::string& subject = {});

private:
    void finish();

    QtPrintOptions options_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string pdfFile_;
    double scale_ = 1.0;    // device pixels per 1/300 inch
    double ascent_ = 0.0;   // in device pixels
    int pages_ = 0;
    bool inPage_ = false;
};

}  // namespace platform
