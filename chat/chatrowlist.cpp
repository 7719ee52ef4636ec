/*
 * Finds the rows in view by binary search over their running tops, then hides, moves and shows
 * widgets to match the scroll bar. The tops share an arbitrary origin: the first one goes negative
 * as rows are inserted above it, so readers subtract it. A change to the rows updates the bar's
 * range before placing them, since placing reads the bar's value, which a new range may clamp.
 */
#include "chatrowlist.h"

#include <QScrollBar>

#include <algorithm>

ChatRowList::ChatRowList(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
}

ChatRowList::~ChatRowList() = default;

QWidget *ChatRowList::rowWidget(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].widget : nullptr;
}

int ChatRowList::rowHeight(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].height : 0;
}

int ChatRowList::rowTop(int row) const
{
    return row >= 0 && row < count() ? int(m_rows[size_t(row)].top - m_rows.front().top) : 0;
}

void ChatRowList::adopt(QWidget *widget)
{
    // A row made inside the viewport is not moved there again: a new parent
    // costs the widget its style and font once more.
    if (widget->parentWidget() != viewport())
        widget->setParent(viewport());
    widget->hide();
}

void ChatRowList::appendRow(QWidget *widget, int height)
{
    adopt(widget);
    const qint64 top = m_rows.empty() ? 0 : m_rows.back().top + m_rows.back().height;
    m_rows.push_back({ widget, top, std::max(0, height) });
    updateRange();
    placeRows();
}

void ChatRowList::insertRowAtTop(QWidget *widget, int height)
{
    insertRowsAtTop({ qMakePair(widget, height) });
}

void ChatRowList::insertRowsAtTop(const QVector<QPair<QWidget *, int>> &rows)
{
    // Walked from the last pair to the first, as each push goes to the front. Existing tops stay
    // untouched: above a first row at 0, a row of height 40 gets top -40, and the old row then
    // reads as 40 down.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        adopt(it->first);
        const int height = std::max(0, it->second);
        const qint64 top = m_rows.empty() ? 0 : m_rows.front().top - height;
        m_rows.push_front({ it->first, top, height });
        // The shown range counts from the top: it moved down by one.
        ++m_firstShown;
        ++m_lastShown;
    }
    updateRange();
    placeRows();
}

void ChatRowList::setRowHeight(int row, int height)
{
    if (row < 0 || row >= count())
        return;
    height = std::max(0, height);
    const int delta = height - m_rows[size_t(row)].height;
    if (delta == 0)
        return;
    m_rows[size_t(row)].height = height;
    // Only the rows below move; for the bottom row that is none.
    for (size_t i = size_t(row) + 1; i < m_rows.size(); ++i)
        m_rows[i].top += delta;
    updateRange();
    placeRows();
}

void ChatRowList::clear()
{
    for (const Row &row : m_rows)
        delete row.widget;
    // Emptied before the range is updated: a bar falling back to 0 calls placeRows, which must not
    // meet deleted widgets.
    m_rows.clear();
    m_firstShown = 0;
    m_lastShown = -1;
    updateRange();
}

void ChatRowList::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

int ChatRowList::shownRows() const
{
    return std::max(0, m_lastShown - m_firstShown + 1);
}

void ChatRowList::updateRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, contentHeight() - page));
}

int ChatRowList::rowAt(qint64 y) const
{
    // The last row whose top is at or above y.
    const qint64 base = m_rows.front().top;
    // With tops -40, 0 and 60, y 45 becomes 5: the first top beyond it is the third row's, so row
    // 1 is returned. A y past the end gives the last row. The list must not be empty.
    auto it = std::upper_bound(m_rows.begin(), m_rows.end(), y + base,
                               [](qint64 value, const Row &row) { return value < row.top; });
    return std::max(0, int(it - m_rows.begin()) - 1);
}

void ChatRowList::placeRows()
{
    if (m_rows.empty()) {
        m_firstShown = 0;
        m_lastShown = -1;
        return;
    }
    const int offset = verticalScrollBar()->value();
    const int first = rowAt(offset);
    // Takes the last visible pixel, as a row starting exactly at the lower edge is not in view.
    const int last = rowAt(qint64(offset) + std::max(0, viewport()->height() - 1));
    // Rows that left the view are hidden; the others are placed and shown.
    for (int i = m_firstShown; i <= m_lastShown && i < count(); ++i) {
        if (i < first || i > last)
            m_rows[size_t(i)].widget->hide();
    }
    const qint64 base = m_rows.front().top;
    for (int i = first; i <= last; ++i) {
        const Row &row = m_rows[size_t(i)];
        row.widget->move(0, int(row.top - base - offset));
        if (row.widget->isHidden())
            row.widget->show();
    }
    m_firstShown = first;
    m_lastShown = last;
}

void ChatRowList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    placeRows();
}

// Called when the bar's value changes; the rows are placed afresh from that value, so the deltas
// are not needed.
void ChatRowList::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx)
    Q_UNUSED(dy)
    placeRows();
}
