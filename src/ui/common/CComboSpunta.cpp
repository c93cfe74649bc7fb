#include "ui/common/CComboSpunta.h"

#include "betting/Globals.h"
#include "leaguedata/LeagueTables.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

std::function<void()> CComboSpunta::s_resetBetSelectionResults;

namespace {
// The list separator of the Italian locale; this is also the fallback for an empty one.
constexpr const char* kListSeparator = ";";
}  // namespace

CComboSpunta::CComboSpunta(QWidget* parent) : QComboBox(parent) {
    setModel(new QStandardItemModel(this));
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
}

void CComboSpunta::FillLeagues(bool linked) {
    linked_ = linked;
    auto* m = static_cast<QStandardItemModel*>(model());
    for (int l = 0; l < kLeagueCount; ++l) {
        auto* item = new QStandardItem(QString::fromLatin1(g_leagueNames[l]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        m->appendRow(item);
    }
    for (int l = 0; l < kLeagueCount; ++l) {
        const bool on = linked && g_scommessaMgr.included[static_cast<std::size_t>(l)] == 1;
        SetCheck(count() - kLeagueCount + l, on ? 1 : 0);
    }
}

int CComboSpunta::GetCheck(int item) const {
    if (item < 0 || item >= count()) return 0;
    return itemData(item, Qt::UserRole).toInt();
}

int CComboSpunta::SetCheck(int item, int flag) {
    if (item < 0 || item >= count()) return -1;
    setItemData(item, flag, Qt::UserRole);
    setItemData(item, flag ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    Invalidate();
    return 0;
}

int CComboSpunta::SetAllChecks(int flag) {
    for (int i = 0; i < count(); ++i) SetCheck(i, flag);
    Invalidate();
    return 0;
}

void CComboSpunta::Invalidate() {
    displayTextValid_ = false;
    update();
}

QString CComboSpunta::DisplayText() const {
    if (displayTextValid_) return displayText_;
    QString text;
    int ticked = 0;
    for (int i = 0; i < count(); ++i) {
        if (!GetCheck(i)) continue;
        ++ticked;
        if (!text.isEmpty()) text += QString::fromLatin1(kListSeparator);
        if (i < kLeagueCount) text += QString::fromLatin1(g_leagueCodes[i]);
    }
    if (ticked == count()) text = QStringLiteral("TUTTI");
    displayText_ = text;
    displayTextValid_ = true;
    return displayText_;
}

void CComboSpunta::UserChanged() {
    if (linked_ && s_resetBetSelectionResults) s_resetBetSelectionResults();
    emit checksChanged();
}

void CComboSpunta::ToggleItem(int item) {
    if (item < 0 || item >= count()) return;
    SetCheck(item, GetCheck(item) ? 0 : 1);
    view()->viewport()->update();
    UserChanged();
}

void CComboSpunta::ToggleAll() {
    bool all = true;
    for (int i = 0; i < count(); ++i) all = all && GetCheck(i);
    SetAllChecks(all ? 0 : 1);
    view()->viewport()->update();
    UserChanged();
}

void CComboSpunta::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = DisplayText();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

bool CComboSpunta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                ToggleAll();
                return true;
            }
            if (me->button() == Qt::LeftButton) {
                const QModelIndex idx = view()->indexAt(me->position().toPoint());
                if (idx.isValid()) ToggleItem(idx.row());  // below the last item: nothing
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;  // the list stays open while the user ticks
        default:
            break;
        }
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Space) {
            ToggleItem(view()->currentIndex().row());
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
