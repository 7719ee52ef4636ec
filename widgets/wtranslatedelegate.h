#pragma once

#include <QPoint>
#include <QStyledItemDelegate>

class RowButtons;

// The view and delete buttons of the translation-history table, painted into
// one column; a click reports the row and the button (`OpeDataType`: with two
// buttons 0 view, 1 delete; with one button 0 delete).
class WTranslateDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The page owns the delegate (its parent) for its table's life.
    WTranslateDelegate(QWidget *page, int buttonCount);
    ~WTranslateDelegate() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    QPoint lastPointerPosition() const { return m_lastPos; }

signals:
    void sig_opeData(QModelIndex index, int type);
    // The pointer is over a button of a cell, or over the cell beside them.
    void sig_enterEvent();
    void sig_leaveEvent();

private:
    QPoint m_lastPos;
    RowButtons *m_buttons;
};
