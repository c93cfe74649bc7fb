#pragma once
// The F1 key in every window of the program: opens the help topic of the window, or of the
// sheet page, that holds the focus (HelpTopics.h). A window that picks its topic from its mode
// handles F1 itself and is left alone; so are windows without a topic.

#include <QObject>

#include <functional>
#include <string_view>

#include "platform/HelpTopics.h"

class QWidget;

namespace platform {

class QtHelpKey : public QObject {
public:
    using Lookup = std::function<const HelpTopic*(std::string_view windowClass)>;
    // Installs itself on the application (which must exist) until destroyed.
    explicit QtHelpKey(Lookup lookup = WindowHelpTopic);
    ~QtHelpKey() override;

    // The topic of F1 pressed with the focus on `w`: the nearest of `w` and its parents, up to
    // its window, with a topic (for a tab widget, its current page first); nullptr when none.
    const HelpTopic* TopicAt(QWidget* w) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Lookup lookup_;
};

}  // namespace platform
