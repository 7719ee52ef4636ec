#include "chattextbox.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <QTextOption>

ChatTextBox::ChatTextBox(QWidget *parent)
    : QWidget(parent)
{
}

int ChatTextBox::labelHeight(QLabel *label, int width)
{
    const QString text = label->text();
    if (text.isEmpty())
        return label->heightForWidth(width);
    // What the label's own document measures, laid out once: the label lays
    // its text out two more times to answer heightForWidth, each time a row
    // is measured.
    static QTextDocument *document = [] {
        auto *made = new QTextDocument(qApp);
        made->setUndoRedoEnabled(false);
        made->setDocumentMargin(0);
        QTextOption option = made->defaultTextOption();
        option.setWrapMode(QTextOption::WordWrap);
        made->setDefaultTextOption(option);
        return made;
    }();
    label->ensurePolished();
    // Each of these lays out what the document holds: emptied first, the
    // text is laid out once.
    document->clear();
    if (document->defaultFont() != label->font())
        document->setDefaultFont(label->font());
    if (document->textWidth() != width)
        document->setTextWidth(width);
    document->setPlainText(text);
    return qCeil(document->size().height());
}

QLabel *ChatTextBox::openLabel()
{
    if (m_labels.size() == m_heights.size()) {
        auto *label = new QLabel(this);
        // Answers come from the service: shown as written, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(m_font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, m_colour);
        label->setPalette(palette);
        label->show();
        m_labels.append(label);
    }
    return m_labels.last();
}

void ChatTextBox::setText(const QString &text)
{
    m_openHeightLength = -1;
    m_openAdvance = 0;
    m_settleAt = 0;
    m_extendable = false;
    qDeleteAll(m_labels);
    m_labels.clear();
    m_heights.clear();
    m_text.clear();
    m_open.clear();
    m_streaming = false;
    append(text);
    m_streaming = true;
    if (m_labels.isEmpty())
        openLabel();
    placeLabels(true);
}

void ChatTextBox::append(const QString &piece)
{
    if (piece.isEmpty())
        return;
    m_text += piece;
    int from = 0;
    while (from < piece.size()) {
        // Up to the next line break, or the rest.
        const int cut = piece.indexOf(QLatin1Char('\n'), from);
        const int end = cut < 0 ? piece.size() : cut;
        addToOpen(piece.mid(from, end - from));
        if (cut < 0)
            break;
        if (m_open.size() >= kSoftLength) {
            closeOpen(m_open.size(), 0); // the break ends the label
        } else {
            m_open += QLatin1Char('\n');
            // The break ends a line: counted as a full one.
            m_openAdvance += std::max(0, wrapWidth());
        }
        from = cut + 1;
    }
    if (m_streaming)
        settleOpen();
    openLabel()->setText(m_open);
    placeLabels(false);
}

QList<int> ChatTextBox::lineStarts(const QString &text, int width) const
{
    // A break the label shows as a new paragraph is a forced line here.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, m_labels.last()->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}

void ChatTextBox::settleOpen()
{
    // A piece re-lays out and repaints the whole open label: once the text
    // has wrapped onto a new line, the lines above it move to the closed
    // label above and no longer change. A line's place depends only on the
    // characters around its start, so the new line first takes a few.
    // Cut where the lines wrap at the full width, which a growing bubble
    // has by the time its text takes two lines.
    const int wrap = wrapWidth();
    const int width = this->width();
    if (wrap <= 0 || m_labels.isEmpty() || m_openAdvance < m_settleAt)
        return;
    const QList<int> starts = lineStarts(m_open, wrap);
    const int cut = starts.size() < 2 ? -1 : starts.last();
    if (cut <= 0 || m_open.size() - cut < kSettledLineStart) {
        m_settleAt = m_openAdvance + wrap * 0.1;
        return;
    }
    // Lines after a break: the break ends the label, as a label shows none
    // after its text.
    const bool atBreak = m_open.at(cut - 1) == QLatin1Char('\n');
    const int keep = atBreak ? cut - 1 : cut;
    const int closed = m_heights.size();
    if (m_extendable && closed > 0 && m_labels.at(closed - 1)->text().size() + keep <= kHardLength) {
        QLabel *last = m_labels.at(closed - 1);
        last->setText(last->text() + m_open.left(keep));
        int top = 0;
        for (int i = 0; i + 1 < closed; ++i)
            top += m_heights.at(i);
        m_heights[closed - 1] = labelHeight(last, width);
        last->setGeometry(0, top, width, m_heights.at(closed - 1));
        m_open = m_open.mid(cut);
        m_openAdvance = m_metrics.horizontalAdvance(m_open);
    } else {
        closeOpen(keep, cut - keep);
    }
    m_extendable = !atBreak;
    m_openHeightLength = -1;
    m_settleAt = kSettleLines * wrap;
}

int ChatTextBox::wrappedCut() const
{
    // Where the last two wrapped lines of the open text begin, laid out as
    // its label lays it out: the lines above them are final, whatever is
    // appended, so a label that ends there reads as the flowing text would.
    m_labels.last()->ensurePolished();
    const QList<int> starts = lineStarts(m_open, width());
    // The last line start within the bounded length whose line has two
    // after it: its place no longer moves as the text grows.
    int cut = -1;
    for (int i = 1; i + 2 < starts.size() && starts.at(i) <= kHardLength; ++i)
        cut = starts.at(i);
    return cut;
}

void ChatTextBox::addToOpen(const QString &part)
{
    m_open += part;
    if (m_streaming)
        m_openAdvance += m_metrics.horizontalAdvance(part);
    while (m_open.size() > kHardLength) {
        openLabel();
        // The width as set, even before a hidden box got its resize event.
        int at = width() > 0 ? wrappedCut() : -1;
        if (at <= 0) {
            // No width yet: at a blank, else anywhere.
            for (int i = kHardLength - 1; i >= kSoftLength; --i) {
                if (m_open.at(i).isSpace()) {
                    at = i + 1;
                    break;
                }
            }
        }
        if (at <= 0) {
            at = kHardLength;
            if (m_open.at(at - 1).isHighSurrogate())
                --at;
        }
        closeOpen(at, 0);
    }
}

int ChatTextBox::contentHeight(int width, bool exact)
{
    if (width != m_width) {
        resize(width, height());
        placeLabels(true);
        m_openHeightLength = -1;
    }
    int total = 0;
    for (int h : qAsConst(m_heights))
        total += h;
    if (m_labels.size() > m_heights.size()) {
        // While an answer streams, the last label is laid out again only
        // every few pieces, or at a line break: its layout is most of what a
        // piece costs.
        const int length = m_open.size();
        if (exact || m_openHeightLength < 0 || length < m_openHeightLength
            || length - m_openHeightLength >= kRelayoutLength || m_open.endsWith(QLatin1Char('\n'))) {
            m_openHeight = labelHeight(m_labels.last(), width);
            m_openHeightLength = length;
        }
        total += m_openHeight;
    }
    return total;
}

void ChatTextBox::closeOpen(int keep, int skip)
{
    QLabel *label = openLabel();
    label->setText(m_open.left(keep));
    int top = 0;
    for (int h : qAsConst(m_heights))
        top += h;
    m_heights.append(m_width > 0 ? labelHeight(label, m_width) : 0);
    if (m_width > 0)
        label->setGeometry(0, top, m_width, m_heights.last());
    m_open = m_open.mid(keep + skip);
    m_openAdvance = m_streaming ? m_metrics.horizontalAdvance(m_open) : 0;
    m_extendable = false;
}

void ChatTextBox::setLabelLook(const QFont &font, const QColor &colour)
{
    m_font = font;
    m_metrics = QFontMetricsF(font);
    m_colour = colour;
    for (QLabel *label : qAsConst(m_labels)) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    placeLabels(true);
}

void ChatTextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLabels(event->size().width() != m_width);
}

void ChatTextBox::placeLabels(bool all)
{
    const int width = this->width();
    if (width != m_width)
        all = true;
    m_width = width;
    if (m_labels.isEmpty() || width <= 0)
        return;
    int top = 0;
    const int closed = m_heights.size();
    if (all) {
        for (int i = 0; i < closed; ++i) {
            QLabel *label = m_labels.at(i);
            m_heights[i] = labelHeight(label, width);
            label->setGeometry(0, top, width, m_heights.at(i));
            top += m_heights.at(i);
        }
    } else {
        // Only the open label changed; the closed ones keep their place.
        for (int i = 0; i < closed; ++i)
            top += m_heights.at(i);
    }
    if (m_labels.size() > closed) {
        // The open label takes what is left of the box: no layout of its
        // text for each piece.
        m_labels.last()->setGeometry(0, top, width, std::max(0, height() - top));
    }
}
