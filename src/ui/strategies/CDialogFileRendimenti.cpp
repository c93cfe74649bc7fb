/*
 * Asks how a week of yields is to be saved and into which file, and leaves the path and save mode
 * for the caller to read after OK. The radio buttons decide between a save dialog and an open
 * dialog, the chosen file is checked, and both results are stored just before the window closes. A
 * cancelled or refused choice returns early, so the window stays open and the earlier results are
 * kept.
 */
#include "ui/strategies/CDialogFileRendimenti.h"

#include "platform/Services.h"
#include "ui/common/DialogCommon.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kFilter = "File di Rendimento (*.REN)|*.REN||";

// The yield file is replaced through a temporary file in its folder: the folder must take it.
bool FolderTakesFile(const QFileInfo& file) {
    // absolutePath() drops the file name, so the test is made on the folder and also works for a
    // file that does not exist yet.
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable();
}

}  // namespace

CDialogFileRendimenti::CDialogFileRendimenti(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDialogFileRendimenti"));
    setWindowTitle(QStringLiteral("Creazione o Aggiornamento File di Rendimenti"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    auto* radios = new QVBoxLayout(box);
    newFile_ = new QRadioButton(QStringLiteral("INSERIRLI IN UN NUOVO FILE DI RENDIMENTI"), box);
    newFile_->setObjectName(QStringLiteral("radioNewFile"));
    append_ = new QRadioButton(QStringLiteral("AGGIUNGERLI AD UN FILE DI RENDIMENTI GIA' ESISTENTE"), box);
    append_->setObjectName(QStringLiteral("radioAppend"));
    replace_ = new QRadioButton(
        QStringLiteral("SOSTITUIRLI ALL'ULTIMO SALVATAGGIO IN UN FILE DI RENDIMENTI GIA' ESISTENTE"), box);
    replace_->setObjectName(QStringLiteral("radioReplace"));
    append_->setChecked(true);
    radios->addWidget(newFile_);
    radios->addWidget(append_);
    radios->addWidget(replace_);
    top->addWidget(box);
    top->addLayout(OkCancelRow(this));
}

void CDialogFileRendimenti::accept() {
    platform::FileDialogOptions o;
    o.filter = kFilter;
    o.defaultExt = "REN";
    o.fileName = "*.REN";
    if (newFile_->isChecked()) {
        o.title = "Quotix 5 - Creazione di un nuovo File di Rendimento";
        const std::optional<std::string> chosen = platform::fileDialogs().saveFile(o);
        if (!chosen) return;
        const QFileInfo file(QString::fromStdString(*chosen));
        // A new name passes when its folder takes a file. An existing file may be chosen too, but
        // it must be writable and must not be a directory.
        if (!FolderTakesFile(file) || file.isDir() || (file.exists() && !file.isWritable())) {
            Warn(kYieldFileCreateErrorText);
            return;
        }
        path_ = *chosen;
        mode_ = YieldSaveMode::NewFile;
    } else {
        o.title = "Quotix 5 - Apertura di un File di Rendimento";
        o.mustExist = true;
        const std::optional<std::string> chosen = platform::fileDialogs().openFile(o);
        if (!chosen) return;
        const QFileInfo file(QString::fromStdString(*chosen));
        // Both ways of changing an existing file need it readable as well as writable.
        if (!file.isFile() || !file.isReadable() || !file.isWritable() || !FolderTakesFile(file)) {
            Warn(kYieldFileOpenErrorText);
            return;
        }
        path_ = *chosen;
        mode_ = append_->isChecked() ? YieldSaveMode::Append : YieldSaveMode::ReplaceLast;
    }
    QDialog::accept();
}
