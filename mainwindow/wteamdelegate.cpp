#include "wteamdelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

WTeamDelegate::WTeamDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

WTeamDelegate::~WTeamDelegate()
{
    clearCursor();
}

void WTeamDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);

    auto *self = const_cast<WTeamDelegate *>(this);
    if (!self->m_painter) {
        self->m_painter = std::make_unique<QPushButton>();
        self->m_painter->setFlat(true);
        self->m_painter->setStyleSheet(
            QStringLiteral("QPushButton{border:none;background-position:center;background-repeat:no-repeat;"
                           "background-image: url(:/Kestrin/icon/Setting/del.png);}"));
    }
    QStyleOptionButton button;
    button.rect = option.rect;
    button.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    m_painter->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_painter.get());
}

bool WTeamDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                                const QModelIndex &index)
{
    clearCursor();
    if (event->type() == QEvent::MouseButtonRelease) {
        emit sig_deleteData(index);
    } else if (event->type() == QEvent::MouseMove) {
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
        m_cursorSet = true;
    }
    return false;
}

void WTeamDelegate::clearCursor()
{
    if (!m_cursorSet)
        return;
    m_cursorSet = false;
    QApplication::restoreOverrideCursor();
}
