#pragma once

#include <QPoint>
#include <QStyledItemDelegate>

class RowButtons;

// The open and delete buttons of the chat-history table, painted into one
// column; a click reports the row and the button (`OpeDataType`: with two
// buttons 0 open, 1 delete; with one button 0 delete).
class WHistoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The page owns the delegate (its parent) for its table's life.
    WHistoryDelegate(QWidget *page, int buttonCount);
    ~WHistoryDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    QPoint lastPointerPosition() const { return m_lastPos; }

signals:
    void sig_opeData(QModelIndex index, int type);

private:
    QPoint m_lastPos;
    RowButtons *m_buttons;
};
