/*
 * Paints a row of icons into an item view's cell and turns mouse events over that cell into one
 * hit report per button. Drawing and hit testing have separate geometry, paintRect() and
 * hitSlice(), so a change to one does not move the other. handle() first takes back the hand
 * cursor, then visits the buttons and shows the hand again where a move lands inside one.
 * showHand() also filters the view's viewport, which lets the cursor be restored when no further
 * event reaches handle().
 */
#include "rowbuttons.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

namespace {

bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

RowButtons::RowButtons(const QStringList &icons, bool focusState, QObject *parent)
    : QObject(parent)
    , m_icons(icons)
    , m_focusState(focusState)
{
}

// The override cursor belongs to the whole application and would outlast this object.
RowButtons::~RowButtons()
{
    restoreCursor();
}

// A count of 3 gives first, del, del; a count of 1 or less gives a single del, and first is
// unused.
QStringList RowButtons::icons(const QString &first, int count)
{
    const QString del = QStringLiteral(":/Kestrin/icon/Setting/del.png");
    QStringList list;
    for (int i = 0; i < validCount(count); ++i)
        list << (count > 1 && i == 0 ? first : del);
    return list;
}

QString RowButtons::styleSheet(const QString &icon)
{
    return QStringLiteral("QPushButton{border:none;background-position:center;background-repeat:no-repeat;"
                          "background-image: url(%1);}")
        .arg(icon);
}

// For a cell with left 0 and right 99 and two buttons, index 0 spans x 2 to 39 and index 1 spans
// 24 to 95. The rectangles may overlap; the icon is centred in each.
QRect RowButtons::paintRect(const QRect &cell, int index, int count)
{
    const int left = index == 0 ? cell.left() + 2 : cell.left() + 20 * index + 4;
    const int right = index == 0 ? cell.right() - 60 : cell.right() + 20 * (index - count) + 16;
    return QRect(QPoint(left, cell.top() + 4), QPoint(right, cell.bottom() - 4));
}

// For a cell 100 wide from x 0 and two buttons, the slice is 50: index 0 takes x 4 to 45 and index
// 1 takes 54 to 95, so 46 to 53 hits neither. The count must not be zero, as it divides the width.
QRect RowButtons::hitSlice(const QRect &cell, int index, int count)
{
    const int slice = cell.width() / count;
    return QRect(QPoint(cell.left() + 4 + index * slice, cell.top() + 4),
                 QPoint(cell.right() - 4 - (count - 1 - index) * slice, cell.bottom() - 4));
}

void RowButtons::paint(QPainter *painter, const QRect &cell) const
{
    // The style sheet paints the icon, and a style sheet needs a widget: one
    // hidden button per icon, made once.
    if (m_buttons.empty()) {
        for (const QString &icon : m_icons) {
            auto button = std::make_unique<QPushButton>();
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(styleSheet(icon));
            m_buttons.push_back(std::move(button));
        }
    }
    for (int i = 0; i < count(); ++i) {
        QPushButton *button = m_buttons.at(size_t(i)).get();
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = paintRect(cell, i, count());
        // Assigned outright, so nothing of the hidden button's own state that initFrom() read
        // reaches the style.
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        if (m_focusState)
            option.state |= QStyle::State_HasFocus;
        button->style()->drawControl(QStyle::CE_PushButton, &option, painter, button);
    }
}

void RowButtons::handle(QEvent *event, const QStyleOptionViewItem &option, QPoint &lastPos,
                        const std::function<void(int button, bool inside)> &visit)
{
    if (!isMouseEvent(event))
        return;
    lastPos = static_cast<QMouseEvent *>(event)->pos();
    restoreCursor();
    for (int i = 0; i < count(); ++i) {
        const bool inside = hitSlice(option.rect, i, count()).contains(lastPos);
        visit(i, inside);
        // Only a move brings the hand back; after a press or release it stays away until the next
        // move.
        if (inside && event->type() == QEvent::MouseMove)
            showHand(option.widget);
    }
}

void RowButtons::showHand(const QWidget *view)
{
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(view)) {
        // The filter follows the view last pointed at, so just one viewport is watched at a time.
        if (m_viewport != area->viewport()) {
            if (m_viewport)
                m_viewport->removeEventFilter(this);
            m_viewport = area->viewport();
            m_viewport->installEventFilter(this);
        }
    }
    // Override cursors stack: a second push would need a second pop, while restoreCursor() pops
    // once.
    if (m_handShown)
        return;
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_handShown = true;
}

void RowButtons::restoreCursor()
{
    if (!m_handShown)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_handShown = false;
}

bool RowButtons::eventFilter(QObject *watched, QEvent *event)
{
    // Every move over the view drops the hand; a move over a button of this
    // delegate's column shows it again right after.
    if (watched == m_viewport && (event->type() == QEvent::Leave || event->type() == QEvent::MouseMove))
        restoreCursor();
    return QObject::eventFilter(watched, event);
}
