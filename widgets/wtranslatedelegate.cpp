#include "wtranslatedelegate.h"

#include "rowbuttons.h"

#include <QMouseEvent>

WTranslateDelegate::WTranslateDelegate(QWidget *page, int buttonCount)
    : QStyledItemDelegate(nullptr)
    , m_buttonCount(RowButtons::validCount(buttonCount))
    , m_buttons(new RowButtons(RowButtons::icons(QStringLiteral(":/Kestrin/icon/Setting/chatbot/eye.png"),
                                                 buttonCount),
                               true, this))
{
    Q_UNUSED(page)
    installEventFilter(this);
}

WTranslateDelegate::~WTranslateDelegate() = default;

void WTranslateDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus; // no focus frame around the buttons
    QStyledItemDelegate::paint(painter, cell, index);
    m_buttons->paint(painter, option.rect);
}

QWidget *WTranslateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->setCursor(Qt::PointingHandCursor);
    return editor;
}

bool WTranslateDelegate::eventFilter(QObject *watched, QEvent *event)
{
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
    if (!RowButtons::isMouseEvent(event))
        return false;
    m_lastPos = static_cast<QMouseEvent *>(event)->pos();
    m_buttons->restoreCursor();
    for (int i = 0; i < m_buttonCount; ++i) {
        if (!RowButtons::hitSlice(option.rect, i, m_buttonCount).contains(m_lastPos)) {
            emit sig_leaveEvent();
            continue;
        }
        emit sig_enterEvent();
        if (event->type() == QEvent::MouseButtonRelease)
            emit sig_opeData(index, i);
        else if (event->type() == QEvent::MouseMove)
            m_buttons->showHand(option.widget);
    }
    return false;
}
