/*
 * Estimates a bubble's size from text widths, without laying the text out: the widest line, capped
 * at the limit, gives the width, and line breaks plus estimated wraps give the height. One path
 * measures a whole text at once. The other takes pieces: append folds each finished line into
 * running totals, and size adds the still open line to copies of them. A new text has to start
 * with reset, which clears those totals.
 */
#include "chattextmeasure.h"

#include <QStringList>

#include <algorithm>

namespace {

// A text whose first characters hold this is measured as one line.
const QLatin1String kLinkMark("http");
constexpr int kLinkWindow = 9;
// Past this many extra lines no further line is looked at.
constexpr int kLineCap = 400;

int rowHeight(int lineSpacing, int n)
{
    // The spacings added grow in steps: n 4 gives 8 line heights, 5 gives 10 and 16 gives 22.
    const int k = n <= 4 ? 4 : (n <= 15 ? 5 : 6);
    return lineSpacing * (n + k);
}

} // namespace

ChatTextMeasure::ChatTextMeasure(const QFont &font, int limit)
    : m_metrics(font)
    , m_limit(std::max(1, limit)) // a row narrower than its margins still divides
    , m_lineSpacing(int(m_metrics.lineSpacing()))
    , m_space(m_metrics.horizontalAdvance(QLatin1Char(' ')))
{
}

void ChatTextMeasure::stepLine(double width, int index, int limit, double space, int &h, int &n)
{
    h = int(std::max(width, double(h)));
    // Width 250 at index 2 with limit 100 and space 4: 2 + 2 blanks add 16, and 266 / 100 adds 2
    // to n. A width equal to the limit adds none.
    if (width > limit) {
        h = limit;
        n += int((width + space * (int(width / limit) + index)) / limit);
    }
}

QSize ChatTextMeasure::measure(const QFont &font, int limit, const QString &text)
{
    const QFontMetricsF metrics(font);
    limit = std::max(1, limit);
    const int lineSpacing = int(metrics.lineSpacing());
    int n = text.count(QLatin1Char('\n'));
    const bool link = text.left(kLinkWindow).contains(kLinkMark);
    int h = 0;
    if (!link && n > 0) {
        const double space = metrics.horizontalAdvance(QLatin1Char(' '));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const double width = metrics.horizontalAdvance(lines.at(i));
            const bool wide = width > limit;
            stepLine(width, i, limit, space, h, n);
            if (wide && n > kLineCap)
                break;
        }
    } else {
        const double width = metrics.horizontalAdvance(text);
        h = int(width);
        n = 0;
        if (h > limit) {
            h = limit;
            n = int(width / limit);
        }
    }
    return QSize(h + 174, rowHeight(lineSpacing, n));
}

void ChatTextMeasure::reset(const QString &text)
{
    m_head.clear();
    m_link = false;
    m_breaks = 0;
    m_totalWidth = 0;
    m_lines = 0;
    m_h = 0;
    m_extra = 0;
    m_stopped = false;
    m_openText.clear();
    m_openLength = 0;
    m_openWidth = 0;
    append(text);
}

void ChatTextMeasure::append(const QString &piece)
{
    if (piece.isEmpty())
        return;
    // Gathered across pieces, so a mark split into "ht" and "tp" is still found.
    if (m_head.size() < kLinkWindow) {
        m_head += piece.left(kLinkWindow - m_head.size());
        m_link = m_head.contains(kLinkMark);
    }
    m_totalWidth += m_metrics.horizontalAdvance(piece);
    int from = 0;
    while (from <= piece.size()) {
        const int cut = piece.indexOf(QLatin1Char('\n'), from);
        const QString part = piece.mid(from, cut < 0 ? -1 : cut - from);
        m_openLength += part.size();
        // A short line is measured whole again, so that shaping across piece borders counts; a
        // longer one just adds the part's width, so a piece's cost does not grow with the line.
        if (m_openLength <= kExactOpenLine) {
            m_openText += part;
            m_openWidth = m_metrics.horizontalAdvance(m_openText);
        } else {
            m_openText.clear();
            m_openWidth += m_metrics.horizontalAdvance(part);
        }
        if (cut < 0)
            break;
        // Counted before the line closes, as the cap test in closeLine includes this break.
        ++m_breaks;
        closeLine();
        from = cut + 1;
    }
}

void ChatTextMeasure::closeLine()
{
    if (!m_stopped) {
        const bool wide = m_openWidth > m_limit;
        int n = m_breaks + m_extra;
        stepLine(m_openWidth, m_lines, m_limit, m_space, m_h, n);
        // Breaks are kept apart since they go on growing: with 3 breaks and 2 extra, a line adding
        // 2 makes n 7 and the extra 4.
        m_extra = n - m_breaks;
        // Breaks still to come are not known yet: the cap counts those seen.
        if (wide && n > kLineCap)
            m_stopped = true;
    }
    ++m_lines;
    m_openText.clear();
    m_openLength = 0;
    m_openWidth = 0;
}

QSize ChatTextMeasure::size() const
{
    int h = 0;
    int n = 0;
    if (m_link || m_breaks == 0) {
        // Without a break the open line is the whole text, measured whole
        // while it is short.
        const double width = m_breaks == 0 ? m_openWidth : m_totalWidth;
        h = int(width);
        if (h > m_limit) {
            h = m_limit;
            n = int(width / m_limit);
        }
    } else {
        h = m_h;
        n = m_breaks + m_extra;
        // h and n are copies, so the open line can be counted at every call without being added
        // twice once it closes.
        if (!m_stopped)
            stepLine(m_openWidth, m_lines, m_limit, m_space, h, n);
    }
    return QSize(h + 174, rowHeight(m_lineSpacing, n));
}
