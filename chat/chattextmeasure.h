#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>

// The size a chat row needs for its text at a text width limit: the row's
// measuring rules, once over a whole text (measure) or piece by piece as an
// answer streams in (reset, then append). Appending costs the length of the
// piece, not of the text so far: finished lines are kept as numbers, and the
// open line's width grows by the width of each piece once it is long.
class ChatTextMeasure
{
public:
    ChatTextMeasure(const QFont &font, int limit);

    static QSize measure(const QFont &font, int limit, const QString &text);

    void reset(const QString &text);
    void append(const QString &piece);
    QSize size() const;
    int lineSpacing() const { return m_lineSpacing; }

private:
    // The open line is measured whole up to this length, then by its pieces.
    static constexpr int kExactOpenLine = 256;

    void closeLine();
    static void stepLine(double width, int index, int limit, double space, int &h, int &n);

    QFontMetricsF m_metrics;
    int m_limit;
    int m_lineSpacing;
    double m_space;
    QString m_head; // the first characters, for the link test
    bool m_link = false;
    int m_breaks = 0;
    double m_totalWidth = 0;
    // Finished lines of a text with line breaks.
    int m_lines = 0;
    int m_h = 0;
    int m_extra = 0;
    bool m_stopped = false;
    // The open line.
    QString m_openText;
    int m_openLength = 0;
    double m_openWidth = 0;
};
