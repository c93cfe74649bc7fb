#pragma once
// Drop-down list of the 19 leagues with a check box per league. The closed field shows the
// codes of the ticked leagues separated by ";", or "TUTTI" when every league is ticked. The
// list stays open while the user ticks: a left click or the space bar toggles the item under
// it, a right click ticks all (or unticks all when all are ticked). Every change of ticks
// made by the user emits checksChanged().

#include <QComboBox>
#include <QString>

#include <functional>

class CComboSpunta : public QComboBox {
    Q_OBJECT
public:
    explicit CComboSpunta(QWidget* parent = nullptr);

    // Appends the 19 league names; with `linked`, ticks the leagues the current betting data
    // include and resets the bet-selection results at every change of ticks.
    void FillLeagues(bool linked);
    bool IsLinked() const { return linked_; }

    int GetCheck(int item) const;
    // Sets the item's tick; -1 (nothing changed) for an index outside the list.
    int SetCheck(int item, int flag);
    int SetAllChecks(int flag);

    // The closed field's text.
    QString DisplayText() const;

    // What a linked combo calls after each change of ticks (the bet-selection window's reset
    // of its results).
    static std::function<void()> s_resetBetSelectionResults;

    // Toggles an item as a click would (used by the list and by tests).
    void ToggleItem(int item);
    // Right click on the list: ticks all, or unticks all when all are ticked.
    void ToggleAll();

signals:
    void checksChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UserChanged();
    void Invalidate();

    bool linked_ = false;
    mutable QString displayText_;
    mutable bool displayTextValid_ = false;
};
