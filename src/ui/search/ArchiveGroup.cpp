/*
 * Builds the widgets and rows of an archive group: the caller passes its grid and figures, and
 * takes back the first free row for what it places below them.
 */
#include "ui/search/ArchiveGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QLineEdit* ArchiveTitleEdit(QWidget* parent) {
    auto* title = new QLineEdit(parent);
    title->setObjectName(QStringLiteral("archiveTitle"));
    title->setReadOnly(true);
    return title;
}

int LayOutArchiveFigures(QGridLayout* grid, std::initializer_list<ArchiveFigureRow> rows, int row) {
    for (const ArchiveFigureRow& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), grid->parentWidget()), row, 0);
        grid->addWidget(r.value, row, 1, 1, 3);
        ++row;
    }
    return row;
}
