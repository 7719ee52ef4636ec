/*
 * Lays out subtitle entries in a stack and paints the ones in view. Each entry starts where the
 * one before it ends, and the end of the last one decides the height in sizeHint. Adding or
 * changing the last entry lays out just that entry and emits subtitleAdd once it is stored, so a
 * receiver can resize the canvas to fit. Changes to the labels or the source lines lay out
 * everything again, because they alter the height of every entry.
 */
#include "wsubtitle.h"

#include "kitstyle.h"
#include "systemconfig.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

WSubtitle::WSubtitle(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    QFont canvasFont(KitStyle::fontFamily());
    canvasFont.setPointSize(18);
    setFont(canvasFont);
}

WSubtitle::~WSubtitle() = default;

QFont WSubtitle::textFont() const
{
    // The widget font gives the family, m_fontSize the size. Measuring and painting both take this
    // font; with different ones the text would not fit its rectangles.
    QFont f = font();
    f.setPointSize(m_fontSize);
    return f;
}

QSize WSubtitle::lineSize(const QString &label, const QString &text) const
{
    const QFontMetrics metrics(textFont());
    const int width = this->width();
    const int advance = metrics.horizontalAdvance(label + QLatin1Char(':') + text);
    const int spacing = metrics.lineSpacing();
    if (advance < width)
        return QSize(advance, spacing);
    // On a canvas 400 wide, an advance of 950 gives ceil(2.375) = 3 lines, and one of exactly 400
    // gives 1. A width of zero counts as one line and avoids the division.
    const int lines = width > 0 ? int(std::ceil(double(advance) / double(width))) : 1;
    return QSize(width, lines * spacing);
}

void WSubtitle::layoutEntry(SubtitleItem &item, int top) const
{
    int cursor = top;
    item.srcRect = QRect();
    if (m_showSource) {
        item.srcRect = QRect(QPoint(0, cursor + kSpacing), lineSize(m_srcLabel, item.src));
        cursor = item.srcRect.y() + item.srcRect.height();
    }
    item.dstRect = QRect(QPoint(0, cursor + kSpacing), lineSize(m_dstLabel, item.dst));
    const int end = item.dstRect.y() + item.dstRect.height() + kSpacing;
    item.itemRect = QRect(0, top, width(), end - top);
}

int WSubtitle::bottom() const
{
    if (m_entries.empty())
        return 0;
    const QRect &last = m_entries.back().itemRect;
    // Not QRect::bottom(), which is one pixel less and would make neighbouring entries overlap.
    return last.y() + last.height();
}

void WSubtitle::addSubtitle(const QString &src, const QString &dst)
{
    SubtitleItem item;
    item.src = src;
    item.dst = dst;
    // The top comes from bottom(), so this has to run before the entry joins the list.
    layoutEntry(item, bottom());
    m_entries.push_back(std::move(item));
    update(m_entries.back().itemRect);
    emit subtitleAdd();
}

void WSubtitle::updateLastSubtitle(const QString &src, const QString &dst)
{
    if (m_entries.empty())
        return;
    SubtitleItem &last = m_entries.back();
    const QRect before = last.itemRect;
    last.src = src;
    last.dst = dst;
    layoutEntry(last, before.y());
    // The old and new areas are joined so that a shrinking entry leaves no remains. repaint()
    // draws at once, where update() would wait for the event loop.
    repaint(before.united(last.itemRect));
    emit subtitleAdd();
}

void WSubtitle::clearSubtitle()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    // A fixed size instead of sizeHint(). Labels, font size and the source setting survive, and no
    // signal is sent.
    resize(1078, 176);
    update();
}

void WSubtitle::setLabels(const QString &srcLabel, const QString &dstLabel)
{
    if (srcLabel == m_srcLabel && dstLabel == m_dstLabel)
        return;
    m_srcLabel = srcLabel;
    m_dstLabel = dstLabel;
    // The prefixes' widths take part in every entry's lines.
    relayoutAll();
    // After the new layout, as sizeHint() reads the last entry's end.
    resize(sizeHint());
    update();
}

void WSubtitle::setShowSource(bool show)
{
    m_showSource = show;
    relayoutAll();
    resize(sizeHint());
    update();
}

// Runs from first to last, as each top depends on the entry before. Lines are measured against the
// current width, so a new width has to be set beforehand.
void WSubtitle::relayoutAll()
{
    int top = 0;
    for (SubtitleItem &item : m_entries) {
        layoutEntry(item, top);
        top = item.itemRect.y() + item.itemRect.height();
    }
}

QSize WSubtitle::sizeHint() const
{
    // Follows the parent, less 20 pixels: a parent 1098 wide gives 1078. With no entries the
    // height is kMinimumHeight, 155.
    const int w = parentWidget() ? parentWidget()->width() - 20 : width();
    return QSize(w, std::max(kMinimumHeight, bottom()));
}

void WSubtitle::paintEvent(QPaintEvent *event)
{
    if (m_entries.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(textFont());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A word longer than the line is broken instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The colours and labels are read now, so a change shows on every entry.
    const SystemConfig *config = SystemConfig::instance();
    const QColor separator(255, 255, 255, 127);
    const QColor srcColour = config->getTransOgColor();
    const QColor dstColour = config->getTransTlColor();
    const QString srcPrefix = m_srcLabel + QLatin1Char(':');
    const QString dstPrefix = m_dstLabel + QLatin1Char(':');

    // Entries are sorted by their top: start at the first one reaching into
    // the exposed area and stop below it.
    const QRect exposed = event->rect();
    // With entries ending at 88, 176 and 264 and an exposed area from 100 to 150, the first is
    // skipped, the second painted, and the loop stops at the third, whose top is 176.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), exposed.top(), [](const SubtitleItem &item, int y) {
        return item.itemRect.y() + item.itemRect.height() <= y;
    });
    // A line's measured width is whole pixels while its glyphs are not, and
    // the text is clipped to where it is drawn: a rectangle only as wide as
    // the measured line would wrap its last glyph out of sight. Lines are
    // drawn across the canvas from their rectangle's top left instead.
    const int width = this->width();
    const auto lineRect = [width](const QRect &rect) { return QRectF(rect.x(), rect.y(), width, rect.height()); };
    for (; it != m_entries.end() && it->itemRect.y() <= exposed.bottom(); ++it) {
        painter.setPen(separator);
        painter.drawLine(it->itemRect.topLeft(), it->itemRect.topRight());
        if (m_showSource) {
            painter.setPen(srcColour);
            painter.drawText(lineRect(it->srcRect), srcPrefix + it->src, option);
        }
        painter.setPen(dstColour);
        painter.drawText(lineRect(it->dstRect), dstPrefix + it->dst, option);
    }
}

void WSubtitle::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    // Ignored so that the move goes on to the parent widget. Mouse tracking delivers moves without
    // a pressed button too.
    event->ignore();
}
