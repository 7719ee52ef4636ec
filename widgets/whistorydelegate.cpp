#include "whistorydelegate.h"

#include "rowbuttons.h"

#include <QMouseEvent>

WHistoryDelegate::WHistoryDelegate(QWidget *page, int buttonCount)
    : QStyledItemDelegate(nullptr)
    , m_buttonCount(RowButtons::validCount(buttonCount))
    , m_buttons(new RowButtons(
          RowButtons::icons(QStringLiteral(":/Kestrin/icon/Setting/chatbot/history.png"), buttonCount), false,
          this))
{
    Q_UNUSED(page)
}

WHistoryDelegate::~WHistoryDelegate() = default;

void WHistoryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus; // no focus frame around the buttons
    QStyledItemDelegate::paint(painter, cell, index);
    m_buttons->paint(painter, option.rect);
}

bool WHistoryDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    Q_UNUSED(model)
    if (!RowButtons::isMouseEvent(event))
        return false;
    m_lastPos = static_cast<QMouseEvent *>(event)->pos();
    m_buttons->restoreCursor();
    for (int i = 0; i < m_buttonCount; ++i) {
        if (!RowButtons::hitSlice(option.rect, i, m_buttonCount).contains(m_lastPos))
            continue;
        if (event->type() == QEvent::MouseButtonRelease) {
            // The page may open a window now; the hand must not follow it there.
            m_buttons->restoreCursor();
            emit sig_opeData(index, i);
        } else if (event->type() == QEvent::MouseMove) {
            m_buttons->showHand(option.widget);
        }
    }
    return false;
}
