/*
 * Draws a row's buttons over an ordinary table cell and turns a mouse release on one of them into
 * sig_opeData. Painting and hit testing both go to the same RowButtons object, and the pointer
 * position it works with is kept in m_lastPos.
 */
#include "whistorydelegate.h"

#include "rowbuttons.h"

#include <QEvent>

WHistoryDelegate::WHistoryDelegate(QWidget *page, int buttonCount)
    : QStyledItemDelegate(page)
    , m_buttons(new RowButtons(
          RowButtons::icons(QStringLiteral(":/Kestrin/icon/Setting/chatbot/history.png"), buttonCount), false, this))
{
}

WHistoryDelegate::~WHistoryDelegate() = default;

void WHistoryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus; // no focus frame around the buttons
    QStyledItemDelegate::paint(painter, cell, index);
    // After the base class, so that the buttons lie on top of the cell's background and selection.
    m_buttons->paint(painter, option.rect);
}

bool WHistoryDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    Q_UNUSED(model)
    // The hand is gone before a click is reported: the page may open a window.
    m_buttons->handle(event, option, m_lastPos, [&](int button, bool inside) {
        if (inside && event->type() == QEvent::MouseButtonRelease)
            emit sig_opeData(index, button);
    });
    // False reports the event as not consumed, which leaves the view its own handling.
    return false;
}
