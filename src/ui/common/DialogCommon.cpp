#include "ui/common/DialogCommon.h"

#include "resources/ProgramResources.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

std::string ToLatin1(const QString& s) {
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (QChar c : s) {
        const char16_t u = c.unicode();
        out.push_back(u < 256 ? static_cast<char>(static_cast<unsigned char>(u)) : '?');
    }
    return out;
}

platform::Answer Warn(const std::string& text) {
    return platform::messageBox(text, platform::Icon::Exclamation);
}

platform::Answer Inform(const std::string& text) {
    return platform::messageBox(text, platform::Icon::Information);
}

QPixmap Picture(const char* name) {
    EnsureProgramResources();
    return QPixmap(QStringLiteral(":/pictures/") + QLatin1String(name) + QStringLiteral(".png"));
}

void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous && w) QWidget::setTabOrder(previous, w);
        if (w) previous = w;
    }
}

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* NamedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* PictureLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("picture_") + QLatin1String(name));
    const QPixmap pixmap = Picture(name);
    if (!pixmap.isNull()) label->setPixmap(pixmap);
    return label;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QPushButton* OkButton(QWidget* parent) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), parent);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    return ok;
}

QHBoxLayout* OkCancelRow(QDialog* dialog) {
    auto* ok = OkButton(dialog);
    auto* cancel = Button("&Cancella", "buttonCancella", dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

int SelectedRow(QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.front());
}

void AppendLogLine(QPlainTextEdit* log, const std::string& line) {
    // The control shows each "\r\r\n" as one line end.
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, 3, "\r\r\n") == 0) {
            text += '\n';
            i += 2;
        } else if (line[i] != '\r') {
            text += line[i];
        }
    }
    log->moveCursor(QTextCursor::End);
    log->insertPlainText(FromLatin1(text) + QLatin1Char('\n'));
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}
