#include "frame/StatusBar.h"

#include "propagation/LeagueEstimates.h"
#include "ui/common/DialogCommon.h"

#include <QLabel>

CPnvStatusBar* g_statusBar = nullptr;
std::string g_precisionStatusText;

CPnvStatusBar::CPnvStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("statusBar");
    setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("statusPane%1").arg(i));
        l->setFrameStyle(QFrame::NoFrame);
        l->setTextFormat(Qt::PlainText);
        panes_[static_cast<std::size_t>(i)] = l;
    }
    panes_[0]->setFixedWidth(0);
    addWidget(panes_[0], 0);
    addWidget(panes_[1], 0);
    addWidget(panes_[2], 1);
}

void CPnvStatusBar::SetPaneText(int pane, const std::string& text) {
    if (pane < 0 || pane > 2) return;
    panes_[static_cast<std::size_t>(pane)]->setText(FromLatin1(text));
}

QString CPnvStatusBar::PaneText(int pane) const {
    if (pane < 0 || pane > 2) return {};
    return panes_[static_cast<std::size_t>(pane)]->text();
}

void CPnvStatusBar::SetPane1Width(int width) { panes_[1]->setFixedWidth(std::max(0, width)); }

void WriteStatusBar(int league) {
    const StatusTexts t = BuildStatusTexts(league);
    g_precisionStatusText = t.precision;
    if (!g_statusBar) return;
    g_statusBar->SetPaneText(1, g_precisionStatusText);
    g_statusBar->SetPaneText(2, t.archive);
}
