#include "chattextbox.h"

#include <QLabel>
#include <QResizeEvent>

ChatTextBox::ChatTextBox(QWidget *parent)
    : QWidget(parent)
{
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
        label->setStyleSheet(m_style);
        label->show();
        m_labels.append(label);
    }
    return m_labels.last();
}

void ChatTextBox::setText(const QString &text)
{
    qDeleteAll(m_labels);
    m_labels.clear();
    m_heights.clear();
    m_text.clear();
    m_open.clear();
    append(text);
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
        if (m_open.size() >= kSoftLength)
            closeOpen(m_open.size(), 0); // the break ends the label
        else
            m_open += QLatin1Char('\n');
        from = cut + 1;
    }
    openLabel()->setText(m_open);
    placeLabels(false);
}

void ChatTextBox::addToOpen(const QString &part)
{
    m_open += part;
    while (m_open.size() > kHardLength) {
        int at = -1;
        for (int i = kHardLength - 1; i >= kSoftLength; --i) {
            if (m_open.at(i).isSpace()) {
                at = i + 1; // the blank stays at the end of the line it ends
                break;
            }
        }
        if (at < 0) {
            at = kHardLength;
            if (m_open.at(at - 1).isHighSurrogate())
                --at;
        }
        closeOpen(at, 0);
    }
}

void ChatTextBox::closeOpen(int keep, int skip)
{
    QLabel *label = openLabel();
    label->setText(m_open.left(keep));
    m_heights.append(m_width > 0 ? label->heightForWidth(m_width) : 0);
    m_open = m_open.mid(keep + skip);
}

void ChatTextBox::setLabelStyle(const QString &style)
{
    m_style = style;
    for (QLabel *label : qAsConst(m_labels))
        label->setStyleSheet(style);
    placeLabels(true);
}

void ChatTextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != m_width)
        placeLabels(true);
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
            m_heights[i] = label->heightForWidth(width);
            label->setGeometry(0, top, width, m_heights.at(i));
            top += m_heights.at(i);
        }
    } else {
        // Only the open label changed; the closed ones keep their place.
        for (int i = 0; i < closed; ++i)
            top += m_heights.at(i);
    }
    if (m_labels.size() > closed) {
        QLabel *open = m_labels.last();
        open->setGeometry(0, top, width, std::max(0, open->heightForWidth(width)));
    }
}
