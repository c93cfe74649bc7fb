#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include "platform/Text.h"

#include <algorithm>

namespace platform {

namespace {

// Qt's own file list sizes its columns for the English titles: each column gets the room its
// (translated) title needs, and the dialog grows to show them all.
void fitFileListColumns(QFileDialog& dialog)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    int total = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int needed = header->sectionSizeHint(c);
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, needed);
        total += std::max(header->sectionSize(c), needed);
    }
    const int missing = total - header->viewport()->width();
    if (missing > 0)
        dialog.resize(dialog.width() + missing, dialog.height());
}

std::optional<std::string> run(const FileDialogOptions& o, bool save)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromUtf8(displayUtf8(o.title)),
                       o.directory.empty() ? QDir::currentPath() : QString::fromStdString(o.directory));
    dialog.setObjectName(save ? "platformSaveDialog" : "platformOpenDialog");
    QStringList filters;
    for (const std::string& f : qtNameFilters(o.filter))
        filters << QString::fromUtf8(displayUtf8(f));
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!o.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(o.defaultExt));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(o.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // A wildcard name only repeats the filter.
    if (!o.fileName.empty() && o.fileName.find_first_of("*?") == std::string::npos)
        dialog.selectFile(QString::fromStdString(o.fileName));
    QTimer::singleShot(0, &dialog, [&dialog] { fitFileListColumns(dialog); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::openFile(const FileDialogOptions& options) { return run(options, false); }

std::optional<std::string> QtFileDialogs::saveFile(const FileDialogOptions& options) { return run(options, true); }

}  // namespace platform
