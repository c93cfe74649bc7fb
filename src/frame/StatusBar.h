#pragma once
// The main window's status bar: pane 0 (width 0, unused), pane 1 with the precision of the
// current league's analysis, pane 2 with its position in the analysis archive.

#include <QStatusBar>

#include <array>
#include <string>

#include <QLabel>

// A status pane: it asks for its configured width but can shrink to nothing, eliding its text
// (the whole text is its tooltip), so that the window fits any screen.
class CPaneLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width the pane asks for (-1: its text's).
    void SetHintWidth(int width);
    // The text as drawn (elided to the pane's width).
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int hintWidth_ = -1;
};

class CPnvStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CPnvStatusBar(QWidget* parent = nullptr);
    void SetPaneText(int pane, const std::string& text);
    QString PaneText(int pane) const;
    CPaneLabel* Pane(int pane) const { return panes_[static_cast<std::size_t>(pane)]; }
    // Pane 1 takes `width` pixels when the window is wide enough; pane 2 the rest. Both shrink,
    // eliding their texts, in a narrower window.
    void SetPane1Width(int width);

private:
    std::array<CPaneLabel*, 3> panes_{};
};

// The status bar of the main window (null before it exists).
extern CPnvStatusBar* g_statusBar;
// Text of pane 1, kept between updates.
extern std::string g_precisionStatusText;

// Rewrites panes 1 and 2 for the league, whose model has just been fitted.
void WriteStatusBar(int league);
