// Printing end to end: two pages to a PDF, read back with pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/Services.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtServices.h"
#include "platform/testing/ScriptedPrompt.h"

using namespace platform;

namespace {

// Returns what the program writes to standard output, read as UTF-8. A program that does not
// start, is still running after 30 seconds or exits with a code other than 0 gives an empty
// string, so callers check the result for content before they use it.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Left and top edge of one word in points, y growing downwards, and its page counted from 1.
struct Word {
    double xMin, yMin;
    int page;
};

// Words of a PDF with their boxes (points from the page's top-left corner).
QMap<QString, Word> wordBoxes(const QString& pdf)
{
    // Keyed by the text of the word: if a word occurs twice, the later box replaces the earlier
    // one. Look up only words that the document prints once.
    QMap<QString, Word> words;
    const QString html = run("pdftotext", {"-bbox", pdf, "-"});
    // Captures 1 and 2 are the left and top edges and capture 3 is the word. The right and bottom
    // edges must match but are not kept.
    const QRegularExpression re(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    int page = 0;
    // A page line comes before the words of its page, so the counter already holds the right
    // number when a word line is read.
    for (const QString& line : html.split('\n')) {
        if (line.contains("<page "))
            ++page;
        const auto m = re.match(line);
        if (m.hasMatch())
            words.insert(m.captured(3), Word{m.captured(1).toDouble(), m.captured(2).toDouble(), page});
    }
    return words;
}

}  // namespace

// Prints known texts at known coordinates, then checks the PDF twice: its plain text for content,
// order and page breaks, and its word boxes for positions.
TEST(QtPrintDevice, TwoPagesToPdfKeepTextsPagesAndPositions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPrintDevice device(QtPrintOptions{dir.path().toStdString(), true});
    ASSERT_TRUE(device.startDoc("Pronova 2004 - Serie A/Stampa"));
    // The path is known as soon as the document starts. The file itself is looked for only after
    // endDoc().
    const QString pdf = QString::fromStdString(device.lastPdfFile());
    // The slash of the document name would separate folders, so it becomes an underscore in the
    // file name.
    EXPECT_EQ(QFileInfo(pdf).fileName(), "Pronova 2004 - Serie A_Stampa.pdf");

    ASSERT_TRUE(device.startPage());
    EXPECT_TRUE(device.text(0, 0, "Sequenza Juventus"));
    EXPECT_TRUE(device.text(300, 600, "Pareggio pi\xC3\xB9 probabile"));   // UTF-8
    // The lone byte FC is not valid UTF-8, so the word comes out right only if the device falls
    // back to Latin-1 for this text.
    EXPECT_TRUE(device.text(75, 2820, "M\xFCnchen 1X2"));                  // Latin-1
    ASSERT_TRUE(device.endPage());
    ASSERT_TRUE(device.startPage());
    EXPECT_TRUE(device.text(0, 0, "                              (Continua...)"));
    EXPECT_TRUE(device.text(600, 1200, "Ultima"));
    ASSERT_TRUE(device.endPage());
    ASSERT_TRUE(device.endDoc());
    ASSERT_TRUE(QFile::exists(pdf));

    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext failed";
    // pdftotext closes each page with a form feed. Splitting there leaves an empty piece after the
    // last page, which SkipEmptyParts drops.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    const QString& p1 = pages[0];
    const QString& p2 = pages[1];
    const qsizetype a = p1.indexOf("Sequenza Juventus"), b = p1.indexOf("Pareggio pi\u00f9 probabile"),
                    c = p1.indexOf("M\u00fcnchen 1X2");
    // indexOf() gives -1 for a text that is missing, so this chain proves both that the three
    // texts are present and that they run down the page in the order of their y.
    EXPECT_TRUE(a >= 0 && b > a && c > b) << p1.toStdString();
    EXPECT_TRUE(p2.contains("(Continua...)")) << p2.toStdString();
    EXPECT_TRUE(p2.contains("Ultima"));
    EXPECT_FALSE(p1.contains("Ultima"));

    // 300 units are one inch (72 points) from the printable area's corner,
    // which lies 6.35 mm (18 points) inside the sheet; y is the text's top.
    const auto words = wordBoxes(pdf);
    // Reading a missing key from the const map would give a default Word and misleading numbers
    // below, so presence is settled first.
    ASSERT_TRUE(words.contains("Sequenza") && words.contains("Pareggio") && words.contains("Ultima"));
    const Word origin = words["Sequenza"], w = words["Pareggio"], last = words["Ultima"];
    EXPECT_NEAR(origin.xMin, 18.0, 2.0);
    EXPECT_NEAR(origin.yMin, 18.0, 3.0);
    // Distances between two words leave out the offset that the font adds to each box, hence the
    // tighter tolerance than for the corner itself.
    EXPECT_NEAR(w.xMin - origin.xMin, 72.0, 1.0);
    // 600 units * 72 / 300 = 144 points.
    EXPECT_NEAR(w.yMin - origin.yMin, 144.0, 1.0);
    // 2820 units come to 676.8 points, close to the foot of the page: an error in the scale would
    // show most here.
    EXPECT_NEAR(words["M\u00fcnchen"].yMin - origin.yMin, 2820 * 72.0 / 300, 1.0);
    EXPECT_EQ(origin.page, 1);
    EXPECT_EQ(last.page, 2);
    EXPECT_NEAR(last.xMin - origin.xMin, 144.0, 1.0);
    // 1200 units are 288 points, measured against the first page's corner: both pages must have
    // the same origin.
    EXPECT_NEAR(last.yMin - origin.yMin, 288.0, 1.0);
}

TEST(QtPrintDevice, AbortLeavesNoFileAndBadFolderRefusesTheDocument)
{
    QTemporaryDir dir;
    QtPrintDevice device(QtPrintOptions{dir.path().toStdString(), true});
    ASSERT_TRUE(device.startDoc("Interrotta"));
    const QString pdf = QString::fromStdString(device.lastPdfFile());
    // The results are ignored here, since only what abort() leaves behind matters.
    device.startPage();
    device.text(0, 0, "mai stampata");
    device.abort();
    EXPECT_FALSE(QFile::exists(pdf));
    // abort() ends the document, so the device refuses text until another one is started.
    EXPECT_FALSE(device.text(0, 0, "dopo"));

    // Two levels are missing here. A folder whose parent exists is created by startDoc(), as the
    // printout folder test below shows, but a missing parent makes it fail.
    QtPrintDevice nowhere(QtPrintOptions{(dir.path() + "/manca/ancora").toStdString(), true});
    EXPECT_FALSE(nowhere.startDoc("x"));
    EXPECT_FALSE(nowhere.startPage());

    // Slashes become underscores and the dots at the front are dropped, so the result is a plain
    // name that cannot lead out of the folder.
    EXPECT_EQ(QtPrintDevice::pdfFileName("../../etc/passwd"), "_.._etc_passwd.pdf");
    EXPECT_EQ(QtPrintDevice::pdfFileName(""), "Stampa.pdf");
}

// A PDF printout is named after the document and its league, and never replaces an earlier one.
TEST(QtPrintDevice, PdfPrintoutsKeepEveryEarlierOne)
{
    // The league goes in after the program's prefix, ahead of the document's own title.
    EXPECT_EQ(QtPrintDevice::pdfFileName("Pronova 2004 - Stampa Archivio", "Serie A"),
              "Pronova 2004 - Serie A. Stampa Archivio.pdf");
    // The name already carries the league, so it is not added a second time.
    EXPECT_EQ(QtPrintDevice::pdfFileName("Pronova 2004 - Serie A. Stampa Analisi Corrente", "Serie A"),
              "Pronova 2004 - Serie A. Stampa Analisi Corrente.pdf");
    // Without the prefix the league simply comes first.
    EXPECT_EQ(QtPrintDevice::pdfFileName("Stampa", "Belgio"), "Belgio. Stampa.pdf");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::testing::ScriptedPrompt prompt;
    // Declared after the prompt, so it is destroyed first and the prompt service is restored while
    // the scripted one still exists.
    ServicesGuard guard;
    setPrompt(&prompt);
    QtPrintDevice device(QtPrintOptions{dir.path().toStdString(), true});
    // Prints a one-page document and returns its file name. The answer is queued before endDoc(),
    // because that call announces the file through the prompt and a scripted prompt with no answer
    // throws.
    auto print = [&](const std::string& subject, const char* text) {
        EXPECT_TRUE(device.startDoc("Pronova 2004 - Stampa Archivio", subject));
        const QString pdf = QString::fromStdString(device.lastPdfFile());
        EXPECT_TRUE(device.startPage());
        device.text(0, 0, text);
        EXPECT_TRUE(device.endPage());
        prompt.then(Answer::Ok);
        EXPECT_TRUE(device.endDoc());
        return QFileInfo(pdf).fileName();
    };
    EXPECT_EQ(print("Serie A", "primo"), "Pronova 2004 - Serie A. Stampa Archivio.pdf");
    EXPECT_EQ(print("Serie B", "secondo"), "Pronova 2004 - Serie B. Stampa Archivio.pdf");
    // The name of the first printout is taken, so a number is added, starting at 2. The one for
    // Serie B has a name of its own and does not count.
    EXPECT_EQ(print("Serie A", "terzo"), "Pronova 2004 - Serie A. Stampa Archivio (2).pdf");
    EXPECT_EQ(print("Serie A", "quarto"), "Pronova 2004 - Serie A. Stampa Archivio (3).pdf");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    // The file count alone would not show an overwrite of the contents, so the oldest file is read
    // back too.
    const QString first = run("pdftotext", {dir.path() + "/Pronova 2004 - Serie A. Stampa Archivio.pdf", "-"});
    EXPECT_TRUE(first.contains("primo")) << first.toStdString();
}

// Without a printer the printout goes to the "Stampe" folder of the program's folder (made on
// the first printout), and the user is told the file once it is written; an aborted one is
// neither kept nor announced.
TEST(QtPrintDevice, PdfGoesToThePrintoutFolderAndItsPathIsShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::testing::ScriptedPrompt prompt;
    ServicesGuard guard;
    setPrompt(&prompt);
    // The folder does not exist yet. Its creation is part of what is tested.
    const QString folder = dir.path() + "/" + kPrintoutFolderName;
    QtPrintDevice device(QtPrintOptions{folder.toStdString(), true});
    ASSERT_TRUE(device.startDoc("Scontri Diretti"));
    EXPECT_TRUE(QDir(folder).exists());
    const QString pdf = QString::fromStdString(device.lastPdfFile());
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(folder).absolutePath());
    ASSERT_TRUE(device.startPage());
    device.text(0, 0, "Juventus - Milan");
    ASSERT_TRUE(device.endPage());
    EXPECT_EQ(prompt.count(), 0u);  // nothing is said before the document is written
    prompt.then(Answer::Ok);
    ASSERT_TRUE(device.endDoc());
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(prompt.count(), 1u);
    // The message is the fixed text, a line break and the full path of the file.
    EXPECT_EQ(prompt.last().text, std::string(kPdfSavedText) + "\n" + pdf.toStdString());
    EXPECT_EQ(prompt.last().icon, Icon::Information);

    // No answer is queued for this document, so an announcement would throw as well as raise the
    // count.
    ASSERT_TRUE(device.startDoc("Interrotta"));
    device.abort();
    EXPECT_EQ(prompt.count(), 1u);
}
