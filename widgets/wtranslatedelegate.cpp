/*
 * Paints buttons over a table cell and turns pointer events there into signals. RowButtons does
 * both the drawing and the hit handling, working from the cell's option.
 */
#include "wtranslatedelegate.h"

#include "rowbuttons.h"

#include <QEvent>

WTranslateDelegate::WTranslateDelegate(QWidget *page, int buttonCount)
    : QStyledItemDelegate(page)
    , m_buttons(new RowButtons(RowButtons::icons(QStringLiteral(":/Kestrin/icon/Setting/chatbot/eye.png"), buttonCount),
                               true, this))
{
    installEventFilter(this);
}

WTranslateDelegate::~WTranslateDelegate() = default;

void WTranslateDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus; // no focus frame around the buttons
    // The base goes first: it fills the cell background, which would otherwise cover the buttons.
    QStyledItemDelegate::paint(painter, cell, index);
    m_buttons->paint(painter, option.rect);
}

QWidget *WTranslateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The base returns null for an invalid index.
    if (editor)
        editor->setCursor(Qt::PointingHandCursor);
    return editor;
}

bool WTranslateDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Item views install their delegate as event filter on open editors, so entering or leaving
    // one raises the same signals as the buttons.
    if (event->type() == QEvent::Enter)
        emit sig_enterEvent();
    else if (event->type() == QEvent::Leave)
        emit sig_leaveEvent();
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool WTranslateDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    Q_UNUSED(model)
    m_buttons->handle(event, option, m_lastPos, [&](int button, bool inside) {
        if (!inside) {
            emit sig_leaveEvent();
            return;
        }
        emit sig_enterEvent();
        // Moves and presses over a button only signal enter; the release signals enter, then the
        // click.
        if (event->type() == QEvent::MouseButtonRelease)
            emit sig_opeData(index, button);
    });
    // False leaves the event unconsumed, so the view can still apply its own edit triggers.
    return false;
}
