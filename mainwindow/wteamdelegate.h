#pragma once

#include <QStyledItemDelegate>

#include <memory>

class QPushButton;

// The action column of the team table: a delete icon over the whole cell. A
// release on the cell where the press was asks for the removal.
class WTeamDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit WTeamDelegate(QObject *parent = nullptr);
    ~WTeamDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The pointer left the action cells.
    void clearCursor();

signals:
    void sig_deleteData(QModelIndex index);

private:
    std::unique_ptr<QPushButton> m_painter; // draws the icon with its style sheet
    bool m_cursorSet = false;
};
