#pragma once

#include <QAbstractScrollArea>
#include <QPair>
#include <QVector>

#include <deque>

// The scrolling list of chat rows: each row a widget of a fixed height,
// stacked from the top. Only the rows in view are shown and placed, rows are
// added at the bottom or the top without touching the others, and a change of
// the bottom row's height moves nothing else, so that a streaming answer
// costs the same with 10 rows above it as with 10,000.
class ChatRowList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ChatRowList(QWidget *parent = nullptr);
    ~ChatRowList() override;

    int count() const { return int(m_rows.size()); }
    QWidget *rowWidget(int row) const;
    int rowHeight(int row) const;
    // Position of the row's top in the list's content.
    int rowTop(int row) const;
    int contentHeight() const
    {
        return m_rows.empty() ? 0 : int(m_rows.back().top - m_rows.front().top + m_rows.back().height);
    }

    // The list takes the widget over.
    void appendRow(QWidget *widget, int height);
    void insertRowAtTop(QWidget *widget, int height);
    // Rows, top to bottom, above the first: the list is placed once for all.
    void insertRowsAtTop(const QVector<QPair<QWidget *, int>> &rows);
    void setRowHeight(int row, int height);
    // Deletes every row's widget.
    void clear();
    void scrollToBottom();
    // Rows whose widgets are shown now.
    int shownRows() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Row
    {
        QWidget *widget;
        qint64 top; // relative to the first row's
        int height;
    };

    void adopt(QWidget *widget);
    void updateRange();
    void placeRows();
    int rowAt(qint64 y) const;

    std::deque<Row> m_rows;
    int m_firstShown = 0;
    int m_lastShown = -1;
};
