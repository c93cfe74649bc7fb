#include "frame/StatusBar.h"

#include "propagation/LeagueEstimates.h"
#include "ui/common/DialogCommon.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

CPnvStatusBar* g_statusBar = nullptr;

QSize CPaneLabel::sizeHint() const {
    QSize s = QLabel::sizeHint();
    if (hintWidth_ >= 0) s.setWidth(hintWidth_);
    return s;
}

// A long text never widens the window: the pane shrinks and elides it.
QSize CPaneLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void CPaneLabel::SetHintWidth(int width) {
    hintWidth_ = std::max(0, width);
    updateGeometry();
}

QString CPaneLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width()));
}

void CPaneLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), static_cast<int>(alignment() | Qt::TextSingleLine), ShownText());
}
std::string g_precisionStatusText;

CPnvStatusBar::CPnvStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("statusBar");
    setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto* l = new CPaneLabel(this);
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
    // Team and league names are Latin-1.
    const QString t = FromLatin1(text);
    CPaneLabel* label = panes_[static_cast<std::size_t>(pane)];
    label->setText(t);
    // The whole text, also when the pane shows it cut.
    label->setToolTip(t.trimmed().isEmpty() ? QString() : t);
}

QString CPnvStatusBar::PaneText(int pane) const {
    if (pane < 0 || pane > 2) return {};
    return panes_[static_cast<std::size_t>(pane)]->text();
}

void CPnvStatusBar::SetPane1Width(int width) { panes_[1]->SetHintWidth(width); }

void WriteStatusBar(int league) {
    const StatusTexts t = BuildStatusTexts(league);
    g_precisionStatusText = t.precision;
    if (!g_statusBar) return;
    g_statusBar->SetPaneText(1, g_precisionStatusText);
    g_statusBar->SetPaneText(2, t.archive);
}
